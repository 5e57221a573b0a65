/*
 * Fills a scrolling profile page from one context, for the player's own profile or for someone
 * else's. The own page reads mostly from Profile, while a visited page reads from Details, which
 * may be absent, so the small readers at the top pick the source and the fallback for the section
 * builders. Build adds the sections in page order, and each states a preferred height for the
 * scroll layout. The page is a snapshot of the context, apart from the biography card, whose
 * layout component keeps measuring its text and grows the card to fit.
 */
#include "screens/social/player_profile_screen_view.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "core/units/unit_definition.h"
#include "platform/base/number_format.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "screens/commerce_kit/commerce_ui.h"
#include "screens/heroes/sky_salon.h"
#include "screens/meta_art/fleet_artwork.h"
#include "ui/kit/commercial_ui.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/ui_kit_theme.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Social {

using namespace Platform::Canvas;
using Core::Units::UnitDefinition;
using UI::CrystalUi;
using UI::GameLanguage;

namespace {

constexpr std::string_view NoRecord = "—";
constexpr int PlainStyle = 0;
constexpr int GoldStyle = 2;

// False only on a visited page with neither details nor a status message. Texts then stay blank,
// so the page does not claim that something is missing before anything is known.
bool ShowTexts(const PlayerProfileScreenContext& c) { return c.IsSelf || c.Details || !c.Status.empty(); }

// Details can be present without saved progress. Level, best wave and heroes found then count as
// unknown, while trophies and win rate are still read from the same details.
bool SavedProgress(const PlayerProfileScreenContext& c) {
    if (c.IsSelf) return true;
    return c.Details && c.Details->HasSavedProgress;
}

// A visited profile prefers the name in the details and falls back to the one in Profile, so the
// name can be shown before details exist.
std::string Name(const PlayerProfileScreenContext& c) {
    if (!c.IsSelf && c.Details && c.Details->Player) return GameLanguage::PlayerName(c.Details->Player->DisplayName);
    return GameLanguage::PlayerName(c.Profile.DisplayName);
}

std::string AvatarId(const PlayerProfileScreenContext& c) {
    if (c.IsSelf) return c.Profile.AvatarUnitId;
    return c.Details ? c.Details->AvatarUnitId : std::string();
}

std::string Biography(const PlayerProfileScreenContext& c) {
    if (c.IsSelf) return c.Profile.Biography;
    return c.Details ? c.Details->Biography : std::string();
}

// The pointer is borrowed from c.Units and is null when no unit has the id, as with the empty
// avatar id of a visited page without details. Null entries in the list are skipped.
const UnitDefinition* Hero(const PlayerProfileScreenContext& c, std::string_view id) {
    for (const auto& unit : c.Units)
        if (unit && unit->Id() == id) return unit.get();
    return nullptr;
}

// An empty text counts as blank, and so do ASCII spaces, tabs and line breaks. A full-width space
// does not, because none of its UTF-8 bytes falls in the tested range.
bool Blank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); });
}

// The layout element set here is also what ProfileBiographyLayout looks up on the biography card,
// so that card has to come from this method.
Node& Section(Node& content, std::string name, float height) {
    Node& card = CrystalUi::Card(std::move(name), content, {0, 0}, {1, 1}, PlainStyle).GetNode();
    card.GetOrAddComponent<LayoutElement>().SetPreferredHeight(height);
    return card;
}

Node& Row(Node& content, std::string name, float height) {
    Node& row = content.CreateChild(std::move(name));
    row.Transform().Stretch();
    row.GetOrAddComponent<LayoutElement>().SetPreferredHeight(height);
    return row;
}

Text& Label(Node& parent, std::string name, std::string_view value, float size, float l, float b, float r, float t,
            TextAnchor alignment = TextAnchor::MiddleLeft) {
    return UI::LobbyChrome::Label(std::move(name), parent, value, size, CrystalUi::Ink(), {l, b}, {r, t}, alignment);
}

// A text the player typed, or numbers: shown as they are in every language.
Text& Literal(Node& parent, std::string name, std::string_view value, float size, float l, float b, float r, float t,
              TextAnchor alignment = TextAnchor::MiddleLeft) {
    // The label starts empty and is marked literal before it gets its value, so a typed text never
    // sits in a label that may still be translated.
    Text& label = Label(parent, std::move(name), "", size, l, b, r, t, alignment);
    UI::VexmoorText::Literal(label);
    label.SetText(value);
    return label;
}

