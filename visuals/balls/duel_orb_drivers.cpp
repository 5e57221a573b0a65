/*
 * Keeps a stack of orb art layers on a ball's portrait node, created on first need and
 * reconfigured on later binds. Bind has to come first: it creates the layers and stores the hero's
 * flags, which the ticks then read to choose what moves. Glint and orbit start at zero alpha and
 * wait for a tick, while the glass stays as Bind left it. The board cell adds a mantle, shot
 * reactions and a petrified state; the preview runs on time alone.
 */
#include "visuals/balls/duel_orb_drivers.h"

#include <cmath>

#include "platform/base/numbers.h"
#include "ui/kit/ui_motion_policy.h"
#include "visuals/balls/sky_style.h"

namespace Pelloran::Visuals {

using Layer = DuelOrbArt::Layer;

namespace {

using Platform::Numbers::Clamp01;
// Passed as the age of a shot that never happened, the same value Tick computes when firedAt is
// minus infinity.
constexpr float Idle = std::numeric_limits<float>::infinity();

} // namespace

void DuelOrbCell::Bind(std::string_view heroId, Platform::Color impact, int32_t stars, bool framed,
                       int32_t mantleItem) {
    Platform::Canvas::Node* portrait = portrait_.Get();
    if (!portrait) return;
    portrait->Transform().SetLocalScale({1, 1, 1});
    portrait->Transform().SetAnchoredPosition({0, 0});

    const bool jewel = mantleItem >= 1 && mantleItem <= 4;
    // Rebuilt only when the jewel itself changes. Going from item 3 to 0 merely disables the
    // mantle and leaves mantleItem_ at 3, so returning to 3 reuses it.
    if (jewel && (!mantle_ || mantleItem_ != mantleItem)) {
        if (Platform::Canvas::RawImage* old = mantle_.Get()) old->GetNode().Destroy();
        mantle_ = SkyStyle::Jewel(*portrait, mantleItem, MantleScale);
        // Under the glass when the layers already exist.
        if (DuelOrbArt* glass = glass_.Get()) mantle_->GetNode().SetSiblingIndex(glass->GetNode().SiblingIndex());
        mantleItem_ = mantleItem;
    }
    if (Platform::Canvas::RawImage* mantle = mantle_.Get()) {
        mantle->GetNode().SetActive(jewel);
        mantle->SetRendererAlpha(MantleAlpha);
    }

    const std::string id(heroId);
    stars_ = stars;
    motif_ = DuelOrbArt::SupportsMotif(heroId);
    electric_ = heroId == DuelOrbArt::ElectricHero;
    fire_ = heroId == DuelOrbArt::FireHero;

    if (!glass_) glass_ = &DuelOrbArt::Create(*portrait, Layer::Glass);
    glass_->Configure(id, impact, stars, framed);
    if (!glint_) {
        glint_ = &DuelOrbArt::Create(*portrait, Layer::Glint);
        glint_->SetRendererAlpha(0.0f);
    }
    if (motif_) {
        if (!signature_) signature_ = &DuelOrbArt::Create(*portrait, Layer::Signature);
        signature_->Configure(id, impact, stars, framed);
    } else if (DuelOrbArt* signature = signature_.Get()) {
        signature->HideMotif();
    }
    // An orbit left from an earlier bind is switched off, not destroyed, and comes back at zero
    // alpha until Tick raises it.
    if (stars > 4 && motif_) {
        if (!orbit_) orbit_ = &DuelOrbArt::Create(*portrait, Layer::Orbit);
        orbit_->GetNode().SetActive(true);
        orbit_->Configure(id, impact, stars, framed);
        orbit_->SetRendererAlpha(0.0f);
    } else if (DuelOrbArt* orbit = orbit_.Get()) {
        orbit->GetNode().SetActive(false);
    }
}

void DuelOrbCell::Tick(float now, int32_t slot, float firedAt, bool critical) {
    lastTick_ = now;
    // Shifts the animation by slot so that neighbours do not move in unison: slot 2 runs 4.79992 s
    // ahead of slot 0.
    const float beat = SlotPhase * static_cast<float>(slot) + now;
    if (DuelOrbArt* glint = glint_.Get()) glint->AnimateGlint(beat, electric_, 1.0f);
    if (!motif_) return;
    const float age = now - firedAt;
    // The flash of a shot falls from 1 to 0 in a quarter second; at age 0.1 it is 0.6. A hero that
    // has not fired has infinite age and gets 0.
    const float a = Clamp01(1.0f - 4.0f * age);
    if (DuelOrbArt* orbit = orbit_.Get(); orbit && stars_ > 4) {
        orbit->SetRendererAlpha(0.23f * a + (stars_ >= 7 ? 0.76f : 0.4028f));
        orbit->Transform().SetRotation(11.0f * beat + 7.0f * a);
    }
    if (DuelOrbArt* signature = signature_.Get()) signature->AnimateMotif(beat, age, critical, 1.0f);
}

// Other heroes return before lastTick_ is touched. For the fire hero the motif runs as if no shot
// was fired, at reduced intensity, with the orbit hidden.
void DuelOrbCell::TickPetrified(float now, int32_t slot, bool critical) {
    if (!fire_) return;
    lastTick_ = now;
    const float beat = SlotPhase * static_cast<float>(slot) + now;
    if (DuelOrbArt* orbit = orbit_.Get()) orbit->SetRendererAlpha(0.0f);
    if (DuelOrbArt* signature = signature_.Get()) signature->AnimateMotif(beat, Idle, critical, PetrifiedFireIntensity);
}

void DuelOrbCell::Clear() {
    if (DuelOrbArt* glint = glint_.Get()) glint->SetRendererAlpha(0.0f);
    if (DuelOrbArt* signature = signature_.Get()) signature->HideMotif();
    if (DuelOrbArt* orbit = orbit_.Get()) orbit->GetNode().SetActive(false);
}

// Hides the orbit by alpha only, where Clear deactivates its node: Tick can fade this one back in,
// but after Clear it takes a Bind.
void DuelOrbCell::Petrify() {
    if (DuelOrbArt* glint = glint_.Get()) glint->SetRendererAlpha(0.0f);
    if (DuelOrbArt* signature = signature_.Get()) signature->HideMotif();
    if (DuelOrbArt* orbit = orbit_.Get()) orbit->SetRendererAlpha(0.0f);
}

// A fresh shot skips the idle wait, so its flash is not stepped by the cadence. At level 2 that
// wait is 0.0525 s. lastTick_ starts at minus infinity, which makes a new cell due at once.
bool DuelOrbCell::Due(float now, float firedAt, int32_t cadenceLevel) const {
    if (now - firedAt < FreshShotSeconds) return true;
    return now - lastTick_ >= 0.025f * (1.0f + 0.55f * static_cast<float>(cadenceLevel));
}

void DuelOrbPreview::Bind(std::string_view heroId, Platform::Color impact) {
    Platform::Canvas::Node* portrait = portrait_.Get();
    if (!portrait) return;
    const std::string id(heroId);
    motif_ = DuelOrbArt::SupportsMotif(heroId);
    electric_ = heroId == DuelOrbArt::ElectricHero;
    if (!glass_) glass_ = &DuelOrbArt::Create(*portrait, Layer::Glass);
    glass_->Configure(id, impact, Rank, false);
    if (!glint_) {
        // Hidden until the first frame moves it, so a still preview shows no glint at the centre.
        glint_ = &DuelOrbArt::Create(*portrait, Layer::Glint);
        glint_->SetRendererAlpha(0.0f);
    }
    if (motif_) {
        if (!signature_) signature_ = &DuelOrbArt::Create(*portrait, Layer::Signature);
        signature_->Configure(id, impact, Rank, false);
    } else if (DuelOrbArt* signature = signature_.Get()) {
        signature->HideMotif();
    }
}

void DuelOrbPreview::Step(float time) {
    if (UI::UiMotionPolicy::ReducedEffects()) return;
    if (DuelOrbArt* glint = glint_.Get()) glint->AnimateGlint(time, electric_, GlintIntensity);
    // The signature layer outlives a change to a hero without a motif, so motif_ is tested too.
    if (DuelOrbArt* signature = signature_.Get(); signature && motif_) signature->AnimateMotif(time, Idle, false, 1.0f);
    if (Platform::Canvas::Node* portrait = portrait_.Get()) {
        const float scale = 1.0f + 0.024f * std::sin(2.3f * time);
        portrait->Transform().SetLocalScale({scale, scale, 1.0f});
    }
}

} // namespace Pelloran::Visuals
