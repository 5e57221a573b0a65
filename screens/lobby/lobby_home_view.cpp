/*
 * Builds the home page as a node tree and later patches parts of it by name. BuildInSteps turns
 * the context into three closures that share one copy of it and a handle to the safe area; the
 * first closure fills that handle, so they must run in order. The third creates the battle
 * controls, where Select sets the mode state that Start and OpenLeague act on. The refresh
 * functions keep no pointers: they look nodes up by path and skip what is absent, so the node
 * names are a contract between building and refreshing.
 */
#include "screens/lobby/lobby_home_view.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "audio/service/game_audio_service.h"

#include "core/profile/player_service.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "screens/lobby/harbor_layout.h"
#include "screens/lobby/home_pass_strip.h"
#include "screens/lobby/live_lobby_entries.h"
#include "screens/lobby/lobby_home_figures.h"
#include "screens/lobby/lobby_top_bar.h"
#include "screens/meta_art/arena_art.h"
#include "ui/content/page_layout_binding.h"
#include "ui/kit/available_chest_light.h"
#include "ui/kit/commercial_ui.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/enamel_glint.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/lobby_illustrated_controls.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_button_feedback.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/game_typography.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Lobby {

namespace Ui = Platform::Canvas;
using Platform::Color;
using UI::LobbyChrome;
using UI::LobbyIcon;
using UI::LobbyIllustratedControls;

namespace {

constexpr float StartAspect = 6.12f;
constexpr float TabAspect = 3.36f;
constexpr Color White{1, 1, 1, 1};

// The painted plates carry no illustration of their own: each mode wears its lobby symbol.
constexpr LobbyIcon ModeIcons[LobbyBattleControls::ModeCount] = {LobbyIcon::Shield, LobbyIcon::Swords, LobbyIcon::Coop};

// May be null, so callers check it before hanging icons, labels or sheen on the picture.
Ui::Node* ArtworkOf(Ui::Node& button) { return button.FindChild("Artwork"); }

} // namespace