// The button keeps its own copy of the action, so the context may go away after the build. An
// empty action gives a button that does nothing.
Button& Press(Node& parent, std::string name, std::string_view title, const std::function<void()>& action, int style,
              float size, float l, float b, float r, float t) {
    return CrystalUi::Button(
        std::move(name), parent, title, {l, b}, {r, t},
        [action] {
            if (action) action();
        },
        style, size);
}

constexpr std::string_view NotSynced = "等級資料尚未同步";

struct LevelState {
    int32_t level = 1;
    int32_t experience = 0;
    // A level needs 100 experience times its number, so level 3 needs 300. Levels below 1 count as
    // 1, which keeps the result at 100 or more and fit to divide by; the 64-bit product cannot
    // overflow.
    int64_t Need() const { return static_cast<int64_t>(std::max(1, level)) * 100; }
};

// A visited page without details gets level 1 with 0 experience. Callers test SavedProgress first,
// so that default is not shown as a real level.
LevelState LevelOf(const PlayerProfileScreenContext& c) {
    if (c.IsSelf) return {c.Profile.AccountLevel, c.Profile.AccountExperience};
    if (c.Details) return {c.Details->AccountLevel, c.Details->AccountExperience};
    return {};
}

std::string LevelLine(const LevelState& s) {
    return GameLanguage::Format("Lv.{0}　{1:N0} / {2:N0}", s.level, s.experience, s.Need());
}

std::string Grouped(int64_t n) { return GameLanguage::Number(n, "N0"); }

void Showcase(Node& content, const PlayerProfileScreenContext& c) {
    int64_t code = 0;
    float height = 0;
    // The own showcase also appears with style code 0 if the wardrobe can be opened, because its
    // button lives on this card. A visited one needs a style to show.
    if (c.IsSelf && (c.OpenWardrobe || c.StyleCode != 0)) {
        code = c.StyleCode;
        height = PlayerProfileScreenView::OwnShowcaseHeight;
    } else if (!c.IsSelf && c.Details && c.Details->StyleCode != 0) {
        code = c.Details->StyleCode;
        height = PlayerProfileScreenView::VisitedShowcaseHeight;
    } else {
        return;
    }
    Node& card = Section(content, "SkyShowcase", height);
    // The own display stops at 0.274 to leave the strip below it for the wardrobe button; a
    // visited display has no button and takes nearly the whole card.
    Node& display = UI::StarCourtArt::Box(card, "Display", 0.015f, c.IsSelf ? 0.274f : 0.028f, 0.985f, 0.982f);
    const UnitDefinition* hero = Hero(c, AvatarId(c));
    // An unknown or missing avatar is replaced by the fallback hero. That one may be missing too,
    // so hero can still be null and the visual is then left empty.
    if (!hero) hero = Hero(c, UI::PlayerAvatarView::FallbackHeroId);
    const std::string visual = hero && c.ResolveVisual ? c.ResolveVisual(*hero) : std::string();
    Heroes::SkySalon::Identity(display, Name(c), static_cast<int32_t>(code), hero, visual);
    if (c.IsSelf)
        UI::StarCourtArt::Action(
            card, "OpenWardrobe", "星匠工坊",
            [open = c.OpenWardrobe] {
                if (open) open();
            },
            0.196f, 0.038f, 0.804f, 0.273f, 32, true);
}

// The buttons of the cabinet row share its span; two of them sit side by side.
void CabinetButtons(Node& row, const PlayerProfileScreenContext& c, float l, float b, float r, float t) {
    struct Entry {
        const char* name;
        const char* title;
        const std::function<void()>* action;
    };
    std::vector<Entry> entries;
    if (c.OpenCabinet) entries.push_back({"MyDisplay", "展示櫃與觀戰設定", &c.OpenCabinet});
    if (c.OpenGift) entries.push_back({"FriendMessenger", "送禮與觀戰", &c.OpenGift});
    constexpr float Gap = 0.02f;
    // At least one of the two actions must be set, or this divides by zero; Cabinet checks that
    // before calling. From 0.04 to 0.96, two buttons are 0.45 wide and start at 0.04 and 0.51,
    // while a single one takes the full 0.92.
    const float width = (r - l - Gap * static_cast<float>(entries.size() - 1)) / static_cast<float>(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const float left = l + static_cast<float>(i) * (width + Gap);
        Press(row, entries[i].name, entries[i].title, *entries[i].action, GoldStyle, 29, left, b, left + width, t);
    }
}

