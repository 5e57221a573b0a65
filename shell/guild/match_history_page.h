#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/online/session/match_history_records.h"
#include "core/online/session/online_session_records.h"
#include "platform/async/task.h"
#include "platform/canvas/node.h"
#include "shell/context/area_context.h"

namespace Pelloran::Shell {

// The PvP match history page: opened from the league and from one's own profile, it asks the game
// server for a page and shows it while the screen and the session it asked for last. Main thread only.
class MatchHistoryPage {
public:
    static constexpr std::string_view ScreenName = "MatchHistoryScreen";
    static constexpr std::string_view SignInFirst = "請使用遊戲帳號登入後查看。";
    static constexpr std::string_view LoadFailed = "無法讀取紀錄，請按重新整理。";

    explicit MatchHistoryPage(IAreaContext& context);
    ~MatchHistoryPage();
    MatchHistoryPage(const MatchHistoryPage&) = delete;
    MatchHistoryPage& operator=(const MatchHistoryPage&) = delete;

    // With season set the page's back returns to the league, else to the lobby.
    void Load(int32_t page, bool season);
    // The capture mode's page: three recent matches of a made-up player, since a capture is offline.
    void ShowPreview();
    // The display name of the hero with that id; none for an unknown id.
    std::string ResolveUnitName(const std::string& unitId) const;

private:
    void Build(Platform::Canvas::Node& content, const Core::Online::MatchHistoryPageData* data,
               std::optional<std::string> message, int32_t page, bool season);
    static Platform::Task<void> Fetch(MatchHistoryPage* self, std::shared_ptr<const bool> alive,
                                      Platform::Canvas::Ref<Platform::Canvas::Node> screen,
                                      Platform::Canvas::Ref<Platform::Canvas::Node> content,
                                      Core::Online::OnlineSessionSnapshot session, int32_t page, bool season);

    IAreaContext& context_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Pelloran::Shell
