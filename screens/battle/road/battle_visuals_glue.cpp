// The bridge from the simulation's events to the screen: visual resolution, coordinates, projectile
// flights, damage numbers and the entry presentation. Never changes the battle.
#include <algorithm>
#include <cmath>

#include "core/combat/combat_runtime.h"
#include "core/profile/player_service.h"
#include "core/settings/game_combat_visual_settings.h"
#include "core/units/unit_definition.h"
#include "platform/assets/asset_database.h"
#include "platform/base/errors.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "platform/render/graphics_device.h"
#include "screens/battle/arena/hunter_blade_event_presenter.h"
#include "screens/battle/coop/coop_battle_hud.h"
#include "screens/battle/effects/board_orb_effects.h"
#include "screens/battle/effects/board_upgrade_targets.h"
#include "screens/battle/enemies/enemy_visual_pool.h"
#include "screens/battle/hud/overclock_opening_selection_view.h"
#include "screens/battle/lanes/battle_board_drag_cell.h"
#include "screens/battle/lanes/battle_lane_effects.h"
#include "screens/battle/lanes/royal_battlefield_view.h"
#include "screens/battle/look/trial_presentation.h"
#include "screens/battle/results/battle_entry_presentation.h"
#include "screens/battle/road/battle_road_controller.h"
#include "screens/meta_art/arena_art.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/ui_transition.h"
#include "visuals/balls/battlefield_visual_definition.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/damage_number_system.h"
#include "visuals/effects/hunter_blade_vfx_controller.h"
#include "visuals/effects/projectile_flights.h"
#include "visuals/effects/skill_impacts.h"

