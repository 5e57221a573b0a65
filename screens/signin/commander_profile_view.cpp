/*
 * Puts a backdrop and a card of input controls on a given node and handles the card's input. Build
 * creates the widgets and one shared Card record pointing at them, then calls Refresh, which
 * applies the chosen language to the texts. A language key changes the selection and calls Refresh
 * again; the confirm key starts SubmitCard, which locks the card, awaits the submit function,
 * shows its message if there is one and unlocks. After the await the widgets are looked up again
 * through their Refs and tested for null.
 */
#include "screens/signin/commander_profile_view.h"

#include <array>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/text.h"
#include "screens/signin/login_screen_view.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/label_group_fit.h"
#include "ui/kit/language_globe.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/unit_collection_visual_assets.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::SignIn {

namespace {

namespace Ui = Platform::Canvas;
using Platform::Vector2;
using UI::CrystalUi;
using UI::GameLanguage;

constexpr Platform::Color FieldColor{0.96f, 0.93f, 0.83f, 1};
// Dark inks on the cream field, a gilt rim around it.
constexpr Platform::Color FieldInk{0.13f, 0.08f, 0.2f, 1};
constexpr Platform::Color FieldHintInk{0.4f, 0.35f, 0.3f, 1};
constexpr Platform::Color FieldRim{0.87f, 0.63f, 0.27f, 1};
// Style numbers handed to CrystalUi. Refresh gives Gold to the selected language key and Plain to
// the others, and takes the label's ink from the same number.
constexpr int Plain = 0;
constexpr int Gold = 2;

// The card's widgets and its one piece of state, shared by its handlers.
struct Card {
    Ui::Ref<Ui::InputField> input;
    // A language code, not a display name. It starts as the current language, is replaced by a
    // language key, and goes to both submit and the random-name call.
    std::string selected;
    Ui::Ref<Ui::Text> title, nameCaption, languageCaption, hint, placeholder;
    Ui::Ref<Ui::Button> random, confirm;
    // Sits on the card's body, so one switch covers the controls below it while a submission runs.
    Ui::Ref<Ui::CanvasGroup> controls;
    std::array<Ui::Ref<Ui::Button>, GameLanguage::Codes.size()> options;
    CommanderProfileView::Submit submit;
};

void SetLabel(Ui::Button* button, std::string_view text) {
    if (button) CrystalUi::Label(*button).SetText(GameLanguage::Translate(text));
}

// Select comes first because the Translate calls are given no language and depend on the current
// one. A choice therefore applies to the game at once, before anything is submitted.
void Refresh(Card& card) {
    GameLanguage::Select(card.selected);
    if (auto* t = card.title.Get()) t->SetText(GameLanguage::Translate("建立個人檔案"));
    if (auto* t = card.nameCaption.Get()) t->SetText(GameLanguage::Translate("請輸入指揮官名稱"));
    if (auto* t = card.languageCaption.Get()) t->SetText(GameLanguage::Translate("請選擇語言"));
    SetLabel(card.random.Get(), "隨機取名");
    SetLabel(card.confirm.Get(), "確定");
    if (auto* t = card.placeholder.Get()) t->SetText(GameLanguage::Translate(CommanderProfileView::PlaceholderText));
    // A message from an earlier submission would still be in the previous language, so a language
    // change drops it.
    if (auto* t = card.hint.Get()) t->SetText("");
    // options and Codes share an index. Surface and ink are both set on each pass, so the key that
    // was gold goes back to plain.
    for (size_t i = 0; i < card.options.size(); ++i)
        if (auto* b = card.options[i].Get()) {
            const int style = GameLanguage::Codes[i] == card.selected ? Gold : Plain;
            if (auto* image = b->GetNode().GetComponent<Ui::Image>()) CrystalUi::Surface(*image, style);
            CrystalUi::Label(*b).SetColor(CrystalUi::InkOn(style));
        }
}

// Takes the shared pointer by value so that the coroutine's frame owns the Card across the await,
// even if the confirm button and its handler are destroyed meanwhile.
Platform::Task<void> SubmitCard(std::shared_ptr<Card> card) {
    Ui::Button* confirm = card->confirm.Get();
    // The disabled confirm button doubles as the mark of a running submission: a second call
    // during the await returns here without submitting again.
    if (!confirm || !confirm->IsInteractable()) co_return;
    if (auto* group = card->controls.Get()) group->SetInteractable(false);
    confirm->SetInteractable(false);
    const std::string name = card->input ? card->input->GetText() : std::string();
    std::optional<std::string> answer;
    bool failed = false;
    // Covers both the call to submit and the awaited task, so a standard exception from either
    // shows FailedText and still reaches the unlocking below.
    try {
        Platform::Task<std::optional<std::string>> pending = card->submit(name, card->selected);
        answer = co_await pending;
    } catch (const std::exception&) {
        failed = true;
    }
    // No answer, or an empty one, leaves the hint as it was.
    if (auto* hint = card->hint.Get()) {
        if (failed)
            hint->SetText(GameLanguage::Translate(CommanderProfileView::FailedText));
        else if (answer && !answer->empty())
            hint->SetText(GameLanguage::Translate(*answer));
    }
    if (auto* group = card->controls.Get()) group->SetInteractable(true);
    // Looked up again rather than reusing the pointer taken before the await, which may no longer
    // be valid.
    if (auto* b = card->confirm.Get()) b->SetInteractable(true);
}

// Creates the text empty: Refresh fills the title and the two captions, while the hint stays blank
// until a submission answers.
Ui::Text& Caption(std::string name, Ui::Node& parent, float size, Vector2 min, Vector2 max, Ui::TextAnchor anchor) {
    return UI::LobbyChrome::Label(std::move(name), parent, "", size, CrystalUi::Ink(), min, max, anchor);
}

} // namespace

