/*
 * Maps a month key to one of six names and colours and draws the matching ring. Add resolves the
 * key once into season_ and month_, and Draw works from those fields without reading the key
 * again. SeasonOf gives an index for malformed keys too, while the month stays 0 for them. The
 * ring is built from layered arcs, then studs or end gems, then the crest on top.
 */
#include "ui/kit/season_orbit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/base/hash.h"
#include "platform/base/numbers.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::UI {

using Platform::Color;
using Platform::Vector2;
using Platform::Numbers::Pi;

namespace {

bool Digits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int32_t Number(std::string_view s) {
    int32_t n = 0;
    for (const char c : s) n = n * 10 + (c - '0');
    return n;
}

// Year and month of a well-formed key, else month 0.
std::pair<int32_t, int32_t> Parse(std::string_view key) {
    // The length test comes first because key[4] and both substr calls rely on it. It also limits
    // Number to four digits, far from overflowing.
    if (key.size() != 7 || key[4] != '-' || !Digits(key.substr(0, 4)) || !Digits(key.substr(5, 2))) return {0, 0};
    const int32_t month = Number(key.substr(5, 2));
    if (month < 1 || month > 12) return {0, 0};
    return {Number(key.substr(0, 4)), month};
}

} // namespace

const std::array<std::string_view, SeasonOrbit::Seasons>& SeasonOrbit::Names() {
    // untranslated-text: parts of the legends, which the tables translate whole.
    static const std::array<std::string_view, Seasons> names{"晨曦", "潮汐", "琥珀", "極光", "緋月", "蒼穹"};
    return names;
}

// Shares its index with Names, so the two lists must keep the same order.
const std::array<Color, SeasonOrbit::Seasons>& SeasonOrbit::Colors() {
    static const std::array<Color, Seasons> colors{Color{1.0f, 0.7f, 0.56f, 1}, Color{0.3f, 0.84f, 0.9f, 1},
                                                   Color{1.0f, 0.7f, 0.24f, 1}, Color{0.46f, 0.98f, 0.68f, 1},
                                                   Color{1.0f, 0.4f, 0.5f, 1},  Color{0.52f, 0.7f, 1.0f, 1}};
    return colors;
}

int32_t SeasonOrbit::SeasonOf(std::string_view month) {
    const auto [year, number] = Parse(month);
    if (number == 0) return static_cast<int32_t>(Platform::Hash::Fnv1a32(month) % Seasons);
    // Twelve is a multiple of six, so the turn runs on over New Year: 2025-12 gives 24311 % 6 = 5
    // and 2026-01 gives 24312 % 6 = 0.
    return (year * 12 + number - 1) % Seasons;
}

std::string SeasonOrbit::Legend(std::string_view month) {
    // Without this check the empty text would be hashed and receive a name.
    if (month.empty()) return {};
    // untranslated-text: the legend's suffix; the whole legend is what callers translate.
    return std::string(Names()[static_cast<size_t>(SeasonOf(month))]) + "星環";
}

SeasonOrbit* SeasonOrbit::Add(Platform::Canvas::Node& parent, std::string_view month, bool full, float margin) {
    if (month.empty()) return nullptr;
    Platform::Canvas::Node& node = UiFactory::Rect("SeasonOrbit", parent, {margin, margin}, {1 - margin, 1 - margin});
    auto& orbit = node.AddComponent<SeasonOrbit>();
    orbit.season_ = SeasonOf(month);
    orbit.month_ = Parse(month).second;
    orbit.full_ = full;
    // The fields are filled in after the component already exists, so the geometry is marked for
    // building with them.
    orbit.SetVerticesDirty();
    return &orbit;
}

void SeasonOrbit::Draw(const Platform::Rect& rect) {
    const Vector2 c{rect.x + 0.5f * rect.width, rect.y + 0.5f * rect.height};
    const float r = 0.5f * std::min(rect.width, rect.height);
    if (r < 4.0f) return;
    const Color hue = Colors()[static_cast<size_t>(season_)];
    const Color deep = Mix(hue, Night, 0.55f), bright = Mix(hue, {1, 1, 1, 1}, 0.55f);
    // For r = 100 the band is 10 and mid is 91; the later widths and offsets are fractions of
    // band, so the ring scales as a whole.
    const float band = r * 0.1f, mid = r - band * 0.9f;
    // A partial ring leaves the bottom open for the portrait's plate.
    const float from = full_ ? 0.0f : -0.2f * Pi, to = full_ ? 2 * Pi : 1.2f * Pi;
    Arc(c, mid, band * 2.6f, from, to, Fade(hue, 0), Fade(hue, 0.28f), 64);
    Arc(c, mid + band * 1.1f, band * 1.2f, from, to, Fade(hue, 0.28f), Fade(hue, 0), 64);
    Arc(c, mid, band, from, to, deep, bright, 64);
    Arc(c, mid - band * 0.42f, band * 0.18f, from, to, Fade(Bronze, 0.9f), Fade(Bronze, 0.9f), 64);
    Arc(c, mid + band * 0.28f, band * 0.16f, from, to, Fade({1, 1, 1, 1}, 0.7f), Fade({1, 1, 1, 1}, 0.2f), 64);
    if (full_) {
        // Twelve month studs, the ring's own month set as a larger gem at its place.
        for (int32_t m = 1; m <= 12; ++m) {
            // Month 1 starts at a quarter turn and each later one steps back 30 degrees, so month
            // 4 sits at angle 0.
            const Vector2 p = c + Axis(0.5f * Pi - 2 * Pi * static_cast<float>(m - 1) / 12.0f) * mid;
            // A malformed key leaves month_ at 0, which no m equals, so twelve plain studs appear.
            if (m == month_)
                Gem(p, band * 1.25f, hue);
            else
                Disc(p, band * 0.34f, Light, Gold);
        }
    } else {
        // The gems cap the open ends, at -36 and 216 degrees.
        for (const float a : {from, to}) Gem(c + Axis(a) * mid, band * 1.05f, hue);
    }
    // The crest over the top: a star in a bloom.
    const Vector2 crest = c + Vector2{0, mid};
    // Month 1 shares this point in a full ring, so the crest has to be drawn after the studs.
    Glow(crest, band * 3.2f, Fade(bright, 0.55f), Fade(hue, 0));
    FivePointStar(crest, band * 1.9f, 0, Gold, Light);
    Star(crest, band * 2.8f, Fade({1, 1, 1, 1}, 0.8f));
}

} // namespace Pelloran::UI
