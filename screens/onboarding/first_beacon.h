#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "audio/service/game_sfx.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "ui/kit/beacon_lights.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/star_court_medal.h"

namespace Pelloran::Screens::Onboarding {

// The first-run story ("星港序章"): a three-page picture book that ends in the first voyage and, after
// it, in the seven-day chart. The overlay only reports choices; the shell removes it.
class FirstBeacon final : public Platform::Canvas::Component {
public:
    static constexpr int32_t Pages = 3;
    static constexpr int32_t MinimumOrder = 225;
    static constexpr const char* ScenePath = "LobbyRefresh/FirstBeacon";
    static constexpr const char* DomePath = "LobbyRefresh/WishAtlas";
    // The painted picture book when none ships: three bands of 2 : 1, the first page on top.
    static constexpr int32_t SceneWidth = 640;
    static constexpr int32_t SceneHeight = 960;

    struct Text {
        const char* Heading;
        const char* Lead;
        const char* Story;
        const char* Next;
    };
    static const std::array<Text, Pages>& Texts();

    // The overlay layer under the canvas. `landed` opens on the third page.
    static Platform::Canvas::Node& Build(Platform::Canvas::Node& canvas, bool landed, std::function<void()> close,
                                         std::function<void()> quests, std::function<void()> lesson,
                                         std::function<void()> seven, std::function<void()> guide);

    // The main button's step, also taken by a touch on the scene on the first two pages.
    void Advance();

    int32_t Page() const { return shot_; }
    bool Closed() const { return closed_; }
    // The cue the page played when it was shown; none on the first page.
    std::optional<Audio::GameSfx> Cue() const { return cue_; }
    Platform::Canvas::RawImage* Scene() const { return scene_.Get(); }
    UI::BeaconLights* Lights() const { return lights_.Get(); }
    Platform::Canvas::Text* Heading() const { return heading_.Get(); }
    Platform::Canvas::Text* Lead() const { return lead_.Get(); }
    Platform::Canvas::Text* Story() const { return story_.Get(); }
    Platform::Canvas::Text* NextLabel() const { return next_.Get(); }
    Platform::Canvas::Text* Folio() const { return folio_.Get(); }
    UI::StarCourtMedal* Stop(int32_t i) const { return stops_[static_cast<size_t>(i)].Get(); }

    // The three scenes painted into one sheet (exposed for the gallery and tests).
    static void PaintScenes(UI::IconCanvas& canvas);

private:
    void Frame(Platform::Canvas::Node& layer, bool landed);
    void Show(int32_t page);
    // The first honoured choice closes the overlay to every later one.
    void Choose(const std::function<void()>& exit);

    Platform::Canvas::Ref<Platform::Canvas::RawImage> scene_;
    Platform::Canvas::Ref<UI::BeaconLights> lights_;
    Platform::Canvas::Ref<Platform::Canvas::Text> heading_, lead_, story_, next_, folio_;
    std::array<Platform::Canvas::Ref<UI::StarCourtMedal>, Pages> stops_{};
    std::function<void()> leave_, missions_, start_, journey_, map_;
    std::optional<Audio::GameSfx> cue_;
    int32_t shot_ = 0;
    bool closed_ = false;
};

} // namespace Pelloran::Screens::Onboarding
