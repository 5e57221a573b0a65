/*
 * Moves page roots sideways over a fixed time and hides or shows them without tearing them down.
 * Play starts a slide on a component kept on the root, and Update carries it to the end, where the
 * page rests, is parked through HidePage, or is destroyed. PrepareSurface decides how hiding works
 * later: a root with its own canvas stays active while hidden, and any other root is deactivated.
 */
#include "screens/lobby/lobby_page_slide.h"

#include <algorithm>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/lobby/lobby_swipe_navigator.h"

namespace Pelloran::Screens::Lobby {

namespace Ui = Platform::Canvas;

float LobbyPageSlideTransition::Ease(float t) {
    const float u = 1 - std::clamp(t, 0.0f, 1.0f);
    return 1 - u * u * u;
}

double LobbyPageSlideTransition::Now() const { return GetScene().GetEngine().RealtimeSinceStartupAsDouble(); }

void LobbyPageSlideTransition::PrepareSurface(Ui::Node* page) {
    // A root that already has a canvas is left as it is, so repeated calls do no harm.
    if (!page || page->GetComponent<Ui::Canvas>()) return;
    page->AddComponent<Ui::Canvas>();
    if (!page->GetComponent<Ui::GraphicRaycaster>()) page->AddComponent<Ui::GraphicRaycaster>();
}

void LobbyPageSlideTransition::ShowPage(Ui::Node* page, bool interactive) {
    if (!page) return;
    page->SetActive(true);
    // Without its own canvas a page is only activated, and the interactive flag has no effect.
    if (auto* layer = page->GetComponent<Ui::Canvas>()) {
        layer->SetEnabled(true);
        if (auto* hits = page->GetComponent<Ui::GraphicRaycaster>()) hits->SetEnabled(interactive);
    }
}

void LobbyPageSlideTransition::HidePage(Ui::Node* page) {
    if (!page) return;
    auto* layer = page->GetComponent<Ui::Canvas>();
    if (!layer) {
        page->SetActive(false);
        return;
    }
    if (auto* hits = page->GetComponent<Ui::GraphicRaycaster>()) hits->SetEnabled(false);
    layer->SetEnabled(false);
    // A hidden page keeps no inertia running underneath.
    std::vector<Ui::ScrollRect*> scrolls;
    page->GetComponentsInChildren(scrolls);
    for (Ui::ScrollRect* scroll : scrolls)
        if (scroll->IsActiveAndEnabled()) scroll->StopMovement();
    std::vector<LobbyPageDragOwner*> drags;
    page->GetComponentsInChildren(drags, true);
    for (LobbyPageDragOwner* drag : drags) drag->CancelForHiddenPage();
}

void LobbyPageSlideTransition::Play(Ui::Node* page, float fromX, float toX, bool destroyWhenComplete) {
    if (!page) return;
    auto& slide = page->GetOrAddComponent<LobbyPageSlideTransition>();
    slide.from_ = {fromX, 0};
    slide.to_ = {toX, 0};
    slide.elapsed_ = 0;
    slide.destroyAtEnd_ = destroyWhenComplete;
    // Play clears the park flag left by an earlier slide, which is why Park sets it after calling
    // Play.
    slide.parkAtEnd_ = false;
    slide.startedAt_ = slide.Now();
    slide.SetEnabled(true);
    // Placed at the start at once, so the page is not drawn at its old position before the first
    // Update.
    page->Transform().SetAnchoredPosition(slide.from_);
    if (destroyWhenComplete) {
        if (auto* swipe = page->GetComponent<LobbySwipeNavigator>()) swipe->SetEnabled(false);
        auto& group = page->GetOrAddComponent<Ui::CanvasGroup>();
        group.SetBlocksRaycasts(false);
        group.SetInteractable(false);
    }
}

void LobbyPageSlideTransition::Park(Ui::Node* page, float destination) {
    if (!page) return;
    // Passing true borrows the inert treatment of a leaving page; the park flag set next takes
    // precedence over destruction in Update.
    Play(page, page->Transform().AnchoredPosition().x, destination, true);
    page->GetComponent<LobbyPageSlideTransition>()->parkAtEnd_ = true;
}

void LobbyPageSlideTransition::CompleteImmediately() {
    if (!Enabled()) return;
    GetNode().Transform().SetAnchoredPosition(to_);
    // Stopping here neither parks nor destroys: the root stays where the slide would have left it.
    parkAtEnd_ = false;
    // Cleared before disabling, because OnDisable puts the root at its destination only when it is
    // not due for destruction.
    destroyAtEnd_ = false;
    SetEnabled(false);
}

void LobbyPageSlideTransition::Update(float /*unscaledDeltaTime*/) {
    // Measured from the start time rather than summed from frame deltas, so a long frame lands
    // where the clock says. Sliding from 1080 to 0, the page is at 135 after 0.1 s.
    elapsed_ = Now() - startedAt_;
    const float t = static_cast<float>(std::clamp(elapsed_ / Duration, 0.0, 1.0));
    const float x = from_.x + (to_.x - from_.x) * Ease(t);
    GetNode().Transform().SetAnchoredPosition({x, 0});
    if (t < 1) return;
    SetEnabled(false);
    if (parkAtEnd_)
        HidePage(&GetNode());
    else if (destroyAtEnd_)
        GetNode().Destroy();
}

// A slide cut short, for example by its page being deactivated, leaves the root at its destination
// instead of halfway.
void LobbyPageSlideTransition::OnDisable() {
    if (!destroyAtEnd_) GetNode().Transform().SetAnchoredPosition(to_);
}

} // namespace Pelloran::Screens::Lobby
