/*
 * Builds the modal editors for a player's self-introduction, avatar and name. The first two share
 * a frame from Create, with title, feedback line and cancel button, and add their own fields and
 * save button. Each control they register goes into one list, which SetBusy uses to lock or unlock
 * the whole dialog around a save. The save handlers only pass the chosen value to the caller, who
 * reports progress or failure back through SetBusy. The rename modal stands apart: it keeps its
 * own shared state and locks itself for good at the first confirm.
 */
#include "screens/social/profile_edit_dialog.h"

#include <algorithm>
#include <set>
#include <utility>

#include "core/profile/player_name_policy.h"
#include "core/profile/player_presentation_policy.h"
#include "core/units/unit_definition.h"
#include "platform/base/event.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/layout.h"
#include "platform/crypto/unicode_normalization.h"
#include "screens/collection/owned_unit_grid_view.h"
#include "screens/commerce_kit/commerce_ui.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_transition.h"
#include "ui/kit/unit_collection_visual_assets.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Social {

namespace {

namespace Ui = Platform::Canvas;
using Core::Profile::PlayerNamePolicy;
using Core::Profile::PlayerPresentationPolicy;
using Platform::Color;
using Platform::Vector2;
using UI::CrystalUi;
using UI::GameLanguage;
using UI::UiFactory;
using UI::VexmoorText;

// Style numbers for CrystalUi surfaces and inks. In the avatar picker Gold marks the selected hero
// and Plain the rest.
constexpr int Plain = 0;
constexpr int Gold = 2;
constexpr Color OverlayTint{0.04f, 0.09f, 0.2f, 0.65f};
constexpr Color FieldFill{0.93f, 0.98f, 1, 1};
// A cool rim so the pale field reads against the pale crystal card.
constexpr Color FieldRim{0.52f, 0.66f, 0.86f, 0.9f};
constexpr Color White{1, 1, 1, 1};

// The pale field takes the dark ink of the gold buttons; the card's own inks are for its dark face.
Color FieldInk() { return CrystalUi::InkOn(Gold); }
// The typed text's ink at 55 % opacity, so a placeholder is not mistaken for a value.
Color FieldHint() {
    Color ink = FieldInk();
    ink.a = 0.55f;
    return ink;
}

// A kit text in the card's ink that shrinks to fit its box.
Ui::Text& Label(std::string name, Ui::Node& parent, std::string_view value, float size, Vector2 min, Vector2 max,
                Ui::TextAnchor anchor, Color color = CrystalUi::Ink()) {
    Ui::Text& text = UI::LobbyChrome::Label(std::move(name), parent, value, size, color, min, max, anchor);
    // The lower bound is 60 % of the size, cut to a whole number: a size of 24 may shrink to 14, a
    // size of 38 to 22.
    text.SetBestFit(true, static_cast<int32_t>(size * 0.6f), static_cast<int32_t>(size));
    return text;
}

// A label whose text is made from data, made again after a language change.
void Show(Ui::Text* text, std::function<std::string()> make) {
    if (text) VexmoorText::Reformat(*text, std::move(make));
}

// Finds the text by its node name, "Label". Answers null when there is no such node or it has no
// text, which Show accepts.
Ui::Text* ButtonLabel(Ui::Button& button) {
    Ui::Node* node = button.GetNode().FindDescendant("Label");
    return node ? node->GetComponent<Ui::Text>() : nullptr;
}

// The avatar picker's one piece of state and the choices it repaints.
struct AvatarPicker {
    // The id of the hero now marked, not yet saved. The choice buttons write it and the save
    // button reads it through the same shared picker.
    std::string selected;
    struct Choice {
        // Shared ownership keeps the hero's definition alive for as long as the picker can repaint
        // it.
        std::shared_ptr<const Core::Units::UnitDefinition> hero;
        Ui::Ref<Ui::Button> button;
        Ui::Ref<Ui::Text> name;
        Ui::Ref<Collection::CollectionCardClickGuard> guard;
    };
    // In the order of the hero list, one entry for each hero. The click handlers find their entry
    // by index, so entries must not be removed or reordered.
    std::vector<Choice> choices;

