// ParseSchema: loads the file with the DOM, walks it once into the tree, then links every
// reference to the declaration it names. XDR constructs are recognised by local name,
// their attributes by qualified name exactly as written ("dt:type" only with the prefix
// dt). The walk keeps its own stack, so nested groups cost no stack per level; groups
// nest at most kMaxGroupDepth deep. Every fault names the file and the line and column of
// the element at fault.
#include <string>
#include <utility>
#include <vector>

#include "parser/xdr/xdr_helpers.h"
#include "parser/xdr/xdr_schema.h"
#include "platform/com/com_error.h"
#include "platform/xml/dom.h"

namespace bv::xdr {

namespace {

// Groups nested deeper than this in one ElementType are refused, as in a DTD.
constexpr std::size_t kMaxGroupDepth = 1000;

// The failing line of a load error, cut to a window around the fault: a one-line document
// would otherwise be quoted whole.
std::string SourceWindow(const std::string& line, long linepos) {
    constexpr std::size_t kBefore = 80, kAfter = 80;
    if (line.size() <= kBefore + kAfter) return line;
    // The DOM may quote only a piece of a long line: never index past it.
    const std::size_t at = std::min(line.size(), linepos > 0 ? static_cast<std::size_t>(linepos - 1) : 0);
    std::size_t from = at > kBefore ? at - kBefore : 0;
    std::size_t to = std::min(line.size(), at + kAfter);
    // Whole UTF-8 characters only.
    while (from > 0 && (static_cast<unsigned char>(line[from]) & 0xC0) == 0x80) --from;
    while (to < line.size() && (static_cast<unsigned char>(line[to]) & 0xC0) == 0x80) ++to;
    return (from > 0 ? "..." : "") + line.substr(from, to - from) + (to < line.size() ? "..." : "");
}

std::vector<xml::Node> ChildElements(const xml::Node& parent) {
    std::vector<xml::Node> out;
    for (xml::Node c : parent.childNodes())
        if (c.nodeType() == xml::NODE_ELEMENT) out.push_back(c);
    return out;
}

class Loader {
public:
    explicit Loader(XdrSchema& schema) : schema_(schema), allow_(schema.AllowUserElements()) {}

    void Load(const std::string& Filename) {
        Ptr<xml::Document> doc = xml::Document::Create();
        if (!doc->load(Filename)) {
            const xml::ParseError& pe = doc->parseError();
            throw com::ComError(pe.errorCode, Filename,
                                "Failed to load xml file " + Filename + "\r\n" + SourceWindow(pe.srcText, pe.linepos) +
                                    "\r\n" + pe.reason);
        }
        file_ = Filename;
        try {
            Walk(doc);
        } catch (const com::ComError& e) {
            // The element being read when the fault was found.
            if (!at_) throw;
            throw com::ComError(e.number(), e.source(), e.description() + Where(at_));
        }
    }

private:
    std::string Where(long line, long column) const {
        return " (" + file_ + ", line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
    }
    std::string Where(const xml::Node& n) const { return Where(n.sourceLine(), n.sourceColumn()); }

    void Walk(const Ptr<xml::Document>& doc) {
        const xml::Node root = doc->documentElement();
        if (!root || root.baseName() != "Schema")
            throw com::ComError(600, "ParseSchema", "Failed to find the schema root node in " + file_);
        if (AttributeExists(root, "name")) schema_.SetSchemaName(GetAttributeValue(root, "name", ""));

        for (const xml::Node& c : ChildElements(root)) {
            at_ = c;
            const std::string local = c.baseName();
            if (local == "description") {
                ReadDescription(c, *schema_.Description());
            } else if (local == "AttributeType") {
                schema_.AttributeTypes()->Add(ReadAttributeType(c));
            } else if (local == "ElementType") {
                Ptr<XdrElementType> t = ReadElementType(c);
                schema_.ElementTypes()->Add(t);
            } else {
                Extension(c, *schema_.UserElements());
            }
        }
        // A second read into the same object keeps the attributes the first root gave; the
        // second root's of the same names would fail the read with 457 before linking.
        const auto rootAttributes = schema_.UserAttributes();
        const xml::NamedNodeMap attrs = root.attributes();
        for (long i = 0; i < attrs.length(); ++i) {
            const xml::Node a = attrs.item(i);
            if (!rootAttributes->Exists(a.nodeName())) rootAttributes->Add(a.nodeName(), a.nodeTypedValue());
        }
        at_ = xml::Node();
        Link();
    }

    void Extension(const xml::Node& c, XdrUserElementCol& into) {
        if (!allow_)
            throw com::ComError(601, "ParseComplexType", "Invalid Node " + c.baseName() + " in ComplexType");
        into.Add(c);
    }

