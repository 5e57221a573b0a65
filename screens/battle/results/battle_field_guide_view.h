#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/battle/enemy_definition.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::Screens::Battle {

// "戰場圖鑑": a guide over the running battle to the round rules, the player's overclock effects (written
// by the caller), the ordinary monsters and the seven versus bosses. It only reports the close request;
// the caller removes the overlay.
struct BattleFieldGuideView {
    using Definitions = std::vector<std::shared_ptr<const Core::Battle::EnemyDefinition>>;

    // Answers the overlay; `effects` receives the empty effects text. `definitions` and `close` may be null.
    static Platform::Canvas::Node& Show(Platform::Canvas::Node& parent, const Definitions* definitions,
                                        std::function<void()> close, Platform::Canvas::Text*& effects);

    // The basic trait line of a monster kind.
    static std::string Trait(Core::Battle::EnemyKind kind);
    // Base health, defence and both resistances, in two lines.
    static std::string BaseStats(const Core::Battle::EnemyDefinition& definition);
};

} // namespace Pelloran::Screens::Battle
