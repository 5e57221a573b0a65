#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/battle/star_expedition.h"
#include "platform/base/rect.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::Core::Profile {
struct PlayerProfile;
}
namespace Pelloran::Core::Units {
class UnitDefinition;
}
namespace Pelloran::Core::Units {
class BallVisualDefinition;
}

namespace Pelloran::Screens::Chart {

enum class ChartTab : int32_t { Today = 0, Collection = 1, Recap = 2, Guide = 3, Guild = 4 };

// What the shell gives one build of the chart; the view only reads it.
struct ChartContext {
    const Core::Profile::PlayerProfile* Profile = nullptr;
    std::vector<std::shared_ptr<const Core::Units::UnitDefinition>> Units;
    std::function<const Core::Units::BallVisualDefinition*(const Core::Units::UnitDefinition&)> Resolve;
    std::optional<Core::Battle::StarExpedition> Route;
    bool TrialDone = false;
    bool VersusDone = false;
    std::function<void()> Back;
    std::function<void()> Launch;
    std::function<void()> Relay;
    std::function<void()> Trial;
    std::function<void()> Versus;
    // Wears the season halo of a month key ("yyyy-MM"); none takes it off.
    std::function<void(std::optional<std::string> month)> Equip;
    std::function<void(ChartTab tab, int32_t page)> Open;
    // Builds the guild panel into the chart's body.
    std::function<void(Platform::Canvas::Node& body)> Guild;
};

// The star chart ("星　圖"): five tabs over the folio. Stateless: every tab or page change goes back
// through `Open`, which rebuilds the whole screen.
class StarChartView {
public:
    static constexpr std::array<std::string_view, 5> Tabs{"每日", "圖鑑", "戰報", "修行", "星盟"};
    static constexpr std::string_view FolioResource = "UI/LobbyRefresh/HeroFolio";

    static void Build(Platform::Canvas::Node& root, const ChartContext& c, ChartTab pick, int32_t page);
    // The lobby tile; nothing is built without an open action.
    static void Entry(Platform::Canvas::Node& safe, std::function<void()> open);

    // The journal pages, built into the chart's body.
    static void Collection(Platform::Canvas::Node& p, const ChartContext& c, int32_t page);
    static void Review(Platform::Canvas::Node& p, const ChartContext& c, int32_t page);
    static void Guide(Platform::Canvas::Node& p, const ChartContext& c);

    // The shared builders (also used by the friend offer, the guild page and the relay lesson).
    // Anchors are fractions (x0, y0)-(x1, y1) of the parent with zero offsets.
    static Platform::Canvas::Node& Child(Platform::Canvas::Node& p, std::string name, float x0, float y0, float x1,
                                         float y1);
    static Platform::Canvas::Text& Text(Platform::Canvas::Node& p, std::string name, std::string_view value, float size,
                                        float x0, float y0, float x1, float y1, Platform::Canvas::TextAnchor align,
                                        bool wrap);
    static Platform::Canvas::Button& Button(Platform::Canvas::Node& p, std::string id, std::string_view caption,
                                            std::function<void()> onTap, bool gold, float x0, float y0, float x1,
                                            float y1);
    static void Divider(Platform::Canvas::Node& p, float y);
    static void Track(Platform::Canvas::Node& p, float fraction, float left, float right, float y);
    static void Portrait(Platform::Canvas::Node& parent, const ChartContext& c,
                         const Core::Units::UnitDefinition* unit);
    static void Hero(Platform::Canvas::Node& host, std::string name, const ChartContext& c, std::string_view id,
                     float x, float w, float y, float h);
    static void Pager(Platform::Canvas::Node& p, const ChartContext& c, ChartTab tab, int32_t page, int32_t pages);
    // The chart's folio sheet (the authored picture when it ships, else the chart's own painting), for
    // the pages that sit on the same sheet.
    static Platform::Canvas::TextureHandle FolioTexture();
};

} // namespace Pelloran::Screens::Chart