    // Restyles the whole list from the selected id, so the previous choice loses its gold without
    // being remembered. A button that no longer exists is skipped.
    void Paint() {
        for (const Choice& c : choices) {
            Ui::Button* button = c.button.Get();
            if (!button) continue;
            const int style = c.hero->Id() == selected ? Gold : Plain;
            if (auto* image = button->GetNode().GetComponent<Ui::Image>()) CrystalUi::Surface(*image, style);
            if (auto* name = c.name.Get()) name->SetColor(CrystalUi::InkOn(style));
        }
    }
};

// The rename modal's state: it submits once and never returns to editing.
struct RenameState {
    // Set by the first confirm and not cleared afterwards, so another try needs a newly built
    // modal.
    bool submitting = false;
    Ui::Ref<Ui::InputField> input;
    Ui::Ref<Ui::Button> confirm;
    PlayerNameModalContext context;
};

} // namespace

// Makes the common frame and leaves the band between title and feedback line free for the caller's
// fields. The cancel button's handler holds the dialog strongly, which keeps it alive after the
// caller drops its pointer; handlers added later hold it weakly.
std::shared_ptr<ProfileEditDialog> ProfileEditDialog::Create(Ui::Node& root, std::string_view title, Action cancel) {
    auto dialog = std::make_shared<ProfileEditDialog>();
    Ui::Image& overlay = UiFactory::Panel(std::string(OverlayName), root, OverlayTint, {0, 0}, {1, 1});
    dialog->Root = &overlay.GetNode();
    Ui::Image& card =
        CrystalUi::Card(std::string(PanelName), overlay.GetNode(), {0.035f, 0.07f}, {0.965f, 0.93f}, Plain);
    dialog->panel = &card;
    Ui::Node& body = card.GetNode();
    Label("EditorTitle", body, title, 38, {0.05f, 0.9f}, {0.95f, 0.98f}, Ui::TextAnchor::MiddleCenter);
    dialog->feedback =
        &Label(std::string(FeedbackName), body, "", 24, {0.06f, 0.11f}, {0.94f, 0.18f}, Ui::TextAnchor::MiddleCenter);
    Ui::Button& close = CrystalUi::Button(
        std::string(CancelName), body, "取消", {0.06f, 0.025f}, {0.46f, 0.105f},
        [dialog, cancel = std::move(cancel)] {
            // Cancel is ignored while a save is running. Otherwise it only calls the action;
            // taking the overlay away is left to that action.
            if (!dialog->busy_ && cancel) cancel();
        },
        Plain, 29);
    // Registered so that SetBusy can lock it. A control added to the dialog but not to this list
    // would stay usable during a save.
    dialog->controls.emplace_back(&close);
    UI::UiTransition::Enter(overlay.GetNode(), &body, UI::UiTransitionKind::Modal);
    return dialog;
}

// Makes a rounded field on the card and registers it for SetBusy. The box is given as left,
// bottom, right and top fractions of the card.
Ui::InputField& ProfileEditDialog::Input(std::string name, std::string_view value, std::string_view placeholder,
                                         float l, float b, float r, float t, bool multiline, int32_t limit) {
    Ui::Image& field = UiFactory::Panel(std::move(name), panel->GetNode(), FieldFill, {l, b}, {r, t});
    UI::UnitCollectionVisualAssets::ApplyRounded(field);
    UiFactory::AddOutline(field, FieldRim, {2, -2});
    const Ui::TextAnchor anchor = multiline ? Ui::TextAnchor::UpperLeft : Ui::TextAnchor::MiddleLeft;
    Ui::Text& typed =
        UiFactory::Text("InputText", field.GetNode(), "", 28, FieldInk(), anchor, {0.035f, 0.05f}, {0.965f, 0.95f});
    Ui::Text& hint = UiFactory::Text("Placeholder", field.GetNode(), placeholder, 27, FieldHint(), anchor,
                                     {0.035f, 0.05f}, {0.965f, 0.95f});
    auto& input = field.GetNode().AddComponent<Ui::InputField>();
    // The field, its typed text and its hint are separate nodes, so they have to be tied to the
    // input by hand.
    input.SetTargetGraphic(&field);
    input.SetTextComponent(&typed);
    input.SetPlaceholder(&hint);
    VexmoorText::SynchronizeInput(input);
    input.SetLineType(multiline ? Ui::InputField::LineType::MultiLineNewline : Ui::InputField::LineType::SingleLine);
    input.SetCharacterLimit(limit);
    // The starting value goes in last, once labels, line type and limit are in place.
    input.SetText(value);
    controls.emplace_back(&input);
    return input;
}

