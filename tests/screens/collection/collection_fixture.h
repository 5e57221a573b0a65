/*
 * Puts stores kept in plain maps behind CosmeticService and TeamRecommendationService, so tests
 * can read the outcome straight from public fields. Cosmetics hands one Wardrobe to its service as
 * both profile store and transaction service, while Recommendations shares one Presets writer with
 * its own. Both stores log request ids in arrival order and change their maps in place, so state
 * carries over for as long as the object lives. TwoTeams and StarterHeroes are matched data:
 * changing a hero id in one shifts which heroes the other leaves missing.
 */
#pragma once

// The services behind the hero hub's panes in tests: a cosmetics wardrobe over a store kept in
// memory, and recommended teams written into presets kept in memory.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/cosmetics/cosmetic_catalog.h"
#include "core/cosmetics/cosmetic_service.h"
#include "core/recommendations/team_recommendation_provider.h"
#include "core/recommendations/team_recommendation_service.h"

namespace Pelloran::Screens::Collection::Testing {

using Core::Cosmetics::CosmeticDefinition;
using Core::Cosmetics::CosmeticRarity;
using Core::Cosmetics::CosmeticType;
using Core::Cosmetics::CosmeticUnlockMethod;

class Wardrobe final : public Core::Cosmetics::ICosmeticProfileStore,
                       public Core::Cosmetics::ICosmeticTransactionService {
public:
    std::string playerId = "p1";
    // The transparent comparator lets Owns look up a string_view without building a string first.
    std::set<std::string, std::less<>> owned;
    std::map<CosmeticType, std::string> equipped;
    std::vector<std::string> requests;

    std::string PlayerId() const override { return playerId; }
    bool Owns(std::string_view id) const override { return owned.count(id) > 0; }
    // A type with nothing equipped gives an empty string; with the data in Cosmetics,
    // UnitAppearance does so until something is equipped.
    std::string EquippedCosmeticId(CosmeticType type) const override {
        auto it = equipped.find(type);
        return it == equipped.end() ? std::string() : it->second;
    }
    void SetEquippedCosmetic(CosmeticType type, std::string_view id) override { equipped[type] = std::string(id); }
    // Writes through the store it is given rather than into its own map; Cosmetics passes the same
    // object for both roles, so EquippedCosmeticId then sees the change. Ownership is not
    // consulted here, so no command is refused at this step.
    Core::Cosmetics::CosmeticTransactionResult Equip(Core::Cosmetics::ICosmeticProfileStore& store,
                                                     const Core::Cosmetics::CosmeticEquipCommand& command) override {
        requests.push_back(command.RequestId);
        store.SetEquippedCosmetic(command.Type, command.CosmeticId);
        return Core::Cosmetics::CosmeticTransactionResult::Accepted(command.RequestId, false);
    }
};

// The defaults describe a common item tied to no hero. Every look carries the same description, so
// tests tell entries apart by id, name or order.
inline CosmeticDefinition Look(std::string id, CosmeticType type, std::string name, int32_t order,
                               CosmeticRarity rarity = CosmeticRarity::Common, std::string unit = {},
                               CosmeticUnlockMethod method = CosmeticUnlockMethod::Default) {
    CosmeticDefinition d;
    d.CosmeticId = std::move(id);
    d.Type = type;
    d.Rarity = rarity;
    d.ApplicableUnitId = std::move(unit);
    d.UnlockCondition.Method = method;
    d.Presentation = {std::move(name), "銀色星環沿著球體流轉，是傳奇英雄的預設外框。", order};
    return d;
}

// Frames (two owned, one of them equipped), hero appearances for two heroes and for all, one
// battlefield and nothing for the intros.
struct Cosmetics {
    Cosmetics() {
        catalog->Configure({
            Look("frame-silver", CosmeticType::UnitFrame, "月銀迴路", 10),
            Look("frame-native", CosmeticType::UnitFrame, "原生畫作", 20),
            Look("frame-gilt", CosmeticType::UnitFrame, "極光鎏金", 30, CosmeticRarity::Legendary, "",
                 CosmeticUnlockMethod::Store),
            Look("look-sword", CosmeticType::UnitAppearance, "紫劍", 10, CosmeticRarity::Common, "ruzezire"),
            Look("look-frost", CosmeticType::UnitAppearance, "極光霜紗", 20, CosmeticRarity::Epic, "frostqueen",
                 CosmeticUnlockMethod::Event),
            Look("look-any", CosmeticType::UnitAppearance, "星雲冠冕", 30, CosmeticRarity::Rare),
            Look("field-arena", CosmeticType::BattlefieldSkin, "星海競技場", 10),
        });
        // Ownership is set apart from the unlock method: look-any has the Default method and still
        // is not owned, as are frame-gilt and look-frost.
        wardrobe.owned = {"frame-silver", "frame-native", "look-sword", "field-arena"};
        wardrobe.equipped = {{CosmeticType::UnitFrame, "frame-silver"}};
    }
    // Members are built in declaration order, so catalog and wardrobe must stay above service,
    // whose initializer uses both. The constructor body fills the catalog only after the service
    // already shares it.
    std::shared_ptr<Core::Cosmetics::CosmeticCatalog> catalog = std::make_shared<Core::Cosmetics::CosmeticCatalog>();
    Wardrobe wardrobe;
    Core::Cosmetics::CosmeticService service{catalog, &wardrobe, &wardrobe};
};

class Presets final : public Core::Records::ITeamPresetWriter {
public:
    // The placeholder members a to e match no hero id used by TwoTeams, so a preset that a team
    // was written into is easy to tell from an untouched one.
    std::map<std::string, std::vector<std::string>, std::less<>> presets = {{"team-1", {"a", "b", "c", "d", "e"}},
                                                                            {"team-2", {"a", "b", "c", "d", "e"}}};
    std::vector<std::string> requests;

