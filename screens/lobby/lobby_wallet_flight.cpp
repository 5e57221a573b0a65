/*
 * Decides whether a reward is worth a flight and computes how it looks at a given time. Capture
 * makes the receipt; CountAt, Start and PieceAt depend on their arguments alone, so a frame can be
 * drawn for any time without the ones before it.
 */
#include "screens/lobby/lobby_wallet_flight.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Pelloran::Screens::Lobby {

using Core::Rewards::RewardType;

bool LobbyWalletReceipt::Matches(const Core::Profile::PlayerProfile* profile) const {
    return profile && !Player.empty() && Player == profile->PlayerId && profile->Currencies.Gold == Gold &&
           profile->Currencies.Diamonds == Gems;
}

// With 100 shown and 150 now, a grant of 50 or more returns 100 and the pile flies; a grant of 30
// leaves part of the rise unexplained and returns 150, meaning no flight. The difference is taken
// in 64 bits so that it cannot overflow.
int32_t LobbyWalletFlight::Before(int32_t shown, int32_t now, int64_t granted) {
    const bool explained = granted >= 1 && shown < now && granted >= static_cast<int64_t>(now) - shown;
    return explained ? shown : now;
}

LobbyWalletReceipt LobbyWalletFlight::Capture(std::string_view owner, int32_t shownGold, int32_t shownGems,
                                              const Core::Profile::PlayerProfile& profile,
                                              const std::vector<Core::Rewards::RewardDefinition>* items) {
    if (!items || owner.empty() || owner != profile.PlayerId) return {};
    const int32_t gold = profile.Currencies.Gold;
    const int32_t gems = profile.Currencies.Diamonds;
    int64_t goldSum = 0;
    int64_t gemSum = 0;
    // Several entries of one currency add up before the rise is judged.
    for (const auto& item : *items) {
        if (item.Amount <= 0) continue;
        if (item.Type == RewardType::Gold) goldSum += item.Amount;
        if (item.Type == RewardType::Diamond) gemSum += item.Amount;
    }
    const int32_t beforeGold = Before(shownGold, gold, goldSum);
    const int32_t beforeGems = Before(shownGems, gems, gemSum);
    if (beforeGold == gold && beforeGems == gems) return {};
    return {std::string(owner), beforeGold, beforeGems, gold, gems};
}

// Eases the count in and out. From 100 to 200 at t = 0.3225, p is 0.25 and s is 0.15625, so 115 is
// shown. The product is taken in double because a float cannot hold large totals exactly.
int32_t LobbyWalletFlight::CountAt(float t, int32_t from, int32_t to) {
    if (from >= to) return to;
    const float p = std::clamp((t - CountStart) / CountSpan, 0.0f, 1.0f);
    const float s = 3 * p * p - 2 * p * p * p;
    const int64_t gap = static_cast<int64_t>(to) - from;
    const int64_t shown = from + static_cast<int64_t>(std::floor(static_cast<double>(gap) * s));
    return static_cast<int32_t>(std::min<int64_t>(shown, to));
}

Platform::Vector2 LobbyWalletFlight::Start(int32_t side, bool both, float layerHeight) {
    return {both ? static_cast<float>(side) * Lateral : 0.0f, -0.04f * layerHeight};
}

LobbyWalletFlight::Piece LobbyWalletFlight::PieceAt(float t, int32_t i, int32_t side, Platform::Vector2 start,
                                                    Platform::Vector2 end) {
    constexpr float Pi = std::numbers::pi_v<float>;
    Piece piece;
    // Piece i starts 0.037 s after the one before it, so piece 4 flies from 0.148 to 0.564 s.
    const float h = (t - PieceStagger * static_cast<float>(i)) / PieceFlight;
    piece.Active = h >= 0 && h < 1;
    if (!piece.Active) return piece;
    const float fi = static_cast<float>(i);
    const float fs = static_cast<float>(side);
    // Slow at first: halfway through its time a piece has covered 0.375 of the way. The sine is
    // zero at both ends, so the sideways bow bends the path without moving its start or end.
    const float w = h * h * (2 - h);
    const float arc = std::sin(Pi * h);
    const Platform::Vector2 bow{fs * 118 - 110 + 55 * fi, -81 + 25 * fi};
    piece.Position = start + (end - start) * w + bow * arc;
    // Grows in over the first tenth and shrinks over the last seventh. Below, the cosine narrows
    // the width alone, down to 0.64, which reads as a spinning coin.
    const float c = std::min({10 * h, 7 * (1 - h), 1.0f});
    piece.Scale = {c * (0.82f + 0.18f * std::cos((5 * h + fi) * Pi)), c};
    piece.RotationDegrees = fs * 23 * std::sin(Pi * h + fi);
    return piece;
}

} // namespace Pelloran::Screens::Lobby
