// The social landing: the identity card's name and id, the copy button and its clipboard, and the
// two ways on.
#include "screens/social/social_landing_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "platform/device/system_clipboard.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/orlune_ui.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Social {
namespace {

namespace Ui = Platform::Canvas;

// Builds the social landing under one stretched body node on a headless canvas and reads it back
// by node path, so the checks see the texts, colours and button states that were really built. A
// press raises the button's event and then runs a frame. What it caused lands in two lists: copied
// texts in clipboard, by way of a writer installed for the fixture's lifetime, and the two ways on
// in calls. Both lists grow across rebuilds within one test, so the order of builds and presses
// matters.
class SocialLandingViewTest : public ::testing::Test, protected Testing::HeadlessCanvas {
protected:
    SocialLandingViewTest() {
        body = &root.CreateChild("SocialBody");
        body->Transform().Stretch();
        // The writer captures this and is set through a static call, so it would outlive the
        // fixture; the destructor takes it out again.
        Platform::Device::SystemClipboard::SetWriter([this](std::string_view text) {
            if (!clipboardWorks) return false;
            clipboard.emplace_back(text);
            return true;
        });
    }
    ~SocialLandingViewTest() override { Platform::Device::SystemClipboard::SetWriter(nullptr); }

    void Build(const SocialLandingContext& context) {
        // Children go from last to first, so a removal does not shift the indices still to come.
        // The test i-- > 0 compares before it decrements: three children give 2, 1, 0, and an
        // empty body skips the loop.
        for (size_t i = body->ChildCount(); i-- > 0;) body->Child(i).DestroyImmediate();
        SocialLandingView::Build(*body, context);
        engine.Frame(1 / 30.0);
    }
    SocialLandingContext Signed(std::string id, std::string name = "月光旅人") {
        SocialLandingContext c;
        c.PlayerId = std::move(id);
        c.DisplayName = std::move(name);
        c.Coop = [this] { calls.push_back("coop"); };
        c.Back = [this] { calls.push_back("back"); };
        return c;
    }
    std::string Shown(std::string_view path) const {
        Ui::Node* node = body->Find(path);
        Ui::Text* text = node ? node->GetComponent<Ui::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    // The path must name a node with a button, since both results are dereferenced unchecked.
    Ui::Button& ButtonAt(std::string_view path) const { return *body->Find(path)->GetComponent<Ui::Button>(); }
    void Press(std::string_view path) {
        Ui::Button& button = ButtonAt(path);
        // The event is raised directly, so this check is what keeps a disabled button from firing.
        // A press on one just runs a frame.
        if (button.IsInteractable()) button.OnClick().Raise();
        engine.Frame(1 / 30.0);
    }

    Ui::Node* body = nullptr;
    bool clipboardWorks = true;
    std::vector<std::string> clipboard, calls;
};

TEST_F(SocialLandingViewTest, ABlankIdReadsNotSignedInAndCannotBeCopied) {
    const struct {
        const char* id;
        const char* line;
        bool copyable;
    } cases[] = {
        {"", "玩家 ID  尚未登入", false},
        {"  \t", "玩家 ID  尚未登入", false},
        {"p-7f3a91c2d0", "玩家 ID  p-7f3a91c2d0", true},
        {" p-7f ", "玩家 ID   p-7f ", true},
    };
    for (const auto& c : cases) {
        Build(Signed(c.id));
        EXPECT_EQ(Shown("SocialIdentity/PlayerId"), c.line) << c.id;
        Ui::Button& copy = ButtonAt("SocialIdentity/CopyPlayerId");
        EXPECT_EQ(copy.IsInteractable(), c.copyable) << c.id;
        // Compares two truths: the colour is the disabled one exactly when the id cannot be
        // copied.
        EXPECT_EQ(copy.TargetGraphic()->GetColor() == UI::OrluneUi::Disabled(), !c.copyable) << "dimmed when off";
        Press("SocialIdentity/CopyPlayerId");
    }
    EXPECT_EQ(clipboard, (std::vector<std::string>{"p-7f3a91c2d0", " p-7f "})) << "the id as given, never a blank one";
}

TEST_F(SocialLandingViewTest, TheNameIsShownAsTypedAndTheStandInIsTranslated) {
    UI::GameLanguage::Select("en");
    // A name that happens to be a text the tables translate stays as the player typed it.
    Build(Signed("p-1", "星核指揮官"));
    EXPECT_EQ(Shown("SocialIdentity/PlayerName"), "星核指揮官");
    // An empty name brings up the default one, which does go through the language tables.
    Build(Signed("p-1", ""));
    EXPECT_EQ(Shown("SocialIdentity/PlayerName"), "Star Core Commander");
    EXPECT_EQ(Shown("SocialIdentity/PlayerId"), "Player ID  p-1");
    Build(Signed(""));
    EXPECT_EQ(Shown("SocialIdentity/PlayerId"), "Player ID  Not signed in");
}

TEST_F(SocialLandingViewTest, CopyingPutsTheIdOnTheClipboardAndSaysSoUntilRebuilt) {
    Build(Signed("p-7f3a91c2d0"));
    EXPECT_EQ(Shown("SocialIdentity/CopyPlayerId/Label"), "複製 ID");
    Press("SocialIdentity/CopyPlayerId");
    EXPECT_EQ(clipboard, std::vector<std::string>{"p-7f3a91c2d0"});
    EXPECT_EQ(Shown("SocialIdentity/CopyPlayerId/Label"), "已複製");
    Press("SocialIdentity/CopyPlayerId");
    EXPECT_EQ(clipboard.size(), 2u) << "a later press copies again";
    EXPECT_EQ(Shown("SocialIdentity/CopyPlayerId/Label"), "已複製");
    // The same id again, yet the label is back to its first text, so the copied state belongs to
    // the built nodes and not to the context.
    Build(Signed("p-7f3a91c2d0"));
    EXPECT_EQ(Shown("SocialIdentity/CopyPlayerId/Label"), "複製 ID");
}

TEST_F(SocialLandingViewTest, AClipboardThatRefusesLeavesTheLabelAsItWas) {
    clipboardWorks = false;
    Build(Signed("p-7f3a91c2d0"));
    Press("SocialIdentity/CopyPlayerId");
    EXPECT_TRUE(clipboard.empty());
    EXPECT_EQ(Shown("SocialIdentity/CopyPlayerId/Label"), "複製 ID");
}

TEST_F(SocialLandingViewTest, TheWaysOnCallTheirCallbacksAndEmptyOnesDoNothing) {
    Build(Signed("p-1"));
    Press("SocialStartCoop");
    Press("SocialBackToBattle");
    EXPECT_EQ(calls, (std::vector<std::string>{"coop", "back"}));
    EXPECT_EQ(Shown("SocialStartCoop/Label"), "前往合作挑戰");
    EXPECT_EQ(Shown("SocialBackToBattle/Label"), "回到戰鬥大廳");

    // Coop and Back stay unset here. Calling an empty std::function throws std::bad_function_call,
    // which the two checks below would catch.
    SocialLandingContext bare;
    bare.PlayerId = "p-1";
    Build(bare);
    // The list still holds "coop" and "back" from the first half.
    calls.clear();
    EXPECT_NO_THROW(Press("SocialStartCoop"));
    EXPECT_NO_THROW(Press("SocialBackToBattle"));
    EXPECT_TRUE(calls.empty());
}

} // namespace
} // namespace Pelloran::Screens::Social
