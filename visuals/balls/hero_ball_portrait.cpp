#include "visuals/balls/hero_ball_portrait.h"

#include <limits>

#include "platform/canvas/graphic.h"

namespace Pelloran::Visuals {

HeroBallPortrait::HeroBallPortrait(Platform::Canvas::Node& holder)
    : view_(&BallVisualView::Create(holder, nullptr, BallVisualPresentationMode::StaticThumbnail)) {
    // The orb layers stretch over the holder after the ball; they draw in its centred square like the ball.
    orb_.emplace(holder);
}

void HeroBallPortrait::Bind(const Core::Units::BallVisualDefinition* look, std::string_view heroId,
                            Platform::Color hue) {
    view_->SetDefinition(look);
    if (!look) {
        for (Visuals::DuelOrbArt* art : {orb_->Glass(), orb_->Glint(), orb_->Signature()})
            if (art) art->GetNode().SetActive(false);
        return;
    }
    orb_->Bind(heroId.empty() ? std::string_view(look->UnitId()) : heroId, hue);
    for (Visuals::DuelOrbArt* art : {orb_->Glass(), orb_->Signature()})
        if (art) art->GetNode().SetActive(true);
    // The orb binds its motif hidden until the first frame moves it; a still portrait never gets one,
    // so it stands in the motif's resting pose here.
    if (Visuals::DuelOrbArt* motif = orb_->Signature(); motif && motif->HasMotif())
        motif->AnimateMotif(0.0f, std::numeric_limits<float>::infinity(), false, 1.0f);
}

} // namespace Pelloran::Visuals
