/*
 * Checks the page control helpers on bare fields: an option group that keeps at most one field
 * checked, hooks that fire only when their own value changes, and the HTML built for a tooltip.
 */
#include "wizard/app/core/pages/page_controls.h"

#include <gtest/gtest.h>

namespace bv::wizard {
namespace {

TEST(OptionGroupTest, OneSelectedAtMostAndClicksOnSelection) {
    ui::Field a, b, c;
    OptionGroup group({&a, &b, &c});
    std::vector<std::string> clicks;
    OnSelected(a, [&] { clicks.push_back("a" + std::to_string(group.Selected())); });
    OnSelected(b, [&] { clicks.push_back("b" + std::to_string(group.Selected())); });
    EXPECT_EQ(group.Selected(), -1);
    group.Select(0);
    b.SetChecked(true);  // as the user's click
    group.Select(1);     // already selected: no second click
    // Index 5 is past the three fields, so it clears the selection and fires no click.
    group.Select(5);
    EXPECT_EQ(group.Selected(), -1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"a0", "b1"}));
    EXPECT_FALSE(a.Checked());
}

TEST(FieldEventsTest, ChangeAndClickOnlyOnTheirOwnValue) {
    ui::Field text, box;
    int changes = 0, clicks = 0;
    OnTextChange(text, [&] { ++changes; });
    OnCheckedChange(box, [&] { ++clicks; });
    text.SetEnabled(false);
    text.SetText("x");
    text.SetText("x");
    box.SetVisible(false);
    box.SetChecked(true);
    box.SetChecked(false);
    // Disabling the field and setting the same text again fire nothing, which leaves one change.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(clicks, 2);
}

TEST(TooltipTest, BoldTitleOverEscapedLines) {
    // CR LF gives one br, and a doubled ampersand comes out as one.
    EXPECT_EQ(TooltipHtml({"Is <it>?", "a && b\r\n- c & d"}), "<b>Is &lt;it&gt;?</b><br>a &amp; b<br>- c &amp; d");
}

}  // namespace
}  // namespace bv::wizard
