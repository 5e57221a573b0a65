/*
 * Turns the codes of failed online calls into sentences for the player, and gives the sign-in
 * screen a line and a percentage for a connection stage. LocalizeOnlineError searches one constant
 * table; a code without an entry is answered by the caller's fallback, and a blank fallback by a
 * built-in sentence. The two stage functions are switches over the same two stages with a neutral
 * answer for the rest. No state is kept between calls.
 */
#include "shell/signin/online_error_text.h"

#include <array>
#include <utility>

#include "platform/base/text.h"

namespace Pelloran::Shell {
namespace {

// Sentences that several codes share are named once, so a change of wording reaches the whole
// group.
constexpr std::string_view Unreachable = "目前無法連上遊戲伺服器，請確認伺服器已啟動後重新登入。";
constexpr std::string_view SocketLost = "戰局連線中斷，請重新搜尋。";
constexpr std::string_view InviteOver = "邀請已結束，請再邀請一次。";
constexpr std::string_view NoQueue = "目前無法搜尋玩家，請稍後再試。";
constexpr std::string_view BadCredential = "登入憑證驗證失敗。";

// The size is written out and has to follow the entries. One pair too many does not compile; one
// too few leaves a last pair of empty views, which an empty code would then match instead of
// reaching the fallback.
constexpr std::array<std::pair<std::string_view, std::string_view>, 33> Texts = {{
    {"cancelled", "已取消搜尋。"},
    {"http-error", Unreachable},
    {"transport-error", Unreachable},
    {"server-unhealthy", Unreachable},
    {"invalid-run", "試煉關卡資料無效，請返回選關後重試。"},
    {"invite-busy", "你有一場戰鬥還沒結束。"},
    {"queue-failed", NoQueue},
    {"queue-poll-failed", NoQueue},
    {"socket-error", SocketLost},
    {"socket-failed", SocketLost},
    {"socket-closed", SocketLost},
    {"invalid-login", "帳號或密碼不正確。"},
    {"invite-closed", InviteOver},
    {"invite-expired", InviteOver},
    {"invite-cancelled", InviteOver},
    {"invite-waiting", "好友已先邀請你，請回好友頁接受。"},
    {"invalid-roster", "請先編入出戰角色，再開始試煉。"},
    {"invite-version", "請雙方先更新至相同版本。"},
    {"account-exists", "這個帳號已經有人使用。"},
    {"invalid-account", "帳號需要 4–20 位英文字母或數字。"},
    {"invite-declined", "好友這次婉拒了邀請。"},
    {"invalid-password", "密碼需要 8–64 位英文字母或數字。"},
    {"not-authenticated", "請先登入後再開始配對。"},
    {"password-mismatch", "兩次輸入的密碼不一致。"},
    {"invalid-credential", BadCredential},
    {"authentication-failed", BadCredential},
    {"trial-stage-locked", "這一關尚未解鎖，或上一關的首通紀錄尚未同步。請返回選關後再試一次。"},
    {"invite-friends-only", "請先確認雙方仍為好友。"},
    {"email-not-configured", "寄信服務尚未設定，請稍後再試。"},
    {"invalid-game-account", ""},
    // The server's guess and request limits (HTTP 429).
    {"login-delayed", "密碼錯誤次數過多，請稍候再試。"},
    {"account-locked", "密碼錯誤次數過多，帳號已暫時鎖定；請用寄到信箱的驗證碼解鎖。"},
    {"challenge-rate-limited", "登入要求過於頻繁，請稍候再試。"},
}};

} // namespace

std::string LocalizeOnlineError(std::string_view code, std::string_view fallback) {
    // The first equal code wins, so a second entry for the same code would have no effect.
    for (const auto& [known, text] : Texts) {
        if (known != code) continue;
        // This code is in the table just to be recognised, since its text depends on the fallback:
        // "too short" is shown as given, a blank one becomes the built-in sentence.
        if (code == "invalid-game-account")
            return std::string(Platform::Text::IsBlank(fallback) ? "帳號資料格式不正確。" : fallback);
        // For the other known codes the fallback is ignored, even when it is not blank.
        return std::string(text);
    }
    return std::string(Platform::Text::IsBlank(fallback) ? "連線暫時無法完成。" : fallback);
}

std::string_view LoginStageText(Core::Online::OnlineConnectionStage stage) {
    using Core::Online::OnlineConnectionStage;
    switch (stage) {
    case OnlineConnectionStage::Health: return "正在確認伺服器狀態…";
    case OnlineConnectionStage::Authenticate: return "正在驗證玩家資料…";
    default: return "正在準備登入…";
    }
}

int LoginStagePercent(Core::Online::OnlineConnectionStage stage) {
    using Core::Online::OnlineConnectionStage;
    switch (stage) {
    // The shares rise from 12 to 28, so the strip moves forward when the health check is followed
    // by authentication.
    case OnlineConnectionStage::Health: return 12;
    case OnlineConnectionStage::Authenticate: return 28;
    default: return 0;
    }
}

} // namespace Pelloran::Shell
