#pragma once

// The relay lesson on the shipped rules, the shipped "flare" and "frost" heroes and the solo monsters,
// with what it asked the shell for, and the lookups its tests read the page with.

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/battle/battle_rules_definition.h"
#include "core/battle/enemy_definition.h"
#include "core/units/unit_definition.h"
#include "platform/assets/asset_database.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/onboarding/relay_lesson.h"

namespace Pelloran::Screens::Onboarding::Testing {

inline std::shared_ptr<const Core::Battle::BattleRulesDefinition> ShippedRules() {
    static const auto rules = Core::Battle::BattleRulesDefinition::LoadRequired(Platform::AssetDatabase::Default());
    return rules;
}

inline std::shared_ptr<const Core::Units::UnitDefinition> ShippedHero(const std::string& id) {
    return Core::Units::UnitDefinition::Load(Platform::AssetDatabase::Default(), id);
}

inline std::vector<std::shared_ptr<const Core::Battle::EnemyDefinition>> SoloMonsters() {
    std::vector<std::shared_ptr<const Core::Battle::EnemyDefinition>> pool;
    for (auto& e : Platform::AssetDatabase::Default().LoadAll<Core::Battle::EnemyDefinition>(
             Core::Battle::EnemyDefinition::SoloResourceFolder))
        pool.push_back(e);
    return pool;
}

// What the lesson asked the shell for; each save answers the next of `saves` (true once they run out).
struct ShellCalls {
    std::deque<bool> saves;
    int32_t finishes = 0;
    int32_t leaves = 0;
};

inline RelayLesson& BuildLesson(Platform::Canvas::Node& root, ShellCalls& calls) {
    return RelayLesson::Build(
        root, ShippedRules(), SoloMonsters(), ShippedHero("flare"), ShippedHero("frost"), [&calls] { ++calls.leaves; },
        [&calls] {
            ++calls.finishes;
            if (calls.saves.empty()) return true;
            const bool saved = calls.saves.front();
            calls.saves.pop_front();
            return saved;
        });
}

inline const Platform::Canvas::Text* TextOf(const Platform::Canvas::Node& root, std::string_view name) {
    const Platform::Canvas::Node* node = root.FindDescendant(name, false);
    return node ? node->GetComponent<Platform::Canvas::Text>() : nullptr;
}

inline std::string Shown(const Platform::Canvas::Node& root, std::string_view name) {
    const Platform::Canvas::Text* text = TextOf(root, name);
    return text ? std::string(text->GetText()) : "<missing " + std::string(name) + ">";
}

// The caption of the action button, or a note that there is no such button.
inline std::string Caption(const Platform::Canvas::Node& root, std::string_view button) {
    const Platform::Canvas::Node* node = root.FindDescendant(button, false);
    if (!node || !node->GetComponent<Platform::Canvas::Button>()) return "<missing " + std::string(button) + ">";
    return Shown(*node, "Label");
}

} // namespace Pelloran::Screens::Onboarding::Testing