// Creates the nodes top to bottom, keeping a handle to each part that Select changes later. The
// click handlers capture the component by reference; it sits on the safe area, above the buttons
// that call it.
LobbyBattleControls& LobbyBattleControls::Build(Ui::Node& safeArea, LobbyHomeContext context) {
    auto& controls = safeArea.AddComponent<LobbyBattleControls>();
    // Stored before anything else, because the profile and the actions are read from context_ from
    // here on, not from the moved argument.
    controls.context_ = std::move(context);

    // The description plate, which is the league link in versus.
    Ui::Image& plate =
        LobbyChrome::Panel("ModeDescriptionPlate", safeArea, PlateColor, {0.16f, 0.371f}, {0.84f, 0.411f});
    plate.SetRaycastTarget(false);
    controls.plate_ = &plate;
    Ui::Text& meta = LobbyChrome::Label("BattleMeta", plate.GetNode(), Modes[0].Description, 28, White, {0.025f, 0.03f},
                                        {0.975f, 0.97f}, Ui::TextAnchor::MiddleCenter);
    controls.description_ = &meta;
    auto& link = plate.GetNode().AddComponent<Ui::Button>();
    link.SetTargetGraphic(&plate);
    // Select disables this button outside versus; without a transition that state change leaves
    // the plate's colour alone.
    link.SetTransition(Ui::Selectable::Transition::None);
    link.SetInteractable(false);
    link.AddClickListener([&controls] { controls.OpenLeague(); });
    controls.plateLink_ = &link;
    Ui::Node& rank = UI::UiFactory::Rect("RankSymbol", plate.GetNode(), {0.025f, 0.034f}, {0.19f, 0.966f});
    // The profile is optional here: without one the rank badge is built with grade 0.
    const int32_t trophies = controls.context_.Profile ? controls.context_.Profile->PvPRating : 0;
    MetaArt::ArenaArt::Badge(rank, "RankBadge", controls.context_.Profile ? MetaArt::ArenaArt::Grade(trophies) : 0, 0,
                             0, 1, 1)
        .SetRaycastTarget(false);
    // The rank symbol and the arrow start hidden, and Select shows them together with the league
    // link.
    rank.SetActive(false);
    controls.rankSymbol_ = &rank;
    Ui::Text& arrow = LobbyChrome::Label("SeasonArrow", plate.GetNode(), "›", 38, White, {0.82f, 0.02f},
                                         {0.974f, 0.98f}, Ui::TextAnchor::MiddleCenter);
    arrow.GetNode().SetActive(false);
    controls.seasonArrow_ = &arrow.GetNode();

    // The mode tabs.
    Ui::Node& strip = UI::UiFactory::Rect("ModeStrip", safeArea, {0.07f, 0.29f}, {0.93f, 0.36f});
    for (int32_t i = 0; i < ModeCount; ++i) {
        // Each tab takes a third of the strip less 0.005 on both sides: tab 0 ends at 0.328333 and
        // tab 1 starts at 0.338333, a gap of 0.01.
        const float x = static_cast<float>(i) / 3.0f;
        Ui::Button& tab = LobbyIllustratedControls::Button(
            std::string(Modes[i].TabObject), strip, LobbyIllustratedControls::BattleControlsAtlas,
            LobbyIllustratedControls::BattleControlUv(i), TabAspect, {x + 0.005f, 0}, {x + 0.328333f, 1},
            [&controls, i] { controls.Select(i); }, 0);
        tab.SetNavigation(Ui::Selectable::Navigation::None);
        TabParts& parts = controls.tabs_[static_cast<size_t>(i)];
        parts.Root = &tab.GetNode();
        Ui::Node* artwork = ArtworkOf(tab.GetNode());
        // A tab without artwork still has its Root and its click. Its other handles stay empty,
        // which Select tolerates.
        if (!artwork) continue;
        parts.Artwork = artwork->GetComponent<Ui::RawImage>();
        LobbyChrome::Icon(*artwork, ModeIcons[i], {0.1f, 0.16f}, {0.4f, 0.84f});
        // Clear of the plate's filigree and the selected mark at its right end.
        Ui::Text& label = LobbyChrome::Label("ModeLabel", *artwork, Modes[i].Name, 38, White, {0.42f, 0.18f},
                                             {0.8f, 0.82f}, Ui::TextAnchor::MiddleCenter);
        UI::GameTypography::Apply(label, UI::TypographyRole::EmphasizedLabel);
        UI::GameLanguage::FitLine(label, 16);
        parts.Label = &label;
        Ui::Image& mark = UI::UiFactory::Panel("SelectedModeMark", *artwork, GoldInk, {0.888f, 0.43f}, {0.929f, 0.57f});
        mark.SetRaycastTarget(false);
        // Turned by 45 degrees, the small panel reads as a diamond.
        mark.GetNode().Transform().SetRotation(45);
        parts.Mark = &mark.GetNode();
    }

    // The start button.
    Ui::Button& start = LobbyIllustratedControls::Button(
        "BattleSandbox", safeArea, LobbyIllustratedControls::BattleControlsAtlas,
        LobbyIllustratedControls::BattleControlUv(3), StartAspect, {0.115f, 0.187f}, {0.885f, 0.277f},
        [&controls] { controls.Start(); }, 0);
    start.SetNavigation(Ui::Selectable::Navigation::None);
    if (Ui::Node* artwork = ArtworkOf(start.GetNode())) {
        Platform::Vector2 min, max;
        // Uses the same atlas rectangle as the button's picture, so the sheen's bounds belong to
        // the plate that is drawn.
        LobbyIllustratedControls::SheenBounds(LobbyIllustratedControls::BattleControlUv(3), min, max);
        UI::EnamelGlint::ButtonSheen(*artwork, min, max);
    }
    Ui::Text& label = LobbyChrome::Label("Label", start.GetNode(), "開始試煉", 54, StartInk, {0.16f, 0.14f},
                                         {0.84f, 0.86f}, Ui::TextAnchor::MiddleCenter);
    UI::GameTypography::Apply(label, UI::TypographyRole::EmphasizedLabel);
    UI::UiFactory::AddOutline(label, StartRim, {2, -2});
    controls.start_ = &start;
    controls.startLabel_ = &label;

    // Draft practice is a versus of its own: it stands beside the star chart while versus is chosen.
    if (controls.context_.OpenDraftPractice) {
        // Its left edge at 0.822 stays clear of the star chart area, which ends at 0.805 in
        // HarborLayout.
        Ui::Button& draft =
            LobbyChrome::Button("DraftPractice", safeArea, {0.1f, 0.16f, 0.36f, 0.94f}, {0.822f, 0.105f},
                                {0.975f, 0.184f}, controls.context_.OpenDraftPractice, LobbyChrome::Gold);
        LobbyChrome::Icon(draft.GetNode(), LobbyIcon::Swords, {0.3f, 0.56f}, {0.7f, 0.94f});
        // Two lines where the language needs them.
        Ui::Text& caption = LobbyChrome::Label("Label", draft.GetNode(), "選秀練習", 24, LobbyChrome::Gold,
                                               {0.03f, 0.04f}, {0.97f, 0.56f}, Ui::TextAnchor::MiddleCenter);
        caption.SetBestFit(true, 16, 24);
        controls.draftPractice_ = &draft.GetNode();
    }

    // Must come after all parts exist: Select skips empty handles, so an earlier call would leave
    // the draft button visible and the tabs without their selected look.
    controls.Select(0);
    return controls;
}

