/*
 * Describes how a board looks as plain value structs for its frame, cells, background and
 * decorations. Each style starts from the defaults given here and can then be filled from code
 * through Configure or from authored data through FromJson. The accessors with a body here hand
 * back the stored field unchanged. A decoration goes one step further: for a given viewer it
 * becomes a BoardDecorationPresentation that points back at its style, so the skin holding the
 * styles must outlive the presentations made from it.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/maps/board_mirror_utility.h"
#include "platform/base/color.h"
#include "platform/base/json_fwd.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"

namespace Pelloran::Core::Maps {

// A new BoardBackgroundStyle starts as Programmatic, so drawing from a plate has to be chosen
// through the mode.
enum class BoardBackgroundPresentationMode : int32_t {
    Programmatic = 0,  // drawn from the colours
    AuthoredPlate = 1, // an art plate
};

// The role belongs to the presentation. BoardDecorationStyle has no such field, so whoever builds
// the presentation supplies it.
enum class BoardDecorationRole : int32_t {
    Generic = 0,
    SpawnSide = 1,
    GoalSide = 2,
};

struct BoardFrameStyle {
    std::string assetKey;
    Platform::Color fillColor{0.025f, 0.08f, 0.17f, 1.0f};
    Platform::Color edgeColor{0.08f, 0.75f, 1.0f, 1.0f};
    Platform::Color glowColor{0.35f, 0.12f, 0.9f, 0.45f};
    float edgeThickness = 3.0f;
    float cornerRadius = 12.0f;

    // A reference into this style: copy the string if it must outlive the style or a later change
    // of the key.
    const std::string& AssetKey() const { return assetKey; }
    Platform::Color FillColor() const { return fillColor; }
    Platform::Color EdgeColor() const { return edgeColor; }
    Platform::Color GlowColor() const { return glowColor; }
    float EdgeThickness() const;
    float CornerRadius() const;

    // The three colours share one type and stand in field order (fill, edge, glow), followed by
    // two floats, so swapped arguments still compile.
    void Configure(std::string_view visualAssetKey, Platform::Color fill, Platform::Color edge, Platform::Color glow,
                   float thickness, float radius);
};

struct BoardCellStyle {
    std::string assetKey;
    Platform::Color emptyColor{0.035f, 0.11f, 0.21f, 0.94f};
    Platform::Color occupiedColor{0.07f, 0.16f, 0.29f, 1.0f};
    Platform::Color mergeTargetColor{0.15f, 0.9f, 1.0f, 1.0f};
    Platform::Color disabledColor{0.02f, 0.04f, 0.08f, 0.65f};
    float edgeThickness = 1.5f;
    float cornerRadius = 7.0f;

    const std::string& AssetKey() const { return assetKey; }
    Platform::Color EmptyColor() const { return emptyColor; }
    Platform::Color OccupiedColor() const { return occupiedColor; }
    Platform::Color MergeTargetColor() const { return mergeTargetColor; }
    Platform::Color DisabledColor() const { return disabledColor; }
    float EdgeThickness() const;
    float CornerRadius() const;

    // Four neighbouring arguments have the same type. Keep the order empty, occupied, merge
    // target, disabled, because the compiler can't catch a swap.
    void Configure(std::string_view visualAssetKey, Platform::Color empty, Platform::Color occupied,
                   Platform::Color mergeTarget, Platform::Color disabled, float thickness, float radius);
};

struct BoardBackgroundStyle {
    std::string assetKey;
    Platform::Color primaryColor{0.015f, 0.045f, 0.12f, 1.0f};
    Platform::Color secondaryColor{0.12f, 0.035f, 0.27f, 1.0f};
    float overlayOpacity = 0.9f;
    BoardBackgroundPresentationMode presentationMode = BoardBackgroundPresentationMode::Programmatic;
    // In units of the board's frame (0..1 covers the frame); the default reaches past it.
    Platform::Rect authoredPlateRect{-0.1f, -0.075f, 1.2f, 1.135f};

    const std::string& AssetKey() const { return assetKey; }
    Platform::Color PrimaryColor() const { return primaryColor; }
    Platform::Color SecondaryColor() const { return secondaryColor; }
    float OverlayOpacity() const;
    BoardBackgroundPresentationMode PresentationMode() const { return presentationMode; }
    Platform::Rect AuthoredPlateRect() const;
    bool UsesAuthoredPlate() const;

    // The plate rectangle replaces the stored one only when given with a positive size.
    void Configure(std::string_view visualAssetKey, Platform::Color primary, Platform::Color secondary, float opacity,
                   BoardBackgroundPresentationMode mode, std::optional<Platform::Rect> plateRect = std::nullopt);
};

struct BoardDecorationStyle {
    std::string decorationId;
    std::string assetKey;
    // Off until Configure or authored data turns it on, so a default-constructed decoration counts
    // as disabled.
    bool enabled = false;
    Platform::Vector2 normalizedAnchor{0.5f, 0.5f};
    Platform::Vector2 size{0.1f, 0.1f};
    float rotationDegrees = 0.0f;
    Platform::Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    BoardDecorationOrientationPolicy orientationPolicy = BoardDecorationOrientationPolicy::FollowBoard;

    const std::string& DecorationId() const { return decorationId; }
    const std::string& AssetKey() const { return assetKey; }
    bool Enabled() const { return enabled; }
    Platform::Vector2 NormalizedAnchor() const { return normalizedAnchor; }
    Platform::Vector2 Size() const { return size; }
    float RotationDegrees() const { return rotationDegrees; }
    Platform::Color Tint() const { return tint; }
    BoardDecorationOrientationPolicy OrientationPolicy() const { return orientationPolicy; }

    // The enabled flag comes last here although its field stands third, and anchor and size are
    // adjacent arguments of one type.
    void Configure(std::string_view id, std::string_view visualAssetKey, Platform::Vector2 anchor,
                   Platform::Vector2 visualSize, float rotation, Platform::Color color,
                   BoardDecorationOrientationPolicy policy, bool isEnabled);
    bool Validate(std::string& error) const;
};

// One decoration as a viewer sees it. Source points into the skin that owns the style.
struct BoardDecorationPresentation {
    // Not owned, and null in a default-constructed presentation, so test it before reading through
    // it.
    const BoardDecorationStyle* Source = nullptr;
    BoardDecorationRole Role = BoardDecorationRole::Generic;
    Platform::Vector2 NormalizedAnchor;
    Platform::Vector2 Size;
    float RotationDegrees = 0.0f;

    BoardDecorationPresentation() = default;
    // The size is kept as its absolute values.
    BoardDecorationPresentation(const BoardDecorationStyle* source, BoardDecorationRole role, Platform::Vector2 anchor,
                                Platform::Vector2 size, float rotation);

    // The same for every view. As the size is kept non-negative too, a mirrored view never shows
    // up here as a negative scale or size.
    static constexpr Platform::Vector2 VisualScale() { return {1.0f, 1.0f}; }
};

// These fill an existing value in place, so pass a freshly constructed style when absent keys
// should mean the defaults above.
void FromJson(const Platform::Json::json& j, BoardFrameStyle& value);
void FromJson(const Platform::Json::json& j, BoardCellStyle& value);
void FromJson(const Platform::Json::json& j, BoardBackgroundStyle& value);
void FromJson(const Platform::Json::json& j, BoardDecorationStyle& value);

} // namespace Pelloran::Core::Maps
