/*
 * Runs the board side of a battle session: it prices and performs summons, merges units, sells
 * in-battle upgrades and answers hero lookups. The constructor turns the roster into parallel
 * tables indexed by roster position, and later queries go through MemberIndex to those tables,
 * falling back to the id-keyed maps for heroes outside the roster. Commands follow one pattern:
 * validate, reserve a runtime id where one is needed, pay, change the board, then raise an event.
 * Summons and merges draw from the shared generator, so the number and order of draws is part of
 * the behaviour and must stay fixed for replays. All boards live in one flat slot vector, with
 * board b starting at b times the slots per board.
 */
#include "core/battle/battle_session.h"

#include <algorithm>

#include "core/battle/star_expedition.h"
#include "core/units/hero_ids.h"
#include "core/units/unit_definition.h"
#include "core/units/unit_permanent_progression_rules.h"
#include "platform/base/errors.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Battle {

namespace Numbers = Platform::Numbers;
using Units::UnitDefinition;
using Units::UnitMergeKind;

namespace {

// A blank id stands for no hero: level and rank queries give it their default even when a map
// holds an entry under that key.
bool IsBlank(std::string_view id) { return Platform::Text::IsNullOrWhiteSpace(id); }

} // namespace

BattleSession::BattleSession(std::shared_ptr<const BattleRulesDefinition> rules, UnitRoster roster, int32_t seed,
                             std::shared_ptr<const BattleUpgradeCatalog> battleUpgradeCatalog,
                             std::shared_ptr<IRandomProvider> randomProvider,
                             std::shared_ptr<const UnitLevelMap> unitConstellationRanks,
                             std::shared_ptr<const UnitLevelMap> unitPermanentLevels, int32_t boardCount) {
    if (rules == nullptr) throw Platform::ArgumentNullError("rules");
    rules_ = std::move(rules);
    // A missing roster entry could only ever be drawn as a ball without a hero.
    roster_.reserve(roster.size());
    for (UnitDefinitionPtr& unit : roster) {
        // Null entries are dropped here, so the rest of the class dereferences roster entries
        // without a check, and roster indices can differ from those of the list passed in.
        if (unit != nullptr) roster_.push_back(std::move(unit));
    }
    upgradeCatalog_ = std::move(battleUpgradeCatalog);
    // A null map becomes an empty one, which lets the lookups below and in PermanentLevel and
    // ConstellationRank search without a null check.
    constellationRanks_ =
        unitConstellationRanks != nullptr ? std::move(unitConstellationRanks) : std::make_shared<const UnitLevelMap>();
    permanentLevels_ =
        unitPermanentLevels != nullptr ? std::move(unitPermanentLevels) : std::make_shared<const UnitLevelMap>();
    const size_t members = roster_.size();
    // Builds the tables that run parallel to roster_. For duplicates the first position wins: a
    // roster of A, B, A gives first indices 0, 1, 0, so both copies of A share one set of levels
    // and cached rules.
    for (size_t i = 0; i < members; ++i) {
        const std::string& id = roster_[i]->Id();
        int32_t first = static_cast<int32_t>(i);
        for (size_t j = 0; j < i; ++j) {
            if (roster_[j]->Id() == id) {
                first = static_cast<int32_t>(j);
                break;
            }
        }
        // This is a view into the definition's own id string, not a copy. It stays valid because
        // roster_ keeps the definition alive, and its address is what MemberIndex compares first.
        memberIds_.push_back(id);
        memberFirstIndex_.push_back(first);
        const auto level = permanentLevels_->find(id);
        // Levels are clamped once here, with 1 for a hero who has no entry. PermanentLevel applies
        // the same rule to heroes outside the roster, so the two must change together.
        memberPermanentLevels_.push_back(IsBlank(id) || level == permanentLevels_->end()
                                             ? 1
                                             : Units::UnitPermanentProgressionRules::ClampLevel(level->second));
        const auto rank = constellationRanks_->find(id);
        // Ranks are held to 0 through 5, so a stored 9 reads as 5 and a missing entry as 0.
        memberConstellationRanks_.push_back(
            IsBlank(id) || rank == constellationRanks_->end() ? 0 : std::clamp(rank->second, 0, 5));
    }
    // Null marks a rule not resolved yet. Index 0 serves the session without seven-level upgrades
    // and index 1 with them; GetUpgradeRule fills the entries on demand.
    memberUpgradeRules_[0].assign(members, nullptr);
    memberUpgradeRules_[1].assign(members, nullptr);
    memberBonuses_.assign(members, nullptr);
    memberTactical_.assign(members, nullptr);
    RefreshMemberUpgradeLevels();
    random_ =
        randomProvider != nullptr ? std::move(randomProvider) : std::make_shared<DeterministicRandomProvider>(seed);
    if (boardCount < 1) {
        throw Platform::ArgumentOutOfRangeError("boardCount", "A battle session needs at least one board.");
    }
    boardCount_ = boardCount;
    taijiBoards_.resize(static_cast<size_t>(boardCount));
    // Checked here rather than trusting the rule set's own product, which an unvalidated asset can overflow.
    slotsPerBoard_ = Numbers::CheckedMultiply(rules_->BoardColumns(), rules_->BoardRows());
    // The checked product throws on overflow before anything is allocated. A negative product
    // passes this check and is turned into an empty board by the next line.
    const int32_t slots = Numbers::CheckedMultiply(boardCount, slotsPerBoard_);
    board_.resize(static_cast<size_t>(std::max(0, slots)));
    gold_ = rules_->InitialGold();
    freeSummonsRemaining_ = rules_->FreeSummons();
    paidSummonCount_ = 0;
    teamFateAttack_ = 1.0f;
    teamFateCritDamage_ = 0.0f;
    // Adds up the fates shared with the whole team. This needs the member tables filled above,
    // because MemberIndex reads them. Two different sharing heroes at fate 5 or more raise the
    // attack factor from 1.0 to 1.06, while one at fate 4 adds no attack and only whatever
    // TeamCrit gives.
    for (size_t i = 0; i < roster_.size(); ++i) {
        const UnitDefinition& member = *roster_[i];
        // A hero listed twice lends its fates once.
        if (!member.CombatTraits().SharesStarFateWithTeam || MemberIndex(member.Id()) != static_cast<int32_t>(i))
            continue;
        const int32_t fate = TeamFate(member.Id());
        if (fate >= 5) teamFateAttack_ += 0.03f;
        teamFateCritDamage_ += TeamCrit(fate);
    }
    // Kept last, so that it runs against complete member tables, an allocated board and the
    // starting gold.
    InitializePursuit();
}