    // On an unknown id the output argument keeps whatever it held, so callers must check the
    // result first.
    bool TryGetPreset(std::string_view id, std::optional<Core::Records::TeamPresetSnapshot>& preset) const override {
        auto it = presets.find(id);
        if (it == presets.end()) return false;
        preset = Core::Records::TeamPresetSnapshot(it->first, it->second);
        return true;
    }
    Core::Records::TeamPresetWriteResult ReplacePreset(std::string_view id, const std::vector<std::string>& units,
                                                       std::string_view requestId) override {
        // Logged before the lookup, so a rejected write leaves its request id here too.
        requests.emplace_back(requestId);
        auto it = presets.find(id);
        // Only existing presets can be replaced; an unknown id is rejected and creates no entry.
        if (it == presets.end()) return Core::Records::TeamPresetWriteResult::Rejected(requestId, "missing", "missing");
        it->second = units;
        return Core::Records::TeamPresetWriteResult::Accepted(requestId, false);
    }
};

inline Core::Records::RecommendationDefinition Team(std::string id, std::string name, std::vector<std::string> units,
                                                    std::vector<std::string> modes, std::vector<std::string> tags) {
    return {id,
            name,
            units,
            modes,
            tags,
            "火焰與雷電放前排，冰霜與虛空居中減速。",
            "開局即可組成的五人隊，輸出與控場兼顧。",
            "local",
            "1",
            true};
}

// The writer stays reachable after construction, so a test can read the presets and requests that
// the service has written. It must be declared before service, which is initialized from it.
struct Recommendations {
    explicit Recommendations(std::vector<Core::Records::RecommendationDefinition> teams)
        : writer(std::make_shared<Presets>()),
          service(std::make_shared<Core::Recommendations::InMemoryTeamRecommendationProvider>(std::move(teams)),
                  writer) {}
    std::shared_ptr<Presets> writer;
    Core::Recommendations::TeamRecommendationService service;
};

// Two teams of the built-in kind: one of five owned heroes, one lacking two.
inline std::vector<Core::Records::RecommendationDefinition> TwoTeams() {
    // The mode names differ in case between the two teams, pvp and PvP, so code that compares
    // modes meets both spellings.
    return {Team("starter", "星核均衡隊", {"flare", "frost", "volt", "void", "ruzezire"}, {"pvp", "Challenge"},
                 {"control", "support"}),
            Team("frost-hold", "寒霜守線隊", {"frostqueen", "frost", "hourglass", "starfall", "needle"},
                 {"boss", "PvP"}, {"control"})};
}

// Covers all five heroes of the starter team; of frost-hold it leaves out frostqueen and
// hourglass.
inline std::vector<std::string> StarterHeroes() {
    return {"flare", "frost", "volt", "void", "ruzezire", "starfall", "needle"};
}

} // namespace Pelloran::Screens::Collection::Testing
