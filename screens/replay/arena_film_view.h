#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/online/reels/arena_reel.h"
#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Core::Units {
class UnitDefinition;
}
namespace Pelloran::Platform::Canvas {
class Button;
class Slider;
} // namespace Pelloran::Platform::Canvas
namespace Pelloran::UI {
class EnamelGlint;
}
namespace Pelloran::Visuals {
class BallVisualView;
}

namespace Pelloran::Screens::Replay {

using HeroResolver = std::function<const Core::Units::UnitDefinition*(std::string_view id)>;

// One side of the damage page: each seat's hero, damage, share bar and stars on the board.
class ReplayRoster {
public:
    ReplayRoster(Platform::Canvas::Node& box, bool top, const std::vector<std::string>& roster,
                 const HeroResolver& resolve);

    // Bars share one scale, `max`, across both sides.
    void Show(const Core::Online::CupLane& lane, int64_t max);

    Platform::Canvas::Text* Value(int32_t seat) const { return values_[static_cast<size_t>(seat)].Get(); }
    Platform::Canvas::Text* Field(int32_t seat) const { return stars_[static_cast<size_t>(seat)].Get(); }
    Platform::Canvas::Node* Bar(int32_t seat) const { return bars_[static_cast<size_t>(seat)].Get(); }
    Platform::Canvas::Node* Lead(int32_t seat) const { return leads_[static_cast<size_t>(seat)].Get(); }
    Platform::Canvas::Text* Total() const { return total_.Get(); }

private:
    std::array<Platform::Canvas::Ref<Platform::Canvas::Text>, 5> values_, stars_;
    std::array<Platform::Canvas::Ref<Platform::Canvas::Node>, 5> bars_, leads_;
    Platform::Canvas::Ref<Platform::Canvas::Text> total_;
};

// The time line's key moments as gems along its middle, the more important of two crowded ones kept.
class ArenaHighlights final : public UI::AstrolabeGraphic {
public:
    static constexpr Platform::Color LossColor = Platform::Color::FromBytes(245, 88, 48, 255);
    static constexpr Platform::Color DispatchColor = Platform::Color::FromBytes(104, 178, 255, 255);

    struct Marker {
        float X = 0;
        int32_t Bits = 0;
    };

    void Set(const Core::Online::ArenaReel* data);
    // The markers drawn over a strip starting at `left` of that width, for a radius.
    static std::vector<Marker> Place(const Core::Online::ArenaReel& film, float left, float width, float radius);
    static float Radius(float height);
    static Platform::Color Tint(int32_t bits);

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    ArenaHighlights() = default;

    const Core::Online::ArenaReel* film_ = nullptr;
};

// The replay player of a recorded PvP match and, built by Watch, the view of a friend's running match.
class ArenaFilmView final : public Platform::Canvas::Component {
public:
    // One 5 x 3 board with its side's counters; the upper one mirrored by rows.
    class Table {
    public:
        // `roster` is read at every pose, so a caller may refill it in place. A side name makes it a
        // spectating board.
        Table(Platform::Canvas::Node& root, bool top, const std::vector<std::string>& roster, HeroResolver get,
              std::optional<std::string_view> role);

        void Pose(const Core::Online::CupLane& lane, bool animate, bool beforeBattle);
        // The line-up box, built once.
        void Preview();

        Platform::Canvas::Node* Cell(int32_t i) const { return cells_[static_cast<size_t>(i)].Get(); }
        int32_t Code(int32_t i) const { return last_[static_cast<size_t>(i)]; }
        const std::string& Painted(int32_t i) const { return painted_[static_cast<size_t>(i)]; }
        Platform::Canvas::Text* Rank(int32_t i) const { return ranks_[static_cast<size_t>(i)].Get(); }
        Platform::Canvas::Text* Stats() const { return stats_.Get(); }
        Platform::Canvas::Text* Ace() const { return ace_.Get(); }
        Platform::Canvas::Node* Board() const { return frameArea_.Get(); }
        Platform::Canvas::Node* Lineup() const { return preview_.Get(); }