// Fallback for ids whose text is stored elsewhere, such as a literal or a saved string. It returns
// the first match, which agrees with memberFirstIndex_ for duplicated heroes.
int32_t BattleSession::MemberIndexByText(std::string_view unitId) const {
    for (size_t i = 0; i < roster_.size(); ++i) {
        if (roster_[i]->Id() == unitId) return static_cast<int32_t>(i);
    }
    return -1;
}

// Rebuilds the per-position copy of unitUpgradeLevels_. Roster heroes are answered from this copy,
// so it has to run after each change to the map or they keep reporting their old level. Negative
// stored levels read as 0.
void BattleSession::RefreshMemberUpgradeLevels() {
    memberUpgradeLevels_.clear();
    for (const UnitDefinitionPtr& unit : roster_) {
        const std::string& id = unit->Id();
        const auto it = unitUpgradeLevels_.find(id);
        memberUpgradeLevels_.push_back(IsBlank(id) || it == unitUpgradeLevels_.end() ? 0 : std::max(0, it->second));
    }
}

// ---- Summon price ----

int32_t BattleSession::StandardSummonCost() const {
    // Widened so that a long paid streak cannot wrap the price.
    const int64_t cost = static_cast<int64_t>(rules_->InitialSummonCost()) +
                         static_cast<int64_t>(rules_->SummonCostGrowth()) * paidSummonCount_;
    // With an initial cost of 10 and a growth of 5, three paid summons make the next one cost 25.
    // Free summons do not advance the count and so leave the price alone.
    return Numbers::SaturatingToInt32(cost);
}

int32_t BattleSession::CurrentSummonCost() const {
    const int32_t cost = StandardSummonCost();
    // Halving rounds in favour of the higher price: a cost of 25 becomes 25 - 12 = 13, and a cost
    // of 1 stays 1.
    return bossSummonHalfPrice_ ? cost - cost / 2 : cost;
}

// ---- Runtime ids ----

