/*
 * Runs the opening from a black panel to a fade that destroys it. Play leaves the view on its own
 * clock, where Update ends it after a set time or a press of the skip button does so earlier;
 * Begin marks it managed, and its caller then drives it with Report, Fail and Complete. The
 * content is built late by EnsureBuilt, so reports that come before it are held and applied then.
 * Both ways end in Finish, which sets closing_; after that Update only fades, and further reports,
 * failures and completions are ignored.
 */
#include "screens/opening/startup_sequence.h"

#include <algorithm>
#include <cmath>

#include "audio/service/game_audio_service.h"
#include "audio/service/game_sound_bank.h"
#include "platform/assets/asset_database.h"
#include "platform/base/numbers.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/scene.h"
#include "screens/opening/brand_artwork.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Opening {

namespace Ui = Platform::Canvas;
using Audio::GameAudioService;

namespace {

constexpr Platform::Color SkipFace{0.09f, 0.1f, 0.24f, 0.78f};
constexpr Platform::Color SkipRim{0.62f, 0.7f, 0.95f, 0.55f};
constexpr Platform::Color SkipInk{0.93f, 0.95f, 1.0f, 1.0f};

// One loader shared by all sequences. While it is empty, Update falls back to DefaultSound.
StartupSequence::SoundLoader& Loader() {
    static StartupSequence::SoundLoader loader;
    return loader;
}

std::shared_ptr<const Platform::Audio::AudioClip> DefaultSound() {
    if (auto authored = Platform::Audio::AudioClip::LoadResource(Platform::AssetDatabase::Default().Root(),
                                                                 "Audio/Brand/Haldrim_Startup"))
        return authored;
    return Audio::GameSoundBank::MakeBrandSting();
}

StartupSequence* FindUnder(Ui::Node& node) {
    if (auto* s = node.GetComponent<StartupSequence>()) return s;
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (auto* s = FindUnder(node.Child(i))) return s;
    return nullptr;
}

} // namespace

void StartupSequence::SetSoundLoader(SoundLoader loader) { Loader() = std::move(loader); }

// Play may hand back a view that already runs, with its skip button built; that one is hidden
// here. For a new view the button does not exist yet, and EnsureBuilt hides it because managed_ is
// set by then.
StartupSequence* StartupSequence::Begin(Ui::Node* canvas) {
    StartupSequence* view = Play(canvas);
    if (!view) return nullptr;
    view->managed_ = true;
    if (Ui::Button* b = view->skip_.Get()) b->GetNode().SetActive(false);
    view->Report(3, "正在初始化Vexmoor…");
    return view;
}

// A second call on the same canvas returns the running view instead of stacking another panel over
// it.
StartupSequence* StartupSequence::Play(Ui::Node* canvas) {
    if (!canvas) return nullptr;
    if (StartupSequence* existing = FindUnder(*canvas)) return existing;
    Ui::Image& panel = UI::UiFactory::Panel(std::string(PanelName), *canvas, {0, 0, 0, 1}, {0, 0}, {1, 1});
    auto& view = panel.GetNode().AddComponent<StartupSequence>();
    view.Build();
    panel.GetNode().SetAsLastSibling();
    return &view;
}

void StartupSequence::Build() {
    Ui::Node& root = GetNode();
    root_ = &root;
    auto& group = root.GetOrAddComponent<Ui::CanvasGroup>();
    // Stays on through the fade too, so the screen beneath gets no touches until the panel is
    // destroyed.
    group.SetBlocksRaycasts(true);
    group_ = &group;
    panel_ = root.GetComponent<Ui::Image>();
}

