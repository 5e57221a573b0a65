/*
 * Keeps a bounded set of short bursts and paints them as flat triangles, lines and rings computed
 * afresh from their age. Play admits a burst or refuses it and fills a slot, Step ages the live
 * ones and drops those that are over, and Draw picks a figure by kind. The first size_ entries of
 * marks_ are the live ones, in no lasting order, because removal moves the last entry into the
 * gap. A burst advances only through Step, so without regular calls it would stand still and keep
 * its slot.
 */
#include "visuals/effects/star_burst_weave.h"

#include <algorithm>
#include <cmath>

#include "platform/base/numbers.h"
#include "platform/canvas/ui_math.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/ui_motion_policy.h"
#include "visuals/effects/combat_cadence.h"

namespace Pelloran::Visuals {

using Platform::Color;
using Platform::Vector2;

namespace {

using Platform::Numbers::Pi;
constexpr Color White{1, 1, 1, 1};

using Platform::Numbers::Clamp01;
using Platform::Numbers::SmoothStep;
Color Mix(Color a, Color b, float k) { return Platform::Canvas::Lerp(a, b, k); }
bool Finite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

} // namespace

StarBurstWeave& StarBurstWeave::Create(Platform::Canvas::Node& parent) {
    Platform::Canvas::Node& node = UI::StarCourtArt::Box(parent, "StarBurstWeave", 0, 0, 1, 1);
    StarBurstWeave& weave = node.AddComponent<StarBurstWeave>();
    // The weave is decoration, so it is taken out of raycasts and leaves pointer input to what
    // lies beneath.
    weave.SetRaycastTarget(false);
    return weave;
}

float StarBurstWeave::DurationOf(Kind kind) {
    switch (kind) {
    case Kind::Shield: return ShieldDuration;
    case Kind::Ascend: return AscendDuration;
    default: return DismissDuration;
    }
}

int32_t StarBurstWeave::Crowns() const {
    int32_t n = 0;
    for (int32_t i = 0; i < size_; ++i)
        if (marks_[static_cast<size_t>(i)].Kind == Kind::Ascend) ++n;
    return n;
}

void StarBurstWeave::Play(Kind kind, Vector2 at, Color hue, int32_t load, Vector2 source, bool twin) {
    // A burst nowhere would hold a slot and draw nothing.
    if (!Finite(at)) return;
    load = std::clamp(load, 0, 2);
    if (kind == Kind::Dismiss) {
        // Dismiss bursts are the ones rationed: with ten live marks of whatever kind at load 0,
        // four at load 1 and two at load 2, a new one is refused. Shield and Ascend skip these
        // limits.
        if (load == 2 && size_ >= 2) return;
        if (size_ >= (load == 0 ? 10 : 4)) return;
        for (int32_t i = 0; i < size_; ++i) {
            const Mark& m = marks_[static_cast<size_t>(i)];
            const Vector2 d = m.Point - at;
            // A dismissal within 42 units (1764 is 42 squared) of a mark younger than 0.059 is
            // swallowed, so simultaneous ones do not pile up. An offset of (30, 29) gives 1741 and
            // is dropped; (30, 30) gives 1800 and plays.
            if (m.Time < 0.059f && d.x * d.x + d.y * d.y < 1764.0f) return;
        }
    }
    int32_t slot = -1;
    if (size_ < Capacity) {
        slot = size_++;
    } else {
        float best = 0.0f;
        for (int32_t i = 0; i < Capacity; ++i) {
            const Mark& m = marks_[static_cast<size_t>(i)];
            // A full weave may replace marks of the same or a lower kind value, but not of a
            // higher one.
            if (m.Kind > kind) continue;
            // The age share of a live mark stays below 1, so a whole step in kind outweighs it:
            // the lowest kind goes first, and within a kind the one nearest its end. A kind of
            // value 0 at 10 percent scores 2.1 and beats value 1 at 90 percent with 1.9.
            const float score = m.Time / m.Duration + (2.0f - static_cast<float>(m.Kind));
            if (slot < 0 || score > best) {
                slot = i;
                best = score;
            }
        }
        if (slot < 0) return;
    }
    Mark& m = marks_[static_cast<size_t>(slot)];
    m.Kind = kind;
    m.Point = at;
    m.Source = source;
    m.Hue = hue;
    m.Time = 0.0f;
    m.Duration = DurationOf(kind);
    m.Twin = twin;
    // Settled once at the start, so a burst keeps its level of detail even if load or settings
    // change while it runs.
    m.Quiet = load > 0 || Visuals::CombatCadence::Economy() || UI::UiMotionPolicy::ReducedEffects();
    SetVerticesDirty();
}

void StarBurstWeave::Step(float delta) {
    if (size_ == 0) return;
    // A step back or a NaN would keep a burst alive for ever.
    if (!(delta > 0.0f)) return;
    // Running backwards makes the swap sound: the entry moved into the gap comes from the end and
    // was already aged in this pass, so it is neither skipped nor aged twice.
    for (int32_t i = size_ - 1; i >= 0; --i) {
        Mark& m = marks_[static_cast<size_t>(i)];
        m.Time += delta;
        if (m.Time >= m.Duration) {
            m = marks_[static_cast<size_t>(size_ - 1)];
            --size_;
        }
    }
    SetVerticesDirty();
}

void StarBurstWeave::Draw(const Platform::Rect&) {
    for (int32_t i = 0; i < size_; ++i) {
        const Mark& m = marks_[static_cast<size_t>(i)];
        // Progress from 0 to 1, the sole clock of the three figures, so they stretch with the
        // duration of their kind.
        const float t = Clamp01(m.Time / m.Duration);
        switch (m.Kind) {
        case Kind::Shield: DrawShatter(m, t); break;
        case Kind::Ascend: DrawCrown(m, t); break;
        default: DrawScatter(m, t); break;
        }
    }
}

void StarBurstWeave::DrawScatter(const Mark& mark, float t) {
    // Opacity starts at about 0.66, peaks near t = 0.35 and reaches zero exactly at the end.
    const float c = std::sin(Pi * (0.23f + 0.77f * t));
    const int32_t n = mark.Quiet ? 4 : 7;
    const float g = mark.Quiet ? 5.3f : 9.6f;
    const float spread = 1.0f - (1.0f - t) * (1.0f - t);
    const Color tip = Fade(Mix(mark.Hue, Light, 0.28f), c), hue = Fade(mark.Hue, c), white = Fade(White, c);
    const Color light = Fade(Light, c), bronze = Fade(Bronze, 0.6f * c);
    for (int32_t i = 0; i < n; ++i) {
        const bool odd = (i % 2) != 0;
        const float fi = static_cast<float>(i);
        const Vector2 u = Axis(2.0f * Pi * fi / static_cast<float>(n) + 0.31f);
        const Vector2 w = Axis(2.4f * (fi + 1.0f) + (odd ? 3.0f * t : -3.0f * t));
        // The remainder of i spreads the chips over three distances. At full detail they end 35.8,
        // 45.4 or 55 units out.
        const float D = 7.0f + spread * g * static_cast<float>((i % 3) + 3);
        // A small hop followed by a fall: even chips rise by about 9 units before they drop, odd
        // ones by about 2.
        const float o = (odd ? 21.0f : 44.0f) * t - 53.0f * t * t;
        const Vector2 d = mark.Point + u * D + Vector2{0, o};
        const float L = mark.Quiet ? (1.0f - t) * 8.0f : (1.0f - t) * (10.0f + static_cast<float>(i % 3));
        const Vector2 q{-w.y, w.x};
        // R is the nose and E the tail, with B and C at unequal widths. The two triangles share
        // the edge from B to C and together form a lopsided chip.
        const Vector2 R = d + w * (1.44f * L), B = d + q * (0.53f * L), C = d - q * (0.81f * L), E = d - w * L;
        Tri(R, B, C, tip, hue, white);
        Tri(C, B, E, light, hue, bronze);
        if (odd && !mark.Quiet) Star(R + Vector2{0, 17.0f * t}, 5.0f * c, light);
    }
}

void StarBurstWeave::DrawShatter(const Mark& mark, float t) {
    const float a = 1.0f - t * t, b = 1.0f - t;
    const Color cyan{0.58f, 0.94f, 1.0f, a};
    const Color blue{0.16f, 0.62f, 0.85f, 0.83f * a};
    const Color white = Fade(White, a), light = Fade(Light, a);
    const Vector2 P = mark.Point;
    Ring(P, 18.0f + 34.0f * (1.0f - b * b), 5.0f * b, {0.58f, 0.94f, 1.0f, 0.88f * a}, 24);
    const float S = a * (mark.Quiet ? 16.0f : 25.0f);
    const float apart = (1.0f - b * b) * (mark.Quiet ? 18.0f : 38.0f);
    // Both halves come from the same formulas; e mirrors them and reverses their turn, and the gap
    // widens from 3 units a side to 41, or 21 when quiet.
    for (const float e : {-1.0f, 1.0f}) {
        const Vector2 v = Axis(-1.33f * e * t);
        const Vector2 F{P.x + e * (3.0f + apart), P.y + (t - 1.7f * t * t) * S};
        const Vector2 q = Vector2{-v.y, v.x} * S;
        const Vector2 A = F + q, E = F - q;
        const Vector2 B = F + v * (0.82f * S * e) + q * 0.63f;
        // A, C and E form the broken inner edge, and A, B, D and E the outer rim, as the lines
        // drawn below trace them.
        const Vector2 C = F + v * (0.22f * S * e) + q * 0.035f;
        const Vector2 D = F + v * (0.64f * S * e) - q * 0.41f;
        Tri(A, B, C, cyan, blue, white);
        Tri(B, D, C, blue, cyan, blue);
        Tri(D, E, C, cyan, blue, white);
        Line(A, B, 3, light);
        Line(B, D, 3, light);
        Line(D, E, 3, light);
        Line(A, C, 2, cyan);
        Line(C, E, 2, cyan);
    }
}

void StarBurstWeave::DrawCrown(const Mark& mark, float t) {
    // Splits the time in two: l runs from 0 to 1 while the strands travel, then k does so while
    // the crown opens. For a burst that is not twin, t = 0.5 gives l = 1 and k of about 0.33.
    const float share = mark.Twin ? 0.335f : 0.249f;
    const float l = std::min(t / share, 1.0f);
    const float k = Clamp01((t - share) / (1.0f - share));
    // Stays at 1 until k = 0.48 and then eases to 0, fading and shrinking the crown together.
    const float h = 1.0f - SmoothStep(Clamp01((k - 0.48f) / 0.52f));
    const float o = 1.0f - (1.0f - k) * (1.0f - k) * (1.0f - k);
    const float r = std::sin(Pi * o);
    const Color lifted = Mix(mark.Hue, Light, 0.32f);
    const Vector2 P = mark.Point, S = mark.Source;

    if (t < share && !mark.Quiet) {
        const Vector2 d = P - S;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // A merge onto its own source has no side to bow to.
        const Vector2 n = length > 0.0f ? Vector2{-d.y / length, d.x / length} : Vector2{};
        for (const float side : {-1.0f, 1.0f}) {
            const Color colour =
                mark.Twin ? (side < 0 ? Color{0.09f, 0.08f, 0.18f, 1} : White) : (side < 0 ? Light : mark.Hue);
            Vector2 previous = S;
            for (int32_t j = 1; j <= 12; ++j) {
                const float u = l * static_cast<float>(j) / 12.0f;
                // The sine is zero at both ends, so the strands part by up to 34 units to either
                // side midway and meet again at the point.
                const Vector2 W = S + d * u + n * (34.0f * side * std::sin(Pi * u));
                const float fj = static_cast<float>(j);
                Line(previous, W, 1.0f + 0.37f * fj, Fade(colour, 0.057f * fj));
                previous = W;
            }
            Star(previous, 9, Light);
        }
    }

    float R = 66.0f;
    if (!mark.Quiet) {
        R = 47.0f + 11.0f * l;
        R = R + (93.0f - R) * Clamp01(o);
        Ring(P, R, 3, Fade(Bronze, 0.93f * h), 49);
        Ring(P, R, 1.54f, Fade(Light, 0.95f * h), 49);
        Ring(P, R - 6.0f, 1.5f, Fade(mark.Hue, 0.72f * h), 49);
    }
    const float tilt = mark.Quiet ? 0.0f : 0.48f * k - 0.64f * (1.0f - l);
    const Color dark{0.15f, 0.13f, 0.24f, 1};
    for (int32_t i = 0; i < 7; ++i) {
        // The first kite stands at the top and is the largest; the other six follow in equal
        // steps.
        const float angle = Pi / 2.0f + static_cast<float>(i) * 2.0f * Pi / 7.0f;
        const Vector2 v = Axis(angle + tilt);
        const float Z = l * h * (0.56f + 0.44f * r) * (i == 0 ? 19.0f : 14.0f);
        if (Z <= 0.15f) continue;
        const Color m = Fade(mark.Twin ? ((i % 2) == 0 ? White : dark) : lifted, h);
        const Vector2 Q = P + v * R, T = Q + v * (1.37f * Z);
        const Vector2 across{v.y, -v.x};
        const Vector2 K1 = Q + across * (0.56f * Z), K2 = Q - across * (0.56f * Z), K3 = Q - v * Z;
        const Color bronze = Fade(Bronze, h), light = Fade(Light, h), gold = Fade(Gold, h);
        Tri(K1, T, Q, bronze, light, m);
        Tri(Q, T, K2, m, Fade(White, h), gold);
        Tri(K1, Q, K3, bronze, m, light);
        Tri(K3, Q, K2, gold, m, bronze);
        if (!mark.Quiet) {
            Star(Q, 0.59f * Z, light);
            // Half a step puts the ray between two kites. It leaves out the opening swing in tilt,
            // which is back at zero once the strands have arrived.
            const Vector2 f = Axis(angle + Pi / 7.0f + 0.48f * k);
            const Vector2 Y = P + f * (R - 5.0f);
            Tri(Y + across * 3.0f, Y - across * 3.0f, Y + f * (41.0f * r), Fade(Gold, 0.9f * h), Fade(Light, 0.73f * h),
                Fade(lifted, 0.0f));
        }
    }
}

} // namespace Pelloran::Visuals