void BattleSession::RequireUnitIdAvailable(int32_t count) const {
    // The sum is taken in 64 bits so the test itself cannot wrap. The counter may reach the 32-bit
    // maximum but that value is never handed out, which keeps the increment in TakeNextUnitId from
    // overflowing.
    if (static_cast<int64_t>(nextUnitId_) + count > Numbers::Int32Max) throw Platform::OverflowError();
}

int32_t BattleSession::TakeNextUnitId() {
    RequireUnitIdAvailable(1);
    return nextUnitId_++;
}

// ---- Summon ----

SummonFailure BattleSession::TrySummon(int32_t boardIndex, int32_t& slot) {
    // The caller's slot reads -1 after each failure code; only a completed summon gives it a real
    // slot.
    slot = -1;
    if (boardIndex < 0 || boardIndex >= boardCount_) return SummonFailure::InvalidBoard;
    if (roster_.empty()) return SummonFailure::EmptyRoster;
    const int32_t perBoard = SlotsPerBoard();
    const size_t start = static_cast<size_t>(boardIndex) * static_cast<size_t>(perBoard);
    const size_t end = start + static_cast<size_t>(std::max(0, perBoard));
    // The free slots are counted before any payment, both to refuse a full board and to give the
    // generator its range.
    int32_t empty = 0;
    for (size_t i = start; i < end; ++i) {
        if (board_[i] == nullptr) ++empty;
    }
    if (empty == 0) return SummonFailure::BoardFull;
    // An exhausted id range is a fault, not a failure code; it must not cost gold first.
    RequireUnitIdAvailable(1);

    // A free summon is used up before gold is considered, so it works with no gold at all and does
    // not raise the later price.
    if (freeSummonsRemaining_ >= 1) {
        --freeSummonsRemaining_;
    } else {
        const int32_t cost = CurrentSummonCost();
        // Nothing has been changed or drawn up to this return, so a refused summon leaves the
        // replay sequence intact.
        if (gold_ < cost) return SummonFailure::InsufficientGold;
        gold_ -= cost;
        paidSummonCount_ = Numbers::SaturatingAdd(paidSummonCount_, 1);
    }

    // Draws which of the free slots to use, then walks to it. If slots 1, 3 and 4 are free and k
    // is 2, the walk passes 1 and 3 and stops at 4. Since k is below the number of free slots, the
    // walk always finds one.
    int32_t k = random_->Next(empty);
    for (size_t i = start; i < end; ++i) {
        if (board_[i] != nullptr) continue;
        if (k-- == 0) {
            slot = static_cast<int32_t>(i);
            break;
        }
    }
    const int32_t runtimeId = TakeNextUnitId();
    // The hero is the second draw, after the slot. Swapping the two would give a different battle
    // from the same seed. Each roster entry has its own index in the draw, so a hero listed twice
    // has two chances.
    const UnitDefinitionPtr& hero = roster_[static_cast<size_t>(random_->Next(static_cast<int32_t>(roster_.size())))];
    board_[static_cast<size_t>(slot)] = std::make_shared<BoardUnit>(runtimeId, hero, 1);
    UnitSummoned.Raise(slot);
    return SummonFailure::None;
}

// ---- Slots ----

int32_t BattleSession::BoardIndexForSlot(int32_t slot) const {
    // With 15 slots per board, slot 17 belongs to board 1; a slot outside the vector gives -1.
    if (!IsValidSlot(slot)) return -1;
    const int32_t perBoard = SlotsPerBoard();
    return perBoard == 0 ? 0 : slot / perBoard;
}

bool BattleSession::IsBoardFull(int32_t boardIndex) const {
    // An unknown board counts as full, so a caller looking for room does not go on to use it.
    if (boardIndex < 0 || boardIndex >= boardCount_) return true;
    const int32_t perBoard = std::max(0, SlotsPerBoard());
    const size_t start = static_cast<size_t>(boardIndex) * static_cast<size_t>(perBoard);
    for (size_t i = start; i < start + static_cast<size_t>(perBoard); ++i) {
        if (board_[i] == nullptr) return false;
    }
    return true;
}

bool BattleSession::IsSameBoard(int32_t firstSlot, int32_t secondSlot) const {
    const int32_t first = BoardIndexForSlot(firstSlot);
    // The test for a non-negative index matters when both slots are invalid: both map to -1 and
    // would otherwise count as sharing a board.
    return first >= 0 && first == BoardIndexForSlot(secondSlot);
}

