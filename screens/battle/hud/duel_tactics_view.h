#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/records/lane_snapshot.h"
#include "core/records/match_snapshot.h"
#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::Platform::Render {
class Texture2D;
}

namespace Pelloran::Screens::Battle {

// The duel tactic picker on the commander portrait: a sheet of four tactic cards, the ribbon with the
// badge and time-left bar, the running tactic's seal and the opponent's running tactic. It decides
// nothing: a chosen card goes to the cast callback, the owner answers with Reject or a new frame.
class DuelTacticsView {
public:
    struct Tactic {
        std::string_view Id;
        std::string_view Name;
        std::string_view Description;
        int32_t Percent; // filled into the description; 0 when it has no number
        int32_t IconCell;
    };

    static constexpr std::string_view AtlasResource = "UI/Modules/ModuleAtlas";
    static constexpr int32_t AtlasColumns = 5;
    static constexpr int32_t AtlasRows = 4;
    static constexpr std::string_view FallbackName = "戰術";
    static constexpr int32_t FallbackIcon = 15;
    static constexpr Platform::Color RibbonColor{0.06666667f, 0.16862746f, 0.25490198f, 0.9098039f};
    static constexpr Platform::Color BadgeColor{1, 0.8980392f, 0.6117647f, 1};
    static constexpr Platform::Color BarColor{0.44313726f, 0.9607843f, 0.9411765f, 1};
    static constexpr Platform::Color RivalColor{1, 0.8039216f, 0.5647059f, 1};
    static constexpr Platform::Color SheetColor{0.039215688f, 0.13333334f, 0.20392157f, 1};
    static constexpr Platform::Color TitleColor{1, 0.85490197f, 0.54901963f, 1};

    // The cards in slot order.
    static const std::array<Tactic, 4>& Tactics();
    // The card of a tactic id, or none.
    static const Tactic* Find(std::string_view id);

    // `controls` must hold a "CommanderPortrait" child; `root` is the screen root for the opponent line.
    // Throws InvalidOperationError without the portrait.
    DuelTacticsView(Platform::Canvas::Node& root, Platform::Canvas::Node& controls,
                    std::function<void(std::string_view)> cast);

    // A null lane does nothing.
    void Bind(const Core::Records::MatchSnapshot& state, const Core::Records::LaneSnapshot* mine);
    void Reject();
    void Toggle();
    void Choose(std::string_view id);

    static std::string_view Name(std::string_view id);
    static int32_t Icon(std::string_view id);
    // The atlas rectangle of a cell, counted row by row from the top left.
    static Platform::Rect IconRect(int32_t cell);
    static Platform::Canvas::Text& Label(Platform::Canvas::Node& parent, std::string_view value, float size,
                                         Platform::Color color, Platform::Vector2 min, Platform::Vector2 max);

    bool Pending() const { return pending; }
    bool SheetOpen() const;
    Platform::Canvas::Button& ToggleButton() const { return *toggle; }
    const Platform::Canvas::Text& Badge() const { return *badge; }
    const Platform::Canvas::Text& RivalBadge() const { return *rivalBadge; }
    Platform::Canvas::Image& DurationBar() const { return *durationBar; }
    Platform::Canvas::RawImage& ActiveSeal() const { return *activeSeal; }
    Platform::Canvas::Node* Panel() const { return panel; }

private:
    static constexpr int32_t Unshown = -2;

    void BuildPicker();
    void SetBadge(std::string_view text);

    Platform::Canvas::Node* controls = nullptr;
    Platform::Canvas::Button* toggle = nullptr;
    Platform::Canvas::Image* durationBar = nullptr;
    Platform::Canvas::RawImage* activeSeal = nullptr;
    Platform::Canvas::Text* badge = nullptr;
    Platform::Canvas::Text* rivalBadge = nullptr;
    std::function<void(std::string_view)> cast;
    Platform::Canvas::Node* panel = nullptr;
    bool pending = false;
    int32_t localSeconds = Unshown;
    int32_t otherSeconds = Unshown;
    std::string lastLocal;
    std::string lastRival;
    std::shared_ptr<Platform::Render::Texture2D> atlas;
};

} // namespace Pelloran::Screens::Battle