    private:
        const Core::Units::UnitDefinition* Hero(std::string_view id) const;

        bool top_ = false;
        bool observer_ = false;
        HeroResolver hero_;
        const std::vector<std::string>* roster_ = nullptr;
        std::array<Platform::Canvas::Ref<Platform::Canvas::Node>, 15> cells_;
        std::array<int32_t, 15> last_{};
        std::array<std::string, 15> painted_;
        std::array<Platform::Canvas::Ref<Visuals::BallVisualView>, 15> pictures_;
        std::array<Platform::Canvas::Ref<Platform::Canvas::Text>, 15> ranks_;
        std::array<Platform::Canvas::Ref<UI::EnamelGlint>, 15> pulses_;
        Platform::Canvas::Ref<Platform::Canvas::Text> stats_, ace_;
        Platform::Canvas::Ref<Platform::Canvas::Node> preview_, frameArea_;
    };

    static constexpr int64_t TicksPerSecond = 20;

    // The replay page; throws ArgumentError "Invalid tactical recording." for a missing or unreadable
    // film. The view keeps its own copy.
    void Open(const Core::Online::ArenaReel* data, HeroResolver resolve, std::function<void()> back);
    // The spectating page, loading until the first Project.
    void Watch(HeroResolver get, std::function<void()> leave, std::function<void()> refresh);
    // One poll's answer; none when the poll failed.
    void Project(const std::optional<Core::Online::SkyBroadcast>& current);

    void Seek(double tick);
    void SetPlaying(bool enabled);
    void Step(int32_t direction);
    void ToggleDetails();
    void Describe(int32_t frame);
    // The rate button: 1, 2, 4, then 1 again.
    void Faster();

    static std::string Caption(const Core::Online::CupFrame* before, const Core::Online::CupFrame& at);
    static std::string Clock(int64_t ticks);

    int32_t Frame() const { return frame_; }
    bool Playing() const { return play_; }
    bool Briefing() const { return firstBall_ < 0 || frame_ < firstBall_; }
    int64_t Last() const;
    double Cursor() const { return cursor_; }
    float Speed() const { return speed_; }
    bool Inspecting() const { return inspecting_; }
    const Core::Online::ArenaReel& Reel() const { return reel_; }
    Table* Near() const { return near_.get(); }
    Table* Far() const { return far_.get(); }
    ReplayRoster* Attackers() const { return attackers_.get(); }
    ReplayRoster* Defenders() const { return defenders_.get(); }
    Platform::Canvas::Text* Ticker() const { return ticker_.Get(); }
    Platform::Canvas::Text* Moment() const { return moment_.Get(); }
    Platform::Canvas::Node* Gallery() const { return gallery_.Get(); }

    void Update(float unscaledDeltaTime) override;

private:
    friend class Platform::Canvas::Node;
    ArenaFilmView() = default;

    void PoseBoards(bool animate);
    void ClearGallery();
    void Closed();

    Core::Online::ArenaReel reel_;
    std::unique_ptr<Table> near_, far_;
    double cursor_ = 0;
    float speed_ = 1;
    int32_t frame_ = -1;
    int64_t wholeSecond_ = -1;
    int32_t firstBall_ = -1;
    bool play_ = false;
    Platform::Canvas::Ref<Platform::Canvas::Text> ticker_, playLabel_, speedLabel_, moment_, detailLabel_;
    Platform::Canvas::Ref<Platform::Canvas::Slider> scrub_;
    Platform::Canvas::Ref<Platform::Canvas::Node> boards_, details_;
    std::unique_ptr<ReplayRoster> attackers_, defenders_;
    Platform::Canvas::Ref<Platform::Canvas::Button> previous_, next_;
    bool inspecting_ = false;
    Platform::Canvas::Ref<Platform::Canvas::Node> gallery_;
    std::vector<std::string> casting_, visitors_;
    HeroResolver find_;
    std::function<void()> retry_;
    bool team_ = false;
    int64_t lastTick_ = -1;
};

} // namespace Pelloran::Screens::Replay