void Cabinet(Node& content, const PlayerProfileScreenContext& c) {
    const bool buttons = c.OpenCabinet || c.OpenGift;
    const int64_t shelf = c.Details ? c.Details->Shelf : 0;
    if (c.Details && shelf >= 1) {
        // The extra height pays for the button strip: the shelf box gets about 238 units of the
        // 346 with buttons, and about 234 of the 238 without. With no shelf, the buttons get a row
        // of 112, and with neither there is no row.
        Node& row = Section(content, "CabinetRow", buttons ? 346 : 238);
        Node& collection = UI::StarCourtArt::Box(row, "Collection", 0.019f, buttons ? 0.305f : 0.009f, 0.981f, 0.993f);
        MetaArt::FleetArtwork::Shelf(collection, static_cast<int32_t>(shelf));
        if (buttons) CabinetButtons(row, c, 0.04f, 0.05f, 0.96f, 0.298f);
    } else if (buttons) {
        Node& row = Section(content, "CabinetRow", 112);
        CabinetButtons(row, c, 0.04f, 0.05f, 0.96f, 0.941f);
    }
}

void Identity(Node& content, const PlayerProfileScreenContext& c) {
    Node& card = Section(content, "ProfileIdentity", PlayerProfileScreenView::IdentityHeight);
    // The lookup handed to the avatar view captures this copy rather than the context reference,
    // so it does not depend on the context living on.
    const auto units = c.Units;
    UI::PlayerAvatarView::Build(
        card, AvatarId(c),
        [units](std::string_view id) -> const UnitDefinition* {
            for (const auto& unit : units)
                if (unit && unit->Id() == id) return unit.get();
            return nullptr;
        },
        c.ResolveVisual, {0.035f, 0.32f}, {0.3f, 0.95f}, c.IsSelf ? c.Profile.Journal.DisplayHalo() : std::string());

    Text& name = Literal(card, "ProfileName", Name(c), 34, 0.33f, 0.72f, 0.76f, 0.95f);
    GameLanguage::FitLine(name, 18);

    Press(card, "CopyProfileId", "ID", c.CopyId, PlainStyle, 24, 0.79f, 0.5f, 0.96f, 0.68f);
    if (c.IsSelf) {
        // Without edit rights the edit buttons stay in place but cannot be pressed.
        Press(card, "RenameProfile", "改名", c.OpenRename, PlainStyle, 24, 0.79f, 0.73f, 0.96f, 0.91f)
            .SetInteractable(c.CanEdit);
        Press(card, "ChangeAvatar", "設定頭像", c.OpenAvatar, GoldStyle, 24, 0.035f, 0.08f, 0.3f, 0.27f)
            .SetInteractable(c.CanEdit);
    }

    Text& level = Label(card, "ProfileLevel", "", 25, 0.33f, 0.2f, 0.95f, 0.37f);
    if (SavedProgress(c)) {
        const LevelState shown = LevelOf(c);
        // The line is passed as a function holding the numbers by value, so it can be formatted
        // again without the context.
        UI::VexmoorText::Reformat(level, [shown] { return LevelLine(shown); });
    } else {
        level.SetText(ShowTexts(c) ? NotSynced : "");
    }
    UI::CommercialUi::ProgressTrack("ProfileExperience", card, PlayerProfileScreenView::LevelProgress(c),
                                    UI::KitTheme::Palette().CrystalCyan, {0.33f, 0.095f}, {0.95f, 0.18f});
}

