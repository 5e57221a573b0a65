/*
 * Finds the ball look for a hero id, trying the asset database first, then a record built from the
 * roster entry, and finally the shared fallback ball. Built records live in function-local
 * statics, so repeated calls hand out the same object.
 */
#include "visuals/balls/hero_ball_visuals.h"

#include <map>
#include <string>

#include "core/units/legendary_roster.h"
#include "platform/assets/asset_database.h"

namespace Pelloran::Visuals {

namespace {

std::shared_ptr<const Core::Units::BallVisualDefinition> Authored(std::string_view name) {
    // An id that fails the check is treated like a missing asset, so it never becomes part of an
    // asset path.
    if (!Platform::AssetDatabase::IsSafeId(name)) return nullptr;
    return Platform::AssetDatabase::Default().Load<Core::Units::BallVisualDefinition>(
        std::string(HeroBallVisuals::Prefix) + std::string(name));
}

} // namespace

std::shared_ptr<const Core::Units::BallVisualDefinition> HeroBallVisuals::Fallback() {
    if (auto authored = Authored("PurpleSword")) return authored;
    static const auto builtIn = [] {
        auto v = std::make_shared<Core::Units::BallVisualDefinition>();
        v->ConfigureFallback("BallVisual_PurpleSword", "PurpleSword", "", v->FallbackBodyColor(),
                             v->FallbackFrameColor(), "");
        return std::shared_ptr<const Core::Units::BallVisualDefinition>(v);
    }();
    return builtIn;
}

std::shared_ptr<const Core::Units::BallVisualDefinition> HeroBallVisuals::For(std::string_view heroId) {
    if (heroId.empty()) return Fallback();
    if (auto authored = Authored(heroId)) return authored;
    const Core::Units::LegendaryRoster::Entry* entry = Core::Units::LegendaryRoster::Find(heroId);
    // Unknown ids return here before the map is touched, so it holds roster heroes only.
    if (!entry) return Fallback();
    // The transparent comparator lets find take the string_view without building a string.
    static std::map<std::string, std::shared_ptr<const Core::Units::BallVisualDefinition>, std::less<>> builtIn;
    if (auto it = builtIn.find(heroId); it != builtIn.end()) return it->second;
    auto v = std::make_shared<Core::Units::BallVisualDefinition>();
    v->ConfigureFallback("BallVisual_" + entry->Id, entry->Name, entry->Id, Platform::ParseHtmlColor(entry->Hex),
                         v->FallbackFrameColor(), "");
    return builtIn.emplace(std::string(heroId), std::move(v)).first->second;
}

} // namespace Pelloran::Visuals
