/*
 * Loads the theme's default values from a JSON asset and makes them what a default-constructed
 * token group contains. The first such construction builds UIThemeAsset, which reads the asset
 * group by group, and later ones copy from it. ResetToDefaults and Vexmoor rely on this by simply
 * constructing groups. Bad or absent entries leave the value already in place, so a damaged asset
 * still yields a complete theme.
 */
#include "ui/kit/ui_theme_definition.h"

#include <string>

#include "platform/assets/asset_database.h"
#include "platform/base/json_fields.h"
#include "platform/base/log.h"

namespace Pelloran::UI {

namespace Json = Platform::Json;
using Platform::Color;

namespace {

// Channels 0..1; a colour with any other channel keeps the default.
void ReadColor(const Json::json& group, const char* key, Color& color) {
    const auto it = group.find(key);
    // Three channels are enough and leave alpha at 1; entries after the fourth are ignored.
    if (it == group.end() || !it->is_array() || it->size() < 3) return;
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < it->size() && i < 4; ++i) {
        float channel = 0;
        // Written as a negated range test so that NaN is refused too. Channels are gathered in c
        // first, so returning here leaves the colour whole instead of half replaced.
        if (!Json::ReadValue((*it)[i], channel) || !(channel >= 0.0f && channel <= 1.0f)) return;
        c[i] = channel;
    }
    color = {c[0], c[1], c[2], c[3]};
}

// What a theme may set: a value beyond these would move, scale or wait a screen out of sight.
struct Range {
    float low;
    float high;
};
// Both ends of these ranges are meant as limits a theme value is checked against; Slide alone
// allows negatives, since a slide can go either way.
constexpr Range Scale{0.0f, 4.0f};
constexpr Range Seconds{0.0f, 10.0f};
constexpr Range Pixels{0.0f, 1000.0f};
constexpr Range Slide{-4000.0f, 4000.0f};
constexpr Range FontSize{1.0f, 400.0f};

void ReadFloat(const Json::json& group, const char* key, float& value, Range range) {
    // An absent key is normal and stays silent; only a key that is present but unusable is
    // reported. A "PressScale" of 5, for example, exceeds Scale's limit of 4, so it is logged and
    // the earlier value stays.
    if (group.contains(key) && !Json::ReadInRange(group, key, value, range.low, range.high))
        Platform::Log::Warning(std::string("The UI theme's ") + key +
                               " is not a number within its range; the default " + "is kept.");
}

const Json::json& Group(const Json::json& theme, const char* name) {
    // Static because a reference is returned. A missing group, or one that is not an object, then
    // reads as a group without keys, and the callers need no check.
    static const Json::json empty = Json::json::object();
    const auto it = theme.find(name);
    return (it != theme.end() && it->is_object()) ? *it : empty;
}

} // namespace

// The defaults, read once from the theme asset. A missing asset leaves plain values and says so.
struct UIThemeAsset {
    // The Blank constructors are essential here: the default ones call UIThemeAsset::Get(), which
    // would re-enter the static that is still being constructed.
    UIPaletteTokens Palette{UIPaletteTokens::Blank{}};
    UISelectedTabTokens SelectedTab{UISelectedTabTokens::Blank{}};
    UISpacingTokens Spacing{UISpacingTokens::Blank{}};
    UITypographyTokens Typography{UITypographyTokens::Blank{}};
    UICardTokens Card{UICardTokens::Blank{}};
    UIAnimationTimingTokens Animation{UIAnimationTimingTokens::Blank{}};

