/*
 * Runs one match from its pairing to its result. The constructor builds a seeded session for the
 * mode; after that, channels attach with an outbox, players' commands queue up, and Advance feeds
 * them to the session, ticks it and pushes the resulting frame to every attached outbox. Versus
 * and draft frames carry state, whole or as a change from the previous tick, while the other modes
 * carry the commands taken and a check, so that the game replays them. The public calls on a built
 * room share one mutex, so a tick, an attach and an offered command cannot interleave. The Advance
 * call that ends the match returns its settlement, which converts to JSON and back.
 */
#include "server/matches/match_room.h"

#include <algorithm>

#include "core/battle/enemy_definition.h"
#include "core/maps/battle_map_registry.h"
#include "core/match/match_state_check.h"
#include "core/records/match_command.h"
#include "core/records/match_snapshot.h"
#include "core/units/unit_definition.h"
#include "platform/base/errors.h"
#include "platform/base/json_fields.h"
#include "platform/base/text.h"
#include "server/matches/frame_delta.h"

namespace Pelloran::Server::Matches {

namespace {

using Core::Records::BattleMatchDescriptor;
using Core::Records::MatchCommand;
using Core::Records::MatchMode;
using Core::Records::MatchOutcome;
using Core::Records::MatchPlayerDescriptor;
using nlohmann::json;
// Messages keep the records' field order, as the game writes them.
using Message = Platform::Json::json;

constexpr size_t MaximumTeam = 5;

// A missing key, a value of another type and an object that is not one all read as empty text, so
// callers need no checks of their own.
std::string TextOf(const json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Takes whole JSON numbers alone: 3 is read, while 3.0 and "3" give the fallback.
int32_t IntOf(const json& object, const char* key, int32_t fallback) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int32_t>() : fallback;
}

// Keeps the order of the list and skips entries of the wrong type. The limit counts values taken,
// not entries read: for strings, ["a", 7, "b"] gives a and b, and a sixth string is dropped.
template <class T>
std::vector<T> FirstFive(const json& object, const char* key) {
    std::vector<T> values;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_array()) return values;
    for (const auto& value : *it) {
        if (values.size() == MaximumTeam) break;
        if constexpr (std::is_same_v<T, std::string>) {
            if (value.is_string()) values.push_back(value.get<std::string>());
        } else {
            if (value.is_number_integer()) values.push_back(value.get<T>());
        }
    }
    return values;
}

} // namespace

// Gathers the definitions that rooms share, and throws when a needed one is missing, so that a bad
// asset set shows here and not when a match is built.
std::shared_ptr<const MatchContent> MatchContent::Load(Platform::AssetDatabase& db) {
    auto content = std::make_shared<MatchContent>();
    content->Rules = Core::Battle::BattleRulesDefinition::LoadRequired(db);
    // Every hero the game knows, or a team holding one would play short here and differ from its client.
    for (auto& unit : Core::Units::UnitDefinition::LoadEveryHero(db)) content->UnitsById[unit->Id()] = unit;
    auto enemies = std::make_shared<Core::Battle::EnemyPool>();
    for (auto& e : db.LoadAll<Core::Battle::EnemyDefinition>(Core::Battle::EnemyDefinition::VersusResourceFolder))
        if (e) enemies->push_back(e);
    // Sorting by id makes the pool's order independent of the order in which the assets were
    // loaded. The session gets this pool along with a seed, so the order has to be repeatable.
    std::stable_sort(enemies->begin(), enemies->end(), [](const auto& a, const auto& b) { return a->Id() < b->Id(); });
    content->VersusEnemies = enemies;
    auto solo = std::make_shared<Core::Battle::EnemyPool>();
    for (auto& e : db.LoadAll<Core::Battle::EnemyDefinition>(Core::Battle::EnemyDefinition::SoloResourceFolder))
        if (e) solo->push_back(e);
    std::stable_sort(solo->begin(), solo->end(), [](const auto& a, const auto& b) { return a->Id() < b->Id(); });
    content->SoloEnemies = solo;
    content->SoloProgression = Core::Battle::SoloModeProgressionDefinition::LoadOrFallback(db);
    content->BattleUpgrades =
        std::make_shared<const Core::Battle::BattleUpgradeCatalog>(Core::Battle::BattleUpgradeCatalog::FromAssets(db));
    const auto registry = db.Load<Core::Maps::BattleMapRegistry>("Definitions/BattleMaps/BattleMapRegistry_Default");
    if (!registry || content->UnitsById.empty() || enemies->empty() || solo->empty())
        throw Platform::InvalidDataError("The versus arena's definitions are missing.");
    // A throwaway descriptor, made just to learn which map and path CreateLocal pins for versus.
    // Resolving that pin now gives the one map instance that versus rooms then share.
    const auto probe = BattleMatchDescriptor::CreateLocal(MatchMode::Versus, 0, "a", "b");
    std::shared_ptr<Core::Maps::BattleMapDefinition> map;
    std::string error;
    if (!registry->TryResolvePinnedPvp(probe.MapId, probe.MapVersion, probe.PathId, probe.PathVersion, map, error))
        throw Platform::InvalidDataError("The versus arena does not resolve: " + error);
    content->PvpMap = std::make_shared<const Core::Maps::BattleMapInstance>(map, map->DefaultSkinId());
    return content;
}