// Applies one mode to every dependent part in a single pass, so calling it again with the same
// mode is harmless. An index outside 0 to 2 changes nothing, which keeps selected_ usable as an
// array index in Start.
void LobbyBattleControls::Select(int32_t mode) {
    if (mode < 0 || mode >= ModeCount) return;
    selected_ = mode;
    // Computed first, because the text, its margins, the rank symbol, the arrow and the plate's
    // input all follow this one flag. Versus without a ShowLeague action keeps the plain
    // description.
    leagueLink_ = mode == 1 && static_cast<bool>(context_.ShowLeague);
    if (Ui::Text* description = description_.Get()) {
        description->SetText(leagueLink_ ? UI::GameLanguage::Translate(LeagueLine)
                                         : std::string(Modes[static_cast<size_t>(mode)].Description));
        // With the link on, the text box shrinks to 0.177 to 0.851 to make room for the rank
        // symbol on the left and the arrow on the right.
        description->GetNode().Transform().SetAnchors(
            leagueLink_ ? Platform::Vector2{0.177f, 0.03f} : Platform::Vector2{0.025f, 0.03f},
            leagueLink_ ? Platform::Vector2{0.851f, 0.97f} : Platform::Vector2{0.975f, 0.97f});
        // Follows both the text and the anchors, since the line has to fit the box as it now is.
        UI::GameLanguage::FitLine(*description, 18);
    }
    if (Ui::Node* rank = rankSymbol_.Get()) rank->SetActive(leagueLink_);
    if (Ui::Node* arrow = seasonArrow_.Get()) arrow->SetActive(leagueLink_);
    if (Ui::Node* draft = draftPractice_.Get()) draft->SetActive(mode == 1);
    if (Ui::Button* link = plateLink_.Get()) link->SetInteractable(leagueLink_);
    // The plate takes pointer hits only while it is a link.
    if (Ui::Image* plate = plate_.Get()) plate->SetRaycastTarget(leagueLink_);
    // Joins the verb and the mode's name: mode 0 gives "開始試煉", the same text Build starts with.
    if (Ui::Text* label = startLabel_.Get())
        label->SetText("開始" + std::string(Modes[static_cast<size_t>(mode)].Name));
    for (int32_t i = 0; i < ModeCount; ++i) {
        const bool on = i == mode;
        TabParts& parts = tabs_[static_cast<size_t>(i)];
        if (Ui::RawImage* artwork = parts.Artwork.Get()) artwork->SetColor(on ? White : QuietTint);
        if (Ui::Text* label = parts.Label.Get()) label->SetColor(on ? GoldInk : White);
        if (Ui::Node* mark = parts.Mark.Get()) mark->SetActive(on);
    }
}

void LobbyBattleControls::Start() {
    // The order must match Modes: challenge, versus, co-op. Pointers avoid copying all three
    // actions to run one.
    const std::function<void()>* actions[ModeCount] = {&context_.StartChallenge, &context_.StartVersus,
                                                       &context_.StartCoop};
    // Copied first: a start replaces the screen, and this page with it.
    const std::function<void()> action = *actions[selected_];
    if (action) action();
}

// Public, so it checks the flag itself instead of relying on the plate's button being disabled.
void LobbyBattleControls::OpenLeague() {
    if (!leagueLink_) return;
    // Copied before the call for the same reason as in Start: the action may take this component
    // away.
    const std::function<void()> action = context_.ShowLeague;
    if (action) action();
}

