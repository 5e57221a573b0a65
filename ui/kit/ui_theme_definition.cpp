#include "ui/kit/ui_theme_definition.h"

#include <string>

#include "platform/assets/asset_database.h"
#include "platform/base/json_fields.h"
#include "platform/base/log.h"

namespace Pelloran::UI {

namespace Json = Platform::Json;
using Platform::Color;

namespace {

void ReadColor(const Json::json& group, const char* key, Color& color) {
    const auto it = group.find(key);
    if (it == group.end() || !it->is_array() || it->size() < 3) return;
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < it->size() && i < 4; ++i) {
        if (!(*it)[i].is_number()) return;
        c[i] = (*it)[i].get<float>();
    }
    color = {c[0], c[1], c[2], c[3]};
}

void ReadFloat(const Json::json& group, const char* key, float& value) {
    const auto it = group.find(key);
    if (it != group.end() && it->is_number()) value = it->get<float>();
}

const Json::json& Group(const Json::json& theme, const char* name) {
    static const Json::json empty = Json::json::object();
    const auto it = theme.find(name);
    return (it != theme.end() && it->is_object()) ? *it : empty;
}

} // namespace

// The defaults, read once from the theme asset. A missing asset leaves plain values and says so.
struct UIThemeAsset {
    UIPaletteTokens Palette{UIPaletteTokens::Blank{}};
    UISelectedTabTokens SelectedTab{UISelectedTabTokens::Blank{}};
    UISpacingTokens Spacing{UISpacingTokens::Blank{}};
    UITypographyTokens Typography{UITypographyTokens::Blank{}};
    UICardTokens Card{UICardTokens::Blank{}};
    UIAnimationTimingTokens Animation{UIAnimationTimingTokens::Blank{}};

    UIThemeAsset() {
        Palette.PrimaryText = Palette.MutedText = {1, 1, 1, 1};
        const std::optional<Json::json> theme =
            Platform::AssetDatabase::Default().LoadJson(UIThemeDefinition::DefaultResource);
        if (!theme || !theme->is_object()) {
            Platform::Log::Error(std::string("The UI theme asset ") + UIThemeDefinition::DefaultResource +
                                 " is missing; the kit draws with plain colours.");
            return;
        }
        const Json::json& p = Group(*theme, "Palette");
        ReadColor(p, "DarkCosmicBlue", Palette.DarkCosmicBlue);
        ReadColor(p, "RoyalPurple", Palette.RoyalPurple);
        ReadColor(p, "CrystalCyan", Palette.CrystalCyan);
        ReadColor(p, "LegendaryGold", Palette.LegendaryGold);
        ReadColor(p, "PrimaryText", Palette.PrimaryText);
        ReadColor(p, "MutedText", Palette.MutedText);
        ReadColor(p, "Shadow", Palette.Shadow);
        ReadColor(p, "Surface", Palette.Surface);
        ReadColor(p, "Inset", Palette.Inset);
        ReadColor(p, "Border", Palette.Border);
        ReadColor(p, "Blue", Palette.Blue);
        ReadColor(p, "Disabled", Palette.Disabled);
        ReadColor(p, "Success", Palette.Success);
        ReadColor(p, "Danger", Palette.Danger);
        ReadColor(p, "Veil", Palette.Veil);
        const Json::json& t = Group(*theme, "SelectedTab");
        ReadColor(t, "Surface", SelectedTab.Surface);
        ReadColor(t, "Border", SelectedTab.Border);
        ReadColor(t, "Text", SelectedTab.Text);
        ReadFloat(t, "Scale", SelectedTab.Scale);
        const Json::json& s = Group(*theme, "Spacing");
        ReadFloat(s, "Small", Spacing.Small);
        ReadFloat(s, "Medium", Spacing.Medium);
        ReadFloat(s, "Large", Spacing.Large);
        const Json::json& y = Group(*theme, "Typography");
        ReadFloat(y, "SectionTitle", Typography.SectionTitle);
        ReadFloat(y, "Body", Typography.Body);
        ReadFloat(y, "Caption", Typography.Caption);
        const Json::json& c = Group(*theme, "Card");
        ReadFloat(c, "Elevation", Card.Elevation);
        ReadFloat(c, "CornerRadius", Card.CornerRadius);
        const Json::json& a = Group(*theme, "Animation");
        ReadFloat(a, "TabSeconds", Animation.TabSeconds);
        ReadFloat(a, "PageSeconds", Animation.PageSeconds);
        ReadFloat(a, "ModalSeconds", Animation.ModalSeconds);
        ReadFloat(a, "PanelSeconds", Animation.PanelSeconds);
        ReadFloat(a, "CenterExpandSeconds", Animation.CenterExpandSeconds);
        ReadFloat(a, "ExitSeconds", Animation.ExitSeconds);
        ReadFloat(a, "PressSeconds", Animation.PressSeconds);
        ReadFloat(a, "ReleaseSeconds", Animation.ReleaseSeconds);
        ReadFloat(a, "PressScale", Animation.PressScale);
        ReadFloat(a, "PageSlide", Animation.PageSlide);
        ReadFloat(a, "PanelSlide", Animation.PanelSlide);
        ReadFloat(a, "ModalStartScale", Animation.ModalStartScale);
        ReadFloat(a, "CenterExpandStartScale", Animation.CenterExpandStartScale);
        ReadFloat(a, "ExitEndScale", Animation.ExitEndScale);
    }

    static const UIThemeAsset& Get() {
        static const UIThemeAsset asset;
        return asset;
    }
};

UIPaletteTokens::UIPaletteTokens() { *this = UIThemeAsset::Get().Palette; }
UISelectedTabTokens::UISelectedTabTokens() { *this = UIThemeAsset::Get().SelectedTab; }
UISpacingTokens::UISpacingTokens() { *this = UIThemeAsset::Get().Spacing; }
UITypographyTokens::UITypographyTokens() { *this = UIThemeAsset::Get().Typography; }
UICardTokens::UICardTokens() { *this = UIThemeAsset::Get().Card; }
UIAnimationTimingTokens::UIAnimationTimingTokens() { *this = UIThemeAsset::Get().Animation; }

void UIThemeDefinition::ResetToDefaults() {
    Palette.emplace();
    SelectedTab.emplace();
    Spacing.emplace();
    Typography.emplace();
    Card.emplace();
    Animation.emplace();
}

const UIPaletteTokens& UIThemeDefinition::Vexmoor() {
    static const UIPaletteTokens palette;
    return palette;
}

} // namespace Pelloran::UI