// Adds the text field, a live character count and the save button to the common frame. The region
// is not editable here, but it is checked and saved together with the text.
std::shared_ptr<ProfileEditDialog> ProfileEditDialog::Biography(Ui::Node& root,
                                                                const Core::Profile::PlayerProfile& profile,
                                                                Action cancel, SaveBiography save) {
    auto dialog = Create(root, "編輯個人資訊", std::move(cancel));
    Ui::Node& body = dialog->panel->GetNode();
    Label("BiographyCaption", body, "自我介紹（最多 100 字）", 28, {0.06f, 0.59f}, {0.94f, 0.67f},
          Ui::TextAnchor::MiddleLeft);
    // The field itself stops at BiographyCharacterLimit, while the count below is measured against
    // PlayerPresentationPolicy::BiographyLimit. The two are separate limits and are not measured
    // the same way.
    Ui::InputField& input = dialog->Input(std::string(BiographyInputName), profile.Biography, "向其他玩家介紹自己…",
                                          0.06f, 0.29f, 0.94f, 0.59f, true, BiographyCharacterLimit);
    Ui::Text& count = VexmoorText::Literal(Label(std::string(BiographyCountName), body, "", 24, {0.06f, 0.22f},
                                                 {0.94f, 0.28f}, Ui::TextAnchor::MiddleRight));
    // Counted in what a reader sees as characters: an emoji of two code units is one.
    auto refresh = [label = Ui::Ref<Ui::Text>(&count)](const std::string& text) {
        if (auto* l = label.Get())
            l->SetText(std::to_string(Platform::Crypto::Unicode::CountTextElements(text)) + " / " +
                       std::to_string(PlayerPresentationPolicy::BiographyLimit));
    };
    // The field received its value before anything listened to it, so the first count has to be
    // written by hand.
    refresh(input.GetText());
    input.OnValueChanged().Subscribe(refresh).Release();

    // The region is copied when the dialog is built, so a save sends the one the profile had then,
    // after normalization.
    Ui::Button& store = CrystalUi::Button(
        std::string(SaveName), body, "儲存", {0.54f, 0.025f}, {0.94f, 0.105f},
        [weak = std::weak_ptr<ProfileEditDialog>(dialog), field = Ui::Ref<Ui::InputField>(&input),
         region = profile.Region, save = std::move(save)] {
            auto d = weak.lock();
            Ui::InputField* typed = field.Get();
            // Does nothing when the dialog or its field is gone, or while an earlier save is still
            // running.
            if (!d || d->Busy() || !typed) return;
            std::string bio, place;
            // Only the normalized text and region reach the save action. A refused text stays in
            // the field so the player can correct it.
            if (PlayerPresentationPolicy::TryNormalize(typed->GetText(), region, bio, place)) {
                if (save) save(bio, place);
            } else {
                // The dialog is not busy at this point, so this call serves to show the reason and
                // leaves the controls usable.
                d->SetBusy(false, RefusedBiography);
            }
        },
        Gold, 29);
    dialog->controls.emplace_back(&store);
    return dialog;
}

// Lists the heroes the player may wear as an avatar, in the order of the unit list. The default
// avatar needs no unlocking, but it too appears only if the unit list holds it.
std::vector<std::shared_ptr<const Core::Units::UnitDefinition>>
ProfileEditDialog::AvatarChoices(const Core::Profile::PlayerProfile& profile,
                                 const Core::Profile::UnitDefinitionList& units) {
    std::vector<std::shared_ptr<const Core::Units::UnitDefinition>> heroes;
    std::set<std::string, std::less<>> seen;
    const auto& unlocked = profile.UnlockedUnits;
    for (const auto& unit : units) {
        if (!unit) continue;
        const std::string& id = unit->Id();
        const bool allowed = id == PlayerPresentationPolicy::DefaultAvatar ||
                             std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end();
        // The insert fails for an id already taken, so the first of several equal ids wins: A, B,
        // A with both unlocked gives A, B.
        if (allowed && seen.insert(id).second) heroes.push_back(unit);
    }
    return heroes;
}