// Null for an index out of range and also when the tab's node is gone.
Ui::Node* LobbyBattleControls::Tab(int32_t mode) const {
    if (mode < 0 || mode >= ModeCount) return nullptr;
    return tabs_[static_cast<size_t>(mode)].Root.Get();
}

namespace {

// A left-aligned card text. A fitMin of 0 keeps the given size; a positive one lets the text
// shrink from size down to fitMin, as the trophy title does from 37 to 19.
Ui::Text& CardLabel(std::string name, Ui::Node& parent, std::string_view value, float size, Color color,
                    Platform::Vector2 min, Platform::Vector2 max, int32_t fitMin) {
    Ui::Text& label =
        LobbyChrome::Label(std::move(name), parent, value, size, color, min, max, Ui::TextAnchor::MiddleLeft);
    if (fitMin > 0) label.SetBestFit(true, fitMin, static_cast<int32_t>(size));
    return label;
}

// A card made a button: the click sound, then the action.
void CardButton(Ui::Image& card, std::function<void()> action) {
    auto& button = card.GetNode().AddComponent<Ui::Button>();
    button.SetTargetGraphic(&card);
    // Set on the button after its target graphic, so the card serves as the face for its press
    // states.
    UI::CrystalUi::OpaqueStates(button);
    button.AddClickListener([action = std::move(action)] {
        Audio::GameAudioService::PlayUiClick();
        if (action) action();
    });
}

// Reads the profile without a check; BuildInSteps has already refused a context without one.
// RefreshTrophies finds "TrophyRoad", "Rating" and "TrophyProgressTrack/Fill" by name, so renaming
// one here quietly stops its updates.
void BuildTrophyCard(Ui::Node& safe, const LobbyHomeContext& context) {
    const int32_t rating = context.Profile->PvPRating;
    Ui::Image& card = UI::UiFactory::Panel("TrophyRoad", safe, White, {0.025f, 0.811f}, {0.555f, 0.894f});
    UI::CrystalUi::Surface(card, 2);
    LobbyChrome::Icon(card.GetNode(), LobbyIcon::Trophy, {0.04f, 0.18f}, {0.27f, 0.88f});
    CardButton(card, context.OpenTrophyRoad);
    CardLabel("Title", card.GetNode(), "里程碑", 37, LobbyHomeView::TrophyTitleInk, {0.29f, 0.565f}, {0.94f, 0.906f},
              19);
    CardLabel("Rating", card.GetNode(), LobbyHomeFigures::TrophyRatingText(rating), 28, LobbyHomeView::TrophyRatingInk,
              {0.29f, 0.323f}, {0.94f, 0.586f}, 17);
    // Clamped the same way as inside TrophyTarget, so the bar and the text agree. The target is at
    // least 100, so the division never meets zero: a rating of -20 gives 0 / 100.
    const int32_t shown = std::max(rating, 0);
    Ui::Node& track = UI::CommercialUi::ProgressTrack("TrophyProgressTrack", card.GetNode(),
                                                      static_cast<float>(shown) /
                                                          static_cast<float>(LobbyHomeFigures::TrophyTarget(rating)),
                                                      LobbyHomeView::TrophyFill, {0.29f, 0.2f}, {0.91f, 0.33f});
    if (auto* bar = track.GetComponent<Ui::Image>()) {
        bar->SetColor({0.015f, 0.055f, 0.12f, 1});
        bar->SetRaycastTarget(false);
    }
    // The shine is a child of the fill with relative anchors, so it stretches along when
    // RefreshTrophies moves the fill's right edge.
    if (Ui::Node* fill = track.FindChild("Fill")) {
        Ui::Image& shine = UI::UiFactory::Panel("Shine", *fill, {1, 1, 0.68f, 0.48f}, {0.025f, 0.54f}, {0.975f, 0.88f});
        shine.SetSprite(UI::CrystalUi::StyleSprite(0));
        shine.SetType(Ui::ImageType::Sliced);
        shine.SetRaycastTarget(false);
    }
}

// Also needs a profile that is not null. The card's text and its light come from the same
// available count: one or more chests give the claim line and light the icon.
void BuildChestCard(Ui::Node& safe, const LobbyHomeContext& context) {
    Ui::Image& card = UI::CrystalUi::Card("AncientChest", safe, {0.575f, 0.811f}, {0.975f, 0.894f}, 0);
    CardButton(card, context.OpenAncientChest);
    Ui::Image& icon = LobbyChrome::Icon(card.GetNode(), LobbyIcon::Chest, {0.035f, 0.09f}, {0.33f, 0.9f});
    CardLabel("Title", card.GetNode(), "遠古寶箱", 32, UI::CrystalUi::Ink(), {0.35f, 0.52f}, {0.96f, 0.86f}, 0);
    // Passes no best-fit range, because FitLine below does the fitting once the text is in place.
    Ui::Text& progress = CardLabel("Progress", card.GetNode(), LobbyHomeView::ChestText(*context.Profile), 26,
                                   UI::CrystalUi::Ink(), {0.35f, 0.19f}, {0.967f, 0.53f}, 0);
    // Already in the selected language, numbers and all; a language switch writes it again.
    UI::VexmoorText::Reformat(progress, [text = LobbyHomeView::ChestFigures(*context.Profile)] {
        return UI::GameLanguage::TranslateNumbers(text());
    });
    UI::GameLanguage::FitLine(progress, 17);
    if (Core::Profile::PlayerService::AvailableAncientChests(*context.Profile) >= 1)
        UI::AvailableChestLight::Attach(icon.GetNode());
}

void BuildStarChartEntry(Ui::Node& safe, const LobbyHomeContext& context) {
    if (context.BuildChartEntry) context.BuildChartEntry(safe);
}

// Press feedback on every button under the safe area, its click held until the press settles.
void AddPressFeedback(Ui::Node& node) {
    // Handles the node before its children, so a button nested inside another gets feedback of its
    // own.
    if (node.GetComponent<Ui::Button>()) UI::UiButtonFeedback::Attach(node).DelayNavigationUntilRelease();
    for (size_t i = 0; i < node.ChildCount(); ++i) AddPressFeedback(node.Child(i));
}

} // namespace

