/*
 * Checks folder picking first with no browser installed and then with one that records its
 * arguments and returns a prepared answer. The installed browser serves direct and dispatched
 * calls alike and outlives the FileSystem object, so the test that installs it must also take it
 * out.
 */
#include <gtest/gtest.h>

#include "helpers/file_system.h"
#include "platform/com/class_registry.h"
#include "platform/ui/folder_browser.h"

namespace bv::helpers {
namespace {

// Answers as cancelled until a test sets the answer, because the optional starts empty.
class RecordingBrowser : public ui::FolderBrowser {
public:
    std::optional<std::string> Browse(intptr_t owner, const std::string& title, int32_t flags,
                                      const std::string& initial) override {
        // The parameters hide the members of the same name, so this-> is required.
        this->owner = owner;
        this->title = title;
        this->flags = flags;
        this->initial = initial;
        return answer;
    }
    std::optional<std::string> answer;
    intptr_t owner = 0;
    std::string title, initial;
    int32_t flags = 0;
};

TEST(FileSystem, HeadlessAnswersAsCancelled) {
    FileSystem fs;
    // The starting folder is remembered even though nothing was picked.
    EXPECT_EQ(fs.BrowseForFolder(0, "Pick", 0, "/tmp"), "");
    EXPECT_EQ(FileSystem::InitialFolder(), "/tmp");
}

TEST(FileSystem, FlagsAndAnswers) {
    auto rec = std::make_shared<RecordingBrowser>();
    ui::SetFolderBrowser(rec);
    FileSystem fs;
    struct Case { int32_t options; int32_t flags; };
    // Options of 0 select 0x25. The other two cases end up with bit 0x20 set: 0x40 becomes 0x60,
    // and 0x21 already has it.
    for (auto c : {Case{0, 0x25}, Case{0x40, 0x60}, Case{0x21, 0x21}}) {
        fs.BrowseForFolder(7, "Title", c.options, "/root/x");
        EXPECT_EQ(rec->flags, c.flags) << c.options;
    }
    EXPECT_EQ(rec->owner, 7);
    EXPECT_EQ(rec->title, "Title");
    EXPECT_EQ(rec->initial, "/root/x");
    rec->answer = "/chosen/folder";
    com::Variant obj(com::CreateObject("BVHelperLib5.FileSystem"));
    com::Variant args[] = {com::Variant(int32_t{0}), com::Variant("T"), com::Variant(int32_t{0}), com::Variant("")};
    EXPECT_EQ(com::CallMethod(obj, "BrowseForFolder", args).strVal(), "/chosen/folder");
    // Removes the recorder, after which the call answers with an empty string again.
    ui::SetFolderBrowser(nullptr);
    EXPECT_EQ(fs.BrowseForFolder(0, "", 0, ""), "");
}

}  // namespace
}  // namespace bv::helpers