void BiographyCard(Node& content, const PlayerProfileScreenContext& c) {
    Node& card = Section(content, "ProfileBiography", PlayerProfileScreenView::BiographyHeight);
    Label(card, "BiographyTitle", "自我介紹", 32, 0.05f, 0.72f, 0.72f, 0.95f);
    if (c.IsSelf)
        Press(card, "EditBiography", "編輯", c.OpenBiography, PlainStyle, 24, 0.79f, 0.7f, 0.96f, 0.94f)
            .SetInteractable(c.CanEdit);
    const std::string text = Biography(c);
    Text* label = nullptr;
    // Only a real biography is shown literally. The placeholder goes through Label as ordinary
    // interface text, and it stays empty while ShowTexts is false.
    if (ShowTexts(c) && !Blank(text))
        label = &Literal(card, "Biography", text, 27, 0.05f, 0.08f, 0.95f, 0.68f, TextAnchor::UpperLeft);
    else
        label = &Label(card, "Biography", ShowTexts(c) ? "還沒有填寫自我介紹。" : "", 27, 0.05f, 0.08f, 0.95f, 0.68f,
                       TextAnchor::UpperLeft);
    // Added after the label exists, since the component measures that label and sets the height of
    // the card it sits on.
    card.AddComponent<ProfileBiographyLayout>().Initialize(*label);
}

struct Stat {
    const char* title;
    std::string value;
};

// The value is shown literally, so any words in it must already be translated by whoever fills the
// Stat, as WinRateText does.
void StatCard(Node& row, const char* side, const Stat& stat, float l, float r) {
    Node& card = CrystalUi::Card(side, row, {l, 0}, {r, 1}, PlainStyle).GetNode();
    Label(card, "Title", stat.title, 26, 0.06f, 0.55f, 0.94f, 0.92f);
    Literal(card, "Value", stat.value, 37, 0.06f, 0.08f, 0.94f, 0.58f);
}

// Without a right-hand stat the left card takes the whole row; otherwise the two leave a gap of
// 0.03 between them.
void RecordRow(Node& content, std::string name, const Stat& left, const std::optional<Stat>& right) {
    Node& row = Row(content, std::move(name), PlayerProfileScreenView::RecordRowHeight);
    if (!right) {
        StatCard(row, "Left", left, 0, 1);
        return;
    }
    StatCard(row, "Left", left, 0, 0.485f);
    StatCard(row, "Right", *right, 0.515f, 1);
}

void Records(Node& content, const PlayerProfileScreenContext& c) {
    const bool saved = SavedProgress(c);
    int32_t wins = c.Profile.VersusWins;
    if (!c.IsSelf && c.Details && c.Details->Player) wins = c.Details->Player->VersusWins;
    // Trophies come from the details even on the own page, so a dash stands there until details
    // are present.
    const std::string trophies = c.Details ? Grouped(c.Details->HighestTrophies) : std::string(NoRecord);
    int32_t wave = 0;
    int32_t found = 0;
    if (c.IsSelf) {
        // The best wave is the highest of the three modes: 12, 30 and 18 give 30.
        wave = std::max({c.Profile.ChallengeBestWave, c.Profile.EndlessBestWave, c.Profile.CoopBestWave});
        // The set drops repeated ids, so an unlock list of a, a, b counts as two heroes.
        found = static_cast<int32_t>(
            std::set<std::string>(c.Profile.UnlockedUnits.begin(), c.Profile.UnlockedUnits.end()).size());
    } else if (c.Details) {
        wave = c.Details->BestWave;
        found = c.Details->DiscoveredUnits;
    }
    const Stat winsStat{"對戰勝場", Grouped(wins)};
    const Stat trophyStat{"最高獎盃紀錄", trophies};
    const Stat waveStat{"最多回合數", saved ? Grouped(wave) : std::string(NoRecord)};
    const Stat foundStat{"找到的英雄", saved ? Grouped(found) : std::string(NoRecord)};
    if (c.IsSelf) {
        RecordRow(content, "RecordRow1", winsStat, trophyStat);
        RecordRow(content, "RecordRow2", waveStat, foundStat);
        return;
    }
    // Only a visited page shows the win rate, and with it the note on what the figures are based
    // on. That pushes the heroes found into a third row of their own.
    RecordRow(content, "RecordRow1", winsStat, Stat{"已記錄對戰勝率", PlayerProfileScreenView::WinRateText(c)});
    RecordRow(content, "RecordRow2", trophyStat, waveStat);
    RecordRow(content, "RecordRow3", foundStat, std::nullopt);
    Node& scope = Section(content, "ProfileRecordScope", 65);
    Label(scope, "RecordScope", "勝率與最高杯數依伺服器保留紀錄統計", 24, 0.04f, 0.1f, 0.96f, 0.9f,
          TextAnchor::MiddleCenter);
}