// Searches all boards. A merge gives its result a new runtime id, so an id remembered from before
// the merge is no longer found through that result.
int32_t BattleSession::SlotOfRuntimeId(int32_t runtimeId) const {
    for (size_t i = 0; i < board_.size(); ++i) {
        if (board_[i] != nullptr && board_[i]->RuntimeId == runtimeId) return static_cast<int32_t>(i);
    }
    return -1;
}

bool BattleSession::AnyUnitOnBoard(std::string_view unitId) const {
    return std::any_of(board_.begin(), board_.end(), [unitId](const BoardUnitPtr& unit) {
        return unit != nullptr && unit->Definition != nullptr && unit->Definition->Id() == unitId;
    });
}

// ---- Merge ----

MergeFailure BattleSession::ValidateMerge(int32_t sourceSlot, int32_t targetSlot) const {
    // The order of the checks decides which reason is reported. Equal slots answer SameSlot even
    // when they are off the board, and later checks may index board_ only because the range has
    // been tested.
    if (sourceSlot == targetSlot) return MergeFailure::SameSlot;
    if (sourceSlot < 0 || targetSlot < 0) return MergeFailure::EmptySlot;
    if (!IsValidSlot(sourceSlot) || !IsValidSlot(targetSlot)) return MergeFailure::EmptySlot;
    if (!IsSameBoard(sourceSlot, targetSlot)) return MergeFailure::BoardMismatch;
    const BoardUnitPtr& source = board_[static_cast<size_t>(sourceSlot)];
    const BoardUnitPtr& target = board_[static_cast<size_t>(targetSlot)];
    if (source == nullptr || target == nullptr) return MergeFailure::EmptySlot;
    // Runtime ids start at 1, so 0 means that no unit is petrified. Either unit of the pair being
    // petrified blocks the merge.
    if (petrifiedUnitRuntimeId_ > 0 &&
        (source->RuntimeId == petrifiedUnitRuntimeId_ || target->RuntimeId == petrifiedUnitRuntimeId_)) {
        return MergeFailure::Petrified;
    }
    if (source->StarRank != target->StarRank) return MergeFailure::RankMismatch;
    return ValidateMergePair(source->Definition.get(), source->StarRank, target->Definition.get(), source->StarRank,
                             rules_->MaxStarRank());
}

// Decides from definitions and ranks alone, without a session. The source's merge kind picks the
// rule, so the direction matters: an equalizer onto a standard hero is allowed, while that
// standard hero onto the equalizer is a UnitMismatch.
MergeFailure BattleSession::ValidateMergePair(const UnitDefinition* source, int32_t sourceRank,
                                              const UnitDefinition* target, int32_t targetRank, int32_t maximumRank) {
    if (source == nullptr || target == nullptr) return MergeFailure::EmptySlot;
    if (sourceRank != targetRank) return MergeFailure::RankMismatch;
    // The outcome for a merge that raises the rank. With a maximum of 5, two rank 4 units may
    // merge and two rank 5 units answer MaxRank.
    const MergeFailure promote = sourceRank < maximumRank ? MergeFailure::None : MergeFailure::MaxRank;
    switch (source->MergeKind()) {
    case UnitMergeKind::Equalizer:
        // An equalizer copies any other hero whatever the rank; only onto another equalizer it promotes.
        return target->MergeKind() != UnitMergeKind::Equalizer ? MergeFailure::None : promote;
    // A catalyst ignores the target's id, but it still raises the rank and is therefore bound by
    // the maximum.
    case UnitMergeKind::RankCatalyst: return promote;
    case UnitMergeKind::Standard: break;
    }
    // Different heroes are reported as a mismatch even at the maximum rank, because the id is
    // compared first.
    return source->Id() == target->Id() ? promote : MergeFailure::UnitMismatch;
}

MergeFailure BattleSession::TryMerge(int32_t sourceSlot, int32_t targetSlot) {
    MergeResolution ignored;
    return TryMerge(sourceSlot, targetSlot, ignored);
}

