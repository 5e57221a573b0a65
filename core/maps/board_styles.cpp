/*
 * Implements the frame, cell, background and decoration styles that make up a board skin. Each can
 * be set through Configure, which trims keys and, for the frame, cell and background, limits
 * numbers to their range, or through FromJson, which writes the fields as read. Getters such as
 * EdgeThickness and OverlayOpacity therefore apply the limits again, and code that draws should
 * use them in place of the raw fields. Decorations have no such getters here and rely on Validate
 * instead.
 */
#include "core/maps/board_styles.h"

#include <algorithm>
#include <cmath>

#include "core/maps/maps_json.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Maps {

using Platform::Color;
using Platform::Rect;
using Platform::Vector2;
using Platform::Json::json;
using Platform::Json::Read;

// A negative thickness or radius loaded from an asset reads as 0, giving the same result as
// passing it to Configure.
float BoardFrameStyle::EdgeThickness() const { return std::max(0.0f, edgeThickness); }
float BoardFrameStyle::CornerRadius() const { return std::max(0.0f, cornerRadius); }

void BoardFrameStyle::Configure(std::string_view visualAssetKey, Color fill, Color edge, Color glow, float thickness,
                                float radius) {
    assetKey = Platform::Text::Trim(visualAssetKey);
    fillColor = fill;
    edgeColor = edge;
    glowColor = glow;
    edgeThickness = std::max(0.0f, thickness);
    cornerRadius = std::max(0.0f, radius);
}

float BoardCellStyle::EdgeThickness() const { return std::max(0.0f, edgeThickness); }
float BoardCellStyle::CornerRadius() const { return std::max(0.0f, cornerRadius); }

void BoardCellStyle::Configure(std::string_view visualAssetKey, Color empty, Color occupied, Color mergeTarget,
                               Color disabled, float thickness, float radius) {
    assetKey = Platform::Text::Trim(visualAssetKey);
    emptyColor = empty;
    occupiedColor = occupied;
    mergeTargetColor = mergeTarget;
    disabledColor = disabled;
    edgeThickness = std::max(0.0f, thickness);
    cornerRadius = std::max(0.0f, radius);
}

// Loaded values are not limited on the way in, so an authored 1.5 is stored as it is and reads as
// 1.
float BoardBackgroundStyle::OverlayOpacity() const { return std::clamp(overlayOpacity, 0.0f, 1.0f); }

// A rectangle without a positive width and height counts as not set and is replaced by the unit
// square, the whole plate in normalized coordinates. A rectangle of 0.5 x 0 thus gives (0, 0, 1,
// 1), so callers do not get an empty area.
Rect BoardBackgroundStyle::AuthoredPlateRect() const {
    if (authoredPlateRect.width > 0.0f && authoredPlateRect.height > 0.0f) return authoredPlateRect;
    return Rect(0.0f, 0.0f, 1.0f, 1.0f);
}

// The mode alone is not enough: without an asset key there is no plate to show, so a blank key
// turns the plate off.
bool BoardBackgroundStyle::UsesAuthoredPlate() const {
    return presentationMode == BoardBackgroundPresentationMode::AuthoredPlate &&
           !Platform::Text::IsNullOrWhiteSpace(assetKey);
}

void BoardBackgroundStyle::Configure(std::string_view visualAssetKey, Color primary, Color secondary, float opacity,
                                     BoardBackgroundPresentationMode mode, std::optional<Rect> plateRect) {
    assetKey = Platform::Text::Trim(visualAssetKey);
    primaryColor = primary;
    secondaryColor = secondary;
    overlayOpacity = std::clamp(opacity, 0.0f, 1.0f);
    presentationMode = mode;
    // Unlike the other fields, the plate rectangle is replaced only by a usable one. With no
    // rectangle, or an empty one, the value already stored stays in force.
    if (plateRect.has_value() && plateRect->width > 0.0f && plateRect->height > 0.0f) authoredPlateRect = *plateRect;
}

// Only the two text values are tidied. Anchor and size are kept as given, even when out of range,
// and are judged later by Validate.
void BoardDecorationStyle::Configure(std::string_view id, std::string_view visualAssetKey, Vector2 anchor,
                                     Vector2 visualSize, float rotation, Color color,
                                     BoardDecorationOrientationPolicy policy, bool isEnabled) {
    decorationId = Platform::Text::Trim(id);
    assetKey = Platform::Text::Trim(visualAssetKey);
    normalizedAnchor = anchor;
    size = visualSize;
    rotationDegrees = rotation;
    tint = color;
    orientationPolicy = policy;
    enabled = isEnabled;
}

