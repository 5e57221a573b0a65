/*
 * Lets a test drive the arena controls by changing the scripted authority's frame and pushing it.
 * Build makes the authority and hands it to BuildOver, which wires the context and scene,
 * constructs the controls and pushes the first frame through Accept. From then on a push, by the
 * test or through the scene's Refresh callback, fetches the authority's snapshot and rebinds the
 * controls against it. The scene points into the snapshot held by the fixture, so that snapshot
 * has to stay in place between pushes.
 */
#pragma once

// The controls of the PvP arena over a scripted authority: each submit is stamped and answered by the
// test's rule, and every refresh binds the frame the way the arena's frame acceptance does (controls,
// shop, dispatch strip, then the tactic picker).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/battle/enemy_definition.h"
#include "core/match/battle_authority.h"
#include "screens/battle/arena/pvp_arena_command_presentations.h"
#include "screens/battle/arena/pvp_arena_controls.h"
#include "screens/battle/arena/pvp_arena_scene.h"
#include "screens/battle/arena/pvp_dispatch_strip.h"
#include "screens/battle/arena/pvp_monster_shop.h"
#include "tests/screens/battle/hud/hud_fixture.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Battle::Testing {

using Core::Records::LaneSnapshot;
using Core::Records::MatchCommand;
using Core::Records::MatchCommandType;
using Core::Records::MatchEvent;
using Core::Records::MatchSnapshot;

// Stamps like the device authority; `answer` decides and may change the next frame.
class ScriptedAuthority final : public Core::Match::IBattleAuthority {
public:
    explicit ScriptedAuthority(MatchSnapshot first) : frame(std::move(first)) {}

    const std::string& LocalPlayerId() const override { return local; }
    // The first command gets sequence 1. The copy in `submitted` is taken after stamping but
    // before `answer` runs, so changes the rule makes to the command are not in the record.
    // Without a rule the command is accepted and the frame stays as it was.
    bool Submit(MatchCommand* command) override {
        if (command->PlayerId.empty()) command->PlayerId = local;
        command->Sequence = ++sequence;
        submitted.push_back(*command);
        return answer ? answer(*command, frame) : true;
    }
    void Tick(float seconds) override { ticks.push_back(seconds); }
    MatchSnapshot GetSnapshot() override { return frame; }

    // Appends the answering event of a command to the frame.
    static void Answer(MatchSnapshot& frame, const MatchCommand& command, int32_t value, std::string failure = {}) {
        MatchEvent e;
        // Player and sequence tie the event to its command, so the command must already be
        // stamped; inside `answer` it is.
        e.PlayerId = command.PlayerId;
        e.CommandSequence = command.Sequence;
        e.EventId = Core::Records::ToString(command.Type);
        e.Value = value;
        // The sign of the value decides: 1 reads as accepted, 0 or less as rejected, whatever
        // failure code is passed.
        e.Message = value > 0 ? "accepted" : "rejected";
        e.FailureCode = std::move(failure);
        frame.RecentEvents.push_back(e);
    }

    std::string local = "me";
    MatchSnapshot frame;
    int64_t sequence = 0;
    std::vector<MatchCommand> submitted;
    std::vector<float> ticks;
    std::function<bool(MatchCommand&, MatchSnapshot&)> answer;
};

class ArenaControlsTest : public HudTest {
protected:
    static MatchSnapshot Frame(bool tactics = true, bool shop = true) {
        MatchSnapshot frame;
        Core::Records::BattleMatchDescriptor descriptor;
        descriptor.DuelTactics = tactics;
        descriptor.ArenaShop = shop;
        Core::Records::MatchPlayerDescriptor me;
        me.PlayerId = "me";
        me.PlayerSlotIndex = 0;
        Core::Records::MatchPlayerDescriptor rival;
        rival.PlayerId = "rival";
        rival.PlayerSlotIndex = 1;
        // The rival comes first although it holds slot 1, so list position and slot index disagree
        // and code that mixes them up shows.
        descriptor.Players = {rival, me};
        frame.Descriptor = descriptor;
        frame.Phase = Core::Records::MatchPhase::Playing;
        // The local lane goes in last; Mine() relies on that.
        for (const char* id : {"rival", "me"}) {
            LaneSnapshot lane;
            lane.PlayerId = id;
            lane.BoardRows = 3;
            lane.BoardColumns = 5;
            lane.Gold = 100;
            lane.SummonCost = 10;
            frame.Lanes.push_back(lane);
        }
        return frame;
    }

