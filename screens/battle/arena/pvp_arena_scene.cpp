/*
 * Answers the lookups the arena's parts share: ids become lane views, definitions, sprites and
 * colours, and screen points become points in the root's space. The methods read the scene's
 * public fields and change nothing but the sprite cache. A failed lookup comes back as null, an
 * empty optional or a fallback value, so callers need to test the result. Enemy sprites go from id
 * to definition to LoadSprite, which asks the graphics device once per path.
 */
#include "screens/battle/arena/pvp_arena_scene.h"

#include "core/battle/enemy_definition.h"
#include "core/units/unit_definition.h"
#include "platform/assets/asset_database.h"
#include "platform/canvas/node.h"
#include "platform/render/graphics_device.h"
#include "platform/render/texture.h"
#include "screens/battle/lanes/battle_lane_view.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::Screens::Battle {

using Core::Maps::LaneOrientation;
using Platform::Vector2;

// A view registered for the id wins. Otherwise the choice goes by side: the local player gets the
// first Bottom view or, failing that, the last one created; everybody else gets the first Top view
// or the first created. A blank id skips the map and counts as the opponent, unless LocalPlayerId
// is blank too.
BattleLaneView* PvpArenaScene::ResolveLaneView(std::string_view playerId) const {
    if (!playerId.empty()) {
        const auto found = LaneByPlayer.find(playerId);
        if (found != LaneByPlayer.end() && found->second) return found->second;
    }
    if (LaneViews.empty()) return nullptr;
    if (playerId == LocalPlayerId) {
        for (BattleLaneView* view : LaneViews)
            if (view && view->Orientation() == LaneOrientation::Bottom) return view;
        return LaneViews.back();
    }
    for (BattleLaneView* view : LaneViews)
        if (view && view->Orientation() == LaneOrientation::Top) return view;
    return LaneViews.front();
}

const PvpArenaScene::UnitDefinition* PvpArenaScene::ResolveUnit(std::string_view unitId) const {
    if (unitId.empty()) return nullptr;
    const auto found = Units.find(unitId);
    return found == Units.end() ? nullptr : found->second.get();
}

// The context's resolver has the first say, and its null answer means "no override", so the
// definition's own default still applies.
const Core::Units::BallVisualDefinition* PvpArenaScene::ResolveVisual(const UnitDefinition* definition) const {
    if (!definition) return nullptr;
    if (Context && Context->ResolveUnitVisual) {
        if (const auto* visual = Context->ResolveUnitVisual(*definition)) return visual;
    }
    return definition->DefaultVisual();
}

const PvpArenaScene::EnemyDefinition* PvpArenaScene::ResolveEnemy(std::string_view enemyId) const {
    const auto found = Enemies.find(enemyId);
    return found == Enemies.end() ? nullptr : found->second.get();
}

// Results are cached by full path, null ones included. That covers a call made while the host has
// no device, so the first request for a path must come after the device is set.
Platform::Canvas::SpriteRef PvpArenaScene::LoadSprite(const std::string& resourcePath) const {
    if (resourcePath.empty()) return nullptr;
    const auto cached = sprites_.find(resourcePath);
    if (cached != sprites_.end()) return cached->second;
    Platform::Canvas::SpriteRef sprite;
    if (Platform::Render::IGraphicsDevice* device = UI::UiKit::Host().Device) {
        if (auto texture = device->LoadTexture(Platform::AssetDatabase::Default(), resourcePath)) {
            // The sprite takes the last path segment as its name: "a/b/c" gives "c", and a path
            // without a slash is used whole.
            const size_t slash = resourcePath.rfind('/');
            sprite = Platform::Render::CreateSprite(
                *texture, {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())},
                {0.5f, 0.5f}, 100.0f, {}, slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1));
        }
    }
    // A missing picture is remembered too, so a frame never asks the device twice.
    sprites_.emplace(resourcePath, sprite);
    return sprite;
}

// The context's resolver is only a fallback for a definition whose standing picture is blank or
// fails to load. An unknown id returns null without reaching it.
Platform::Canvas::SpriteRef PvpArenaScene::ResolveEnemySprite(std::string_view enemyId) const {
    const EnemyDefinition* definition = ResolveEnemy(enemyId);
    if (!definition) return nullptr;
    if (auto standing = LoadSprite(definition->StandingSprite())) return standing;
    if (Context && Context->ResolveEnemySprite) return Context->ResolveEnemySprite(*definition);
    return nullptr;
}

// Unlike the standing picture, this one has no context fallback, so null means there is no stride
// picture to show.
Platform::Canvas::SpriteRef PvpArenaScene::ResolveEnemyStride(std::string_view enemyId) const {
    const EnemyDefinition* definition = ResolveEnemy(enemyId);
    return definition ? LoadSprite(definition->StrideSprite()) : nullptr;
}

Platform::Color PvpArenaScene::ResolveEnemyColor(std::string_view enemyId) const {
    const EnemyDefinition* definition = ResolveEnemy(enemyId);
    return definition ? definition->DisplayColor() : UnknownEnemyColor;
}

Vector2 PvpArenaScene::WorldToRootLocal(Vector2 world) const {
    // The battle canvas is a screen overlay: world points are screen points, no camera involved.
    Vector2 local;
    // Failure gives the zero point, which a caller cannot tell from a real hit on the root's
    // origin.
    if (!Root || !Root->Transform().ScreenPointToLocalPoint(world, local)) return {};
    return local;
}

std::optional<Vector2> PvpArenaScene::ResolveLaneEnemyVfxPosition(const BattleLaneView* laneView,
                                                                  int32_t targetRuntimeId) const {
    if (!laneView || targetRuntimeId < 1) return std::nullopt;
    Vector2 world;
    if (!laneView->TryGetEnemyWorldPosition(targetRuntimeId, world)) return std::nullopt;
    return WorldToRootLocal(world);
}

std::optional<Vector2> PvpArenaScene::RangerTarget(const BattleLaneView* laneView, int32_t enemyId,
                                                   float progress) const {
    // An enemy id below 1 finds nothing here and so aims straight at the path point for the
    // progress.
    if (auto enemy = ResolveLaneEnemyVfxPosition(laneView, enemyId)) return enemy;
    Vector2 world;
    if (laneView && laneView->TryEvaluatePathWorldPosition(progress, world)) return WorldToRootLocal(world);
    return std::nullopt;
}

// The result points into the snapshot's own Lanes, so it must not be kept past that snapshot.
const PvpArenaScene::LaneSnapshot* PvpArenaScene::ReadLane(const MatchSnapshot* state, std::string_view playerId) {
    if (!state) return nullptr;
    for (const LaneSnapshot& lane : state->Lanes)
        if (lane.PlayerId == playerId) return &lane;
    return nullptr;
}

// The result points into the descriptor's player list and is good only while that list stays
// unchanged.
const Core::Records::MatchPlayerDescriptor* PvpArenaScene::ReadCaptain(const MatchSnapshot* state,
                                                                       std::string_view playerId) {
    if (!state || !state->Descriptor) return nullptr;
    for (const auto& player : state->Descriptor->Players)
        if (player.PlayerId == playerId) return &player;
    return nullptr;
}

} // namespace Pelloran::Screens::Battle
