#pragma once

#include <optional>

#include "platform/base/color.h"

namespace Pelloran::UI {

// Every default value of the theme lives in the asset "Definitions/UITheme_Default"; a new token group
// holds the values read from it.

struct UIPaletteTokens {
    UIPaletteTokens();
    Platform::Color DarkCosmicBlue;
    Platform::Color RoyalPurple;
    Platform::Color CrystalCyan;
    Platform::Color LegendaryGold;
    Platform::Color PrimaryText;
    Platform::Color MutedText;
    Platform::Color Shadow;
    Platform::Color Surface;
    Platform::Color Inset;
    Platform::Color Border;
    Platform::Color Blue;
    Platform::Color Disabled;
    Platform::Color Success;
    Platform::Color Danger;
    // The dimmed backdrop behind modals.
    Platform::Color Veil;

private:
    friend struct UIThemeAsset;
    struct Blank {};
    explicit UIPaletteTokens(Blank) {}
};

struct UISelectedTabTokens {
    UISelectedTabTokens();
    Platform::Color Surface;
    Platform::Color Border;
    Platform::Color Text;
    float Scale = 1.0f;

private:
    friend struct UIThemeAsset;
    struct Blank {};
    explicit UISelectedTabTokens(Blank) {}
};

struct UISpacingTokens {
    UISpacingTokens();
    float Small = 12.0f;
    float Medium = 0.0f;
    float Large = 0.0f;

private:
    friend struct UIThemeAsset;
    struct Blank {};
    explicit UISpacingTokens(Blank) {}
};

// Font sizes.
struct UITypographyTokens {
    UITypographyTokens();
    float SectionTitle = 0.0f;
    float Body = 0.0f;
    float Caption = 0.0f;
    // Buttons and tab buttons.
    float Button = 28.0f;

private:
    friend struct UIThemeAsset;
    struct Blank {};
    explicit UITypographyTokens(Blank) {}
};

struct UICardTokens {
    UICardTokens();
    // How far below a card its drop shadow falls.
    float Elevation = 0.0f;
    float CornerRadius = 0.0f;

private:
    friend struct UIThemeAsset;
    struct Blank {};
    explicit UICardTokens(Blank) {}
};

// Seconds, scales and slide distances of the kit's motion.
struct UIAnimationTimingTokens {
    UIAnimationTimingTokens();
    float TabSeconds = 0.18f;
    float PageSeconds = 0.0f;
    float ModalSeconds = 0.0f;
    float PanelSeconds = 0.0f;
    float CenterExpandSeconds = 0.0f;
    float ExitSeconds = 0.0f;
    float PressSeconds = 0.0f;
    float ReleaseSeconds = 0.0f;
    float PressScale = 1.0f;
    float PageSlide = 0.0f;
    float PanelSlide = 0.0f;
    float ModalStartScale = 1.0f;
    float CenterExpandStartScale = 1.0f;
    float ExitEndScale = 1.0f;

private:
    friend struct UIThemeAsset;
    struct Blank {};
    explicit UIAnimationTimingTokens(Blank) {}
};

// A theme: any group may be missing, and its readers then use their own defaults.
struct UIThemeDefinition {
    std::optional<UIPaletteTokens> Palette;
    std::optional<UISelectedTabTokens> SelectedTab;
    std::optional<UISpacingTokens> Spacing;
    std::optional<UITypographyTokens> Typography;
    std::optional<UICardTokens> Card;
    std::optional<UIAnimationTimingTokens> Animation;

    // Fills every token group with its defaults.
    void ResetToDefaults();
    // The kit's built-in palette.
    static const UIPaletteTokens& Vexmoor();
    // The theme asset's resource path.
    static constexpr const char* DefaultResource = "Definitions/UITheme_Default";
};

} // namespace Pelloran::UI
