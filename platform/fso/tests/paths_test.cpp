/*
 * Checks the path functions on text alone, apart from one comparison with the current folder, and
 * the conversion of Unix times to OLE dates.
 */
#include <gtest/gtest.h>

#include "platform/fso/paths.h"

namespace bv::fso {
namespace {

TEST(Paths, Splitting) {
    struct Case { const char* path; const char* parent; const char* name; const char* base; const char* ext; };
    // ".hidden" has an empty base name because its only dot also separates the extension;
    // "name.tar.gz" is cut at the last dot.
    const Case cases[] = {
        {"/a/b/c.txt", "/a/b", "c.txt", "c", "txt"},
        {"/a/b/", "/a", "b", "b", ""},
        {"/a", "/", "a", "a", ""},
        {"/", "", "", "", ""},
        {"name.tar.gz", "", "name.tar.gz", "name.tar", "gz"},
        {"dir.d/file", "dir.d", "file", "file", ""},
        {".hidden", "", ".hidden", "", "hidden"},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ParentFolderName(c.path), c.parent);
        EXPECT_EQ(FileName(c.path), c.name);
        EXPECT_EQ(BaseName(c.path), c.base);
        EXPECT_EQ(ExtensionName(c.path), c.ext);
    }
}

TEST(Paths, BuildAndAbsolute) {
    EXPECT_EQ(BuildPath("/a", "b"), "/a/b");
    EXPECT_EQ(BuildPath("/a/", "b"), "/a/b");
    EXPECT_EQ(BuildPath("/a/", "/b"), "/a/b");
    EXPECT_EQ(BuildPath("", "b"), "b");
    EXPECT_EQ(AbsolutePath("x/../y/./z", "/base"), "/base/y/z");
    EXPECT_EQ(AbsolutePath("/p//q/", "/ignored"), "/p/q");
    EXPECT_EQ(AbsolutePath("../../..", "/a"), "/");
    // Without a base the current folder is used.
    EXPECT_EQ(AbsolutePath("f"), CurrentFolder() + "/f");
}

TEST(Paths, OleDates) {
    // OLE dates count days from 1899-12-30, which puts 1970-01-01 at 25569. Then 129600 seconds
    // are 1.5 days, giving 25570.5.
    EXPECT_DOUBLE_EQ(OleDateFromTime(0, false).value, 25569.0);                 // 1970-01-01
    EXPECT_DOUBLE_EQ(OleDateFromTime(86400 + 43200, false).value, 25570.5);     // 1970-01-02 12:00
}

}  // namespace
}  // namespace bv::fso