// Runs one step per call and reports whether more remain. The call that runs the last of three
// steps already returns false, so a host looping on the result makes no extra call.
bool LobbyHomeSteps::Next() {
    if (Done()) return false;
    // The index moves on before the step runs, so a step that calls back into Next cannot start
    // itself again.
    steps_[next_++]();
    return !Done();
}

// Only prepares the work: the screen stays untouched until Next is called. The context is copied
// into shared storage, but its Profile is a plain pointer, so the profile must live until the last
// step has run.
LobbyHomeSteps LobbyHomeView::BuildInSteps(Ui::Node& screen, LobbyHomeContext context) {
    LobbyHomeSteps steps;
    // An empty step list is already done, so Next returns false at once.
    if (!context.Profile) return steps;
    // Shared by the steps; the page's components keep their own copies.
    auto model = std::make_shared<LobbyHomeContext>(std::move(context));
    Ui::Ref<Ui::Node> root = &screen;
    // A shared handle, because steps 2 and 3 are created before step 1 has made the safe area. A
    // plain copy taken now would stay empty.
    auto safe = std::make_shared<Ui::Ref<Ui::Node>>();
    steps.steps_.push_back([root, safe, model] {
        Ui::Node* screenNode = root.Get();
        // The host may spread the steps over frames, and the screen can be gone by then. The safe
        // area's handle then stays empty and the later steps do nothing.
        if (!screenNode) return;
        // The screen's own image turns transparent so that it does not tint the page.
        if (auto* image = screenNode->GetComponent<Ui::Image>()) image->SetColor(Color::Clear());
        UI::CrystalUi::Background(*screenNode, "LobbyArenaArtwork", ArenaResource);
        Ui::Node& area = UI::UiFactory::Rect(std::string(SafeAreaName), *screenNode, {0, 0}, {1, 1});
        area.AddComponent<UI::SafeAreaFitter>();
        *safe = &area;
        BuildTrophyCard(area, *model);
        BuildChestCard(area, *model);
    });
    steps.steps_.push_back([safe, model] {
        if (Ui::Node* area = safe->Get()) HomePassStrip::Build(*area, *model);
    });
    steps.steps_.push_back([safe, model] {
        Ui::Node* area = safe->Get();
        if (!area) return;
        LobbyBattleControls::Build(*area, *model);
        BuildStarChartEntry(*area, *model);
        // The layout is bound after the controls, pass strip and cards exist, as it works on the
        // tree below the safe area.
        UI::PageLayoutBinding::Bind(*area, "home");
        area->AddComponent<HarborLayout>().Bind(*area, *model);
        area->AddComponent<LiveLobbyEntries>().Bind(*area, *model);
        // Last on purpose: the walk reaches just the buttons that exist at this moment.
        AddPressFeedback(*area);
    });
    return steps;
}