// Shows the allowed heroes as rows of buttons in a scrolling list. Pressing one only moves the
// mark and changes the feedback line; the save button hands the marked id to the caller.
std::shared_ptr<ProfileEditDialog> ProfileEditDialog::Avatar(Ui::Node& root,
                                                             const Core::Profile::PlayerProfile& profile,
                                                             const Core::Profile::UnitDefinitionList& units,
                                                             const UI::PlayerAvatarView::LookResolver& resolve,
                                                             Action cancel, SaveAvatar save) {
    auto dialog = Create(root, "選擇頭像", std::move(cancel));
    Ui::Node& body = dialog->panel->GetNode();
    auto picker = std::make_shared<AvatarPicker>();
    // A profile without an avatar starts on the default one. If the starting id is not among the
    // choices, no button is gold, and the id stays selected until a hero is pressed.
    picker->selected =
        profile.AvatarUnitId.empty() ? std::string(PlayerPresentationPolicy::DefaultAvatar) : profile.AvatarUnitId;

    Ui::Node& host = UiFactory::Rect("AvatarChoices", body, {0.02f, 0.2f}, {0.98f, 0.89f});
    Ui::Node& content = CommerceKit::CommerceUi::ScrollContent(host, "AvatarScroll", true);
    // The scroll component is looked for on the content's parent, and is null when it is not
    // there. The click guards below are configured with it.
    Ui::ScrollRect* scroll = content.Parent() ? content.Parent()->GetComponent<Ui::ScrollRect>() : nullptr;

    const auto heroes = AvatarChoices(profile, units);
    // The lookup owns a copy of the list, so the bare pointers it answers stay valid for as long
    // as the lookup itself does.
    const UI::PlayerAvatarView::HeroLookup lookup =
        [heroes](std::string_view id) -> const Core::Units::UnitDefinition* {
        for (const auto& hero : heroes)
            if (hero->Id() == id) return hero.get();
        return nullptr;
    };
    std::weak_ptr<ProfileEditDialog> weak = dialog;
    Ui::Node* row = nullptr;
    for (size_t i = 0; i < heroes.size(); ++i) {
        const size_t k = i % ChoicesPerRow;
        // The first hero always has column 0, so a row exists before any button is put into it.
        if (k == 0) {
            row = &UiFactory::Rect("AvatarRow" + std::to_string(i / ChoicesPerRow), content, {0, 1}, {1, 1});
            row->AddComponent<Ui::LayoutElement>().SetPreferredHeight(RowHeight);
        }
        const auto& hero = heroes[i];
        // Each column takes a quarter of the row less a small gap: column 3 runs from 0.758 to
        // 0.992. A fifth column would fall outside the row, so this step and ChoicesPerRow must
        // change together.
        const float left = 0.25f * static_cast<float>(k);
        const int style = hero->Id() == picker->selected ? Gold : Plain;
        // The handler captures the index and not the entry, because the entry is added further
        // down, after the button exists, and the list may move its entries as it grows.
        Ui::Button& button = CrystalUi::Button(
            std::string(ChoicePrefix) + hero->Id(), *row, "", {left + 0.008f, 0}, {left + 0.242f, 1},
            [weak, picker, hero, i] {
                auto d = weak.lock();
                if (!d || d->Busy()) return;
                // A press that ends a drag of the list only scrolls.
                if (auto* guard = picker->choices[i].guard.Get(); guard && !guard->CanClick()) return;
                picker->selected = hero->Id();
                picker->Paint();
                // A hero without a display name is announced by its id. The untranslated text is
                // captured and translated inside the function, so the line can follow a language
                // change.
                const std::string source = hero->DisplayName().empty() ? hero->Id() : hero->DisplayName();
                d->ShowFeedback(
                    [source] { return GameLanguage::Format("已選擇：{0}", GameLanguage::Translate(source)); });
            },
            style, 30);
        auto& guard = button.GetNode().AddComponent<Collection::CollectionCardClickGuard>();
        guard.Configure(scroll);
        UI::PlayerAvatarView::Build(button.GetNode(), hero->Id(), lookup, resolve, {0.06f, 0.27f}, {0.94f, 0.96f}, "");
        Ui::Text& name =
            Label("AvatarName", button.GetNode(), hero->DisplayName().empty() ? hero->Id() : hero->DisplayName(), 24,
                  {0.03f, 0.025f}, {0.97f, 0.25f}, Ui::TextAnchor::MiddleCenter, CrystalUi::InkOn(style));
        GameLanguage::FitLine(name, 14);
        // Must run exactly once per hero and in loop order, or the index held by the click handler
        // would point to another hero's guard.
        picker->choices.push_back({hero, &button, &name, &guard});
        dialog->controls.emplace_back(&button);
    }
    // Stands in the feedback line until the first choice or a SetBusy message takes its place.
    dialog->ShowFeedback([] { return GameLanguage::Translate("選擇已解鎖的英雄作為頭像"); });

    Ui::Button& use = CrystalUi::Button(
        std::string(SaveName), body, "使用頭像", {0.54f, 0.025f}, {0.94f, 0.105f},
        [weak, picker, save = std::move(save)] {
            auto d = weak.lock();
            if (!d || d->Busy()) return;
            // Hands over the marked id even if it is the one the dialog opened with; no comparison
            // with the profile is made.
            if (save) save(picker->selected);
        },
        Gold, 29);
    dialog->controls.emplace_back(&use);
    return dialog;
}

