// CElement and CElementCol. Untyped trees can be as deep as the reading tree allows, so
// reading, writing, copying, checking and freeing keep their own stack instead of
// recursing once per level.
#include "bvxmllib5/xml_element.h"

#include <string>
#include <typeinfo>
#include <vector>

#include "bvxmllib5/xml_document.h"
#include "bvxmllib5/xml_serialization_context.h"
#include "bvxmllib5/xml_writer.h"
#include "runtime/cpp/xmlio/encoder.h"

namespace BvXmlLib5 {

namespace {

// Models XML elements of unknown type as a tree: each element has a name, a namespace, one text,
// an attribute collection and a child collection. Trees come from parsed XML through ReadTree and
// CopyXmlElement, or are built with the Add methods, and ToXml_Int writes them back. The walks use
// a vector of frames, each with an element and the next child to visit; a finished child is popped
// and then added to its parent. Namespace tests accompany reading and adding, and a reader that
// accepts nothing returns its cursor unmoved, which callers take as the sign to stop.
const BvChar* Text(const BvChar* text) { return text != nullptr ? text : BV_T(""); }

const BvChar kAny[] = BV_T("##any");

// Elements whose destruction is under way on this thread hand their children here; the
// outermost destructor releases them one at a time.
thread_local std::vector<CXmlObjectBase*>* t_pendingRelease = nullptr;

// Whether `object` is held by the caller's reference alone.
bool SoleOwner(CXmlObjectBase* object) {
    // AddRef is taken to return the new count, so a single holder shows as 2. The Release puts the
    // count back and cannot free the object, as the caller still has its reference.
    const std::int32_t count = object->AddRef();
    object->Release();
    return count == 2;
}

// Names both the refused element and the one it stands in, and does not return.
[[noreturn]] void ThrowUnreadElement(const CXmlElement* unread, const CXmlElement* parent) {
    throw CBvValidationException(FormatString(BV_T("Invalid Element [%s] found in element [%s]"),
                                              unread->GetLocalName().c_str(), parent->GetLocalName().c_str()));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// CElement

CElement::CElement(const BvChar* name) : CInstanceMonitor(BV_T("CElement")) { Init(name, BV_T(""), kAny, BV_T("")); }

// The one namespace serves as the element's own and as its restriction. The ## keywords describe
// sets of namespaces and cannot name one, so they are refused; null becomes empty.
CElement::CElement(const BvChar* name, const BvChar* namespaceUri) : CInstanceMonitor(BV_T("CElement")) {
    const BvString ns = Text(namespaceUri);
    if (ns == BV_T("##any") || ns == BV_T("##other") || ns == BV_T("##local") || ns == BV_T("##targetNamespace"))
        throw CBvInvalidNamespaceException(FormatString(BV_T("Invalid Namespace [%s]"), ns.c_str()));
    Init(name, ns.c_str(), ns.c_str(), BV_T(""));
}

CElement::CElement(const BvChar* name, const BvChar* namespaceUri, const BvChar* namespaceRestriction,
                   const BvChar* targetNamespace)
    : CInstanceMonitor(BV_T("CElement")) {
    Init(name, namespaceUri, namespaceRestriction, targetNamespace);
}

// Copies by way of XML: the object is written as UTF-8, parsed again and its root element taken
// over. Hence any CXmlObjectBase will do, not just a CElement.
CElement::CElement(const CXmlObjectBase* object) : CInstanceMonitor(BV_T("CElement")) {
    // Has to come before CopyXmlElement, which clears and fills the two collections created here.
    Init(BV_T(""), BV_T(""), kAny, BV_T(""));
    if (object == nullptr) throw CBvInvalidParamException(BV_T("The object to copy is null"));
    const CXmlSerializationContext context;
    const CBinaryData bytes =
        object->ToXmlStream(false, false, XmlEncoding_UTF8, EOLType_LF, context, CompressionType_NONE);
    CXmlDocument document(context.GetSchemaType());
    document.LoadXmlStream(bytes.GetData(), bytes.GetLength());
    CopyXmlElement(document.GetDocumentElement());
}

// Example with A holding B and B holding C: A's destructor puts B into `pending` and releases it;
// B's destructor finds the list set, adds C and returns; A's loop then releases C. The call depth
// stays the same however deep the tree is.
CElement::~CElement() {
    std::vector<CXmlObjectBase*> pending;
    const bool outermost = t_pendingRelease == nullptr;
    if (outermost) t_pendingRelease = &pending;
    // A child collection that someone else also holds keeps its items. Only one with no other
    // holder is emptied.
    if (m_children != nullptr && SoleOwner(m_children)) m_children->DetachAllItems(*t_pendingRelease);
    if (outermost) {
        while (!pending.empty()) {
            CXmlObjectBase* child = pending.back();
            pending.pop_back();
            // A child held elsewhere merely loses this reference and lives on.
            child->Release();  // a child element's destructor adds its own children to `pending`
        }
        // `pending` is a local, so the thread's pointer must not outlive it; the next outermost
        // destructor sets its own.
        t_pendingRelease = nullptr;
    }
}

// All tests stand before the first assignment. Only the namespace may be null and then counts as
// empty; a null name, restriction or target namespace throws.
void CElement::Init(const BvChar* name, const BvChar* namespaceUri, const BvChar* namespaceRestriction,
                    const BvChar* targetNamespace) {
    if (name == nullptr) throw CBvInvalidNamespaceException(BV_T("Element Name must have a value"));
    if (namespaceRestriction == nullptr)
        throw CBvInvalidNamespaceException(BV_T("Namespace Restriction must have a value"));
    if (targetNamespace == nullptr) throw CBvInvalidNamespaceException(BV_T("Target Namespace must have a value"));
    TestNamespaceInList(Text(namespaceUri), namespaceRestriction, targetNamespace);
    m_name = name;
    m_namespace = Text(namespaceUri);
    m_namespaceRestriction = namespaceRestriction;
    m_targetNamespace = targetNamespace;
    // Both collections get ##any: the restriction given above is for this element, not for what it
    // contains. The element's namespace becomes their default for items added by name alone.
    m_attributes = new CAttributeCol(m_namespace.c_str(), kAny, m_targetNamespace.c_str());
    m_children = new CElementCol(m_namespace.c_str(), kAny, m_targetNamespace.c_str(), 0, -1);
}

// As in the other setters with a hook, the hook runs first: it sees the old value in the field and
// can prevent the change by throwing.
void CElement::SetName(const BvChar* name) {
    FireOnChangeName(name);
    m_name = Text(name);
}

void CElement::SetText(const BvChar* text) {
    FireOnChangeText(text);
    m_text = Text(text);
}

void CElement::SetNamespace(const BvChar* namespaceUri) {
    FireOnChangeNamespace(namespaceUri);
    m_namespace = Text(namespaceUri);
}

void CElement::FireOnChangeName(const BvChar*) {}
void CElement::FireOnChangeNamespace(const BvChar*) {}
void CElement::FireOnChangeText(const BvChar*) {}

void CElement::SetNamespaceRestrictions(const BvChar* namespaceList, const BvChar* targetNamespace) {
    std::vector<const CElement*> todo{this};
    while (!todo.empty()) {
        const CElement* element = todo.back();
        todo.pop_back();
        TestNamespaceInList(element->m_namespace.c_str(), namespaceList, targetNamespace);
        for (CNode* node = element->m_attributes->GetFirstNode(); node != nullptr; node = node->next) {
            const CXmlObjectBase* attribute = node->item;
            TestNamespaceInList(attribute->GetNamespace().c_str(), namespaceList, targetNamespace);
        }
        // Pushed in reverse, so that children are checked in document order.
        std::vector<const CElement*> children;
        for (CNode* node = element->m_children->GetFirstNode(); node != nullptr; node = node->next) {
            const CXmlObjectBase* item = node->item;
            // Items that are not CElement objects are passed over.
            if (const CElement* child = dynamic_cast<const CElement*>(item)) children.push_back(child);
        }
        // For children a (with a child x) and b, the stack gets b and then a. a is taken first,
        // then x, then b.
        todo.insert(todo.end(), children.rbegin(), children.rend());
    }
}

// Assigns the fields directly, so reading does not run the change hooks.
void CElement::TakeNameAndText(const CXmlElement* source) {
    m_text = source->GetText();
    m_name = source->GetLocalName();
    m_namespace = source->GetNamespaceURI();
}

// Replaces the name, text, attributes and children with those of `source`, which must not be null.
// Each child is completed before it joins its parent, and siblings are added in source order.
void CElement::CopyXmlElement(const CXmlElement* source) {
    struct Frame {
        CElement* element;
        CXmlElement* next;  // the source child to copy next
        CSmartPtr<CElement> held;
    };
    auto start = [](CElement* element, const CXmlElement* from) {
        element->m_name = from->GetLocalName();
        element->m_namespace = from->GetNamespaceURI();
        element->m_text = from->GetText();
        // Needed for the element the caller passes in, which may already have content; for new
        // children both lists are empty anyway.
        element->m_attributes->Clear();
        element->m_children->Clear();
        for (const CXmlAttribute* attribute : from->GetAttributes())
            element->m_attributes->Add(attribute->GetLocalName().c_str(), attribute->GetValue().c_str(),
                                       attribute->GetNamespaceURI().c_str());
    };
    std::vector<Frame> frames;
    start(this, source);
    // The root frame holds no reference. This also runs inside the constructor, before anyone owns
    // the object, where taking and dropping a reference could delete it.
    frames.push_back({this, source->GetFirstElement(), nullptr});
    while (!frames.empty()) {
        Frame& top = frames.back();
        if (top.next == nullptr) {
            // Copied before pop_back, which destroys the frame and its reference; without the copy
            // the finished child would be lost. For the root it is null, but then no frame is left
            // to add it to.
            CSmartPtr<CElement> done = top.held;
            frames.pop_back();
            if (!frames.empty()) frames.back().element->m_children->Add(done);
            continue;
        }
        CXmlElement* from = top.next;
        // Advanced before the push_back below, which may move the frames in memory and leave `top`
        // dangling.
        top.next = from->GetNextSiblingElement();
        CSmartPtr<CElement> child(new CElement(from->GetLocalName().c_str()));
        start(child, from);
        frames.push_back({child, from->GetFirstElement(), child});
    }
}

void CElement::ToXml_Int(CXmlWriter* writer, bool, const BvChar* namespaceUri, const CXmlSerializationContext& context,
                         bool) const {
    struct Frame {
        const CElement* element;
        CNode* next;  // the child to write next
    };
    std::vector<Frame> frames;
    // Writes the start tag and the attributes, which have to be out before any text or child, and
    // then puts the element on the stack. The count check throws before the first child is
    // written.
    auto open = [&](const CElement* element) {
        writer->WriteStartElement(element->m_name, element->m_namespace);
        CXmlObjectBase::ToXml_Int(element->m_attributes, writer, false, namespaceUri, context, false);
        element->m_children->ValidateCount(context);
        frames.push_back({element, element->m_children->GetFirstNode()});
    };
    open(this);
    // What was read is what is written: indentation inside the element would read back as
    // its text and grow with every round trip.
    writer->KeepContentAsWritten();
    while (!frames.empty()) {
        Frame& top = frames.back();
        if (top.next == nullptr) {
            // The text is kept as one string and written after the last child, wherever its parts
            // stood between the children.
            writer->WriteString(top.element->m_text);
            writer->WriteEndElement();
            frames.pop_back();
            continue;
        }
        const CXmlObjectBase* item = top.next->item;
        // Moves on before `open` is called, since that pushes a frame and may invalidate `top`.
        top.next = top.next->next;
        const CElement* child = dynamic_cast<const CElement*>(item);
        // A class derived from CElement may write itself differently: let it.
        if (child != nullptr && typeid(*child) == typeid(CElement))
            open(child);
        else
            CXmlObjectBase::ToXml_Int(item->GetBase(), writer, false, namespaceUri, context, false);
    }
}

// Returns null for a null cursor, the same cursor when the namespace is not accepted, and
// otherwise the next sibling, which is null after the last one. Callers compare the result with
// their cursor to see whether the element was read.
CXmlElement* CElement::FromXml_Int(CXmlElement*, CXmlElement* cursor, const CXmlSerializationContext& context, bool) {
    if (cursor == nullptr) return nullptr;
    if (!IsNamespaceInList(cursor->GetNamespaceURI().c_str(), m_namespaceRestriction.c_str(),
                           m_targetNamespace.c_str()))
        return cursor;
    ReadTree(this, cursor, context);
    return cursor->GetNextSiblingElement();
}

// Reads `source` (already accepted by the root's restriction) and everything below it.
void CElement::ReadTree(CElement* root, const CXmlElement* source, const CXmlSerializationContext& context) {
    struct Frame {
        CElement* element;
        const CXmlElement* source;
        CXmlElement* next;  // the source child to read next
        CSmartPtr<CElement> held;
    };
    std::vector<Frame> frames;
    // Attributes are read as soon as an element is entered, so a refused attribute throws before
    // any of that element's children are looked at. The null cursor fits, as the attribute
    // collection only hands it back.
    auto start = [&](CElement* element, const CXmlElement* from, CElement* held) {
        CXmlObjectBase::FromXml_Int(element->m_attributes, const_cast<CXmlElement*>(from), nullptr, context);
        frames.push_back({element, from, from->GetFirstElement(), held});
    };
    start(root, source, nullptr);
    while (!frames.empty()) {
        Frame& top = frames.back();
        if (top.next == nullptr) {
            // Reached when all children are read. The name comes from the source too, so a root
            // element takes the name it finds, whatever it was constructed with.
            top.element->TakeNameAndText(top.source);
            CSmartPtr<CElement> done = top.held;
            // Saved before pop_back, like `done`: the parent needs it to find the next sibling.
            const CXmlElement* doneSource = top.source;
            frames.pop_back();
            if (!frames.empty()) {
                Frame& parent = frames.back();
                parent.element->m_children->Add(done);
                // The parent moves on only now. Until the child is finished, its `next` still
                // points at that child's source.
                parent.next = doneSource->GetNextSiblingElement();
            }
            continue;
        }
        CElementCol* children = top.element->m_children;
        CXmlElement* from = top.next;
        const BvString& ns = from->GetNamespaceURI();
        // Tested before the constructor runs, as that would throw its own namespace exception;
        // here the message can name the element and its parent.
        if (!IsNamespaceInList(ns.c_str(), children->m_elementRestriction.c_str(),
                               children->m_targetNamespace.c_str()))
            ThrowUnreadElement(from, top.source);
        CSmartPtr<CElement> child(new CElement(from->GetLocalName().c_str(), ns.c_str(),
                                               children->m_elementRestriction.c_str(),
                                               children->m_targetNamespace.c_str()));
        if (!IsNamespaceInList(ns.c_str(), child->m_namespaceRestriction.c_str(), child->m_targetNamespace.c_str()))
            ThrowUnreadElement(from, top.source);
        // The new frame may move the others, so `top` must not be used after this call. The
        // frame's reference keeps the child alive until it is added to its parent.
        start(child, from, child);
    }
}

void CElement::FromXml(const BvChar* xml) {
    CXmlDocument document(SchemaType_XSD);
#if defined(BVXML_UNICODE)
    // Loaded as UTF-8 text: the wide characters are converted first.
    const CBinaryData utf8 = TextToUtf8(Text(xml));
    // LoadXml takes a zero-terminated string. Copying by length into a std::string supplies the
    // terminator.
    const std::string bytes(reinterpret_cast<const char*>(utf8.GetData()), utf8.GetLength());
    document.LoadXml(bytes.c_str());
#else
    document.LoadXml(Text(xml));
#endif
    CXmlElement* root = document.GetDocumentElement();
    // The root is given as parent and as cursor; CElement uses only the cursor. The document must
    // live until this returns, as the walk follows its elements.
    FromXml_Int(root, root, CXmlSerializationContext::GetDefaultContext(), false);
}

// ---------------------------------------------------------------------------------------
// CElementCol

namespace {

// An empty namespace with the restriction "urn:a urn:b" gives "urn:a"; with "##any" it stays
// empty. A given namespace wins over the list.
BvString DefaultNamespace(const BvChar* namespaceUri, const BvChar* restriction) {
    const BvString given = Text(namespaceUri);
    const BvString list = Text(restriction);
    const BvString first = list.substr(0, list.find(BvChar(' ')));
    if (given.empty() && first.size() >= 2 && first[0] != BvChar('#') && first[1] != BvChar('#')) return first;
    return given;
}

}  // namespace

// The restriction is used here for testing the namespace and for choosing the default. Elements
// added later are tested against m_elementRestriction.
CElementCol::CElementCol(const BvChar* namespaceUri, const BvChar* namespaceRestriction,
                         const BvChar* targetNamespace, std::int32_t minOccurs, std::int32_t maxOccurs)
    : CXmlCollection(BV_T(""), Text(namespaceUri), minOccurs, maxOccurs), CInstanceMonitor(BV_T("CElementCol")) {
    TestNamespaceInList(Text(namespaceUri), Text(namespaceRestriction), Text(targetNamespace));
    m_elementRestriction = kAny;
    m_defaultNamespace = DefaultNamespace(namespaceUri, namespaceRestriction);
    m_targetNamespace = Text(targetNamespace);
}

CElementCol::~CElementCol() = default;

// Tests first, so a refused namespace adds nothing. The new element gets the collection's
// restriction and target namespace as its own.
CSmartPtr<CElement> CElementCol::Add(const BvChar* name, const BvChar* namespaceUri) {
    TestNamespaceInList(Text(namespaceUri), m_elementRestriction.c_str(), m_targetNamespace.c_str());
    CSmartPtr<CElement> element(
        new CElement(name, Text(namespaceUri), m_elementRestriction.c_str(), m_targetNamespace.c_str()));
    AppendItem(element);
    return element;
}

CSmartPtr<CElement> CElementCol::Add(const BvChar* name) {
    // Unlike the attribute collection, this one does not fall back to an empty namespace: children
    // of an element without one must be added with the namespace spelled out.
    if (m_defaultNamespace.empty())
        throw CBvInvalidStateException(BV_T("A Namespace has not been set for this Collection"));
    CSmartPtr<CElement> element(
        new CElement(name, m_defaultNamespace.c_str(), m_elementRestriction.c_str(), m_targetNamespace.c_str()));
    AppendItem(element);
    return element;
}

CSmartPtr<CElement> CElementCol::Add(CElement* element) {
    // Held before the test, so that an element nobody else owns is freed when the test throws.
    CSmartPtr<CElement> held(element);
    TestNamespaceInList(element->GetNamespace().c_str(), m_elementRestriction.c_str(), m_targetNamespace.c_str());
    AppendItem(element);
    return held;
}

// Null when the item at that index is no CElement; a bad index throws.
CSmartPtr<CElement> CElementCol::Item(std::int32_t index) const {
    return dynamic_cast<CElement*>(static_cast<CXmlObjectBase*>(GetNodeAtIndex(index)->item));
}

void CElementCol::AddAfter(const CElement* existing, CElement* element) { AddAfterItem(existing, element); }

void CElementCol::AddBefore(const CElement* existing, CElement* element) { AddBeforeItem(existing, element); }

void CElementCol::ToXml_Int(CXmlWriter* writer, bool, const BvChar* namespaceUri,
                            const CXmlSerializationContext& context, bool) const {
    // A wrong count stops the writing before the first element of this collection is out.
    ValidateCount(context);
    for (CNode* node = GetFirstNode(); node != nullptr; node = node->next) {
        const CXmlObjectBase* item = node->item;
        CXmlObjectBase::ToXml_Int(item->GetBase(), writer, false, namespaceUri, context, false);
    }
}

// Reads a run of siblings and returns the first one it does not take, or null at the end, so the
// caller can go on from there. With a lock on "item", the sequence item, item, note adds two
// elements and returns note. lockName and lockNamespace must be given together, since the second
// is read whenever the first is set.
CXmlElement* CElementCol::ReadSiblings(const BvString* lockName, const BvString* lockNamespace,
                                       const BvChar* restriction, CXmlElement* cursor,
                                       const CXmlSerializationContext& context) {
    while (cursor != nullptr) {
        if (lockName != nullptr &&
            (cursor->GetLocalName() != *lockName || cursor->GetNamespaceURI() != *lockNamespace))
            break;
        if (!IsNamespaceInList(cursor->GetNamespaceURI().c_str(), m_elementRestriction.c_str(),
                               m_targetNamespace.c_str()))
            break;
        CSmartPtr<CElement> element(new CElement(cursor->GetLocalName().c_str(), cursor->GetNamespaceURI().c_str(),
                                                 restriction, m_targetNamespace.c_str()));
        CXmlElement* next = CXmlObjectBase::FromXml_Int(element, cursor, cursor, context);
        // An unmoved cursor means that the element refused it. Stopping here prevents an endless
        // loop, and the unused element is released.
        if (next == cursor) break;
        Add(element);
        cursor = next;
    }
    return cursor;
}

// No name lock: every sibling in an accepted namespace is taken, whatever it is called.
CXmlElement* CElementCol::FromXml_Int(CXmlElement*, CXmlElement* cursor, const CXmlSerializationContext& context,
                                      bool) {
    return ReadSiblings(nullptr, nullptr, m_elementRestriction.c_str(), cursor, context);
}

// The name and namespace are copies owned by this call, so the pointers passed on stay valid
// throughout the reading. The elements get ##any as their restriction.
CXmlElement* CElementCol::FromXmlLockElementName_Int(BvString name, BvString namespaceUri, CXmlElement*,
                                                     CXmlElement* cursor, const CXmlSerializationContext& context) {
    return ReadSiblings(&name, &namespaceUri, kAny, cursor, context);
}

}  // namespace BvXmlLib5