    UIThemeAsset() {
        // Set before anything is read, so text stays white when the asset, the group or the key is
        // missing or refused.
        Palette.PrimaryText = Palette.MutedText = {1, 1, 1, 1};
        const std::optional<Json::json> theme =
            Platform::AssetDatabase::Default().LoadJson(UIThemeDefinition::DefaultResource);
        if (!theme || !theme->is_object()) {
            Platform::Log::Error(std::string("The UI theme asset ") + UIThemeDefinition::DefaultResource +
                                 " is missing; the kit draws with plain colours.");
            // Leaves the other groups at their Blank values; the program carries on with those.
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
        ReadFloat(t, "Scale", SelectedTab.Scale, Scale);
        const Json::json& s = Group(*theme, "Spacing");
        ReadFloat(s, "Small", Spacing.Small, Pixels);
        ReadFloat(s, "Medium", Spacing.Medium, Pixels);
        ReadFloat(s, "Large", Spacing.Large, Pixels);
        const Json::json& y = Group(*theme, "Typography");
        ReadFloat(y, "SectionTitle", Typography.SectionTitle, FontSize);
        ReadFloat(y, "Body", Typography.Body, FontSize);
        ReadFloat(y, "Caption", Typography.Caption, FontSize);
        ReadFloat(y, "Button", Typography.Button, FontSize);
        const Json::json& c = Group(*theme, "Card");
        ReadFloat(c, "Elevation", Card.Elevation, Pixels);
        ReadFloat(c, "CornerRadius", Card.CornerRadius, Pixels);
        const Json::json& a = Group(*theme, "Animation");
        ReadFloat(a, "TabSeconds", Animation.TabSeconds, Seconds);
        ReadFloat(a, "PageSeconds", Animation.PageSeconds, Seconds);
        ReadFloat(a, "ModalSeconds", Animation.ModalSeconds, Seconds);
        ReadFloat(a, "PanelSeconds", Animation.PanelSeconds, Seconds);
        ReadFloat(a, "CenterExpandSeconds", Animation.CenterExpandSeconds, Seconds);
        ReadFloat(a, "ExitSeconds", Animation.ExitSeconds, Seconds);
        ReadFloat(a, "PressSeconds", Animation.PressSeconds, Seconds);
        ReadFloat(a, "ReleaseSeconds", Animation.ReleaseSeconds, Seconds);
        ReadFloat(a, "PressScale", Animation.PressScale, Scale);
        ReadFloat(a, "PageSlide", Animation.PageSlide, Slide);
        ReadFloat(a, "PanelSlide", Animation.PanelSlide, Slide);
        ReadFloat(a, "ModalStartScale", Animation.ModalStartScale, Scale);
        ReadFloat(a, "CenterExpandStartScale", Animation.CenterExpandStartScale, Scale);
        ReadFloat(a, "ExitEndScale", Animation.ExitEndScale, Scale);
    }

    static const UIThemeAsset& Get() {
        // Built on first use and kept for the whole run, so a change to the asset shows only after
        // a restart.
        static const UIThemeAsset asset;
        return asset;
    }
};

// Default construction means the theme's values, not zeros. The assignment copies a finished
// group, so later edits to one instance do not reach the asset or other instances.
UIPaletteTokens::UIPaletteTokens() { *this = UIThemeAsset::Get().Palette; }
UISelectedTabTokens::UISelectedTabTokens() { *this = UIThemeAsset::Get().SelectedTab; }
UISpacingTokens::UISpacingTokens() { *this = UIThemeAsset::Get().Spacing; }
UITypographyTokens::UITypographyTokens() { *this = UIThemeAsset::Get().Typography; }
UICardTokens::UICardTokens() { *this = UIThemeAsset::Get().Card; }
UIAnimationTimingTokens::UIAnimationTimingTokens() { *this = UIThemeAsset::Get().Animation; }

void UIThemeDefinition::ResetToDefaults() {
    // Emplacing constructs each group anew, which drops any edits and also restores a group that
    // had been cleared.
    Palette.emplace();
    SelectedTab.emplace();
    Spacing.emplace();
    Typography.emplace();
    Card.emplace();
    Animation.emplace();
}

const UIPaletteTokens& UIThemeDefinition::Vexmoor() {
    // Separate from the shared theme's palette: edits to KitTheme::Shared() do not change these
    // colours.
    static const UIPaletteTokens palette;
    return palette;
}

} // namespace Pelloran::UI