// Locks or unlocks the registered controls and shows the message. Once the dialog's nodes are gone
// it does nothing, so an answer that arrives after closing is harmless to call in with.
void ProfileEditDialog::SetBusy(bool busy, std::string_view message) {
    if (!Root.Get()) return;
    // The flag backs up the disabled controls: the handlers test it themselves before they act.
    busy_ = busy;
    for (const auto& control : controls)
        if (auto* c = control.Get()) c->SetInteractable(!busy);
    // The message is only a view of the caller's text, while the feedback function may run again
    // much later, so it needs its own copy.
    const std::string source(message);
    ShowFeedback([source] { return GameLanguage::Translate(source); });
}

void ProfileEditDialog::ShowFeedback(std::function<std::string()> make) { Show(feedback.Get(), std::move(make)); }

// Judges each character alone, whatever the text and position: 0 refuses it, the character itself
// lets it in.
char32_t PlayerNameModalView::ValidateCharacter(const std::string&, size_t, char32_t character) {
    // Angle brackets delimit rich text tags, so they are kept out of names.
    if (character == U'<' || character == U'>') return 0;
    // Refuses both blocks of control characters, 0x00 to 0x1F and 0x7F to 0x9F. A character such
    // as 0xA0 passes.
    if (character < 0x20 || (character >= 0x7F && character < 0xA0)) return 0;
    return character;
}

