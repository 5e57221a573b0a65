/*
 * Keeps a send state per normalized address and runs the request that changes it. The questions
 * look the state up without creating one, while Send claims the address, awaits the sender and
 * then records the cooldown and the result. Send holds a reference into the map across that wait,
 * so this object must outlive the running task.
 */
#include "shell/signin/email_send_states.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "platform/base/text.h"
#include "shell/signin/online_error_text.h"

namespace Pelloran::Shell {

std::string EmailSendStates::Key(std::string_view email) {
    std::string key = Platform::Text::Trim(email);
    // Invariant lowering: only ASCII letters change, so a multi-byte address keeps its bytes.
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

const EmailSendStatus* EmailSendStates::Find(std::string_view email) const {
    const auto found = states_.find(Key(email));
    return found == states_.end() ? nullptr : &found->second;
}

int EmailSendStates::RetrySeconds(std::string_view email, double now) const {
    const auto* status = Find(email);
    if (!status) return 0;
    // Rounds up so that 0 appears only once Send would pass its cooldown test: with NextSend 100,
    // a now of 99.8 gives 1 and 100 gives 0.
    return static_cast<int>(std::max(0.0, std::ceil(status->NextSend - now)));
}

bool EmailSendStates::WasSent(std::string_view email) const {
    const auto* status = Find(email);
    return status && status->Sent;
}

bool EmailSendStates::IsSending(std::string_view email) const {
    const auto* status = Find(email);
    return status && status->Sending;
}

Platform::Task<std::string> EmailSendStates::Send(std::string account, std::string email, std::function<double()> clock,
                                                  Sender sender, std::function<void()> started) {
    const std::string key = Key(email);
    if (const auto* known = Find(key)) {
        if (known->Sending) co_return "驗證碼正在寄送中。";
        if (known->NextSend > clock()) co_return "請等待倒數結束後再重新發送。";
    }
    // Map nodes stay where they are while other addresses are added.
    EmailSendStatus& status = states_[key];
    // Set before the wait, so a second Send for this address is turned away meanwhile.
    status.Sending = true;
    if (started) started();

    Reply reply;
    try {
        reply = co_await sender(Platform::Text::Trim(account), Platform::Text::Trim(email));
    } catch (...) {
        status.Sending = false;
        throw;
    }
    status.Sending = false;
    // A failed call leaves NextSend alone, so it starts no new cooldown.
    if (!reply.Success || !reply.Value) co_return LocalizeOnlineError(reply.ErrorCode, reply.Message);

    const auto& answer = *reply.Value;
    // The clock is read again, so the wait counts from the reply; a negative delay counts as 0. A
    // refusal in the answer sets the cooldown too.
    status.NextSend = clock() + std::max(0, answer.RetryAfterSeconds);
    status.Sent = status.Sent || answer.Success;
    if (!answer.Success) co_return LocalizeOnlineError(answer.ErrorCode, answer.Message);
    co_return answer.Message;
}

} // namespace Pelloran::Shell