MergeFailure BattleSession::TryMerge(int32_t sourceSlot, int32_t targetSlot, MergeResolution& resolution) {
    resolution = MergeResolution();
    const MergeFailure failure = ValidateMerge(sourceSlot, targetSlot);
    if (failure != MergeFailure::None) return failure;
    // An exhausted id range throws here, before a slot is touched or a random number is drawn.
    RequireUnitIdAvailable(1);

    const size_t s = static_cast<size_t>(sourceSlot);
    const size_t t = static_cast<size_t>(targetSlot);
    // These are owning copies. The slots are overwritten below, and the resolution still has to
    // hand both former units to its listeners.
    const BoardUnitPtr source = board_[s];
    const BoardUnitPtr target = board_[t];
    const UnitMergeKind kind = source->Definition->MergeKind();
    BoardUnitPtr result;
    int32_t resultSlot = 0;
    // The copy case: the equalizer's slot receives a new unit with the target's hero at the same
    // rank, and the target stays where it is. No slot is freed and nothing is drawn from the
    // generator.
    if (kind == UnitMergeKind::Equalizer && target->Definition->MergeKind() != UnitMergeKind::Equalizer) {
        result = std::make_shared<BoardUnit>(TakeNextUnitId(), target->Definition, source->StarRank);
        board_[s] = result;
        resultSlot = sourceSlot;
    } else {
        const int32_t runtimeId = TakeNextUnitId();
        // A catalyst keeps the target's hero and makes no draw. Standard pairs and equalizer pairs
        // draw a new hero from the whole roster, so the result need not be the hero that was
        // merged.
        UnitDefinitionPtr hero =
            kind == UnitMergeKind::RankCatalyst
                ? target->Definition
                : roster_[static_cast<size_t>(random_->Next(static_cast<int32_t>(roster_.size())))];
        result = std::make_shared<BoardUnit>(runtimeId, std::move(hero), source->StarRank + 1);
        // The source slot becomes free and the stronger unit stands in the target slot: two rank 2
        // units leave one of rank 3.
        board_[s].reset();
        board_[t] = result;
        resultSlot = targetSlot;
    }
    resolution = MergeResolution(sourceSlot, targetSlot, resultSlot, source, target, result, kind);
    // Pursuit and dark blades are settled before the event, so listeners see the board and marks
    // as these steps leave them.
    ResolvePursuitMerge(resolution);
    PruneDarkBlades();
    UnitMerged.Raise(resolution);
    return MergeFailure::None;
}

// ---- In-battle upgrades ----

int32_t BattleSession::GetUnitUpgradeLevel(std::string_view unitId, int32_t runtimeId) const {
    // A petrified unit answers with the level stored for it, whatever the hero's current level is.
    // Passing runtime id 0 skips this and asks for the hero's own level, as the price and upgrade
    // methods do.
    if (runtimeId > 0 && runtimeId == petrifiedUnitRuntimeId_) return petrifiedUpgradeLevel_;
    if (IsBlank(unitId)) return 0;
    const int32_t member = MemberIndex(unitId);
    if (member >= 0) return memberUpgradeLevels_[static_cast<size_t>(member)];
    const auto it = unitUpgradeLevels_.find(unitId);
    return it == unitUpgradeLevels_.end() ? 0 : std::max(0, it->second);
}