// Builds the rename modal over the root and answers that same root, not the modal's node. The
// context is moved into a shared state: the cancel button's handler owns it, the confirm button's
// handler only watches it.
Ui::Node& PlayerNameModalView::Build(Ui::Node& root, PlayerNameModalContext context) {
    auto state = std::make_shared<RenameState>();
    state->context = std::move(context);
    const int32_t cost = PlayerNamePolicy::RenameDiamondCost;
    // The balance is read once, so the price line keeps showing what the player had when the modal
    // was built.
    const int32_t diamonds = state->context.CurrentDiamonds;

    Ui::Image& modal = UiFactory::Panel(std::string(ModalName), root, {0.01f, 0.01f, 0.04f, 0.92f}, {0, 0}, {1, 1});
    // Moved behind its siblings in order, so that it is drawn over them.
    modal.GetNode().SetAsLastSibling();
    Ui::Image& card =
        UiFactory::RoyalCard("RenameDialog", modal.GetNode(), UI::OrluneUi::Surface(), UI::OrluneUi::Gold(),
                             {0.075f, 0.285f}, {0.925f, 0.73f}, {}, {}, UI::UiSurfaceStyle::CommercialRounded);
    Ui::Node& body = card.GetNode();
    GameLanguage::FitLine(UiFactory::DisplayText("Title", body, "變更玩家名字", 43, White, Ui::TextAnchor::MiddleCenter,
                                                 {0.06f, 0.78f}, {0.94f, 0.95f}),
                          26);
    Ui::Text& price = UiFactory::Text("Cost", body, "", 28, {0.72f, 0.88f, 1, 1}, Ui::TextAnchor::MiddleCenter,
                                      {0.06f, 0.66f}, {0.94f, 0.79f});
    GameLanguage::FitLine(price, 16);
    Show(&price,
         [cost, diamonds] { return GameLanguage::Format("每次變更需要 ◆ {0}　目前 ◆ {1:N0}", cost, diamonds); });

    Ui::Image& field =
        UiFactory::FramedPanel(std::string(InputName), body, {0.035f, 0.055f, 0.14f, 1}, {0.45f, 0.72f, 1, 1},
                               {0.09f, 0.43f}, {0.91f, 0.64f}, {}, {}, UI::UiSurfaceStyle::CommercialRounded);
    Ui::Text& typed = UiFactory::Text("InputText", field.GetNode(), "", 34, White, Ui::TextAnchor::MiddleLeft,
                                      {0.045f, 0.08f}, {0.955f, 0.92f});
    // Names are shown exactly as typed and never read as markup.
    typed.SetRichText(false);
    Ui::Text& hint = UiFactory::Text("Placeholder", field.GetNode(), "輸入新的名字", 31, {0.56f, 0.6f, 0.76f, 0.75f},
                                     Ui::TextAnchor::MiddleLeft, {0.045f, 0.08f}, {0.955f, 0.92f});
    hint.SetRichText(false);
    GameLanguage::FitLine(hint, 18);
    auto& input = field.GetNode().AddComponent<Ui::InputField>();
    input.SetTargetGraphic(&field);
    input.SetTextComponent(&typed);
    input.SetPlaceholder(&hint);
    VexmoorText::SynchronizeInput(input);
    input.SetLineType(Ui::InputField::LineType::SingleLine);
    input.SetContentType(Ui::InputField::ContentType::Standard);
    input.SetCharacterLimit(FieldLimit);
    input.SetCaretColor({0.66f, 0.88f, 1, 1});
    input.SetSelectionColor({0.42f, 0.35f, 0.9f, 0.55f});
    // Set before the current name is filled in, so the filter is already in place when the field
    // gets its first text.
    input.SetOnValidateInput(&ValidateCharacter);
    input.SetText(state->context.CurrentName);
    state->input = &input;

    Ui::Text& rule = UiFactory::Text("Hint", body, "", 24, {0.72f, 0.75f, 0.88f, 1}, Ui::TextAnchor::MiddleCenter,
                                     {0.06f, 0.32f}, {0.94f, 0.43f});
    rule.SetBestFit(true, 15, 24);
    Show(&rule,
         [] { return GameLanguage::Format("可使用中英文字與數字，最多 {0} 個字", PlayerNamePolicy::MaxTextElements); });

    UiFactory::RoyalButton(
        std::string(CancelName), body, "取消", {0.22f, 0.24f, 0.38f, 1}, {0.52f, 0.58f, 0.78f, 1},
        [state] {
            if (state->context.Cancel) state->context.Cancel();
        },
        {0.07f, 0.07f}, {0.47f, 0.28f}, {}, {}, 29, UI::UiSurfaceStyle::CommercialRounded);
    Ui::Button& confirm = UiFactory::RoyalButton(
        std::string(ConfirmName), body, "", UI::OrluneUi::Blue(), UI::OrluneUi::Ice(),
        [weak = std::weak_ptr<RenameState>(state)] {
            auto s = weak.lock();
            if (!s || s->submitting) return;
            // Set before anything else happens, so a second press or a nested call ends at the
            // check above.
            s->submitting = true;
            Ui::InputField* typedName = s->input.Get();
            // If the field is gone, the name handed over is empty. Otherwise it is the raw text,
            // neither trimmed nor measured here.
            const std::string name = typedName ? typedName->GetText() : std::string();
            if (typedName) typedName->SetInteractable(false);
            if (auto* button = s->confirm.Get()) button->SetInteractable(false);
            // Comes last, after the field and button are locked, so this handler touches no node
            // after the call even if the caller removes the modal during it.
            if (s->context.Confirm) s->context.Confirm(name);
        },
        {0.53f, 0.07f}, {0.93f, 0.28f}, {}, {}, 27, UI::UiSurfaceStyle::CommercialRounded);
    // The handler was made before the button existed, so it reaches the button through the state.
    state->confirm = &confirm;
    // The label is filled here and not in the button call, because the price has to be formatted
    // into the translated text.
    Show(ButtonLabel(confirm), [cost] { return GameLanguage::Format("確認　◆ {0}", cost); });
    UI::UiTransition::Enter(modal.GetNode(), &body, UI::UiTransitionKind::Modal);
    return root;
}

} // namespace Pelloran::Screens::Social
