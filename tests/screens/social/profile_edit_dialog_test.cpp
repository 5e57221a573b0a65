// The profile editors built over a headless canvas: the self-introduction's count and save, the avatar
// picker's choices, selection and save, busy mode, and the rename modal's texts, one-time confirmation
// and name filter.
#include "screens/social/profile_edit_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/units/unit_definition.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/event_system.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "screens/collection/owned_unit_grid_view.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/crystal_ui.h"

namespace Pelloran::Screens::Social {
namespace {

namespace Ui = Platform::Canvas;
using Core::Profile::PlayerProfile;
using Core::Profile::UnitDefinitionList;

// An empty name falls back to the id, for tests that look only at ids. The other settings are the
// same for every hero.
std::shared_ptr<const Core::Units::UnitDefinition> Hero(const std::string& id, const std::string& name = "") {
    auto unit = std::make_shared<Core::Units::UnitDefinition>();
    unit->Configure(id, name.empty() ? id : name, 24.0f, 1.0f, Core::Units::UnitRarity::Rare, nullptr);
    return unit;
}

// Repeats a whole UTF-8 piece, which std::string(n, c) cannot do for a character of several bytes:
// 100 times the four-byte face gives 400 bytes but 100 characters.
std::string Repeat(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// Builds each dialog under one screen node and records what its callbacks hand over:
// savedBiography and savedAvatar fill on a save, cancels counts the ways out. Lookups go by node
// name from that screen, so a test that opens dialogs in a loop has to destroy each Root before
// the next one.
class ProfileEditDialogTest : public ::testing::Test {
protected:
    ProfileEditDialogTest() : screen(canvas.root.CreateChild("ProfileScreen")) { screen.Transform().Stretch(); }

    // ASSERT macros work only in functions returning void, so a missing node is reported with
    // EXPECT and its name; callers must ask for nodes that exist, because the reference is taken
    // either way.
    Ui::Node& At(std::string_view name) {
        Ui::Node* node = screen.FindDescendant(name);
        EXPECT_NE(node, nullptr) << name;
        return *node;
    }
    std::string TextOf(std::string_view name) { return At(name).GetComponent<Ui::Text>()->GetText(); }
    Ui::Button& ButtonAt(std::string_view name) { return *At(name).GetComponent<Ui::Button>(); }
    // Runs the button's handler whether or not it takes touches, as a stale tap would.
    void Tap(std::string_view name) { ButtonAt(name).OnClick().Raise(); }
    Ui::InputField& Field(std::string_view name) { return *At(name).GetComponent<Ui::InputField>(); }
    std::string Feedback() { return TextOf(ProfileEditDialog::FeedbackName); }
    bool IsGold(std::string_view choice) {
        const Ui::Image* image = At(choice).GetComponent<Ui::Image>();
        return image->GetSprite() == UI::CrystalUi::StyleSprite(2);
    }
    // Reads the grid back as one flat list: AvatarRow0, AvatarRow1 and so on until a number is
    // missing, with a bar closing each row. Nine choices give four ids, a bar, four ids, a bar,
    // one id, a bar. Children without the choice prefix are passed over.
    std::vector<std::string> ChoiceIds() {
        std::vector<std::string> ids;
        for (int row = 0;; ++row) {
            Ui::Node* node = screen.FindDescendant("AvatarRow" + std::to_string(row));
            if (!node) break;
            for (size_t i = 0; i < node->ChildCount(); ++i) {
                const std::string& name = node->Child(i).Name();
                if (name.starts_with(ProfileEditDialog::ChoicePrefix))
                    ids.push_back(name.substr(ProfileEditDialog::ChoicePrefix.size()));
            }
            ids.push_back("|");
        }
        return ids;
    }

    std::shared_ptr<ProfileEditDialog> Avatar(const PlayerProfile& profile, const UnitDefinitionList& units) {
        return ProfileEditDialog::Avatar(
            screen, profile, units, [](const Core::Units::UnitDefinition&) { return std::string(); },
            [this] { ++cancels; }, [this](const std::string& id) { savedAvatar.push_back(id); });
    }
    std::shared_ptr<ProfileEditDialog> Biography(const PlayerProfile& profile) {
        return ProfileEditDialog::Biography(
            screen, profile, [this] { ++cancels; },
            [this](const std::string& bio, const std::string& region) { savedBiography.emplace_back(bio, region); });
    }

    // Declared before screen, which the constructor binds to a child of this canvas: members are
    // initialised in the order they are declared.
    Pelloran::Testing::HeadlessCanvas canvas;
    Ui::Node& screen;
    int cancels = 0;
    std::vector<std::string> savedAvatar;
    std::vector<std::pair<std::string, std::string>> savedBiography;
};

TEST_F(ProfileEditDialogTest, TheCountFollowsWhatAReaderSeesAsCharacters) {
    PlayerProfile profile;
    profile.Biography = "星潮";
    auto dialog = Biography(profile);
    EXPECT_EQ(TextOf(ProfileEditDialog::BiographyCountName), "2 / 100") << "counted once at the start";
    // The count is of grapheme clusters, not bytes or code points. In the last case woman, joiner
    // and rocket make one character, and the space, o and k bring it to 4.
    const struct {
        std::string typed;
        const char* count;
    } cases[] = {
        {"", "0 / 100"},
        {Repeat("😀", 100), "100 / 100"}, // two code units each: the field's 200 are full
        {"Ke\xCC\x81", "2 / 100"},       // a base and its combining accent are one
        {"👩‍🚀 ok", "4 / 100"},
    };
    Ui::InputField& field = Field(ProfileEditDialog::BiographyInputName);
    for (const auto& c : cases) {
        field.SetText(c.typed);
        EXPECT_EQ(TextOf(ProfileEditDialog::BiographyCountName), c.count) << c.typed;
    }
    field.SetText(Repeat("😀", 100));
    field.ActivateInputField();
    // The field is full at 200 code units though the counter speaks of 100 characters, so one more
    // face finds no room. The two limits are separate: 101 characters of one unit each fit the
    // field, and it is the save that refuses them.
    field.AppendText("😀");
    EXPECT_EQ(TextOf(ProfileEditDialog::BiographyCountName), "100 / 100") << "the field's limit is 200 code units";
    EXPECT_TRUE(field.GetLineType() == Ui::InputField::LineType::MultiLineNewline);
}

TEST_F(ProfileEditDialogTest, SaveHandsOverTheNormalisedTextsOrKeepsTheDialogOpenWithTheReason) {
    // A set saved value is the pair the callback must get; nullopt means a refusal. Outer spaces
    // go and CR LF becomes LF; e followed by U+0301 (CC 81) is composed into U+00E9 (C3 A9).
    // Refused are 101 characters, markup, and a region of 21 characters even beside a biography
    // that would pass.
    const struct {
        std::string typed;
        std::string region;
        std::optional<std::pair<std::string, std::string>> saved;
    } cases[] = {
        {"  Hello\r\nharbor  ", " 台北 ", std::pair<std::string, std::string>{"Hello\nharbor", "台北"}},
        {"Ke\xCC\x81", "", std::pair<std::string, std::string>{"K\xC3\xA9", ""}},
        {Repeat("字", 101), "", std::nullopt},
        {"<b>hi</b>", "", std::nullopt},
        {"ok", Repeat("地", 21), std::nullopt},
    };
    for (const auto& c : cases) {
        PlayerProfile profile;
        profile.Region = c.region;
        savedBiography.clear();
        auto dialog = Biography(profile);
        Field(ProfileEditDialog::BiographyInputName).SetText(c.typed);
        Tap(ProfileEditDialog::SaveName);
        if (c.saved) {
            EXPECT_EQ(savedBiography, std::vector{*c.saved}) << c.typed;
            EXPECT_EQ(Feedback(), "");
        } else {
            EXPECT_TRUE(savedBiography.empty()) << c.typed;
            EXPECT_EQ(Feedback(), ProfileEditDialog::RefusedBiography);
            EXPECT_FALSE(dialog->Busy());
            EXPECT_TRUE(ButtonAt(ProfileEditDialog::SaveName).IsInteractable());
        }
        dialog->Root->DestroyImmediate();
    }
}

TEST_F(ProfileEditDialogTest, ThePickerOffersFlareAndTheUnlockedHeroesOnceEach) {
    // The rows follow the order of the unit list, not of the unlocks: in the second case volt is
    // listed first and leads, with flare after it. volt in the first case has a definition but no
    // unlock, ghost in the second an unlock but no definition, and neither shows. Four choices
    // make a row, so nine need 4 + 4 + 1.
    const struct {
        const char* label;
        UnitDefinitionList units;
        std::vector<std::string> unlocked;
        std::string avatar;
        std::vector<std::string> rows;
        std::string selected;
    } cases[] = {
        {"flare without an unlock, an empty avatar preselects it",
         {Hero("flare"), Hero("volt"), Hero("stone")},
         {"stone"},
         "",
         {"flare", "stone", "|"},
         "flare"},
        {"a hero listed twice and unlocked twice shows once; a missing one not at all",
         {Hero("volt"), nullptr, Hero("volt", "other"), Hero("flare")},
         {"volt", "volt", "ghost"},
         "volt",
         {"volt", "flare", "|"},
         "volt"},
        {"nine choices fill three rows",
         {Hero("flare"), Hero("a1"), Hero("a2"), Hero("a3"), Hero("a4"), Hero("a5"), Hero("a6"), Hero("a7"),
          Hero("a8")},
         {"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8"},
         "a8",
         {"flare", "a1", "a2", "a3", "|", "a4", "a5", "a6", "a7", "|", "a8", "|"},
         "a8"},
    };
    for (const auto& c : cases) {
        PlayerProfile profile;
        profile.UnlockedUnits = c.unlocked;
        profile.AvatarUnitId = c.avatar;
        auto dialog = Avatar(profile, c.units);
        EXPECT_EQ(ChoiceIds(), c.rows) << c.label;
        for (const std::string& id : c.rows) {
            if (id == "|") continue;
            EXPECT_EQ(IsGold(std::string(ProfileEditDialog::ChoicePrefix) + id), id == c.selected)
                << c.label << ": " << id;
        }
        // The avatar the picker starts with does not count as a pick: the prompt stays until a
        // choice is tapped.
        EXPECT_EQ(Feedback(), "選擇已解鎖的英雄作為頭像");
        dialog->Root->DestroyImmediate();
    }
}

TEST_F(ProfileEditDialogTest, AChoiceBecomesTheSelectionAndIsSaved) {
    PlayerProfile profile;
    profile.UnlockedUnits = {"volt"};
    profile.AvatarUnitId = "flare";
    auto dialog = Avatar(profile, {Hero("flare", "焰心"), Hero("volt", "雷霆")});
    Tap("AvatarChoice_volt");
    EXPECT_TRUE(IsGold("AvatarChoice_volt"));
    EXPECT_FALSE(IsGold("AvatarChoice_flare"));
    EXPECT_EQ(Feedback(), "已選擇：雷霆");
    Tap(ProfileEditDialog::SaveName);
    EXPECT_EQ(savedAvatar, std::vector<std::string>{"volt"});
    Tap(ProfileEditDialog::CancelName);
    EXPECT_EQ(cancels, 1);
}

TEST_F(ProfileEditDialogTest, ATapThatEndsADragOfTheListOnlyScrolls) {
    PlayerProfile profile;
    profile.UnlockedUnits = {"volt"};
    auto dialog = Avatar(profile, {Hero("flare"), Hero("volt")});
    auto* gate = At("AvatarScrollViewport").GetComponent<Collection::CollectionScrollClickGate>();
    ASSERT_NE(gate, nullptr);
    Ui::PointerEventData drag;
    // The drag is begun and not ended, as it is while the finger still rests on the list. The
    // choice must heed the gate before it selects, so flare stays gold and the prompt unchanged.
    gate->OnBeginDrag(drag);
    Tap("AvatarChoice_volt");
    EXPECT_TRUE(IsGold("AvatarChoice_flare"));
    EXPECT_EQ(Feedback(), "選擇已解鎖的英雄作為頭像");
}

TEST_F(ProfileEditDialogTest, WhileBusyEveryControlIsOffAndNoTapActs) {
    PlayerProfile profile;
    profile.UnlockedUnits = {"volt"};
    auto dialog = Avatar(profile, {Hero("flare"), Hero("volt")});
    ASSERT_EQ(dialog->controls.size(), 4u) << "cancel, two choices, save";
    dialog->SetBusy(true, "正在儲存…");
    EXPECT_TRUE(dialog->Busy());
    EXPECT_EQ(Feedback(), "正在儲存…");
    for (const auto& control : dialog->controls) EXPECT_FALSE(control->IsInteractable());
    // Tap raises the event even on a button that is off, so these three show that the handlers
    // look at the busy state themselves and do not lean on IsInteractable.
    Tap("AvatarChoice_volt");
    Tap(ProfileEditDialog::SaveName);
    Tap(ProfileEditDialog::CancelName);
    EXPECT_TRUE(IsGold("AvatarChoice_flare")) << "the selection stays";
    EXPECT_TRUE(savedAvatar.empty());
    EXPECT_EQ(cancels, 0);

    dialog->SetBusy(false, "儲存失敗，內容已保留，請稍後重試。");
    for (const auto& control : dialog->controls) EXPECT_TRUE(control->IsInteractable());
    Tap(ProfileEditDialog::SaveName);
    EXPECT_EQ(savedAvatar, std::vector<std::string>{"flare"});

    // Once the overlay is gone a late answer changes nothing.
    dialog->Root->DestroyImmediate();
    // The shared pointer outlives the nodes the dialog built. SetBusy has to notice that the
    // overlay is gone, and then leaves the busy state false instead of writing to destroyed
    // controls.
    dialog->SetBusy(true, "正在儲存…");
    EXPECT_FALSE(dialog->Busy());
}

TEST_F(ProfileEditDialogTest, TheBiographyEditorTakesNoTapWhileBusyEither) {
    PlayerProfile profile;
    auto dialog = Biography(profile);
    Field(ProfileEditDialog::BiographyInputName).SetText("hi");
    dialog->SetBusy(true, "正在儲存…");
    EXPECT_FALSE(Field(ProfileEditDialog::BiographyInputName).IsInteractable());
    Tap(ProfileEditDialog::SaveName);
    Tap(ProfileEditDialog::CancelName);
    EXPECT_TRUE(savedBiography.empty());
    EXPECT_EQ(cancels, 0);
    dialog->SetBusy(false, "");
    EXPECT_EQ(Feedback(), "");
}

// Adds the rename modal to the same screen and helpers; its results arrive in confirmed and the
// inherited cancels.
class PlayerNameModalTest : public ProfileEditDialogTest {
protected:
    void Build(std::string name, int32_t diamonds) {
        screen.CreateChild("ProfilePage");
        PlayerNameModalContext context;
        context.CurrentName = std::move(name);
        context.CurrentDiamonds = diamonds;
        context.Confirm = [this](const std::string& n) { confirmed.push_back(n); };
        context.Cancel = [this] { ++cancels; };
        EXPECT_EQ(&PlayerNameModalView::Build(screen, std::move(context)), &screen);
    }
    Ui::InputField& Name() { return Field(PlayerNameModalView::InputName); }
    std::vector<std::string> confirmed;
};

TEST_F(PlayerNameModalTest, TheModalShowsThePriceTheBalanceAndTheLimitAboveThePage) {
    Build("星核", 1234);
    // Later siblings are drawn over earlier ones, so the last child lies on top of the page.
    EXPECT_EQ(screen.Child(screen.ChildCount() - 1).Name(), PlayerNameModalView::ModalName);
    EXPECT_EQ(TextOf("Cost"), "每次變更需要 ◆ 20　目前 ◆ 1,234");
    EXPECT_EQ(TextOf("Hint"), "可使用中英文字與數字，最多 12 個字");
    EXPECT_EQ(At(PlayerNameModalView::ConfirmName).FindDescendant("Label")->GetComponent<Ui::Text>()->GetText(),
              "確認　◆ 20");
    EXPECT_EQ(Name().GetText(), "星核");
    // Twice the 12 characters of the hint: the field counts code units, and a character such as an
    // emoji takes two.
    EXPECT_EQ(Name().CharacterLimit(), 24);
    Tap(PlayerNameModalView::CancelName);
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(confirmed.empty());
}

TEST_F(PlayerNameModalTest, TheConfirmationActsOnceAndFreezesTheField) {
    // A balance of 5 is under the price of 20, and the name still goes out once.
    Build("", 5);
    Name().SetText("Vexmoor 7");
    Tap(PlayerNameModalView::ConfirmName);
    Name().SetText("again");
    Tap(PlayerNameModalView::ConfirmName);
    EXPECT_EQ(confirmed, std::vector<std::string>{"Vexmoor 7"}) << "the modal checks neither name nor balance";
    EXPECT_FALSE(Name().IsInteractable());
    EXPECT_FALSE(ButtonAt(PlayerNameModalView::ConfirmName).IsInteractable());
}

TEST(PlayerNameModalView, TheFilterRefusesMarkupAndControlCharactersOnly) {
    // A kept value of 0 means the character is dropped. 0x7F and 0x85 are control characters;
    // 0xA0, the no-break space, comes right after the last of them at 0x9F and is kept.
    const struct {
        char32_t typed;
        char32_t kept;
    } cases[] = {{U'<', 0},    {U'>', 0},      {U'\n', 0},   {U'\t', 0},   {0x7F, 0},    {0x85, 0},
                 {U'a', U'a'}, {U'名', U'名'}, {U'😀', U'😀'}, {U' ', U' '}, {U'&', U'&'}, {0xA0, 0xA0}};
    for (const auto& c : cases)
        EXPECT_EQ(PlayerNameModalView::ValidateCharacter("ab", 1, c.typed), c.kept) << static_cast<uint32_t>(c.typed);
}

TEST_F(PlayerNameModalTest, TypingBracketsIntoTheNameInsertsNothing) {
    Build("", 100);
    Name().ActivateInputField();
    // The filter works on one character at a time: of the nine typed, both pairs of brackets and
    // the line break go, and b, the star character, the slash and b remain.
    Name().AppendText("<b>星</b>\n");
    EXPECT_EQ(Name().GetText(), "b星/b");
}

} // namespace
} // namespace Pelloran::Screens::Social
