#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/records/lane_snapshot.h"
#include "core/records/match_snapshot.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::Screens::Battle {

// The round boss draw of a versus match: a short reel on a card in the middle of the arena, the header's
// countdown to the coming boss or to a boss's cast, and the two lasting boss effects on the local lane
// (the magic mark badge and the half-price summon note). Owned by the arena; main thread only.
class PvpBossDrawView {
public:
    using SpriteResolver = std::function<Platform::Canvas::SpriteRef(const std::string& enemyId)>;

    static constexpr float ReelDuration = 0.88f;
    // The reel's end and the winner's bump after it: the draw at rest, before the card fades.
    static constexpr float RevealSeconds = ReelDuration + 0.23f;
    static constexpr float DrawSeconds = 1.4f;
    static constexpr float WarningSeconds = 10.0f;
    static constexpr Platform::Color BrandColor{0.16f, 0.055f, 0.22f, 0.95f};

    // The view under the arena root; the warning and the note go beside the header title. Both are
    // required. The seven bosses' pictures are fetched here, once.
    PvpBossDrawView(Platform::Canvas::Node* root, Platform::Canvas::Text* headerTitle,
                    const SpriteResolver& resolveSprite);

    // Each accepted frame, with the local lane when there is one.
    void Bind(const Core::Records::MatchSnapshot& match, const Core::Records::LaneSnapshot* lane);
    // Between frames: carries the reel on by the frame time.
    void Advance(float delta);
    // Draws the reel at a draw age.
    void Paint(float age);
    // Keeps the next draw that reaches its rest on that pose, shown, until released: a picture of the
    // draw then shows the winner however long the frame that takes it lasts.
    void HoldRevealed(bool hold);
    // A held draw has come to rest.
    bool HeldRevealed() const { return held; }

    Platform::Canvas::Node* Card() const { return card.Get(); }
    Platform::Canvas::CanvasGroup* Group() const { return group.Get(); }
    Platform::Canvas::Text* Heading() const { return heading.Get(); }
    Platform::Canvas::Text* Name() const { return name.Get(); }
    Platform::Canvas::Image* Portrait(int slot) const { return portraits.at(static_cast<size_t>(slot)).Get(); }
    Platform::Canvas::Text* Warning() const { return warning.Get(); }
    Platform::Canvas::Text* Mark() const { return mark.Get(); }
    Platform::Canvas::Node* CurseBadge() const { return curseBadge.Get(); }
    int32_t Winner() const { return winner; }
    int32_t Countdown() const { return countdown; }
    int32_t WarningSkill() const { return warningSkill; }
    int32_t DrawRound() const { return drawRound; }
    float DrawAge() const { return drawAge; }
    float Extrapolated() const { return extrapolated; }

private:
    void SetCardShown(bool shown);
    void BindWarning(const Core::Records::MatchSnapshot& match, const Core::Records::LaneSnapshot* lane, bool playing);

    Platform::Canvas::Ref<Platform::Canvas::Node> card;
    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> group;
    Platform::Canvas::Ref<Platform::Canvas::Text> heading;
    Platform::Canvas::Ref<Platform::Canvas::Text> name;
    std::array<Platform::Canvas::Ref<Platform::Canvas::Image>, 3> portraits;
    std::array<Platform::Canvas::SpriteRef, 8> sprites;
    Platform::Canvas::Ref<Platform::Canvas::Text> warning;
    Platform::Canvas::Ref<Platform::Canvas::Text> headerTitle;
    Platform::Canvas::Ref<Platform::Canvas::Text> mark;
    Platform::Canvas::Ref<Platform::Canvas::Node> curseBadge;
    int32_t winner = 0;
    int32_t countdown = -1;
    int32_t warningSkill = 0;
    bool warningMarked = false;
    int32_t drawRound = 0;
    float drawAge = 0.0f;
    float extrapolated = 0.0f;
    int32_t shownName = -1;
    bool holdRevealed = false;
    bool held = false;
};

} // namespace Pelloran::Screens::Battle
