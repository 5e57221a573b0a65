/*
 * Builds the title font from a list of font files and registers it with the text layout attached
 * to the kit. A local source gathers the files in its constructor, and TitleFont wraps them in a
 * font and keeps the resulting handle until the kit's generation changes. Without a layout, it
 * hands back the body font's id under the title's name.
 */
#include "ui/kit/game_typography.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/asset_database.h"
#include "platform/render/sdf_text_layout.h"
#include "platform/text/font.h"
#include "platform/text/system_font_source.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::UI {

namespace {

// The title chain: its regular faces are bold ones, so plain text in it draws bold.
class TitleFontSource final : public Platform::Text::IFontSource {
public:
    TitleFontSource() {
        const std::filesystem::path base =
            Platform::AssetDatabase::Default().Root() / GameTypography::TitleFontResource;
        for (const char* extension : {".ttf", ".otf", ".ttc"}) {
            std::filesystem::path file = base;
            file += extension;
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec)) {
                // The search stops at the first extension found, so a .ttf wins over an .otf, and
                // the file goes in ahead of the system faces.
                faces_.push_back({file.string(), 0, false});
                break;
            }
        }
        for (const auto& face : Platform::Text::SystemFontSource().Faces(Platform::Text::FontWeight::Bold))
            faces_.push_back(face);
    }
    std::vector<Platform::Text::FontFile> Faces(Platform::Text::FontWeight) const override { return faces_; }

private:
    std::vector<Platform::Text::FontFile> faces_;
};

} // namespace

Platform::Ui::FontHandle GameTypography::TitleFont() {
    static uint64_t generation = 0;
    static Platform::Ui::FontHandle handle;
    Platform::Render::SdfTextLayout* layout = UiKit::Host().TextLayout;
    // Returns before the generation is recorded, so the first call with a layout still builds the
    // font.
    if (!layout) return {UiFactory::Font().id, std::string(TitleFontResource)};
    if (generation != UiKit::Generation()) {
        const TitleFontSource source;
        auto font =
            std::make_unique<Platform::Text::Font>(source, Platform::Render::SdfTextLayout::DefaultFontSettings());
        handle = layout->AddFont(std::string(TitleFontResource), std::move(font));
        generation = UiKit::Generation();
    }
    return handle;
}

} // namespace Pelloran::UI
