#pragma once

#include <cstdint>

namespace Pelloran::Core::Battle {

// The one source of every battle draw. Saving State and restoring it reproduces all later draws.
class IRandomProvider {
public:
    virtual ~IRandomProvider() = default;
    virtual uint64_t State() const = 0;
    // [0, maximumExclusive): one draw modulo the bound.
    virtual int32_t Next(int32_t maximumExclusive) = 0;
    // [0, 1) with 53 random bits.
    virtual double NextDouble() = 0;
    virtual void RestoreState(uint64_t state) = 0;
};

// SplitMix64 seeding, xorshift64* draws. All arithmetic is unsigned, so wrap-around is defined.
class DeterministicRandomProvider final : public IRandomProvider {
public:
    static constexpr uint64_t NonZeroFallback = 0x9E3779B97F4A7C15ull;

    explicit DeterministicRandomProvider(int32_t seed);

    uint64_t State() const override { return state_; }
    int32_t Next(int32_t maximumExclusive) override;
    double NextDouble() override;
    void RestoreState(uint64_t state) override { state_ = state == 0 ? NonZeroFallback : state; }

    uint64_t NextUInt64() { return Step(); }

    static constexpr uint64_t Mix(uint64_t v) {
        v ^= v >> 30;
        v *= 0xBF58476D1CE4E5B9ull;
        v ^= v >> 27;
        v *= 0x94D049BB133111EBull;
        v ^= v >> 31;
        return v;
    }

private:
    uint64_t Step() {
        uint64_t s = state_;
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        state_ = s;
        return s * 0x2545F4914F6CDD1Dull;
    }

    uint64_t state_;
};

} // namespace Pelloran::Core::Battle
