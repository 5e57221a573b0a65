/*
 * Gives the tests one struct of static forwarders onto CoopBattleHud, so a test names this struct
 * instead of reaching into the HUD itself. Three groups make it up: constants copied at compile
 * time, actions that take a mutable HUD and drive it, and readers that take a const HUD and hand
 * back what its getter returns. The struct holds no state, so a result depends on the HUD and
 * arguments passed in, and a reader called after an action sees whatever that action left in the
 * HUD.
 */
#pragma once

// What the co-op HUD tests read and press on the HUD beyond its public face: its widgets, its request
// windows and its palette.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/color.h"
#include "screens/battle/coop/coop_battle_hud.h"

namespace Pelloran::Screens::Battle {

// Access is checked where a member is named, which is inside these bodies, so the calling tests
// need no access of their own. When a HUD member is renamed, the body here has to follow, while
// the tests can keep the forwarder's name.
struct CoopBattleHudTestAccess {
    using Twist = CoopBattleHud::Twist;

    // Being constexpr, these must be initialised from constant expressions: if a HUD constant
    // became a runtime value, this header would stop compiling. Tests compare against the HUD's
    // own values, so a changed colour or limit needs no second edit here.
    static constexpr Platform::Color Mint = CoopBattleHud::Mint;
    static constexpr Platform::Color Gold = CoopBattleHud::Gold;
    static constexpr Platform::Color Ice = CoopBattleHud::Ice;
    static constexpr Platform::Color Alert = CoopBattleHud::Alert;
    static constexpr Platform::Color Ink = CoopBattleHud::Ink;
    static constexpr int32_t WaveLimit = CoopBattleHud::WaveLimit;
    static constexpr double InfoSeconds = CoopBattleHud::InfoSeconds;

    // The actions take a non-const HUD because they may change it. The string_view arguments are
    // passed on without a copy, so the caller's characters must stay alive at least for the length
    // of the call.
    static void ToggleDetails(CoopBattleHud& hud) { hud.ToggleDetails(); }
    static void ChooseLift(CoopBattleHud& hud) { hud.ChooseLift(); }
    static void Vote(CoopBattleHud& hud, std::string_view id) { hud.Vote(id); }
    static void Send(CoopBattleHud& hud, std::string_view id) { hud.Send(id); }
    static void Info(CoopBattleHud& hud, std::string_view line) { hud.Info(line); }
    static void OpenOrders(CoopBattleHud& hud) { hud.OpenOrders(); }
    // The callable is taken by value and then moved on, which spares a second copy of its
    // captures. A clock that captures a test variable by reference needs that variable to live as
    // long as the clock may be read.
    static void SetClock(CoopBattleHud& hud, std::function<double()> clock) { hud.SetClock(std::move(clock)); }
    // Called on the class and not on an object, so the line is built from the four arguments alone
    // and a test needs no HUD to check it.
    static std::string RefusalLine(std::string_view code, std::string_view id, int32_t round, int32_t nextBreak) {
        return CoopBattleHud::RefusalLine(code, id, round, nextBreak);
    }
    // The cleared count comes from the caller, so a test can ask about any count without first
    // playing the HUD up to it.
    static std::string Goal(const CoopBattleHud& hud, int32_t cleared) { return hud.Goal(cleared); }
    static int32_t NextChest(const CoopBattleHud& hud, int32_t cleared) { return hud.NextChest(cleared); }