    Ptr<XdrElementType> ReadElementType(const xml::Node& e) {
        auto t = com::MakePtr<XdrElementType>();
        if (!AttributeExists(e, "name"))
            throw com::ComError(602, "ParseElement", "An ElementType MUST have a name attribute");
        t->SetElementName(GetAttributeValue(e, "name", ""));
        // Nothing is defaulted: an absent attribute leaves the property empty.
        if (AttributeExists(e, "content")) t->SetContent(GetAttributeValue(e, "content", ""));
        if (AttributeExists(e, "model")) t->SetModel(GetAttributeValue(e, "model", ""));
        if (AttributeExists(e, "order")) t->SetOrder(GetAttributeValue(e, "order", ""));
        if (AttributeExists(e, "dt:type")) t->SetElementType(GetAttributeValue(e, "dt:type", ""));
        ReadContent(e, t);
        at_ = e;
        t->UserAttributes()->AddFromNode(e);
        return t;
    }

    // One element (an ElementType or a group) whose children are read into `target`. A
    // synthetic group frame also carries the group and the type that gets the reference to
    // it once the group's children are read.
    struct Frame {
        xml::Node parent;
        Ptr<XdrElementType> target;
        std::vector<xml::Node> children;
        std::size_t next = 0;
        xml::Node group;
        Ptr<XdrElementType> owner;
    };

    void ReadContent(const xml::Node& p, const Ptr<XdrElementType>& t) {
        std::vector<Frame> stack;
        stack.push_back(Frame{p, t, ChildElements(p), 0, {}, {}});
        // Synthetic types are named after the ElementType and a counter, never after the
        // group that holds them: names stay short however deep the groups go.
        const std::string typeName = t->ElementName();
        while (!stack.empty()) {
            if (stack.back().next == stack.back().children.size()) {
                Frame done = std::move(stack.back());
                stack.pop_back();
                if (done.owner) {
                    auto r = com::MakePtr<XdrElement>();
                    r->SetRefTypeName(done.target->ElementName());
                    r->SetMaxOccurs(GetAttributeValue(done.group, "maxOccurs", "1"));
                    r->SetMinOccurs(GetAttributeValue(done.group, "minOccurs", "1"));
                    r->SetElementType(done.target);
                    done.owner->Elements()->Add(r);
                }
                continue;
            }
            Frame& f = stack.back();
            const xml::Node c = f.children[f.next++];
            at_ = c;
            const Ptr<XdrElementType> target = f.target;
            const std::string local = c.baseName();
            if (local == "attribute") {
                Ptr<XdrAttribute> r = ReadAttribute(c);
                r->SetSource(c.sourceLine(), c.sourceColumn());
                target->Attributes()->Add(r);
            } else if (local == "AttributeType") {
                target->AttributeTypes()->Add(ReadAttributeType(c));
            } else if (local == "description") {
                ReadDescription(c, *target->Description());
            } else if (local == "element") {
                Ptr<XdrElement> r = ReadElement(c);
                r->SetSource(c.sourceLine(), c.sourceColumn());
                target->Elements()->Add(r);
            } else if (local == "datatype") {
                if (!AttributeExists(c, "dt:type")) {
                    const std::string owner = GetChildNode(f.parent, "name").nodeTypedValue();
                    throw com::ComError(610, "ParseAttributeType",
                                        "ElementType " + owner +
                                            " has a datatype element, this must contain a dt:type attribute, "
                                            "its missing!");
                }
                target->SetElementType(GetChildNode(c, "dt:type").nodeValue());
            } else if (local == "group") {
                if (stack.size() > kMaxGroupDepth)
                    throw com::ComError(616, "ParseElement",
                                        "Groups nested more than " + std::to_string(kMaxGroupDepth) +
                                            " deep in ElementType " + typeName);
                // A group that is the only particle is folded into the target, unless it
                // repeats or is optional (folded, "(a, b)*" would read as one a and one b),
                // or the target's own order says more than a single particle does: a
                // sequence or a choice of one particle is that particle, "many" repeats it.
                const bool once = GetAttributeValue(c, "minOccurs", "1") == "1" &&
                                  GetAttributeValue(c, "maxOccurs", "1") == "1";
                const std::string ownOrder = target->Order();
                const bool orderFolds = ownOrder.empty() || ownOrder == "seq" || ownOrder == "one";
                if (CountElementChildren(f.parent) <= 1 && once && orderFolds) {
                    target->SetOrder(GetAttributeValue(c, "order", ""));
                    stack.push_back(Frame{c, target, ChildElements(c), 0, {}, {}});
                } else {
                    auto g = com::MakePtr<XdrElementType>();
                    g->SetElementName(typeName + schema_.NextUniqueID());
                    g->SetElementType("group");
                    g->SetContent(GetAttributeValue(c, "content", "eltOnly"));
                    g->SetModel(GetAttributeValue(c, "model", "closed"));
                    g->SetOrder(GetAttributeValue(c, "order", ""));
                    schema_.ElementTypes()->Add(g);
                    stack.push_back(Frame{c, g, ChildElements(c), 0, c, target});
                }
            } else {
                Extension(c, *target->UserElements());
            }
        }
    }

