#pragma once

#include <string>

#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "screens/lobby/lobby_home_view.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Screens::Lobby {

// The formation leader's medallion beside the star chart entry: the leader's ball bobbing over a
// drawn pedestal of three discs, a halo in the hero's colour, two orbiting comets and rising
// sparkles. Still under reduced effects and the economy cadence.
class HarborCaptain final : public UI::AstrolabeGraphic {
public:
    // A square "CaptainOrrery" in the slot holding the medallion; none without a profile or heroes.
    static HarborCaptain* Place(Platform::Canvas::Node& slot, const LobbyHomeContext& model);

    // Chooses the leader again and rebuilds the portrait when the leader or its look changed.
    void Refresh();
    // One animation step at the unscaled time now (the frame update calls it).
    void Step(double now);

    const std::string& Leader() const { return leader_; }
    Platform::Canvas::Node* Portrait() const { return portrait_.Get(); }
    bool Sleeping() const { return sleeping_; }
    float Time() const { return time_; }
    Platform::Color Tint() const { return tint_; }

protected:
    void Draw(const Platform::Rect& rect) override;
    void Update(float unscaledDeltaTime) override;
    void LateUpdate(float unscaledDeltaTime) override;
    void OnEnable() override;

private:
    friend class Platform::Canvas::Node;
    HarborCaptain() = default;

    LobbyHomeContext model_;
    Platform::Canvas::Ref<Platform::Canvas::Node> portrait_;
    std::string leader_;
    const void* look_ = nullptr;
    float time_ = 0;
    double clock_ = 0;
    double next_ = 0;
    bool sleeping_ = false;
    Platform::Color tint_{1, 1, 1, 1};
};

// Lays out the bottom of the home page above the bottom navigation: the start button's lower edge,
// the star chart entry and the captain's box, again whenever the safe area changes size.
class HarborLayout final : public Platform::Canvas::Component {
public:
    static constexpr const char* CaptainName = "FormationLeader";

    void Bind(Platform::Canvas::Node& host, const LobbyHomeContext& model);
    void Layout();

    Platform::Canvas::Node* Captain() const { return captain_.Get(); }
    HarborCaptain* Medallion() const { return medallion_.Get(); }

protected:
    void OnRectChanged() override { Layout(); }

private:
    Platform::Canvas::Ref<Platform::Canvas::Node> safe_, play_, book_, captain_;
    Platform::Canvas::Ref<HarborCaptain> medallion_;
    Platform::Vector2 playBase_{};
};

} // namespace Pelloran::Screens::Lobby
