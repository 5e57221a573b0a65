#include "screens/opening/brand_artwork.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/base/hash.h"
#include "platform/base/numbers.h"

namespace Pelloran::Screens::Opening {

using Platform::Color;
using Platform::Vector2;

void BrandArtwork::Draw(const Platform::Rect& r) {
    const float w = r.width, h = r.height;
    const Vector2 o{r.x, r.y};
    auto at = [&](float u, float v) { return Vector2{o.x + u * w, o.y + v * h}; };
    // Sky: a vertical wash from ink at the foot to violet night at the head.
    const Color foot{0.012f, 0.02f, 0.06f, 1}, mid{0.04f, 0.05f, 0.16f, 1}, head{0.07f, 0.035f, 0.17f, 1};
    Tri(at(0, 0), at(1, 0), at(1, 0.5f), foot, foot, mid);
    Tri(at(0, 0), at(1, 0.5f), at(0, 0.5f), foot, mid, mid);
    Tri(at(0, 0.5f), at(1, 0.5f), at(1, 1), mid, mid, head);
    Tri(at(0, 0.5f), at(1, 1), at(0, 1), mid, head, head);

    const float unit = std::min(w, h);
    const Vector2 heart = at(0.5f, 0.56f);
    // Nebula: overlapping soft glows in the theme's cyan and violet.
    Glow(at(0.32f, 0.66f), unit * 0.78f, {0.24f, 0.16f, 0.55f, 0.42f}, {0.1f, 0.05f, 0.3f, 0});
    Glow(at(0.7f, 0.47f), unit * 0.7f, {0.08f, 0.36f, 0.62f, 0.36f}, {0.02f, 0.12f, 0.3f, 0});
    Glow(heart, unit * 0.55f, {0.46f, 0.78f, 1.0f, 0.5f}, {0.2f, 0.3f, 0.8f, 0});

    // Stars, placed by a fixed hash so that the sky is the same on every run.
    for (uint32_t i = 0; i < 90; ++i) {
        const char key[2] = {static_cast<char>(i & 0x7f), static_cast<char>(0x40 + (i >> 7))};
        uint32_t a = Platform::Hash::Fnv1a32(std::string_view(key, 2));
        a = (a ^ (a >> 15)) * 0x2c1b3c6du; // spread the short key's hash over every bit
        a ^= a >> 13;
        const float u = static_cast<float>(a & 0xffff) / 65535.0f;
        const float v = static_cast<float>((a >> 16) & 0xffff) / 65535.0f;
        const float size = unit * (0.0025f + 0.006f * static_cast<float>((a >> 7) % 5) / 4.0f);
        const float alpha = 0.35f + 0.6f * static_cast<float>((a >> 11) % 7) / 6.0f;
        Glow(at(u, v), size * 2.6f, {0.8f, 0.9f, 1, alpha * 0.45f}, {0.5f, 0.7f, 1, 0});
        if (i % 9 == 0) Star(at(u, v), size * 3.4f, {0.9f, 0.96f, 1, alpha});
    }

    // The emblem: a ringed orbit with a four-pointed star and a gem at its centre.
    const float ring = unit * 0.2f;
    Ring(heart, ring * 1.28f, unit * 0.004f, {0.55f, 0.8f, 1, 0.35f}, 96);
    Ring(heart, ring, unit * 0.012f, Fade(Gold, 0.95f), 96);
    Ring(heart, ring * 0.9f, unit * 0.004f, {1, 0.9f, 0.65f, 0.7f}, 96);
    for (int k = 0; k < 12; ++k) {
        const Vector2 d = Axis(static_cast<float>(k) * Platform::Numbers::Pi / 6.0f);
        const float inner = ring * (k % 3 == 0 ? 0.76f : 0.82f);
        Line({heart.x + d.x * inner, heart.y + d.y * inner},
             {heart.x + d.x * ring * 0.88f, heart.y + d.y * ring * 0.88f}, unit * 0.005f, Fade(Light, 0.8f));
    }
    Star(heart, ring * 0.72f, {1, 0.95f, 0.8f, 0.95f});
    Glow(heart, ring * 0.45f, {1, 0.96f, 0.86f, 0.85f}, {1, 0.75f, 0.35f, 0});
    Gem(heart, ring * 0.2f, {0.42f, 0.86f, 1, 1});
    // A small moon riding the orbit.
    const Vector2 moon{heart.x + ring * std::cos(0.7f), heart.y + ring * std::sin(0.7f)};
    Glow(moon, unit * 0.035f, {0.7f, 0.95f, 1, 0.9f}, {0.3f, 0.6f, 1, 0});
    // The horizon line under the emblem where the wordmark stands.
    Line(at(0.2f, 0.36f), at(0.8f, 0.36f), unit * 0.003f, {0.55f, 0.8f, 1, 0.45f});
}

} // namespace Pelloran::Screens::Opening
