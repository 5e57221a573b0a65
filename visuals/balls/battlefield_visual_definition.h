/*
 * Holds the authored data of a battle background as plain strings. An object is filled by the
 * Configure methods or by FromAsset and then read through const accessors; FromAsset returns a
 * pointer to const, so holders of a loaded look share one unchanging record.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/json_fwd.h"

namespace Pelloran::Platform {
class AssetDatabase;
}

namespace Pelloran::Visuals {

// Authored animation clips of a battlefield; carried, never played.
struct BattlefieldAnimationSlots {
    // The member names match the JSON keys that FromAsset reads, capital letter included.
    std::string Entry;
    std::string Loop;
    std::string Victory;
    std::string Defeat;
};

// The look of a battle background. Sprites are named by their resource paths.
class BattlefieldVisualDefinition {
public:
    // Both names are views of string literals, so they stay valid for the whole program.
    static constexpr std::string_view AssetType = "BattlefieldVisualDefinition";
    static constexpr std::string_view DefaultPath = "Battlefields/Battlefield_DefaultSpaceArena";

    const std::string& Id() const { return id; }
    const std::string& DisplayName() const { return displayName; }
    const std::string& Background() const { return background; }
    const std::string& PathVisual() const { return pathVisual; }
    const std::vector<std::string>& Decorations() const { return decorations; }
    const std::string& Foreground() const { return foreground; }
    const std::string& EnvironmentVfx() const { return environmentVfx; }
    const BattlefieldAnimationSlots& Animations() const { return animations; }
    // A battlefield without a background counts as missing.
    bool HasBackground() const { return !background.empty(); }

    // Sets the id and label and leaves the art alone, so it can run before or after ConfigureArt.
    void Configure(std::string visualId, std::string label);
    void ConfigureArt(std::string backgroundSprite, std::string pathSprite, std::string foregroundSprite);

    static std::shared_ptr<const BattlefieldVisualDefinition>
    FromAsset(const Platform::Json::json& j, Platform::AssetDatabase& db, std::string_view path);

private:
    // Empty text means the slot isn't set, as HasBackground shows for the background.
    std::string id;
    std::string displayName;
    std::string background;
    std::string pathVisual;
    std::vector<std::string> decorations;
    std::string foreground;
    std::string environmentVfx;
    BattlefieldAnimationSlots animations;
};

} // namespace Pelloran::Visuals
