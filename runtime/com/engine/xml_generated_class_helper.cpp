/*
 * Reads objects of generated classes from DOM elements and writes them back, driven by each
 * class's ClassInfo and not by code per class. Reading resets the object, matches attributes, then
 * lets one of three group readers (sequence, choice, all) offer child elements to the element
 * descriptors; the current child travels by reference, so each step continues where the last
 * stopped. Writing asks the same descriptors in list order. Pseudo-elements own no tag: they read
 * from their parent's element, and a failed match is reported by position instead of an error. The
 * helper holds no state between calls; one instance per thread is shared.
 */
#include "runtime/com/engine/xml_generated_class_helper.h"

#include "platform/com/class_registry.h"
#include "platform/com/conversions.h"
#include "platform/xml/dom_dispatch.h"
#include "runtime/com/engine/class_info.h"
#include "runtime/com/engine/element_info_helpers.h"
#include "runtime/com/engine/general.h"
#include "runtime/com/engine/global.h"
#include "runtime/com/engine/namespace_utils.h"
#include "runtime/com/engine/xml_collection_base.h"
#include "runtime/com/engine/xml_generated_class.h"
#include "runtime/com/engine/xml_object_base_helper.h"
#include "runtime/com/engine/untyped_tree.h"
#include "runtime/com/engine/xml_serialization_context.h"
#include "runtime/com/values/lib_error.h"
#include "runtime/com/values/xml_text_writer.h"