// Looks in three places in turn: the pointer table by roster position, the id-keyed map, and
// finally a fresh build. The caches are mutable because the method is const. Both flag values keep
// separate rules, so toggling seven-level upgrades never returns a rule built for the other mode.
const Units::BattleUpgradeRule& BattleSession::GetUpgradeRule(std::string_view unitId) const {
    const size_t flag = sevenLevelUpgrades_ ? 1 : 0;
    const int32_t index = MemberIndex(unitId);
    const UnitDefinition* member = index >= 0 ? roster_[static_cast<size_t>(index)].get() : nullptr;
    if (member == nullptr) {
        // All heroes outside the roster share this one rule, which is built on first use without a
        // hero.
        std::optional<Units::BattleUpgradeRule>& shared = nonMemberUpgradeRule_[flag];
        if (!shared) {
            if (upgradeCatalog_ != nullptr) {
                shared.emplace(upgradeCatalog_->Resolve(nullptr, sevenLevelUpgrades_));
            } else {
                shared.emplace("legacy-rules-compatible", Units::BattleUpgradeScope::Global, 5,
                               rules_->BaseUpgradeCost(), rules_->UpgradeCostGrowth(), 0.12f,
                               Units::BattleUpgradeAttackTimingMode::AttackRateMultiplier, 0.08f, 0.0f, 0.08f, 0.1f,
                               nullptr, sevenLevelUpgrades_, nullptr);
            }
        }
        return *shared;
    }
    // A reference to the table entry, not a copy of the pointer, so assigning to it below fills
    // the table for the next call.
    const Units::BattleUpgradeRule*& known = memberUpgradeRules_[flag][static_cast<size_t>(index)];
    if (known != nullptr) return *known;
    auto& cache = upgradeRules_[flag];
    const auto cached = cache.find(unitId);
    if (cached != cache.end()) {
        known = &cached->second;
        return *known;
    }

    auto build = [&]() -> Units::BattleUpgradeRule {
        const Units::HeroCombatTraits& traits = member->CombatTraits();
        // These conditions are evaluated only when the rule is built. The cached result stays
        // right as long as they depend on nothing that changes during the session. They apply only
        // without seven-level upgrades.
        if (!sevenLevelUpgrades_ && ((traits.StacksPursuit && PursuitPassiveActive()) ||
                                     (traits.WieldsHunterBlade && HunterActiveUnlocked()))) {
            return Units::BattleUpgradeRule::PassiveOnly();
        }
        // A catalog takes precedence over the upgrade authored on the hero; the rule set's plain
        // costs serve only when neither exists.
        if (upgradeCatalog_ != nullptr) return upgradeCatalog_->Resolve(member, sevenLevelUpgrades_);
        if (member->BattleUpgrade() != nullptr) return member->BattleUpgrade()->ToRule(sevenLevelUpgrades_);
        return Units::BattleUpgradeRule("legacy-rules-compatible", Units::BattleUpgradeScope::Global, 5,
                                        rules_->BaseUpgradeCost(), rules_->UpgradeCostGrowth(), 0.12f,
                                        Units::BattleUpgradeAttackTimingMode::AttackRateMultiplier, 0.08f, 0.0f, 0.08f,
                                        0.1f, nullptr, sevenLevelUpgrades_, nullptr);
    };
    // Insertion into a std::map does not move existing entries, so the stored pointers and the
    // references already returned remain valid. A container that relocates its elements would
    // break both.
    known = &cache.emplace(std::string(unitId), build()).first->second;
    return *known;
}

int32_t BattleSession::CurrentUpgradeCostFor(std::string_view unitId) const {
    return GetUpgradeRule(unitId).NextCost(GetUnitUpgradeLevel(unitId, 0));
}

bool BattleSession::TryUpgrade(std::string_view unitId) {
    // Only roster heroes can be upgraded, and this is settled before a price is looked up.
    if (IsBlank(unitId) || FindTeamMember(unitId) == nullptr) return false;
    const int32_t level = GetUnitUpgradeLevel(unitId, 0);
    const int32_t cost = GetUpgradeRule(unitId).NextCost(level);
    // A negative price means no further level can be bought, which is how the level limit is
    // enforced here.
    if (cost < 0 || gold_ < cost) return false;
    gold_ -= cost;
    const std::string id(unitId);
    // The level read above is never negative, so a stored value below zero counts as 0 and the
    // purchase leads to 1.
    unitUpgradeLevels_[id] = level + 1;
    // Must come before the event, or a listener asking for the level or the next price would still
    // get the old one.
    RefreshMemberUpgradeLevels();
    UnitUpgraded.Raise(id);
    return true;
}

// ---- Gold ----

bool BattleSession::TrySpendGold(int32_t cost) {
    // A cost of zero or less is refused rather than treated as free, so false does not always mean
    // too little gold.
    if (cost <= 0 || gold_ < cost) return false;
    gold_ -= cost;
    return true;
}

void BattleSession::GainGold(int32_t amount) { gold_ = Numbers::SaturatingAdd(gold_, std::max(0, amount)); }

// ---- Roster lookups ----

const BattleSession::UnitDefinitionPtr* BattleSession::FindTeamMemberPtr(std::string_view unitId) const {
    const int32_t member = MemberIndex(unitId);
    // Points into roster_, so it shares that vector's lifetime and lets callers copy the owning
    // pointer when they need to keep the hero.
    return member >= 0 ? &roster_[static_cast<size_t>(member)] : nullptr;
}

