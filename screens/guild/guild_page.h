#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/online/guild_records.h"
#include "core/online/remote_call_result.h"
#include "platform/async/cancellation.h"
#include "platform/async/task.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Guild {

// The star chart's guild tab: the week's co-op boss and its scoring, the player's points and, in a
// guild, the guild's points and members, with the dialogs that create, join, show the invite code,
// list the members and confirm leaving or a new code. Every server exchange goes through the host's
// request; the page keeps the one in flight and redraws itself from its reply.
class GuildPage final : public Platform::Canvas::Component {
public:
    using Reply = Core::Online::RemoteCallResult<Core::Online::GuildSummary>;
    // No action reads the current state.
    using Request = std::function<Platform::Task<Reply>(std::optional<Core::Online::GuildAction> action,
                                                        Platform::CancellationToken cancellation)>;
    // The boss portrait of a skill number, or null.
    using Art = std::function<Platform::Canvas::SpriteRef(int32_t skill)>;
    using Timer = std::function<Platform::Task<>(double seconds, Platform::CancellationToken cancellation)>;

    enum class View { Main, Members, Create, Join, Invite, Confirm };

    // A reply slower than this shows the sync notice.
    static constexpr double SlowSeconds = 0.22;
    static constexpr int32_t MembersPerPage = 6;
    static constexpr int32_t CodeLength = 8;
    static constexpr std::string_view CodeAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";

    // Opens the fleet screen; set by the host before StartPage. None hides the fleet door.
    std::function<void()> Fleet;
    // The wait behind the sync notice; the platform's delay unless a test holds it.
    Timer Wait;

    // Week stamp "yyyy-MM-dd", the request (none offline), the boss pictures and the co-op start.
    // Online it reads the current state at once; offline it draws the sign-in notice.
    void StartPage(std::string stamp, Request request, Art art, std::function<void()> enter);
    void Fetch(std::optional<Core::Online::GuildAction> change = std::nullopt);
    // Ignored while a request runs or before the first valid reply; an empty code sends the held one.
    void Change(std::string_view what, std::string_view code = {});
    bool Busy() const { return call_.has_value(); }
    static std::string_view Error(std::string_view code);

    void ShowMain();
    void ShowMembers();
    void ShowCreate();
    void ShowJoin();
    void ShowInvite();
    // "leave" or "rotate".
    void ShowConfirm(std::string_view what);
    void StepBanner(int32_t by);
    void StepMembers(int32_t by);

    // What the join dialog's input keeps of a typed character: upper-cased, or 0 when refused.
    static char32_t CodeCharacter(char32_t typed);

    const std::optional<Core::Online::GuildSummary>& Data() const { return data_; }
    const std::string& Week() const { return week_; }
    const std::optional<std::string>& Notice() const { return notice_; }
    int32_t Banner() const { return banner_; }
    int32_t Offset() const { return offset_; }
    bool ShowingMembers() const { return showingMembers_; }
    bool Delayed() const { return delayed_; }
    View Showing() const { return view_; }
    // "WeeklyStars", the page now on show.
    Platform::Canvas::Node* Page() const { return page_.Get(); }

protected:
    // The host's disabling abandons the request in flight.
    void OnDisable() override;

private:
    friend class Platform::Canvas::Node;
    GuildPage() = default;

    static Platform::Task<void> Run(Platform::Canvas::Ref<GuildPage> self,
                                    std::optional<Core::Online::GuildAction> change);
    bool Owns(const Platform::CancellationToken& token) const { return call_ && call_->Token() == token; }
    void Apply(const Reply& reply, const std::optional<Core::Online::GuildAction>& change);
    void Redraw();
    Platform::Canvas::Node& Fresh(View view);
    void DrawMain(Platform::Canvas::Node& p);
    void DrawMembers(Platform::Canvas::Node& p);
    void Freeze();

    Request send_;
    Art icon_;
    std::function<void()> play_;
    std::optional<Core::Online::GuildSummary> data_;
    std::optional<Platform::CancellationSource> call_;
    Platform::Canvas::Ref<Platform::Canvas::Node> page_;
    std::string week_;
    std::optional<std::string> notice_;
    std::string confirming_;
    View view_ = View::Main;
    int32_t banner_ = 0;
    int32_t offset_ = 0;
    bool showingMembers_ = false;
    bool delayed_ = false;
    bool drawn_ = false;
};

} // namespace Pelloran::Screens::Guild
