/*
 * Declares a canvas component that lays a card over its owner and, when brief, fades it in. Attach
 * creates it and sets the pointers and texts that the other methods need, so a card has to come
 * from there. Action can then add buttons, and Update drives the reveal until the card is fully
 * visible.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::Screens::Battle {

// The paper card shown over a battle while the connection is confirmed or a hosted match restored,
// with up to two painted actions. A brief card waits a grace time before it shows, but swallows
// touches from the start.
class BattleLinkCard final : public Platform::Canvas::Component {
public:
    static constexpr float GraceSeconds = 0.24f;
    // Alpha gained per second, so a full fade lasts 1 / 8 = 0.125 s.
    static constexpr float FadeRate = 8.0f;
    // Takes effect once the owner is wider than about 1159 and higher than about 1397 units.
    static constexpr float MaxWidth = 1020.0f;
    static constexpr Platform::Color StatusColor{0.27058825f, 0.15294118f, 0.078431375f, 1};
    static constexpr Platform::Color ContextColor{0.050980393f, 0.31764707f, 0.30980393f, 1};
    static constexpr Platform::Color ActionTitleColor{0.25882354f, 0.14901961f, 0.06666667f, 1};
    static constexpr std::string_view DefaultContext = "正在確認連線";

    static BattleLinkCard& Attach(Platform::Canvas::Node& owner, std::string_view status, std::string_view route,
                                  bool brief);
    Platform::Canvas::Button& Action(std::string name, std::string_view title, std::function<void()> tap, bool primary);

    Platform::Canvas::Text* Status() const { return status_.Get(); }
    // Changes just what Status returns, not the painted label; a later first Paint points it back
    // at the card's own text.
    void SetStatus(Platform::Canvas::Text* text) { status_ = Platform::Canvas::Ref<Platform::Canvas::Text>(text); }

    bool Painted() const { return painted; }
    Platform::Canvas::Node* Paper() const { return paper.Get(); }
    Platform::Canvas::Node* Retry() const { return retry.Get(); }
    Platform::Canvas::Node* Leave() const { return leave.Get(); }
    // Valid only after Attach, which sets the pointer.
    Platform::Canvas::CanvasGroup& Group() const { return *group; }
    const std::string& Context() const { return context; }

    void Update(float unscaledDeltaTime) override;

protected:
    void Awake() override { ReceiveUpdates(true, false); }
    void OnRectChanged() override { Resize(); }

private:
    void Paint();
    void Resize();
    Platform::Canvas::Text& CardLabel(std::string name, std::string_view value, float size, Platform::Color color,
                                      Platform::Vector2 min, Platform::Vector2 max);
    float Now() const;

    Platform::Canvas::Node* bounds = nullptr;
    // Empty until Paint has run; retry and leave stay empty until Action fills them.
    Platform::Canvas::Ref<Platform::Canvas::Node> paper;
    Platform::Canvas::Ref<Platform::Canvas::Node> retry;
    Platform::Canvas::Ref<Platform::Canvas::Node> leave;
    Platform::Canvas::CanvasGroup* group = nullptr;
    // Moment on the unscaled clock before which Update does nothing.
    float reveal = 0;
    // Own copies of both texts, because a brief card paints them long after the views given to
    // Attach may have ended.
    std::string message;
    std::string context;
    bool painted = false;
    Platform::Canvas::Ref<Platform::Canvas::Text> status_;
};

} // namespace Pelloran::Screens::Battle
