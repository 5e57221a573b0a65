#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/online/remote_call_result.h"
#include "core/online/session/online_session_records.h"
#include "platform/async/task.h"

namespace Pelloran::Shell {

// The code mail's state for one address.
struct EmailSendStatus {
    // A code was mailed successfully at least once.
    bool Sent = false;
    // A request is in flight.
    bool Sending = false;
    // Real time since start-up, in seconds, before which no new request is made.
    double NextSend = 0;
};

// The registration code mail per address. Addresses that differ only in surrounding blanks or letter
// case share one state. The form asks about every address as it is typed, so a question never makes a
// state: only a send does, and a state then lives as long as the host.
class EmailSendStates {
public:
    using Reply = Core::Online::OnlineCallResult<Core::Online::RegistrationCodeResponse>;
    // Sends the code mail for the trimmed account and the trimmed address.
    using Sender = std::function<Platform::Task<Reply>(std::string account, std::string email)>;

    static std::string Key(std::string_view email);

    // Nothing for an address never sent to.
    const EmailSendStatus* Find(std::string_view email) const;
    // Whole seconds until a new code may be requested; 0 when allowed.
    int RetrySeconds(std::string_view email, double now) const;
    bool WasSent(std::string_view email) const;
    bool IsSending(std::string_view email) const;
    std::size_t Count() const { return states_.size(); }

    // Requests a code unless one is in flight or the cooldown runs, and answers the message to show
    // under the code field. started runs once the request really goes out. A sender that throws makes
    // the answer fail; the address is not sending afterwards in every case.
    Platform::Task<std::string> Send(std::string account, std::string email, std::function<double()> clock,
                                     Sender sender, std::function<void()> started = {});

private:
    std::map<std::string, EmailSendStatus, std::less<>> states_;
};

} // namespace Pelloran::Shell
