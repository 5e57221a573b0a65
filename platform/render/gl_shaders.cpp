/*
 * Holds the GLSL ES 3.00 sources of the canvas's drawing stages and the helper that makes a
 * fragment body compilable. Vertex strings are whole shaders, while the fragment bodies lack a
 * version line and standard inputs until WithPrelude puts FragmentPrelude in front. Attributes at
 * fixed locations become v_ variables, the fragment's main computes a straight-alpha colour from
 * them, and UiFinish clips and writes it. SdfVertex pairs with SdfFragment and ShapeVertex with
 * ShapeFragment: the extra variables of each pair must keep the same names, types and flat
 * qualifiers on both sides, or the program does not link.
 */
#include "platform/render/gl_shaders.h"

namespace Pelloran::Platform::Render::GlShaders {

// Maps screen pixels to clip space without flipping y, so y = 0 is the bottom edge: with u_screen
// (200, 100), position (50, 50) becomes (-0.5, 0). u_screen must be non-zero in both axes.
// v_screen passes the position on in pixels because UiClip compares it with a rectangle in the
// same units. Locations 0 to 2 mean the same in all three vertex stages here, so they can read one
// vertex layout. `#version` has to stay directly after the opening parenthesis, since GLSL ES
// accepts it only on the first line.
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

// _ClipRect holds minimum x, y and maximum x, y. UiClip takes the distance to the nearer edge on
// each axis, negative outside, and multiplies the two fades: 4 pixels inside with softness 10
// gives 0.4 on that axis. Zero softness takes the step branch, which avoids dividing by zero and
// counts the edge itself as inside. Only alpha is scaled, so colour stays unpremultiplied. The
// discard matters because a fully transparent fragment would still update the stencil.
// ShapeFragment's MaskHides tests against the same 0.002, so both limits must change together for
// the two kinds of mask to agree.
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

// A body without declarations: _MainTex, v_uv0, v_color and UiFinish all come from the prelude, so
// it cannot compile alone. All four channels are multiplied, so a white texel leaves the vertex
// colour as it is. ShapeFragment repeats this product for vertices that have no shape record, and
// a change here must be made there too for both programs to draw the same picture.
const char* const DefaultFragment = R"(
void main() {
    UiFinish(texture(_MainTex, v_uv0.xy) * v_color);
}
)";

// a_shape is the copy count here: 0 for a bare glyph, 1 for a shadow, more for an outline's four.
// Adding 0.5 before int() rounds, so 3.9999 still gives 4, and the result is flat because integers
// cannot be interpolated. The fragment stage takes the slope once, outside any branch, where
// derivatives are defined, and reuses it for every copy. Copies share one colour, so their
// transparencies simply multiply: four fully covering copies at alpha 0.5 leave 0.0625 clear and
// give 0.9375 under an empty face.
const char* const SdfVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec4 a_uv0;
layout(location = 3) in float a_shape;
layout(location = 4) in vec4 a_effectColor;
layout(location = 5) in vec2 a_effectOffset;
uniform vec2 u_screen;
out vec4 v_color;
out vec4 v_uv0;
out vec2 v_screen;
out vec4 v_effectColor;
out vec2 v_effectOffset;
flat out int v_copies;
void main() {
    v_color = a_color;
    v_uv0 = a_uv0;
    v_screen = a_position;
    v_effectColor = a_effectColor;
    v_effectOffset = a_effectOffset;
    v_copies = int(a_shape + 0.5);
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A glyph's shadow (one copy) or outline (four at +-x, +-y) comes as the copies' colour and their
// offset on the atlas: each copy is the glyph's own field sampled that far back, composited under it
// as the copies drawn one after another would be.
const char* const SdfFragment = R"(
in vec4 v_effectColor;
in vec2 v_effectOffset;
flat in int v_copies;
uniform vec4 _OutlineColor;
uniform float _OutlineWidth;
uniform float _FaceDilate;
float Coverage(vec2 uv, float slope) {
    float s = texture(_MainTex, uv).a;
    return clamp((s - 128.0 / 255.0) / slope + _FaceDilate + v_uv0.z + 0.5, 0.0, 1.0);
}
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
    if (v_copies > 0) {
        vec2 o = v_effectOffset;
        float clear = 1.0 - v_effectColor.a * Coverage(v_uv0.xy - o, slope);
        if (v_copies > 1) {
            clear *= 1.0 - v_effectColor.a * Coverage(v_uv0.xy - vec2(o.x, -o.y), slope);
            clear *= 1.0 - v_effectColor.a * Coverage(v_uv0.xy - vec2(-o.x, o.y), slope);
            clear *= 1.0 - v_effectColor.a * Coverage(v_uv0.xy + o, slope);
        }
        float under = (1.0 - clear) * (1.0 - c.a);
        float a = c.a + under;
        c = a > 0.0 ? vec4((c.rgb * c.a + v_effectColor.rgb * under) / a, a) : vec4(c.rgb, 0.0);
    }
    UiFinish(c);
}
)";

