/*
 * Builds a hero's look by laying a frame and a chroma over an appearance, and caches the result
 * under the ids of its parts. Compose first settles the cases that need no new record, then looks
 * in the cache, and builds on a miss.
 */
#include "visuals/balls/composed_ball_visuals.h"

namespace Pelloran::Visuals {

std::string ComposedBallVisuals::Key(std::string_view heroId, const Core::Units::BallVisualDefinition* appearance,
                                     const Core::Units::BallVisualDefinition* frame,
                                     const Core::Units::BallVisualDefinition* chroma) {
    std::string key(heroId);
    // The separator is added even for a null part, so positions stay distinct: hero "h" with
    // appearance "a" and chroma "c" gives "h|a||c", while "c" as a frame gives "h|a|c|".
    for (const Core::Units::BallVisualDefinition* part : {appearance, frame, chroma}) {
        key += '|';
        if (part) key += part->Id();
    }
    return key;
}

const std::string& ComposedBallVisuals::BodyPicture(const Core::Units::BallVisualDefinition& visual) {
    if (visual.SourceMode() == Core::Units::BallVisualSourceMode::Layered && !visual.BodySprite().empty())
        return visual.BodySprite();
    return visual.CompositeSprite();
}

std::shared_ptr<const Core::Units::BallVisualDefinition> ComposedBallVisuals::Compose(
    std::string_view heroId, std::shared_ptr<const Core::Units::BallVisualDefinition> appearance,
    const Core::Units::BallVisualDefinition* frame, const Core::Units::BallVisualDefinition* chroma,
    std::shared_ptr<const Core::Units::BallVisualDefinition> fallback) {
    if (heroId.empty()) return fallback;
    if (!appearance) appearance = fallback;
    if (!frame && !chroma) return appearance;
    // Reached with a frame or chroma but no body to put it on.
    if (!appearance) return nullptr;
    // Built after the fallback has stood in, so a null appearance and the fallback passed openly
    // share one entry.
    std::string key = Key(heroId, appearance.get(), frame, chroma);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;

    // Order of choice: the frame's own frame sprite, then its body picture, then the appearance's
    // frame.
    std::string frameSprite = appearance->FrameSprite();
    if (frame) {
        if (!frame->FrameSprite().empty())
            frameSprite = frame->FrameSprite();
        else if (!BodyPicture(*frame).empty())
            frameSprite = BodyPicture(*frame);
    }
    auto composed = std::make_shared<Core::Units::BallVisualDefinition>();
    composed->ConfigureLayered(std::string(IdPrefix) + key, appearance->DisplayName(), std::string(heroId), frameSprite,
                               BodyPicture(*appearance), chroma ? BodyPicture(*chroma) : std::string(),
                               frame ? frame->FrameMaterial() : std::string(), appearance->Scale(),
                               appearance->BodyScale(), appearance->BodyOffset(), appearance->BodyMaterial(),
                               chroma ? chroma->ChromaMaterial() : std::string(), appearance->FallbackBodyColor(),
                               frame ? frame->FallbackFrameColor() : appearance->FallbackFrameColor());
    // The key is moved only now because the composed id above still needed its text.
    auto& slot = cache_[std::move(key)];
    slot = std::move(composed);
    return slot;
}

} // namespace Pelloran::Visuals