void Actions(Node& content, const PlayerProfileScreenContext& c) {
    if (c.IsSelf) {
        Node& row = Section(content, "ProfileHistoryRow", 90);
        Press(row, "OpenMatchHistory", "對戰紀錄", c.OpenMatchHistory, GoldStyle, 30, 0.02f, 0.06f, 0.98f, 0.94f);
    } else if (c.FriendAction) {
        Node& row = Section(content, "ProfileFriendRow", 90);
        Press(row, "ProfileFriendAction", c.FriendActionLabel, c.FriendAction, GoldStyle, 30, 0.02f, 0.06f, 0.98f,
              0.94f);
    }
    // The status line and the refresh button belong to visited pages alone.
    if (c.IsSelf) return;
    Node& sync = Section(content, "ProfileSyncStatus", 85);
    Label(sync, "ProfileStatus", c.Status, 23, 0.04f, 0.08f, 0.75f, 0.92f);
    Press(sync, "RefreshProfile", "重新整理", c.Retry, PlainStyle, 23, 0.76f, 0.08f, 0.97f, 0.92f);
}

} // namespace

// Gives the same wording as the level label on the identity card, but as a finished string, which
// is why the not-synced text is translated here.
std::string PlayerProfileScreenView::LevelText(const PlayerProfileScreenContext& c) {
    if (!SavedProgress(c)) return ShowTexts(c) ? GameLanguage::Translate(NotSynced) : std::string();
    return LevelLine(LevelOf(c));
}

float PlayerProfileScreenView::LevelProgress(const PlayerProfileScreenContext& c) {
    if (!SavedProgress(c)) return 0;
    const LevelState s = LevelOf(c);
    // The share is held between 0 and 1: 150 of 300 gives 0.5, and 250 at level 2, which needs
    // 200, gives a full bar.
    return static_cast<float>(std::clamp(static_cast<double>(s.experience) / static_cast<double>(s.Need()), 0.0, 1.0));
}

std::string PlayerProfileScreenView::WinRateText(const PlayerProfileScreenContext& c) {
    // At least one recorded match is required, which also rules out a division by zero. Two wins
    // in three matches give "66.7%", and one in two gives "50%", as the format drops an empty
    // decimal.
    if (c.Details && c.Details->RecordedMatches >= 1)
        return GameLanguage::Number(static_cast<double>(c.Details->RecordedWins) * 100.0 /
                                        static_cast<double>(c.Details->RecordedMatches),
                                    "0.#") +
               "%";
    return ShowTexts(c) ? GameLanguage::Translate("尚無紀錄") : std::string(NoRecord);
}

void PlayerProfileScreenView::Build(Node& root, const PlayerProfileScreenContext& context) {
    Node& content = CommerceKit::CommerceUi::ScrollContent(root, "PlayerProfileScroll", true);
    Showcase(content, context);
    Cabinet(content, context);
    Identity(content, context);
    BiographyCard(content, context);
    Records(content, context);
    Actions(content, context);
}

// The first measurement is tried at once, but a label that has no width yet is passed over and
// picked up by a later LateUpdate.
void ProfileBiographyLayout::Initialize(Text& label) {
    text_ = &label;
    layout_ = GetNode().GetComponent<LayoutElement>();
    Refresh();
}

// Checking after each frame's updates catches a changed width or text without anyone having to
// report it.
void ProfileBiographyLayout::LateUpdate(float /*unscaledDeltaTime*/) { Refresh(); }

void ProfileBiographyLayout::Refresh() {
    Text* label = text_.Get();
    LayoutElement* layout = layout_.Get();
    // Either object may be gone or never have been found; the card then keeps its height.
    if (!label || !layout) return;
    const float width = label->GetNode().Transform().GetRect().width;
    if (width <= 1) return;
    // Without a change in text, or a width change above 0.1, the height is left alone, so the
    // layout is not set anew each frame.
    if (std::abs(width - width_) <= 0.1f && label->GetText() == value_) return;
    width_ = width;
    value_ = label->GetText();
    // The label fills only part of the card, so its padded text height is divided by that share to
    // get the card height. With anchors at 0.08 and 0.68 the share is 0.6, and 300 units of text
    // and padding need a card of 500. Moving those anchors means keeping LabelShare in step. Short
    // texts keep the standard height.
    layout->SetPreferredHeight(
        std::max(PlayerProfileScreenView::BiographyHeight, (label->PreferredHeight() + LabelPadding) / LabelShare));
}

} // namespace Pelloran::Screens::Social
