/*
 * Drives a button from three callbacks. Refresh sets whether it can be pressed, folds the
 * callbacks' answers into one number and turns that into the label's text. Bind comes first, since
 * Refresh does nothing without a button and a seconds function.
 */
#include "screens/signin/email_resend_button.h"

#include <vector>

#include "ui/language/game_language.h"

namespace Pelloran::Screens::SignIn {

// Busy outranks the countdown, which outranks the sent flag: 12 seconds gives -2 while busy and 12
// otherwise. Positive states are the seconds themselves, so named states must stay at or below
// zero.
int EmailResendButton::LabelState(int seconds, bool busy, bool sent) {
    if (busy) return Sending;
    if (seconds >= 1) return seconds;
    return sent ? Resend : FirstSend;
}

std::string EmailResendButton::LabelText(int state) {
    switch (state) {
    case FirstSend: return "寄送驗證碼";
    case Resend: return "重新發送";
    case Sending: return "寄送中…";
    default: return UI::GameLanguage::Format("重新發送（{0}秒）", state);
    }
}

EmailResendButton& EmailResendButton::Bind(Platform::Canvas::Button& button, std::function<int()> seconds,
                                           std::function<bool()> wasSent, std::function<bool()> isBusy) {
    auto& resend = button.GetNode().GetOrAddComponent<EmailResendButton>();
    resend.button_ = &button;
    resend.remaining_ = std::move(seconds);
    resend.sent_ = std::move(wasSent);
    resend.busy_ = std::move(isBusy);
    std::vector<Platform::Canvas::Text*> texts;
    button.GetNode().GetComponentsInChildren(texts, true);
    resend.label_ = texts.empty() ? nullptr : texts.front();
    if (auto* label = resend.label_.Get()) UI::GameLanguage::FitLine(*label, 17);
    resend.Refresh();
    return resend;
}

void EmailResendButton::Refresh() {
    auto* button = button_.Get();
    if (!button || !remaining_) return;
    const int seconds = remaining_();
    const bool busy = busy_ && busy_();
    button->SetInteractable(seconds == 0 && !busy);
    auto* label = label_.Get();
    if (!label) return;
    const int state = LabelState(seconds, busy, sent_ && sent_());
    const std::string& locale = UI::GameLanguage::Current();
    // Only the label is skipped when nothing changed; the button's availability was already set
    // above.
    if (state == shown_ && locale == locale_) return;
    shown_ = state;
    locale_ = locale;
    label->SetText(LabelText(state));
}

} // namespace Pelloran::Screens::SignIn
