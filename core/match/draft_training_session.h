#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Pelloran::Core::Match {

// The draft of a training match: five rounds, each offering up to three heroes not yet picked, dealt
// by a generator seeded once, so that the same seed, heroes and picks give the same offers on every
// device. The versus match that follows uses Seed and the Selected team at NormalizedLevel.
class DraftTrainingSession final {
public:
    static constexpr int32_t TeamSize = 5;
    static constexpr int32_t OfferSize = 3;
    static constexpr int32_t NormalizedLevel = 10;

    // Blank and repeated ids are skipped. ArgumentNullError naming "unitIds" for no list; ArgumentError
    // naming "unitIds" for fewer than five distinct usable ids.
    DraftTrainingSession(const std::vector<std::string>* unitIds, int32_t seed);
    DraftTrainingSession(const std::vector<std::string>& unitIds, int32_t seed)
        : DraftTrainingSession(&unitIds, seed) {}

    // False once complete or for an id not offered now (ordinal); otherwise picks it and deals again.
    bool Choose(std::string_view unitId);

    int32_t Seed() const { return seed_; }
    int32_t Round() const;
    bool IsComplete() const { return selected_.size() == static_cast<size_t>(TeamSize); }
    // Live read-only views: they follow the draft as it goes on.
    const std::vector<std::string>& Selected() const { return selected_; }
    const std::vector<std::string>& Offers() const { return offers_; }

private:
    void Deal();
    uint32_t Next();

    std::vector<std::string> catalog_;
    std::vector<std::string> selected_;
    std::vector<std::string> offers_;
    uint32_t state_ = 0;
    int32_t seed_ = 0;
};

} // namespace Pelloran::Core::Match
