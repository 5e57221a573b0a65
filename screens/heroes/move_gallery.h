#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/heroes/move_sample.h"
#include "screens/heroes/unit_detail_tabs_context.h"
#include "ui/kit/star_court_medal.h"

namespace Pelloran::Screens::Heroes {

class MoveStage;

// The skill showcase: a full-page overlay over the constellation chart where the player picks a volley
// of normal or critical shots, the trait or a star-fate node at a star rank, watches it on the practice
// stage and reads about it on the parchment below. The taiji hero's trait tab offers its four
// formations instead of the ranks.
class MoveGallery final : public Platform::Canvas::Component {
public:
    // The tab titles, by MoveSample, and the taiji formations, 0..3.
    static constexpr std::array<std::string_view, 4> Tabs = {"普攻", "暴擊", "被動", "星命"};
    static constexpr std::array<std::string_view, 4> Styles = {"單鞭", "白鶴", "雲手", "借力發勁"};
    // The resting enamel of every selectable medal, and that of the selected one.
    static constexpr Platform::Color Lacquer = Platform::Color::FromBytes(30, 80, 78, 255);
    static constexpr Platform::Color Honey = Platform::Color::FromBytes(192, 100, 25, 255);

    // Covers the page with the showcase of the context's hero on the star-fate node `current` (kept to
    // 1..5), opened on the trait. The opener sets Closed. A context without a hero is refused
    // (ArgumentError).
    static MoveGallery& Open(Platform::Canvas::Node& page, const UnitDetailTabsContext& context, int32_t current);
    // Destroys the overlay and runs Closed, once.
    void Close();
    // Shows a sample; the shots are refused for a hero that has none.
    void Choose(MoveSample value);
    // Restarts the demonstration of the present choice, unless closing.
    void Replay();
    // The medal of one numbered choice `index` of `count` in the row, pressing `press`.
    static UI::StarCourtMedal& Token(Platform::Canvas::Node& row, std::string id, int32_t index, int32_t count,
                                     std::string_view value, std::function<void()> press);
    // Redraws the row's present medals: the selected one in Honey and a little larger, the others in
    // Lacquer and a little smaller.
    static void Highlight(std::span<UI::StarCourtMedal* const> row, int32_t selected, UI::StarCourtMedal::Cut shape);

    // The attack tab's text: the rank-1 interval (as "0.##"), the rank and the rank's attack bonus.
    static std::string AttackText(const Core::Units::UnitDefinition* hero, int32_t rank);
    // (multiplier - 1) x 100, rounded half to even.
    static int32_t BonusPercent(float multiplier);

    MoveStage* Stage() const { return arena_; }
    const Core::Units::UnitDefinition* Hero() const { return data_.Definition.get(); }
    MoveSample Mode() const { return mode_; }
    int32_t Rank() const { return rank_; }
    int32_t FateIndex() const { return node_; }
    int32_t Pattern() const { return pattern_; }
    bool Closing() const { return closing_; }

    std::function<void()> Closed;

    static constexpr float ChosenScale = 1.014f;
    static constexpr float RestingScale = 0.964f;
    static constexpr float ScrollSensitivity = 55;

private:
    friend class Platform::Canvas::Node;
    MoveGallery() = default;

    void Build(Platform::Canvas::Node& root);
    void BuildTabs(Platform::Canvas::Node& root);
    void BuildRows(Platform::Canvas::Node& root);
    void BuildNotes(Platform::Canvas::Node& root);
    void Refresh();
    void ShowFateSeal();
    std::string HeadingText() const;
    std::string BodyText() const;
    std::string ReadoutText() const;
    bool Formation() const { return mode_ == MoveSample::Trait && taiji_ != nullptr; }

    UnitDetailTabsContext data_;
    MoveStage* arena_ = nullptr;
    std::array<UI::StarCourtMedal*, 4> types_{};
    std::array<UI::StarCourtMedal*, 7> ranks_{};
    std::array<UI::StarCourtMedal*, 4> stages_{};
    std::array<UI::StarCourtMedal*, 5> nodes_{};
    std::array<Platform::Canvas::Node*, 5> fateIcons_{};
    Platform::Canvas::Text* heading_ = nullptr;
    Platform::Canvas::Text* readout_ = nullptr;
    Platform::Canvas::Text* body_ = nullptr;
    Platform::Canvas::Node* crest_ = nullptr;
    Platform::Canvas::Node* crestHero_ = nullptr;
    Platform::Canvas::Node* taiji_ = nullptr;
    Platform::Canvas::Node* stars_ = nullptr;
    Platform::Canvas::Node* choices_ = nullptr;
    Platform::Canvas::Node* caption_ = nullptr;
    Platform::Canvas::ScrollRect* scroll_ = nullptr;

    bool closing_ = false;
    int32_t rank_ = 1;
    int32_t pattern_ = 0;
    int32_t node_ = 1;
    MoveSample mode_ = MoveSample::Trait;
};

} // namespace Pelloran::Screens::Heroes
