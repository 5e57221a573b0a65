#pragma once

#include <string>

namespace Pelloran::Platform::Render::GlShaders {

// The vertex stage every canvas draw uses unless a shader brings its own.
extern const char* const DefaultVertex;
// Put in front of every fragment stage: inputs, the standard uniforms, UiClip and UiFinish.
extern const char* const FragmentPrelude;
// A sprite or texture times the vertex colour.
extern const char* const DefaultFragment;
// The text's vertex stage: the default one, with a glyph's folded shadow or outline.
extern const char* const SdfVertex;
// Signed-distance glyphs with an optional outline ("_OutlineColor", "_OutlineWidth" in display pixels)
// and "_FaceDilate" (pixels) for a thicker face.
extern const char* const SdfFragment;

// The default stages that also draw the canvas's per-pixel shapes (MeshShape) from "_ShapeData".
extern const char* const ShapeVertex;
extern const char* const ShapeFragment;

std::string WithPrelude(const std::string& fragmentBody);

} // namespace Pelloran::Platform::Render::GlShaders
