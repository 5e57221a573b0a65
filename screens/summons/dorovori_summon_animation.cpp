/*
 * Plays the chest sequence of a summon: the chest fades in, waits for a tap, opens over a fan of
 * cards and then hands control back through a callback. Play builds the nodes, and Update adds the
 * frame's time to elapsed_ and passes it on to Materialize or Open. RequestOpen is the step
 * between the two: it restarts elapsed_ and flips the flags that choose the stage. Poses are
 * worked out from elapsed_ instead of being added up, so the frame rate does not alter the path.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "audio/service/game_audio_service.h"
#include "platform/base/numbers.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "screens/meta_art/module_presentation.h"
#include "screens/summons/gacha_presentation_controller.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_motion_policy.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Summons {

namespace {

using MetaArt::CartoonRewardStyle;
using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::CanvasGroup;
using Platform::Canvas::Node;

constexpr Color HaloColor{0.77f, 0.92f, 1, 0.42f};
constexpr Color BurstColor{1, 0.87f, 0.55f, 1};
constexpr std::string_view GatheringText = "星光匯聚";
constexpr std::string_view BloomText = "綻放星光";
constexpr float Pi = Platform::Numbers::Pi;

CanvasGroup& FadeGroup(Node& node, float alpha) {
    auto& group = node.GetOrAddComponent<CanvasGroup>();
    group.SetAlpha(alpha);
    return group;
}

// The button starts disabled, and Materialize enables it once the chest has faded in. Without a
// transition the disabled state does not tint the target.
Platform::Canvas::Button& TapButton(Node& node, Platform::Canvas::Graphic* target, std::function<void()> tap) {
    auto& button = node.AddComponent<Platform::Canvas::Button>();
    button.SetTargetGraphic(target);
    button.SetTransition(Platform::Canvas::Selectable::Transition::None);
    button.SetInteractable(false);
    button.AddClickListener(std::move(tap));
    return button;
}

// Shows one cell of the chest sheet. The closed and opened layers fill the same parent, so Open
// can blend between them by alpha alone.
CanvasGroup& ChestLayer(Node& parent, std::string name, Platform::Rect uv, float alpha) {
    Node& node = UI::UiFactory::Rect(std::move(name), parent, {0, 0}, {1, 1});
    const Platform::Canvas::TextureHandle texture = DorovoriSummonAnimation::ChestTexture();
    auto& fit = node.AddComponent<Platform::Canvas::AspectRatioFitter>();
    fit.SetAspectMode(Platform::Canvas::AspectRatioFitter::AspectMode::FitInParent);
    // The ratio is that of the cut-out cell, not of the sheet: half of 768 by half of 768 gives 1.
    // The fallback of 1 also avoids a division by zero when there is no texture.
    fit.SetAspectRatio(texture.id != 0 && texture.height > 0 ? static_cast<float>(texture.width) * uv.width /
                                                                   (static_cast<float>(texture.height) * uv.height)
                                                             : 1.0f);
    auto& image = node.AddComponent<Platform::Canvas::RawImage>();
    image.SetTexture(texture);
    image.SetUvRect(uv);
    image.SetRaycastTarget(false);
    return FadeGroup(node, alpha);
}

void Scale(Node* node, float scale) {
    if (node) node->Transform().SetLocalScale({scale, scale, 1});
}

} // namespace

// Without a parent nothing is built, the result is null and opened is not called.
DorovoriSummonAnimation* DorovoriSummonAnimation::Play(Node* parent, std::function<void()> opened,
                                                       const std::string& tapPrompt) {
    if (!parent) return nullptr;
    Node& sequence = UI::UiFactory::Rect("DorovoriChestSequence", *parent, {0, 0}, {1, 1});
    auto& animation = sequence.AddComponent<DorovoriSummonAnimation>();
    animation.opened_ = std::move(opened);
    animation.Build(tapPrompt);
    return &animation;
}

void DorovoriSummonAnimation::Build(const std::string& tapPrompt) {
    tapPrompt_ = tapPrompt;
    Node& root = GetNode();
    const bool reduced = UI::UiMotionPolicy::ReducedEffects();

    Node& halo = UI::UiFactory::CirclePanel("SoftSummonHalo", root, HaloColor, {0.12f, 0.4f}, {0.88f, 0.79f});
    if (auto* image = halo.GetComponent<Platform::Canvas::Image>()) image->SetRaycastTarget(false);
    halo_ = &halo;

    Node& orbit = UI::UiFactory::Rect("OrbitingStars", root, {0.13f, 0.36f}, {0.87f, 0.84f});
    orbit_ = &orbit;
    // The number is settled here for the whole sequence. PlaceStars asks for the motion policy
    // again on each call, but spaces however many stars it finds.
    const int32_t count = reduced ? 4 : 8;
    for (int32_t i = 0; i < count; ++i) {
        // Offsets of half a side centre the star on its anchor, so the anchored position
        // PlaceStars sets is the star's middle.
        const float side = i % 2 == 0 ? 24.0f : 16.0f;
        Node& star = UI::UiFactory::Rect("Star" + std::to_string(i), orbit, {0.5f, 0.5f}, {0.5f, 0.5f},
                                         {-side * 0.5f, -side * 0.5f}, {side * 0.5f, side * 0.5f});
        UI::LobbyChrome::Icon(star, UI::LobbyIcon::Star, {0, 0}, {1, 1}).SetRaycastTarget(false);
        stars_.emplace_back(&star);
    }

    Node& fan = UI::UiFactory::Rect("RewardCardFan", root, {0.25f, 0.42f}, {0.75f, 0.75f});
    // The fan is invisible until Open raises its alpha, and must not catch taps meant for the
    // chest.
    CanvasGroup& fanGroup = FadeGroup(fan, 0);
    fanGroup.SetBlocksRaycasts(false);
    fanGroup_ = &fanGroup;
    for (int32_t k = 0; k < 3; ++k) {
        auto& card = UI::CrystalUi::Card("SealedReward" + std::to_string(k), fan, {0.23f, 0.15f}, {0.77f, 0.85f},
                                         k == 1 ? 2 : 0);
        card.SetRaycastTarget(false);
        rewardFans_[static_cast<size_t>(k)] = &card.GetNode();
    }

    auto& chest = UI::UiFactory::Panel("OpenChest", root, Color::Clear(), {0.08f, 0.38f}, {0.92f, 0.82f});
    // The clear panel is the tap area, separate from the moving art inside it, so the sway and
    // scaling do not shift what the player has to hit.
    openButton_ = &TapButton(chest.GetNode(), &chest, [this] { RequestOpen(); });
    Node& motion = UI::UiFactory::Rect("ChestMotion", chest.GetNode(), {0, 0}, {1, 1});
    chestArt_ = &motion;
    chestGroup_ = &FadeGroup(motion, 0);
    // UV rows count from the bottom: (0, 0.5) is the sheet's top left cell, the closed chest, and
    // (0.5, 0) the bottom right one, the opened chest.
    closedGroup_ = &ChestLayer(motion, "ClosedChest", {0, 0.5f, 0.5f, 0.5f}, 1);
    openedGroup_ = &ChestLayer(motion, "OpenedChest", {0.5f, 0, 0.5f, 0.5f}, 0);

    auto& plate = UI::CrystalUi::Card("SummonPromptPlate", root, {0.23f, 0.265f}, {0.77f, 0.345f}, 0);
    promptPlate_ = &plate.GetNode();
    promptButton_ = &TapButton(plate.GetNode(), &plate, [this] { RequestOpen(); });
    auto& prompt = UI::UiFactory::Text("ChestPrompt", plate.GetNode(), GatheringText, 34, UI::CrystalUi::Ink(),
                                       Platform::Canvas::TextAnchor::MiddleCenter, {0.04f, 0.08f}, {0.96f, 0.92f});
    prompt.SetFontStyle(Platform::Canvas::FontStyle::Bold);
    prompt.SetRaycastTarget(false);
    UI::GameLanguage::FitLine(prompt, 22);
    prompt_ = &prompt;
    // Sets the stars and the chest to their starting pose before the first Update.
    Materialize();
}

// Follows the eased progress that Open writes to the opened layer, and is 0 when that layer is
// gone.
float DorovoriSummonAnimation::OpenBlend() const {
    const CanvasGroup* group = openedGroup_.Get();
    return group ? group->Alpha() : 0.0f;
}

// Both buttons lead here. The first tap clears awaitingTap_, so a second one, or one that comes
// during the fade-in, does nothing.
void DorovoriSummonAnimation::RequestOpen() {
    if (!awaitingTap_ || opening_ || complete_) return;
    awaitingTap_ = false;
    opening_ = true;
    // Open measures its stages from the tap; without the restart the time spent fading in and
    // waiting would count towards them.
    elapsed_ = 0;
    if (auto* button = openButton_.Get()) button->SetInteractable(false);
    if (auto* button = promptButton_.Get()) button->SetInteractable(false);
    Audio::GameAudioService::PlayRuntimeSound(Audio::GameSfx::Summon);
    if (auto* prompt = prompt_.Get()) prompt->SetText(BloomText);
    phaseIndex_ = 1;
}

void DorovoriSummonAnimation::Update(float unscaledDeltaSeconds) {
    if (complete_) return;
    // A NaN added once would stay in elapsed_ for good, and a negative step would run the sequence
    // backwards, so such frames add no time.
    if (std::isfinite(unscaledDeltaSeconds) && unscaledDeltaSeconds > 0) elapsed_ += unscaledDeltaSeconds;
    if (opening_)
        Open();
    else
        Materialize();
}

// Spreads the stars evenly on an ellipse 0.7 times as high as it is wide. In a 100 by 200 area the
// radius is 42, and with eight stars and no offset star 2 stands at a quarter turn, at (0, 29.4).
// Reduced effects hold the ring still.
void DorovoriSummonAnimation::PlaceStars(bool before) {
    const bool reduced = UI::UiMotionPolicy::ReducedEffects();
    const Node* orbit = orbit_.Get();
    if (!orbit || stars_.empty()) return;
    const Platform::Rect area = orbit->Transform().GetRect();
    const float radius = 0.42f * std::min(area.width, area.height);
    const float offset = reduced ? 0.0f : elapsed_ * (before ? 0.32f : 1.2f);
    const float n = static_cast<float>(stars_.size());
    for (size_t i = 0; i < stars_.size(); ++i) {
        Node* star = stars_[i].Get();
        if (!star) continue;
        const float theta = offset + 2 * Pi * static_cast<float>(i) / n;
        star->Transform().SetAnchoredPosition({radius * std::cos(theta), 0.7f * radius * std::sin(theta)});
        Scale(star, reduced ? 1.0f : 0.84f + 0.16f * std::sin(2 * elapsed_ + static_cast<float>(i)));
    }
}

// Keeps running while the chest waits for its tap: p stays at 1, and the chest goes on bobbing
// unless effects are reduced.
void DorovoriSummonAnimation::Materialize() {
    const bool reduced = UI::UiMotionPolicy::ReducedEffects();
    PlaceStars(true);
    const float p = std::min(1.0f, elapsed_ / MaterializeSeconds);
    const float e = CartoonRewardStyle::Ease(p);
    if (auto* group = chestGroup_.Get()) group->SetAlpha(e);
    if (Node* art = chestArt_.Get()) {
        Scale(art, reduced ? 1.0f : 0.88f + 0.12f * e);
        art->Transform().SetAnchoredPosition({0, reduced ? 0.0f : 5 * std::sin(2.1f * elapsed_)});
    }
    // awaitingTap_ makes this happen once, not on every frame of the wait.
    if (p >= 1 && !awaitingTap_) {
        awaitingTap_ = true;
        if (auto* button = openButton_.Get()) button->SetInteractable(true);
        if (auto* button = promptButton_.Get()) button->SetInteractable(true);
        if (auto* prompt = prompt_.Get()) prompt->SetText(tapPrompt_);
    }
}

// c runs from 0 to 1 over the charge and e over the rest of the opening; g smooths e so that the
// movement starts and ends gently. For example e = 0.25 gives g = 0.15625, and e = 0.5 gives 0.5.
void DorovoriSummonAnimation::Open() {
    const bool reduced = UI::UiMotionPolicy::ReducedEffects();
    const float s = elapsed_;
    PlaceStars(false);
    const float c = std::min(1.0f, s / ChargeSeconds);
    // OpeningSeconds has to be larger than ChargeSeconds, or the divisor is zero or negative.
    const float e = std::clamp((s - ChargeSeconds) / (OpeningSeconds - ChargeSeconds), 0.0f, 1.0f);
    const float g = e * e * (3 - 2 * e);
    // The 0.55 is in seconds from the tap and does not move when ChargeSeconds or OpeningSeconds
    // is changed.
    phaseIndex_ = s < ChargeSeconds ? 1 : s < 0.55f ? 2 : 3;
    if (auto* group = closedGroup_.Get()) group->SetAlpha(1 - g);
    if (auto* group = openedGroup_.Get()) group->SetAlpha(g);
    if (auto* group = chestGroup_.Get()) group->SetAlpha(1);
    if (Node* art = chestArt_.Get()) {
        // The sine makes one full swing during the charge and is back at zero when c reaches 1, so
        // the chest is level as the lid opens.
        art->Transform().SetRotation(reduced ? 0.0f : 1.8f * std::sin(2 * Pi * c) * (1 - g));
        // Dips to 0.955 halfway through the charge, peaks at 1.07 when g is 0.5 and ends at 1.
        Scale(art, reduced ? 1.0f : 1 - 0.045f * std::sin(Pi * c) + 0.07f * std::sin(Pi * g));
        art->Transform().SetAnchoredPosition({0, reduced ? 0.0f : 14 * std::sin(Pi * g)});
    }
    Scale(halo_.Get(), reduced ? 1.0f : 1 + 0.14f * g);
    if (auto* group = fanGroup_.Get()) group->SetAlpha(g);
    for (size_t k = 0; k < rewardFans_.size(); ++k) {
        Node* card = rewardFans_[k].Get();
        if (!card) continue;
        const float kf = static_cast<float>(k);
        // At g = 1 the three cards stand at x = -75, 0 and 75, raised by 75 and turned by 14, 0
        // and -14.
        card->Transform().SetAnchoredPosition({g * (-75 + 75 * kf), 75 * g});
        card->Transform().SetRotation(reduced ? 0.0f : g * (14 - 14 * kf));
    }
    // Tests for having passed the mark, so a long frame that jumps over it still shows the burst,
    // and the flag keeps it to one.
    if (!burstShown_ && g > 0.25f) {
        burstShown_ = true;
        MetaArt::CartoonRewardBurst::Play(chestArt_.Get(), BurstColor);
    }
    // The pose is set before this test, so the last frame shows the fully opened chest even when
    // the time overshoots.
    if (s < OpeningSeconds) return;
    complete_ = true;
    opening_ = false;
    if (auto* prompt = prompt_.Get()) prompt->SetText("");
    // The callback may remove this animation, so it is moved to a local first and no member is
    // touched after the call. complete_ is already set, so an Update made from inside it returns
    // at once.
    auto opened = std::move(opened_);
    opened_ = nullptr;
    if (opened) opened();
}

} // namespace Pelloran::Screens::Summons