    // Builds the controls over the scripted authority's first frame (`edit` shapes it).
    void Build(const std::function<void(MatchSnapshot&)>& edit = {}) {
        MatchSnapshot first = Frame();
        if (edit) edit(first);
        authority = std::make_shared<ScriptedAuthority>(first);
        BuildOver(authority);
    }

    // Builds the controls over any authority, showing its current frame.
    void BuildOver(std::shared_ptr<Core::Match::IBattleAuthority> over) {
        // A test may build more than once: the old controls go before the node they were built
        // under is destroyed. Only Build sets `authority`, so after calling this directly with
        // another authority, Mine() does not reach the one on show.
        controls.reset();
        if (arena) arena->DestroyImmediate();
        source = std::move(over);
        context.Authority = source;
        context.LocalAvatarId = "flare";
        context.CommandCompleted = [this](const MatchCommand& command, bool accepted) {
            completed.emplace_back(command, accepted);
        };
        arena = &UI::UiFactory::Rect("PvpDualLaneArena", root, {0, 0}, {1, 1});
        scene.Context = &context;
        scene.Root = arena;
        scene.LocalPlayerId = "me";
        scene.Commands = &commands;
        scene.Refresh = [this] { Push(); };
        controls = std::make_unique<PvpArenaControls>(scene);
        // The scene needs a snapshot before BuildControls runs, and the shop is prepared only when
        // the descriptor offers one. The closing Push then binds the first frame like any later
        // one.
        shown = source->GetSnapshot();
        scene.Snapshot = &*shown;
        controls->BuildControls();
        if (shown->Descriptor && shown->Descriptor->ArenaShop) controls->Shop().PrepareMonsterShop();
        Push();
    }

    // What the arena does with each accepted frame, in its order.
    void Accept(MatchSnapshot frame) {
        // Replacing the frame ends the life of the lanes read from the old one, so the snapshot
        // pointer and the local lane are both set again before anything binds.
        shown = std::move(frame);
        scene.Snapshot = &*shown;
        scene.LocalLane = PvpArenaScene::ReadLane(scene.Snapshot, "me");
        // A frame without a lane for "me" leaves the controls as last bound, while the shop, strip
        // and tactics still get their bind.
        if (scene.LocalLane) controls->BindControls(*scene.LocalLane);
        controls->Shop().BindMonsterShop();
        controls->DispatchStrip()->Bind(*shown, scene.LocalLane);
        controls->BindTactics(*shown, scene.LocalLane);
        if (onAccepted) onAccepted();
    }

    // The local lane of the authority's next frame.
    LaneSnapshot& Mine() { return authority->frame.Lanes.back(); }
    void Push() { Accept(source->GetSnapshot()); }

    std::string Feedback() const { return controls->FeedbackLabel()->GetText(); }

    void AddHero(std::string id, std::string name,
                 Core::Units::UnitMergeKind kind = Core::Units::UnitMergeKind::Standard) {
        auto hero = Hero(id, std::move(name));
        hero->ConfigureMergeKind(kind);
        // The hero has to be in both places: the context's list and the scene's lookup by id.
        context.Units.push_back(hero);
        scene.Units[id] = hero;
    }

    void AddEnemy(const std::string& id, std::string name, Core::Battle::EnemyKind kind) {
        auto enemy = std::make_shared<Core::Battle::EnemyDefinition>();
        enemy->Configure(id, std::move(name), kind, 10, 1, 0, 0, 1, {1, 1, 1, 1});
        scene.Enemies[id] = enemy;
    }

    PvpDualLaneArenaContext context;
    PvpArenaScene scene;
    PvpArenaCommandPresentations commands{scene};
    std::shared_ptr<ScriptedAuthority> authority;
    std::shared_ptr<Core::Match::IBattleAuthority> source;
    // Declared after the context, scene and commands it is built on, so it is destroyed before
    // them.
    std::unique_ptr<PvpArenaControls> controls;
    std::optional<MatchSnapshot> shown;
    Platform::Canvas::Node* arena = nullptr;
    std::vector<std::pair<MatchCommand, bool>> completed;
    // Runs after each accepted frame was bound.
    std::function<void()> onAccepted;
};

} // namespace Pelloran::Screens::Battle::Testing
