#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/battle/battle_rules_definition.h"
#include "core/battle/battle_session.h"
#include "core/battle/battle_upgrade_catalog.h"
#include "core/battle/solo_mode_progression_definition.h"
#include "core/maps/battle_map_instance.h"
#include "core/match/arena_frame_buffers.h"
#include "core/match/match_session.h"
#include "platform/assets/asset_database.h"
#include "server/matches/arena_tape.h"
#include "server/matches/matchmaker.h"

namespace Pelloran::Server::Matches {

// A message's text: text that is not UTF-8 is written with replacement characters instead of throwing,
// so that no stored value can stop a tick, a start or a settlement.
template <class Json>
std::string MessageText(const Json& message) {
    return message.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The definitions every server-run match is built from, loaded once.
struct MatchContent {
    std::shared_ptr<const Core::Battle::BattleRulesDefinition> Rules;
    std::map<std::string, std::shared_ptr<const Core::Units::UnitDefinition>, std::less<>> UnitsById;
    // The versus monsters ordered by id, as a hosted match with a mode word plays them.
    std::shared_ptr<const Core::Battle::EnemyPool> VersusEnemies;
    // The trial and endless monsters, ordered the same way.
    std::shared_ptr<const Core::Battle::EnemyPool> SoloEnemies;
    std::shared_ptr<const Core::Battle::SoloModeProgressionDefinition> SoloProgression;
    std::shared_ptr<const Core::Battle::BattleUpgradeCatalog> BattleUpgrades;
    std::shared_ptr<const Core::Maps::BattleMapInstance> PvpMap;

    // Throws when a definition the versus arena needs is missing.
    static std::shared_ptr<const MatchContent> Load(Platform::AssetDatabase& db);
};

// The messages queued for one open channel, written by that channel's own thread so that a slow
// client never holds up the tick of the others.
class ChannelOutbox final {
public:
    // A channel this far behind is closed rather than kept growing; its client reconnects and
    // catches up from the kept frames or a new start.
    static constexpr size_t MostQueued = 160;

    void Push(std::shared_ptr<const std::string> message);
    // The next message; none once closed and drained.
    std::optional<std::shared_ptr<const std::string>> Pop();
    void Close();
    // Called after each push and on closing, outside the lock: a channel then drains the outbox
    // with TryPop instead of keeping a thread waiting in Pop.
    void SetWaker(std::function<void()> wake);
    // The next message without waiting; none when nothing is queued.
    std::optional<std::shared_ptr<const std::string>> TryPop();
    bool Closed();

private:
    void Wake();

    std::mutex mutex_;
    std::function<void()> wake_;
    std::condition_variable ready_;
    std::deque<std::shared_ptr<const std::string>> queue_;
    bool closed_ = false;
};

// What a finished match settled, for the records.
struct MatchSettlement {
    std::string MatchId;
    std::string Mode;
    int32_t Seed = 0;
    std::string WinnerPlayerId;
    int32_t EndReason = 0;
    // Slot order.
    std::vector<std::string> PlayerIds;
    std::vector<std::string> PlayerNames;
    // Slot order, from the final snapshot: the enemies each player's lane struck down and the wave it
    // reached (in co-op the shared round).
    std::vector<int32_t> Kills;
    std::vector<int32_t> Waves;
    // Co-op: the week whose boss the match featured (empty outside co-op), and from the final
    // snapshot the team's kills of that boss and its links.
    std::string CoopWeek;
    int32_t WeeklyBossKills = 0;
    int32_t JointLinks = 0;
    bool Ranked = false;
    // The session's outcome: outside versus every player shares it.
    Core::Records::MatchOutcome Outcome = Core::Records::MatchOutcome::Playing;
    // A co-op match its players played to its end, which they may play again.
    bool Reunites = false;
    nlohmann::json Descriptor;
    // Every command the match took, with the tick it was played on: the match again from its seed.
    nlohmann::json Commands;
    // The film of a versus or draft match (ArenaTape::Stored); null for the other modes.
    nlohmann::json Film;
    // The player whose lane surrendered; empty when none did.
    std::string SurrenderedPlayerId;
    // When the match was opened, set by its host.
    int64_t StartedUnix = 0;

    // The settlement as its host keeps it until the records have it, and back.
    nlohmann::json ToJson() const;
    static MatchSettlement FromJson(const nlohmann::json& kept);
};

// One match the server runs: a session of its own in the match's mode, fed the commands of the
// players' channels in the order they arrived and ticked at the lane cadence. Versus frames carry
// the snapshot; the others carry the tick's commands and the state check, which the game's own
// session replays. Safe from any thread.
class MatchRoom final {
public:
    static constexpr float TickSeconds = 0.1f;
    // Frames kept for a channel that reconnects, the newest first to stay: at most this many and
    // this many bytes (a late versus frame is about half a megabyte). A channel behind the oldest
    // kept is sent the start, which carries the whole state, as a late joiner is.
    static constexpr size_t KeptFrames = 80;
    static constexpr size_t KeptFrameBytes = size_t{8} << 20;
    // Once the match has ended only its last frames stay, for a channel that blinked at the end.
    static constexpr size_t KeptFramesAtEnd = 10;
    // A versus player who has not come by then forfeits: a versus match has no bot to stand in. A
    // co-op match starts then without the absent partner, whose lane waits for them.
    static constexpr double NoShowSeconds = 30.0;
    static constexpr const char* RulesWord = "skyport-5";
    // A versus channel that said "ready" with "Frames": "change" is sent each frame as the change
    // since the frame before it ("Base" names that tick), and every WholeEvery ticks the whole
    // snapshot, so that a device holding a wrong board mends it even without asking. A channel
    // without that word (a game from before) is sent the whole snapshot every tick.
    static constexpr const char* ChangeFrames = "change";
    static constexpr int64_t WholeEvery = 100;

    // Throws ArgumentError for a mode word it does not run or the wrong number of players, and what
    // the session throws for players it cannot seat. A co-op match features the boss of coopWeek (a
    // Monday stamp; empty features none), and its start names the week so that every device agrees.
    MatchRoom(const Matchmaker::Match& match, std::shared_ptr<const MatchContent> content, std::string coopWeek = {});

    static bool RunsOnServer(const std::string& mode) {
        return mode == "versus" || mode == "draft" || mode == "coop" || mode == "trial" || mode == "endless";
    }

    const std::string& MatchId() const { return matchId_; }
    bool Finished() const;
    int64_t Tick() const;
    // The frames kept for reconnecting channels: how many, and their bytes.
    size_t KeptFrameCount() const;
    size_t KeptBytes() const;

    // A channel of the player said "ready" with the last tick it applied: queues the start when the
    // channel cannot continue from that tick, then every kept frame after it, and from then on each
    // new frame. Replaces an earlier channel of that player.
    void Attach(const std::string& playerId, int64_t lastTick, const std::shared_ptr<ChannelOutbox>& outbox,
                bool changes = false);
    // The channel's device could not apply a change (it missed one, or its board was not the base):
    // it is sent the whole frame of the last tick, and changes from there.
    void Resync(const std::string& playerId, const std::shared_ptr<ChannelOutbox>& outbox);
    void Detach(const std::string& playerId, const std::shared_ptr<ChannelOutbox>& outbox);

    // A command from the player's own channel. One of another player, with a sequence not above the
    // last taken, of no known type, or outside the running match is refused: its sequence is named in
    // the "Refused" of the sender's next frame and nothing else changes.
    void Offer(const std::string& playerId, const nlohmann::json& command);
    // The player gives the match up: a surrender of the server's own making goes into the next tick.
    // False when the player is not seated or the match has ended.
    bool GiveUp(const std::string& playerId);
    // A co-op player leaves for good: their lane plays on unattended and they are not waited for;
    // once every player has left, the next tick ends the match abandoned. False when the player is
    // not seated, has left already, or the match has ended.
    bool Leave(const std::string& playerId);

    // One tick of the cadence, once every player has come (or forfeited by not coming): the taken
    // commands in arrival order, the session's tick and the frame to every channel. Answers the
    // settlement when this tick ended the match, or when no player came at all (no winner, nothing
    // moves). A match whose players have all gone (left, or without a channel) for NoShowSeconds
    // ends as one nobody came to.
    std::optional<MatchSettlement> Advance(double waitedSeconds);

    // What a friend watching the player sees of this match (see ArenaTape::Broadcast); none for a
    // mode of one lane or a player not in it.
    std::optional<Core::Online::SkyBroadcast> Broadcast(const std::string& playerId,
                                                        ArenaTape::Clock::time_point now) const;

private:
    // One tick's frame as each player is sent it: the same but for the sequences of that player's
    // own commands that were refused.
    struct Copies {
        std::shared_ptr<const std::string> Plain;
        std::map<std::string, std::shared_ptr<const std::string>> Own;

        const std::shared_ptr<const std::string>& For(const std::string& playerId) const {
            const auto it = Own.find(playerId);
            return it == Own.end() ? Plain : it->second;
        }
        size_t Bytes() const;
    };
    // A versus frame in both forms: the change (or, every WholeEvery ticks, the whole snapshot), and
    // the whole snapshot, written only while a channel that takes no changes is there. Outside
    // versus both are the one frame.
    struct KeptFrame {
        int64_t Tick = 0;
        size_t Bytes = 0;
        Copies Changes;
        Copies Whole;
    };

    std::string StartMessage() const;
    // One frame's copies: the text head + refused + tail for each player with refused commands.
    Copies CopiesOf(const std::string& head, const std::string& tail) const;
    // The versus frame texts of this tick, from the snapshot after it.
    void WriteVersusFrame(const Core::Records::MatchSnapshot& now, bool terminal, KeptFrame& kept);
    void KeepFrame(KeptFrame frame);
    void ReleaseFrames();
    void BuildVersus(const Matchmaker::Match& match);
    void BuildShared(const Matchmaker::Match& match);
    std::optional<MatchSettlement> Settle();

    mutable std::mutex mutex_;
    std::string matchId_;
    std::string mode_;
    std::string coopWeek_;
    bool versus_ = false;
    Matchmaker::Match match_;
    std::shared_ptr<const MatchContent> content_;
    Core::Records::BattleMatchDescriptor descriptor_;
    std::unique_ptr<Core::Match::MatchSession> session_;
    // The human players; the draft practice bot is not among them.
    std::vector<std::string> humans_;
    std::map<std::string, bool> came_;
    std::map<std::string, int64_t> lastSequence_;
    std::vector<Core::Records::MatchCommand> pending_;
    std::map<std::string, std::vector<int64_t>> refused_;
    nlohmann::json commandLog_ = nlohmann::json::array();
    std::deque<KeptFrame> frames_;
    size_t frameBytes_ = 0;
    // The match time from which no player has been there; none while one is.
    std::optional<double> awaySince_;
    std::map<std::string, std::shared_ptr<ChannelOutbox>> outboxes_;
    // The players whose channel takes changes.
    std::set<std::string> changes_;
    // The tick each player last had a whole frame on request: one a tick, so asking over and over
    // cannot make the room write whole snapshots as fast as a client can send.
    std::map<std::string, int64_t> resyncedAt_;
    // Versus: the snapshot of the last frame, the base of the next change; the frame before it
    // lends its lists to the next capture, and the texts are written into kept buffers.
    Core::Records::MatchSnapshot shown_;
    Core::Match::ArenaFrameBuffers spare_;
    std::string head_;
    std::string tail_;
    int64_t sinceWhole_ = 0;
    bool finished_ = false;
    bool abandoned_ = false;
    std::set<std::string> left_;
    // Versus, draft and co-op: the two lanes' film and spectators' view.
    std::optional<ArenaTape> tape_;
};

} // namespace Pelloran::Server::Matches
