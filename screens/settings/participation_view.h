#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/async/cancellation.h"
#include "platform/async/task.h"
#include "platform/base/json_fwd.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::Screens::Settings {

// The choice asked of the server: the revision being changed and the choice wanted.
struct ParticipationChange {
    int64_t Revision = 0;
    bool Enabled = false;
};

// The server's word on the choice. An odd revision means taking part, an even one not.
struct ParticipationReply {
    static constexpr std::string_view CurrentFormat = "port-choice-1";

    int64_t Revision = 0;
    bool Enabled = false;
    std::string Format;

    bool Valid() const;
};

void FromJson(const Platform::Json::json& j, ParticipationReply& value);
void FromJson(const Platform::Json::json& j, ParticipationChange& value);
Platform::Json::json ToJson(const ParticipationChange& value);
Platform::Json::json ToJson(const ParticipationReply& value);

// The play-statistics consent page over the settings panel. It keeps only the last reply that passed
// the check; every failure asks the player to read the choice again.
class ParticipationView final : public Platform::Canvas::Component {
public:
    using Current = std::function<bool()>;
    using Request = std::function<Platform::Task<std::optional<ParticipationReply>>(
        std::optional<ParticipationChange> change, Platform::CancellationToken cancellation)>;

    static constexpr std::string_view OverlayName = "ParticipationOverlay";

    static ParticipationView& Show(Platform::Canvas::Node& parent, bool online, Current current, Request request);
    // Whether a reply answers the read or the change: valid and, for a change, the choice asked for at a
    // newer revision.
    static bool Accepts(const std::optional<ParticipationReply>& reply,
                        const std::optional<ParticipationChange>& change);

    void Switch();
    void Close();
    Platform::Task<void> Fetch(std::optional<ParticipationChange> change);

    const std::optional<ParticipationReply>& Value() const { return value_; }
    bool Busy() const { return busy_; }
    bool Closed() const { return closed_; }

protected:
    void OnDestroy() override;

private:
    friend class Platform::Canvas::Node;
    ParticipationView() = default;

    static Platform::Task<void> Run(Platform::Canvas::Ref<ParticipationView> self,
                                    std::optional<ParticipationChange> change);
    void Apply(const std::optional<ParticipationReply>& reply, const std::optional<ParticipationChange>& change);
    bool IsCurrent() const { return current_ && current_(); }

    Current current_;
    Request request_;
    std::optional<ParticipationReply> value_;
    Platform::Canvas::Ref<Platform::Canvas::Button> consent_, reload_, cancel_;
    Platform::Canvas::Ref<Platform::Canvas::Text> status_, caption_, notice_;
    Platform::CancellationSource lifetime_;
    bool busy_ = false;
    bool closed_ = false;
};

} // namespace Pelloran::Screens::Settings
