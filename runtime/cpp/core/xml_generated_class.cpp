// The serialisation driver of generated classes: the three slots of CXmlGeneratedClass walk
// the class's meta-data record and its two descriptor tables, once for every generated class.
#include "bvxmllib5/xml_generated_class.h"

#include <memory>

#include "bvxmllib5/attribute_info.h"
#include "bvxmllib5/element_info_family.h"
#include "bvxmllib5/xml_attribute.h"
#include "bvxmllib5/xml_collection_base.h"
#include "bvxmllib5/xml_document.h"
#include "bvxmllib5/xml_serialization_context.h"
#include "bvxmllib5/xml_writer.h"

namespace BvXmlLib5 {

using namespace BvXmlLib5Data;

namespace {

// Generated objects nested in the write or read running on this thread. Every level costs
// several frames of virtual calls, so the bound of the context keeps a deep document or a
// cyclic object graph from running off the stack.
thread_local std::int32_t t_bindingDepth = 0;

// Scope guard counting one level of t_bindingDepth for each running ToXml_Int or FromXml_Int. Both
// directions share the counter, so a read started from inside a write on the same thread adds to
// the same depth.
class CBindingDepthGuard {
public:
    // elementName is used only for the error text. With a bound of 3, three nested objects pass at
    // counter values 0, 1 and 2, and the fourth throws.
    CBindingDepthGuard(const CXmlSerializationContext& context, const BvChar* elementName) {
        if (t_bindingDepth >= context.GetMaxBindingDepth())
            throw CBvValidationException(FormatString(BV_T("The element [%s] is nested deeper than %d levels"),
                                                      elementName, static_cast<int>(context.GetMaxBindingDepth())));
        // Must come after the test: when a constructor throws, the destructor does not run, so an
        // earlier increment would never be taken back and the thread would keep a level it no
        // longer uses.
        ++t_bindingDepth;
    }
    // Runs on normal return and during unwinding alike, which brings the counter back to its
    // former value after a failed read or write.
    ~CBindingDepthGuard() { --t_bindingDepth; }
    CBindingDepthGuard(const CBindingDepthGuard&) = delete;
    CBindingDepthGuard& operator=(const CBindingDepthGuard&) = delete;
};

// One found flag per descriptor, on the stack for the usual small tables.
class CFoundFlags {
public:
    // Up to 64 flags live in m_inline; a count of 65 takes the heap array instead. m_flags points
    // at whichever is in use, possibly inside this very object, so an instance has to stay where
    // it was built.
    explicit CFoundFlags(std::size_t count) : m_flags(m_inline) {
        if (count > kInline) {
            m_heap.reset(new bool[count]);
            m_flags = m_heap.get();
        }
        // Neither storage is initialised on its own, so the flags must be cleared here before the
        // first lookup. Only the first count entries are set, and the index operator does no range
        // check.
        for (std::size_t i = 0; i < count; ++i) m_flags[i] = false;
    }
    bool& operator[](std::size_t index) { return m_flags[index]; }

private:
    static constexpr std::size_t kInline = 64;
    bool m_inline[kInline];
    std::unique_ptr<bool[]> m_heap;
    bool* m_flags;
};

// Both pointers are dereferenced, so callers test cursor for null first. A null cursor means that
// no child is left over.
[[noreturn]] void ThrowUnprocessed(const CXmlElement* parent, const CXmlElement* cursor) {
    throw CBvValidationException(
        FormatString(BV_T("Failed read all the elements held within the element [%s]. The unexpected element [%s] "
                          "remains un processed"),
                     parent->GetLocalName().c_str(), cursor->GetLocalName().c_str()));
}

// Descriptor tables carry no length; a null entry ends them. A null table counts as empty, which
// lets callers loop up to the count without testing the pointer again.
template <class T>
std::size_t CountEntries(T* const* table) {
    std::size_t count = 0;
    if (table != nullptr)
        while (table[count] != nullptr) ++count;
    return count;
}

// Takes over the end of a table's life: the entries and the array must both come from new. The
// pointer is passed by reference and set to null, so a second call returns at once.
template <class T>
void DeleteTable(T**& table) {
    if (table == nullptr) return;
    for (std::size_t i = 0; table[i] != nullptr; ++i) {
        delete table[i];
        table[i] = nullptr;
    }
    delete[] table;
    table = nullptr;
}

}  // namespace

// --- writing ---------------------------------------------------------------------------

void CXmlGeneratedClass::ToXml_Int(CXmlWriter* writer, bool registerNamespaces, const BvChar* namespaceUri,
                                   const CXmlSerializationContext& context, bool optionalChoice) const {
    // Built outside the try block, so an exceeded bound is not wrapped at this level, only by the
    // enclosing objects that are being written.
    const CBindingDepthGuard depth(context, ElementNameRef().c_str());
    try {
        const CParentElementInfo* info = GetClassInfo();
        // Only the Element type has a tag of its own. Any other type skips the start tag,
        // attributes and end tag, and its children go straight into whatever element the writer
        // has open.
        const bool ownElement = info->GetElementType() == Element;
        const BvString uri(namespaceUri != nullptr ? namespaceUri : BV_T(""));
        if (ownElement) {
            // registerNamespaces marks the root of a write. Processing instructions have to
            // precede the root tag, and the aliases and default namespace are handed to the writer
            // before WriteStartElement so that they are known when the tag is written.
            if (registerNamespaces) {
                for (const BvString& instruction : context.GetProcessingInstructions())
                    writer->WriteProcessingInstruction(instruction);
                const CNamespaceAliasMap& aliases = context.GetNamespaceAliases();
                const std::int32_t count = aliases.GetNamespaceCount();
                for (std::int32_t i = 0; i < count; ++i) {
                    const BvString ns = aliases.GetNamespaceAt(i);
                    writer->AddNamespace(aliases.GetAliasFromNamespace(ns.c_str()), ns);
                }
                const BvString defaultNamespace = context.GetDefaultNamespaceURI();
                if (!defaultNamespace.empty()) writer->SetDefaultNamespace(defaultNamespace);
            }
            writer->WriteStartElement(ElementNameRef(), uri);
            if (registerNamespaces) {
                // Looked at, not requested: a request would make the collection and count a
                // reference on an object that writers on other threads share.
                if (CAttributeCol* extra = context.FindAdditionalRootAttributes())
                    CXmlObjectBase::ToXml_Int(extra->GetBase(), writer, false, uri.c_str(), context, optionalChoice);
            }
            // Attributes can only be added while the start tag is still open, so this has to
            // precede the inline schema, the child elements and the text.
            AttributesToXml_Int(writer, context);
            if (registerNamespaces) {
                const BvString schema = context.GetInLineSchema();
                if (!schema.empty()) writer->WriteRawBlock(schema);
            }
        }
        CElementInfo* const* elements = GetClassElementInfo();
        // The group type decides how the one element table is interpreted: write every entry, or
        // stop at the first that produces output. An unlisted value throws and is wrapped by the
        // handler below.
        switch (info->GetElementGroupType()) {
        case Sequence: ProcessElementSeqToXml(context, elements, writer); break;
        case Choice: ProcessElementChoiceToXml(context, elements, writer, optionalChoice); break;
        case All: ProcessElementAllToXml(context, elements, writer); break;
        default: throw CBvException(BV_T("Unknown XML Group Type"));
        }
        const std::int32_t textIndex = info->GetElementTextPropertyIndex();
        // An index of -1 means the class has no text property. Otherwise the text follows all
        // child elements, whatever its position was in a document that was read.
        if (textIndex != -1) {
            BvVariant value;
            ReadProperty(textIndex, value);
            writer->WriteString(value.GetString());
        }
        if (ownElement) writer->WriteEndElement();
    } catch (const CBvException& e) {
        // Each nested object adds its own element name around the inner exception, so an error
        // deep in the tree arrives with the path of elements leading to it.
        throw CBvValidationException(
            FormatString(BV_T("Failed to convert the element [%s] to XML"), ElementNameRef().c_str()), e);
    }
}

void CXmlGeneratedClass::AttributesToXml_Int(CXmlWriter* writer, const CXmlSerializationContext& context) const {
    try {
        const CParentElementInfo* info = GetClassInfo();
        // Written under another class's element name: name the object's own type.
        if (info->GetHasBaseClasses() && info->GetElementName() != ElementNameRef())
            writer->WriteAttributeType(info->GetElementNamespace(), info->GetElementName());
        // Reached after the type attribute, if there is one. The element table is passed along
        // too, because children without a tag of their own may have attributes that belong in this
        // start tag.
        ProcessAttributesToXml(context, GetClassElementInfo(), GetClassAttributeInfo(), writer);
    } catch (const CBvException& e) {
        throw CBvException(BV_T("Failed to convert attributes to XML"), e);
    }
}

void CXmlGeneratedClass::ProcessAttributesToXml(const CXmlSerializationContext& context,
                                                CElementInfo* const* elementInfo,
                                                CAttributeInfo* const* attributeInfo, CXmlWriter* writer) const {
    if (attributeInfo != nullptr)
        for (std::size_t i = 0; attributeInfo[i] != nullptr; ++i) attributeInfo[i]->AttributeToXml(context, this, writer);
    // A pseudo child gets its turn here, ahead of its elements: by the time ElementToXml reaches
    // it, the parent's start tag may already be closed.
    if (elementInfo != nullptr)
        for (std::size_t i = 0; elementInfo[i] != nullptr; ++i)
            elementInfo[i]->PseudoChildAttributeToXml(context, this, writer);
}

void CXmlGeneratedClass::ProcessElementSeqToXml(const CXmlSerializationContext& context,
                                                CElementInfo* const* elementInfo, CXmlWriter* writer) const {
    if (elementInfo == nullptr) return;
    // Table order is document order. The result of ElementToXml is ignored here, whereas a choice
    // depends on it.
    for (std::size_t i = 0; elementInfo[i] != nullptr; ++i) elementInfo[i]->ElementToXml(context, this, writer);
}

void CXmlGeneratedClass::ProcessElementAllToXml(const CXmlSerializationContext& context,
                                                CElementInfo* const* elementInfo, CXmlWriter* writer) const {
    // An all group accepts its elements in any order when read, so writing them in table order is
    // as valid as any other.
    ProcessElementSeqToXml(context, elementInfo, writer);
}

void CXmlGeneratedClass::ProcessElementChoiceToXml(const CXmlSerializationContext& context,
                                                   CElementInfo* const* elementInfo, CXmlWriter* writer,
                                                   bool optionalChoice) const {
    // ElementToXml returns true once a descriptor has written something, and the return then keeps
    // later alternatives out. If two were set, the earlier one in the table would win.
    if (elementInfo != nullptr)
        for (std::size_t i = 0; elementInfo[i] != nullptr; ++i)
            if (elementInfo[i]->ElementToXml(context, this, writer)) return;
    // Reached when no alternative produced output, including for a null table. An optional
    // collection excuses this because an empty collection is a legal choice that leaves nothing to
    // write; the caller or the context can excuse it as well.
    if (!DoesElementContainOptionalElementCollections() && !optionalChoice && !context.GetIgnoreMissingChoice())
        throw CBvValidationException(BV_T("This element is a choice, and as such must have at one (and only one) valid "
                                          "item, currently there are none set"));
}

// --- reading ---------------------------------------------------------------------------

CXmlElement* CXmlGeneratedClass::FromXml_Int(CXmlElement* element, CXmlElement* cursor,
                                             const CXmlSerializationContext& context, bool optionalChoice) {
    // The element must not be null, as its name is read before anything else. cursor is the child
    // at which reading starts, and the return value is the child at which the caller should go on.
    const CBindingDepthGuard depth(context, element->GetLocalName().c_str());
    try {
        OnBeforeFromXml();
        const CParentElementInfo* info = GetClassInfo();
        const XmlElementType elementType = info->GetElementType();
        // Keeps the name found in the document, so a later write uses the same tag even if it
        // differs from the name in the class's meta-data. A pseudo element has no tag, so its name
        // is left alone.
        if (elementType == Element) SetElementName(element->GetLocalName().c_str());
        // Runs for every element type: an object without its own tag looks for its attributes on
        // the element it was handed.
        ProcessAttributesFromXml(context, element, info->GetFromXmlFailIfAttributeUnknown());
        switch (info->GetElementGroupType()) {
        case Sequence: cursor = ProcessElementSeqFromXml(context, element, cursor, elementType); break;
        case Choice: cursor = ProcessElementChoiceFromXml(context, element, cursor, elementType, optionalChoice); break;
        case All: cursor = ProcessElementAllFromXml(context, element, cursor, elementType); break;
        default: throw CBvException(BV_T("Unknow Group Type"));
        }
        const std::int32_t textIndex = info->GetElementTextPropertyIndex();
        // The text is taken from the element itself, not from the cursor, so it does not matter
        // how many children the group consumed.
        if (textIndex != -1) {
            BvVariant value;
            value.SetString(element->GetText());
            AccessProperty(textIndex, false, value);
        }
        return cursor;
    } catch (const CBvException& e) {
        throw CBvValidationException(
            FormatString(BV_T("Failed to process the element [%s]"), element->GetLocalName().c_str()), e);
    }
}

void CXmlGeneratedClass::ProcessAttributesFromXml(const CXmlSerializationContext& context, CXmlElement* element,
                                                  bool failIfUnknown) {
    CAttributeInfo* const* table = GetClassAttributeInfo();
    const std::size_t count = CountEntries(table);
    CFoundFlags found(count);
    for (const CXmlAttribute* attribute : element->GetAttributes()) {
        // Namespace declarations are not data. Without this skip they would be offered to the
        // descriptors and could be reported as unexpected.
        if (attribute->IsNamespaceAttribute()) continue;
        bool claimed = false;
        // The first descriptor to accept an attribute ends the search. Descriptors already marked
        // found are still asked, so one descriptor may accept several attributes.
        for (std::size_t i = 0; i < count && !claimed; ++i) {
            if (table[i]->AttributeFromXml(context, this, const_cast<CXmlAttribute*>(attribute))) {
                found[i] = true;
                claimed = true;
            }
        }
        // An unclaimed attribute is an error only if the class asks for strictness and the context
        // does not override it; otherwise it is dropped.
        if (!claimed && failIfUnknown && !context.GetIgnoreUnknownAttributes())
            throw CBvValidationException(
                FormatString(BV_T("Unexpected Attribute [%s] found."), attribute->GetLocalName().c_str()));
    }
    // Has to wait until all attributes are seen, because only then does a false flag mean that the
    // attribute is absent.
    for (std::size_t i = 0; i < count; ++i) table[i]->Validate(context, found[i]);
}

CXmlElement* CXmlGeneratedClass::ProcessElementSeqFromXml(const CXmlSerializationContext& context,
                                                          CXmlElement* parent, CXmlElement* cursor,
                                                          XmlElementType elementType) {
    // Kept so that a sequence that does not fit can hand back the position it was given, even
    // after earlier descriptors moved the cursor.
    CXmlElement* const start = cursor;
    CElementInfo* const* table = GetClassElementInfo();
    const BvString ns = GetNamespace();
    if (table != nullptr) {
        for (std::size_t i = 0; table[i] != nullptr; ++i) {
            // The same descriptor is retried after each skipped element. With unknown elements
            // ignored and children x, a, b, a descriptor for a that refuses x is asked again at a,
            // and the next one starts at b. A null cursor ends the retries.
            while (!table[i]->ElementFromXml(context, this, parent, &cursor, ns.c_str(), elementType)) {
                if (!context.GetIgnoreUnknownElements() || cursor == nullptr) return start;
                cursor = cursor->GetNextSiblingElement();
            }
        }
    }
    // Leftovers are an error only for an object with its own tag. A pseudo element shares its
    // parent's children, so what remains may belong to the parent's next descriptor.
    if (elementType == Element && cursor != nullptr && !context.GetIgnoreUnknownElements())
        ThrowUnprocessed(parent, cursor);
    return cursor;
}

CXmlElement* CXmlGeneratedClass::ProcessElementChoiceFromXml(const CXmlSerializationContext& context,
                                                             CXmlElement* parent, CXmlElement* cursor,
                                                             XmlElementType elementType, bool optionalChoice) {
    CXmlElement* const start = cursor;
    CElementInfo* const* table = GetClassElementInfo();
    const BvString ns = GetNamespace();
    bool found = false;
    for (;;) {
        // The found test in the loop condition stops at the first match, so at most one
        // alternative is read. The table is tried once even with a null cursor.
        if (table != nullptr)
            for (std::size_t i = 0; table[i] != nullptr && !found; ++i)
                found = table[i]->ElementFromXml(context, this, parent, &cursor, ns.c_str(), elementType);
        // Skipping is limited to objects with their own tag; a pseudo choice must not step over
        // elements that its parent could still use.
        if (found || cursor == nullptr || !context.GetIgnoreUnknownElements() || elementType != Element) break;
        // Unknown elements in front of the chosen alternative are skipped.
        cursor = cursor->GetNextSiblingElement();
        if (cursor == nullptr) break;
    }
    // An optional choice counts as satisfied from here on, which bypasses the whole block for a
    // missing alternative.
    found = found || optionalChoice;
    if (!found) {
        // A pseudo choice without a match is not an error at this point; the cursor goes back to
        // the caller.
        if (elementType == PseudoElement) {
            if (context.GetIgnoreUnknownElements()) cursor = start;
        } else if (!DoesElementContainOptionalElementCollections() && !context.GetIgnoreMissingChoice()) {
            throw CBvValidationException(FormatString(
                BV_T("No child elements within the element [%s] were populated. The element represents a choice, so "
                     "one and only one element should be populated. The element contained no sutable child elements"),
                parent->GetLocalName().c_str()));
        }
    }
    // Also catches a second alternative: after one match, any further child is left at the cursor
    // and reported.
    if (elementType == Element && cursor != nullptr && !context.GetIgnoreUnknownElements())
        ThrowUnprocessed(parent, cursor);
    return cursor;
}

CXmlElement* CXmlGeneratedClass::ProcessElementAllFromXml(const CXmlSerializationContext& context,
                                                          CXmlElement* parent, CXmlElement* cursor,
                                                          XmlElementType elementType) {
    CXmlElement* const start = cursor;
    CElementInfo* const* table = GetClassElementInfo();
    const std::size_t count = CountEntries(table);
    const BvString ns = GetNamespace();
    CFoundFlags found(count);
    const CXmlElement* last = nullptr;
    // Rounds over the descriptors not yet satisfied, until a round consumes nothing.
    while (cursor != nullptr && cursor != last) {
        last = cursor;
        for (std::size_t i = 0; i < count; ++i)
            if (!found[i]) found[i] = table[i]->ElementFromXml(context, this, parent, &cursor, ns.c_str(), elementType);
    }
    // Also runs when there were no children at all, with every flag false. Each descriptor judges
    // its own absence, and a refusal hands back the original position.
    for (std::size_t i = 0; i < count; ++i)
        if (!table[i]->Validate(context, this, found[i], elementType == Element)) return start;
    if (elementType == Element && cursor != nullptr && !context.GetIgnoreUnknownElements())
        ThrowUnprocessed(parent, cursor);
    return cursor;
}

// --- meta-data -------------------------------------------------------------------------

std::int32_t CXmlGeneratedClass::GetClassElementInfoCount() const {
    return static_cast<std::int32_t>(CountEntries(GetClassElementInfo()));
}

bool CXmlGeneratedClass::IsElementInList(const CXmlSerializationContext& context, const CXmlElement* element) const {
    CElementInfo* const* table = GetClassElementInfo();
    // A null element belongs to no list, so callers may pass the end of a sibling chain.
    if (table == nullptr || element == nullptr) return false;
    for (std::size_t i = 0; table[i] != nullptr; ++i) {
        // The descriptor's own name test (IsThisElement).
        if (element->GetLocalName() == table[i]->GetElementName() &&
            (context.GetIgnoreNamespaces() || element->GetNamespaceURI() == table[i]->GetElementNamespace()))
            return true;
    }
    return false;
}

// Tells the choice code whether having nothing selected is acceptable. The answer depends on the
// object's current property values as well as on the table, since MinOccurs is read from the
// collection itself.
bool CXmlGeneratedClass::DoesElementContainOptionalElementCollections() const {
    CElementInfo* const* table = GetClassElementInfo();
    if (table == nullptr) return false;
    for (std::size_t i = 0; table[i] != nullptr; ++i) {
        if (dynamic_cast<const CElementInfoChoiceCol*>(table[i]) == nullptr) continue;
        BvVariant value;
        ReadProperty(table[i]->GetPropertyIndex(), value);
        // The variant's type is tested before GetXmlCollection, so a property holding something
        // else is passed over. One collection with a minimum of zero settles the answer.
        if (value.m_type != ItemType_XmlCollection) continue;
        CSmartPtr<CXmlCollectionBase> collection = value.GetXmlCollection();
        if (collection != nullptr && collection->GetMinOccurs() == 0) return true;
    }
    return false;
}

// Frees the meta-data shared by the objects of a class, so no object may use its descriptors
// afterwards. All three pointers end up null, which makes a repeated call harmless.
void CXmlGeneratedClass::CleanMetaData(CParentElementInfo*& classInfo, CElementInfo**& elementInfo,
                                       CAttributeInfo**& attributeInfo) {
    delete classInfo;
    classInfo = nullptr;
    DeleteTable(elementInfo);
    DeleteTable(attributeInfo);
}

}  // namespace BvXmlLib5
