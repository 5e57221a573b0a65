/*
 * Builds a co-op match without drawing or real time: a session with a local authority for "me", a
 * node tree with an arena and two boards of fifteen cells, and the HUD created over them. Tests
 * move match time with TickTo, then call the HUD's Refresh to make it read the session. Commands
 * need Bind first, which hands the HUD the session, the authority and the cells; a command sent
 * from the HUD is carried out at the next authority tick. The second fixture also replaces the
 * HUD's clock, so match time and request time are moved separately.
 */
#pragma once

// A headless co-op match of "me" and a bot partner, with a screen, an arena and both boards' cells for
// the co-op HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/combat/combat_runtime.h"
#include "core/match/coop_team.h"
#include "core/records/match_command.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "screens/battle/coop/coop_battle_hud.h"
#include "tests/core/match/match_test_support.h"
#include "tests/screens/battle/coop/coop_battle_hud_test_access.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Battle::CoopTesting {

using Core::Records::MatchMode;
using Platform::Color;
using Platform::Canvas::Node;

class CoopHud : public ::testing::Test {
protected:
    using Access = CoopBattleHudTestAccess;

    explicit CoopHud(bool sharedSpeed = false) : scene(engine), root(scene.CreateRoot("Canvas")) {
        root.AddComponent<Platform::Canvas::Canvas>();
        root.Transform().SetSizeDelta({1080, 1920});
        Core::Match::MatchSessionSetup setup = Core::Match::Testing::TestSetup(MatchMode::Coop, 20260105);
        // Has to be set before MakeSession, which takes the setup.
        setup.SharedSpeedAvailable = sharedSpeed;
        session = Core::Match::Testing::MakeSession(setup);
        authority = std::make_unique<Core::Match::LocalBattleAuthority>("me", session);
        // Plain pointers into the session's lanes; the session member keeps those lanes alive for
        // the whole test.
        mine = session->GetLane("me")->Combat.get();
        partner = session->GetLane("partner-bot")->Combat.get();

        Node& screen = root.CreateChild("Screen");
        screen.Transform().Place({0, 0}, {1, 1});
        Node& arena = screen.CreateChild("Arena");
        arena.Transform().Place({0.011f, 0.35f}, {0.989f, 0.8f});
        arena.CreateChild("PathStroke").Transform().Place({0, 0}, {1, 1});
        Node& boards = screen.CreateChild("Boards");
        boards.Transform().Place({0, 0.05f}, {1, 0.2f});
        Node& lower = boards.CreateChild("LocalBoard");
        Node& upperParent = screen.CreateChild("PartnerBoards");
        upperParent.Transform().Place({0, 0.8f}, {1, 0.88f});
        Node& upper = upperParent.CreateChild("PartnerBoard");
        // Five columns by three rows, counted from the anchors' origin. Cell 7 is column 2, row 1:
        // x from 0.4 to 0.6, y from 0.33 to 0.66. Each vector index is thus the board slot.
        for (int i = 0; i < 15; ++i) {
            Node& a = lower.CreateChild("Cell");
            a.Transform().Place({0.2f * (i % 5), 0.33f * (i / 5)}, {0.2f * (i % 5) + 0.2f, 0.33f * (i / 5) + 0.33f});
            bottom.push_back(&a.Transform());
            Node& b = upper.CreateChild("Cell");
            b.Transform().Place({0.2f * (i % 5), 0.33f * (i / 5)}, {0.2f * (i % 5) + 0.2f, 0.33f * (i / 5) + 0.33f});
            top.push_back(&b.Transform());
        }
        Platform::Canvas::Text& status = UI::UiFactory::Text(
            "Status", screen, "", 30, Color::White(), Platform::Canvas::TextAnchor::MiddleCenter, {0, 0}, {1, 1});
        Platform::Canvas::Text& opponent = UI::UiFactory::Text(
            "Opponent", screen, "", 30, Color::White(), Platform::Canvas::TextAnchor::MiddleCenter, {0, 0}, {1, 1});
        // The 7 stands for waves cleared before this match; the texts about the next chest at wave
        // 10 depend on it.
        hud = CoopBattleHud::Create(screen, arena, lower, upper, status, opponent, nullptr, *mine, *partner, 7);
        screenNode = &screen;
        arenaNode = &arena;
    }

    void Bind(Node* speed = nullptr) {
        hud->BindActions(*screenNode, *session, *authority, "partner-bot", bottom, top, speed);
    }
    // Ticks in steps of at most 0.5 s and does nothing if the time is already reached. The small
    // tolerance stops rounding from asking for one more tiny tick. The loop needs ElapsedSeconds
    // to advance with each tick, or it does not end.
    void TickTo(float seconds) {
        while (session->ElapsedSeconds() < seconds - 1e-4f)
            authority->Tick(std::min(0.5f, seconds - session->ElapsedSeconds()));
    }
    std::string Boss() const { return Access::BossText(*hud)->GetText(); }
    // Presses the button at the path under the screen; false when it is missing.
    bool Tap(std::string_view path) {
        // Visibility is not checked: a button on a hidden panel is pressed as well.
        Node* node = screenNode->Find(path);
        auto* button = node ? node->GetComponent<Platform::Canvas::Button>() : nullptr;
        if (!button) return false;
        button->Press();
        return true;
    }
    // Plays on, summoning, until the rules let the team return (round 6, no boss out).
    void PlayUntilReturnAllowed() {
        // An empty answer from Check means the order is allowed. The limit of 3000 steps is 300 s
        // of ticks; reaching it fails the test but leaves this helper alone, so the caller runs
        // on.
        for (int32_t step = 0; !session->Team()->Check(&session->Team()->A(), "return").empty(); ++step) {
            ASSERT_LT(step, 3000);
            // One summon per second of ticks; a refused one is ignored and tried again later.
            if (step % 10 == 0) {
                Core::Records::MatchCommand summon;
                summon.Type = Core::Records::MatchCommandType::Summon;
                authority->Submit(&summon);
            }
            authority->Tick(0.1f);
        }
    }
    Core::Battle::EnemyRuntime* FirstEnemy(Core::Combat::CombatRuntime& lane) {
        for (const auto& e : lane.Enemies())
            if (e && e->IsAlive()) return e.get();
        return nullptr;
    }

    // The order of these members matters: the scene is built from the engine and the root from the
    // scene. Destruction runs backwards, so the HUD goes first, while the session and nodes it
    // uses still exist.
    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Node& root;
    Node* screenNode = nullptr;
    Node* arenaNode = nullptr;
    std::shared_ptr<Core::Match::MatchSession> session;
    std::unique_ptr<Core::Match::LocalBattleAuthority> authority;
    Core::Combat::CombatRuntime* mine = nullptr;
    Core::Combat::CombatRuntime* partner = nullptr;
    std::vector<Platform::Canvas::RectTransform*> bottom, top;
    std::unique_ptr<CoopBattleHud> hud;
};

class CoopHudRequests : public CoopHud {
protected:
    CoopHudRequests() {
        Bind();
        // The lambda reads real at each call, so a test moves the HUD's clock by adding to the
        // field.
        Access::SetClock(*hud, [this] { return real; });
        TickTo(1.0f);
    }
    double real = 100.0;
};

} // namespace Pelloran::Screens::Battle::CoopTesting
