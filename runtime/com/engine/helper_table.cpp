// The dispatch table of XmlObjectBaseHelperCls. DOM nodes cross as the DOM's faces; the
// context of a write is ByRef and is filled when missing.
#include "platform/com/conversions.h"
#include "platform/xml/dom_dispatch.h"
#include "runtime/com/engine/general.h"
#include "runtime/com/engine/xml_object_base_helper.h"
#include "runtime/com/engine/xml_serialization_context.h"
#include "runtime/com/helpers/big_integer.h"
#include "runtime/com/helpers/decimal.h"
#include "runtime/com/values/binary_data.h"
#include "runtime/com/values/date_time.h"
#include "runtime/com/values/date_time_span.h"

namespace BvXmlComLib5 {

using bv::com::Variant;
using H = XmlObjectBaseHelperCls;
using Args = std::span<Variant>;

namespace {
// Every error raised directly in this table carries this source name, so a caller sees the helper
// class as the origin whichever entry rejected the arguments.
constexpr const char* kSource = "XmlObjectBaseHelperCls";

// Checks the argument count before an entry indexes its span: too many raises 450, too few raises
// 449. With Count(a, 1, 5), no arguments give 449, six give 450, and one to five pass. The raw
// entries below call it first because a[i] on a short span would read past the end.
void Count(Args a, std::size_t least, std::size_t most) {
    if (a.size() > most) bv::com::ThrowVbError(450, kSource);
    if (a.size() < least) bv::com::ThrowVbError(449, kSource);
}
// An optional argument can be absent in two ways: the span ends before it, or its slot holds the
// missing marker because a later argument was passed. Both count as not given. The size test must
// come first, since it guards the indexing.
bool Given(Args a, std::size_t i) { return i < a.size() && !a[i].IsMissing(); }
// The default applies only to an argument that was not given. One that is present goes through
// CBool, so a value that cannot be converted fails there and does not fall back to the default.
bool BoolArg(Args a, std::size_t i, bool def) { return Given(a, i) ? bv::com::CBool(a[i]) : def; }
int32_t LongArg(Args a, std::size_t i, int32_t def) { return Given(a, i) ? bv::com::CLng(a[i]) : def; }

// Resolves a required object. A value that is not an object raises 13, and an object variant for
// which AsXmlObjectBase finds no XmlObjectBase raises 91. The reference owns nothing: it is usable
// only while the caller's Variant keeps the object alive, which holds for the length of one call.
XmlObjectBase& ObjectArg(const Variant& v) {
    if (!v.IsObject()) bv::com::ThrowVbError(13, kSource);
    XmlObjectBase* o = General::AsXmlObjectBase(v);
    if (!o) bv::com::ThrowVbError(91, kSource);
    return *o;
}

// Missing, Empty and Nothing all mean "no context" and give null, which the callee has to accept.
// Anything else must be an XmlSerializationContext: a plain value and an object of another class
// both raise 13.
ContextPtr ContextArg(const Variant& v) {
    if (v.IsMissing() || v.IsEmpty() || (v.IsObject() && !v.objVal())) return nullptr;
    if (!v.IsObject()) bv::com::ThrowVbError(13, kSource);
    ContextPtr c = bv::com::ptr_cast<XmlSerializationContext>(v.objVal());
    if (!c) bv::com::ThrowVbError(13, kSource);
    return c;
}

// A write's context: the caller's variable gets the default when it held none.
template <class F>
Variant WithContext(Args a, std::size_t i, F&& write) {
    // The index is tested because the context is the last optional argument and the span may stop
    // before it. The local pointer is handed to the write by reference, so the write can fill it.
    ContextPtr context = i < a.size() ? ContextArg(a[i]) : nullptr;
    Variant result = write(context);
    // Runs only after the write has returned, so a write that throws leaves the caller's variable
    // as it was. When the argument was left off there is no slot to fill, and a context made
    // during the write is dropped with the local pointer.
    if (i < a.size()) a[i] = Variant(context);
    return result;
}
}  // namespace

// Maps member names to code in two ways. Method binds a member function directly. MethodRaw
// receives the argument span itself, for entries that have optional arguments, write back to ByRef
// arguments, or convert nodes and objects by hand.
const bv::com::DispatchTable<XmlObjectBaseHelperCls>& XmlObjectBaseHelperCls::Table() {
    // A function-local static is built once, on the first call, and C++ makes that initialization
    // thread-safe. Later calls return the same table.
    static const bv::com::DispatchTable<H> t =
        bv::com::DispatchTable<H>("XmlObjectBaseHelperCls")
            .Method("CheckRestrictionForhexBinary", &H::CheckRestrictionForhexBinary)
            .Method("CheckRestrictionForbase64Binary", &H::CheckRestrictionForbase64Binary)
            .Method("CheckRestrictionFori1", &H::CheckRestrictionFori1)
            .Method("CheckRestrictionFori2", &H::CheckRestrictionFori2)
            .Method("CheckRestrictionFori4", &H::CheckRestrictionFori4)
            .Method("CheckRestrictionFori8", &H::CheckRestrictionFori8)
            .Method("CheckRestrictionForui1", &H::CheckRestrictionForui1)
            .Method("CheckRestrictionForui2", &H::CheckRestrictionForui2)
            .Method("CheckRestrictionForui4", &H::CheckRestrictionForui4)
            .Method("CheckRestrictionForui8", &H::CheckRestrictionForui8)
            .Method("CheckRestrictionForr4", &H::CheckRestrictionForr4)
            .Method("CheckRestrictionForr8", &H::CheckRestrictionForr8)
            .Method("CheckRestrictionForduration", &H::CheckRestrictionForduration)
            .Method("CheckRestrictionFormonthDay", &H::CheckRestrictionFormonthDay)
            .Method("CheckRestrictionForyearMonth", &H::CheckRestrictionForyearMonth)
            .Method("CheckRestrictionForyear", &H::CheckRestrictionForyear)
            .Method("CheckRestrictionFormonth", &H::CheckRestrictionFormonth)
            .Method("CheckRestrictionForday", &H::CheckRestrictionForday)
            .Method("CheckRestrictionFordate", &H::CheckRestrictionFordate)
            .Method("CheckRestrictionFordatetime", &H::CheckRestrictionFordatetime)
            .Method("CheckRestrictionFortime", &H::CheckRestrictionFortime)
            .Method("CheckRestrictionForstring", &H::CheckRestrictionForstring)
            .Method("CheckRestrictionForboolean", &H::CheckRestrictionForboolean)
            .Method("CheckRestrictionFordecimal", &H::CheckRestrictionFordecimal)
            .Method("CheckRestrictionForinteger", &H::CheckRestrictionForinteger)
            .MethodRaw("Choice_SelectElement",
                       [](H& h, Args a) {
                           Count(a, 3, 3);
                           // The third argument is ByRef, but the helper works on a std::string
                           // while the caller holds a Variant. The text is therefore copied out,
                           // passed by reference and stored again afterwards.
                           std::string current = bv::com::CStr(a[2]);
                           h.Choice_SelectElement(bv::com::CStr(a[0]), a[1], current);
                           // Reached only when the helper returns normally; after an error the
                           // caller still has the old selection.
                           a[2] = Variant(current);
                           return Variant();
                       })
            .MethodRaw("Choice_SetElementValid", [](H&, Args a) { Count(a, 3, 3); return Variant(); })
            .MethodRaw("Choice_CollectionChanged",
                       [](H& h, Args a) {
                           Count(a, 3, 3);
                           std::string current = bv::com::CStr(a[2]);
                           // The second argument is a number here, where Choice_SelectElement
                           // passes the Variant through unconverted. The current name is again
                           // copied in and written back.
                           h.Choice_CollectionChanged(bv::com::CStr(a[0]), bv::com::CLng(a[1]), current);
                           a[2] = Variant(current);
                           return Variant();
                       })
            .MethodRaw("Throw_IfPropertyIsNull",
                       [](H& h, Args a) {
                           Count(a, 2, 2);
                           // Does not go through ObjectArg: a null result from AsXmlObjectBase is
                           // passed on, so the helper can judge it against the property name
                           // instead of the call ending here with 91.
                           h.Throw_IfPropertyIsNull(General::AsXmlObjectBase(a[0]), bv::com::CStr(a[1]));
                           return Variant();
                       })
            .MethodRaw("Throw_IfInvalidSubstitution",
                       [](H& h, Args a) {
                           Count(a, 2, 2);
                           // objVal() is read next, so a value that is not an object is turned
                           // away first. Nothing still counts as an object and reaches the helper
                           // as a null pointer.
                           if (!a[0].IsObject()) bv::com::ThrowVbError(13, kSource);
                           h.Throw_IfInvalidSubstitution(a[0].objVal(), bv::com::CStr(a[1]));
                           return Variant();
                       })
            .MethodRaw("Throw_IfElementNameDiffers",
                       [](H& h, Args a) {
                           Count(a, 2, 2);
                           // As in Throw_IfPropertyIsNull, the pointer may be null and is handed
                           // on without a check here.
                           h.Throw_IfElementNameDiffers(General::AsXmlObjectBase(a[0]), bv::com::CStr(a[1]));
                           return Variant();
                       })
            .MethodRaw("Choice_Read_Collection",
                       [](H& h, Args a) {
                           Count(a, 5, 5);
                           if (!a[0].IsObject()) bv::com::ThrowVbError(13, kSource);
                           // The child node and the read count are both in and out. They live in
                           // locals during the call because the helper takes native types, not
                           // Variants.
                           bv::xml::Node child = bv::xml::FromDispatch(a[2]);
                           int32_t read = bv::com::CLng(a[3]);
                           h.Choice_Read_Collection(a[0].objVal(), bv::xml::FromDispatch(a[1]), child, read,
                                                    ContextArg(a[4]));
                           // Both results are stored after the call, so an error while reading
                           // leaves the caller's node and count untouched. The context in a[4] is
                           // not written back, unlike in the ToXml family.
                           a[2] = bv::xml::ToDispatch(child);
                           a[3] = Variant(read);
                           return Variant();
                       })
            .Method("TestNamespace", &H::TestNamespace)
            .Method("IsNamespaceValid", &H::IsNamespaceValid)
            .MethodRaw("ToXml",
                       [](H& h, Args a) {
                           Count(a, 1, 5);
                           XmlObjectBase& obj = ObjectArg(a[0]);
                           // The index given to WithContext must be the last position that Count
                           // allows: 4 here, with at most five arguments. ToXml(obj) alone has a
                           // span of size 1, so all the options take their defaults and no context
                           // is returned to the caller.
                           return WithContext(a, 4, [&](ContextPtr& c) {
                               return Variant(h.ToXml(obj, BoolArg(a, 1, true),
                                                      static_cast<XmlFormatting>(LongArg(a, 2, XmlFormatting_Indented)),
                                                      static_cast<EOLType>(LongArg(a, 3, EOLType_LF)), c));
                           });
                       })
            .MethodRaw("ToXmlFile",
                       [](H& h, Args a) {
                           Count(a, 2, 7);
                           XmlObjectBase& obj = ObjectArg(a[0]);
                           const std::string file = bv::com::CStr(a[1]);
                           return WithContext(a, 6, [&](ContextPtr& c) {
                               // The file name takes position 1, so each option sits one place
                               // later than in ToXmlStream. The default line ending is CRLF here,
                               // while ToXml and ToXmlStream default to LF.
                               h.ToXmlFile(obj, file, BoolArg(a, 2, true),
                                           static_cast<XmlFormatting>(LongArg(a, 3, XmlFormatting_Indented)),
                                           LongArg(a, 4, XmlEncoding_UTF8),
                                           static_cast<EOLType>(LongArg(a, 5, EOLType_CRLF)), c);
                               // There is no result to give, but WithContext needs a Variant from
                               // each write, so an empty one is returned.
                               return Variant();
                           });
                       })
            .MethodRaw("ToXmlStream",
                       [](H& h, Args a) {
                           Count(a, 1, 6);
                           XmlObjectBase& obj = ObjectArg(a[0]);
                           return WithContext(a, 5, [&](ContextPtr& c) {
                               // The helper's result is returned as it comes, without the Variant
                               // wrapping that ToXml applies to its text. The encoding stays a
                               // plain number, while formatting and line ending are cast to their
                               // enums.
                               return h.ToXmlStream(obj, BoolArg(a, 1, true),
                                                    static_cast<XmlFormatting>(LongArg(a, 2, XmlFormatting_Indented)),
                                                    LongArg(a, 3, XmlEncoding_UTF8),
                                                    static_cast<EOLType>(LongArg(a, 4, EOLType_LF)), c);
                           });
                       })
            .MethodRaw("FromXml",
                       [](H& h, Args a) {
                           Count(a, 3, 3);
                           // Reading requires all three arguments, though the context may be
                           // Nothing. It goes in as a temporary, so the caller's variable is never
                           // filled, in contrast to the writes above.
                           h.FromXml(ObjectArg(a[0]), bv::com::CStr(a[1]), ContextArg(a[2]));
                           return Variant();
                       })
            .MethodRaw("FromXmlFile",
                       [](H& h, Args a) {
                           Count(a, 3, 3);
                           h.FromXmlFile(ObjectArg(a[0]), bv::com::CStr(a[1]), ContextArg(a[2]));
                           return Variant();
                       })
            .MethodRaw("MoveNextSiblingElement",
                       [](H& h, Args a) {
                           Count(a, 1, 1);
                           // The node is unwrapped from its dispatch face for the helper, and the
                           // answer is wrapped again, so callers through this table never handle a
                           // bv::xml::Node.
                           return bv::xml::ToDispatch(h.MoveNextSiblingElement(bv::xml::FromDispatch(a[0])));
                       })
            .MethodRaw("FindFirstSliblingElement",
                       [](H& h, Args a) {
                           Count(a, 1, 1);
                           return bv::xml::ToDispatch(h.FindFirstSliblingElement(bv::xml::FromDispatch(a[0])));
                       })
            .MethodRaw("GetElementText",
                       [](H& h, Args a) {
                           Count(a, 1, 1);
                           return Variant(h.GetElementText(bv::xml::FromDispatch(a[0])));
                       })
            .MethodRaw("GetElementType",
                       [](H& h, Args a) {
                           Count(a, 1, 1);
                           return Variant(h.GetElementType(bv::xml::FromDispatch(a[0])));
                       })
            .MethodRaw("ValidateCountHelper", [](H&, Args a) {
                Count(a, 5, 5);
                // Goes straight to General and does not use the helper object. The order is
                // context, collection, minimum, maximum, element name; the collection stays a
                // Variant, as General::ValidateCount expects.
                General::ValidateCount(ContextArg(a[0]), a[1], bv::com::CLng(a[2]), bv::com::CLng(a[3]),
                                       bv::com::CStr(a[4]));
                return Variant();
            });
    return t;
}

}  // namespace BvXmlComLib5
