#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/records/lane_snapshot.h"
#include "core/records/match_snapshot.h"
#include "core/units/ball_visual_definition.h"
#include "core/units/unit_definition.h"
#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::Screens::Battle {

using RecapUnitResolver = std::function<const Core::Units::UnitDefinition*(std::string_view)>;
using RecapVisualResolver = std::function<const Core::Units::BallVisualDefinition*(std::string_view)>;

// What a versus result compares: the local lane against the opponent's, from the final snapshot. It
// fills the modal's statistics area with three tabs; the two heavier ones are built on first opening.
class DuelRecap {
public:
    static constexpr Platform::Color Gold = Platform::Color::FromBytes(182, 118, 30);
    static constexpr Platform::Color Aqua = Platform::Color::FromBytes(16, 137, 150);
    static constexpr Platform::Color Track = Platform::Color::FromBytes(218, 225, 231);

    DuelRecap(std::shared_ptr<const Core::Records::MatchSnapshot> state, std::string_view owner, RecapUnitResolver unit,
              RecapVisualResolver art);

    bool Ready() const { return mine_ && rival_; }
    const Core::Records::LaneSnapshot* Mine() const { return mine_; }
    const Core::Records::LaneSnapshot* Rival() const { return rival_; }

    // The reason line over the recap: round, time and what ended the match; `fallback` is the modal's
    // own reason (a source text). Answers the shown text.
    std::string Subtitle(std::string_view fallback) const;
    void Build(Platform::Canvas::Node& root) const;

    // Black, centred, best fit from 16 up to the size, no raycasts.
    static Platform::Canvas::Text& Label(Platform::Canvas::Node& parent, std::string name, std::string_view text,
                                         float size, Platform::Vector2 min, Platform::Vector2 max);
    static Platform::Canvas::Image& Line(Platform::Canvas::Node& parent, Platform::Color color, Platform::Vector2 min,
                                         Platform::Vector2 max);
    // The hero's look (or its default look) as the kit's avatar (a still ball on its plate), named
    // `name`; none without a look.
    static Platform::Canvas::Node* Portrait(Platform::Canvas::Node& parent, std::string name,
                                            const Core::Units::UnitDefinition* unit,
                                            const Core::Units::BallVisualDefinition* visual, Platform::Vector2 min,
                                            Platform::Vector2 max);
    // A laurel of the arena atlas in a square "<name>Nest" box.
    static Platform::Canvas::Image& Laurel(Platform::Canvas::Node& parent, std::string name, Platform::Vector2 min,
                                           Platform::Vector2 max);
    static constexpr int32_t LaurelCell = 5;
    // The thumbnail look id of a ball look: its name without the "BallVisual_" prefix.
    static std::string LookId(const Core::Units::BallVisualDefinition& look);
    // The measures' and charts' number texts.
    static std::string MeasureValue(int row, double value);
    static std::string ChartDamage(double damage);

    const RecapUnitResolver& UnitResolver() const { return resolve_; }
    const RecapVisualResolver& VisualResolver() const { return visual_; }

private:
    void BuildComparison(Platform::Canvas::Node& area) const;
    void BuildSide(Platform::Canvas::Node& area, const Core::Records::LaneSnapshot& lane, std::string_view title,
                   float x) const;
    void BuildChart(Platform::Canvas::Node& area, const Core::Records::LaneSnapshot& lane, bool local) const;
    const std::vector<std::string>* LineUp(const Core::Records::LaneSnapshot& lane) const;
    const Core::Units::UnitDefinition* Resolve(std::string_view id) const;
    const Core::Units::BallVisualDefinition* Look(std::string_view id) const;

    const Core::Records::LaneSnapshot* mine_ = nullptr;
    const Core::Records::LaneSnapshot* rival_ = nullptr;
    std::shared_ptr<const Core::Records::MatchSnapshot> snapshot_;
    RecapUnitResolver resolve_;
    RecapVisualResolver visual_;

    friend class DuelRecapTabs;
};

// The tab strip of a built recap: which area shows, and the lazy builds done so far.
class DuelRecapTabs final : public Platform::Canvas::Component {
public:
    void Select(int index);
    int Selected() const { return selected_; }
    bool BoardsBuilt() const { return boardsBuilt_; }
    bool ChartsBuilt() const { return chartsBuilt_; }

private:
    friend class DuelRecap;
    // A copy: the tabs outlive the result context that handed the recap in.
    std::unique_ptr<DuelRecap> recap_;
    Platform::Canvas::Ref<Platform::Canvas::Node> areas_[3];
    Platform::Canvas::Ref<Platform::Canvas::Node> underlines_[3];
    int selected_ = -1;
    bool boardsBuilt_ = false;
    bool chartsBuilt_ = false;
};

} // namespace Pelloran::Screens::Battle