void CommanderProfileView::Build(Ui::Node& root, Submit submit) {
    auto card = std::make_shared<Card>();
    card->submit = std::move(submit);
    card->selected = GameLanguage::Current();

    // The sign-in screen's sky and crest, so the first card reads as the same game: the name and the
    // crest above the card, the star gate with its hero balls below it.
    Ui::Node& sky = UI::UiFactory::Rect(std::string(BackdropName), root, {0, 0}, {1, 1});
    Ui::Node& gate = UI::UiFactory::Rect("StarGate", sky, {0, 0}, {1, 1});
    auto& drawn = gate.AddComponent<LoginStarGate>();
    drawn.SetRaycastTarget(false);
    drawn.SetGate(GateCentre, GateRadius);
    // Enveloping keeps the aspect ratio while covering the whole parent, so the drawing runs past
    // two edges instead of stretching.
    auto& fitter = gate.AddComponent<Ui::AspectRatioFitter>();
    fitter.SetAspectRatio(LoginStarGate::AspectRatio);
    fitter.SetAspectMode(Ui::AspectRatioFitter::AspectMode::EnvelopeParent);
    LoginScreenView::BuildTitle(sky);

    // The corners are fractions of the root, y growing upward. Widgets on the body use fractions
    // of the card, so moving the card carries them along.
    Ui::Image& face = CrystalUi::Card(std::string(CardName), root, {0.065f, 0.245f}, {0.935f, 0.772f}, Plain);
    Ui::Node& body = face.GetNode();
    card->controls = &body.AddComponent<Ui::CanvasGroup>();
    // A title between two stars and captions led by their icons: the first card a player fills in reads
    // as part of the game, not a form.
    card->title = &Caption("Title", body, 52, {0.19f, 0.82f}, {0.81f, 0.96f}, Ui::TextAnchor::MiddleCenter);
    GameLanguage::FitLine(*card->title.Get(), 30);
    UI::LobbyChrome::Icon(body, UI::LobbyIcon::Star, {0.08f, 0.845f}, {0.17f, 0.935f});
    UI::LobbyChrome::Icon(body, UI::LobbyIcon::Star, {0.83f, 0.845f}, {0.92f, 0.935f});
    UI::LobbyChrome::Icon(body, UI::LobbyIcon::Shield, {0.065f, 0.715f}, {0.13f, 0.785f});
    card->nameCaption = &Caption("NameCaption", body, 32, {0.145f, 0.7f}, {0.94f, 0.8f}, Ui::TextAnchor::MiddleLeft);

    Ui::Image& panel = UI::UiFactory::Panel(std::string(FieldName), body, FieldColor, {0.065f, 0.57f}, {0.68f, 0.7f});
    UI::UnitCollectionVisualAssets::ApplyRounded(panel);
    UI::UiFactory::AddOutline(panel, FieldRim, {3, -3});
    Ui::Text& entered = UI::UiFactory::Text("EnteredName", panel.GetNode(), "", 32, FieldInk,
                                            Ui::TextAnchor::MiddleLeft, {0.05f, 0.02f}, {0.95f, 0.98f});
    // Typed text is shown literally, not parsed as markup.
    entered.SetRichText(false);
    Ui::Text& placeholder = UI::UiFactory::Text("Placeholder", panel.GetNode(), "", 28, FieldHintInk,
                                                Ui::TextAnchor::MiddleLeft, {0.05f, 0.02f}, {0.95f, 0.98f});
    GameLanguage::FitLine(placeholder, 16);
    card->placeholder = &placeholder;
    auto& input = panel.GetNode().AddComponent<Ui::InputField>();
    input.SetTargetGraphic(&panel);
    input.SetTextComponent(&entered);
    input.SetPlaceholder(&placeholder);
    input.SetCharacterLimit(FieldLimit);
    input.SetLineType(Ui::InputField::LineType::SingleLine);
    UI::VexmoorText::SynchronizeInput(input);
    // Markup and control characters never reach a name; every script does.
    input.SetOnValidateInput([](const std::string&, size_t, char32_t c) -> char32_t {
        // Returning 0 drops the character. Tab (0x09) and U+0085 are dropped, while U+00A0, the
        // first code past the second control range, is kept.
        if (c == U'<' || c == U'>' || c < 0x20 || (c >= 0x7F && c < 0xA0)) return 0;
        return c;
    });
    card->input = &input;

    // The random and language handlers hold the Card weakly and do nothing once it is gone.
    std::weak_ptr<Card> weak = card;
    card->random = &CrystalUi::Button(
        "RandomCommanderName", body, "隨機取名", {0.69f, 0.57f}, {0.94f, 0.7f},
        [weak] {
            if (auto c = weak.lock(); c && c->input) c->input->SetText(GameLanguage::RandomCommanderName(c->selected));
        },
        Plain, 28);
    Ui::Node& globe = UI::UiFactory::Rect("LanguageGlobe", body, {0.065f, 0.49f}, {0.13f, 0.56f});
    globe.AddComponent<UI::LanguageGlobe>().SetRaycastTarget(false);
    card->languageCaption =
        &Caption("LanguageCaption", body, 32, {0.145f, 0.48f}, {0.94f, 0.57f}, Ui::TextAnchor::MiddleLeft);
    card->hint =
        &Caption(std::string(HintName), body, 22, {0.055f, 0.15f}, {0.945f, 0.23f}, Ui::TextAnchor::MiddleCenter);
    // The card's handlers hold it; the confirm button keeps it as long as the card exists.
    card->confirm = &CrystalUi::Button(
        std::string(ConfirmName), body, "確定", {0.2f, 0.035f}, {0.8f, 0.15f}, [card] { SubmitCard(card); }, Gold, 38);
    // Lays the keys out in three columns and two rows. Index 4 is column 1 of the lower row: left
    // 0.358, right 0.64, bottom 0.235, top 0.344. Each index from 3 up uses the lower row, so a
    // seventh code would cover the key at index 3 unless the layout changes.
    for (size_t i = 0; i < GameLanguage::Codes.size(); ++i) {
        const float left = static_cast<float>(i % 3) * 0.298f + 0.06f;
        const float bottom = i < 3 ? 0.355f : 0.235f;
        const std::string code(GameLanguage::Codes[i]);
        card->options[i] = &CrystalUi::Button(
            "Language_" + code, body, GameLanguage::Names[i], {left, bottom}, {left + 0.282f, bottom + 0.109f},
            [weak, code] {
                if (auto c = weak.lock()) {
                    c->selected = code;
                    Refresh(*c);
                }
            },
            Plain, 30);
    }
    std::vector<Ui::Text*> names;
    for (Ui::Ref<Ui::Button>& option : card->options)
        if (Ui::Button* button = option.Get()) names.push_back(&CrystalUi::Label(*button));
    // The six language keys are one set: one size for all names.
    UI::LabelGroupFit::Bind(body, names);
    // Runs last because it skips unset Refs: a widget stored after this call would keep its
    // untranslated or empty text.
    Refresh(*card);
}

} // namespace Pelloran::Screens::SignIn