    // decltype(auto) keeps the getter's exact return type: a reference stays a reference to the
    // HUD's own object, where plain auto would drop it and copy. Such a reference must not be used
    // after the HUD is gone.
    static decltype(auto) WaveText(const CoopBattleHud& hud) { return hud.WaveText(); }
    static decltype(auto) HeartText(const CoopBattleHud& hud) { return hud.HeartText(); }
    static decltype(auto) BossText(const CoopBattleHud& hud) { return hud.BossText(); }
    static decltype(auto) BossNameText(const CoopBattleHud& hud) { return hud.BossNameText(); }
    static decltype(auto) ChargeText(const CoopBattleHud& hud) { return hud.ChargeText(); }
    static decltype(auto) BonusText(const CoopBattleHud& hud) { return hud.BonusText(); }
    static decltype(auto) HintText(const CoopBattleHud& hud) { return hud.HintText(); }
    static decltype(auto) DetailText(const CoopBattleHud& hud) { return hud.DetailText(); }
    static decltype(auto) OwnerText(const CoopBattleHud& hud) { return hud.OwnerText(); }
    static decltype(auto) AllyText(const CoopBattleHud& hud) { return hud.AllyText(); }
    static decltype(auto) StarTitle(const CoopBattleHud& hud) { return hud.StarTitle(); }
    static decltype(auto) StarInfo(const CoopBattleHud& hud) { return hud.StarInfo(); }
    static decltype(auto) LifeFill(const CoopBattleHud& hud) { return hud.LifeFill(); }
    static decltype(auto) PowerFill(const CoopBattleHud& hud) { return hud.PowerFill(); }
    static decltype(auto) TwinStar(const CoopBattleHud& hud) { return hud.TwinStar(); }
    static decltype(auto) Seal(const CoopBattleHud& hud) { return hud.Seal(); }
    static decltype(auto) Meter(const CoopBattleHud& hud) { return hud.Meter(); }
    static decltype(auto) Flash(const CoopBattleHud& hud) { return hud.Flash(); }
    static decltype(auto) UpperTrim(const CoopBattleHud& hud) { return hud.UpperTrim(); }
    static decltype(auto) LowerTrim(const CoopBattleHud& hud) { return hud.LowerTrim(); }
    static decltype(auto) Notches(const CoopBattleHud& hud) { return hud.Notches(); }
    static decltype(auto) Lights(const CoopBattleHud& hud) { return hud.Lights(); }
    static decltype(auto) Threads(const CoopBattleHud& hud) { return hud.Threads(); }
    static decltype(auto) Notice(const CoopBattleHud& hud) { return hud.Notice(); }
    static decltype(auto) NoticeText(const CoopBattleHud& hud) { return hud.NoticeText(); }
    static decltype(auto) OpenText(const CoopBattleHud& hud) { return hud.OpenText(); }
    static decltype(auto) CommandPanel(const CoopBattleHud& hud) { return hud.CommandPanel(); }
    static decltype(auto) BreakPanel(const CoopBattleHud& hud) { return hud.BreakPanel(); }
    static decltype(auto) BreakText(const CoopBattleHud& hud) { return hud.BreakText(); }
    static decltype(auto) PanelInfo(const CoopBattleHud& hud) { return hud.PanelInfo(); }
    static decltype(auto) VentureText(const CoopBattleHud& hud) { return hud.VentureText(); }
    static decltype(auto) TipToggle(const CoopBattleHud& hud) { return hud.TipToggle(); }
    static decltype(auto) PaceText(const CoopBattleHud& hud) { return hud.PaceText(); }
    static decltype(auto) AidText(const CoopBattleHud& hud) { return hud.AidText(); }
    static decltype(auto) WardText(const CoopBattleHud& hud) { return hud.WardText(); }
    static decltype(auto) AidGem(const CoopBattleHud& hud) { return hud.AidGem(); }
    static decltype(auto) WardGem(const CoopBattleHud& hud) { return hud.WardGem(); }
    static decltype(auto) MyFace(const CoopBattleHud& hud) { return hud.MyFace(); }
    static decltype(auto) AllyFace(const CoopBattleHud& hud) { return hud.AllyFace(); }
    static decltype(auto) Inspecting(const CoopBattleHud& hud) { return hud.Inspecting(); }
    static decltype(auto) TipPage(const CoopBattleHud& hud) { return hud.TipPage(); }
    static decltype(auto) Sent(const CoopBattleHud& hud) { return hud.Sent(); }
    static decltype(auto) InfoLine(const CoopBattleHud& hud) { return hud.InfoLine(); }
    static decltype(auto) Confirming(const CoopBattleHud& hud) { return hud.Confirming(); }
    static decltype(auto) RestLabel(const CoopBattleHud& hud) { return hud.RestLabel(); }
    static decltype(auto) ReturnLabel(const CoopBattleHud& hud) { return hud.ReturnLabel(); }
};

} // namespace Pelloran::Screens::Battle
