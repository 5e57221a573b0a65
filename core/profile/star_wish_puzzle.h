#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/time.h"

namespace Pelloran::Core::Profile {

// The daily rotation puzzle of a hero's wish voyage: pipe pieces of two ports on a square board,
// turned a quarter at a time until the beam entering the top of the entry cell runs through every
// cell and leaves the bottom of the exit cell. The board of a day, hero and chapter is the same for
// every player on every device. Lives on the screen only.
class StarWishPuzzle final {
public:
    static constexpr int32_t North = 1;
    static constexpr int32_t East = 2;
    static constexpr int32_t South = 4;
    static constexpr int32_t West = 8;

    // The routes of chapters 1 to 3 (index 0 to 2): letters A, B, C, ... are cells 0, 1, 2, ... row by
    // row; each route visits every cell once from the top row to the bottom row.
    static const std::array<std::vector<std::string_view>, 3>& Itineraries();

    // ArgumentOutOfRangeError naming "chapter" outside 1..3; ArgumentError "hero" for an empty hero.
    StarWishPuzzle(std::string_view owner, std::string_view hero, int32_t chapter, Platform::Time::TimePoint now);

    const std::string& Hero() const { return hero_; }
    // "yyyy-MM-dd" at UTC+8 of the creation instant.
    const std::string& Day() const { return day_; }
    const std::string& Owner() const { return owner_; }
    int32_t Chapter() const { return chapter_; }
    int32_t Side() const { return side_; }
    int32_t Reached() const { return reached_; }
    bool Complete() const { return complete_; }

    int32_t Entry() const { return route_.front(); }
    int32_t Exit() const { return route_.back(); }
    int32_t Count() const { return side_ * side_; }
    int32_t Steps() const { return static_cast<int32_t>(history_.size()); }
    // ArgumentOutOfRangeError naming "i" for a cell outside the board.
    int32_t Mask(int32_t i) const;
    bool Lit(int32_t i) const;

    // The first cell along the route that is not in its solved position; -1 when complete.
    int32_t NextHint() const;
    // Each answers whether it did anything: nothing outside the board or once complete.
    bool Turn(int32_t i);
    bool Undo();
    void Reset();

    static std::string DateKey(Platform::Time::TimePoint now);
    // A quarter turn clockwise: North to East, East to South, South to West, West to North.
    static int32_t Rotate(int32_t mask);

private:
    void Trace();
    int32_t Cell(int32_t i) const;

    std::vector<int32_t> route_;
    std::vector<int32_t> initial_;
    std::vector<int32_t> solution_;
    std::vector<int32_t> ports_;
    std::vector<bool> lit_;
    std::vector<int32_t> history_;
    std::string hero_;
    std::string day_;
    std::string owner_;
    int32_t chapter_ = 1;
    int32_t side_ = 3;
    int32_t reached_ = 0;
    bool complete_ = false;
};

} // namespace Pelloran::Core::Profile
