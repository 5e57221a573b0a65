/*
 * Animates the result modal's entrance over a fixed duration. Play attaches the component to the
 * overlay and has Configure record each block's resting position and set the starting opacity and
 * zoom; Step then derives every value from the total elapsed time. Finish writes the exact end
 * state and destroys the component.
 */
#include "screens/battle/results/match_result_entrance_tween.h"

#include <algorithm>

#include "screens/battle/look/battle_presentation_art.h"

namespace Pelloran::Screens::Battle {

namespace {

using Core::Records::MatchOutcome;
using Platform::Canvas::CanvasGroup;
using Platform::Canvas::Node;

// The start and end of a block's motion in seconds, and the fraction of the slide distance it
// travels.
struct Window {
    float from, until, share;
};
// Header, statistics, reward: each block follows a moment after the one above it.
constexpr std::array<Window, 3> Windows{{{0.12f, 0.55f, 1.0f}, {0.30f, 0.68f, 0.55f}, {0.40f, 0.78f, 0.35f}}};
// The three moving blocks start at this opacity, so the fade covers only the remaining 0.35.
constexpr float RestingAlpha = 0.65f;

// A cubic that starts fast and settles: 0.5 gives 0.875. It expects 0 to 1, which the callers
// ensure by clamping.
float EaseOut(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}

} // namespace

float MatchResultEntranceTween::StartZoom(MatchOutcome outcome) {
    switch (outcome) {
    case MatchOutcome::Victory: return 1.12f;
    case MatchOutcome::Defeat: return 1.045f;
    default: return 1.02f;
    }
}

float MatchResultEntranceTween::SlideOffset(MatchOutcome outcome) {
    return outcome == MatchOutcome::Defeat ? 22.0f : -28.0f;
}

MatchResultEntranceTween* MatchResultEntranceTween::Play(Node* overlay, BattlePresentationArt* art, Node* card,
                                                         Node* header, Node* stats, Node* reward, Node* actionsRoot,
                                                         MatchOutcome outcome) {
    if (!overlay || !card) return nullptr;
    auto& tween = overlay->AddComponent<MatchResultEntranceTween>();
    // The array order must match the Stage enum, since the stages are addressed by index from here
    // on.
    tween.Configure(art, {card, header, stats, reward, actionsRoot}, outcome);
    return &tween;
}

void MatchResultEntranceTween::Configure(BattlePresentationArt* art, const std::array<Node*, StageCount>& stages,
                                         MatchOutcome outcome) {
    overlayGroup_ = &GetNode().GetOrAddComponent<CanvasGroup>();
    overlayGroup_->SetAlpha(1.0f);
    art_ = art;
    outcome_ = outcome;
    for (int i = 0; i < StageCount; ++i) {
        Node* stage = stages[static_cast<size_t>(i)];
        stages_[static_cast<size_t>(i)] = stage;
        // A missing block leaves its references empty, and Step and Finish pass over it.
        if (!stage) continue;
        // Read before any Step shifts the block. Offsets are added to this value rather than to
        // the current position, so they never accumulate.
        positions_[static_cast<size_t>(i)] = stage->Transform().AnchoredPosition();
        auto& group = stage->GetOrAddComponent<CanvasGroup>();
        group.SetAlpha(i == Card || i == Actions ? 1.0f : RestingAlpha);
        stageGroups_[static_cast<size_t>(i)] = &group;
    }
    if (art) art->SetZoom(StartZoom(outcome));
}

void MatchResultEntranceTween::Step(float deltaSeconds) {
    if (complete_) return;
    elapsed_ += std::max(0.0f, deltaSeconds);
    if (elapsed_ >= DurationSeconds) {
        Finish();
        return;
    }
    const float z0 = StartZoom(outcome_);
    if (art_) art_->SetZoom(z0 + (1.0f - z0) * EaseOut(std::clamp(elapsed_ / DurationSeconds, 0.0f, 1.0f)));
    const float slide = SlideOffset(outcome_);
    for (size_t w = 0; w < Windows.size(); ++w) {
        // Windows has no entry for the card, so window 0 belongs to stage 1, the header. The card
        // and the actions are not moved.
        const size_t i = w + 1;
        Node* stage = stages_[i].Get();
        if (!stage) continue;
        const Window& window = Windows[w];
        // Statistics at 0.49 s are halfway through their window, so q is 0.875; after a victory
        // they sit 0.125 * -28 * 0.55 = -1.925 from their place.
        const float q = EaseOut(std::clamp((elapsed_ - window.from) / (window.until - window.from), 0.0f, 1.0f));
        if (CanvasGroup* group = stageGroups_[i].Get()) group->SetAlpha(RestingAlpha + (1.0f - RestingAlpha) * q);
        stage->Transform().SetAnchoredPosition(positions_[i] + Platform::Vector2{0, (1.0f - q) * slide * window.share});
    }
}

void MatchResultEntranceTween::Finish() {
    // Set first, so a further Step returns at once and cannot shift the blocks again.
    complete_ = true;
    if (CanvasGroup* group = overlayGroup_.Get()) group->SetAlpha(1.0f);
    if (art_) art_->SetZoom(1.0f);
    for (size_t i = 0; i < stages_.size(); ++i) {
        if (Node* stage = stages_[i].Get()) stage->Transform().SetAnchoredPosition(positions_[i]);
        if (CanvasGroup* group = stageGroups_[i].Get()) group->SetAlpha(1.0f);
    }
    Destroy();
}

} // namespace Pelloran::Screens::Battle
