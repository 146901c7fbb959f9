// The declarations of one DTD: elements with their attributes and content models, entities
// and notations. Names are UTF-8; tables order them by byte value, which for UTF-8 is the
// order of the code points (upper case before lower case).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bv::dtd {

enum class ItemKind { Any = 0, Choice = 1, Empty = 2, Mixed = 3, ElementName = 4, PCData = 5, Sequence = 6 };
enum class Occurrence { One = 0, Optional = 1, ZeroOrMore = 2, OneOrMore = 3 };
enum class AttributeKind { Named = 0, Enumerated = 1, Notation = 2 };
enum class DefaultKind { Fixed = 0, Required = 1, Implied = 2, Value = 3 };

// One member of a content model.
class CItem {
public:
    explicit CItem(ItemKind kind) : m_kind(kind) {}
    CItem(ItemKind kind, std::string name) : m_kind(kind), m_name(std::move(name)) {}
    virtual ~CItem() = default;
    CItem(const CItem&) = delete;
    CItem& operator=(const CItem&) = delete;

    Occurrence occurrence = Occurrence::One;
    ItemKind Kind() const noexcept { return m_kind; }
    // The element name of an ElementName item, empty otherwise.
    const std::string& Name() const noexcept { return m_name; }

private:
    ItemKind m_kind;
    std::string m_name;
};

// A group (Choice, Mixed or Sequence); owns its members.
class CContainer : public CItem {
public:
    explicit CContainer(ItemKind kind) : CItem(kind) {}
    ~CContainer() override = default;

    std::vector<std::unique_ptr<CItem>> members;
};

class CEnumeration {
public:
    virtual ~CEnumeration() = default;
    std::vector<std::string> values;
};

class CAttribute {
public:
    explicit CAttribute(std::string name) : name(std::move(name)) {}
    virtual ~CAttribute() = default;

    AttributeKind kind = AttributeKind::Named;
    std::string name;
    std::string defaultValue;
    // An attribute without a default declaration is Implied.
    DefaultKind defaultKind = DefaultKind::Implied;
    std::string typeName;  // Named: the keyword as written ("CDATA", "ID", ...)
    CEnumeration values;  // Enumerated
    std::vector<std::string> notationNames;  // Notation, in declaration order
};

class CElement {
public:
    explicit CElement(std::string name) : name(std::move(name)) {}
    virtual ~CElement() = default;

    std::string name;
    std::map<std::string, std::unique_ptr<CAttribute>> attributes;
    // Null until the element's own declaration has been read.
    std::unique_ptr<CItem> content;
};

class CEntity {
public:
    // `folder`: the main DTD's folder with its trailing "/" (DtdFolder).
    CEntity(std::string name, std::string folder) : name(std::move(name)), folder(std::move(folder)) {}
    virtual ~CEntity() = default;

    // The local file this entity names. A relative system literal (each "\\" read as "/")
    // is looked for in the main DTD's folder, then in the folder of the file that declared
    // the entity; when neither holds it, or the literal is a URL (a scheme and ":", "file:"
    // too), the XML catalogs are asked for the public identifier and the system literal,
    // and only a local file they map to is taken. Nothing is fetched from the network.
    // Empty (never opened) when none of these gives a regular file; symbolic links and
    // ".." are followed.
    std::string ExternalPath() const;
    // Reads the file of ExternalPath whole into `bytes`; false when there is none or it
    // cannot be read.
    bool OpenExternal(std::string& bytes) const;

    std::string name;
    bool parameter = false;
    std::string value;
    std::string systemLiteral;
    std::string publicLiteral;
    std::string notationName;
    std::string folder;
    std::string declaredIn;  // the folder of the file holding the declaration, with its "/"
};

class CNotation {
public:
    explicit CNotation(std::string name) : name(std::move(name)) {}
    virtual ~CNotation() = default;

    std::string name;
    std::string systemLiteral;
    std::string publicLiteral;
};

using ElementTable = std::map<std::string, std::unique_ptr<CElement>>;
using EntityTable = std::map<std::string, std::unique_ptr<CEntity>>;
using NotationTable = std::map<std::string, std::unique_ptr<CNotation>>;

// The folder of the main DTD, with its trailing "/": the path up to its last "/", or "./"
// for a bare file name (its folder is the current one).
std::string DtdFolder(const std::string& path);

// True for text that starts with a URL scheme and ":" (RFC 3986: a letter, then letters,
// digits, "+", "-" or ".").
bool HasUrlScheme(const std::string& text);

// The local file the XML catalogs (/etc/xml/catalog, XML_CATALOG_FILES) give for a public
// identifier and a system identifier (either may be empty), or "" when they give none or
// only a remote one.
std::string CatalogPath(const std::string& publicId, const std::string& systemId);

}  // namespace bv::dtd
