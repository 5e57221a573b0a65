#pragma once

// The profile pages the tests build: the player's own page from a filled profile, another player's
// page from a list card and the server's details, and a thumbnail source that names the look it drew.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/online/session/community_records.h"
#include "core/units/unit_definition.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/social/player_profile_screen_view.h"
#include "ui/kit/hero_thumbnail_source.h"

namespace Pelloran::Screens::Social::Testing {

inline Core::Profile::UnitDefinitionList Heroes() {
    Core::Profile::UnitDefinitionList list;
    for (const char* id : {"flare", "frost", "tide"}) {
        auto unit = std::make_shared<Core::Units::UnitDefinition>();
        unit->Configure(id, id, 24.0f, 1.0f, Core::Units::UnitRarity::Rare, nullptr);
        list.push_back(unit);
    }
    return list;
}

// Each hero in its "look-" appearance, so a drawn thumbnail tells which hero and which resolver.
inline PlayerProfileScreenContext Base() {
    PlayerProfileScreenContext c;
    c.Units = Heroes();
    c.ResolveVisual = [](const Core::Units::UnitDefinition& hero) { return "look-" + hero.Id(); };
    return c;
}

inline PlayerProfileScreenContext Own() {
    PlayerProfileScreenContext c = Base();
    c.Profile.DisplayName = "星夜旅人";
    c.Profile.AvatarUnitId = "frost";
    c.Profile.Biography = "喜歡合成冰霜英雄。";
    c.Profile.AccountLevel = 12;
    c.Profile.AccountExperience = 450;
    c.Profile.ChallengeBestWave = 31;
    c.Profile.EndlessBestWave = 1204;
    c.Profile.CoopBestWave = 40;
    c.Profile.VersusWins = 2350;
    c.Profile.UnlockedUnits = {"flare", "frost", "flare", "tide"};
    c.OpenWardrobe = [] {};
    c.OpenCabinet = [] {};
    c.StyleCode = 0;
    return c;
}

// Another player's page as the list card opens it, before the server answers.
inline PlayerProfileScreenContext Visited() {
    PlayerProfileScreenContext c = Base();
    c.IsSelf = false;
    c.Profile.PlayerId = "p-77";
    c.Profile.DisplayName = "月港船長";
    c.Profile.VersusWins = 18;
    c.Profile.AccountLevel = 40;
    c.Profile.ChallengeBestWave = 90;
    return c;
}

inline Core::Online::PlayerProfileDetails Details() {
    Core::Online::PlayerProfileDetails d;
    Core::Online::PublicPlayerData player;
    player.PlayerId = "p-77";
    player.DisplayName = "月港船長Ⅱ";
    player.VersusWins = 1234;
    d.Player = player;
    d.AvatarUnitId = "tide";
    d.Biography = "每週都來打聯賽。";
    d.AccountLevel = 8;
    d.AccountExperience = 200;
    d.BestWave = 57;
    d.DiscoveredUnits = 23;
    d.HasSavedProgress = true;
    d.HighestTrophies = 15320;
    d.RecordedMatches = 7;
    d.RecordedWins = 3;
    return d;
}

class NamingThumbnails final : public UI::IHeroThumbnailSource {
public:
    Platform::Canvas::Node* Build(Platform::Canvas::Node& parent, std::string, std::string_view lookId,
                                  Platform::Vector2 anchorMin, Platform::Vector2 anchorMax) override {
        Platform::Canvas::Node& node = parent.CreateChild("Look_" + std::string(lookId));
        node.Transform().SetAnchors(anchorMin, anchorMax);
        return &node;
    }
};

} // namespace Pelloran::Screens::Social::Testing