// Unpacks two numbers. a_shape is a record index plus one, so 0 becomes -1, the plain textured
// path. a_mask keeps the swap flag in its low bit and a mask index plus one above it: 7 gives mask
// record 2 with swap, 1 gives swap without a mask. Record 70 starts at texel 1120, which is column
// 96 of row 1, so _ShapeData must be 1024 texels wide. For a panel with a shadow and an outline
// the fragment counts (1 + 1) * (4 + 1) = 10 layers down from 9, whose digits select no offset:
// the face comes first, in front.
const char* const ShapeVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec4 a_uv0;
layout(location = 3) in float a_shape;
layout(location = 6) in float a_mask;
uniform vec2 u_screen;
out vec4 v_color;
out vec4 v_uv0;
out vec2 v_screen;
flat out int v_shape;
flat out int v_mask;
flat out int v_swap;
void main() {
    v_color = a_color;
    v_uv0 = a_uv0;
    v_screen = a_position;
    v_shape = int(a_shape + 0.5) - 1;
    int code = int(a_mask + 0.5);
    v_mask = (code >> 1) - 1;
    v_swap = code & 1;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A shape quad's uv0.xy is the point in the graphic's local space; its record is 16 texels of
// _ShapeData, 64 records a row. The kinds are those of the canvas's MeshShapeKind. A draw inside a
// stencil mask may carry the mask's record instead: the pixel shows where the mask's quad, sampled from
// _MaskTex, would have let its stencil pass. A draw may swap the two textures: its picture from _MaskTex
// and its mask from _MainTex, so that it shares a batch whose texture is its mask's.
const char* const ShapeFragment = R"(
precision highp int;
flat in int v_shape;
flat in int v_mask;
flat in int v_swap;
uniform highp sampler2D _ShapeData;
uniform sampler2D _MaskTex;
uniform float _SecondPicture;
vec4 RecordTexel(int record, int k) {
    int i = record * 16 + k;
    return texelFetch(_ShapeData, ivec2(i & 1023, i >> 10), 0);
}
vec4 ShapeTexel(int k) { return RecordTexel(v_shape, k); }
bool MaskHides() {
    if (v_mask < 0) return false;
    vec4 s = RecordTexel(v_mask, 1), t = RecordTexel(v_mask, 2);
    vec2 q = vec2(s.x * v_screen.x + s.y * v_screen.y + s.z, t.x * v_screen.x + t.y * v_screen.y + t.z);
    if (q.x < 0.0 || q.x >= 1.0 || q.y < 0.0 || q.y >= 1.0) return true;
    vec4 r = RecordTexel(v_mask, 3);
    vec2 uv = mix(r.xy, r.zw, q);
    float a = v_swap == 1 ? textureLod(_MainTex, uv, 0.0).a : textureLod(_MaskTex, uv, 0.0).a;
    return a * RecordTexel(v_mask, 4).x < 0.002;
}
bool g_hidden;
void Finish(vec4 c) {
    if (g_hidden) discard;
    UiFinish(c);
}
float Edge(float inside, float px) { return clamp(inside / px + 0.5, 0.0, 1.0); }
float Piece(float x, vec4 xs, vec4 us) {
    if (x < xs.y) return mix(us.x, us.y, (x - xs.x) / max(xs.y - xs.x, 1e-6));
    if (x >= xs.z) return mix(us.z, us.w, (x - xs.z) / max(xs.w - xs.z, 1e-6));
    return mix(us.y, us.z, (x - xs.y) / max(xs.z - xs.y, 1e-6));
}
// A painted rounded sprite, worked out where its texels would be sampled: its corner radius and edge,
// the texture's size, and the sprite's rectangle in texels.
vec4 g_rounded;
vec4 g_texels;
vec4 PanelAt(vec2 p, vec4 xs, vec4 ys, vec4 us, vec4 vs) {
    if (p.x < xs.x || p.x >= xs.w || p.y < ys.x || p.y >= ys.w) return vec4(0.0);
    vec2 uv = vec2(Piece(p.x, xs, us), Piece(p.y, ys, vs));
    if (g_rounded.x > 0.0) {
        // Clamped to the outer texel centres, as the sampler clamps to the edge.
        vec2 t = clamp(uv * g_rounded.zw, g_texels.xy + 0.5, g_texels.zw - 0.5);
        vec2 centre = clamp(t, g_texels.xy + g_rounded.x, g_texels.zw - g_rounded.x);
        return vec4(1.0, 1.0, 1.0, clamp(g_rounded.x + g_rounded.y - length(t - centre), 0.0, 1.0));
    }
    return textureLod(_MainTex, uv, 0.0);
}
// The fade of an arc over its length, as its vertices carry it.
float ArcFade(float t) { return min(1.0, 4.0 * min(t, 1.0 - t)); }
void main() {
    g_hidden = MaskHides();
    if (v_shape < 0) {
        vec4 t = texture(_MainTex, v_uv0.xy);
        if (_SecondPicture > 0.5) {
            vec4 second = texture(_MaskTex, v_uv0.xy);
            if (v_swap == 1) t = second;
        }
        Finish(t * v_color);
        return;
    }
    vec2 p = v_uv0.xy;
    // A pixel's size in local units, for the anti-aliased edges.
    float px = max(0.7071 * length(vec2(length(dFdx(p)), length(dFdy(p)))), 1e-5);
    vec4 h = ShapeTexel(0);
    int kind = int(h.x + 0.5);
    vec4 c = vec4(0.0);
    if (kind == 3) {
        vec4 xs = ShapeTexel(1), ys = ShapeTexel(2), us = ShapeTexel(3), vs = ShapeTexel(4);
        vec4 base = ShapeTexel(5);
        g_rounded = h.z > 0.5 ? ShapeTexel(12) : vec4(0.0);
        g_texels = ShapeTexel(13);
        int n = int(h.y + 0.5);
        vec4 fx[3];
        vec4 fc[3];
        int m[3];
        int total = 1;
        for (int l = 0; l < 3; ++l) {
            fx[l] = vec4(0.0);
            fc[l] = vec4(0.0);
            m[l] = 0;
            if (l < n) {
                fx[l] = ShapeTexel(6 + 2 * l);
                fc[l] = ShapeTexel(7 + 2 * l);
                m[l] = fx[l].z > 0.5 ? 4 : 1;
                total *= m[l] + 1;
            }
        }
        // The copies front to back, composited under what is in front, until nothing shows through.
        vec4 acc = vec4(0.0);
        for (int k = total - 1; k >= 0; --k) {
            int rest = k;
            vec2 off = vec2(0.0);
            vec4 col = base;
            for (int l = 0; l < 3; ++l) {
                if (l >= n) break;
                int digit = rest % (m[l] + 1);
                rest /= m[l] + 1;
                if (digit < m[l]) {
                    vec2 d = fx[l].xy;
                    off += m[l] == 1 ? d : vec2(digit < 2 ? d.x : -d.x, digit % 2 == 0 ? d.y : -d.y);
                    col = vec4(fc[l].rgb, fx[l].w > 0.5 ? fc[l].a * col.a : fc[l].a);
                }
            }
            vec4 s = PanelAt(p - off, xs, ys, us, vs) * col * v_color;
            acc += (1.0 - acc.a) * vec4(s.rgb * s.a, s.a);
            if (acc.a >= 0.999) break;
        }
        c = acc.a > 0.0 ? vec4(acc.rgb / acc.a, acc.a) : vec4(0.0);
    } else {
        vec2 q = p - h.yz;
        float d = length(q);
        if (kind == 0) {
            c = mix(ShapeTexel(1), ShapeTexel(2), clamp(d / h.w, 0.0, 1.0));
            c.a *= Edge(h.w - d, px);
        } else if (kind == 1) {
            vec4 r = ShapeTexel(1);
            c = ShapeTexel(2);
            c.a *= Edge(r.y - d, px) * (r.x > 0.0 ? Edge(d - r.x, px) : 1.0);
        } else {
            vec4 r = ShapeTexel(1);
            float u = mod(degrees(atan(q.y, q.x)) - r.z, 360.0) / r.w;
            float steps = h.w;
            float s = clamp(u, 0.0, 1.0) * steps;
            float k = min(floor(s), steps - 1.0);
            float f = mix(ArcFade(k / steps), ArcFade((k + 1.0) / steps), s - k);
            c = mix(ShapeTexel(2), ShapeTexel(3), clamp((d - r.x) / max(r.y - r.x, 1e-6), 0.0, 1.0));
            c.a *= u <= 1.0 ? f * Edge(r.y - d, px) * Edge(d - r.x, px) : 0.0;
        }
        c *= v_color;
    }
    Finish(c);
}
)";

// Returns a new string with the prelude first, as its `#version` line must open the source. The
// body must therefore bring no version line of its own and must not declare the prelude's names
// again.
std::string WithPrelude(const std::string& fragmentBody) { return std::string(FragmentPrelude) + fragmentBody; }

} // namespace Pelloran::Platform::Render::GlShaders