// A full queue closes the channel instead of dropping one message: a change frame builds on the
// tick before it, so a gap would leave the reader with a base it does not have. Once closed,
// further messages are discarded quietly.
void ChannelOutbox::Push(std::shared_ptr<const std::string> message) {
    {
        std::lock_guard lock(mutex_);
        if (closed_) return;
        if (queue_.size() >= MostQueued) {
            closed_ = true;
            queue_.clear();
        } else {
            queue_.push_back(std::move(message));
        }
    }
    // Both calls come after the lock is released, because Wake takes the same mutex again.
    ready_.notify_all();
    Wake();
}

// Blocks until a message or the closing arrives. Closing also empties the queue, so an empty queue
// after the wait means closed, and messages still waiting at that moment are not delivered.
std::optional<std::shared_ptr<const std::string>> ChannelOutbox::Pop() {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [this] { return closed_ || !queue_.empty(); });
    if (queue_.empty()) return std::nullopt;
    auto message = std::move(queue_.front());
    queue_.pop_front();
    return message;
}

void ChannelOutbox::Close() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        queue_.clear();
    }
    ready_.notify_all();
    Wake();
}

void ChannelOutbox::SetWaker(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
}

// The form that does not block. None means either nothing yet or closed; Closed tells the two
// apart.
std::optional<std::shared_ptr<const std::string>> ChannelOutbox::TryPop() {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return std::nullopt;
    auto message = std::move(queue_.front());
    queue_.pop_front();
    return message;
}

bool ChannelOutbox::Closed() {
    std::lock_guard lock(mutex_);
    return closed_;
}

// The callback is copied under the lock and run outside it, so it may call TryPop or Closed on
// this same outbox. It can therefore still run once just after SetWaker has replaced it, and what
// it captures must outlive that.
void ChannelOutbox::Wake() {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        wake = wake_;
    }
    if (wake) wake();
}

MatchRoom::MatchRoom(const Matchmaker::Match& match, std::shared_ptr<const MatchContent> content, std::string coopWeek)
    : matchId_(match.MatchId), mode_(match.Mode), coopWeek_(match.Mode == "coop" ? std::move(coopWeek) : std::string()),
      match_(match), content_(std::move(content)) {
    // A paired mode needs two entrants and the others one, in both lists. The builders read
    // PlayerIds[0] and walk Players by index, relying on this check.
    const size_t seats = Matchmaker::PairedMode(mode_) ? 2 : 1;
    if (!RunsOnServer(mode_) || match.PlayerIds.size() != seats || match.Players.size() != seats)
        throw Platform::ArgumentError("The server runs no such match.");
    // Decides more than the builder: it also picks the frame form, whether Resync answers, and
    // whether the settlement carries a film.
    versus_ = mode_ == "versus" || mode_ == "draft";
    if (versus_)
        BuildVersus(match);
    else
        BuildShared(match);
}

namespace {

// The start's player as the descriptor seats them: the game reads the same fields back.
void Seat(MatchPlayerDescriptor& player, const json& entrant) {
    // Every writer of the room's messages takes the name as it is: what is not UTF-8 is replaced here.
    const std::string name = Platform::Text::EncodeUtf8(Platform::Text::DecodeUtf8(TextOf(entrant, "DisplayName")));
    player.DisplayName = name.find_first_not_of(" \t\r\n") == std::string::npos ? "ORLUNE Player" : name;
    player.Rank = std::max(1, IntOf(entrant, "Rank", 1));
    player.TeamUnitIds = FirstFive<std::string>(entrant, "TeamUnitIds");
    player.TeamUnitLevels = FirstFive<int32_t>(entrant, "TeamUnitLevels");
    player.TeamUnitConstellations = FirstFive<int32_t>(entrant, "TeamUnitConstellations");
}

// Ids the content does not know are left out without an error, so the roster can be shorter than
// TeamUnitIds, or empty. The builders check for the empty case.
Core::Match::MatchSession::UnitRoster RosterOf(const MatchContent& content, const MatchPlayerDescriptor& player) {
    Core::Match::MatchSession::UnitRoster roster;
    for (const auto& id : player.TeamUnitIds)
        if (auto it = content.UnitsById.find(id); it != content.UnitsById.end()) roster.push_back(it->second);
    return roster;
}

// Gives the tape the heroes that really play, which may be fewer than the entrant named.
std::vector<std::string> IdsOf(const Core::Match::MatchSession::UnitRoster& roster) {
    std::vector<std::string> ids;
    for (const auto& unit : roster)
        if (unit) ids.push_back(unit->Id());
    return ids;
}

} // namespace

