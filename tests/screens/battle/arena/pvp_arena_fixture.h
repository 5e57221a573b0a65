#pragma once

// A PvP arena over a real versus session on the pinned two-lane map: the local authority, or a
// scripted server-ordered authority fed with frames the session captured, on a headless canvas.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/match/battle_authority.h"
#include "core/match/local_battle_authority.h"
#include "core/match/match_session.h"
#include "platform/base/log.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/arena/pvp_dual_lane_arena_context.h"
#include "screens/battle/arena/pvp_dual_lane_arena_controller.h"
#include "screens/battle/arena/pvp_dual_lane_arena_view.h"
#include "tests/core/match/match_test_support.h"
#include "tests/core/match/merge_pair.h"
#include "tests/screens/battle/arena/pvp_dual_lane_arena_controller_test_access.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::Screens::Battle::ArenaTesting {

namespace MT = Core::Match::Testing;
using Core::Match::LocalBattleAuthority;
using Core::Match::MatchSession;
using Core::Records::MatchCommand;
using Core::Records::MatchSnapshot;

// Stands in for the online layer's server-ordered authority: it shows the frame a test published last,
// with the revision the test gave it, and records what the arena asks of it.
class ScriptedServerAuthority final : public Core::Match::IBattleAuthority,
                                      public Core::Match::IServerOrderedBattleAuthority {
public:
    explicit ScriptedServerAuthority(std::string localPlayerId) : localPlayerId_(std::move(localPlayerId)) {}

    void Publish(MatchSnapshot frame, int64_t revision) {
        frame_ = std::move(frame);
        revision_ = revision;
    }

    const std::string& LocalPlayerId() const override { return localPlayerId_; }
    bool Submit(MatchCommand* command) override {
        if (command) submitted.push_back(*command);
        return true;
    }
    void Tick(float elapsedSeconds) override { ticks.push_back(elapsedSeconds); }
    MatchSnapshot GetSnapshot() override {
        ++reads;
        return frame_;
    }
    int64_t SnapshotRevision() const override { return revision_; }
    bool Restoring() const override { return restoring; }

    std::vector<float> ticks;
    std::vector<MatchCommand> submitted;
    int32_t reads = 0;
    bool restoring = false;

private:
    std::string localPlayerId_;
    MatchSnapshot frame_;
    int64_t revision_ = 0;
};

// A real versus match of "me" against the bot "rival", played by its own goal ledger and frame checks.
inline std::shared_ptr<MatchSession> VersusSession(int32_t seed) { return MT::MakeSession(MT::RealVersusSetup(seed)); }

// Summons each second, merges the first pair every third second and upgrades a hero every fifth.
inline void ScriptedPlayer(Core::Match::IBattleAuthority& authority, const MatchSession& session, int32_t step) {
    if (step % 10 == 0) {
        MatchCommand summon;
        authority.Submit(&summon);
    }
    if (step % 30 == 15) {
        if (auto merge = MT::FirstMerge(session, "me")) authority.Submit(&*merge);
    }
    if (step % 50 == 25) {
        for (const auto& unit : session.GetLane("me")->Battle->Board()) {
            if (!unit) continue;
            MatchCommand upgrade;
            upgrade.Type = Core::Records::MatchCommandType::BattleUpgrade;
            upgrade.UnitId = unit->Definition->Id();
            authority.Submit(&upgrade);
            break;
        }
    }
}

// Log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view line) {
            lines.push_back({level, std::string(line)});
        });
    }
    ~LogCapture() { Platform::Log::SetSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        Platform::LogLevel Level;
        std::string Text;
    };
    std::vector<Line> lines;
};

class ArenaFixture : public ::testing::Test {
protected:
    using Access = PvpDualLaneArenaControllerTestAccess;

    ArenaFixture() : scene(engine), canvas(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        canvas.AddComponent<Platform::Canvas::Canvas>();
        screen = &canvas.CreateChild("Screen");
        screen->Transform().Stretch();
        UI::UiKit::Attach({&engine, nullptr, nullptr});
    }
    ~ArenaFixture() override {
        DestroyArena();
        UI::UiKit::Detach();
    }

    // Before the session goes: the lanes' effect bridges follow its combats.
    void DestroyArena() {
        if (screen) screen->DestroyImmediate();
        screen = nullptr;
    }

    // The shipped heroes and versus monsters over the pinned map, reporting to the test's lists.
    PvpDualLaneArenaContext Context(std::shared_ptr<Core::Match::IBattleAuthority> authority,
                                    std::shared_ptr<MatchSession> session = nullptr) {
        PvpDualLaneArenaContext c;
        c.Authority = std::move(authority);
        c.Session = std::move(session);
        c.Map = MT::PvpMap();
        c.LocalPlayerId = "me";
        for (const auto& unit : MT::Roster()) c.Units.push_back(unit);
        c.Enemies = *MT::VersusEnemies();
        c.MatchFinished = [this](const MatchSnapshot& s) { finished.push_back(s); };
        return c;
    }

    // The local authority over a fresh versus session, advanced by `seconds` of scripted play.
    void StartLocal(int32_t seed, float seconds = 0.0f) {
        session = VersusSession(seed);
        local = std::make_shared<LocalBattleAuthority>("me", session);
        for (int32_t step = 0; step * 0.1f < seconds; ++step) {
            ScriptedPlayer(*local, *session, step);
            local->Tick(0.1f);
        }
    }

    PvpDualLaneArenaController& BuildLocal() {
        context = Context(local, session);
        return PvpDualLaneArenaView::Build(screen, &context);
    }

    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Platform::Canvas::Node& canvas;
    Platform::Canvas::Node* screen = nullptr;
    std::shared_ptr<MatchSession> session;
    std::shared_ptr<LocalBattleAuthority> local;
    PvpDualLaneArenaContext context;
    std::vector<MatchSnapshot> finished;
};

} // namespace Pelloran::Screens::Battle::ArenaTesting