    Ptr<XdrAttributeType> ReadAttributeType(const xml::Node& a) {
        auto y = com::MakePtr<XdrAttributeType>();
        if (!AttributeExists(a, "name"))
            throw com::ComError(608, "ParseAttributeType", "an AttributeType MUST have a name attribute");
        const std::string name = GetAttributeValue(a, "name", "");
        y->SetAttributeName(name);
        y->SetAttributeType(GetAttributeValue(a, "dt:type", "string"));
        if (AttributeExists(a, "default")) y->SetDefaultValue(GetAttributeValue(a, "default", ""));
        if (AttributeExists(a, "required")) y->SetRequired(GetAttributeValue(a, "required", ""));
        if (y->AttributeType() == "enumeration") {
            if (!AttributeExists(a, "dt:values"))
                throw com::ComError(609, "ParseAttributeType",
                                    "If AttributeType " + name +
                                        " has a dt:type=enumeration then there must be a dt:values attribute");
            y->SetEnumerationValues(GetAttributeValue(a, "dt:values", ""));
        }
        for (const xml::Node& c : ChildElements(a)) {
            const std::string local = c.baseName();
            if (local == "datatype") {
                if (!AttributeExists(c, "dt:type"))
                    throw com::ComError(610, "ParseAttributeType",
                                        "AttributeType " + name +
                                            " has a datatype element, this must contain a dt:type attribute, "
                                            "its missing!");
                y->SetAttributeType(GetAttributeValue(c, "dt:type", ""));
            } else if (local == "description") {
                ReadDescription(c, *y->Description());
            } else {
                Extension(c, *y->UserElements());
            }
        }
        y->UserAttributes()->AddFromNode(a);
        return y;
    }

    Ptr<XdrAttribute> ReadAttribute(const xml::Node& r) {
        auto a = com::MakePtr<XdrAttribute>();
        if (!AttributeExists(r, "type")) throw com::ComError(612, "ParseAttribute", "attribute MUST have a type");
        a->SetRefTypeName(GetAttributeValue(r, "type", ""));
        if (AttributeExists(r, "default")) a->SetDefaultValue(GetAttributeValue(r, "default", ""));
        if (AttributeExists(r, "required")) a->SetRequired(GetAttributeValue(r, "required", ""));
        for (const xml::Node& c : ChildElements(r)) Extension(c, *a->UserElements());
        a->UserAttributes()->AddFromNode(r);
        return a;
    }

    Ptr<XdrElement> ReadElement(const xml::Node& r) {
        auto e = com::MakePtr<XdrElement>();
        if (!AttributeExists(r, "type")) throw com::ComError(611, "ParseElement", "element MUST have a type");
        e->SetRefTypeName(GetAttributeValue(r, "type", ""));
        if (AttributeExists(r, "minOccurs")) e->SetMinOccurs(GetAttributeValue(r, "minOccurs", ""));
        if (AttributeExists(r, "maxOccurs")) e->SetMaxOccurs(GetAttributeValue(r, "maxOccurs", ""));
        for (const xml::Node& c : ChildElements(r)) Extension(c, *e->UserElements());
        e->UserAttributes()->AddFromNode(r);
        return e;
    }

    // A local AttributeType hides a top-level one of the same name; an element reference
    // names the first element type of its name.
    void Link() {
        const auto types = schema_.ElementTypes();
        const auto topAttributes = schema_.AttributeTypes();
        for (const auto& t : types->Items()) {
            const auto local = t->AttributeTypes();
            for (const auto& a : t->Attributes()->Items()) {
                Ptr<XdrAttributeType> y = local->Find(a->RefTypeName());
                if (!y) y = topAttributes->Find(a->RefTypeName());
                if (!y)
                    throw com::ComError(614, "ParseSchema",
                                        "Failed to find an AttributeType Definition for " + a->RefTypeName() +
                                            WhereRead(a.get()));
                a->SetAttributeType(y);
            }
            for (const auto& e : t->Elements()->Items()) {
                Ptr<XdrElementType> linked = types->Find(e->RefTypeName());
                if (!linked)
                    throw com::ComError(615, "ParseSchema",
                                        "Failed to find an ElementType Definition for " + e->RefTypeName() +
                                            WhereRead(e.get()));
                e->SetElementType(linked);
            }
        }
    }

    template <class Reference>
    std::string WhereRead(const Reference* r) const {
        return r->SourceLine() > 0 ? Where(r->SourceLine(), r->SourceColumn()) : std::string();
    }

    XdrSchema& schema_;
    bool allow_;
    std::string file_;
    xml::Node at_;  // the element being read
};

}  // namespace

void XdrSchema::ParseSchema(const std::string& Filename, bool AllowUserElements) {
    allowUserElements_ = AllowUserElements;
    Loader(*this).Load(Filename);
}

}  // namespace bv::xdr
