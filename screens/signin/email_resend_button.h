#pragma once

#include <climits>
#include <functional>
#include <string>

#include "platform/canvas/controls.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::Screens::SignIn {

// Keeps the send-code button's label and availability in step with the code mail of the address
// being typed. It polls every frame and writes the label only when its state or the language changed.
class EmailResendButton final : public Platform::Canvas::Component {
public:
    // The label's state: sending, the seconds left, already sent, or never sent.
    static constexpr int Sending = -2;
    static constexpr int Resend = -1;
    static constexpr int FirstSend = 0;

    static int LabelState(int seconds, bool busy, bool sent);
    static std::string LabelText(int state);

    // Attaches the functions to the button and updates at once; its first text child becomes the label.
    static EmailResendButton& Bind(Platform::Canvas::Button& button, std::function<int()> seconds,
                                   std::function<bool()> wasSent, std::function<bool()> isBusy);

    void Refresh();
    void Update(float) override { Refresh(); }

    Platform::Canvas::Text* Label() const { return label_.Get(); }
    int Shown() const { return shown_; }

protected:
    void Awake() override { ReceiveUpdates(true, false); }

private:
    Platform::Canvas::Ref<Platform::Canvas::Button> button_;
    Platform::Canvas::Ref<Platform::Canvas::Text> label_;
    std::function<int()> remaining_;
    std::function<bool()> sent_;
    std::function<bool()> busy_;
    // Starts below every state, so the first update always writes.
    int shown_ = INT_MIN;
    std::string locale_;
};

} // namespace Pelloran::Screens::SignIn
