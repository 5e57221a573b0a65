// The online error texts, matched code by code, and the stage lines of a running sign-in.
#include <gtest/gtest.h>

#include <string>

#include "shell/signin/online_error_text.h"

namespace Pelloran::Shell {
namespace {

// Three lookups are checked through tables: LocalizeOnlineError turns a code and a fallback into
// player text, and LoginStageText and LoginStagePercent describe a sign-in stage. Rows need no
// setup and do not depend on each other, and EXPECT lets the remaining rows run after one fails.
// The first table fixes the text of known codes, the second what happens when the fallback has a
// say.
TEST(OnlineErrorText, EveryKnownCodeHasItsText) {
    struct Case {
        const char* code;
        const char* text;
    };
    const Case cases[] = {
        {"cancelled", "已取消搜尋。"},
        {"http-error", "目前無法連上遊戲伺服器，請確認伺服器已啟動後重新登入。"},
        {"transport-error", "目前無法連上遊戲伺服器，請確認伺服器已啟動後重新登入。"},
        {"server-unhealthy", "目前無法連上遊戲伺服器，請確認伺服器已啟動後重新登入。"},
        {"invalid-run", "試煉關卡資料無效，請返回選關後重試。"},
        {"invite-busy", "你有一場戰鬥還沒結束。"},
        {"queue-failed", "目前無法搜尋玩家，請稍後再試。"},
        {"queue-poll-failed", "目前無法搜尋玩家，請稍後再試。"},
        {"socket-error", "戰局連線中斷，請重新搜尋。"},
        {"socket-failed", "戰局連線中斷，請重新搜尋。"},
        {"socket-closed", "戰局連線中斷，請重新搜尋。"},
        {"invalid-login", "帳號或密碼不正確。"},
        {"invite-closed", "邀請已結束，請再邀請一次。"},
        {"invite-expired", "邀請已結束，請再邀請一次。"},
        {"invite-cancelled", "邀請已結束，請再邀請一次。"},
        {"invite-waiting", "好友已先邀請你，請回好友頁接受。"},
        {"invalid-roster", "請先編入出戰角色，再開始試煉。"},
        {"invite-version", "請雙方先更新至相同版本。"},
        {"account-exists", "這個帳號已經有人使用。"},
        {"invalid-account", "帳號需要 4–20 位英文字母或數字。"},
        {"invite-declined", "好友這次婉拒了邀請。"},
        {"invalid-password", "密碼需要 8–64 位英文字母或數字。"},
        {"not-authenticated", "請先登入後再開始配對。"},
        {"password-mismatch", "兩次輸入的密碼不一致。"},
        {"invalid-credential", "登入憑證驗證失敗。"},
        {"authentication-failed", "登入憑證驗證失敗。"},
        {"trial-stage-locked", "這一關尚未解鎖，或上一關的首通紀錄尚未同步。請返回選關後再試一次。"},
        {"invite-friends-only", "請先確認雙方仍為好友。"},
        {"email-not-configured", "寄信服務尚未設定，請稍後再試。"},
        {"login-delayed", "密碼錯誤次數過多，請稍候再試。"},
        {"account-locked", "密碼錯誤次數過多，帳號已暫時鎖定；請用寄到信箱的驗證碼解鎖。"},
        {"challenge-rate-limited", "登入要求過於頻繁，請稍候再試。"},
    };
    // Each code is tried with and without a server message, so a text that merely came from the
    // fallback would show up.
    for (const auto& c : cases) {
        // A known code's text wins over the server's own message.
        EXPECT_EQ(LocalizeOnlineError(c.code, "server words"), c.text) << c.code;
        EXPECT_EQ(LocalizeOnlineError(c.code, ""), c.text) << c.code;
    }
}

// A fallback with visible characters is returned unchanged. An empty or whitespace-only one gives
// way to a default: invalid-game-account has its own, and other codes here share the general one.
// So a fallback of two spaces yields the account format text for invalid-game-account.
TEST(OnlineErrorText, FallbackRules) {
    struct Case {
        const char* code;
        const char* fallback;
        const char* text;
    };
    const Case cases[] = {
        {"invalid-game-account", "名稱太長。", "名稱太長。"},
        {"invalid-game-account", "  ", "帳號資料格式不正確。"},
        {"invalid-game-account", "", "帳號資料格式不正確。"},
        {"", "", "連線暫時無法完成。"},
        {"", " \t", "連線暫時無法完成。"},
        {"brand-new-code", "伺服器維護中。", "伺服器維護中。"},
        {"brand-new-code", "", "連線暫時無法完成。"},
        // Letter case counts: these are unknown codes.
        {"Invalid-Login", "", "連線暫時無法完成。"},
        {"CANCELLED", "Stopped.", "Stopped."},
        {" invalid-login", "", "連線暫時無法完成。"},
    };
    for (const auto& c : cases) {
        // The quotes make empty codes and leading spaces visible in a failure message.
        EXPECT_EQ(LocalizeOnlineError(c.code, c.fallback), c.text) << '"' << c.code << "\" / \"" << c.fallback << '"';
    }
}

TEST(OnlineErrorText, StageLinesAndShares) {
    using Core::Online::OnlineConnectionStage;
    struct Case {
        OnlineConnectionStage stage;
        const char* text;
        int percent;
    };
    // Health and Authenticate have their own line and share. The other stages listed, Failed among
    // them, fall back to the preparing line at 0 percent.
    const Case cases[] = {
        {OnlineConnectionStage::Health, "正在確認伺服器狀態…", 12},
        {OnlineConnectionStage::Authenticate, "正在驗證玩家資料…", 28},
        {OnlineConnectionStage::Idle, "正在準備登入…", 0},
        {OnlineConnectionStage::Queue, "正在準備登入…", 0},
        {OnlineConnectionStage::Failed, "正在準備登入…", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoginStageText(c.stage), c.text);
        EXPECT_EQ(LoginStagePercent(c.stage), c.percent);
    }
}

} // namespace
} // namespace Pelloran::Shell
