#include "platform/render/gl_shaders.h"

namespace Pelloran::Platform::Render::GlShaders {

const char* const DefaultVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec4 a_uv0;
uniform vec2 u_screen;
out vec4 v_color;
out vec4 v_uv0;
out vec2 v_screen;
void main() {
    v_color = a_color;
    v_uv0 = a_uv0;
    v_screen = a_position;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const FragmentPrelude = R"(#version 300 es
precision highp float;
in vec4 v_color;
in vec4 v_uv0;
in vec2 v_screen;
uniform sampler2D _MainTex;
uniform float _Time;
uniform vec4 _ClipRect;
uniform vec2 _ClipSoftness;
uniform float _ClipEnabled;
uniform float _AlphaClip;
layout(location = 0) out vec4 fragColor;
float UiClipAxis(float inside, float softness) {
    return softness > 0.0 ? clamp(inside / softness, 0.0, 1.0) : step(0.0, inside);
}
float UiClip() {
    if (_ClipEnabled < 0.5) return 1.0;
    vec2 inside = min(v_screen - _ClipRect.xy, _ClipRect.zw - v_screen);
    return UiClipAxis(inside.x, _ClipSoftness.x) * UiClipAxis(inside.y, _ClipSoftness.y);
}
void UiFinish(vec4 c) {
    c.a *= UiClip();
    // Stencil writes take the shape of the visible pixels only.
    if (_AlphaClip > 0.5 && c.a < 0.002) discard;
    fragColor = c;
}
)";

const char* const DefaultFragment = R"(
void main() {
    UiFinish(texture(_MainTex, v_uv0.xy) * v_color);
}
)";

const char* const SdfFragment = R"(
uniform vec4 _OutlineColor;
uniform float _OutlineWidth;
uniform float _FaceDilate;
void main() {
    float s = texture(_MainTex, v_uv0.xy).a;
    // The field's slope in display pixels turns the sample into a distance in pixels.
    float slope = max(length(vec2(dFdx(s), dFdy(s))), 1e-5);
    // uv0.z carries a glyph's own dilation (synthetic bold).
    float d = (s - 128.0 / 255.0) / slope + _FaceDilate + v_uv0.z;
    float face = clamp(d + 0.5, 0.0, 1.0);
    vec4 c = v_color;
    if (_OutlineWidth > 0.0) {
        float edge = clamp(d + _OutlineWidth + 0.5, 0.0, 1.0);
        vec4 o = vec4(_OutlineColor.rgb, _OutlineColor.a * v_color.a * edge);
        c = vec4(mix(o.rgb, v_color.rgb, face), mix(o.a, v_color.a, face));
    } else {
        c.a *= face;
    }
    UiFinish(c);
}
)";

std::string WithPrelude(const std::string& fragmentBody) { return std::string(FragmentPrelude) + fragmentBody; }

} // namespace Pelloran::Platform::Render::GlShaders