// Runs once, from the second Update or earlier if a caller needs the bar or the button.
void StartupSequence::EnsureBuilt() {
    if (built_ || !root_) return;
    built_ = true;
    Ui::Node& root = *root_;
    Ui::Node& art = UI::UiFactory::Rect("HaldrimArtwork", root, {0, 0}, {1, 1});
    auto& artwork = art.AddComponent<BrandArtwork>();
    artwork.SetRaycastTarget(false);
    auto& fitter = art.AddComponent<Ui::AspectRatioFitter>();
    fitter.SetAspectMode(Ui::AspectRatioFitter::AspectMode::FitInParent);
    fitter.SetAspectRatio(BrandArtwork::AspectRatio);
    artwork_ = &artwork;
    // Starts at the value for time zero, 0.94 * 0.25 = 0.235, so the artwork does not flash at
    // full strength before the next Update.
    artwork.SetRendererAlpha(ArtworkAlpha(0));
    // The maker's wordmark under the emblem.
    Ui::Text& mark = UI::UiFactory::Text("Wordmark", art, "HALDRIM", 64, {0.93f, 0.96f, 1, 1},
                                         Ui::TextAnchor::MiddleCenter, {0.1f, 0.37f}, {0.9f, 0.43f});
    UI::VexmoorText::Literal(mark);
    UI::UiFactory::AddOutline(mark, {0.3f, 0.5f, 1, 0.5f}, {0, -2});

    Ui::Node& safe = UI::UiFactory::Rect("OpeningSafeArea", root, {0, 0}, {1, 1});
    safe.AddComponent<UI::SafeAreaFitter>();
    progress_ = &StartupProgressBar::Create(safe);

    // A frosted pill with a bright caption: a player looking for the way past the opening finds it at once.
    Ui::Button& skip = UI::UiFactory::FlatButton(
        "SkipOpening", root, "略過 ›", SkipFace, SkipRim, [this] { Skip(); }, {0.74f, 0.925f}, {0.965f, 0.972f}, {}, {},
        34, UI::UiSurfaceStyle::CommercialRounded, SkipInk);
    Ui::Node& skipPanel = skip.GetNode();
    skip.SetInteractable(false);
    Ui::Text& label = *skipPanel.FindChild("Label")->GetComponent<Ui::Text>();
    UI::GameLanguage::FitLine(label, 22);
    skip_ = &skip;
    actionLabel_ = &label;
    if (managed_) skipPanel.SetActive(false);
    GameAudioService::BeginBrandIntro();
    // Lets OnDestroy end the intro only if it was begun; a view destroyed before its content is
    // built never began it.
    introBegun_ = true;
    if (pendingPercent_ >= 0) progress_->Set(pendingPercent_, pendingMessage_);
}

void StartupSequence::OnDestroy() {
    Uncover();
    if (introBegun_) GameAudioService::EndBrandIntro();
}

// Gives the panel its black back and releases the scene's cover, but only if the cover is still
// this root. Repeated calls do nothing.
void StartupSequence::Uncover() {
    if (!covering_) return;
    covering_ = false;
    if (Ui::Graphic* panel = panel_.Get()) panel->SetRendererAlpha(1);
    Ui::Scene& scene = GetScene();
    if (scene.Cover() == root_.Get()) scene.SetCover(nullptr);
}

// Eases from a quarter of the strength to full over the rise, then pulses between 0.88 and 1 about
// every 1.8 seconds. Halfway up the rise s is 0.5, which gives 0.94 * 0.625 = 0.5875.
float StartupSequence::ArtworkAlpha(float elapsed) {
    const float a = Platform::Numbers::Clamp01(elapsed / ArtworkRiseSeconds);
    const float s = 3 * a * a - 2 * a * a * a;
    const float b = std::sin(std::max(0.0f, elapsed - ArtworkRiseSeconds) * 3.5f);
    return (0.94f + 0.06f * b) * (s + 0.25f * (1 - s));
}

int32_t StartupSequence::Percent() const { return progress_ ? progress_->Percent() : pendingPercent_; }

StartupProgressBar* StartupSequence::Progress() {
    EnsureBuilt();
    return progress_.Get();
}

Ui::Button* StartupSequence::SkipButton() {
    EnsureBuilt();
    return skip_.Get();
}

// Progress never goes back and stops at 99, leaving 100 to Complete and the unmanaged clock. After
// 40, a report of 25 keeps 40 but still shows its message.
void StartupSequence::Report(int32_t percent, std::string_view message) {
    if (closing_) return;
    if (!built_) {
        // Held until the view's content exists (from its second frame).
        pendingPercent_ = std::max(pendingPercent_, std::clamp(percent, 0, 99));
        if (!message.empty()) pendingMessage_ = std::string(message);
        return;
    }
    if (!progress_) return;
    progress_->Set(std::max(progress_->Percent(), std::min(percent, 99)), message);
}

// Keeps the percentage reached and turns the skip button into the retry button. Its press still
// goes to Skip, which runs the stored action only in a managed view.
void StartupSequence::Fail(std::string_view message, std::function<void()> retryAction) {
    if (closing_) return;
    EnsureBuilt();
    if (StartupProgressBar* bar = progress_.Get()) bar->Set(bar->Percent(), message);
    retry_ = std::move(retryAction);
    Ui::Button* button = skip_.Get();
    if (!button) return;
    Ui::Node& node = button->GetNode();
    if (Ui::Node* safe = root_ ? root_->Find("OpeningSafeArea") : nullptr) node.SetParent(safe);
    // Spans 136 to 226 above the bar's own baseline, clear of the bar, which is 110 high.
    node.Transform().Place({0.33f, 0.052f}, {0.67f, 0.052f}, {0, 136}, {0, 226});
    if (auto* image = node.GetComponent<Ui::Image>()) image->SetColor({0.118f, 0.325f, 0.620f, 1});
    if (Ui::Text* label = actionLabel_.Get()) {
        if (auto* local = label->GetNode().GetComponent<UI::VexmoorText>())
            local->SetSource("重新嘗試");
        else
            label->SetText("重新嘗試");
        label->SetColor({1, 1, 1, 1});
        label->SetFontSize(36);
    }
    node.SetActive(true);
    button->SetInteractable(true);
}