// Runs all steps within one call. On a fresh screen without a profile no safe area is created, so
// the answer is null.
LobbyBattleControls* LobbyHomeView::Build(Ui::Node& screen, LobbyHomeContext context) {
    LobbyHomeSteps steps = BuildInSteps(screen, std::move(context));
    while (steps.Next()) {}
    Ui::Node* safe = screen.FindChild(SafeAreaName);
    return safe ? safe->GetComponent<LobbyBattleControls>() : nullptr;
}

std::string LobbyHomeView::ChestText(const Core::Profile::PlayerProfile& profile) {
    return UI::GameLanguage::TranslateNumbers(ChestFigures(profile)());
}

// Captures the three numbers by value, so the returned function stays valid without the profile
// and repeats the same figures after a language switch.
std::function<std::string()> LobbyHomeView::ChestFigures(const Core::Profile::PlayerProfile& profile) {
    return [available = Core::Profile::PlayerService::AvailableAncientChests(profile),
            cleared = Core::Profile::PlayerService::ClearedCoopWaves(profile), claimed = profile.AncientChestsClaimed] {
        return LobbyHomeFigures::ChestProgressText(available, cleared, claimed);
    };
}

// Updates the rating text and the bar separately, so one missing node does not stop the other. For
// 250 trophies they become "250 / 300" and a right edge of about 0.825.
void LobbyHomeView::RefreshTrophies(Ui::Node& screen, int32_t trophies) {
    Ui::Node* card = screen.Find(std::string(SafeAreaName) + "/TrophyRoad");
    if (!card) return;
    if (Ui::Node* rating = card->FindChild("Rating"))
        if (auto* text = rating->GetComponent<Ui::Text>()) text->SetText(LobbyHomeFigures::TrophyRatingText(trophies));
    if (Ui::Node* fill = card->Find("TrophyProgressTrack/Fill")) {
        Ui::RectTransform& rect = fill->Transform();
        // Moves the right edge alone; the top anchor is read back and kept.
        rect.SetAnchorMax({LobbyHomeFigures::TrophyFillRight(trophies), rect.AnchorMax().y});
    }
}

void LobbyHomeView::RefreshAvatar(Ui::Node& screen, const Core::Profile::PlayerProfile& profile) {
    Ui::Node* chip = screen.Find(std::string(SafeAreaName) + "/LobbyTopBar/AccountChip");
    if (!chip) return;
    if (Ui::Node* avatar = chip->FindChild("PlayerAvatar")) {
        // The old avatar is hidden and destroyed before the new one is built, so the chip never
        // shows both. The pointer must not be used after this.
        avatar->SetActive(false);
        avatar->DestroyImmediate();
    }
    // An empty id falls back to "flare". The view points into the profile's own string, so no copy
    // is made.
    LobbyTopBar::BuildAvatar(*chip, profile.AvatarUnitId.empty() ? std::string_view("flare")
                                                                 : std::string_view(profile.AvatarUnitId));
}

namespace {

// Searches the whole subtree, as the badge may sit at any depth. A match needs both the name
// "Count" and a text component; its parent is taken to be the badge and is hidden at 0.
void ShowBadgeCounts(Ui::Node& node, int32_t count) {
    if (node.Name() == "Count")
        if (auto* text = node.GetComponent<Ui::Text>()) {
            text->SetText(UI::CommercialUi::BadgeText(count));
            if (Ui::Node* badge = node.Parent()) badge->SetActive(count > 0);
            // Ends this branch alone; the callers' loops go on to the siblings.
            return;
        }
    for (size_t i = 0; i < node.ChildCount(); ++i) ShowBadgeCounts(node.Child(i), count);
}

} // namespace

