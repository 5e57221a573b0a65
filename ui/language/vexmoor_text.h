#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/text.h"

namespace Pelloran::UI {

// The localising component of code-built labels, beside their text. The text's content is a source
// text shown in the selected language; content written straight into the text is taken as the new
// source at the next frame or language refresh. A literal text shows its content as it is.
class VexmoorText final : public Platform::Canvas::Component {
public:
    enum class Look { Plain, OutlinedCaption, PrintedOnPaper };

    // Localises a text: its present content becomes the source, shown translated.
    static VexmoorText& Attach(Platform::Canvas::Text& text);

    // When set, gives the text to show after a language change instead of the translated source.
    std::function<std::string()> ReformatForLanguage;

    void SetSource(std::string_view source);
    const std::string& Source() const { return source_; }
    bool IsLiteral() const { return literal_; }
    Look CurrentLook() const { return look_; }
    Platform::Canvas::Text* Label() const { return text_.Get(); }
    // Shows the source (or the reformatted text) in the selected language, in its font and look.
    void ApplyLanguage();

    // Shows make's text now and makes it again after each language change (for texts filled in from
    // data, whose source is a template rather than a fixed text).
    static Platform::Canvas::Text& Reformat(Platform::Canvas::Text& text, std::function<std::string()> make);
    // Literal display: no translation, no rich text. Other components of the node are left alone.
    static Platform::Canvas::Text& Literal(Platform::Canvas::Text& text);
    // Puts the characters of the translated text into the atlas of the font's counterpart for the
    // selected language, so that it later shows without a stall. Answers how many glyphs were new.
    static int32_t PrepareGlyphs(const Platform::Canvas::FontHandle& font, std::string_view text);
    // Styles an input field for the lobby look of its parents: the typed text literal, the
    // placeholder localised.
    static void SynchronizeInput(Platform::Canvas::InputField& input);
    // The outlined caption look: a deep ink outline around the letters. Once; later calls keep it.
    static Platform::Canvas::Text& OutlineCaption(Platform::Canvas::Text& label);
    // The printed-on-paper look: paper ink (27, 61, 70), normal style, no outline or shadow. Once.
    static Platform::Canvas::Text& PrintOnPaper(Platform::Canvas::Text& text);

    static constexpr Platform::Color CaptionOutline{0.06f, 0.05f, 0.16f, 0.86f};
    static constexpr Platform::Vector2 CaptionDistance{1.6f, -1.6f};
    static constexpr Platform::Color PaperInk{27 / 255.0f, 61 / 255.0f, 70 / 255.0f, 1.0f};

    // Every localised text under the scope (inactive ones too), or every one when it is null.
    static void ApplyLanguageUnder(Platform::Canvas::Node* scope);
    // Re-applies the lobby look to the localised texts under a node.
    static void RestyleUnder(Platform::Canvas::Node& node);

    VexmoorText();
    ~VexmoorText() override;

    void LateUpdate(float) override;

protected:
    void Awake() override;

private:
    void Show(const std::string& text);
    void ApplyLook();
    bool Adopt();

    Platform::Canvas::Ref<Platform::Canvas::Text> text_;
    std::string source_;
    std::string shown_;
    std::string language_;
    bool literal_ = false;
    bool adopted_ = false;
    Look look_ = Look::Plain;
    // The outline this component put on for the lobby look.
    Platform::Canvas::Ref<Platform::Canvas::Outline> lobbyOutline_;
};

} // namespace Pelloran::UI