void MatchRoom::BuildVersus(const Matchmaker::Match& match) {
    const bool draft = mode_ == "draft";
    const std::string second = match.PlayerIds.size() > 1 ? match.PlayerIds[1] : std::string();
    // The mask keeps the low 31 bits, so the seed fits a signed 32-bit number and is not negative:
    // 0x80000005 becomes 5.
    descriptor_ = BattleMatchDescriptor::CreateLocal(MatchMode::Versus, static_cast<int32_t>(match.Seed & 0x7fffffffu),
                                                     match.PlayerIds[0], second);
    descriptor_.MatchId = matchId_;
    descriptor_.DuelTactics = !draft;
    descriptor_.OpeningManuals = true;
    // The seat of each player as the start names it; a draft bot keeps what CreateLocal gave it.
    for (size_t i = 0; i < match.Players.size(); ++i) {
        Seat(descriptor_.Players[i], match.Players[i]);
        humans_.push_back(descriptor_.Players[i].PlayerId);
        came_[descriptor_.Players[i].PlayerId] = false;
    }
    auto own = RosterOf(*content_, descriptor_.Players[0]);
    auto other = RosterOf(*content_, descriptor_.Players[1]);
    if (own.empty() || (!draft && other.empty()))
        throw Platform::ArgumentError("Every player of a server match needs a team of known heroes.");
    // A draft rival without known heroes plays the first player's team. This must come before the
    // tape lists both teams and before the rosters are moved into the setup.
    if (other.empty()) other = own;
    tape_.emplace(std::array{descriptor_.Players[0].PlayerId, descriptor_.Players[1].PlayerId},
                  std::array{IdsOf(own), IdsOf(other)}, false);

    Core::Match::MatchSessionSetup setup;
    setup.Mode = MatchMode::Versus;
    setup.Rules = content_->Rules;
    setup.PlayerRoster = std::move(own);
    setup.PartnerRoster = std::move(other);
    setup.Enemies = content_->VersusEnemies;
    setup.Seed = descriptor_.Seed;
    setup.LocalPlayerId = descriptor_.Players[0].PlayerId;
    // The session receives the address of the room's own descriptor, so the fields set above have
    // to be in place before it is made.
    setup.Descriptor = &descriptor_;
    setup.BattleUpgrades = content_->BattleUpgrades;
    setup.BattleMap = content_->PvpMap;
    // The draft practice rival is the session's own bot, played the same on every device.
    setup.RemotePlayersAreHuman = !draft;
    session_ = std::make_unique<Core::Match::MatchSession>(std::move(setup));
    // The first change frame is written against this snapshot, and Resync sends it if asked before
    // the first tick.
    shown_ = session_->CreateSnapshot();
}

// Co-op, trial and endless: built exactly as the game builds a hosted match of a mode word from the
// start, because each device replays it from the same seed and commands.
void MatchRoom::BuildShared(const Matchmaker::Match& match) {
    // Whatever is neither co-op nor trial becomes endless here; the constructor has already turned
    // away modes the server does not run.
    const MatchMode mode = mode_ == "coop"    ? MatchMode::Coop
                           : mode_ == "trial" ? MatchMode::Challenge
                                              : MatchMode::Endless;
    const std::string second = match.PlayerIds.size() > 1 ? match.PlayerIds[1] : std::string();
    descriptor_ = BattleMatchDescriptor::CreateLocal(mode, static_cast<int32_t>(match.Seed & 0x7fffffffu),
                                                     match.PlayerIds[0], second);
    descriptor_.MatchId = matchId_;
    descriptor_.DuelTactics = false;
    descriptor_.OpeningManuals = true;
    for (size_t i = 0; i < match.Players.size(); ++i) {
        Seat(descriptor_.Players[i], match.Players[i]);
        humans_.push_back(descriptor_.Players[i].PlayerId);
        came_[descriptor_.Players[i].PlayerId] = false;
    }
    auto first = RosterOf(*content_, descriptor_.Players[0]);
    // A descriptor with one player fills the partner roster with that player's own team, so the
    // check below cannot fail for a partner who does not exist.
    auto partner = descriptor_.Players.size() > 1 ? RosterOf(*content_, descriptor_.Players[1]) : first;
    if (first.empty() || partner.empty())
        throw Platform::ArgumentError("Every player of a server match needs a team of known heroes.");
    // The tape needs two lanes, so trial and endless have none and Broadcast gives nothing for
    // them. A co-op tape serves the broadcast and the name of who surrendered; Settle does not
    // store its film.
    if (mode == MatchMode::Coop && descriptor_.Players.size() > 1)
        tape_.emplace(std::array{descriptor_.Players[0].PlayerId, descriptor_.Players[1].PlayerId},
                      std::array{IdsOf(first), IdsOf(partner)}, true);

    Core::Match::MatchSessionSetup setup;
    setup.Mode = mode;
    setup.Rules = content_->Rules;
    // The slot-0 player leads a co-op session on every device.
    setup.PlayerRoster = std::move(first);
    setup.PartnerRoster = std::move(partner);
    setup.Enemies = mode == MatchMode::Coop ? content_->VersusEnemies : content_->SoloEnemies;
    setup.Seed = descriptor_.Seed;
    setup.LocalPlayerId = descriptor_.Players[0].PlayerId;
    setup.Descriptor = &descriptor_;
    setup.BattleUpgrades = content_->BattleUpgrades;
    // A trial with a period takes that period's rules for the stage, and one without takes the
    // fixed challenge. Endless, or a trial without progression, leaves SoloRules as the setup made
    // it.
    if (mode == MatchMode::Challenge && content_->SoloProgression)
        setup.SoloRules = match.Period.empty()
                              ? content_->SoloProgression->ResolveChallenge(match.Stage)
                              : content_->SoloProgression->ResolvePeriodicTrial(match.Stage, match.Period);
    // Both co-op lanes are players: an absent partner's lane waits, with no bot in it.
    setup.RemotePlayersAreHuman = true;
    setup.CoopWeek = coopWeek_;
    session_ = std::make_unique<Core::Match::MatchSession>(std::move(setup));
}

