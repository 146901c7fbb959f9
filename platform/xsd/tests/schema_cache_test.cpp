// The schema cache: namespaces held, errors with file, line and column, late-bound access
// and creation by ProgID, built-in type codes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/com/class_registry.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/xsd/builtin_types.h"
#include "platform/xsd/schema_builder.h"
#include "platform/xsd/schema_check.h"
#include "platform/xsd/tests/test_support.h"

namespace bv::xsd {
namespace {

using com::Ptr;
using com::Variant;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing::Load;

std::string Abs(const std::string& rel) { return std::filesystem::absolute(rel).lexically_normal().string(); }

TEST(SchemaCache, NamespacesMainFirstThenImportsNeverXsd) {
    auto cache = Load("urn:main", "tests/schemas/includes.xsd");
    ASSERT_EQ(cache->length(), 2);
    EXPECT_EQ(cache->namespaceURI(0), "urn:main");
    EXPECT_EQ(cache->namespaceURI(1), "urn:other");
    std::vector<std::string> seen;
    auto e = cache->NewEnum();
    for (Variant v; e->Next(v);) seen.push_back(v.strVal());
    EXPECT_EQ(seen, (std::vector<std::string>{"urn:main", "urn:other"}));
    EXPECT_EQ(cache->getSchema("urn:other")->targetNamespace(), "urn:other");
}

TEST(SchemaCache, XsdNamespaceAndLocationlessImportsAreNotHeld) {
    auto cache = Load("urn:x", "tests/schemas/xsd_import.xsd");
    ASSERT_EQ(cache->length(), 1);
    EXPECT_EQ(cache->namespaceURI(0), "urn:x");
    EXPECT_THROW(cache->getSchema(kXsdNamespace), com::ComError);
}

TEST(SchemaCache, IncludedComponentsComeFirstInDocumentOrder) {
    auto schema = Load("urn:main", "tests/schemas/includes.xsd")->getSchema("urn:main");
    std::vector<std::string> types;
    for (int32_t i = 0; i < schema->types()->length(); ++i) types.push_back(schema->types()->item(i)->name());
    EXPECT_EQ(types, (std::vector<std::string>{"Item", "Tag", "Tagged", "Order"}));
    // The chameleon's components take the including namespace.
    EXPECT_EQ(schema->types()->item(1)->namespaceURI(), "urn:main");
}

TEST(SchemaCache, SecondAddKeepsBothAndFailedAddKeepsWhatWasHeld) {
    auto cache = Load("urn:particles", "tests/schemas/particles.xsd");
    cache->add("urn:simple", Variant("tests/schemas/simple_types.xsd"));
    ASSERT_EQ(cache->length(), 2);
    EXPECT_EQ(cache->namespaceURI(1), "urn:simple");
    EXPECT_THROW(cache->add("urn:bad", Variant("tests/bad/unknown_type.xsd")), com::ComError);
    EXPECT_EQ(cache->length(), 2);
    EXPECT_EQ(cache->getSchema("urn:particles")->elements()->length(), 3);
}

TEST(SchemaCache, UnknownNamespaceAndBadArguments) {
    auto cache = Load("urn:particles", "tests/schemas/particles.xsd");
    try {
        cache->getSchema("urn:nope");
        FAIL();
    } catch (const com::ComError& e) {
        EXPECT_EQ(e.number(), com::E_INVALIDARG);
        EXPECT_EQ(e.source(), "XMLSchemaCache");
        EXPECT_THAT(e.description(), HasSubstr("urn:nope"));
    }
    EXPECT_THROW(cache->add("urn:x", Variant(int32_t{3})), com::ComError);
    EXPECT_THROW(cache->namespaceURI(5), com::ComError);
    EXPECT_THROW(cache->getSchema("urn:particles")->elements()->item(-1), com::ComError);
}

struct BadCase {
    const char* file;
    const char* ns;
    long line, column;  // where the description must point
    const char* message;
};

class BadSchema : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadSchema, RejectedWithFileLineAndColumn) {
    const BadCase& c = GetParam();
    auto cache = com::MakePtr<XMLSchemaCache>();
    try {
        cache->add(c.ns, Variant(c.file));
        FAIL() << c.file << " was accepted";
    } catch (const com::ComError& e) {
        EXPECT_EQ(e.source(), "XMLSchemaCache");
        std::string where = Abs(c.file) + ":" + std::to_string(c.line) + ":" + std::to_string(c.column) + ": ";
        EXPECT_THAT(e.description(), StartsWith(where));
        EXPECT_THAT(e.description(), HasSubstr(c.message));
    }
    EXPECT_EQ(cache->length(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, BadSchema,
    ::testing::Values(BadCase{"tests/bad/unknown_type.xsd", "urn:bad", 3, 3,
                              "'{http://www.w3.org/2001/XMLSchema}strin' does not resolve to a(n) type definition"},
                      BadCase{"tests/bad/not_well_formed.xsd", "urn:bad", 4, 3, "xs:element"},
                      BadCase{"tests/bad/bad_facet.xsd", "urn:bad", 3, 3, "The facet 'maxLength' is not allowed"},
                      // Faults found while reading the documents point at the start tag of the
                      // element that holds them, also when its words appear earlier in the file.
                      // An import that could not be read refuses only what uses its namespace.
                      BadCase{"tests/bad/import_hint_used.xsd", "urn:bad", 4, 3,
                              "'{urn:remote}Thing' does not resolve to a(n) type definition"},
                      BadCase{"tests/bad/missing_include.xsd", "urn:bad", 3, 3, "\"does_not_exist.xsd\""},
                      BadCase{"tests/bad/redefined.xsd", "urn:other", 2, 1, "does not match the namespace \"urn:other\""},
                      BadCase{"tests/bad/commented.xsd", "urn:other", 3, 1,
                              "the targetNamespace \"urn:bad\" does not match the namespace \"urn:other\""},
                      BadCase{"tests/bad/commented_include.xsd", "urn:bad", 5, 3,
                              "the schema \"does_not_exist.xsd\""},
                      BadCase{"tests/bad/not_a_schema.xsd", "urn:bad", 3, 1,
                              "the document element \"schema\" is not an XML Schema schema element"},
                      BadCase{"tests/bad/include_other_namespace.xsd", "urn:other", 4, 3,
                              "the included schema \"redefined.xsd\" has the targetNamespace \"urn:bad\", not \"urn:other\""},
                      BadCase{"tests/bad/unchecked/redefine_unknown.xsd", "urn:bad", 4, 5,
                              "'{urn:bad}Missing' to be redefined could not be found"}),
    [](const ::testing::TestParamInfo<BadCase>& i) {
        return std::filesystem::path(i.param.file).stem().string() + (i.param.ns == std::string("urn:bad") ? "" : "_mismatch");
    });

// Faults the libxml2 check would stop first, given to the component build directly: its own
// errors name the element that holds the fault, not the first place its words appear.
TEST(SchemaBuild, OwnErrorsPointAtTheElementHoldingTheFault) {
    const BadCase cases[] = {
        {"tests/bad/unchecked/unresolved_ref.xsd", "urn:a", 8, 9, "the element \"b:x\" ({urn:b}x) is not declared"},
        {"tests/bad/unchecked/undeclared_prefix.xsd", "urn:a", 5, 3, "the prefix \"q\" of \"q:T\" is not declared"},
        {"tests/bad/unchecked/bad_whitespace.xsd", "urn:a", 5, 7, "whiteSpace \"tidy\" is not preserve, replace or collapse"},
        {"tests/bad/unchecked/redefine_unknown.xsd", "urn:bad", 4, 5,
         "the redefined type \"Missing\" is not declared in {urn:bad} by the schema \"../redefined.xsd\""},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.file);
        SchemaDocuments docs({SchemaRoot{c.ns, c.file}});
        try {
            BuildSchemaSet(docs);
            ADD_FAILURE() << "built";
        } catch (const com::ComError& e) {
            EXPECT_EQ(e.source(), "XMLSchemaCache");
            EXPECT_EQ(e.description(), Abs(c.file) + ":" + std::to_string(c.line) + ":" + std::to_string(c.column) +
                                           ": " + c.message);
        }
    }
}

// XML Schema makes an import's schemaLocation a hint: a URL no catalog maps, a missing file
// and a name of another case are each skipped with a warning naming file, line and location.
TEST(SchemaCache, ImportThatCannotBeReadIsSkippedWithAWarning) {
    auto cache = Load("urn:hints", "tests/schemas/import_hints.xsd");
    ASSERT_EQ(cache->length(), 1);
    EXPECT_EQ(cache->namespaceURI(0), "urn:hints");
    const std::string file = Abs("tests/schemas/import_hints.xsd");
    ASSERT_EQ(cache->warnings().size(), 3u);
    EXPECT_THAT(cache->warnings()[0], StartsWith(file + ":4:3: "));
    EXPECT_THAT(cache->warnings()[0], HasSubstr("\"http://example.invalid/remote.xsd\" of the import of the namespace "
                                                "\"urn:remote\" is not a local file and no XML catalog maps it"));
    EXPECT_THAT(cache->warnings()[1], StartsWith(file + ":5:3: "));
    EXPECT_THAT(cache->warnings()[1], HasSubstr("\"does_not_exist.xsd\" of the import of the namespace \"urn:missing\" "
                                                "cannot be found"));
    EXPECT_THAT(cache->warnings()[2], StartsWith(file + ":6:3: "));
    EXPECT_THAT(cache->warnings()[2], HasSubstr("\"PARTICLES.XSD\""));
    // A later load without skipped imports has none.
    cache->add("urn:particles", Variant("tests/schemas/particles.xsd"));
    EXPECT_EQ(cache->warnings().size(), 3u);  // the hints schema is still held
    auto other = Load("urn:particles", "tests/schemas/particles.xsd");
    EXPECT_TRUE(other->warnings().empty());
}

// A reference to what is no regular file (a folder, a device that never ends, a FIFO no one
// writes to) is never read nor waited for: an include is refused where it is written, an
// import is skipped with a warning.
TEST(SchemaCache, ReferencesToWhatIsNoRegularFile) {
    bv::os::testing::TempDir dir;
    ASSERT_TRUE(dir.ok());
    ASSERT_EQ(::mkfifo(dir.File("fifo.xsd").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.File("folder.xsd"));
    const std::string main = dir.File("main.xsd");
    for (const std::string& location : {std::string("folder.xsd"), std::string("/dev/zero"), std::string("fifo.xsd")}) {
        for (const char* kind : {"include", "import"}) {
            std::ofstream(main) << "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:main'>\n"
                                << "  <xs:" << kind << (std::string(kind) == "import" ? " namespace='urn:other'" : "")
                                << " schemaLocation='" << location << "'/>\n</xs:schema>\n";
            auto cache = com::MakePtr<XMLSchemaCache>();
            const std::string what = location + " by " + kind;
            if (std::string(kind) == "include") {
                try {
                    cache->add("urn:main", Variant(main));
                    ADD_FAILURE() << what << ": loaded";
                } catch (const com::ComError& e) {
                    EXPECT_THAT(e.description(), StartsWith(main + ":2:3: the schema \"" + location + "\" cannot be read: "))
                        << what;
                    const std::string path = location[0] == '/' ? location : dir.File(location);
                    EXPECT_THAT(e.description(), HasSubstr("'" + path + "' cannot be read")) << what;
                }
            } else {
                ASSERT_NO_THROW(cache->add("urn:main", Variant(main))) << what;
                ASSERT_EQ(cache->warnings().size(), 1u) << what;
                EXPECT_THAT(cache->warnings()[0], StartsWith(main + ":2:3: ")) << what;
                EXPECT_THAT(cache->warnings()[0], HasSubstr("\"" + location + "\" of the import of the namespace \"urn:other\" "
                                                            "is not a regular file; the import is skipped")) << what;
            }
        }
    }
}

TEST(SchemaCache, MissingRootFileIsNamed) {
    auto cache = com::MakePtr<XMLSchemaCache>();
    try {
        cache->add("", Variant("tests/bad/no_such_file.xsd"));
        FAIL();
    } catch (const com::ComError& e) {
        EXPECT_THAT(e.description(), StartsWith(Abs("tests/bad/no_such_file.xsd") + ": "));
        EXPECT_THAT(e.description(), HasSubstr("cannot be found"));
    }
}

TEST(SchemaCache, LateBoundThroughTheClassRegistry) {
    for (const char* progId : {"MSXML2.XMLSchemaCache.6.0", "MSXML2.XMLSchemaCache.4.0"}) {
        Variant cache(Ptr<com::Object>(com::CreateObject(progId)));
        Variant args[] = {Variant("urn:particles"), Variant("tests/schemas/particles.xsd")};
        com::CallMethod(cache, "add", args);
        EXPECT_EQ(com::GetProperty(cache, "length").intVal(), 1) << progId;
        Variant ns[] = {Variant("urn:particles")};
        Variant schema = com::CallMethod(cache, "getSchema", ns);
        Variant elements = com::GetProperty(schema, "elements");
        Variant zero[] = {Variant(int32_t{0})};
        Variant note = com::GetProperty(elements, "item", zero);
        EXPECT_EQ(com::GetProperty(note, "name").strVal(), "note");
        EXPECT_EQ(com::GetProperty(note, "itemType").intVal(), SOMITEM_ELEMENT);
        EXPECT_EQ(com::GetProperty(note, "maxOccurs").intVal(), 1);
        Variant type = com::GetProperty(note, "type");
        EXPECT_EQ(com::GetProperty(type, "itemType").intVal(), SOMITEM_DATATYPE_STRING);
        EXPECT_EQ(com::GetProperty(com::GetProperty(type, "baseTypes"), "length").intVal(), 0);
        EXPECT_EQ(com::GetProperty(type, "whitespace").intVal(), SCHEMAWHITESPACE_PRESERVE);
    }
}

TEST(SchemaCache, FacetsAbsentAndPresent) {
    auto schema = Load("urn:simple", "tests/schemas/simple_types.xsd")->getSchema("urn:simple");
    auto code = testing::Named<SchemaType>(schema->types(), "Code");
    EXPECT_EQ(code->length(), 3);
    EXPECT_EQ(code->minLength(), -1);
    EXPECT_EQ(code->whitespace(), SCHEMAWHITESPACE_COLLAPSE);
    EXPECT_EQ(code->patterns()->length(), 2);
    EXPECT_EQ(code->minInclusive(), "");
    auto name = testing::Named<SchemaType>(schema->types(), "Name");
    EXPECT_EQ(name->whitespace(), SCHEMAWHITESPACE_REPLACE);  // from xs:normalizedString
    auto list = testing::Named<SchemaType>(schema->types(), "Codes");
    EXPECT_EQ(list->variety(), SCHEMATYPEVARIETY_LIST);
    EXPECT_EQ(list->baseTypes()->item(0), code);
    auto u = testing::Named<SchemaType>(schema->types(), "ColorOrNumber");
    EXPECT_EQ(u->variety(), SCHEMATYPEVARIETY_UNION);
    EXPECT_EQ(u->baseTypes()->length(), 3);
}

// Each facet a step leaves unset comes from the base chain; enumeration and patterns come
// whole from the nearest step that has any.
TEST(SchemaCache, EffectiveFacets) {
    auto schema = Load("urn:facets", "tests/schemas/facets.xsd")->getSchema("urn:facets");
    auto smallSize = testing::Named<SchemaType>(schema->types(), "SmallSize");
    EXPECT_EQ(smallSize->enumeration()->length(), 3);
    EXPECT_EQ(smallSize->patterns()->length(), 1);
    auto nonEmpty = testing::Named<SchemaType>(schema->types(), "NonEmptyShort");
    EXPECT_EQ(nonEmpty->minLength(), 1);
    EXPECT_EQ(nonEmpty->maxLength(), 5);
    EXPECT_EQ(nonEmpty->whitespace(), SCHEMAWHITESPACE_COLLAPSE);
    auto onlyL = testing::Named<SchemaType>(schema->types(), "OnlyL");
    ASSERT_EQ(onlyL->enumeration()->length(), 1);
    EXPECT_EQ(onlyL->enumeration()->item(0), "S");
    EXPECT_EQ(onlyL->patterns()->length(), 1);
    auto sized = testing::Named<SchemaType>(schema->types(), "Sized");
    EXPECT_EQ(sized->maxLength(), 5);
}

// Schemas that used to be refused or to end the process load: redefinitions (also of
// nothing), XML declarations of a later 1.x version, an external DTD (never read).
TEST(SchemaCache, LoadsWithoutError) {
    const std::pair<const char*, const char*> cases[] = {
        {"urn:bad", "tests/bad/redefine.xsd"},
        {"urn:bad", "tests/bad/commented.xsd"},
        {"urn:redefine", "tests/schemas/redefine.xsd"},
        {"urn:v15", "tests/schemas/version_1_5.xsd"},
        {"urn:v101", "tests/schemas/version_1_01.xsd"},
        {"urn:v12", "tests/schemas/version_1_2.xsd"},
        {"urn:dtd", "tests/schemas/external_dtd.xsd"},
    };
    for (const auto& [ns, file] : cases) {
        SCOPED_TRACE(file);
        auto cache = com::MakePtr<XMLSchemaCache>();
        EXPECT_NO_THROW(cache->add(ns, Variant(file)));
        EXPECT_EQ(cache->length(), 1);
    }
}

// A redefined component keeps one identity, and no type's base carries its own name.
TEST(SchemaCache, RedefinedComponentsAreDefinedInOneStep) {
    auto schema = Load("urn:redefine", "tests/schemas/redefine.xsd")->getSchema("urn:redefine");
    std::vector<std::string> names;
    for (int32_t i = 0; i < schema->types()->length(); ++i) {
        auto t = testing::At<SchemaType>(schema->types(), i);
        names.push_back(t->name());
        for (int32_t b = 0; b < t->baseTypes()->length(); ++b) EXPECT_NE(t->baseTypes()->item(b)->name(), t->name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Base", "Person", "Contact", "Code", "Letter"}));
    auto person = testing::Named<SchemaComplexType>(schema->types(), "Person");
    auto letter = testing::Named<SchemaComplexType>(schema->types(), "Letter");
    auto content = com::ptr_cast<SchemaModelGroup>(letter->contentModel());
    auto to = testing::At<SchemaElement>(content->particles(), 0);
    EXPECT_EQ(to->type(), person);
    EXPECT_EQ(person->derivedBy(), SCHEMADERIVATION_EXTENSION);
    EXPECT_EQ(person->attributes()->length(), 4);
}

// Chains of 20,000 derivations, attribute-group references and substitution heads in one
// flat schema: built without one call level per link.
TEST(SchemaBuild, LongChainsDoNotRecursePerLink) {
    constexpr int kLinks = 20000;
    auto dir = std::filesystem::temp_directory_path() / ("bv_xsd_chain_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string file = (dir / "chain.xsd").string();
    {
        std::ofstream out(file);
        out << "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:c=\"urn:chain\" "
               "targetNamespace=\"urn:chain\">\n"
               "<xs:complexType name=\"t0\"><xs:sequence><xs:element name=\"e\" type=\"xs:string\"/>"
               "</xs:sequence></xs:complexType>\n"
               "<xs:attributeGroup name=\"g0\"><xs:attribute name=\"a\" type=\"xs:string\"/></xs:attributeGroup>\n"
               "<xs:simpleType name=\"s0\"><xs:restriction base=\"xs:string\"><xs:maxLength value=\"5\"/>"
               "</xs:restriction></xs:simpleType>\n"
               "<xs:element name=\"h0\" type=\"c:t0\"/>\n";
        // Written last link first, so that every link names one not yet built.
        for (int i = kLinks - 1; i >= 1; --i) {
            std::string n = std::to_string(i), p = std::to_string(i - 1);
            out << "<xs:complexType name=\"t" << n << "\"><xs:complexContent><xs:extension base=\"c:t" << p
                << "\"/></xs:complexContent></xs:complexType>\n"
                << "<xs:attributeGroup name=\"g" << n << "\"><xs:attributeGroup ref=\"c:g" << p << "\"/></xs:attributeGroup>\n"
                << "<xs:simpleType name=\"s" << n << "\"><xs:restriction base=\"c:s" << p << "\"/></xs:simpleType>\n"
                << "<xs:element name=\"h" << n << "\" substitutionGroup=\"c:h" << p << "\"/>\n";
        }
        out << "</xs:schema>\n";
    }
    SchemaDocuments docs({SchemaRoot{"urn:chain", file}});
    auto set = BuildSchemaSet(docs);
    std::filesystem::remove_all(dir);
    const som::SchemaDef* s = set->Find("urn:chain");
    ASSERT_NE(s, nullptr);
    const som::TypeDef* last = s->types[2];  // t0, s0, then t19999, s19999
    EXPECT_EQ(last->name, "t" + std::to_string(kLinks - 1));
    EXPECT_EQ(last->contentModel, s->types[0]->contentModel);
    EXPECT_EQ(s->types[3]->maxLength, 5);
    EXPECT_EQ(s->attributeGroups[1]->attributes.size(), 1u);
    EXPECT_EQ(s->elements[1]->type, s->types[0]);  // h19999 takes t0 from the far end of its heads
}

// A chain of 2,000 complex types, each extending the one before with one element and one
// attribute: every link answers the base's content followed by its own element, and its
// own attribute before the inherited ones, sharing the base's particles and attribute uses
// rather than copying them. Built directly: libxml2's check of such a chain costs it
// memory cubic in the length (see the chain case of bv_xsd_load_bench).
TEST(SchemaBuild, ExtensionChainSharesContentAndAttributes) {
    constexpr int kLinks = 2000;
    auto dir = std::filesystem::temp_directory_path() / ("bv_xsd_extchain_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string file = (dir / "chain.xsd").string();
    {
        std::ofstream out(file);
        out << "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:c\" "
               "xmlns=\"urn:c\" elementFormDefault=\"qualified\">\n"
               "<xs:complexType name=\"T0\"><xs:sequence><xs:element name=\"e0\" type=\"xs:string\"/>"
               "</xs:sequence><xs:attribute name=\"a0\" type=\"xs:string\"/></xs:complexType>\n";
        for (int i = 1; i < kLinks; ++i)
            out << "<xs:complexType name=\"T" << i << "\"><xs:complexContent><xs:extension base=\"T" << (i - 1)
                << "\"><xs:sequence><xs:element name=\"e" << i << "\" type=\"xs:string\"/></xs:sequence>"
                << "<xs:attribute name=\"a" << i << "\" type=\"xs:string\"/></xs:extension></xs:complexContent>"
                << "</xs:complexType>\n";
        out << "<xs:element name=\"root\" type=\"T" << (kLinks - 1) << "\"/></xs:schema>\n";
    }
    SchemaDocuments docs({SchemaRoot{"urn:c", file}});
    auto set = BuildSchemaSet(docs);
    std::filesystem::remove_all(dir);
    const som::SchemaDef* s = set->Find("urn:c");
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->types.size(), static_cast<size_t>(kLinks));
    for (int i = 1; i < kLinks; ++i) {
        const som::TypeDef* t = s->types[static_cast<size_t>(i)];
        const som::TypeDef* base = s->types[static_cast<size_t>(i - 1)];
        ASSERT_EQ(t->baseTypes.front(), base);
        auto* seq = static_cast<const som::ModelGroup*>(t->contentModel);
        ASSERT_EQ(seq->itemType, SOMITEM_SEQUENCE);
        ASSERT_EQ(seq->particles.size(), 2u);
        EXPECT_EQ(seq->particles[0], base->contentModel) << t->name;
        EXPECT_EQ(seq->particles[1]->name, "e" + std::to_string(i));
        ASSERT_EQ(t->attributes.size(), static_cast<size_t>(i + 1));
        EXPECT_EQ(t->attributes.front()->name, "a" + std::to_string(i));
        EXPECT_TRUE(std::equal(base->attributes.begin(), base->attributes.end(), t->attributes.begin() + 1)) << t->name;
    }
    // Through the object model: the last link's content holds the one before it as the same view.
    auto root = ViewOf(set, s);
    auto schema = com::ptr_cast<Schema>(root);
    auto last = testing::Named<SchemaComplexType>(schema->types(), "T" + std::to_string(kLinks - 1));
    auto before = testing::Named<SchemaComplexType>(schema->types(), "T" + std::to_string(kLinks - 2));
    auto content = com::ptr_cast<SchemaModelGroup>(last->contentModel());
    EXPECT_EQ(content->particles()->item(0), com::Ptr<SchemaItem>(before->contentModel()));
    EXPECT_EQ(last->attributes()->length(), kLinks);
    EXPECT_EQ(last->attributes()->item(kLinks - 1), before->attributes()->item(kLinks - 2));
}

// A chain of complex types T0 .. T`links`, each extending the one before with one element
// but T2, a restriction restating T1's two; written last link first after an include of a
// file holding T0. Beside it a pair of types deriving from each other and an element whose
// local type refers to a group of three elements. Returns the including file.
std::string WriteDerivationChain(const std::filesystem::path& dir, int links) {
    std::filesystem::create_directories(dir);
    {
        std::ofstream base(dir / "base.xsd");
        base << "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:c\">\n"
                "<xs:complexType name=\"T0\"><xs:sequence><xs:element name=\"e0\" type=\"xs:string\"/>"
                "</xs:sequence></xs:complexType>\n</xs:schema>\n";
    }
    std::string file = (dir / "chain.xsd").string();
    std::ofstream out(file);
    out << "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:c\" xmlns:c=\"urn:c\">\n"
           "<xs:include schemaLocation=\"base.xsd\"/>\n";
    for (int i = links; i >= 1; --i) {
        std::string n = std::to_string(i), p = std::to_string(i - 1);
        if (i == 2)
            out << "<xs:complexType name=\"T2\"><xs:complexContent><xs:restriction base=\" c:T1 \"><xs:sequence>"
                   "<xs:element name=\"e0\" type=\"xs:string\"/><xs:element name=\"e1\" type=\"xs:string\"/>"
                   "</xs:sequence></xs:restriction></xs:complexContent></xs:complexType>\n";
        else
            out << "<xs:complexType name=\"T" << n << "\"><xs:complexContent><xs:extension base=\"c:T" << p
                << "\"><xs:sequence><xs:element name=\"e" << n << "\" type=\"xs:string\"/></xs:sequence>"
                << "</xs:extension></xs:complexContent></xs:complexType>\n";
    }
    out << "<xs:complexType name=\"X\"><xs:complexContent><xs:extension base=\"c:Y\"/></xs:complexContent>"
           "</xs:complexType>\n"
           "<xs:complexType name=\"Y\"><xs:complexContent><xs:extension base=\"c:X\"/></xs:complexContent>"
           "</xs:complexType>\n"
           "<xs:group name=\"G\"><xs:choice><xs:element name=\"g1\"/><xs:element name=\"g2\"/>"
           "<xs:element name=\"g3\"/></xs:choice></xs:group>\n"
           "<xs:element name=\"holder\"><xs:complexType><xs:group ref=\"c:G\"/></xs:complexType></xs:element>\n"
           "</xs:schema>\n";
    return file;
}

// libxml2's check of such a chain takes memory as the cube of its length: past the bound
// the cache refuses it before libxml2 sees it, naming where it starts, both ends and its
// length. 900 links of one element each come to about 2,800 MB.
TEST(SchemaCache, ContentModelsPastTheBoundAreRefusedBeforeTheCheck) {
    constexpr int kLinks = 900;
    auto dir = std::filesystem::temp_directory_path() / ("bv_xsd_longchain_" + std::to_string(::getpid()));
    std::string file = WriteDerivationChain(dir, kLinks);
    auto cache = com::MakePtr<XMLSchemaCache>();
    std::string description;
    try {
        cache->add("urn:c", Variant(file));
    } catch (const com::ComError& e) {
        description = e.description();
    }
    std::filesystem::remove_all(dir);
    EXPECT_THAT(description, StartsWith(Abs(file) + ":3:1: "));
    EXPECT_THAT(description, HasSubstr("\"T900\" derives from \"T0\" through a chain of 900 derivations and holds "
                                       "900 particles in its content model"));
    EXPECT_EQ(cache->length(), 0);
}

// Particles counted: own elements, through extension the base's (a restriction restates
// its own), a referenced group's expanded; a derivation cycle ends its chain.
TEST(SchemaCheck, ContentModelsUpToTheBoundPass) {
    auto dir = std::filesystem::temp_directory_path() / ("bv_xsd_shortchain_" + std::to_string(::getpid()));
    std::string file = WriteDerivationChain(dir, 5);
    SchemaDocuments docs({SchemaRoot{"urn:c", file}});
    std::filesystem::remove_all(dir);
    // T0..T5 hold 1, 2, 2, 3, 4 and 5 particles, the holder's type 3.
    const double cost = (1 + 4 + 4 + 9 + 16 + 25 + 9) * kCheckBytesPerParticleSquared;
    EXPECT_NO_THROW(CheckContentModelSizes(docs, cost));
    try {
        CheckContentModelSizes(docs, cost - 1);
        ADD_FAILURE() << "passed a bound below its cost";
    } catch (const com::ComError& e) {
        EXPECT_THAT(e.description(), StartsWith(Abs(file) + ":3:1: the complex type \"T5\" derives from \"T0\" "
                                                "through a chain of 5 derivations and holds 5 particles"));
    }
}

TEST(BuiltinTypes, OneCodeEachStringAt0x2125) {
    auto set = com::MakePtr<SchemaSet>();
    BuiltinTypes b = MakeBuiltinTypes(*set);
    std::set<int32_t> codes;
    for (const auto& [name, t] : b.byName) {
        if (t == b.anyType) continue;
        EXPECT_TRUE(IsBuiltInDataType(t->itemType)) << name;
        EXPECT_TRUE(codes.insert(t->itemType).second) << name;
        EXPECT_TRUE(t->baseTypes.empty()) << name;
        EXPECT_EQ(t->ns, kXsdNamespace);
    }
    EXPECT_EQ(codes.size(), 45u);
    EXPECT_EQ(b.Find("string")->itemType, 0x2125);
    EXPECT_EQ(b.Find("anyType")->itemType, SOMITEM_ANYTYPE);
    EXPECT_EQ(b.Find("NMTOKENS")->variety, SCHEMATYPEVARIETY_LIST);
    EXPECT_EQ(b.Find("normalizedString")->whitespace, SCHEMAWHITESPACE_REPLACE);
}

}  // namespace
}  // namespace bv::xsd
