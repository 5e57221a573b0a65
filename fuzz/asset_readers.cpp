// The authored asset readers. Each input is the JSON file "Fuzz/Input" in a scratch copy of the
// asset tree (so it may refer to the real boards, paths and skins), read as every definition type:
// no crash and no exception out of a read or a validation. A type that writes itself back must write
// the same JSON again after reading its own output, straight and through a file of the database.
#include "core/battle/battle_rules_definition.h"
#include "core/battle/enemy_definition.h"
#include "core/battle/solo_mode_progression_definition.h"
#include "core/maps/battle_map_definition.h"
#include "core/maps/battle_map_registry.h"
#include "core/maps/battle_mode_definition.h"
#include "core/maps/battlefield_path_definition.h"
#include "core/maps/battlefield_skin_definition.h"
#include "core/maps/board_definition.h"
#include "core/maps/board_render_metrics.h"
#include "core/maps/board_skin_definition.h"
#include "core/recommendations/team_recommendation_catalog.h"
#include "core/units/ball_visual_definition.h"
#include "core/units/battle_upgrade_definition.h"
#include "core/units/unit_definition.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_folder.h"
#include "platform/assets/asset_database.h"
#include "platform/base/log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fs = std::filesystem;
using Pelloran::Platform::AssetDatabase;
using Pelloran::Platform::Json::json;
namespace Battle = Pelloran::Core::Battle;
namespace Maps = Pelloran::Core::Maps;

namespace {

constexpr std::string_view InputPath = "Fuzz/Input";
constexpr std::string_view RoundTripPath = "Fuzz/RoundTrip";

const fs::path& ScratchRoot() {
    static const PelloranFuzz::ScratchFolder root("assets");
    static const bool prepared = [] {
        const char* source = std::getenv("PELLORAN_ASSET_ROOT");
        fs::copy(source && *source ? source : PELLORAN_ASSET_ROOT_DIR, root.Path(), fs::copy_options::recursive);
        fs::create_directories(root.Path() / "Fuzz");
        Pelloran::Platform::Log::SetSink([](Pelloran::Platform::LogLevel, std::string_view) {});
        return true;
    }();
    (void)prepared;
    return root.Path();
}

void WriteAsset(std::string_view path, std::string_view text) {
    std::ofstream(ScratchRoot() / (std::string(path) + ".json"), std::ios::binary | std::ios::trunc) << text;
}

template <class T>
void Read(AssetDatabase& db) {
    db.Clear();
    const auto asset = db.Load<T>(InputPath);
    if (!asset) return;
    if constexpr (requires(const T& t, std::string& error) { t.Validate(error); }) {
        std::string error;
        const bool valid = asset->Validate(error);
        FUZZ_CHECK(valid == error.empty(), "Validate's answer and its error disagree");
    }
    if constexpr (requires(const T& t) { ToJson(t); }) {
        const json written = ToJson(*asset);
        T copy;
        FromJson(written, copy);
        FUZZ_CHECK(ToJson(copy).dump() == written.dump(), "a definition does not read back what it wrote");

        json file = written;
        file["$type"] = std::string(T::AssetType);
        WriteAsset(RoundTripPath, file.dump(2));
        db.Clear();
        const auto reloaded = db.Load<T>(RoundTripPath);
        FUZZ_CHECK(reloaded != nullptr, "a written definition does not load");
        FUZZ_CHECK(ToJson(*reloaded).dump() == written.dump(), "a written definition loads back different");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static AssetDatabase db(ScratchRoot());
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    WriteAsset(InputPath, text);

    Read<Pelloran::Core::Units::UnitDefinition>(db);
    Read<Pelloran::Core::Units::BallVisualDefinition>(db);
    Read<Maps::BattleMapDefinition>(db);
    Read<Maps::BattleMapRegistry>(db);
    Read<Maps::BattleModeDefinition>(db);
    Read<Pelloran::Core::Maps::BattlefieldPathDefinition>(db);
    Read<Maps::BattlefieldSkinDefinition>(db);
    Read<Maps::BoardDefinition>(db);
    Read<Maps::BoardRenderMetrics>(db);
    Read<Maps::BoardSkinDefinition>(db);
    Read<Battle::BattleRulesDefinition>(db);
    Read<Battle::EnemyDefinition>(db);
    Read<Battle::SoloModeProgressionDefinition>(db);
    Read<Pelloran::Core::Units::BattleUpgradeDefinition>(db);
    Read<Pelloran::Core::Recommendations::TeamRecommendationCatalog>(db);
    (void)db.LoadAll<Maps::BoardDefinition>("Fuzz");

    // A path the database calls safe is made of safe ids only, so it cannot climb out of the root.
    if (AssetDatabase::IsSafeResourcePath(text)) {
        size_t start = 0;
        for (size_t slash = text.find('/');; slash = text.find('/', start)) {
            const std::string_view segment =
                text.substr(start, slash == std::string_view::npos ? slash : slash - start);
            FUZZ_CHECK(AssetDatabase::IsSafeId(segment), "a safe resource path holds an unsafe segment");
            if (slash == std::string_view::npos) break;
            start = slash + 1;
        }
    }
    return 0;
}
