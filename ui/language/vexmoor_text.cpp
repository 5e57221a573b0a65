/*
 * Keeps labels in the selected language by holding the source text apart from the string last put
 * on screen. ApplyLanguage is the centre: it takes in outside content through Adopt, sets the
 * font, writes the literal, reformatted or translated text through Show and ends with ApplyLook.
 * LateUpdate compares language and content once a frame and calls back into that path when either
 * has moved. Since shown_ is how the component tells its own writing from someone else's, text it
 * puts on the label goes through Show.
 */
#include "ui/language/vexmoor_text.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "platform/render/sdf_text_layout.h"
#include "ui/language/game_language.h"
#include "ui/language/game_typography.h"
#include "ui/language/lobby_text_style.h"

namespace Pelloran::UI {

using namespace Platform::Canvas;

namespace {

// Holds the components without owning them: the constructor inserts and the destructor erases. A
// function-local static is built at the first call, so it is ready for whichever component comes
// first.
std::unordered_set<VexmoorText*>& Live() {
    static std::unordered_set<VexmoorText*> live;
    return live;
}

} // namespace

VexmoorText::VexmoorText() { Live().insert(this); }

VexmoorText::~VexmoorText() { Live().erase(this); }

void VexmoorText::Awake() {
    if (!text_) text_ = GetNode().GetComponent<Text>();
    ReceiveUpdates(false, true);
}

VexmoorText& VexmoorText::Attach(Text& text) {
    VexmoorText& v = text.GetNode().GetOrAddComponent<VexmoorText>();
    // Turning to another text clears adopted_, so its content becomes the source. Attaching the
    // same text again keeps the source, although the label now holds a translation.
    if (!v.text_.Is(&text)) {
        v.text_ = &text;
        v.adopted_ = false;
    }
    v.ApplyLanguage();
    return v;
}

// With source A shown as B, a label still reading B is left alone, while one reading C makes C the
// source. Without the test against shown_, B would be taken as a source and translated again.
bool VexmoorText::Adopt() {
    Text* text = text_.Get();
    if (!text) return false;
    if (!adopted_ || text->GetText() != shown_) {
        // Content written straight into the text is the new source.
        source_ = text->GetText();
        adopted_ = true;
        return true;
    }
    return false;
}

void VexmoorText::SetSource(std::string_view source) {
    source_ = std::string(source);
    adopted_ = true;
    // Marks the present content as already seen; otherwise Adopt, called from ApplyLanguage, could
    // take it and overwrite the new source.
    if (Text* text = text_.Get()) shown_ = text->GetText();
    ApplyLanguage();
}

void VexmoorText::Show(const std::string& value) {
    Text* text = text_.Get();
    if (!text) return;
    shown_ = value;
    if (text->GetText() != value) text->SetText(value);
}

void VexmoorText::ApplyLanguage() {
    Text* text = text_.Get();
    if (!text) return;
    // Must come before Show, which would overwrite content written from outside before it was
    // taken in.
    Adopt();
    language_ = GameLanguage::Current();
    const FontHandle font = GameTypography::ForCurrentLanguage(text->Font());
    if (!(font == text->Font()) || font.name != text->Font().name) text->SetFont(font);
    if (literal_)
        Show(source_);
    else if (ReformatForLanguage)
        Show(ReformatForLanguage());
    else
        Show(GameLanguage::Translate(source_));
    ApplyLook();
}

void VexmoorText::LateUpdate(float) {
    Text* text = text_.Get();
    if (!text) return;
    if (language_ != GameLanguage::Current()) {
        ApplyLanguage();
    } else if (text->GetText() != shown_) {
        // A literal or reformatted text written straight in stays as written until the language changes.
        if (literal_ || ReformatForLanguage) {
            source_ = text->GetText();
            shown_ = source_;
            adopted_ = true;
        } else {
            // Adopt finds the content different from shown_ and takes it as the source, so it is
            // translated in the same frame.
            ApplyLanguage();
        }
    }
}

void VexmoorText::ApplyLook() {
    Text* text = text_.Get();
    if (!text) return;
    const LobbyTextStyle* lobby = look_ == Look::Plain ? LobbyTextStyle::For(GetNode()) : nullptr;
    if (lobby) {
        Outline* outline = lobbyOutline_.Get();
        if (!outline) {
            if (GetNode().GetComponent<Outline>()) return; // the label has an outline of its own
            outline = &GetNode().AddComponent<Outline>();
            // Remembered so that only an outline added here is taken off when the lobby style no
            // longer applies.
            lobbyOutline_ = outline;
        }
        outline->SetEffectColor(lobby->OutlineColor);
        outline->SetEffectDistance(lobby->OutlineDistance);
    } else if (Outline* outline = lobbyOutline_.Get()) {
        if (look_ != Look::OutlinedCaption) outline->Destroy();
        lobbyOutline_ = nullptr;
    }
}

void VexmoorText::ApplyLanguageUnder(Node* scope) {
    std::vector<VexmoorText*> targets;
    if (scope) {
        scope->GetComponentsInChildren(targets, true);
    } else {
        // Works on a copy, because ApplyLanguage can run a caller's ReformatForLanguage, and a
        // component created or destroyed there would change the set in mid-loop.
        targets.assign(Live().begin(), Live().end());
    }
    for (VexmoorText* v : targets)
        if (!v->IsDestroyed()) v->ApplyLanguage();
}

void VexmoorText::RestyleUnder(Node& node) {
    std::vector<VexmoorText*> targets;
    node.GetComponentsInChildren(targets, true);
    for (VexmoorText* v : targets)
        if (!v->IsDestroyed()) v->ApplyLook();
}

Text& VexmoorText::Reformat(Text& text, std::function<std::string()> make) {
    if (auto* local = text.GetNode().GetComponent<VexmoorText>()) {
        local->ReformatForLanguage = std::move(make);
        local->ApplyLanguage();
    } else {
        // Without the component there is nowhere to keep make, so it runs just this once.
        text.SetText(make());
    }
    return text;
}

Text& VexmoorText::Literal(Text& text) {
    text.SetRichText(false);
    if (VexmoorText* v = text.GetNode().GetComponent<VexmoorText>()) {
        if (!v->text_) v->text_ = &text;
        // Run before the display changes: a label showing a translation keeps its original source,
        // and that source comes back as the literal text.
        v->Adopt();
        v->literal_ = true;
        v->ApplyLanguage();
    }
    return text;
}

int32_t VexmoorText::PrepareGlyphs(const FontHandle& font, std::string_view text) {
    Platform::Render::SdfTextLayout* layout = GameTypography::Layout();
    if (!layout) return 0;
    return layout->PrepareGlyphs(GameTypography::ForCurrentLanguage(font), GameLanguage::Translate(text));
}

void VexmoorText::SynchronizeInput(InputField& input) {
    if (Text* value = input.TextComponent()) {
        // Attach comes first, because Literal marks a component that already exists and does not
        // add one.
        Attach(*value);
        Literal(*value);
    }
    if (auto* placeholder = dynamic_cast<Text*>(input.Placeholder())) Attach(*placeholder);
}

Text& VexmoorText::OutlineCaption(Text& label) {
    VexmoorText& v = Attach(label);
    if (v.look_ == Look::OutlinedCaption) return label;
    v.look_ = Look::OutlinedCaption;
    Outline* outline = v.lobbyOutline_.Get();
    // An outline added for the lobby is reused; letting go of the reference keeps ApplyLook from
    // destroying it.
    v.lobbyOutline_ = nullptr;
    if (!outline) outline = &label.GetNode().GetOrAddComponent<Outline>();
    outline->SetEnabled(true);
    outline->SetEffectColor(CaptionOutline);
    outline->SetEffectDistance(CaptionDistance);
    return label;
}

Text& VexmoorText::PrintOnPaper(Text& text) {
    VexmoorText& v = Attach(text);
    if (v.look_ == Look::PrintedOnPaper) return text;
    v.look_ = Look::PrintedOnPaper;
    v.lobbyOutline_ = nullptr;
    std::vector<Shadow*> effects; // outlines are shadows too
    text.GetNode().GetComponents(effects);
    for (Shadow* effect : effects) effect->SetEnabled(false);
    Platform::Color ink = PaperInk;
    // Keeps the label's own alpha, so a half-faded text stays half faded in the new ink.
    ink.a = text.GetColor().a;
    text.SetColor(ink);
    text.SetFontStyle(FontStyle::Normal);
    return text;
}

} // namespace Pelloran::UI
