#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/online/cloud_fleet.h"
#include "core/online/session/community_records.h"
#include "core/online/session/online_session_records.h"
#include "platform/async/cancellation.h"
#include "platform/async/task.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "screens/fleet/cloud_fleet_view.h"
#include "shell/context/area_context.h"
#include "shell/guild/match_history_page.h"

namespace Pelloran::Screens::Replay {
class ArenaFilmView;
}

namespace Pelloran::Shell {

// Owns the guild panel, the cloud fleet, spectating, films and the match history. Each lives as long
// as its screen: a reply is applied only while that screen, the player and the session last.
class GuildController final : public IGuildArea {
public:
    static constexpr std::string_view FleetScreenName = "SkyFleet";
    static constexpr std::string_view TheatreScreenName = "SkyTheatre";
    static constexpr std::string_view FilmScreenName = "TheatreScreen";
    static constexpr std::string_view FilmMissing = "暫時無法讀取，或重播已超過保存期限。";

    explicit GuildController(IAreaContext& context)
        : context_(context), history_(std::make_unique<MatchHistoryPage>(context)) {}
    ~GuildController() { Stop(); }
    GuildController(const GuildController&) = delete;
    GuildController& operator=(const GuildController&) = delete;
    // The host's teardown: replies still out find nothing to answer.
    void Stop() { alive_.reset(); }

    void BindGuild(Platform::Canvas::Node& body) override;
    void OpenFleet(Screens::Fleet::CloudFleetView::Tab first, std::string friendId = {},
                   std::optional<Core::Online::PublicPlayerData> person = std::nullopt) override;
    void OpenTheatre(std::string friendId, std::optional<Core::Online::PublicPlayerData> person);
    void ShowFilm(std::string matchId, int32_t page, bool season) override;
    void ShowMatchHistory() override { LoadMatchHistory(0, false); }
    void LoadMatchHistory(int32_t page, bool season) override;
    void ShowMatchHistoryPreview() override { history_->ShowPreview(); }
    // The guild's boss portrait for a skill number 1..7; null for any other or a boss not loaded.
    Platform::Canvas::SpriteRef GuildBossArt(int32_t skill) const;
    bool FleetBusy() const;

private:
    struct FleetVisit;
    bool FleetLive(const FleetVisit& visit) const;
    Platform::Task<void> SendFleet(std::shared_ptr<FleetVisit> visit, Core::Online::FleetOrder order);
    Platform::Task<void> WatchTheatre(Platform::Canvas::Ref<Platform::Canvas::Node> host,
                                      Platform::Canvas::Ref<Screens::Replay::ArenaFilmView> view,
                                      std::shared_ptr<Platform::CancellationSource> ended, std::string friendId,
                                      std::optional<Core::Online::OnlineSessionSnapshot> session, std::string player);
    Platform::Task<void> LoadFilm(Platform::Canvas::Ref<Platform::Canvas::Node> host,
                                  Platform::Canvas::Ref<Platform::Canvas::Node> box,
                                  Core::Online::OnlineSessionSnapshot session, std::string matchId, int32_t page,
                                  bool season);

    IAreaContext& context_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::shared_ptr<FleetVisit> fleetVisit_;
    std::unique_ptr<MatchHistoryPage> history_;
};

} // namespace Pelloran::Shell
