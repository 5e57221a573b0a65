#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/meta_art/module_presentation.h"

namespace Pelloran::Screens::Battle {

// The workshop overlay at the start of a battle: the offered opening modules dealt as cards, a
// countdown, one pick sent through a callback, then a wait while the match confirms it. It decides
// nothing; its owner turns the pick into a command and closes it.
class OverclockOpeningSelectionView final : public Platform::Canvas::Component {
public:
    static constexpr float IntroSeconds = 0.78f;
    static constexpr float PulseSeconds = 0.19f;
    static constexpr int TickCount = 6;
    static constexpr Platform::Color WorkshopInk{0.17254902f, 0.21176471f, 0.1882353f, 1};
    static constexpr Platform::Color Patina{0.15686275f, 0.29803923f, 0.2901961f, 1};
    static constexpr Platform::Color Ivory{1, 0.9607843f, 0.8509804f, 1};
    static constexpr Platform::Color Gold{1, 0.85882354f, 0.47843137f, 1};
    static constexpr Platform::Color Urgent{1, 0.6156863f, 0.41960785f, 1};
    static constexpr Platform::Color SpentTick{0.35686275f, 0.43529412f, 0.41568628f, 1};
    static constexpr std::string_view TeamLabel = "出戰隊伍";

    struct Choice {
        std::string Id;
        Platform::Canvas::Ref<Platform::Canvas::Node> Pivot;
        Platform::Canvas::Ref<Platform::Canvas::Image> Front;
        Platform::Canvas::Ref<Platform::Canvas::Image> Back;
        Platform::Canvas::Ref<Platform::Canvas::Button> Button;
        Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> Group;
        Platform::Vector2 Rest;
    };

    // The new view on its overlay, or none without a parent or choices. More than two choices throw.
    static OverclockOpeningSelectionView* Show(Platform::Canvas::Node* parent, std::string_view heroName,
                                               const std::vector<MetaArt::OverclockPresentationItem>& choices,
                                               std::function<void(const std::string&)> choose, float secondsRemaining,
                                               bool replayIntro);
    // The "opponent is choosing" overlay; answers its rectangle, none without a parent.
    static Platform::Canvas::Node* ShowWaiting(Platform::Canvas::Node* parent);

    // The paper plate panel other overlays and the result modal reuse.
    static Platform::Canvas::Image& Plate(std::string name, Platform::Canvas::Node& parent, Platform::Vector2 anchorMin,
                                          Platform::Vector2 anchorMax, Platform::Color tint);
    static Platform::Canvas::Node& WorkshopOverlay(std::string name, Platform::Canvas::Node& parent);
    static Platform::Canvas::Text& Label(std::string name, Platform::Canvas::Node& parent, std::string_view caption,
                                         float size, Platform::Vector2 anchorMin, Platform::Vector2 anchorMax,
                                         Platform::Canvas::TextAnchor anchor, Platform::Color ink);
    // A square as large as fits in the bounds, centred.
    static Platform::Canvas::Node& FittedSquare(Platform::Canvas::Node& bounds);

    void SetRemainingSeconds(float seconds);
    void SetWaitingForServer();
    void HoldDeal();
    void BeginDeal();
    void Close();
    // Picks card `index`; ignored during the deal, out of range or after a pick.
    void Select(int index);

    bool IsReady() const { return ready_ && !selected_; }
    bool Selected() const { return selected_; }
    bool DealHeld() const { return dealHeld_; }
    float Age() const { return age_; }
    int DisplayedSeconds() const { return displayedSeconds_; }
    float PulseRemaining() const { return pulseRemaining_; }
    const std::vector<Choice>& Cards() const { return cards_; }
    Platform::Canvas::Text* Timer() const { return timer_.Get(); }
    Platform::Canvas::Image* Tick(int index) const { return ticks_[static_cast<size_t>(index)].Get(); }

    void Update(float unscaledDeltaTime) override;

protected:
    void Awake() override { ReceiveUpdates(true, false); }
    void OnDisable() override { chosen_ = nullptr; }

private:
    void Build(std::string_view heroName, const std::vector<MetaArt::OverclockPresentationItem>& choices);
    void BuildCard(Platform::Canvas::Node& table, const MetaArt::OverclockPresentationItem& item, int index, int count);
    void Pose();
    void EnableCards(bool enabled);

    std::vector<Choice> cards_;
    std::array<Platform::Canvas::Ref<Platform::Canvas::Image>, TickCount> ticks_;
    std::function<void(const std::string&)> chosen_;
    Platform::Canvas::Ref<Platform::Canvas::Text> timer_;
    Platform::Canvas::Ref<Platform::Canvas::Node> clock_;
    float age_ = 0.0f;
    float pulseRemaining_ = 0.0f;
    int displayedSeconds_ = -1;
    bool selected_ = false;
    bool ready_ = false;
    bool dealHeld_ = false;
};

} // namespace Pelloran::Screens::Battle