bool MatchRoom::Finished() const {
    std::lock_guard lock(mutex_);
    return finished_;
}

// Locks even for this one read, since Advance may be changing the session on another thread.
int64_t MatchRoom::Tick() const {
    std::lock_guard lock(mutex_);
    return session_->TickCount();
}

size_t MatchRoom::KeptFrameCount() const {
    std::lock_guard lock(mutex_);
    return frames_.size();
}

size_t MatchRoom::KeptBytes() const {
    std::lock_guard lock(mutex_);
    return frameBytes_;
}

// A form that was not written for a tick has no Plain text and no own copies, and so counts as 0.
size_t MatchRoom::Copies::Bytes() const {
    // Outside versus both forms share their texts, counted once.
    size_t bytes = Plain ? Plain->size() : 0;
    for (const auto& [id, own] : Own) bytes += own->size();
    return bytes;
}

// Stores the frame with its size and drops the oldest ones while either limit, count or bytes, is
// exceeded. The size is kept in the frame so that removing it subtracts exactly what was added.
void MatchRoom::KeepFrame(KeptFrame frame) {
    // The same Plain pointer means both forms are one set of texts. A change of 2000 bytes beside
    // a whole of 9000 counts 11000; a tick whose two forms share the 9000 counts 9000.
    frame.Bytes = frame.Changes.Bytes() + (frame.Whole.Plain == frame.Changes.Plain ? 0 : frame.Whole.Bytes());
    frameBytes_ += frame.Bytes;
    frames_.push_back(std::move(frame));
    // The newest frame always stays, whatever its size: it is what a channel continues from.
    while (frames_.size() > 1 && (frames_.size() > KeptFrames || frameBytes_ > KeptFrameBytes)) {
        frameBytes_ -= frames_.front().Bytes;
        frames_.pop_front();
    }
}

// Called as the match ends: a few of the newest frames stay for channels that still have to catch
// up, and the memory of the rest can be given back.
void MatchRoom::ReleaseFrames() {
    while (frames_.size() > KeptFramesAtEnd) {
        frameBytes_ -= frames_.front().Bytes;
        frames_.pop_front();
    }
    frames_.shrink_to_fit();
}

// Describes the match as it stands now, for a channel that cannot continue from kept frames. It
// takes no lock itself and reads the session and the command log, so mutex_ must be held, as it is
// in Attach.
std::string MatchRoom::StartMessage() const {
    Message players = Message::array();
    for (const auto& player : descriptor_.Players) {
        Message entry = Core::Records::ToJson(player);
        entry["Trophies"] = 0;
        // Trophies are matched by player id, not by seat. A seat without an entrant keeps the 0
        // set above.
        for (const auto& entrant : match_.Players)
            if (TextOf(entrant, "PlayerId") == player.PlayerId) entry["Trophies"] = IntOf(entrant, "Trophies", 0);
        players.push_back(std::move(entry));
    }
    Message start = {{"Type", "start"},
                     {"Match",
                      {{"MatchId", matchId_},
                       {"ServerTick", session_->TickCount()},
                       {"Mode", mode_},
                       {"Stage", match_.Stage},
                       {"Period", match_.Period},
                       {"Seed", descriptor_.Seed},
                       {"Friendly", versus_ && match_.Targeted},
                       {"Contest", ""},
                       {"PvpRevision", RulesWord},
                       {"OpeningManuals", descriptor_.OpeningManuals},
                       {"ArenaShop", descriptor_.ArenaShop},
                       {"SevenLevelUpgrades", descriptor_.SevenLevelUpgrades},
                       {"BossRework", descriptor_.BossRework},
                       {"CoopSpeedAvailable", false},
                       {"CoopWeek", coopWeek_},
                       {"Snowfall", false},
                       {"Players", std::move(players)},
                       {"State", Core::Records::ToJson(session_->CreateSnapshot())}}}};
    if (versus_) return MessageText(start);
    // Outside versus the game replays the match to where it stands.
    start["Match"]["Commands"] = Message::parse(MessageText(commandLog_));
    start["Match"]["Check"] = Core::Match::MatchStateCheck(session_->CreateSnapshot());
    return MessageText(start);
}

