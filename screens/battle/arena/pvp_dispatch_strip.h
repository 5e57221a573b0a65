#pragma once

#include <cstdint>
#include <string>

#include "core/records/lane_snapshot.h"
#include "core/records/match_snapshot.h"
#include "platform/base/color.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::Screens::Battle {

// Two signals on the arena's centre line counting the monsters that cross between the lanes: sent and
// dispatched by us going up, incoming and dispatched against us coming down.
class PvpDispatchStrip {
public:
    static constexpr int32_t SortingOrder = 126;
    static constexpr float ShowSeconds = 1.15f;
    // A push after this much life is left starts a new count rather than adding to the fading one.
    static constexpr float FadedSeconds = 0.18f;
    static constexpr Platform::Color BackColor{10 / 255.0f, 37 / 255.0f, 47 / 255.0f, 221 / 255.0f};
    static constexpr Platform::Color OutgoingColor{122 / 255.0f, 1, 245 / 255.0f, 1};
    static constexpr Platform::Color IncomingColor{1, 168 / 255.0f, 119 / 255.0f, 1};
    static constexpr Platform::Color CountOutline{0.045f, 0.08f, 0.11f, 0.96f};

    class Signal {
    public:
        Signal(Platform::Canvas::Node& root, bool up);

        void Push(int32_t count, int32_t special);
        void Advance(float dt);

        const Platform::Canvas::Text& Label() const { return *label; }
        Platform::Canvas::Node& Orb() const { return *orb; }
        const Platform::Canvas::CanvasGroup& Group() const { return *group; }
        int32_t AutoCount() const { return autoCount; }
        int32_t SpecialCount() const { return specialCount; }
        float Life() const { return life; }

    private:
        Platform::Canvas::Text* label = nullptr;
        Platform::Canvas::Node* orb = nullptr;
        bool up = false;
        Platform::Canvas::CanvasGroup* group = nullptr;
        int32_t autoCount = 0;
        int32_t specialCount = 0;
        float life = 0.0f;
    };

    explicit PvpDispatchStrip(Platform::Canvas::Node& root);

    // The first bind with a local lane only remembers the counters.
    void Bind(const Core::Records::MatchSnapshot& match, const Core::Records::LaneSnapshot* local);
    void Advance(float delta);

    const Signal& Outgoing() const { return outgoing; }
    const Signal& Incoming() const { return incoming; }

private:
    Signal outgoing;
    Signal incoming;
    bool primed = false;
    int32_t received = 0;
    int32_t sent = 0;
    int32_t theirShop = 0;
    int32_t ourShop = 0;
};

} // namespace Pelloran::Screens::Battle