// A disabled decoration passes whatever it contains, so unfinished entries can stay in a skin.
// Uniqueness of ids is not checked here because it concerns the whole set; the skin's Validate
// does that.
bool BoardDecorationStyle::Validate(std::string& error) const {
    error.clear();
    if (!enabled) return true;
    if (Platform::Text::IsNullOrWhiteSpace(decorationId)) {
        error = "Enabled board decoration requires an id.";
        return false;
    }
    // Both ends are allowed: an anchor of 0 or 1 sits exactly on the board's edge, while 1.01 is
    // refused. Only the anchor is checked, so the drawing around it may extend past the edge.
    if (normalizedAnchor.x < 0.0f || normalizedAnchor.x > 1.0f || normalizedAnchor.y < 0.0f ||
        normalizedAnchor.y > 1.0f) {
        error = "Board decoration '" + decorationId + "' has an anchor outside normalized space.";
        return false;
    }
    if (size.x <= 0.0f || size.y <= 0.0f) {
        error = "Board decoration '" + decorationId + "' requires a positive size.";
        return false;
    }
    return true;
}

// Sizes are made positive because mirroring is expressed through the mapped anchor and rotation,
// not through a negative scale: (-20, 10) becomes (20, 10). The source is passed as a pointer to
// the style and is not cloned here, so the skin that owns the style should outlive the
// presentation.
BoardDecorationPresentation::BoardDecorationPresentation(const BoardDecorationStyle* source, BoardDecorationRole role,
                                                         Vector2 anchor, Vector2 size, float rotation)
    : Source(source), Role(role), NormalizedAnchor(anchor), Size(std::fabs(size.x), std::fabs(size.y)),
      RotationDegrees(rotation) {}

void FromJson(const json& j, BoardFrameStyle& value) {
    Read(j, "assetKey", value.assetKey);
    Platform::Json::Read(j, "fillColor", value.fillColor);
    Platform::Json::Read(j, "edgeColor", value.edgeColor);
    Platform::Json::Read(j, "glowColor", value.glowColor);
    Read(j, "edgeThickness", value.edgeThickness);
    Read(j, "cornerRadius", value.cornerRadius);
}

void FromJson(const json& j, BoardCellStyle& value) {
    Read(j, "assetKey", value.assetKey);
    Platform::Json::Read(j, "emptyColor", value.emptyColor);
    Platform::Json::Read(j, "occupiedColor", value.occupiedColor);
    Platform::Json::Read(j, "mergeTargetColor", value.mergeTargetColor);
    Platform::Json::Read(j, "disabledColor", value.disabledColor);
    Read(j, "edgeThickness", value.edgeThickness);
    Read(j, "cornerRadius", value.cornerRadius);
}

// The opacity and plate rectangle are stored unchecked; OverlayOpacity and AuthoredPlateRect
// correct them when read.
void FromJson(const json& j, BoardBackgroundStyle& value) {
    Read(j, "assetKey", value.assetKey);
    Platform::Json::Read(j, "primaryColor", value.primaryColor);
    Platform::Json::Read(j, "secondaryColor", value.secondaryColor);
    Read(j, "overlayOpacity", value.overlayOpacity);
    Read(j, "presentationMode", value.presentationMode);
    Platform::Json::Read(j, "authoredPlateRect", value.authoredPlateRect);
}

// Nothing is rejected while loading. An enabled decoration with a missing id, a bad anchor or a
// bad size is reported when the skin is validated.
void FromJson(const json& j, BoardDecorationStyle& value) {
    Read(j, "decorationId", value.decorationId);
    Read(j, "assetKey", value.assetKey);
    Read(j, "enabled", value.enabled);
    Platform::Json::Read(j, "normalizedAnchor", value.normalizedAnchor);
    Platform::Json::Read(j, "size", value.size);
    Read(j, "rotationDegrees", value.rotationDegrees);
    Platform::Json::Read(j, "tint", value.tint);
    Read(j, "orientationPolicy", value.orientationPolicy);
}

} // namespace Pelloran::Core::Maps