// Catches a channel up and makes it the player's current one. Holding the lock throughout means no
// tick can fall between the last caught-up frame and the first pushed by Advance, so none is
// missed or sent twice.
void MatchRoom::Attach(const std::string& playerId, int64_t lastTick, const std::shared_ptr<ChannelOutbox>& outbox,
                       bool changes) {
    std::lock_guard lock(mutex_);
    const int64_t now = session_->TickCount();
    // With frames 41 to 60 kept and the match at 60, a channel last at 40 gets all twenty, one at
    // 60 gets nothing, and one at 39 gets a fresh start. With no frames kept, now + 1 lets only a
    // channel already at the present tick continue.
    const int64_t oldestKept = frames_.empty() ? now + 1 : frames_.front().Tick;
    // A channel continues in place when every frame after its tick is still kept, in its form.
    bool continues = lastTick >= 1 && lastTick <= now && lastTick + 1 >= oldestKept;
    // A versus tick has no whole form when nobody attached needed one, so a channel that wants
    // whole frames may have to start over although the ticks themselves are kept.
    for (const auto& frame : frames_)
        if (frame.Tick > lastTick && !(changes ? frame.Changes : frame.Whole).Plain) continues = false;
    if (!continues) {
        outbox->Push(std::make_shared<const std::string>(StartMessage()));
    } else {
        for (const auto& frame : frames_)
            if (frame.Tick > lastTick) outbox->Push((changes ? frame.Changes : frame.Whole).For(playerId));
    }
    // Advance reads this set to choose the form for the player. A player who reattaches with
    // another choice must therefore be moved in or out of it.
    if (changes)
        changes_.insert(playerId);
    else
        changes_.erase(playerId);
    // A player has one channel at a time, and a newer one closes the older. Attaching the same
    // outbox again must not close it, hence the comparison.
    if (auto earlier = outboxes_.find(playerId); earlier != outboxes_.end() && earlier->second != outbox)
        earlier->second->Close();
    outboxes_[playerId] = outbox;
    came_[playerId] = true;
}

// Sends the whole state of the last tick, which is the base the next change frame names, so a
// versus channel that lost its place can go on from there. A request from an outbox that has since
// been replaced is ignored.
void MatchRoom::Resync(const std::string& playerId, const std::shared_ptr<ChannelOutbox>& outbox) {
    std::lock_guard lock(mutex_);
    const auto it = outboxes_.find(playerId);
    if (!versus_ || it == outboxes_.end() || it->second != outbox) return;
    // At most one whole state per player and tick: asking again before the next tick would bring
    // the same text.
    if (const auto last = resyncedAt_.find(playerId); last != resyncedAt_.end() && last->second == shown_.ServerTick)
        return;
    resyncedAt_[playerId] = shown_.ServerTick;
    const bool terminal = session_->Outcome() != MatchOutcome::Playing;
    std::string text = R"({"Type":"frame","Tick":)" + std::to_string(shown_.ServerTick) + R"(,"Snapshot":)";
    WriteSnapshot(shown_, text);
    // Refused is empty because the refusals of that tick already went out with its own frame.
    text += R"(,"Refused":[],"Terminal":)" + std::string(terminal ? "true" : "false") + R"(,"WinnerPlayerId":)" +
            MessageText(json(terminal ? session_->WinnerPlayerId() : std::string())) + "}";
    outbox->Push(std::make_shared<const std::string>(std::move(text)));
}

// Compares the outbox as well as the player, so an old channel that ends late does not remove the
// newer one that replaced it.
void MatchRoom::Detach(const std::string& playerId, const std::shared_ptr<ChannelOutbox>& outbox) {
    std::lock_guard lock(mutex_);
    if (auto it = outboxes_.find(playerId); it != outboxes_.end() && it->second == outbox) outboxes_.erase(it);
}

// Checks a command and queues it; the session sees it in the next Advance. Refused sequences
// gather in refused_ and go out with that tick's frame.
void MatchRoom::Offer(const std::string& playerId, const json& message) {
    std::lock_guard lock(mutex_);
    const json* body = message.is_object() ? &message : nullptr;
    // Named back to its sender only; a command without a sequence has nothing to name it by.
    const auto refuse = [&] {
        auto& named = refused_[playerId];
        if (!body) return;
        const auto it = body->find("Sequence");
        if (it != body->end() && it->is_number_integer()) named.push_back(it->get<int64_t>());
    };
    if (!body || finished_ || session_->Outcome() != MatchOutcome::Playing) return refuse();
    MatchCommand command;
    try {
        Core::Records::FromJson(*body, command);
    } catch (const std::exception&) {
        return refuse();
    }
    // Sequences must rise strictly for each player, but may skip: after 7, a 9 is taken and a
    // later 8 is refused. The command must also name the player whose channel brought it.
    const auto last = lastSequence_.find(playerId);
    const bool seated = std::find(humans_.begin(), humans_.end(), playerId) != humans_.end();
    if (!seated || command.PlayerId != playerId || command.Sequence <= 0 ||
        (last != lastSequence_.end() && command.Sequence <= last->second) || !Core::Records::IsDefined(command.Type))
        return refuse();
    // The number is used up here, before the session has judged the command. One that Submit later
    // turns down needs a new sequence to be tried again.
    lastSequence_[playerId] = command.Sequence;
    pending_.push_back(std::move(command));
}