const UnitDefinition* BattleSession::FindTeamMember(std::string_view unitId) const {
    const UnitDefinitionPtr* found = FindTeamMemberPtr(unitId);
    return found != nullptr ? found->get() : nullptr;
}

int32_t BattleSession::PermanentLevel(std::string_view unitId) const {
    if (IsBlank(unitId)) return 1;
    const int32_t member = MemberIndex(unitId);
    // Already clamped by the constructor; only the map value for a hero outside the roster needs
    // clamping below.
    if (member >= 0) return memberPermanentLevels_[static_cast<size_t>(member)];
    const auto it = permanentLevels_->find(unitId);
    return it == permanentLevels_->end() ? 1 : Units::UnitPermanentProgressionRules::ClampLevel(it->second);
}

int32_t BattleSession::ConstellationRank(std::string_view unitId) const {
    if (IsBlank(unitId)) return 0;
    const int32_t member = MemberIndex(unitId);
    if (member >= 0) return memberConstellationRanks_[static_cast<size_t>(member)];
    const auto it = constellationRanks_->find(unitId);
    return it == constellationRanks_->end() ? 0 : std::clamp(it->second, 0, 5);
}

bool BattleSession::TryGetConstellationEffect(std::string_view unitId, Units::ConstellationEffectKind kind,
                                              float& magnitude, float& secondary) const {
    // Both outputs are cleared first, so a caller that ignores the result reads zeros instead of
    // values from an earlier query.
    magnitude = 0.0f;
    secondary = 0.0f;
    const UnitDefinition* member = FindTeamMember(unitId);
    if (member == nullptr || member->Constellation().Nodes().empty()) return false;
    const Units::ConstellationNodeDefinition* node =
        member->Constellation().FindUnlocked(kind, ConstellationRank(unitId));
    if (node == nullptr) return false;
    magnitude = node->EffectMagnitude();
    secondary = node->SecondaryMagnitude();
    return true;
}

bool BattleSession::ProtectedMint(const BoardUnit* unit) const {
    // Ranks are capped at 5, so this holds for ranks 4 and 5 of a hero with the trait. A null unit
    // or one without a definition answers false.
    return unit != nullptr && unit->Definition != nullptr && unit->Definition->CombatTraits().ShieldedFromFateFour &&
           ConstellationRank(unit->Definition->Id()) > 3;
}

// ---- Exhibition ----

void BattleSession::ArrangeExhibition(const StarExpedition* route) {
    // All conditions are tested before the first placement, so a refusal leaves the session
    // unchanged. More than two slots per board keeps the slots on both sides of the centre inside
    // the first board, and the size checks make the hero comparison below safe to index.
    bool allowed = route != nullptr && route->Exhibition() && boardCount_ == 2 && SlotsPerBoard() > 2 &&
                   roster_.size() == 5 && route->Heroes().size() == 5 && nextUnitId_ == 1;
    for (size_t i = 0; allowed && i < roster_.size(); ++i) allowed = roster_[i]->Id() == route->Heroes()[i];
    // The id counter alone does not prove an empty board, because PlaceUnit can fill a slot
    // without taking an id.
    allowed = allowed && std::all_of(board_.begin(), board_.end(), [](const BoardUnitPtr& u) { return u == nullptr; });
    if (!allowed) throw Platform::InvalidOperationError("An untouched exhibition roster is required.");

    // With 15 slots per board the centre is 7: the first hero stands on 7, the second on 8, and a
    // matching pair adds the first hero again on 6. The two copies have equal stars.
    const int32_t c = SlotsPerBoard() / 2;
    const int32_t stars = route->StartingStars();
    std::vector<std::pair<int32_t, size_t>> placements = {{c, 0}, {c + 1, 1}};
    if (route->MatchingPair()) placements.emplace_back(c - 1, 0);
    for (const auto& [slot, hero] : placements) {
        board_[static_cast<size_t>(slot)] = std::make_shared<BoardUnit>(TakeNextUnitId(), roster_[hero], stars);
        // Raised after each placement, so a listener to the first event does not yet see the units
        // that follow. No gold, free summon or random draw is used.
        UnitSummoned.Raise(slot);
    }
}

} // namespace Pelloran::Core::Battle