namespace Pelloran::Screens::Battle {

using Core::Records::MatchMode;
using Platform::Vector2;
using Platform::Canvas::Node;

namespace {

constexpr Platform::Color PathDotColor{0.28f, 0.48f, 0.70f, 0.65f};
// Seconds after launch in which a shot still makes its hero recoil. A shot first drawn 0.05 s late
// recoils; one picked up 0.25 s late just flies.
constexpr float RecoilWindow = 0.18f;
constexpr Platform::Color MissingBattlefieldColor{0.1f, 0.13f, 0.2f, 0.95f};
constexpr Platform::Color BattlefieldPathColor{1, 1, 1, 0.72f};

} // namespace

const Core::Units::BallVisualDefinition* BattleRoadController::ResolveBallVisualFallback() {
    const auto& purple = host_.Definitions().PurpleSwordUnit;
    if (purple && purple->DefaultVisual()) return purple->DefaultVisual();
    return ResolveBallVisual("BallVisuals/BallVisual_PurpleSword");
}

const Core::Units::BallVisualDefinition* BattleRoadController::ResolveBallVisual(std::string_view assetReference) {
    if (assetReference.find_first_not_of(" \t") == std::string_view::npos) return ResolveBallVisualFallback();
    // Looks up by the view itself, so a hit does not build a string. The cache holds shared
    // pointers, which keeps the returned raw pointer valid for as long as the entry stays.
    if (auto it = ballVisualCache_.find(assetReference); it != ballVisualCache_.end()) return it->second.get();
    auto visual = Platform::AssetDatabase::Default().Load<Core::Units::BallVisualDefinition>(assetReference);
    if (!visual) return ResolveBallVisualFallback();
    // Only a successful load reaches this line, so a reference that failed is tried again on the
    // next call. LoadBattlefieldVisual differs and remembers its failures.
    return ballVisualCache_.emplace(std::string(assetReference), visual).first->second.get();
}

// Collects what the player wears on this hero, namely appearance, frame and chromatic effect, and
// has them merged into one visual. Without a worn appearance the unit's default is used; a null
// unit gets the general fallback.
const Core::Units::BallVisualDefinition*
BattleRoadController::ResolveUnitVisual(const Core::Units::UnitDefinition* unit) {
    if (!unit) return ResolveBallVisualFallback();
    using Core::Cosmetics::CosmeticType;
    auto equipped = [&](CosmeticType type) -> const Core::Units::BallVisualDefinition* {
        const auto cosmetic = host_.EquippedCosmeticFor(type, unit->Id());
        // Null means that nothing is worn, which lets the caller choose its own default. A worn
        // item whose asset fails to load is different: ResolveBallVisual then answers with the
        // fallback visual, not null.
        if (cosmetic.Id.empty() || cosmetic.AssetReference.empty()) return nullptr;
        return ResolveBallVisual(cosmetic.AssetReference);
    };
    const Core::Units::BallVisualDefinition* appearance = equipped(CosmeticType::UnitAppearance);
    if (!appearance) appearance = unit->DefaultVisual();
    const Core::Units::BallVisualDefinition* frame = nullptr;
    // Only legendary heroes wear frames; the native-artwork frame means none.
    if (unit->Rarity() == Core::Units::UnitRarity::Legendary &&
        host_.EquippedCosmeticFor(CosmeticType::UnitFrame, unit->Id()).Id != "UnitFrame_NativeArtwork")
        frame = equipped(CosmeticType::UnitFrame);
    return ResolveComposedUnitVisual(unit, appearance, frame, equipped(CosmeticType::ChromaticEffect));
}

// Merges the parts into a new layered visual and keeps it per combination, so repeated calls
// return the same object. With neither frame nor chroma there is nothing to merge, and the
// appearance itself is returned without a cache entry.
const Core::Units::BallVisualDefinition* BattleRoadController::ResolveComposedUnitVisual(
    const Core::Units::UnitDefinition* unit, const Core::Units::BallVisualDefinition* appearance,
    const Core::Units::BallVisualDefinition* frame, const Core::Units::BallVisualDefinition* chroma) {
    if (!unit) return ResolveBallVisualFallback();
    if (!appearance) appearance = ResolveBallVisualFallback();
    if (!frame && !chroma) return appearance;
    // Picks the picture that stands for a visual's body: the body sprite when the visual is
    // layered and has one, otherwise the composite picture. It serves the appearance, the chroma
    // and a frame that has no frame sprite.
    auto body = [](const Core::Units::BallVisualDefinition* v) -> std::string {
        if (!v) return {};
        if (v->SourceMode() == Core::Units::BallVisualSourceMode::Layered && !v->BodySprite().empty())
            return v->BodySprite();
        return v->CompositeSprite();
    };
    // An absent part leaves its place empty, so the bars keep the positions apart: unit u with
    // appearance a and chroma c gives "u|a||c", which cannot be mistaken for the same id worn as a
    // frame, "u|a|c|".
    const std::string key = unit->Id() + "|" + (appearance ? appearance->Id() : "") + "|" + (frame ? frame->Id() : "") +
                            "|" + (chroma ? chroma->Id() : "");
    if (auto it = composedUnitVisualCache_.find(key); it != composedUnitVisualCache_.end()) return it->second.get();
    // A worn frame supplies its frame sprite or, lacking one, its body picture. With no frame
    // worn, the appearance's own frame is kept.
    const std::string frameSprite = frame ? (!frame->FrameSprite().empty() ? frame->FrameSprite() : body(frame))
                                          : (appearance ? appearance->FrameSprite() : std::string());
    auto composed = std::make_shared<Core::Units::BallVisualDefinition>();
    // Scale, offset and body material come from the appearance, so a frame or chroma never changes
    // the hero's size or place. The chroma adds a picture and a material; the frame material is
    // left empty unless a frame is worn.
    composed->ConfigureLayered(
        "ComposedUnitVisual_" + key, appearance ? appearance->DisplayName() : std::string(), unit->Id(), frameSprite,
        body(appearance), body(chroma), frame ? frame->FrameMaterial() : std::string(),
        appearance ? appearance->Scale() : 1.0f, appearance ? appearance->BodyScale() : 1.0f,
        appearance ? appearance->BodyOffset() : Vector2{}, appearance ? appearance->BodyMaterial() : std::string(),
        chroma ? chroma->ChromaMaterial() : std::string(),
        appearance ? std::optional(appearance->FallbackBodyColor()) : std::nullopt,
        frame        ? std::optional(frame->FallbackFrameColor())
        : appearance ? std::optional(appearance->FallbackFrameColor())
                     : std::nullopt);
    return composedUnitVisualCache_.emplace(key, composed).first->second.get();
}

// Loads a visual once per path and remembers a failure as well: a null result is cached, and later
// calls return null without touching the assets. A blank path returns null and is not cached.
const Visuals::BattlefieldVisualDefinition*
BattleRoadController::LoadBattlefieldVisual(std::string_view assetReference) {
    if (Platform::Text::IsBlank(assetReference)) return nullptr;
    if (auto it = battlefieldVisualCache_.find(assetReference); it != battlefieldVisualCache_.end())
        return it->second.get();
    auto visual = host_.Assets().Load<Visuals::BattlefieldVisualDefinition>(assetReference);
    return battlefieldVisualCache_.emplace(std::string(assetReference), std::move(visual)).first->second.get();
}

const Visuals::BattlefieldVisualDefinition*
BattleRoadController::ResolveBattlefieldVisualByAsset(std::string_view assetReference) {
    // The member records that the default has been looked up, apart from what was found, so a
    // default that came back null is not looked up again. The result can therefore be null, and
    // callers have to check it.
    if (!battlefieldVisual_)
        battlefieldVisual_ = LoadBattlefieldVisual(Visuals::BattlefieldVisualDefinition::DefaultPath);
    if (Platform::Text::IsBlank(assetReference)) return *battlefieldVisual_;
    if (const auto* visual = LoadBattlefieldVisual(assetReference)) return visual;
    return *battlefieldVisual_;
}

// Uses the equipped cosmetic of this type and falls back to the default battlefield when nothing
// is equipped or its visual does not load. For BattleIntro it also stores the find in
// battleIntroVisual_, which later intro lookups read first.
const Visuals::BattlefieldVisualDefinition*
BattleRoadController::ResolveBattlefieldVisualByType(Core::Cosmetics::CosmeticType type) {
    const auto cosmetic = host_.EquippedCosmeticFor(type, {});
    if (!cosmetic.Id.empty()) {
        if (const auto* visual = LoadBattlefieldVisual(cosmetic.AssetReference)) {
            if (type == Core::Cosmetics::CosmeticType::BattleIntro) battleIntroVisual_ = visual;
            return visual;
        }
    }
    return ResolveBattlefieldVisualByAsset(Visuals::BattlefieldVisualDefinition::DefaultPath);
}

const Visuals::BattlefieldVisualDefinition*
BattleRoadController::ResolveBattlefieldVisual(Core::Cosmetics::CosmeticType type) {
    using Core::Cosmetics::CosmeticType;
    if (type != CosmeticType::BattleIntro) return ResolveBattlefieldVisualByType(type);
    // The intro is resolved once and then reused, so equipping another needs
    // RefreshEquippedBattlefields to clear it. The fallback to the battlefield skin is not stored
    // here and is worked out on each call.
    if (battleIntroVisual_) return battleIntroVisual_;
    const auto intro = host_.EquippedCosmeticFor(CosmeticType::BattleIntro, {});
    if (!intro.Id.empty()) {
        if (const auto* visual = LoadBattlefieldVisual(intro.AssetReference)) return battleIntroVisual_ = visual;
    }
    // No intro of its own: the battle opens on the worn battlefield.
    return ResolveBattlefieldVisualByType(CosmeticType::BattlefieldSkin);
}

// The reference comes first, and the equipped cosmetic of the given type is used when it is blank
// or does not load.
const Visuals::BattlefieldVisualDefinition*
BattleRoadController::ResolveBattlefieldVisual(std::string_view assetReference,
                                               Core::Cosmetics::CosmeticType fallbackType) {
    if (const auto* visual = LoadBattlefieldVisual(assetReference)) return visual;
    return ResolveBattlefieldVisual(fallbackType);
}

// The stored intro must be cleared first, or the lookup below would return the old one at once.
// Both results are dropped: the calls are made to fill the caches before the visuals are needed.
void BattleRoadController::RefreshEquippedBattlefields() {
    battleIntroVisual_ = nullptr;
    ResolveBattlefieldVisualByType(Core::Cosmetics::CosmeticType::BattlefieldSkin);
    ResolveBattlefieldVisual(Core::Cosmetics::CosmeticType::BattleIntro);
}

// Turns a resource path into a sprite, keeping texture and sprite together in one cache entry.
// Null comes back for a blank or refused path, with no graphics device, or when the texture does
// not load, so callers must be ready to draw without a picture.
Platform::Canvas::SpriteRef BattleRoadController::BattlefieldSprite(std::string_view resourcePath) {
    if (Platform::Text::IsBlank(resourcePath) || !Platform::AssetDatabase::IsSafeResourcePath(resourcePath))
        return nullptr;
    Platform::Render::IGraphicsDevice* device = UI::UiKit::Host().Device;
    if (!device) return nullptr;
    // Textures live with the device that made them.
    if (battlefieldPictureGeneration_ != UI::UiKit::Generation()) {
        battlefieldPictures_.clear();
        battlefieldPictureGeneration_ = UI::UiKit::Generation();
    }
    if (auto it = battlefieldPictures_.find(resourcePath); it != battlefieldPictures_.end()) return it->second.sprite;
    BattlefieldPicture picture;
    picture.texture = device->LoadTexture(host_.Assets(), resourcePath);
    if (picture.texture) {
        // Names the sprite by the last part of the path: "Battlefields/OceanCrystalBackdrop"
        // becomes "OceanCrystalBackdrop". Without a slash rfind returns npos, adding 1 wraps it to
        // 0, and the whole path is used.
        const std::string name(resourcePath.substr(resourcePath.rfind('/') + 1));
        picture.sprite = Platform::Render::CreateSprite(
            *picture.texture,
            {0, 0, static_cast<float>(picture.texture->Width()), static_cast<float>(picture.texture->Height())},
            {0.5f, 0.5f}, 100.0f, {}, name);
    }
    // Entries whose texture failed are stored too, with a null sprite, so the same path is not
    // loaded again until the device generation changes.
    return battlefieldPictures_.emplace(std::string(resourcePath), std::move(picture)).first->second.sprite;
}

// Draws a battlefield as a background panel with optional path and foreground layers. Any non-null
// root gets a panel back: without a background sprite it is a plain dark one and the layers are
// skipped.
Node* BattleRoadController::RenderBattlefieldVisual(Node* root, const Visuals::BattlefieldVisualDefinition* battlefield,
                                                    Vector2 anchorMin, Vector2 anchorMax, std::string_view layerName) {
    if (!root) return nullptr;
    const Platform::Canvas::SpriteRef background = battlefield ? BattlefieldSprite(battlefield->Background()) : nullptr;
    Platform::Canvas::Image& panel =
        UI::UiFactory::Panel(std::string(layerName), *root,
                             background ? Platform::Color::White() : MissingBattlefieldColor, anchorMin, anchorMax);
    panel.SetRaycastTarget(false);
    if (!background) return &panel.GetNode();
    panel.SetSprite(background);
    panel.SetPreserveAspect(true);
    if (battlefield->PathVisual().empty() && battlefield->Foreground().empty()) return &panel.GetNode();
    Node& layers = panel.GetNode().CreateChild("BattlefieldVisualLayers");
    layers.Transform().Stretch();
    // Adds one picture over the earlier ones, or nothing when its sprite cannot be had. The order
    // of the two calls below is the drawing order, with the foreground covering the path.
    const auto layer = [&](const char* name, const std::string& resource, Vector2 min, Vector2 max,
                           Platform::Color color) {
        Platform::Canvas::SpriteRef sprite = BattlefieldSprite(resource);
        if (!sprite) return;
        Platform::Canvas::Image& image = UI::UiFactory::Panel(name, layers, color, min, max);
        image.SetSprite(sprite);
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
    };
    layer("BattlefieldVisualPath", battlefield->PathVisual(), {0.14f, 0.14f}, {0.86f, 0.86f}, BattlefieldPathColor);
    layer("BattlefieldVisualForeground", battlefield->Foreground(), {0, 0}, {1, 1}, Platform::Color::White());
    return &panel.GetNode();
}

Node* BattleRoadController::RenderBattlefieldPreview(Node* root,
                                                     const Visuals::BattlefieldVisualDefinition* battlefield) {
    return RenderBattlefieldVisual(root, battlefield, {0.02f, 0.08f}, {0.98f, 0.92f}, "CosmeticBattlefieldPreview");
}

// Converts a world position into the local space of the screen node, the space in which shots,
// particles and damage numbers are placed in this class. Without a screen, or when the transform
// cannot be inverted, it gives the origin rather than an error.
Vector2 BattleRoadController::WorldToScreenLocal(Vector2 world) const {
    Node* screen = screen_.Get();
    if (!screen) return {};
    Vector2 local;
    if (!screen->Transform().InverseTransformPoint(world, local)) return {};
    return local;
}

// Gives the center of a slot in screen space. While the cell is being dragged the drag position
// counts instead, so shots leave the hero where the player is holding it. A slot out of range or
// without a cell gives the origin.
Vector2 BattleRoadController::GetBoardSlotPosition(int32_t slot) const {
    if (slot < 0 || slot >= static_cast<int32_t>(battleCells_.size()) || !battleCells_[static_cast<size_t>(slot)])
        return {};
    Node& cell = *battleCells_[static_cast<size_t>(slot)];
    if (auto* drag = cell.GetComponent<BattleBoardDragCell>()) {
        Vector2 world;
        if (drag->TryGetDragWorldPosition(world)) return WorldToScreenLocal(world);
    }
    return WorldToScreenLocal(cell.Transform().WorldBounds().center());
}

// The node whose bounds path coordinates refer to: the enemy layer in the royal layout, the arena
// card otherwise. Positions come out wrong if path points are measured against any other node.
Node* BattleRoadController::EnemyPathSpace() const {
    return useRoyalSoloArena_ && enemyLayer_ ? enemyLayer_.Get() : enemyArena_.Get();
}

// Maps progress from 0 to 1 onto a line of points, giving each segment an equal share of progress
// whatever its length. With five points, 0.6 scales to 2.4, which lies 0.4 of the way from point 2
// to point 3. The royal layout has its own evaluation.
Vector2 BattleRoadController::EvaluatePath(float p) const {
    if (useRoyalSoloArena_) return RoyalBattlefieldView::EvaluatePath(activeMode_, p);
    const auto& points = RoyalBattlefieldView::PathFor(MatchMode::Endless);
    const float clamped = Platform::Numbers::Clamp01(p);
    // With fewer than two points there is no segment, so a level line at half height stands in.
    // The check must come before the subtractions below, which would wrap around on such a small
    // unsigned size.
    if (points.size() < 2) return {clamped, 0.5f};
    const float scaled = clamped * static_cast<float>(points.size() - 1);
    // Capped at the second to last point so that index + 1 stays within the list. At progress 1
    // with five points, scaled is 4, the index is held at 3 and t becomes 1, which lands exactly
    // on the last point.
    const size_t index = std::min(static_cast<size_t>(std::floor(scaled)), points.size() - 2);
    const float t = std::clamp(scaled - static_cast<float>(index), 0.0f, 1.0f);
    return points[index] + (points[index + 1] - points[index]) * t;
}

// Places a point given as fractions of the path space, then converts it to screen space. With the
// space at x = 100 and 400 wide, 0.25 becomes world x = 200.
Vector2 BattleRoadController::NormalizedToScreen(Vector2 normalized) const {
    Node* space = EnemyPathSpace();
    if (!space) return {};
    const Platform::Rect r = space->Transform().WorldBounds();
    return WorldToScreenLocal({r.x + normalized.x * r.width, r.y + normalized.y * r.height});
}

// Progress runs from 0 to 1 here, not the 0 to 100 that enemies carry. The local path gets a
// clamped value; the partner path gets it as it is.
Vector2 BattleRoadController::GetPathPosition(float p, bool partner) const {
    if (!enemyArena_) return {};
    return NormalizedToScreen(partner ? RoyalBattlefieldView::EvaluatePartnerCoopPath(p)
                                      : EvaluatePath(Platform::Numbers::Clamp01(p)));
}

// Finds where a damage number belongs. The drawn enemy is the best answer, so both pools are asked
// whichever lane dealt the damage, as a co-op hero may hit a monster on the other path. Failing
// that, the place is worked out from the target's progress.
Vector2 BattleRoadController::GetSoloDamagePosition(const Core::Records::DamageAppliedEvent& damage,
                                                    bool partner) const {
    if (!enemyArena_) return {};
    Vector2 pooled;
    if (soloEnemyPool_ && soloEnemyPool_->TryGetPosition(damage.TargetRuntimeId, screen_.Get(), pooled)) return pooled;
    if (partnerEnemyPool_ && partnerEnemyPool_->TryGetPosition(damage.TargetRuntimeId, screen_.Get(), pooled))
        return pooled;
    const Core::Match::PlayerLaneRuntime* partnerLane =
        coopPartnerId_.empty() || !match_ ? nullptr : match_->GetLane(coopPartnerId_);
    // The lane that dealt the damage, which matters because PartnerTarget answers from that lane's
    // own view. Comparing the answer with partner gives the path: a local hit on a partner target
    // uses the partner path, while a partner's hit on its partner target comes back to the local
    // one.
    const Core::Combat::CombatRuntime* lane = partner && partnerLane ? partnerLane->Combat.get() : combat_;
    float progress = damage.TargetProgress / 100.0f;
    // A negative progress means that the event does not carry one. The lane's living enemies are
    // searched for the target, and if it is gone the middle of the path is used. Otherwise the
    // value is a percentage: 37 became 0.37 above.
    if (damage.TargetProgress < 0.0f) {
        progress = 0.5f;
        if (lane)
            for (const auto& enemy : lane->Enemies())
                if (enemy->RuntimeId == damage.TargetRuntimeId) progress = enemy->Progress / 100.0f;
    }
    // A solo battle has one drawn path, its own, so an enemy without a view is placed there rather than
    // on a partner path that is not on screen. In co-op a lane's heroes also strike the partner's
    // monsters, which walk the other path.
    return GetPathPosition(progress,
                           partnerLane != nullptr && lane && partner != lane->PartnerTarget(damage.TargetRuntimeId));
}

// Both lanes play through one particle system, so equal runtime ids must not collide. In co-op the
// id is doubled and the partner's gets 1 added: shot 7 is 14 on the local lane and 15 on the
// partner's. Without a partner lane it passes through unchanged.
int32_t BattleRoadController::VisualProjectileId(int32_t runtimeId, bool partner, bool hasPartnerLane) {
    if (!hasPartnerLane) return runtimeId;
    // Chosen so that the doubled id just fits 32 bits: 2 × (2^30 - 1) + 1 is the largest int32
    // value, and 2 × -2^30 the smallest. Anything beyond throws instead of overflowing.
    constexpr int32_t Limit = 1 << 30;
    if (runtimeId < -Limit || runtimeId > Limit - 1)
        throw Platform::ArgumentOutOfRangeError("The projectile id is out of range.", "id");
    return runtimeId * 2 + (partner ? 1 : 0);
}

void BattleRoadController::DrawBattlefieldPath() {
    if (useRoyalSoloArena_ || !enemyArena_) return;
    // Includes both ends, so 36 steps give 37 dots, and dot 18 sits at progress 0.5. The offsets
    // of 5 on either side make each dot a 10 by 10 square around its point.
    for (int32_t i = 0; i <= 36; ++i) {
        const Vector2 p = EvaluatePath(static_cast<float>(i) / 36.0f);
        UI::UiFactory::Panel("PathDot_" + std::to_string(i), *enemyArena_.Get(), PathDotColor, p, p, {-5, -5}, {5, 5})
            .SetRaycastTarget(false);
    }
}

// Connects the local lane's events to the screen. It detaches first, so calling it again cannot
// leave two subscriptions that show each shot twice. Without a combat or battle it stops after
// that cleanup.
void BattleRoadController::AttachSoloProjectileVisuals() {
    DetachSoloProjectileVisuals();
    if (!combat_ || !battle_) return;
    localUpgradeTargets_ = std::make_unique<BoardUpgradeTargets>(*battle_, [this] { return IsRestoringBattle(); });
    localUpgradeTargets_->OnSummon = [this] { ConfirmedSummon(); };
    localUpgradeTargets_->OnMerge = [this](const Core::Battle::MergeResolution& merge) { ConfirmedMerge(merge); };
    seenProjectileIds_.reserve(256);
    launchSubscription_ = combat_->ProjectileLaunched.Subscribe(
        [this](const Core::Battle::ProjectileRuntime& projectile) { HandleSoloProjectileLaunched(projectile); });
    resolutionSubscription_ = combat_->HitResolved.Subscribe(
        [this](const Core::Records::HitResolvedEvent& result) { HandleSoloProjectileResolved(result); });
    // The two enemy lookups differ on purpose: the first answers only for an enemy that has a
    // view, while the second falls back to a point on the path. The callbacks read pools and cells
    // when they are called, so they can be handed over before those exist. The last one fills the
    // presentation accumulator to a whole interval.
    ownEffects_ = std::make_unique<BattleLaneEffects>(
        *combat_, combatParticles_, true, [this] { return !screen_ || IsRestoringBattle(); },
        [this](int32_t id) -> std::optional<Vector2> {
            Vector2 p;
            if (soloEnemyPool_ && soloEnemyPool_->TryGetPosition(id, screen_.Get(), p)) return p;
            return std::nullopt;
        },
        [this](int32_t id, float progress) -> std::optional<Vector2> {
            Vector2 p;
            if (soloEnemyPool_ && soloEnemyPool_->TryGetPosition(id, screen_.Get(), p)) return p;
            return GetPathPosition(progress, combat_ && combat_->PartnerTarget(id));
        },
        [this](int32_t slot) -> std::optional<BattleLaneEffects::SlotPoint> {
            if (slot < 0 || slot >= static_cast<int32_t>(battleCells_.size()) ||
                !battleCells_[static_cast<size_t>(slot)])
                return std::nullopt;
            // The slot's size is the smaller side of its cell, so an effect scaled by it fits a
            // cell that is not square.
            const Platform::Rect r = battleCells_[static_cast<size_t>(slot)]->Transform().WorldBounds();
            return BattleLaneEffects::SlotPoint{GetBoardSlotPosition(slot), std::min(r.width, r.height)};
        },
        [this] { combatPresentationAccumulator_ = CombatUiInterval; });
}

// Undoes the wiring of both lanes. Subscriptions go first, so no event arrives while the rest is
// being taken down, and the partner's upgrade targets go before the lane effects that their merge
// callback uses.
void BattleRoadController::DetachSoloProjectileVisuals() {
    launchSubscription_.Reset();
    resolutionSubscription_.Reset();
    partnerLaunchSubscription_.Reset();
    partnerResolutionSubscription_.Reset();
    seenProjectileIds_.clear();
    localUpgradeTargets_.reset();
    partnerUpgradeTargets_.reset();
    ownEffects_.reset();
    partnerLaneEffects_.reset();
}

// The one place that decides whether there is a partner lane to show: it must exist, have both a
// battle and a combat, and not be the local battle itself. Callers treat null as playing alone.
const Core::Match::PlayerLaneRuntime* BattleRoadController::PartnerLane() const {
    if (coopPartnerId_.empty() || !match_) return nullptr;
    const auto* lane = match_->GetLane(coopPartnerId_);
    return lane && lane->Battle && lane->Combat && lane->Battle.get() != battle_ ? lane : nullptr;
}

// Wires the partner's lane much as AttachSoloProjectileVisuals does the local one, but with the
// partner's pool and cells, and with merges passed straight to the lane effects. Without a partner
// lane nothing is bound.
void BattleRoadController::BindPartnerLane() {
    const auto* lane = PartnerLane();
    if (!lane) return;
    // Captured by reference in a callback below, so DetachSoloProjectileVisuals has to run before
    // the match that owns this lane is released.
    Core::Combat::CombatRuntime& combat = *lane->Combat;
    partnerLaneEffects_ = std::make_unique<BattleLaneEffects>(
        combat, combatParticles_, false, [this] { return !screen_ || IsRestoringBattle(); },
        [this](int32_t id) -> std::optional<Vector2> {
            Vector2 p;
            if (partnerEnemyPool_ && partnerEnemyPool_->TryGetPosition(id, screen_.Get(), p)) return p;
            return std::nullopt;
        },
        [this, &combat](int32_t id, float progress) -> std::optional<Vector2> {
            Vector2 p;
            if (partnerEnemyPool_ && partnerEnemyPool_->TryGetPosition(id, screen_.Get(), p)) return p;
            // The answer is negated because this lane's partner is the local player: a target on
            // its partner's side walks the local path, and one of its own walks the partner path.
            return GetPathPosition(progress, !combat.PartnerTarget(id));
        },
        [this](int32_t slot) -> std::optional<BattleLaneEffects::SlotPoint> {
            if (slot < 0 || slot >= static_cast<int32_t>(partnerCells_.size()) ||
                !partnerCells_[static_cast<size_t>(slot)])
                return std::nullopt;
            const Platform::Rect r = partnerCells_[static_cast<size_t>(slot)]->Transform().WorldBounds();
            return BattleLaneEffects::SlotPoint{
                WorldToScreenLocal(partnerCells_[static_cast<size_t>(slot)]->Transform().WorldBounds().center()),
                std::min(r.width, r.height)};
        },
        [this] { combatPresentationAccumulator_ = CombatUiInterval; });
    partnerUpgradeTargets_ =
        std::make_unique<BoardUpgradeTargets>(*lane->Battle, [this] { return IsRestoringBattle(); });
    partnerUpgradeTargets_->OnMerge = [this](const Core::Battle::MergeResolution& merge) {
        if (partnerLaneEffects_) partnerLaneEffects_->Merge(merge);
    };
    partnerLaunchSubscription_ = combat.ProjectileLaunched.Subscribe(
        [this](const Core::Battle::ProjectileRuntime& shot) { HandlePartnerLaunch(shot); });
    partnerResolutionSubscription_ = combat.HitResolved.Subscribe(
        [this](const Core::Records::HitResolvedEvent& result) { HandlePartnerResolution(result); });
}

// Unlike a local launch this plays no volley effect, just the shot itself. A hero that cannot be
// found on the board leaves the shot unmarked, and SyncProjectileVisuals tries again.
void BattleRoadController::HandlePartnerLaunch(const Core::Battle::ProjectileRuntime& shot) {
    if (!combatParticles_ || !screen_ || IsRestoringBattle()) return;
    TryPlaySoloProjectileVisual(shot, shot.TravelSeconds, 0.0f, true, true);
}

void BattleRoadController::HandlePartnerResolution(const Core::Records::HitResolvedEvent& result) {
    const auto* lane = PartnerLane();
    if (!combatParticles_ || !lane || IsRestoringBattle()) return;
    const auto& history = lane->Combat->RecentProjectileResolutions();
    // The id must be formed exactly as at launch, partner bit included, or the flight waiting at
    // its target would not be found.
    Visuals::ProjectileFlights::Of(*combatParticles_)
        .ResolveProjectile(VisualProjectileId(result.ProjectileRuntimeId, true, true), result.Resolution.Kind,
                           std::nullopt, history.empty() ? nullptr : &history.back());
}

// Whether ids are doubled depends on coopPartnerId_, so that field must not change while shots are
// in flight: runtime id 7 would turn from 7 into 14, and the flight already playing would be lost
// track of.
int32_t BattleRoadController::OwnVisualProjectileId(int32_t runtimeId) const {
    return VisualProjectileId(runtimeId, false, !coopPartnerId_.empty());
}

// Works because MarkProjectileSeen keeps the list sorted; anything else that adds to it must do
// the same.
bool BattleRoadController::ProjectileSeen(int32_t visualId) const {
    return std::binary_search(seenProjectileIds_.begin(), seenProjectileIds_.end(), visualId);
}

// Inserts at the sorted position and ignores repeats: marking 5 in 3, 8 gives 3, 5, 8, and marking
// 8 again changes nothing.
void BattleRoadController::MarkProjectileSeen(int32_t visualId) {
    const auto at = std::lower_bound(seenProjectileIds_.begin(), seenProjectileIds_.end(), visualId);
    if (at == seenProjectileIds_.end() || *at != visualId) seenProjectileIds_.insert(at, visualId);
}

void BattleRoadController::HandleSoloProjectileLaunched(const Core::Battle::ProjectileRuntime& projectile) {
    if (!combatParticles_ || !screen_ || IsRestoringBattle()) return;
    // Starfall and ranger rain shots get neither the volley here nor an aimed flight below; they
    // are merely marked as seen.
    if (!projectile.IsStarfall && !projectile.IsRangerRain)
        Visuals::ProjectileFlights::Of(*combatParticles_)
            .PlayBasicVolley(projectile.SourceUnitRuntimeId, projectile.SpawnAt);
    TryPlaySoloProjectileVisual(projectile, projectile.TravelSeconds, 0.0f, true);
}

void BattleRoadController::HandleSoloProjectileResolved(const Core::Records::HitResolvedEvent& result) {
    if (!combatParticles_ || !combat_ || IsRestoringBattle()) return;
    // The event follows the lane's record of it, so the newest record is this shot's.
    const auto& history = combat_->RecentProjectileResolutions();
    Visuals::ProjectileFlights::Of(*combatParticles_)
        .ResolveProjectile(OwnVisualProjectileId(result.ProjectileRuntimeId), result.Resolution.Kind, std::nullopt,
                           history.empty() ? nullptr : &history.back());
}

// Shows one shot, at most once. True means that there is nothing left to do: played, already seen,
// or no flight of its own. False leaves the id unmarked, and that is what makes
// SyncProjectileVisuals try it again. elapsedSeconds starts the flight partway for a shot that is
// picked up late.
bool BattleRoadController::TryPlaySoloProjectileVisual(const Core::Battle::ProjectileRuntime& projectile, float seconds,
                                                       float elapsedSeconds, bool insideTick, bool partner) {
    if (!battle_ || !combat_ || !combatParticles_ || IsRestoringBattle()) return false;
    const auto* partnerLane = partner ? PartnerLane() : nullptr;
    // Without the lane there is no board to fire from, so the shot counts as dealt with.
    if (partner && !partnerLane) return true;
    const int32_t id =
        partner ? VisualProjectileId(projectile.RuntimeId, true, true) : OwnVisualProjectileId(projectile.RuntimeId);
    if (ProjectileSeen(id)) return true;
    if (partner) {
        // The partner's board is drawn from its snapshot: the shot leaves the cell of its hero.
        if (!combatParticles_->IsPlaying(id) && !projectile.IsStarfall && !projectile.IsRangerRain) {
            const auto& board = partnerLane->Battle->Board();
            int32_t slot = -1;
            for (size_t i = 0; i < board.size() && slot < 0; ++i)
                if (board[i] && board[i]->RuntimeId == projectile.SourceUnitRuntimeId) slot = static_cast<int32_t>(i);
            // The hero has left the board or its cell does not exist, so the shot has no starting
            // point yet and stays unmarked.
            if (slot < 0 || slot >= static_cast<int32_t>(partnerCells_.size()) ||
                !partnerCells_[static_cast<size_t>(slot)])
                return false;
            const auto& unit = board[static_cast<size_t>(slot)];
            const Vector2 source =
                WorldToScreenLocal(partnerCells_[static_cast<size_t>(slot)]->Transform().WorldBounds().center());
            const Vector2 target = GetPathPosition(
                projectile.AimedPathProgress, !partnerLane->Combat->PartnerTarget(projectile.TargetEnemyRuntimeId));
            Visuals::ProjectileFlights::Of(*combatParticles_)
                .PlayAimedShot(id, unit->Definition.get(), unit->StarRank, source, target, seconds, projectile.Critical,
                               true, elapsedSeconds, true);
        }
        MarkProjectileSeen(id);
        return true;
    }
    // A flight already playing under this id is not started a second time, but it is still marked
    // below so that later passes skip it.
    if (!combatParticles_->IsPlaying(id) && !projectile.IsStarfall && !projectile.IsRangerRain) {
        const auto& board = battle_->Board();
        int32_t slot = -1;
        for (size_t i = 0; i < board.size() && slot < 0; ++i)
            if (board[i] && board[i]->RuntimeId == projectile.SourceUnitRuntimeId) slot = static_cast<int32_t>(i);
        // The source left the board (merged, say): tried again while the shot is alive.
        if (slot < 0) return false;
        const auto& unit = board[static_cast<size_t>(slot)];
        const size_t at = static_cast<size_t>(slot);
        // Checks that the cell on screen already shows this hero at this star rank. After a summon
        // or merge the battle may be ahead of the drawn board, and the shot would seem to leave an
        // empty or outdated cell.
        const bool shown = at < renderedKeys_.size() && renderedKeys_[at].RuntimeId == unit->RuntimeId &&
                           renderedKeys_[at].StarRank == unit->StarRank;
        if (!shown) {
            // Inside a simulation step the board is not redrawn; the shot is left for
            // SyncProjectileVisuals, which passes false here and so may refresh the board before
            // placing it.
            if (insideTick) return false;
            RefreshBattle();
        }
        const Vector2 source = GetBoardSlotPosition(slot);
        const Vector2 target =
            GetPathPosition(projectile.AimedPathProgress, combat_->PartnerTarget(projectile.TargetEnemyRuntimeId));
        // A shot picked up too late skips the recoil, which would look detached from its flight.
        // The difference between target and source gives the recoil its direction.
        if (elapsedSeconds < RecoilWindow && at < boardEffects_.size() && boardEffects_[at])
            boardEffects_[at]->Fire(projectile.SpawnAt, projectile.Critical, elapsedSeconds, target - source);
        // The flight holds at its target until the lane resolves the hit.
        Visuals::ProjectileFlights::Of(*combatParticles_)
            .PlayAimedShot(id, unit->Definition.get(), unit->StarRank, source, target, seconds, projectile.Critical,
                           true, elapsedSeconds, true);
    }
    MarkProjectileSeen(id);
    return true;
}

// Brings the shown shots in line with both lanes: forgets those that are gone, then plays those
// that were not shown when they launched. It covers launches missed during a restore or put off
// inside a step.
void BattleRoadController::SyncProjectileVisuals() {
    if (!combat_ || !battle_ || !combatParticles_ || !screen_) return;
    // Nodes added to the screen since the last pass would otherwise draw over the particles.
    combatParticles_->Root().SetAsLastSibling();
    // The seen shots that left both lanes are forgotten.
    const auto& live = combat_->Projectiles();
    const auto* partnerLane = PartnerLane();
    liveProjectileIds_.clear();
    for (const auto& projectile : live) liveProjectileIds_.push_back(OwnVisualProjectileId(projectile.RuntimeId));
    if (partnerLane)
        for (const auto& projectile : partnerLane->Combat->Projectiles())
            liveProjectileIds_.push_back(VisualProjectileId(projectile.RuntimeId, true, true));
    // The removal below and its binary search rely on this order. Both lanes share the list, which
    // is unambiguous because their ids differ in the lowest bit.
    std::sort(liveProjectileIds_.begin(), liveProjectileIds_.end());
    // Removing entries keeps the rest in order, so seenProjectileIds_ stays sorted for
    // ProjectileSeen.
    std::erase_if(seenProjectileIds_, [this](int32_t id) {
        return !std::binary_search(liveProjectileIds_.begin(), liveProjectileIds_.end(), id);
    });
    if (partnerLane) {
        const float partnerElapsed = partnerLane->Combat->ElapsedSeconds();
        for (const auto& projectile : partnerLane->Combat->Projectiles())
            if (!projectile.TravelCompleted && !ProjectileSeen(VisualProjectileId(projectile.RuntimeId, true, true)))
                TryPlaySoloProjectileVisual(projectile, projectile.TravelSeconds,
                                            std::max(0.0f, partnerElapsed - projectile.SpawnAt), false, true);
    }
    // Used to join late shots at the right point: one launched at 12.0 with a travel time of 0.5
    // and first drawn at 12.3 starts 0.3 s into its flight. Shots that have finished travelling
    // are skipped, as there is no flight left to show.
    const float elapsed = combat_->ElapsedSeconds();
    for (const auto& projectile : live)
        if (!projectile.TravelCompleted && !ProjectileSeen(OwnVisualProjectileId(projectile.RuntimeId)))
            TryPlaySoloProjectileVisual(projectile, projectile.TravelSeconds,
                                        std::max(0.0f, elapsed - projectile.SpawnAt), false);
}

void BattleRoadController::ResetCatchUpPresentation() {
    if (coopHud_) coopHud_->ResetCues();
    // Damage dealt while the board caught up is never shown as numbers, on either lane.
    const auto newest = [](const Core::Combat::CombatRuntime* combat) {
        int64_t latest = 0;
        if (!combat) return latest;
        const Core::Combat::DamageEventBuffer& ring = combat->DamageEvents();
        // Looks through the whole buffer for the highest sequence and does not rely on its order.
        // An empty buffer, or no lane, gives 0.
        for (int32_t i = 0; i < ring.Count(); ++i) latest = std::max(latest, ring.At(i).Sequence);
        return latest;
    };
    // Raising the marks to the newest event is enough to silence the backlog, since
    // PresentLaneDamage takes only what lies above them.
    latestSoloDamageSequence_ = newest(combat_);
    const auto* partner = PartnerLane();
    partnerDamageSequence_ = newest(partner ? partner->Combat.get() : nullptr);
}

void BattleRoadController::SyncSoloDamageNumbers() {
    if (!combat_ || !soloDamageNumbers_) return;
    PresentLaneDamage(*combat_, *battle_, false, latestSoloDamageSequence_);
    // The partner's events are numbered on their own, so that lane has its own mark. Sharing one
    // would hide hits of whichever lane had the lower count.
    if (const auto* partner = PartnerLane())
        PresentLaneDamage(*partner->Combat, *partner->Battle, true, partnerDamageSequence_);
}

// Shows a lane's damage events newer than the mark, in sequence order, and moves the mark up. With
// the mark at 40 and the buffer holding 39, 42, 41, it shows 41, then 42, and leaves the mark at
// 42.
void BattleRoadController::PresentLaneDamage(const Core::Combat::CombatRuntime& combat,
                                             const Core::Battle::BattleSession& battle, bool partner,
                                             int64_t& sequence) {
    // Holds pointers into the lane's buffer, so its contents are good for this call alone. It is a
    // member so that its memory can be reused between calls.
    soloDamageBuffer_.clear();
    const Core::Combat::DamageEventBuffer& ring = combat.DamageEvents();
    for (int32_t i = 0; i < ring.Count(); ++i)
        if (ring.At(i).Sequence > sequence) soloDamageBuffer_.push_back(&ring.At(i));
    std::sort(soloDamageBuffer_.begin(), soloDamageBuffer_.end(),
              [](const auto* a, const auto* b) { return a->Sequence < b->Sequence; });
    const auto mode = Core::Settings::GameCombatVisualSettings::DamageNumberMode();
    for (const auto* pending : soloDamageBuffer_) {
        const Core::Records::DamageAppliedEvent& event = *pending;
        // Raised before the check for empty hits, so events that applied no damage are passed over
        // once and not picked up again.
        sequence = std::max(sequence, event.Sequence);
        if (event.AppliedAmount <= 0.0f) continue;
        const Vector2 position = GetSoloDamagePosition(event, partner);
        // Kills and critical hits get an extra burst in the hero's color. It needs a source hero
        // found in this lane's team; without one the number still appears.
        if ((event.Killed || event.Critical) && combatParticles_ && !event.SourceUnitId.empty())
            if (const auto* hero = battle.FindTeamMember(event.SourceUnitId))
                Visuals::CombatSkillImpacts::PlayDamageAccent(*combatParticles_, position, hero->ImpactColor(),
                                                              event.Killed);
        soloDamageNumbers_->Show(event, position, mode, false);
    }
}

// Chooses how a battle opens. A hosted match past tick 0 gets no opening, ordinary Versus uses the
// arena's own, and everything else, draft practice included, plays a BattleEntryPresentation.
// Nothing happens in an evidence preview, where an opening would cover the frames.
void BattleRoadController::ShowBattleEntryTransition(MatchMode mode) {
    if (!screen_ || !match_ || !host_.PreviewPvpEvidenceState().empty()) return;
    // Finishes a running screen transition at once. It is used on the two paths that do not play a
    // BattleEntryPresentation.
    const auto completeEnter = [this] {
        if (auto* transition = screen_->GetComponent<UI::UiTransition>()) transition->CompleteImmediately();
    };
    // A match the server has been running is joined as it stands: no opening plays over it (the
    // host's recovery covers the catch-up).
    if (hosted_ && hostedStartTick_ > 0) {
        completeEnter();
        RefreshOverclockOpeningPresentation();
        return;
    }
    ClearBattleEntryPresentation();
    if (mode == MatchMode::Versus && !activeDraft_) {
        completeEnter();
        // Has to run before overclockOpening_ is read on the next line. Whether a selection is
        // there is passed on to the arena opening, and its cards are dealt once that opening has
        // been set up.
        RefreshOverclockOpeningPresentation();
        OverclockOpeningSelectionView* opening = overclockOpening_.Get();
        MetaArt::ArenaArt::Open(
            *screen_.Get(), match_->Descriptor(),
            activeMatchPlayerId_.empty() ? host_.Players().Profile().PlayerId : activeMatchPlayerId_, hosted_,
            [this](std::string_view id) { return FindUnit(id); }, opening != nullptr);
        if (opening) opening->BeginDeal();
        RefreshBattleControls();
        return;
    }
    // Read after ClearBattleEntryPresentation has raised the number, so it belongs to this
    // opening. If another one starts later, the completion below sees a different number and
    // returns without touching the newer opening's state.
    const int64_t generation = battleEntryPresentationGeneration_;
    std::optional<std::string> title;
    std::optional<std::string> subtitle;
    std::string backdrop = "Battlefields/OceanCrystalBackdrop";
    std::optional<std::string> stage;
    if (activeDraft_) {
        title = "選秀練習";
        subtitle = "運用選秀陣容，迎戰鏡像教練";
    } else if (mode == MatchMode::Challenge) {
        // A trial sets the stage caption and leaves title and subtitle without a value. The
        // caption follows the same order as the header: expedition first, then periodic stage,
        // then floor.
        backdrop = "UI/BattlePresentation/TrialCloister";
        if (activeExpedition_)
            stage = host_.ExpeditionHeading();
        else
            stage = TrialPresentation::StageCaption(selection_.PeriodicTrialSelected ? selection_.PeriodicTrialStage
                                                                                     : selection_.ChallengeFloor,
                                                    selection_.PeriodicTrialSelected);
    } else if (mode == MatchMode::Coop) {
        title = "合作出擊";
        subtitle = "並肩守護，共同迎接敵潮";
        backdrop = "UI/BattlePresentation/CoopTwinTerrace";
    } else {
        // Endless arrives here, since Versus without a draft has already returned. It keeps the
        // default backdrop, as draft practice does.
        title = "對戰開始";
        subtitle = "守住防線，向勝利前進";
    }
    // Raised before Play rather than after it, so a completion that fired during the call would
    // not have its reset overwritten.
    battleEntryTransitionActive_ = true;
    BattleEntryPresentation* presentation = BattleEntryPresentation::Play(
        screen_.Get(), title, subtitle,
        [this, generation] {
            if (generation != battleEntryPresentationGeneration_) return;
            battleEntryPresentation_ = nullptr;
            battleEntryTransitionActive_ = false;
            RefreshOverclockOpeningPresentation();
            // The cards were held still under the presentation; they are dealt now.
            if (auto* opening = overclockOpening_.Get()) opening->BeginDeal();
            RefreshBattleControls();
        },
        nullptr, backdrop, stage,
        activeExpedition_ && activeExpedition_->Exhibition()
            ? std::function<void(Node&)>([this](Node& root) { host_.ExhibitionOpening(root); })
            : nullptr);
    if (presentation) {
        if (mode == MatchMode::Challenge) presentation->Root()->SetName("TrialEntryTransition");
        battleEntryPresentation_ = presentation->Root();
    }
    // Brings the controls in line with the active flag now; the completion callback refreshes them
    // again once the flag is down.
    RefreshBattleControls();
}

// Goes through the tracked root node and gives null when that node is gone, so no separate pointer
// to the component has to be kept up to date.
BattleEntryPresentation* BattleRoadController::EntryPresentation() const {
    Node* root = battleEntryPresentation_.Get();
    return root ? root->GetComponent<BattleEntryPresentation>() : nullptr;
}

// Stops a running opening without its ending. The member is cleared and the generation raised
// before Cancel, so if Cancel runs the completion callback, it finds an outdated number and
// neither deals cards nor refreshes controls.
void BattleRoadController::ClearBattleEntryPresentation() {
    Node* root = battleEntryPresentation_.Get();
    battleEntryPresentation_ = nullptr;
    ++battleEntryPresentationGeneration_;
    battleEntryTransitionActive_ = false;
    if (root)
        if (auto* presentation = root->GetComponent<BattleEntryPresentation>()) presentation->Cancel();
}

// Removes what lies over the battle: the blade effect, the overclock selection and the opening.
// The blade's presenter is dropped along with its node, so no later match event can start another
// blade through it.
void BattleRoadController::ClearBattleVisualOverlays() {
    if (auto* vfx = hunterBladeVfx_.Get()) vfx->GetNode().Destroy();
    hunterBladeVfx_ = nullptr;
    hunterBladeEvents_.reset();
    CloseOverclockOpening();
    ClearBattleEntryPresentation();
}

} // namespace Pelloran::Screens::Battle