// Queues a surrender behind the commands already waiting, so true means it was accepted and not
// that the match is over; the next ticking Advance hands it to the session.
bool MatchRoom::GiveUp(const std::string& playerId) {
    std::lock_guard lock(mutex_);
    if (finished_ || session_->Outcome() != MatchOutcome::Playing ||
        std::find(humans_.begin(), humans_.end(), playerId) == humans_.end())
        return false;
    MatchCommand surrender;
    surrender.PlayerId = playerId;
    surrender.Type = Core::Records::MatchCommandType::Surrender;
    // Uses the number after the player's last, or 1 if they sent none. A command of theirs that
    // arrives later with that same number is refused.
    surrender.Sequence = lastSequence_[playerId] + 1;
    lastSequence_[playerId] = surrender.Sequence;
    pending_.push_back(std::move(surrender));
    // A player who gave up is not waited for.
    came_[playerId] = true;
    return true;
}

// Marks the player as gone without sending the session anything. The match runs on for a partner
// and ends once all have left.
bool MatchRoom::Leave(const std::string& playerId) {
    std::lock_guard lock(mutex_);
    // The insertion stands last in the condition, so a refused request leaves no mark. A second
    // request finds the player already in the set and gets false.
    if (finished_ || session_->Outcome() != MatchOutcome::Playing ||
        std::find(humans_.begin(), humans_.end(), playerId) == humans_.end() || !left_.insert(playerId).second)
        return false;
    came_[playerId] = true;
    return true;
}

// Moves the match by at most one tick. The order is fixed: endings without play first, then the
// queued commands, the tick, the frame, and last the settlement. Each path that ends the match
// sets finished_ under the lock, so the settlement is returned once and later calls give none.
std::optional<MatchSettlement> MatchRoom::Advance(double waitedSeconds) {
    std::lock_guard lock(mutex_);
    if (finished_) return std::nullopt;
    // Nobody is left to play for: the match ends as it stands.
    if (!humans_.empty() && left_.size() == humans_.size()) {
        finished_ = true;
        abandoned_ = true;
        return Settle();
    }
    const bool everyone = std::all_of(came_.begin(), came_.end(), [](const auto& entry) { return entry.second; });
    if (!everyone) {
        // Until all have come or the wait is over, the session does not tick, and commands already
        // offered stay in pending_.
        if (waitedSeconds < NoShowSeconds) return std::nullopt;
        if (std::none_of(came_.begin(), came_.end(), [](const auto& e) { return e.second; })) {
            finished_ = true;
            abandoned_ = true;
            return Settle();
        }
        // The one who came plays on: a versus rival who did not come gives up, a co-op partner's
        // lane waits for them.
        for (const auto& [id, came] : came_) {
            // The surrender is queued ahead of the submit loop below, so it is handed to the
            // session in this same call.
            if (came || !versus_) continue;
            MatchCommand surrender;
            surrender.PlayerId = id;
            surrender.Type = Core::Records::MatchCommandType::Surrender;
            surrender.Sequence = lastSequence_[id] + 1;
            lastSequence_[id] = surrender.Sequence;
            pending_.push_back(std::move(surrender));
        }
        // Marks the absent as come, so the no-show branch is not entered again on later calls.
        for (auto& [id, came] : came_) came = true;
    }
    // Everyone came; a match none of them is at any more is not played on for nobody.
    const bool anyoneThere = std::any_of(humans_.begin(), humans_.end(), [this](const std::string& id) {
        return !left_.contains(id) && outboxes_.contains(id);
    });
    if (anyoneThere) {
        awaySince_.reset();
    } else {
        if (!awaySince_) awaySince_ = waitedSeconds;
        if (waitedSeconds - *awaySince_ >= NoShowSeconds) {
            finished_ = true;
            abandoned_ = true;
            return Settle();
        }
    }
    // Commands are submitted before the tick that plays them, so they are logged under the coming
    // number: with the count at 41 they are stamped 42. A replay needs this number and the order
    // of the log.
    const int64_t tick = session_->TickCount() + 1;
    json taken = json::array();
    for (const MatchCommand& command : pending_) {
        if (session_->Submit(command)) {
            commandLog_.push_back({{"Tick", tick}, {"Command", Core::Records::ToJson(command)}});
            taken.push_back(commandLog_.back()["Command"]);
        } else {
            // What the session turns down is reported to its sender but not logged, so a replay
            // holds accepted commands alone.
            refused_[command.PlayerId].push_back(command.Sequence);
        }
    }
    pending_.clear();
    session_->Tick(TickSeconds);
    const bool terminal = session_->Outcome() != MatchOutcome::Playing;
    KeptFrame kept;
    kept.Tick = session_->TickCount();
    if (versus_) {
        auto snapshot = session_->CaptureFrame(&spare_);
        // Must run while shown_ still holds the previous tick, because the change is written as
        // the difference from it.
        WriteVersusFrame(snapshot, terminal, kept);
        if (tape_) tape_->Observe(snapshot, terminal, ArenaTape::Clock::now());
        // The frame before the last lends its lists to the next capture; this one is the next base.
        spare_.Retire(&shown_);
        shown_ = std::move(snapshot);
    } else {
        // The body is written once; only "Refused" differs between the players' copies.
        const auto snapshot = session_->CreateSnapshot();
        head_ = R"({"Type":"frame","Tick":)" + std::to_string(kept.Tick) + R"(,"Commands":)" + MessageText(taken) +
                R"(,"Check":")" + Core::Match::MatchStateCheck(snapshot) + R"(","Refused":)";
        tail_ = R"(,"Terminal":)" + std::string(terminal ? "true" : "false") + R"(,"WinnerPlayerId":)" +
                MessageText(json(terminal ? session_->WinnerPlayerId() : std::string())) + "}";
        kept.Changes = CopiesOf(head_, tail_);
        kept.Whole = kept.Changes;
        if (tape_) tape_->Observe(snapshot, terminal, ArenaTape::Clock::now());
    }
    // The refusals are written into the frame's copies just above, so they can be cleared only
    // now.
    refused_.clear();
    // Channels with nothing of their own to hear share one text by pointer. WriteVersusFrame makes
    // the whole form whenever an attached channel is not in changes_, so the form chosen here
    // exists.
    for (const auto& [id, outbox] : outboxes_)
        outbox->Push((changes_.contains(id) ? kept.Changes : kept.Whole).For(id));
    // Comes after the pushes, which read the frame, since it is moved away here.
    KeepFrame(std::move(kept));
    if (!terminal) return std::nullopt;
    finished_ = true;
    return Settle();
}

