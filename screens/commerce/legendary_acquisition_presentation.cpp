/*
 * Shows a queue of legendary heroes or S-grade modules on a full-screen layer, one at a time, then
 * removes the layer and runs a callback. The entry points filter the items, store them and then
 * build the layer once; its nodes are reused while the portrait is rebuilt for each item. A clock
 * that restarts with each item drives everything: Update derives the fades, the rise, the burst
 * and the step to the next item from it, and a tap merely moves it forward. One instance holds
 * heroes or modules, never both, and a non-empty module list decides which.
 */
#include "screens/commerce/legendary_acquisition_presentation.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "core/overclock/overclock_catalog.h"
#include "core/overclock/overclock_module_definition.h"
#include "platform/base/numbers.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "ui/kit/artwork_uv_cover.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_motion_policy.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"
#include "visuals/balls/hero_ball_portrait.h"

namespace Pelloran::Screens::Commerce {

namespace {

using MetaArt::CartoonRewardStyle;
using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Node;
using Platform::Canvas::Text;
using Platform::Canvas::TextAnchor;

constexpr std::string_view HeroTitle = "傳奇降臨";
constexpr std::string_view ModuleTitle = "S 級獲得";
constexpr std::string_view SkipHint = "輕觸繼續";

using Platform::Numbers::Clamp01;

// The name and the counter stand on the pale chamber itself, where the kit's light ink would vanish:
// they take the kit's deep blue, and a softened one for the counter.
Color DeepInk() { return UI::CrystalUi::InkOn(2); }
Color DeepMutedInk() {
    // Each channel goes 30% of the way from the deep ink to the muted one: from 0.2 towards 0.6 it
    // stops at 0.32. Alpha is fixed at 1.
    const Color deep = DeepInk(), muted = UI::CrystalUi::MutedInk();
    return {deep.r + (muted.r - deep.r) * 0.3f, deep.g + (muted.g - deep.g) * 0.3f, deep.b + (muted.b - deep.b) * 0.3f,
            1};
}

// The chamber's picture: a shipped file, else the kit's painting of it once made; blank without either,
// so the layer's own pale colour shows.
void ShowChamber(Platform::Canvas::RawImage& image) {
    const std::string_view resource = CartoonRewardStyle::RewardBackgroundResource;
    // Comes before both lookups, so that a painting made by this call can already be found.
    CartoonRewardStyle::PrepareBackdrop();
    std::optional<Platform::Canvas::TextureHandle> texture = UI::KitTextures::Authored(resource);
    if (!texture) {
        // The picture is already painted at this point, so it is fetched under its own size and
        // the painter handed over has nothing to draw.
        if (const UI::IconCanvas* painted = UI::KitTextures::Painted(resource))
            texture = UI::KitTextures::Get(resource, painted->Width(), painted->Height(), [](UI::IconCanvas&) {});
    }
    if (!texture || texture->id == 0) {
        image.SetColor({1, 1, 1, 0});
        return;
    }
    image.SetTexture(*texture);
    // The cover needs the picture's width-to-height ratio; the floor of 1 keeps a zero height from
    // dividing by zero.
    image.GetNode().AddComponent<UI::ArtworkUvCover>().Initialize(
        {0, 0, 1, 1}, static_cast<float>(texture->width) / static_cast<float>(std::max(1, texture->height)));
}

Text& Label(std::string name, Node& parent, std::string_view value, float size, Vector2 min, Vector2 max, Color ink) {
    Text& label = UI::UiFactory::Text(std::move(name), parent, value, size, ink, TextAnchor::MiddleCenter, min, max);
    label.SetFontStyle(Platform::Canvas::FontStyle::Bold);
    // The limit handed over is never above the label's own size: 45 and 26 both give 22, while 18
    // would give 18.
    UI::GameLanguage::FitLine(label, std::min(22, static_cast<int32_t>(size)));
    return label;
}

// Goes from the last child to the first, so the remaining indices stay valid if a child leaves the
// list at once. Each is switched off first, so it is out of sight even if its destruction comes
// later.
void Clear(Node& node) {
    for (size_t i = node.ChildCount(); i > 0; --i) {
        Node& child = node.Child(i - 1);
        child.SetActive(false);
        child.Destroy();
    }
}

} // namespace

// The result has no items and no content yet: the caller must store its list and then call Build.
LegendaryAcquisitionPresentation& LegendaryAcquisitionPresentation::Create(Node& parent, std::string name) {
    Node& layer = UI::UiFactory::Panel(std::move(name), parent, LayerColor, {0, 0}, {1, 1}).GetNode();
    auto& canvas = UI::CombatVisualLayers::ConfigureModalLayer(&layer);
    // Raises the order but never lowers it: 400 becomes 510, 600 stays.
    if (canvas.SortingOrder() < LeastSortingOrder) canvas.SetSortingOrder(LeastSortingOrder);
    layer.AddComponent<UI::RewardOverlayViewport>();
    return layer.AddComponent<LegendaryAcquisitionPresentation>();
}

// Null entries are skipped, and order and duplicates are kept. The shared pointers hold the
// definitions for as long as the presentation shows them. With nothing to show, the callback runs
// before this returns, so a caller must not count on having the pointer by then.
LegendaryAcquisitionPresentation*
LegendaryAcquisitionPresentation::Play(Node* parent,
                                       const std::vector<std::shared_ptr<const Core::Units::UnitDefinition>>& units,
                                       std::function<void()> completed) {
    std::vector<std::shared_ptr<const Core::Units::UnitDefinition>> legendary;
    for (const auto& unit : units)
        if (unit && unit->Rarity() == Core::Units::UnitRarity::Legendary) legendary.push_back(unit);
    if (legendary.empty() || !parent) {
        if (completed) completed();
        return nullptr;
    }
    auto& presentation = Create(*parent, "LegendaryAcquisitionReveal");
    // Has to be stored before Build, which picks its layout from the lists and shows the first
    // item at once.
    presentation.units_ = std::move(legendary);
    presentation.Build(std::move(completed));
    return &presentation;
}

LegendaryAcquisitionPresentation* LegendaryAcquisitionPresentation::PlayModules(
    Node* parent, const std::vector<MetaArt::OverclockPresentationItem>& modules, std::function<void()> completed) {
    std::vector<MetaArt::OverclockPresentationItem> grade;
    // The grade must be exactly "S"; the items are copied, so the caller's list may go away.
    for (const auto& item : modules)
        if (item.Grade == "S") grade.push_back(item);
    if (grade.empty() || !parent) {
        if (completed) completed();
        return nullptr;
    }
    auto& presentation = Create(*parent, "SModuleAcquisitionReveal");
    presentation.modules_ = std::move(grade);
    presentation.Build(std::move(completed));
    return &presentation;
}

// Empty when the index is out of range. The index never moves past the last item, so after the end
// this still names the last one shown.
std::string LegendaryAcquisitionPresentation::CurrentRewardId() const {
    if (!modules_.empty()) return index_ < modules_.size() ? modules_[index_].Id : std::string();
    return index_ < units_.size() && units_[index_] ? units_[index_]->Id() : std::string();
}

void LegendaryAcquisitionPresentation::Build(std::function<void()> completed) {
    completed_ = std::move(completed);
    Node& layer = GetNode();
    group_ = layer.GetComponent<Platform::Canvas::CanvasGroup>();
    // Invisible until the first Update, which sets the alpha from the clock.
    if (auto* group = group_.Get()) group->SetAlpha(0);

    Node& backdrop = UI::UiFactory::Rect("ImportedLegendaryBackdrop", layer, {0, 0}, {1, 1});
    // Puts the chamber behind everything else on the layer.
    backdrop.SetAsFirstSibling();
    auto& art = backdrop.AddComponent<Platform::Canvas::RawImage>();
    art.SetRaycastTarget(false);
    ShowChamber(art);

    Node& content = CartoonRewardStyle::SafeContent(layer);
    content_ = &content;
    title_ = &CartoonRewardStyle::Heading(content, "LegendaryTitle", HeroTitle);

    UI::UiFactory::CirclePanel("AcquisitionHalo", content, HaloColor, {0.09f, 0.3f}, {0.91f, 0.77f})
        .GetComponent<Platform::Canvas::Image>()
        ->SetRaycastTarget(false);

    Node& portraits = UI::UiFactory::Rect("LegendaryPortraits", content, {0.14f, 0.32f}, {0.86f, 0.75f});
    portraits_ = &portraits;
    portraitGroup_ = &portraits.AddComponent<Platform::Canvas::CanvasGroup>();

    // A module's name stands on a card that ShowModule frames to match the grade. A hero's name
    // stands straight on the chamber, hence the deep ink, and plate_ stays null.
    if (!modules_.empty()) {
        Node& plate =
            UI::CrystalUi::Card("AcquiredModulePlate", content, {0.16f, 0.225f}, {0.84f, 0.307f}, 0).GetNode();
        plate_ = &plate;
        nameLabel_ = &Label("AcquisitionName", plate, "", 45, {0.07f, 0.08f}, {0.93f, 0.92f}, UI::CrystalUi::Ink());
    } else {
        nameLabel_ = &Label("AcquisitionName", content, "", 45, {0.06f, 0.22f}, {0.94f, 0.3f}, DeepInk());
    }

    Text& counter = UI::UiFactory::Text("AcquisitionCount", content, "", 24, DeepMutedInk(), TextAnchor::MiddleCenter,
                                        {0.1f, 0.17f}, {0.9f, 0.22f});
    UI::VexmoorText::Literal(counter);
    counter_ = &counter;

    Node& continuePlate = UI::CrystalUi::Card("ContinuePlate", content, {0.3f, 0.07f}, {0.7f, 0.14f}, 0).GetNode();
    continuePlate.GetComponent<Platform::Canvas::Image>()->SetRaycastTarget(false);
    Label("SkipHint", continuePlate, SkipHint, 26, {0.03f, 0.08f}, {0.97f, 0.92f}, UI::CrystalUi::Ink())
        .SetFontStyle(Platform::Canvas::FontStyle::Normal);

    // The button sits on the layer itself, so a tap anywhere on it counts. It has no transition,
    // since its target graphic is the full-screen background, which would otherwise change with
    // every press.
    auto& button = layer.AddComponent<Platform::Canvas::Button>();
    button.SetTargetGraphic(layer.GetComponent<Platform::Canvas::Image>());
    button.SetTransition(Platform::Canvas::Selectable::Transition::None);
    button.AddClickListener([this] { RequestSkip(); });

    // Last, because it fills the labels and the portrait area made above.
    ShowCurrent();
}

// Replaces the portrait and restarts the clock. If the portrait area is gone it returns before the
// restart, so the clock stays past its end and Update runs through the remaining items one per
// frame until it finishes.
void LegendaryAcquisitionPresentation::ShowCurrent() {
    Node* portraits = portraits_.Get();
    if (!portraits) return;
    Clear(*portraits);
    if (!modules_.empty()) {
        if (index_ < modules_.size()) ShowModule(modules_[index_]);
    } else if (index_ < units_.size() && units_[index_]) {
        ShowHero(*units_[index_]);
    }
    if (Text* counter = counter_.Get()) {
        const size_t count = Count();
        // A single item gets no counter; the second of three reads "2 / 3".
        counter->SetText(count < 2 ? std::string() : std::to_string(index_ + 1) + " / " + std::to_string(count));
    }
    // Repeated for each item because its portrait brings new graphics. None of them may catch a
    // tap, which has to reach the button on the layer; the layer's own image lies outside the
    // content and is left alone.
    if (Node* content = content_.Get()) {
        std::vector<Platform::Canvas::Graphic*> graphics;
        content->GetComponentsInChildren(graphics, true);
        for (Platform::Canvas::Graphic* graphic : graphics) graphic->SetRaycastTarget(false);
    }
    elapsed_ = 0;
    burstShown_ = false;
    // Both groups start at 0, so the new item cannot flash at full strength before the next
    // Update.
    if (auto* group = group_.Get()) group->SetAlpha(0);
    if (auto* group = portraitGroup_.Get()) group->SetAlpha(0);
}

// Relies on ShowCurrent having checked portraits_, which is used here without a test. An id the
// catalogue does not know still shows its name and grade, with the artwork switched off and the
// frame of a non-amplifier.
void LegendaryAcquisitionPresentation::ShowModule(const MetaArt::OverclockPresentationItem& item) {
    if (Text* title = title_.Get()) title->SetText(ModuleTitle);
    if (Text* name = nameLabel_.Get()) name->SetText(item.Name);
    const auto* definition = Core::Overclock::OverclockCatalog::Find(item.Id);
    const bool amplifier = definition && definition->Category == Core::Overclock::OverclockCategory::Amplifier;
    if (Node* plate = plate_.Get()) MetaArt::ModulePresentationStyle::Frame(*plate, item.Grade, amplifier);
    Node& portraits = *portraits_;
    auto& artwork = MetaArt::ModuleArtworkView::Create(portraits, {0.07f, 0.04f}, {0.93f, 0.92f});
    if (definition)
        MetaArt::ModuleArtworkView::Bind(artwork, *definition, true);
    else
        artwork.SetEnabled(false);
    auto& letter = MetaArt::ModulePresentationStyle::Grade(portraits, {0.69f, 0.72f}, {0.98f, 1});
    // A constant is enough here, as PlayModules lets no other grade through.
    MetaArt::ModulePresentationStyle::BindGrade(letter, "S");
}

void LegendaryAcquisitionPresentation::ShowHero(const Core::Units::UnitDefinition& hero) {
    if (Text* title = title_.Get()) title->SetText(HeroTitle);
    if (Text* name = nameLabel_.Get()) name->SetText(hero.DisplayName());
    // A child of the portrait area, so the next ShowCurrent clears it away.
    Node& holder = UI::UiFactory::Rect("AcquiredPortrait", *portraits_, {0.04f, 0.04f}, {0.96f, 0.96f});
    const Core::Units::BallVisualDefinition* look = hero.DefaultVisual();
    Visuals::HeroBallPortrait portrait(holder);
    // A hero without a default visual falls back to its display colour.
    portrait.Bind(look, hero.Id(), look ? look->FallbackBodyColor() : hero.DisplayColor());
}

void LegendaryAcquisitionPresentation::Update(float unscaledDeltaTime) {
    if (finished_) return;
    // A zero, negative, infinite or NaN step is left out. An infinite or NaN clock would fail the
    // "still running" test below and end the item at once.
    if (std::isfinite(unscaledDeltaTime) && unscaledDeltaTime > 0) elapsed_ += unscaledDeltaTime;
    const float a = Clamp01(elapsed_ / RiseSeconds);
    const float e = CartoonRewardStyle::Ease(a);
    // The lower of two ramps wins: at 0.06 s the fade-in gives 0.5, in between both are 1, and at
    // 1.25 s the fade-out gives 0.5. This happens for each item, not just for the first and last.
    if (auto* group = group_.Get())
        group->SetAlpha(
            std::min(Clamp01(elapsed_ / FadeInSeconds), Clamp01((DurationSeconds - elapsed_) / FadeOutSeconds)));
    const bool reduced = UI::UiMotionPolicy::ReducedEffects();
    if (auto* group = portraitGroup_.Get()) group->SetAlpha(e);
    if (Node* portraits = portraits_.Get()) {
        // As e goes from 0 to 1 the factor grows from 0.82 to 1 and the offset from -24 to 0; at
        // 0.5 they are 0.91 and -12. Reduced effects hold scale and position still, but the fades
        // and the burst go on.
        const float scale = reduced ? 1.0f : CartoonRewardStyle::Pop(a) * (0.82f + 0.18f * e);
        portraits->Transform().SetLocalScale({scale, scale, 1});
        portraits->Transform().SetAnchoredPosition({0, reduced ? 0.0f : RiseDistance * e - RiseDistance});
    }
    // Tested with "at least", so a long frame that jumps over the moment still plays the burst;
    // the flag keeps it to one per item.
    if (!burstShown_ && elapsed_ >= BurstSeconds) {
        burstShown_ = true;
        MetaArt::CartoonRewardBurst::Play(portraits_.Get(), BurstColor);
    }
    if (elapsed_ < DurationSeconds) return;
    // Checked before the index moves, so the index stays valid. Time beyond the duration is
    // dropped by the restart, so even a very long frame advances by one item at most.
    if (index_ + 1 >= Count()) {
        Finish();
        return;
    }
    ++index_;
    ShowCurrent();
}

// Ends the current item, not the whole queue. Taps in an item's first 0.25 s are ignored. A tap at
// 0.5 s moves the clock to 1.15 s, leaving the 0.2 s fade-out to play; at 1.25 s the maximum keeps
// the clock where it is instead of turning it back.
void LegendaryAcquisitionPresentation::RequestSkip() {
    if (finished_ || elapsed_ < EarliestSkipSeconds) return;
    elapsed_ = std::max(elapsed_, DurationSeconds - FadeOutSeconds);
}

void LegendaryAcquisitionPresentation::Finish() {
    if (finished_) return;
    finished_ = true;
    // Taken out before the node is switched off, because OnDisable clears completed_ and the
    // callback would be lost.
    auto completed = std::move(completed_);
    completed_ = nullptr;
    GetNode().SetActive(false);
    GetNode().Destroy();
    // Runs last and from the local copy, so it needs nothing from this object, which is already
    // being destroyed. The finished flag set above keeps it from running twice.
    if (completed) completed();
}

} // namespace Pelloran::Screens::Commerce
