// ClassRegistry: ProgIDs without case, versioned and version-independent names, errors.
#include <gtest/gtest.h>

#include "platform/com/class_registry.h"
#include "platform/com/dictionary.h"
#include "platform/com/vb_collection.h"

namespace bv::com {
namespace {

// A family of classes that differ only in the type name they answer, "V3" for Versioned<3>, so
// that a test can tell which registration a ProgID was resolved to.
template <int N>
class Versioned : public DispatchImpl<Versioned<N>> {
public:
    static const DispatchTable<Versioned>& Table() {
        // The static is local to a template member, so every N gets a table of its own, built at
        // the first call.
        static const DispatchTable<Versioned> t(std::string("V").append(std::to_string(N)));
        return t;
    }
};

TEST(ClassRegistry, LibraryClassesAreRegisteredWhenLoaded) {
    // No explicit RegisterComClasses() call: the library's registrar did it.
    EXPECT_TRUE(ptr_cast<VbCollection>(CreateObject("VBA.Collection")));
    EXPECT_TRUE(ptr_cast<Dictionary>(CreateObject("scripting.dictionary")));
    RegisterComClasses();  // running it again is harmless
    EXPECT_TRUE(ptr_cast<Dictionary>(CreateObject("Scripting.Dictionary")));
    // Each call makes a new object.
    EXPECT_FALSE(CreateObject("VBA.Collection") == CreateObject("VBA.Collection"));
}

// The registrations go into the shared registry and are not undone here, hence names no other test
// uses.
TEST(ClassRegistry, NamesWithoutCaseAndVersions) {
    ClassRegistry& r = ClassRegistry::Instance();
    r.Register("BVSchemaParser5.Parser", &MakeDispatch<Versioned<0>>);
    r.Register("TestLib.Thing.1", &MakeDispatch<Versioned<1>>);
    r.Register("TestLib.Thing.3", &MakeDispatch<Versioned<3>>);
    // Version 2 is registered after 3, so "TestLib.Thing" can give V3 only by comparing versions,
    // not by taking the latest registration. The Cache pair does the same with 6.0 before 4.0.
    r.Register("TestLib.Thing.2", &MakeDispatch<Versioned<2>>);
    r.Register("TestLib.Cache.6.0", &MakeDispatch<Versioned<6>>);
    r.Register("TestLib.Cache.4.0", &MakeDispatch<Versioned<4>>);
    struct Case {
        const char* progId;
        const char* typeName;
    } cases[] = {
        {"BvSchemaParser5.Parser", "V0"},
        {"bvschemaparser5.PARSER", "V0"},
        {"TestLib.Thing.1", "V1"},
        {"testlib.thing.2", "V2"},
        {"TestLib.Thing", "V3"},  // the highest version
        {"TestLib.Cache", "V6"},
        {"TestLib.Cache.4.0", "V4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progId);
        EXPECT_EQ(CreateObject(c.progId)->TypeName(), c.typeName);
    }
    // An explicit version-independent registration wins over the derived one.
    r.Register("TestLib.Thing", &MakeDispatch<Versioned<1>>);
    // A higher version that arrives after the explicit "TestLib.Thing" must not displace it: the
    // answer stays V1, not V6.
    r.Register("TestLib.Thing.9", &MakeDispatch<Versioned<6>>);
    EXPECT_EQ(CreateObject("TestLib.Thing")->TypeName(), "V1");
    EXPECT_FALSE(r.IsRegistered("TestLib.Thing.4"));  // no version is made up
}

TEST(ClassRegistry, UnknownProgIdRaises429NamingIt) {
    try {
        CreateObject("No.Such.Class");
        // Reached only when CreateObject throws nothing; without it the test would pass in
        // silence.
        FAIL();
    } catch (const ComError& e) {
        EXPECT_EQ(e.number(), vb::CannotCreateObject);
        EXPECT_EQ(e.description(), "ActiveX component can't create object: 'No.Such.Class'");
    }
    // A path is never a ProgID.
    EXPECT_EQ(ClassRegistry::Instance().TryCreate("/tmp/evil.so"), nullptr);
}

TEST(ClassRegistry, InvalidRegistrations) {
    // Refused are an empty name, a bare number, and a version with only one name part before it.
    for (const char* bad : {"", "12", "Lib.3"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ClassRegistry::Instance().Register(bad, &MakeDispatch<Versioned<0>>), ComError);
    }
    // A null factory is refused at registration, not when an object is first asked for.
    EXPECT_THROW(ClassRegistry::Instance().Register("Lib.NoFactory", nullptr), ComError);
}

}  // namespace
}  // namespace bv::com
