/*
 * Turns a reward into what the player sees: a translated name, an icon built as canvas nodes, and
 * the stamp laid over a claimed reward. Entry joins the first two in one row, taking its text from
 * Name and its picture from Icon, which picks by reward type between shop icons, hero thumbnails
 * and the shard pictures. Sprites and the seal's artwork come from the painters at the top, under
 * fixed names. An animated seal is handed to RewardSealImpact, which poses it over time and
 * switches itself off at the end.
 */
#include "screens/meta_art/pass_reward_visuals.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/overclock/overclock_catalog.h"
#include "platform/base/numbers.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "ui/kit/hero_thumbnail_source.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/shop_style_ui.h"
#include "ui/kit/style_kit_paint.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_motion_policy.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::MetaArt {

using namespace Platform::Canvas;
using Core::Rewards::RewardDefinition;
using Core::Rewards::RewardType;
using Platform::Color;
using Platform::Vector2;
using Paint = UI::StyleKitPaint;

namespace {

// The light and dark ends of the gold used by the placeholder, the fragment badge and the seal;
// the star core takes only the dark one. A change here recolours them together.
constexpr Color Gilt{1, 0.86f, 0.45f, 1}, GiltDeep{0.72f, 0.45f, 0.12f, 1};

SpriteRef Painted(const char* name, int32_t size, const UI::KitTextures::Painter& paint) {
    return Paint::SlicedSprite(name, size, 0, paint);
}

// The white panel leaves the sprite's own colours untinted. Preserved aspect means the sprite fits
// inside the anchors instead of stretching to them, and with raycasts off a picture never takes a
// tap meant for the control under it.
Image& Picture(std::string name, Node& parent, SpriteRef sprite, Vector2 min, Vector2 max) {
    Image& image = UI::UiFactory::Panel(std::move(name), parent, Color::White(), min, max);
    image.SetSprite(std::move(sprite));
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

// Stands in for a hero portrait in both Icon and Shard. Layers go from back to front: the dark
// ball of radius 46 over the gold one of radius 54 leaves a gold rim 8 wide.
SpriteRef PlaceholderSprite() {
    return Painted("ShardPlaceholder", 128, [](UI::IconCanvas& b) {
        Paint::Glow(b, {64, 64}, 64, {1, 0.8f, 0.35f, 0.35f});
        Paint::Ball(b, {64, 64}, 54, Gilt, GiltDeep);
        Paint::Ball(b, {64, 64}, 46, {0.28f, 0.2f, 0.58f, 1}, {0.06f, 0.07f, 0.2f, 1});
        Paint::Ring(b, {64, 64}, 46, 2, {1, 0.95f, 0.75f, 0.8f});
        Paint::Star(b, {64, 62}, 26, 11, {0.62f, 0.5f, 0.95f, 0.7f}, {0.4f, 0.3f, 0.75f, 0.7f});
        Paint::Sparkle(b, {88, 92}, 12, {1, 1, 1, 0.8f});
    });
}

SpriteRef StarCoreSprite() {
    return Painted("ShardStarCore", 64, [](UI::IconCanvas& b) {
        Paint::Glow(b, {32, 32}, 32, {1, 0.85f, 0.4f, 0.6f});
        Paint::Star(b, {32, 31}, 24, 10, {1, 0.97f, 0.75f, 1}, GiltDeep);
    });
}

SpriteRef FragmentBadgeSprite() {
    return Painted("FragmentBadge", 64, [](UI::IconCanvas& b) {
        Paint::Polygon(b, {{32, 2}, {62, 32}, {32, 62}, {2, 32}}, Gilt, GiltDeep);
        // Each corner lies 5 units inside the gold diamond's, so the gold stays visible as an even
        // edge.
        Paint::Polygon(b, {{32, 7}, {57, 32}, {32, 57}, {7, 32}}, {0.6f, 0.44f, 0.98f, 1}, {0.26f, 0.14f, 0.56f, 1});
        // A broken shard: two slivers with a gap between them.
        Paint::Polygon(b, {{24, 18}, {33, 24}, {28, 44}, {20, 36}}, {1, 1, 1, 1}, {0.82f, 0.9f, 1, 1});
        Paint::Polygon(b, {{36, 22}, {44, 28}, {40, 46}, {32, 42}}, {1, 1, 1, 1}, {0.82f, 0.9f, 1, 1});
    });
}

SpriteRef ChoiceShardSprite() {
    return Painted("ChoiceShard", 256, [](UI::IconCanvas& b) {
        Paint::Glow(b, {128, 124}, 124, {0.75f, 0.55f, 1, 0.45f});
        const Color lit{0.95f, 0.86f, 1, 1}, mid{0.62f, 0.42f, 0.98f, 1}, deep{0.3f, 0.16f, 0.62f, 1};
        // The facets share corners: the two large ones meet along x = 128, and each side sliver
        // reuses an outer edge of its neighbour. Move a shared corner in every polygon that has
        // it, or a gap opens. Light colours on one half and dark on the other give the crystal its
        // lit side.
        Paint::Polygon(b, {{128, 24}, {196, 110}, {150, 232}, {128, 236}}, mid, deep);
        Paint::Polygon(b, {{128, 24}, {128, 236}, {106, 232}, {60, 110}}, lit, mid);
        Paint::Polygon(b, {{60, 110}, {106, 232}, {70, 196}}, mid, mid);
        Paint::Polygon(b, {{196, 110}, {186, 196}, {150, 232}}, deep, deep);
        Paint::Star(b, {128, 128}, 40, 17, {1, 0.97f, 0.78f, 1}, {0.95f, 0.66f, 0.2f, 1});
        Paint::Sparkle(b, {84, 196}, 26, {1, 1, 1, 1});
        Paint::Sparkle(b, {184, 70}, 16, {1, 1, 1, 0.8f});
    });
}

std::shared_ptr<Platform::Render::Texture2D> SealTexture() {
    return Paint::AuthoredOrPainted(PassRewardVisuals::SealResource, 256, 256, [](UI::IconCanvas& b) {
        const Color ruby{0.78f, 0.16f, 0.24f, 0.9f}, rubyDeep{0.5f, 0.06f, 0.14f, 0.92f};
        // A scalloped gold edge, a ruby face, and two thin gold rings for the stamp's inner border.
        for (int k = 0; k < 24; ++k) {
            // The discs sit 15 degrees apart on a circle of radius 108, about 28 units from centre
            // to centre. At a diameter of 32 they overlap into an unbroken scalloped edge, which
            // reaches 124 of the 128 available.
            const float a = 2 * Platform::Numbers::Pi * static_cast<float>(k) / 24;
            Paint::Disc(b, {128 + 108 * std::cos(a), 128 + 108 * std::sin(a)}, 16, GiltDeep);
        }
        // Covers the inner part of the discs, so only their outer 12 units show as scallops. The
        // ruby face of radius 100 then leaves a gold band of the same width.
        Paint::Ball(b, {128, 128}, 112, Gilt, GiltDeep);
        Paint::Ball(b, {128, 128}, 100, ruby, rubyDeep);
        Paint::Ring(b, {128, 128}, 90, 3, {1, 0.88f, 0.55f, 0.9f});
        Paint::Ring(b, {128, 128}, 70, 2, {1, 0.88f, 0.55f, 0.6f});
        Paint::Star(b, {128, 196}, 12, 5, Gilt, Gilt);
        Paint::Star(b, {128, 60}, 12, 5, Gilt, Gilt);
        Paint::Sparkle(b, {60, 190}, 18, {1, 1, 1, 0.9f});
    });
}

// The source texts are translated by GameLanguage::Format; the number formats are its own.
std::string AmountName(std::string_view templateText, int32_t amount) {
    // Supplies {0} only. Texts that also need a name in {1} or {0}, such as hero shards, call
    // Format directly.
    return UI::GameLanguage::Format(templateText, amount);
}

} // namespace

std::string PassRewardVisuals::Name(const RewardDefinition& reward) {
    switch (reward.Type) {
    case RewardType::Gold: return AmountName("{0:N0} 金幣", reward.Amount);
    case RewardType::Diamond: return AmountName("{0:N0} 鑽石", reward.Amount);
    case RewardType::GachaTicket: return AmountName("星核召喚券 ×{0}", reward.Amount);
    case RewardType::Unit:
        // The hero's name is translated before it goes into the sentence, since the sentence is
        // looked up as a template with its placeholder still in it.
        return UI::GameLanguage::Format(
            "英雄「{0}」", UI::GameLanguage::Translate(RewardDefinition::ResolveUnitName(reward.TargetId)));
    case RewardType::UnitShard:
        return UI::GameLanguage::Format("{0} 碎片 ×{1}",
                                        UI::GameLanguage::Translate(RewardDefinition::ResolveUnitName(reward.TargetId)),
                                        reward.Amount);
    case RewardType::UnitShardChoice: return AmountName("自選碎片 ×{0}", reward.Amount);
    case RewardType::BattlePassXP: return AmountName("通行證經驗 ×{0}", reward.Amount);
    case RewardType::Item: return UI::GameLanguage::Format("{0} ×{1}", ItemName(reward.TargetId), reward.Amount);
    default: return UI::GameLanguage::TranslateNumbers(reward.DisplayText());
    }
}

// The module catalogue is asked first; an id it does not know falls back to the reward table's
// item name. The leading space in the joining text is part of its translation key.
std::string PassRewardVisuals::ItemName(std::string_view id) {
    // A module's name is its tier, the kind and its own name, each in the table by itself.
    if (const auto* module = Core::Overclock::OverclockCatalog::Find(id))
        return std::string(Core::Overclock::TierName(module->Tier)) + UI::GameLanguage::Translate(" 級超級增幅・") +
               UI::GameLanguage::Translate(module->Name);
    return UI::GameLanguage::Translate(RewardDefinition::ItemName(id));
}

// The short wording for a cell. Currencies drop their noun and hero shards drop the hero: five
// shards read "碎片 ×5", where Name would put the hero in front. Types without a short form use
// Name.
std::string PassRewardVisuals::CellName(const RewardDefinition& reward) {
    switch (reward.Type) {
    case RewardType::Gold:
    case RewardType::Diamond: return UI::GameLanguage::Format("×{0:N0}", reward.Amount);
    case RewardType::GachaTicket: return AmountName("召喚券 ×{0}", reward.Amount);
    case RewardType::Unit: return UI::GameLanguage::Translate(RewardDefinition::ResolveUnitName(reward.TargetId));
    case RewardType::UnitShard: return AmountName("碎片 ×{0}", reward.Amount);
    case RewardType::UnitShardChoice: return AmountName("自選碎片 ×{0}", reward.Amount);
    case RewardType::BattlePassXP: return AmountName("經驗 ×{0}", reward.Amount);
    default: return Name(reward);
    }
}

Node& PassRewardVisuals::Entry(Node& parent, std::string name, const RewardDefinition& reward, Color ink,
                               Vector2 anchorMin, Vector2 anchorMax, float size, bool compact, bool stacked) {
    Node& row = UI::UiFactory::Rect(std::move(name), parent, anchorMin, anchorMax);
    // Side by side, the name starts 0.03 of the row's width after the icon: 0.39 after 0.36 when
    // compact, 0.31 after 0.28 otherwise.
    Vector2 iconMin{0, 0.06f}, iconMax{compact ? 0.36f : 0.28f, 0.94f}, nameMin{compact ? 0.39f : 0.31f, 0},
        nameMax{1, 1};
    TextAnchor alignment = TextAnchor::MiddleLeft;
    if (stacked) {
        iconMin = {0.1f, compact ? 0.26f : 0.34f};
        iconMax = {0.9f, 1};
        nameMin = {0, 0};
        // Derived from the icon's edge so the two never overlap: compact gives the name 0 to 0.24
        // and the icon 0.26 to 1, otherwise 0 to 0.32 and 0.34 to 1.
        nameMax = {1, iconMin.y - 0.02f};
        alignment = TextAnchor::MiddleCenter;
    }
    Node& slot = UI::UiFactory::Rect("Icon", row, iconMin, iconMax);
    Icon(slot, reward);
    Text& label = UI::UiFactory::Text("Name", row, Name(reward), size, ink, alignment, nameMin, nameMax);
    // The lower bound follows small sizes down so that it cannot exceed the upper one: size 24
    // fits between 16 and 24, while size 12 stays at 12.
    label.SetBestFit(true, static_cast<int32_t>(std::min(size, 16.0f)), static_cast<int32_t>(size));
    label.SetVerticalOverflow(VerticalWrapMode::Truncate);
    // The label holds a composed sentence, so a language change has to rebuild it through Name.
    // The callback keeps its own copy of the reward because it can run long after the caller's
    // reference has ended.
    if (auto* localising = label.GetNode().GetComponent<UI::VexmoorText>())
        localising->ReformatForLanguage = [reward] { return Name(reward); };
    return row;
}

// Fills the slot with one picture. Icon removes no earlier children itself, so give it a fresh
// slot.
void PassRewardVisuals::Icon(Node& slot, const RewardDefinition& reward) {
    switch (reward.Type) {
    case RewardType::Gold: UI::ShopStyleUi::RewardIcon(slot, 0, {0, 0}, {1, 1}); return;
    case RewardType::Diamond: UI::ShopStyleUi::RewardIcon(slot, 1, {0, 0}, {1, 1}); return;
    case RewardType::GachaTicket: UI::ShopStyleUi::RewardIcon(slot, 2, {0, 0}, {1, 1}); return;
    case RewardType::UnitShard: Shard(slot, reward.TargetId); return;
    case RewardType::UnitShardChoice: ChoiceShard(slot); return;
    case RewardType::Unit: {
        Node& frame = UI::UiFactory::Rect("HeroThumbnail", slot, {0, 0}, {1, 1});
        auto& fit = frame.AddComponent<AspectRatioFitter>();
        // Keeps the frame square within a slot of any shape, so the thumbnail's 0.06 margins are
        // equal on all sides.
        fit.SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
        fit.SetAspectRatio(1);
        UI::IHeroThumbnailSource* source = UI::HeroThumbnails::Current();
        // The placeholder appears both when no thumbnail source is set and when the source builds
        // nothing for this hero.
        if (!source || !source->Build(frame, "Ball", reward.TargetId, {0.06f, 0.06f}, {0.94f, 0.94f}))
            Picture("Placeholder", frame, PlaceholderSprite(), {0, 0}, {1, 1});
        return;
    }
    default: UI::ShopStyleUi::RewardIcon(slot, 3, {0, 0}, {1, 1}); return;
    }
}

Node& PassRewardVisuals::ChoiceShard(Node& slot) {
    return Picture("ChoiceShard", slot, ChoiceShardSprite(), {0, 0}, {1, 1}).GetNode();
}

Node& PassRewardVisuals::Shard(Node& slot, std::string_view heroId) {
    Node& shard = UI::UiFactory::Rect("Shard", slot, {0, 0}, {1, 1});
    auto& fit = shard.AddComponent<AspectRatioFitter>();
    fit.SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    fit.SetAspectRatio(1);
    UI::IHeroThumbnailSource* source = UI::HeroThumbnails::Current();
    Node* ball = nullptr;
    // An empty hero id never reaches the source and goes straight to the placeholder.
    if (source && !heroId.empty()) ball = source->Build(shard, "Portrait", heroId, {0.04f, 0.04f}, {0.96f, 0.96f});
    if (!ball) Picture("Portrait", shard, PlaceholderSprite(), {0, 0}, {1, 1});
    // Added after the portrait so that both marks lie over it. Their anchors run 0.02 past the
    // square, letting them overhang its corners slightly.
    Picture("StarCore", shard, StarCoreSprite(), {-0.02f, -0.02f}, {0.34f, 0.34f});
    Picture("FragmentBadge", shard, FragmentBadgeSprite(), {0.62f, -0.02f}, {1.02f, 0.38f});
    return shard;
}

// Two nested nodes split the work: the outer one takes the animation's scale and alpha, the inner
// one the square fit and the tilt, so neither disturbs the other. The caption is a child of the
// inner node and tilts with it.
Node& PassRewardVisuals::Seal(Node& parent, Vector2 anchorMin, Vector2 anchorMax, bool animate) {
    Node& claimed = UI::UiFactory::Rect("Claimed", parent, anchorMin, anchorMax);
    Node& stamp = UI::UiFactory::Rect("Stamp", claimed, {0, 0}, {1, 1});
    auto& fit = stamp.AddComponent<AspectRatioFitter>();
    fit.SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    fit.SetAspectRatio(1);
    stamp.Transform().SetRotation(SealTilt);
    RawImage& art = stamp.AddComponent<RawImage>();
    art.SetRaycastTarget(false);
    art.SetTexture(SealTexture()->Handle());
    Text& text = UI::UiFactory::DisplayText("Label", stamp, "已領取", 40, {1, 0.95f, 0.82f, 1},
                                            TextAnchor::MiddleCenter, {0.14f, 0.3f}, {0.86f, 0.7f});
    text.SetBestFit(true, 14, 40);
    Shadow& shadow = text.GetNode().AddComponent<Shadow>();
    shadow.SetEffectColor({0.35f, 0.02f, 0.08f, 0.8f});
    shadow.SetEffectDistance({1.5f, -2});
    // Begin sets the starting pose at once, so the seal is not first seen at its resting size.
    // Without animation no component is added and the seal simply rests.
    if (animate) claimed.AddComponent<RewardSealImpact>().Begin(SealSeconds, SealStartScale);
    return claimed;
}

// A negative duration counts as zero. Under reduced effects the elapsed time starts at the full
// duration, so the first pose is already the final one.
void RewardSealImpact::Begin(float seconds, float startScale) {
    duration_ = std::max(0.0f, seconds);
    startScale_ = startScale;
    elapsed_ = UI::UiMotionPolicy::ReducedEffects() ? duration_ : 0;
    Pose(Progress());
    if (Progress() >= 1) SetEnabled(false);
}

void RewardSealImpact::Pose(float t) {
    t = Platform::Numbers::Clamp01(t);
    // An ease out that lands a touch under the size and settles: the stamp's thud.
    const float settle = 1 - (1 - t) * (1 - t) * (1 - t);
    const float overshoot = std::sin(t * Platform::Numbers::Pi) * 0.06f * (1 - t);
    // From a start scale of 1.6, for example, t = 0.5 gives 1.6 - 0.525 - 0.03 = 1.045 and t =
    // 0.75 about 0.999, just under full size. The overshoot term vanishes at t = 0 and t = 1, so
    // the ends are exactly the start scale and 1.
    const float scale = startScale_ + (1 - startScale_) * settle - overshoot;
    GetNode().Transform().SetLocalScale({scale, scale, 1});
    // Fully opaque from t = 0.4, while the stamp is still shrinking. The first pose creates the
    // group if the node has none; later ones reuse it.
    GetNode().GetOrAddComponent<CanvasGroup>().SetAlpha(Platform::Numbers::Clamp01(t * 2.5f));
}

void RewardSealImpact::Update(float unscaledDeltaTime) {
    // Capping at the duration makes a long frame land on the final pose instead of passing it.
    // Reduced effects are read again here, so turning them on midway ends the animation on the
    // next update.
    elapsed_ = UI::UiMotionPolicy::ReducedEffects() ? duration_ : std::min(duration_, elapsed_ + unscaledDeltaTime);
    Pose(Progress());
    // Comes after the pose, so the final scale and alpha are in place before updates stop.
    if (Progress() >= 1) SetEnabled(false);
}

} // namespace Pelloran::Screens::MetaArt