void LobbyHomeView::RefreshMissionShortcuts(Ui::Node& screen, const Core::Missions::MissionSummary& daily,
                                            const Core::Missions::MissionSummary& newPlayer) {
    const std::pair<std::string_view, int32_t> shortcuts[] = {{"DailyMissionQuick", daily.Claimable},
                                                              {"NewPlayerMissionQuick", newPlayer.Claimable}};
    // A shortcut that is not on the page is skipped, and the other is still updated.
    for (const auto& [name, count] : shortcuts)
        if (Ui::Node* shortcut = screen.Find(std::string(SafeAreaName) + "/" + std::string(name)))
            ShowBadgeCounts(*shortcut, count);
}

// The anchors run from (x, y) to (xx, yy). The button keeps its picture when the atlas is loaded
// and gets a drawn plate otherwise; the caption and badge are added in both cases.
Ui::Button& LobbyHomeView::Shortcut(Ui::Node& root, std::string name, std::string_view title, int32_t artworkIndex,
                                    float y, float yy, int32_t claimable, std::function<void()> action, float x,
                                    float xx) {
    // Read now, because name is moved into the button below.
    const bool timed = name == "LobbyEntry_timed-missions";
    // Texture rows count from the bottom: index 0 gives 2/3, the top third, and index 2 gives 0.
    const float row = static_cast<float>(2 - artworkIndex) / 3.0f;
    Ui::Button& button = LobbyIllustratedControls::Button(
        std::move(name), root, ShortcutAtlas, {0, row, 1, 1.0f / 3.0f}, 1, {x, y}, {xx, yy}, std::move(action), 0.22f);
    Ui::Node& node = button.GetNode();
    // The atlas is authored art; without it each row wears a drawn plate and its lobby symbol.
    Ui::Node* emblem = node.FindChild("EmblemBounds");
    // Both nodes must exist and the atlas must have no texture before the drawn fallback is used.
    if (Ui::Node* artwork = node.Find("ArtworkArea/Artwork");
        emblem && artwork && LobbyIllustratedControls::Texture(ShortcutAtlas).id == 0) {
        static constexpr LobbyIcon Rows[3] = {LobbyIcon::Mission, LobbyIcon::Pass, LobbyIcon::Chest};
        Ui::Image& plate =
            UI::CrystalUi::Card("Plate", node, {0.04f, 0.02f}, {0.96f, 0.98f}, artworkIndex == 1 ? 1 : 0);
        plate.SetRaycastTarget(false);
        // The plate is created after the button's other children, so it is moved to the front of
        // the order to be drawn behind them.
        plate.GetNode().SetAsFirstSibling();
        // The clamp keeps an index outside 0 to 2 from reading past the three icons.
        LobbyChrome::Icon(*emblem, Rows[std::clamp(artworkIndex, 0, 2)], {0.18f, 0.12f}, {0.82f, 0.88f});
        // The emblem now starts at 0.28, exactly where the caption below it ends.
        emblem->Transform().SetAnchors({0, 0.28f}, {1, 0.96f});
    }
    if (timed)
        if (Ui::Node* art = node.Find("EmblemBounds/Artwork")) UI::EnamelGlint::Festival(*art);
    // Inside the plate's rim: a long title shrinks on its one line rather than crossing the border.
    Ui::Node& caption = UI::UiFactory::Rect("Caption", node, {0.08f, 0.015f}, {0.92f, 0.28f});
    Ui::Text& label =
        LobbyChrome::Label("Title", caption, title, 25, White, {0, 0}, {1, 1}, Ui::TextAnchor::MiddleCenter);
    label.SetFontStyle(Ui::FontStyle::Bold);
    UI::GameLanguage::FitLine(label, 15);
    // Built with at least 1 and hidden below when nothing is claimable, so the badge is there for
    // RefreshMissionShortcuts to fill and show later.
    Ui::Node& badge = UI::CommercialUi::NotificationBadge(node, std::max(claimable, 1));
    // Anchors above 1 let the badge stick out past the button's top right corner.
    badge.Transform().Place({0.72f, 0.76f}, {1.05f, 1.08f});
    if (Ui::Node* count = badge.FindChild("Count"))
        if (auto* text = count->GetComponent<Ui::Text>()) text->SetFontSize(23);
    badge.SetActive(claimable > 0);
    return button;
}

} // namespace Pelloran::Screens::Lobby
