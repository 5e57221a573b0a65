/*
 * Lays a progress bar over the given canvas and moves it only forward until Close removes it,
 * filled first on success. Create must come first: without a bar, Show does nothing and Percent
 * answers -1.
 */
#include "shell/host/sign_in_progress.h"

#include <algorithm>

#include "platform/canvas/graphic.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Canvas;

void SignInProgress::Create(Ui::Node& canvas) {
    if (layer_) return;
    Ui::Image& panel = UI::UiFactory::Panel(std::string(LayerName), canvas, {0, 0.02f, 0.09f, 0.58f}, {0, 0}, {1, 1});
    Ui::Node& safe = UI::UiFactory::Rect("Safe", panel.GetNode(), {0, 0}, {1, 1});
    safe.AddComponent<UI::SafeAreaFitter>();
    // Above the forms' footers, on a plate of its own: the registration form's buttons sit where the
    // opening's bar stands.
    bar_ = &Screens::Opening::StartupProgressBar::Create(safe, 0.46f, true);
    layer_ = &panel.GetNode();
    panel.GetNode().SetAsLastSibling();
}

void SignInProgress::Show(int32_t percent, std::string_view caption) {
    // 100 is left to a successful Close. From 40, a report of 30 stays at 40 and one of 120 gives
    // 99.
    if (auto* bar = bar_.Get()) bar->Set(std::max(bar->Percent(), std::min(percent, 99)), caption);
}

int32_t SignInProgress::Percent() const { return bar_ ? bar_->Percent() : -1; }

void SignInProgress::Close(bool success, std::string_view caption) {
    if (success)
        if (auto* bar = bar_.Get()) bar->Set(100, caption);
    if (Ui::Node* layer = layer_.Get()) layer->Destroy();
    layer_ = nullptr;
    bar_ = nullptr;
}

void SignInProgress::KeepOnTop() {
    Ui::Node* layer = layer_.Get();
    if (!layer || !layer->Parent()) return;
    // Moves the layer only when it is not already last: among four children, index 3 is left
    // alone.
    if (layer->SiblingIndex() != static_cast<int>(layer->Parent()->ChildCount()) - 1) layer->SetAsLastSibling();
}

} // namespace Pelloran::Shell