void StartupSequence::Complete(std::string_view message) {
    if (closing_) return;
    EnsureBuilt();
    if (Ui::Node* root = root_.Get()) root->SetAsLastSibling();
    if (StartupProgressBar* bar = progress_.Get()) bar->Set(100, message);
    Finish();
}

void StartupSequence::Finish() {
    if (closing_) return;
    closing_ = true;
    // The panel stays the cover until the fade begins: the screen beneath shows only from then on.
    if (Ui::Button* b = skip_.Get()) {
        b->SetInteractable(false);
        b->GetNode().SetActive(false);
    }
    // A managed view spends one Update still opaque before its fade starts.
    fadeWait_ = managed_ ? 1 : 0;
    fadeElapsed_ = 0;
}

void StartupSequence::Skip() {
    if (!managed_) {
        if (elapsed_ >= SkipAfterSeconds && !closing_) Finish();
        return;
    }
    if (closing_ || !retry_) return;
    // The action is taken out and the button hidden before the call, so a retry that fails at once
    // can store a new action through Fail and show the button again.
    auto retry = std::move(retry_);
    retry_ = nullptr;
    if (Ui::Button* b = skip_.Get()) b->GetNode().SetActive(false);
    retry();
}

void StartupSequence::Update(float dt) {
    if (closing_) {
        if (fadeWait_ > 0) {
            --fadeWait_;
            return;
        }
        fadeElapsed_ += dt;
        const float length = managed_ ? ManagedFadeSeconds : UnmanagedFadeSeconds;
        const float alpha = std::max(0.0f, 1 - fadeElapsed_ / length);
        // The panel was made transparent while it covered, so its black must return before the
        // group starts to fade.
        if (alpha < 1) Uncover();
        if (Ui::CanvasGroup* g = group_.Get()) g->SetAlpha(alpha);
        if (fadeElapsed_ >= length)
            if (Ui::Node* root = root_.Get()) root->Destroy();
        return;
    }
    // The first frame shows the black panel alone: the artwork and the texts, whose fonts take time
    // to open, come from the second frame on, so that the window shows at once.
    if (++updates_ >= 2) EnsureBuilt();
    if (!built_) return;
    // Time counts only once the content exists, so the bare first frame does not shorten the
    // opening.
    elapsed_ += dt;
    // Colours reach the screen in 8 bits: an alpha step finer than that would redraw the same picture.
    if (Ui::Graphic* art = artwork_.Get()) art->SetRendererAlpha(std::round(ArtworkAlpha(elapsed_) * 255) / 255);
    if (!managed_)
        if (Ui::Button* b = skip_.Get(); b && elapsed_ >= SkipAfterSeconds) b->SetInteractable(true);
    // The sound is loaded on the first frame after the opening shows, so that it never delays it.
    if (!soundLoaded_ && elapsed_ > 0) {
        sound_ = Loader() ? Loader()() : DefaultSound();
        // Set even when no clip came back: the load is not tried again, and the cue then passes in
        // silence.
        soundLoaded_ = true;
    }
    if (!cuePlayed_ && soundLoaded_ && elapsed_ >= CueAtSeconds) {
        cuePlayed_ = true;
        if (sound_) GameAudioService::PlayBrandSting(sound_);
    }
    // The unmanaged view waits for the sound load as well as the clock before it closes.
    if (!managed_ && soundLoaded_) {
        if (StartupProgressBar* bar = progress_.Get()) bar->Set(100, "正在載入…");
        if (elapsed_ >= UnmanagedSeconds) Finish();
    }
}

void StartupSequence::LateUpdate(float) {
    Ui::Node* root = root_.Get();
    // The opaque panel hides what is built beneath it, which then needs no drawing.
    const Ui::CanvasGroup* group = group_.Get();
    // Covering needs full opacity from both the view's own group and the group alpha computed for
    // the root; otherwise the screen beneath would still show through.
    if (!closing_ && root && group && group->Alpha() >= 1 && Ui::CanvasGroup::GroupAlpha(*root) >= 1 && !covering_) {
        covering_ = true;
        GetScene().SetCover(root);
        // While it covers, its black is the screen's own clear colour: the panel still takes the
        // touches meant for what is beneath, and the first frame is a bare clear.
        if (Ui::Graphic* panel = panel_.Get()) panel->SetRendererAlpha(0);
    }
    if (!managed_) return;
    // Keeps a managed opening above screens added while it loads, and reorders only when it is not
    // already last.
    if (root && root->Parent() && root->SiblingIndex() != static_cast<int>(root->Parent()->ChildCount()) - 1)
        root->SetAsLastSibling();
}

} // namespace Pelloran::Screens::Opening
