#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/online/session/online_session_records.h"
#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::Screens::Online {

using SnapshotSource = std::function<std::optional<Core::Online::OnlineSessionSnapshot>()>;

// Keeps the queue clock, the trophy line and the search hints of the connection modal up to date while
// the queue is shown, reading the session's matchmaking ticket four times a second. The clock never
// runs backwards: a resynchronised server count only moves it forward, and its time at the queue is
// folded into the count when the stage moves on.
class MatchmakingSearchPresentation final : public Platform::Canvas::Component {
public:
    static constexpr float TicketReadInterval = 0.25f;
    static constexpr float SpinnerDegreesPerSecond = -210.0f;
    // The invitation countdown when no rematch offer gives its own; display only, the server decides.
    static constexpr int32_t InvitationSeconds = 75;

    void Initialize(Platform::Canvas::Text* trophyLabel, Platform::Canvas::Text* timerLabel,
                    Platform::Canvas::Text* explanation, Platform::Canvas::Node* searchSpinner, bool isRanked,
                    SnapshotSource snapshotSource, bool isTargeted, int32_t reunionSeconds);
    void SetStage(Core::Online::OnlineConnectionStage value);
    // Shown while the connection is being made before the queue (whose clock takes its place) and
    // before the battle; hidden at the queue and at an end.
    void SetWaitingPulse(Platform::Canvas::Node* node);
    void BindTicket(const std::optional<Core::Online::OnlineMatchTicket>& ticket);
    void RefreshLabels();

    bool IsReunion() const { return rematch > 0; }
    Core::Online::OnlineConnectionStage Stage() const { return stage; }
    bool HasTicket() const { return hasTicket; }
    // The seconds the clock has counted (the figure behind the wait label).
    int32_t LastSecond() const { return lastSecond; }

    void Update(float unscaledDeltaTime) override;

protected:
    void Awake() override { ReceiveUpdates(true, false); }

private:
    float Now() const;
    // The time at the queue since the last synchronisation (zero at any other stage).
    double QueueElapsed() const;
    void SetDetail(std::string_view text);

    Platform::Canvas::Ref<Platform::Canvas::Text> trophies;
    Platform::Canvas::Ref<Platform::Canvas::Text> timer;
    Platform::Canvas::Ref<Platform::Canvas::Text> detail;
    Platform::Canvas::Ref<Platform::Canvas::Node> spinner;
    Platform::Canvas::Ref<Platform::Canvas::Node> pulse;
    SnapshotSource source;
    bool ranked = false;
    bool targeted = false;
    int32_t rematch = 0;
    Core::Online::OnlineConnectionStage stage = Core::Online::OnlineConnectionStage::Idle;
    int32_t lastSecond = -1;
    int32_t lastTrophies = -1;
    int32_t initialRange = 0;
    float refresh = 0;
    bool hasTicket = false;
    std::string ticketId;
    std::string serverStamp;
    double waited = 0;
    float syncedAt = 0;
};

// The open connection modal: the connection flow sets its stages, turns its cancel button into a
// back button after a failure, and closes it. It owns no connection state.
class MatchConnectionOverlayHandle {
public:
    Platform::Canvas::Node* Root() const { return root_.Get(); }
    Platform::Canvas::Text* StageLabel() const { return stageLabel_.Get(); }
    Platform::Canvas::Text* DetailLabel() const { return detailLabel_.Get(); }
    Platform::Canvas::Button* ActionButton() const { return actionButton_.Get(); }
    MatchmakingSearchPresentation* Presentation() const { return presentation_.Get(); }
    bool Ranked() const { return ranked_; }
    bool Targeted() const { return targeted_; }
    bool Mirror() const { return mirror_; }

    // No detail shows the stage's own.
    void SetStage(Core::Online::OnlineConnectionStage stage, std::optional<std::string> detail = std::nullopt);
    // The button becomes "返回": a press plays the click and runs the dismiss action (which may be none).
    void SetDismissMode(std::function<void()> dismiss);
    // Plays the exit, then destroys the modal; nothing once it is gone.
    void Close();

    // The stage line and the default detail of a stage for this connection, as source texts the labels
    // show translated.
    static std::string_view StageLine(Core::Online::OnlineConnectionStage stage, bool ranked, bool targeted);
    static std::string_view DefaultDetail(Core::Online::OnlineConnectionStage stage, bool ranked, bool targeted,
                                          bool mirror);

private:
    friend class MatchConnectionOverlayView;
    Platform::Canvas::Ref<Platform::Canvas::Node> root_;
    Platform::Canvas::Ref<Platform::Canvas::Text> stageLabel_;
    Platform::Canvas::Ref<Platform::Canvas::Text> detailLabel_;
    Platform::Canvas::Ref<Platform::Canvas::Button> actionButton_;
    Platform::Canvas::Ref<MatchmakingSearchPresentation> presentation_;
    bool ranked_ = false;
    bool targeted_ = false;
    bool mirror_ = false;
};

class MatchConnectionOverlayView {
public:
    using SnapshotSource = Online::SnapshotSource;

    static constexpr Platform::Color Scrim{0.016f, 0.085f, 0.092f, 0.76f};
    static constexpr Platform::Color Ink{0.29411766f, 0.18431373f, 0.11764706f, 1};
    static constexpr Platform::Color TitleInk{1, 0.9411765f, 0.7882353f, 1};
    static constexpr Platform::Color Teal{0.10196079f, 0.29803923f, 0.29803923f, 1};
    static constexpr Platform::Color TitleRim{0.05f, 0.09f, 0.12f, 0.95f};
    static constexpr Platform::Color ButtonInk{1, 1, 1, 1};
    static constexpr Platform::Color ButtonRim{0.04f, 0.05f, 0.22f, 0.9f};
    static constexpr Platform::Vector2 RimDistance{2, -2};

    // Builds and shows the modal over the parent (the current screen), entering with the modal motion.
    static std::shared_ptr<MatchConnectionOverlayHandle> Build(Platform::Canvas::Node& parent,
                                                               Core::Online::OnlineConnectionStage initialStage,
                                                               std::function<void()> cancel, int playerTrophies,
                                                               bool ranked, SnapshotSource snapshotSource,
                                                               bool targeted, std::string contest, int reunionSeconds);

    // The modal's label: display text in the modal's ink, best fit from max(size - 8, 20) up to size, no
    // rich text, no pointer input.
    static Platform::Canvas::Text& Label(std::string name, Platform::Canvas::Node& parent, std::string_view text,
                                         float size, Platform::Vector2 anchorMin, Platform::Vector2 anchorMax,
                                         Platform::Canvas::TextAnchor alignment);

    // The mode title of a connection, as a source text the label shows translated.
    static std::string_view ModeTitle(bool ranked, bool targeted, std::string_view contest, int32_t reunionSeconds);
};

} // namespace Pelloran::Screens::Online
