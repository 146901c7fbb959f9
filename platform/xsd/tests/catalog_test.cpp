// A schema that imports by URL loads when an XML catalog maps the URL to a local file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/xsd/schema_location.h"
#include "platform/xsd/tests/test_support.h"

namespace bv::xsd {
namespace {

// Checks how a schema location becomes a local path, first through a whole cache load and then by
// direct calls to the resolver. Fixture paths are relative, so the tests depend on the working
// directory. The catalog variable has to be set before the first lookup in the process, since a
// later change would go unnoticed.
TEST(Catalog, UrlLocationResolvedThroughXmlCatalogFiles) {
    std::string catalog = std::filesystem::absolute("tests/schemas/catalog/catalog.xml").string();
    setenv("XML_CATALOG_FILES", catalog.c_str(), 1);  // read when the catalogs are first used
    auto cache = testing::Load("urn:local", "tests/schemas/catalog/by_url.xsd");
    // An unreadable import is only skipped with a warning, so the count of two is what shows the
    // URL was followed.
    ASSERT_EQ(cache->length(), 2);
    EXPECT_EQ(cache->namespaceURI(1), "urn:remote");
    EXPECT_EQ(cache->getSchema("urn:remote")->elements()->item(0)->name(), "signature");

    auto mapped = ResolveSchemaLocation("http://example.com/schemas/remote.xsd", "/any/where.xsd");
    ASSERT_TRUE(mapped);
    EXPECT_EQ(*mapped, std::filesystem::absolute("tests/schemas/catalog/remote.xsd").lexically_normal().string());
    EXPECT_FALSE(ResolveSchemaLocation("http://example.com/schemas/unmapped.xsd", "/any/where.xsd"));
}

TEST(Catalog, LocalLocationsRelativeToTheirDocument) {
    EXPECT_EQ(*ResolveSchemaLocation("b.xsd", "/x/y/a.xsd"), "/x/y/b.xsd");
    // The document's own name is dropped, ".." then removes "y", and "%20" is decoded to a space.
    EXPECT_EQ(*ResolveSchemaLocation("../c%20d.xsd", "/x/y/a.xsd"), "/x/c d.xsd");
    EXPECT_EQ(*ResolveSchemaLocation("file:///z/e.xsd", "/x/y/a.xsd"), "/z/e.xsd");
    EXPECT_EQ(*ResolveSchemaLocation("/abs/f.xsd", "/x/y/a.xsd"), "/abs/f.xsd");
    EXPECT_TRUE(IsRemoteLocation("https://www.w3.org/x.xsd"));
    EXPECT_TRUE(IsRemoteLocation("urn:x:y"));
    // A single letter before the colon counts as a drive, not as a URL scheme.
    EXPECT_FALSE(IsRemoteLocation("C:/x.xsd"));
    EXPECT_FALSE(IsRemoteLocation("file:/x.xsd"));
}

}  // namespace
}  // namespace bv::xsd
