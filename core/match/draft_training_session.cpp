/*
 * Deals a repeatable draft from a cleaned, sorted list of ids. The constructor deals the first
 * offers, and each accepted Choose records the pick and deals again until the team is full. Every
 * deal advances the same generator state, so the offers depend on the seed and on all picks so
 * far.
 */
#include "core/match/draft_training_session.h"

#include <algorithm>

#include "platform/base/errors.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Match {

namespace Text = Platform::Text;

namespace {

// xorshift32 never leaves 0, so a zero seed starts from the golden-ratio constant instead.
constexpr uint32_t ZeroSeedState = 2654435769u;

} // namespace

DraftTrainingSession::DraftTrainingSession(const std::vector<std::string>* unitIds, int32_t seed) : seed_(seed) {
    if (unitIds == nullptr) throw Platform::ArgumentNullError("unitIds");
    for (const std::string& id : *unitIds) {
        if (Text::IsBlank(id) || std::find(catalog_.begin(), catalog_.end(), id) != catalog_.end()) continue;
        catalog_.push_back(id);
    }
    if (catalog_.size() < static_cast<size_t>(TeamSize))
        throw Platform::ArgumentError("Drafting requires at least five distinct units.", "unitIds");
    // Sorting makes the deals independent of the order in which the caller listed the ids.
    std::sort(catalog_.begin(), catalog_.end(),
              [](const std::string& a, const std::string& b) { return Text::CompareOrdinalUtf16(a, b) < 0; });
    state_ = seed == 0 ? ZeroSeedState : static_cast<uint32_t>(seed);
    Deal();
}

// After the fifth pick the size plus one would be 6; the minimum keeps it at 5.
int32_t DraftTrainingSession::Round() const { return std::min(TeamSize, static_cast<int32_t>(selected_.size()) + 1); }

bool DraftTrainingSession::Choose(std::string_view unitId) {
    if (IsComplete() || std::find(offers_.begin(), offers_.end(), unitId) == offers_.end()) return false;
    // Copy the id before dealing: unitId may view a string inside offers_, which Deal clears.
    selected_.emplace_back(unitId);
    Deal();
    return true;
}

void DraftTrainingSession::Deal() {
    offers_.clear();
    if (IsComplete()) return;
    std::vector<std::string> candidates;
    for (const std::string& id : catalog_)
        if (std::find(selected_.begin(), selected_.end(), id) == selected_.end()) candidates.push_back(id);
    // Late rounds can run short: with exactly five ids the rounds offer 3, 3, 3, 2 and 1.
    while (offers_.size() < static_cast<size_t>(OfferSize) && !candidates.empty()) {
        const size_t index = Next() % static_cast<uint32_t>(candidates.size());
        offers_.push_back(std::move(candidates[index]));
        // Erasing keeps the remaining ids in sorted order, so the next index picks from the same
        // sequence everywhere; swapping in the last element would change the offers for a given
        // seed.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

uint32_t DraftTrainingSession::Next() {
    uint32_t x = state_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state_ = x;
    return x;
}

} // namespace Pelloran::Core::Match