// Builds the shared text with an empty refusal list, and a separate one for each player with
// refusals. If one player had 7 and 8 refused, their copy reads head, [7,8], tail, and the others
// get head, [], tail.
MatchRoom::Copies MatchRoom::CopiesOf(const std::string& head, const std::string& tail) const {
    const auto text = [&head, &tail](std::string_view refused) {
        auto message = std::make_shared<std::string>();
        message->reserve(head.size() + refused.size() + tail.size());
        message->append(head).append(refused).append(tail);
        return std::shared_ptr<const std::string>(std::move(message));
    };
    Copies copies;
    copies.Plain = text("[]");
    for (const auto& [id, sequences] : refused_)
        if (!sequences.empty()) copies.Own[id] = text(MessageText(json(sequences)));
    return copies;
}

// Writes the change form on each tick and the whole form just when it is needed. head_ and tail_
// are members so that their memory is reused from tick to tick.
void MatchRoom::WriteVersusFrame(const Core::Records::MatchSnapshot& now, bool terminal, KeptFrame& kept) {
    tail_.clear();
    tail_.append(R"(,"Terminal":)").append(terminal ? "true" : "false").append(R"(,"WinnerPlayerId":)");
    tail_.append(MessageText(json(terminal ? session_->WinnerPlayerId() : std::string()))).push_back('}');
    const auto begin = [this, &now] {
        head_.clear();
        head_.append(R"({"Type":"frame","Tick":)").append(std::to_string(now.ServerTick));
    };
    const bool anyWhole = std::any_of(outboxes_.begin(), outboxes_.end(),
                                      [this](const auto& entry) { return !changes_.contains(entry.first); });
    // At regular intervals the whole state goes to everyone, giving change readers a base that
    // depends on no earlier frame. If WholeEvery were 10, nine ticks of changes would be followed
    // by one whole.
    const bool whole = ++sinceWhole_ >= WholeEvery;
    if (whole || anyWhole) {
        begin();
        head_.append(R"(,"Snapshot":)");
        WriteSnapshot(now, head_);
        head_.append(R"(,"Refused":)");
        kept.Whole = CopiesOf(head_, tail_);
    }
    if (whole) {
        sinceWhole_ = 0;
        // Copies pointers and not texts, which is how KeepFrame sees that the two forms are one.
        kept.Changes = kept.Whole;
        return;
    }
    begin();
    // Base names the tick the change builds on, so a reader can tell whether it holds that state.
    // When nothing differs, an empty object keeps the message complete.
    head_.append(R"(,"Base":)").append(std::to_string(shown_.ServerTick)).append(R"(,"Change":)");
    if (!WriteSnapshotChange(shown_, now, head_)) head_.append("{}");
    head_.append(R"(,"Refused":)");
    kept.Changes = CopiesOf(head_, tail_);
}

