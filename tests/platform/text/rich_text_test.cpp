/*
 * Checks how marked-up text is split into runs, each holding characters and one style. Many
 * expectations go through Visible, which joins the runs' text, so a tag that was understood is
 * gone from the result and one that was refused stays in it.
 */
#include "platform/text/rich_text.h"

#include <gtest/gtest.h>

#include "platform/base/text.h"

using namespace Pelloran::Platform;
using namespace Pelloran::Platform::Text;

namespace {

std::string Visible(const std::vector<RichTextRun>& runs) {
    std::string out;
    for (const auto& r : runs) out += EncodeUtf8(r.Text);
    return out;
}

} // namespace

TEST(RichText, ReadsTheTagSetAndNestsIt) {
    const auto runs = RichText::Parse(DecodeUtf8("前<b>粗<i>斜</i></b><color=#FF0000>紅<size=30>大</size></color>後"));
    // One run for each change of style: 前, 粗, 斜, 紅, 大, 後.
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(Visible(runs), "前粗斜紅大後");
    EXPECT_EQ(runs[0].Style, RichTextStyle{});
    EXPECT_TRUE(runs[1].Style.Bold);
    EXPECT_FALSE(runs[1].Style.Italic);
    EXPECT_TRUE(runs[2].Style.Bold);
    EXPECT_TRUE(runs[2].Style.Italic);
    EXPECT_EQ(runs[3].Style.TextColor, Color(1, 0, 0, 1));
    // The size tag sits inside the color tag, so its run keeps the red and adds the size.
    EXPECT_EQ(runs[4].Style.TextColor, Color(1, 0, 0, 1));
    EXPECT_EQ(runs[4].Style.Size, 30.0f);
    EXPECT_EQ(runs[5].Style, RichTextStyle{});
}

TEST(RichText, KeepsWhatIsNotOneOfItsTagsAsText) {
    // A bracket that never closes stays text, but a bold tag without its end tag is still taken as
    // a tag.
    struct Case {
        const char* text;
        const char* visible;
    } cases[] = {
        {"a<color=#zz>b", "a<color=#zz>b"}, // bad colour
        {"a<size=-3>b", "a<size=-3>b"},     // bad size
        {"a<u>b</u>", "a<u>b</u>"},         // unknown tag
        {"a</b>b", "a</b>b"},               // closes nothing
        {"1 < 2 > 0", "1 < 2 > 0"},         // not a tag at all
        {"a<b", "a<b"},                     // never closed
        {"<b>open to the end", "open to the end"},
        {"<color=\"#00FF0080\">x</color>", "x"}, // quoted, with alpha
    };
    for (const Case& c : cases) EXPECT_EQ(Visible(RichText::Parse(DecodeUtf8(c.text))), c.visible) << c.text;
    const auto quoted = RichText::Parse(DecodeUtf8("<color=\"#00FF0080\">x</color>"));
    ASSERT_EQ(quoted.size(), 1u);
    // The alpha byte 80 is hexadecimal for 128 of 255, about 0.502.
    EXPECT_NEAR(quoted[0].Style.TextColor->a, 128 / 255.0f, 1e-6);
}

TEST(RichText, PlainKeepsTagsAsText) {
    const auto runs = RichText::Plain(DecodeUtf8("<b>x</b>"));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(Visible(runs), "<b>x</b>");
    EXPECT_FALSE(runs[0].Style.Bold);
}

TEST(RichText, ParsesIntoAKeptListAsIntoAFreshOne) {
    // Longer and styled texts first, so that the kept list holds runs that the later texts must not
    // show.
    const char* texts[] = {"前<b>粗<i>斜</i></b><color=#FF0000>紅<size=30>大</size></color>後",
                           "<b>x</b>y",
                           "plain",
                           "",
                           "<i>a</i><i>b</i>",
                           "a<b"};
    // Lives across the loop so that each parse meets the runs of the one before.
    std::vector<RichTextRun> kept;
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const std::u32string chars = DecodeUtf8(text);
        const std::vector<RichTextRun> fresh = RichText::Parse(chars);
        // The result is the number of runs filled, and the list may be longer: after the six runs
        // of the first text, a shorter one may leave old entries past that count. Only the entries
        // below filled belong to this text.
        const size_t filled = RichText::Parse(chars, kept);
        ASSERT_EQ(filled, fresh.size());
        ASSERT_GE(kept.size(), filled);
        for (size_t i = 0; i < filled; ++i) {
            EXPECT_EQ(kept[i].Text, fresh[i].Text);
            EXPECT_EQ(kept[i].Style, fresh[i].Style);
        }
    }
}