namespace BvXmlComLib5 {

using bv::com::Variant;
using bv::xml::Node;
namespace H = ElementInfoHelpers;
using H::ContextOf;

namespace {
constexpr const char* kSource = "BvXmlComLib5";

std::string Unprocessed(const Node& parent, const Node& child) {
    return "Failed read all the elements held within the element [" + parent.nodeName() + "]. The unexpected element [" +
           child.nodeName() + "] remains un processed";
}

// Skips text, comments and other non-element siblings. The result is empty after the last element,
// which the readers treat as the end of input; `n` itself must not be empty.
Node NextElement(const Node& n) {
    Node next = n.nextSibling();
    while (next && next.nodeType() != bv::xml::NODE_ELEMENT) next = next.nextSibling();
    return next;
}

// The generated-class face and description of an object; Nothing is 91.
XmlGeneratedClass& GeneratedFace(const XmlGeneratedClassHelperCls::ObjectPtr& obj) {
    XmlGeneratedClass* g = General::AsXmlGeneratedClass(obj.get());
    if (!g) bv::com::ThrowVbError(91, kSource);
    return *g;
}

// The returned pointer keeps the description alive for the caller. A class that supplies no
// description ends in error 91, as a missing object does.
bv::com::Ptr<ClassInfo> InfoOf(XmlGeneratedClass& g) {
    bv::com::Ptr<ClassInfo> info = g.ClassInfo();
    if (!info) bv::com::ThrowVbError(91, kSource);
    return info;
}
}  // namespace

XmlGeneratedClassHelperCls& SharedGeneratedClassHelper() {
    // The static pointer holds a reference until the thread ends, so the returned reference stays
    // valid for that long. Each thread gets its own helper, created on its first call.
    thread_local bv::com::Ptr<XmlGeneratedClassHelperCls> helper(new XmlGeneratedClassHelperCls());
    return *helper;
}

bool XmlGeneratedClassHelperCls::DoesElementNameMatch(const ContextPtr& oContext, const Node& oXmlElmChild,
                                                      const std::string& sElementName,
                                                      const std::string& sElementNamespaceURI) {
    return H::DoesElementNameMatch(ContextOf(oContext), oXmlElmChild, sElementName, sElementNamespaceURI);
}

// Returns the first child element that was not consumed, or an empty node when none is left. A
// caller reading a pseudo-element needs this to go on with its own remaining descriptors from that
// place.
Node XmlGeneratedClassHelperCls::FromXml(const ObjectPtr& oGenClass, const Node& oXmlElmParent,
                                         const Node& oXmlElmChild, const ContextPtr& oContext, bool isOptionalChoice) {
    try {
        XmlGeneratedClass& gen = GeneratedFace(oGenClass);
        // Must come before any reading: members that the XML does not mention would otherwise keep
        // values from earlier use of the object.
        gen.Init();
        bv::com::Ptr<ClassInfo> info = InfoOf(gen);
        const ContextPtr contextPtr = oContext ? oContext : Global::Current().DefaultXmlSerializationContext();
        const XmlSerializationContext& context = *contextPtr;
        // Only a real element names the object; for a pseudo-element the parent node belongs to
        // the enclosing object. Under a DTD the prefix is part of the name, so `a:item` is stored
        // whole, while otherwise only `item` is kept. ToXml later writes the stored name.
        if (info->ElementType() == XmlElementType::Element) {
            XmlObjectBase* face = General::AsXmlObjectBase(oGenClass.get());
            face->PrivateSetElementName(context.GetSchemaType() == SchemaType_DTD ? oXmlElmParent.nodeName()
                                                                                  : oXmlElmParent.baseName());
        }
        AttributesFromXml(oGenClass, *info, oXmlElmParent, info->FromXmlFailIfAttributeUnknown(), context, contextPtr);
        // A local copy, since the group readers move it forward or put it back through their
        // reference parameter.
        Node child = oXmlElmChild;
        switch (info->GroupType()) {
        case XmlGroupType::Sequence:
            SequenceFromXml(oGenClass, *info, oXmlElmParent, child, info->ElementType(), context, contextPtr);
            break;
        case XmlGroupType::Choice:
            ChoiceFromXml(oGenClass, *info, oXmlElmParent, child, info->ElementType(), context, contextPtr,
                          isOptionalChoice);
            break;
        case XmlGroupType::All:
            AllFromXml(oGenClass, *info, oXmlElmParent, child, info->ElementType(), context, contextPtr);
            break;
        default:
            Raise(126, kSource, "Unknown Group Type " + std::to_string(static_cast<int32_t>(info->GroupType())));
        }
        if (info->AllowText()) {
            H::AssignByName(oGenClass, "Text", Variant(Global::Current().XmlObjectBaseHelper()->GetElementText(oXmlElmParent)));
        }
        return child;
    } catch (const bv::com::ComError& e) {
        // Adds this element's name to the error and passes it on, so when objects nest, each level
        // that reads through this method contributes its own name.
        throw e.WithContext("Failed to process the element [" + oXmlElmParent.nodeName() + "]");
    }
}

// Offers each attribute to the descriptors in list order, and the first to accept it takes it.
// With two descriptors and one attribute accepted by the second, `found` ends as {false, true},
// and the first descriptor is then validated as absent.
void XmlGeneratedClassHelperCls::AttributesFromXml(const ObjectPtr& obj, ClassInfo& info, const Node& element,
                                                   bool failIfUnknown, const XmlSerializationContext& context,
                                                   const ContextPtr& oContext) {
    AttributeInfoCol& list = info.Attributes();
    std::vector<bool> found(list.size(), false);
    NamespaceUtilsCls& utils = *Global::Current().NamespaceUtils();
    const bv::xml::NamedNodeMap attributes = element.attributes();
    const long count = attributes.length();
    for (long i = 0; i < count; ++i) {
        const Node attr = attributes.item(i);
        // Namespace declarations are not data of the object, so they are left out before they
        // could count as unknown.
        if (utils.IsNamespaceAttribute(attr)) continue;
        bool taken = false;
        for (std::size_t d = 0; d < list.size() && !taken; ++d) {
            if (list.At(d).AttributeFromXml(oContext, obj, attr)) {
                found[d] = true;
                taken = true;
            }
        }
        // Error 134 needs both settings to agree: the class must reject unknown attributes and the
        // context must not ignore them.
        if (!taken && failIfUnknown && !context.IgnoreUnknownAttributes())
            Raise(134, kSource, "Unexpected Attribute [" + attr.nodeName() + "] found.");
    }
    // Runs only after all attributes have been seen, because absence is not known earlier. Every
    // descriptor is called, also those that found nothing.
    for (std::size_t d = 0; d < list.size(); ++d) list.At(d).Validate(oContext, found[d]);
}

// Descriptors are satisfied strictly in order; `d` moves on only when one returns true. For
// descriptors A, B and children A, X, B with unknown elements ignored: A takes the first child, B
// refuses X, X is skipped, and B then takes the third child.
bool XmlGeneratedClassHelperCls::SequenceFromXml(const ObjectPtr& obj, ClassInfo& info, const Node& parent,
                                                 Node& child, XmlElementType type,
                                                 const XmlSerializationContext& context, const ContextPtr& oContext) {
    const Node restart = child;
    ElementInfoCol& list = info.Elements();
    const std::string& ns = info.ElementNamespaceURI();
    for (std::size_t d = 0; d < list.size();) {
        if (list.At(d).ElementFromXml(oContext, obj, parent, child, ns, type)) {
            ++d;
            continue;
        }
        // With no child left there is nothing to skip, so the sequence fails here. This also ends
        // the loop, since every skip moves forward until `child` is empty.
        if (!child || !context.IgnoreUnknownElements()) {
            // Gives the caller back the starting position so that another descriptor can try the
            // same child. Only the position is restored; properties already set on `obj` stay as
            // they are.
            child = restart;
            return false;
        }
        child = NextElement(child);  // skip the unknown element and ask the same descriptor again
    }
    // Leftover children are an error only for a real element, which owns all its children. For a
    // pseudo-element they may belong to what follows in the parent, so they stay in `child`.
    if (type == XmlElementType::Element && child && !context.IgnoreUnknownElements())
        Raise(127, kSource, Unprocessed(parent, child));
    return true;
}

// Decides whether a choice with no member present is valid: one choice collection with a minimum
// of 0 is enough. The minimum is read from the collection held by `obj`, not from the class
// description, so the object's collections must already exist.
bool XmlGeneratedClassHelperCls::ChoiceCanBeEmpty(const ObjectPtr& obj, ClassInfo& info) {
    ElementInfoCol& list = info.Elements();
    for (std::size_t d = 0; d < list.size(); ++d) {
        const ElementInfo& e = list.At(d);
        if (!e.IsChoiceCollection()) continue;
        H::ObjectPtr col = H::ObjectProperty(obj, e.PropertyName());
        XmlCollectionBase* c = General::AsXmlCollectionBase(col.get());
        if (c->MinOccurs() == 0) return true;
    }
    return false;
}

bool XmlGeneratedClassHelperCls::ChoiceFromXml(const ObjectPtr& obj, ClassInfo& info, const Node& parent, Node& child,
                                               XmlElementType type, const XmlSerializationContext& context,
                                               const ContextPtr& oContext, bool isOptionalChoice) {
    const Node remembered = child;
    ElementInfoCol& list = info.Elements();
    const std::string& ns = info.ElementNamespaceURI();
    bool chosen = false;
    // Each pass offers the current child to all descriptors until one accepts. If X is unknown and
    // ignored and B follows it, the first pass fails on X and the second accepts B. After the last
    // child is skipped, the descriptors get one more pass with an empty child before the loop
    // ends.
    while (true) {
        for (std::size_t d = 0; d < list.size() && !chosen; ++d)
            chosen = list.At(d).ElementFromXml(oContext, obj, parent, child, ns, type);
        // Pseudo-elements get a single pass: skipping here would drop children that the enclosing
        // element may still recognise.
        if (chosen || type != XmlElementType::Element || !child || !context.IgnoreUnknownElements()) break;
        child = NextElement(child);
    }
    // An optional choice counts as met even when nothing matched, which bypasses the
    // missing-choice error and the reset of `child` below.
    if (isOptionalChoice) chosen = true;
    if (!chosen) {
        // Undoes any movement made by descriptors that did not match in the end, so the parent
        // continues from the same child.
        if (context.IgnoreUnknownElements() && type == XmlElementType::PseudoElement) child = remembered;
        if (type == XmlElementType::Element && !ChoiceCanBeEmpty(obj, info) && !context.IgnoreMissingChoice())
            Raise(157, kSource,
                  "No child elements within the element [" + parent.nodeName() +
                      "] were populated. The element represents a choice, so one and only one element should be "
                      "populated. The element contained no sutable child elements");
    }
    // This is also what limits a choice to one member: with children A and B, both valid
    // alternatives, A is taken and B is left over, which raises 158 unless unknown elements are
    // ignored.
    if (type == XmlElementType::Element && child && !context.IgnoreUnknownElements())
        Raise(158, kSource, Unprocessed(parent, child) + "\"");
    return chosen;
}

// Accepts the members in any order. For descriptors A, B and children B, A: in the first pass A
// refuses and B takes the first child, in the second A takes the other, and the empty child ends
// the loop.
bool XmlGeneratedClassHelperCls::AllFromXml(const ObjectPtr& obj, ClassInfo& info, const Node& parent, Node& child,
                                            XmlElementType type, const XmlSerializationContext& context,
                                            const ContextPtr& oContext) {
    const Node restart = child;
    ElementInfoCol& list = info.Elements();
    const std::string& ns = info.ElementNamespaceURI();
    std::vector<bool> found(list.size(), false);
    Node previous;
    bool first = true;
    // A pass that leaves `child` where it was made no progress, and repeating it would never end.
    // `first` lets the opening pass run before there is a previous child to compare with.
    while (child && (first || !(child == previous))) {
        first = false;
        previous = child;
        for (std::size_t d = 0; d < list.size(); ++d) {
            // A descriptor that has matched is not asked again, so a second element of the same
            // name stays in `child` as a leftover.
            if (!found[d] && list.At(d).ElementFromXml(oContext, obj, parent, child, ns, type)) found[d] = true;
        }
    }
    // A real element lets the descriptors raise their own error for a missing member. A
    // pseudo-element asks for a plain false instead, so that `child` can be reset and the caller
    // can try something else.
    const bool throwIfInvalid = type == XmlElementType::Element;
    for (std::size_t d = 0; d < list.size(); ++d) {
        if (!list.At(d).Validate(oContext, obj, found[d], throwIfInvalid)) {
            child = restart;
            return false;
        }
    }
    if (type == XmlElementType::Element && child && !context.IgnoreUnknownElements())
        Raise(161, kSource, Unprocessed(parent, child));
    return true;
}

void XmlGeneratedClassHelperCls::ToXml(const ObjectPtr& oGenClass, const WriterPtr& oXmlOut, bool bRootElement,
                                       const std::string& NamespaceURI, const ContextPtr& oContext,
                                       bool isOptionalChoice) {
    // Fetched outside the try block because the handler below needs the element name. A missing
    // object or description therefore raises 91 without the added text.
    bv::com::Ptr<ClassInfo> info = InfoOf(GeneratedFace(oGenClass));
    try {
        const ContextPtr contextPtr = oContext ? oContext : Global::Current().DefaultXmlSerializationContext();
        const XmlSerializationContext& context = *contextPtr;
        const bool element = info->ElementType() == XmlElementType::Element;
        // A pseudo-element writes neither tags nor attributes here, only its members and text. Its
        // attributes belong on the parent's tag, where AttributesToXml collects them.
        if (element) {
            // Aliases and the default namespace are handed to the writer before the root's start
            // tag, so they are known when it is opened.
            if (bRootElement) {
                if (const NamespaceAliasMap* aliases = context.NamespaceAliasesIfAny())
                    for (const auto& entry : aliases->Entries())
                        oXmlOut->AddNamespace(entry->NamespaceAlias(), entry->NamespaceURI());
                if (!context.DefaultNamespaceURI().empty()) oXmlOut->SetDefaultNamespace(context.DefaultNamespaceURI());
            }
            XmlObjectBase* face = General::AsXmlObjectBase(oGenClass.get());
            oXmlOut->WriteStartElement(face->ElementName(), NamespaceURI);
            if (bRootElement)
                if (AttributeCol* extra = context.AdditionalRootAttributesIfAny())
                    extra->AttributesToXmlInt(oXmlOut, contextPtr);
            // All attributes have to be written before the inline schema, the members or the text,
            // since XML allows attributes only inside the start tag.
            AttributesToXml(oGenClass, oXmlOut, contextPtr);
            if (bRootElement && !context.InlineSchema().empty()) {
                oXmlOut->WriteString(" ");
                oXmlOut->WriteEOL();
                oXmlOut->WriteRaw(context.InlineSchema());
            }
        }
        ElementInfoCol& list = info->Elements();
        switch (info->GroupType()) {
        case XmlGroupType::Sequence:
        case XmlGroupType::All:
            // Both groups are written in descriptor order, so an "all" group read as B, A comes
            // out as A, B when the class lists A first.
            for (std::size_t d = 0; d < list.size(); ++d) list.At(d).ElementToXml(contextPtr, oGenClass, oXmlOut);
            break;
        case XmlGroupType::Choice:
            ChoiceToXml(oGenClass, *info, oXmlOut, context, contextPtr, isOptionalChoice);
            break;
        default:
            Raise(135, kSource, "Unknown Group Type " + std::to_string(static_cast<int32_t>(info->GroupType())));
        }
        if (info->AllowText()) oXmlOut->WriteString(bv::com::CStr(H::GetByName(oGenClass, "Text")));
        if (element) oXmlOut->WriteEndElement();
    } catch (const bv::com::ComError& e) {
        // Keeps the original number so callers can still test for it, and puts this element's name
        // in front of the description. In nested failures the outermost element is thus named
        // first.
        throw bv::com::ComError(e.number(), kSource,
                                "Failed to convert the element [" + info->ElementName() + "] to XML\r\n" +
                                    e.description());
    }
}

void XmlGeneratedClassHelperCls::ChoiceToXml(const ObjectPtr& obj, ClassInfo& info, const WriterPtr& out,
                                             const XmlSerializationContext& context, const ContextPtr& oContext,
                                             bool isOptionalChoice) {
    ElementInfoCol& list = info.Elements();
    // The first descriptor that writes something ends the choice, so at most one member is output
    // even if several are set; list order decides which.
    for (std::size_t d = 0; d < list.size(); ++d)
        if (list.At(d).ElementToXml(oContext, obj, out)) return;
    // Applies the same two allowances as reading, an empty-capable collection and the context
    // setting, plus the caller's optional flag. Only when none of them holds is 159 raised.
    if (!ChoiceCanBeEmpty(obj, info) && !isOptionalChoice && !context.IgnoreMissingChoice())
        Raise(159, kSource,
              "This element is a choice, and as such must have at one (and only one) valid item, currently there are "
              "none set");
}

void XmlGeneratedClassHelperCls::AttributesToXml(const ObjectPtr& oGenClass, const WriterPtr& oXmlOut,
                                                 const ContextPtr& oContext) {
    bv::com::Ptr<ClassInfo> info = InfoOf(GeneratedFace(oGenClass));
    // A derived class may sit in an element named after something else. If the description says
    // `Dog` and the object's element name is `Animal`, a type attribute naming `Dog` is written;
    // with equal names it is left out.
    if (info->IsClassDerived()) {
        XmlObjectBase* face = General::AsXmlObjectBase(oGenClass.get());
        if (info->ElementName() != face->ElementName())
            oXmlOut->WriteAttributeType(info->ElementNamespaceURI(), info->ElementName());
    }
    AttributeInfoCol& attributes = info->Attributes();
    for (std::size_t d = 0; d < attributes.size(); ++d) attributes.At(d).AttributeToXml(oContext, oGenClass, oXmlOut);
    // Pseudo-children have no tag of their own, so their attributes must go out now, while the
    // parent's start tag is still open.
    ElementInfoCol& elements = info->Elements();
    for (std::size_t d = 0; d < elements.size(); ++d)
        elements.At(d).PseudoChildAttributeToXml(oContext, oGenClass, oXmlOut);
}

const bv::com::DispatchTable<XmlGeneratedClassHelperCls>& XmlGeneratedClassHelperCls::Table() {
    using C = XmlGeneratedClassHelperCls;
    using Args = std::span<Variant>;
    // A value that is not an object gives 13 (type mismatch); an empty reference, or an object
    // without the needed interface, gives 91.
    auto object = [](const Variant& v) {
        ObjectPtr p = v.IsObject() ? bv::com::ptr_cast<bv::com::Dispatch>(v.objVal()) : nullptr;
        if (!p) bv::com::ThrowVbError(v.IsObject() ? 91 : 13, kSource);
        return p;
    };
    // Unlike the other converters this one accepts anything: a value that is no context becomes
    // null, and FromXml and ToXml then use the default context.
    auto context = [](const Variant& v) -> ContextPtr {
        return v.IsObject() ? bv::com::ptr_cast<XmlSerializationContext>(v.objVal()) : nullptr;
    };
    auto writer = [](const Variant& v) -> WriterPtr {
        WriterPtr w = v.IsObject() ? bv::com::ptr_cast<XmlTextWriter>(v.objVal()) : nullptr;
        if (!w) bv::com::ThrowVbError(91, kSource);
        return w;
    };
    // Late-bound calls must pass every argument, flags included. For FromXml, four arguments give
    // 449 and six give 450. The check has to come first in each handler, before `a` is indexed.
    auto count = [](Args a, std::size_t n) {
        if (a.size() != n) bv::com::ThrowVbError(a.size() > n ? 450 : 449, kSource);
    };
    // Built once, on the first call, and kept. The handlers capture the converters by value
    // because the local lambdas are gone once that call returns.
    static const bv::com::DispatchTable<C> t =
        bv::com::DispatchTable<C>("XmlGeneratedClassHelperCls")
            .MethodRaw("FromXml",
                       [=](C& h, Args a) {
                           count(a, 5);
                           return bv::xml::ToDispatch(h.FromXml(object(a[0]), bv::xml::FromDispatch(a[1]),
                                                                bv::xml::FromDispatch(a[2]), context(a[3]),
                                                                bv::com::CBool(a[4])));
                       })
            .MethodRaw("ToXml",
                       [=](C& h, Args a) {
                           count(a, 6);
                           h.ToXml(object(a[0]), writer(a[1]), bv::com::CBool(a[2]), bv::com::CStr(a[3]),
                                   context(a[4]), bv::com::CBool(a[5]));
                           return Variant();
                       })
            .MethodRaw("AttributesToXml",
                       [=](C& h, Args a) {
                           count(a, 3);
                           h.AttributesToXml(object(a[0]), writer(a[1]), context(a[2]));
                           return Variant();
                       })
            .MethodRaw("DoesElementNameMatch", [=](C& h, Args a) {
                count(a, 4);
                return Variant(h.DoesElementNameMatch(context(a[0]), bv::xml::FromDispatch(a[1]), bv::com::CStr(a[2]),
                                                      bv::com::CStr(a[3])));
            });
    return t;
}

namespace {
// Hands out the calling thread's shared helper, not a new one for each request.
bv::com::Ptr<bv::com::Dispatch> MakeHelper() { return &SharedGeneratedClassHelper(); }
void RegisterHelper() { Global::SetXmlGeneratedClassHelperMaker(&MakeHelper); }
// Registers the maker function and not an object, so a helper comes into being only when a thread
// first asks for it.
const bv::com::LibraryRegistrar registrar(&RegisterHelper);
}  // namespace

}  // namespace BvXmlComLib5