// Sums up the match for the records. Advance calls it with the lock held, whether the match was
// played out or abandoned.
std::optional<MatchSettlement> MatchRoom::Settle() {
    ReleaseFrames();
    MatchSettlement settled;
    settled.MatchId = matchId_;
    settled.Mode = mode_;
    settled.Seed = descriptor_.Seed;
    settled.WinnerPlayerId = session_->WinnerPlayerId();
    settled.EndReason = static_cast<int32_t>(session_->EndReason());
    settled.PlayerIds = humans_;
    // PlayerNames, Kills and Waves run parallel to PlayerIds, in the order of humans_. A player
    // without a lane still gets zeros below, or the later entries would shift.
    for (const auto& id : humans_)
        for (const auto& player : descriptor_.Players)
            if (player.PlayerId == id) settled.PlayerNames.push_back(player.DisplayName);
    const auto ending = session_->CreateSnapshot();
    const bool coop = ending.Mode == Core::Records::MatchMode::Coop;
    for (const auto& id : humans_) {
        const auto lane = std::find_if(ending.Lanes.begin(), ending.Lanes.end(),
                                       [&id](const Core::Records::LaneSnapshot& each) { return each.PlayerId == id; });
        const bool seated = lane != ending.Lanes.end();
        settled.Kills.push_back(seated ? std::max(0, lane->Kills) : 0);
        // Co-op players share the team's round, other modes use the player's own lane. Co-op at
        // round 12 gives 12 and 12; versus lanes at waves 9 and 11 give 9 and 11.
        settled.Waves.push_back(std::max(0, coop ? ending.RoundIndex : seated ? lane->Wave : 0));
    }
    settled.CoopWeek = coopWeek_;
    if (coop) {
        settled.WeeklyBossKills = std::max(0, ending.WeeklyBossKills);
        settled.JointLinks = std::max(0, ending.JointLinks);
    }
    // Draft, matches with a named opponent and abandoned ones do not count. A versus match whose
    // rival did not show up still does, because it ends by a surrender and not as abandoned.
    settled.Ranked = mode_ == "versus" && humans_.size() == 2 && !abandoned_ && !match_.Targeted;
    // An abandoned match stopped without an ending of its own, so this can still say Playing.
    settled.Outcome = session_->Outcome();
    settled.Reunites = mode_ == "coop" && !abandoned_;
    settled.Descriptor = Core::Records::ToJson(descriptor_);
    settled.Commands = commandLog_;
    if (tape_) {
        // A match nobody came to never ticked: its film is the one frame of how it stood.
        if (tape_->FrameCount() == 0) tape_->Observe(session_->CreateSnapshot(), true, ArenaTape::Clock::now());
        settled.SurrenderedPlayerId = tape_->Surrendered();
        if (versus_) settled.Film = tape_->Stored();
    }
    return settled;
}

// The keys must stay the same as in FromJson, and a new field has to be added to both. Outcome is
// stored as its number, so renumbering MatchOutcome would change what kept settlements mean.
nlohmann::json MatchSettlement::ToJson() const {
    return {{"MatchId", MatchId},
            {"Mode", Mode},
            {"Seed", Seed},
            {"WinnerPlayerId", WinnerPlayerId},
            {"EndReason", EndReason},
            {"PlayerIds", PlayerIds},
            {"PlayerNames", PlayerNames},
            {"Kills", Kills},
            {"Waves", Waves},
            {"CoopWeek", CoopWeek},
            {"WeeklyBossKills", WeeklyBossKills},
            {"JointLinks", JointLinks},
            {"Ranked", Ranked},
            {"Outcome", static_cast<int32_t>(Outcome)},
            {"Reunites", Reunites},
            {"Descriptor", Descriptor},
            {"Commands", Commands},
            {"Film", Film},
            {"SurrenderedPlayerId", SurrenderedPlayerId},
            {"StartedUnix", StartedUnix}};
}

// The default covers a missing key alone; a key that is there with a value of the wrong type
// throws, as does a document that is not an object.
MatchSettlement MatchSettlement::FromJson(const nlohmann::json& kept) {
    // Written by this server only; a field it lacks reads as its default.
    MatchSettlement s;
    s.MatchId = kept.value("MatchId", std::string());
    s.Mode = kept.value("Mode", std::string());
    s.Seed = kept.value("Seed", int32_t{0});
    s.WinnerPlayerId = kept.value("WinnerPlayerId", std::string());
    s.EndReason = kept.value("EndReason", int32_t{0});
    s.PlayerIds = kept.value("PlayerIds", std::vector<std::string>());
    s.PlayerNames = kept.value("PlayerNames", std::vector<std::string>());
    s.Kills = kept.value("Kills", std::vector<int32_t>());
    s.Waves = kept.value("Waves", std::vector<int32_t>());
    s.CoopWeek = kept.value("CoopWeek", std::string());
    s.WeeklyBossKills = kept.value("WeeklyBossKills", int32_t{0});
    s.JointLinks = kept.value("JointLinks", int32_t{0});
    s.Ranked = kept.value("Ranked", false);
    s.Outcome = static_cast<MatchOutcome>(kept.value("Outcome", static_cast<int32_t>(MatchOutcome::Playing)));
    s.Reunites = kept.value("Reunites", false);
    s.Descriptor = kept.value("Descriptor", json());
    s.Commands = kept.value("Commands", json::array());
    s.Film = kept.value("Film", json());
    s.SurrenderedPlayerId = kept.value("SurrenderedPlayerId", std::string());
    s.StartedUnix = kept.value("StartedUnix", int64_t{0});
    return s;
}

// None for a mode without a tape and for an abandoned match. A match that ended in play still
// answers from its tape, which gets the caller's moment to work out what may be shown.
std::optional<Core::Online::SkyBroadcast> MatchRoom::Broadcast(const std::string& playerId,
                                                               ArenaTape::Clock::time_point now) const {
    std::lock_guard lock(mutex_);
    if (!tape_ || abandoned_) return std::nullopt;
    return tape_->Broadcast(playerId, now);
}

} // namespace Pelloran::Server::Matches
