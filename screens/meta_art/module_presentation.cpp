/*
 * Chooses, paints and shows the art of overclock modules, and builds the reward cards, overlay and
 * burst around it. A module definition is mapped to a sheet and a uv cell; the sheet is fetched by
 * resource name, and the cell is shown through an outline material in the colour of the module's
 * tier. Cards put a sliced frame, a grade, the artwork and reworded text together in that order.
 * Materials, frame sprites and loaded sheets are cached for one UI kit generation and dropped when
 * it changes, so they should be fetched anew and not held on to.
 */
#include "screens/meta_art/module_presentation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "core/overclock/overclock_catalog.h"
#include "core/overclock/overclock_module_definition.h"
#include "core/overclock/tactical_gear_rule.h"
#include "platform/assets/asset_database.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/layout.h"
#include "platform/render/graphics_device.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/kit_icons.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/style_kit_paint.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/ui_motion_policy.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::MetaArt {

namespace {

using Core::Overclock::OverclockEffect;
using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Node;
using Platform::Canvas::RawImage;
using C = UI::IconCanvas;

// CellOf hands these names out and Texture compares against them to pick a painter. A name without
// a branch there can come from the asset database alone.
constexpr std::string_view AtlasResource = "UI/Modules/ModuleAtlas";
constexpr std::string_view RelicsResource = "UI/Modules/TacticalRelics";
constexpr std::string_view ThunderResource = "UI/Modules/ThunderWeapons";
constexpr std::string_view RevolverResource = "UI/Modules/Revolver";
constexpr std::string_view ManualsResource = "UI/Modules/OpeningManuals";

// Shared by the plate's rim and the outlines of its studs, so both stay one colour.
constexpr Color FrameRim = Color::FromRgb24(0x1b1236);

// One frame cell of the sheet, in its own pixels: the enamel plate (a deep glazed panel with gilt
// corner studs) or the crystal rail (a pale faceted band with corner gems, hollow, tinted at use).
void PaintPlate(UI::IconCanvas& c, bool amplifier) {
    // All coordinates are local to the cell that PaintFrames has set, so the same code serves
    // either column.
    const float w = ModulePresentationStyle::FrameCellWidth, h = ModulePresentationStyle::FrameCellHeight;
    const Color top = amplifier ? Color::FromRgb24(0x4a2a86) : Color::FromRgb24(0x1f4f8a);
    const Color bottom = amplifier ? Color::FromRgb24(0x1c0f3e) : Color::FromRgb24(0x0b1b42);
    // The 8 pixel inset leaves room inside the cell for the rim, which grows 3 pixels outward, and
    // for the shadow.
    const UI::IconShape body = C::Box({w / 2, h / 2}, {w / 2 - 8, h / 2 - 8}, 34);
    c.Shadow(body, {0, -3}, 5, Color{0.1f, 0.05f, 0.3f, 0.45f});
    c.Fill(C::Grow(body, 3), FrameRim);
    c.Fill(body, top, bottom, h - 8, 8);
    // A lit glaze along the top and a darker well along the foot, both inside the slice borders.
    c.Fill(C::Intersect(body, C::Box({w / 2, h - 30}, {w, 22}, 0)), Color{1, 1, 1, 0.16f}, Color{1, 1, 1, 0}, h - 8,
           h - 52);
    c.Fill(C::Intersect(body, C::Box({w / 2, 22}, {w, 14}, 0)), Color{0, 0, 0, 0}, Color{0, 0, 0, 0.22f}, 36, 8);
    c.Stroke(C::Grow(body, -9), 2, amplifier ? Color{0.92f, 0.8f, 1, 0.55f} : Color{0.75f, 0.92f, 1, 0.55f});
    c.Bevel(body, 4, 0.35f);
    const Color goldTop = Color::FromRgb24(0xfff0a8), goldBottom = Color::FromRgb24(0xd98a1c);
    // The studs reach about 40 pixels in from the cell's edges. That is inside the 84 and 58 pixel
    // borders FrameSlice gives the sprite, so stretching a card does not distort them.
    for (const float x : {30.0f, w - 30}) {
        for (const float y : {28.0f, h - 28}) {
            // 0.785 radians is an eighth of a turn, which stands the square on its corner. Its
            // half diagonal is then about 9.9, matched by the gradient's 10 pixels up and down.
            const UI::IconShape stud = C::Rotate(C::Box({x, y}, {7, 7}, 1.5f), {x, y}, 0.785f);
            c.Emblem(stud, goldTop, goldBottom, FrameRim, y - 10, y + 10, 1.5f);
        }
    }
}

// Drawn in white and pale grey because Frame tints the rail with a grade or kind colour; a strong
// colour here would muddy that tint.
void PaintRail(UI::IconCanvas& c) {
    const float w = ModulePresentationStyle::FrameCellWidth, h = ModulePresentationStyle::FrameCellHeight;
    const UI::IconShape outer = C::Box({w / 2, h / 2}, {w / 2 - 5, h / 2 - 5}, 37);
    // Cutting a box inset by 19 out of one inset by 5 leaves a band 14 pixels wide with an open
    // middle for the plate to show through.
    const UI::IconShape band = C::Cut(outer, C::Box({w / 2, h / 2}, {w / 2 - 19, h / 2 - 19}, 24));
    c.Fill(C::Grow(band, 2), Color{0.1f, 0.08f, 0.25f, 0.55f});
    c.Fill(band, Color::White(), Color::FromRgb24(0xc9d3e6), h - 5, 5);
    // Facets: a bright inner lip and a cut line along the middle of the band.
    c.Stroke(C::Box({w / 2, h / 2}, {w / 2 - 19, h / 2 - 19}, 24), 1.5f, Color{1, 1, 1, 0.9f});
    // An inset of 12 lies halfway between the band's edges at 5 and 19.
    c.Stroke(C::Box({w / 2, h / 2}, {w / 2 - 12, h / 2 - 12}, 30), 1.2f, Color{0.55f, 0.62f, 0.78f, 0.55f});
    c.Bevel(band, 3, 0.45f);
    for (const float x : {24.0f, w - 24}) {
        for (const float y : {24.0f, h - 24}) {
            // The gems reach 37 pixels in from the cell's edge, or 39 with their dark rim, so they
            // too stay within the slice borders.
            const UI::IconShape gem = C::Polygon({{x, y + 13}, {x + 10, y}, {x, y - 13}, {x - 10, y}}, 1);
            c.Fill(C::Grow(gem, 2), Color{0.1f, 0.08f, 0.25f, 0.7f});
            c.Fill(gem, Color::White(), Color::FromRgb24(0xaebcd8), y - 13, y + 13);
            // Lighting just the upper right quarter makes the gem look cut, and the sparkle sits
            // on that same side.
            c.Fill(C::Polygon({{x, y + 13}, {x + 10, y}, {x, y}}), Color{1, 1, 1, 0.75f});
            UI::StyleKitPaint::Sparkle(c, {x + 4, y + 8}, 7, Color{1, 1, 1, 0.9f});
        }
    }
}

// Lays out a 2 by 2 sheet: modules left, amplifiers right, plates in the upper row and rails in
// the lower. FrameSlice computes its offsets from this layout, so a change here needs the same
// change there.
void PaintFrames(UI::IconCanvas& c) {
    const float w = ModulePresentationStyle::FrameCellWidth, h = ModulePresentationStyle::FrameCellHeight;
    for (const bool amplifier : {false, true}) {
        const float x = amplifier ? w : 0;
        c.SetCell({x, h, w, h});
        PaintPlate(c, amplifier);
        c.SetCell({x, 0, w, h});
        PaintRail(c);
    }
    // Gives the canvas its full area back, so that later drawing is not confined to the last cell.
    c.SetCell({0, 0, static_cast<float>(c.Width()), static_cast<float>(c.Height())});
}

// The pastel reward chamber: a dawn-pink vault over a pale blue floor, a fan of light from above, a
// round dais in the middle, clouds along the sides and a scatter of sparkles and bubbles.
constexpr int32_t ChamberWidth = 405, ChamberHeight = 720;

// Painted from back to front, each layer covering the ones before it: sky, light, arches, dais,
// clouds, then sparkles. Positions mostly follow the canvas size, but the dais radii are fixed
// pixels and would need adjusting with it.
void PaintChamber(UI::IconCanvas& c) {
    const float w = ChamberWidth, h = ChamberHeight;
    const Color sky = Color::FromRgb24(0xfbe3f0), mid = Color::FromRgb24(0xdfe4fb), floor = Color::FromRgb24(0xc6e2fb);
    // Two blends meet at 45% of the height, where both give mid, so no seam shows. At the bottom
    // the colour is floor and at the top it is sky.
    c.Fill(C::Box({w / 2, h / 2}, {w, h}, 0), [&](Vector2 p) {
        const float t = p.y / h;
        return t > 0.45f ? UI::StyleKitPaint::Mix(mid, sky, (t - 0.45f) / 0.55f)
                         : UI::StyleKitPaint::Mix(floor, mid, t / 0.45f);
    });
    c.Glow({w / 2, h * 0.8f}, w * 0.85f, Color{1, 0.98f, 0.9f, 0.7f});
    // Nine rays spread from -0.7 to 0.7 radians in steps of 0.175; the fifth, at 0, points
    // straight down. They start at 1.02 of the height, which keeps their blunt upper ends off the
    // canvas, and widen from 12 to 68 pixels.
    for (int32_t i = 0; i < 9; ++i) {
        const float a = -0.7f + 1.4f * static_cast<float>(i) / 8;
        const Vector2 o{w / 2, h * 1.02f};
        const Vector2 d{std::sin(a), -std::cos(a)};
        const Vector2 n{d.y, -d.x};
        const UI::IconShape ray =
            C::Polygon({o + n * 6, o + d * h * 0.9f + n * 34, o + d * h * 0.9f - n * 34, o - n * 6});
        c.Fill(ray, Color{1, 1, 1, 0.16f}, Color{1, 1, 1, 0}, h, h * 0.2f);
    }
    // The vault's arches, faint, framing the middle.
    for (const float r : {w * 0.46f, w * 0.4f}) {
        // The box spans 0.42 to 0.98 of the height and the ring is centred at 0.42, so the
        // intersection keeps its upper half. The upright bars below start at that same height to
        // continue the arch.
        c.Fill(C::Intersect(C::Ring({w / 2, h * 0.42f}, r, 1.5f), C::Box({w / 2, h * 0.7f}, {w, h * 0.28f}, 0)),
               Color{1, 1, 1, 0.4f});
        for (const float side : {-1.0f, 1.0f})
            c.Fill(C::Box({w / 2 + side * r, h * 0.3f}, {1.5f, h * 0.12f}, 0), Color{1, 1, 1, 0.4f}, Color{1, 1, 1, 0},
                   h * 0.42f, h * 0.18f);
    }
    // The dais: a lilac plinth under a pale disc seen from above its rim, gilt at both edges, its top
    // inlaid with rings and a star so the floor the heroes are called to reads as a stage.
    const Vector2 dais{w / 2, h * 0.16f};
    // A circle with its vertical distance stretched 3.2 times, which flattens it: radius 170 gives
    // a half height of about 53. The value is negative inside. It is a true distance along the
    // horizontal alone, so strokes come out thinner at the top and bottom.
    const auto oval = [](Vector2 centre, float radius) -> UI::IconShape {
        return [centre, radius](Vector2 p) {
            const Vector2 d{p.x - centre.x, (p.y - centre.y) * 3.2f};
            return d.Magnitude() - radius;
        };
    };
    // Three ovals, each narrower and 16 or 18 pixels higher than the one below, so the uncovered
    // strips read as the rims of steps. The widest has radius 184 and fits the 202.5 pixels on
    // either side of the centre.
    const UI::IconShape plinth = oval(dais + Vector2{0, -16}, 184);
    const UI::IconShape base = oval(dais, 170);
    const UI::IconShape top = oval(dais + Vector2{0, 18}, 158);
    c.Shadow(plinth, {0, -8}, 16, Color{0.35f, 0.4f, 0.7f, 0.32f});
    c.Fill(plinth, Color::FromRgb24(0xa9b2ec), Color::FromRgb24(0x7d8bd8), dais.y - 76, dais.y + 30);
    c.Stroke(plinth, 2, Color{1, 0.86f, 0.55f, 0.7f});
    c.Fill(base, Color::FromRgb24(0xc8cff5), Color::FromRgb24(0x9aa8e6), dais.y - 60, dais.y + 40);
    c.Stroke(base, 2.5f, Color{0.98f, 0.8f, 0.42f, 0.9f});
    c.Fill(top, Color::FromRgb24(0xf4f6ff), Color::FromRgb24(0xdfe5fd), dais.y - 30, dais.y + 70);
    c.Glow(dais + Vector2{0, 22}, 110, Color{0.7f, 0.62f, 1, 0.28f});
    c.Stroke(oval(dais + Vector2{0, 18}, 128), 2, Color{0.98f, 0.8f, 0.42f, 0.55f});
    c.Stroke(oval(dais + Vector2{0, 18}, 92), 1.5f, Color{0.62f, 0.56f, 0.9f, 0.5f});
    const Vector2 heart = dais + Vector2{0, 18};
    // Two crossed diamonds form the star. Its arms are 46 sideways and 15 upward, close to the
    // flattening of the ovals, so it appears to lie on the floor.
    c.Fill(C::Polygon({heart + Vector2{-46, 0}, heart + Vector2{0, -9}, heart + Vector2{46, 0}, heart + Vector2{0, 9}}),
           Color{0.98f, 0.82f, 0.48f, 0.6f});
    c.Fill(C::Polygon({heart + Vector2{-9, 0}, heart + Vector2{0, -15}, heart + Vector2{9, 0}, heart + Vector2{0, 15}}),
           Color{0.98f, 0.82f, 0.48f, 0.6f});
    c.Stroke(top, 2.5f, Color{1, 0.86f, 0.55f, 0.85f});
    // Clouds on both sides, low and high.
    const auto cloud = [&](Vector2 at, float s) {
        // The circles and the foot are joined into one shape before painting, so the cloud casts a
        // single shadow and shows no seams where its parts overlap. All offsets scale with s.
        UI::IconShape puff = C::Circle(at, 26 * s);
        puff = C::Union(puff, C::Circle(at + Vector2{-30 * s, -8 * s}, 20 * s));
        puff = C::Union(puff, C::Circle(at + Vector2{30 * s, -6 * s}, 22 * s));
        puff = C::Union(puff, C::Box(at + Vector2{0, -16 * s}, {48 * s, 10 * s}, 10 * s));
        c.Shadow(puff, {0, -4}, 8, Color{0.55f, 0.6f, 0.9f, 0.25f});
        c.Fill(puff, Color::White(), Color::FromRgb24(0xe8ecff), at.y - 28 * s, at.y + 26 * s);
    };
    cloud({40, h * 0.3f}, 1.2f);
    cloud({w - 36, h * 0.36f}, 1.0f);
    cloud({60, h * 0.78f}, 0.8f);
    cloud({w - 70, h * 0.86f}, 0.9f);
    // Sparkles and bubbles from a fixed table, the same on every run.
    constexpr std::array<std::array<float, 3>, 12> dots{{{0.14f, 0.56f, 9},
                                                         {0.86f, 0.6f, 11},
                                                         {0.3f, 0.9f, 7},
                                                         {0.7f, 0.94f, 8},
                                                         {0.5f, 0.66f, 6},
                                                         {0.2f, 0.12f, 8},
                                                         {0.82f, 0.16f, 9},
                                                         {0.08f, 0.44f, 6},
                                                         {0.93f, 0.74f, 7},
                                                         {0.38f, 0.46f, 5},
                                                         {0.64f, 0.42f, 6},
                                                         {0.56f, 0.84f, 10}}};
    // The first two numbers are fractions of the canvas and the third is a size in pixels. Even
    // entries become sparkles and odd ones bubbles: entry 0 is a sparkle of size 14.4 at (56.7,
    // 403.2).
    for (size_t i = 0; i < dots.size(); ++i) {
        const Vector2 at{dots[i][0] * w, dots[i][1] * h};
        if (i % 2 == 0) {
            UI::StyleKitPaint::Sparkle(c, at, dots[i][2] * 1.6f, Color{1, 1, 1, 0.95f});
        } else {
            c.Fill(C::Circle(at, dots[i][2]), Color{1, 1, 1, 0.18f});
            c.Stroke(C::Circle(at, dots[i][2]), 1.4f, Color{1, 1, 1, 0.7f});
            // The highlight sits up and to the left by 35% of the radius, well inside the bubble's
            // edge.
            c.Fill(C::Circle(at + Vector2{-dots[i][2] * 0.35f, dots[i][2] * 0.35f}, dots[i][2] * 0.25f),
                   Color{1, 1, 1, 0.85f});
        }
    }
}

// The module art of a resource: the authored file when it ships, else the same cells painted in code, so
// no module shows as a blank square. Kept per kit generation; none for a resource nothing paints.
std::shared_ptr<Platform::Render::Texture2D> Texture(std::string_view resource) {
    // The cell counts given below must agree with the uv fractions used elsewhere: two thunder
    // cells and three manuals in CellOf, and five grades in GradeUv.
    constexpr int32_t Cell = UI::KitIcons::ModuleCellSize;
    if (resource == AtlasResource)
        return UI::KitTextures::Texture(resource, Cell * UI::KitIcons::TacticColumns, Cell * UI::KitIcons::TacticRows,
                                        UI::KitIcons::PaintModules);
    if (resource == RelicsResource)
        return UI::KitTextures::Texture(resource, Cell * UI::KitIcons::RelicColumns, Cell * UI::KitIcons::RelicRows,
                                        UI::KitIcons::PaintRelics);
    if (resource == ThunderResource)
        return UI::KitTextures::Texture(resource, Cell * 2, Cell, UI::KitIcons::PaintThunder);
    if (resource == RevolverResource)
        return UI::KitTextures::Texture(resource, Cell, Cell, UI::KitIcons::PaintRevolver);
    if (resource == ManualsResource)
        return UI::KitTextures::Texture(resource, Cell * 3, Cell, UI::KitIcons::PaintManuals);
    if (resource == ModulePresentationStyle::GradesResource)
        return UI::KitTextures::Texture(resource, Cell * 5, Cell, UI::KitIcons::PaintGrades);
    if (resource == ModulePresentationStyle::FramesResource)
        return UI::KitTextures::Texture(resource, ModulePresentationStyle::FrameCellWidth * 2,
                                        ModulePresentationStyle::FrameCellHeight * 2, PaintFrames);
    // Names without a painter come this far and are loaded from the asset database, with a cache
    // of their own because the branches above return earlier.
    static uint64_t generation = 0;
    static std::map<std::string, std::shared_ptr<Platform::Render::Texture2D>, std::less<>> loaded;
    // Textures belong to the device of their generation, so the whole cache goes when the kit
    // moves on to another.
    if (generation != UI::UiKit::Generation()) {
        loaded.clear();
        generation = UI::UiKit::Generation();
    }
    if (auto it = loaded.find(resource); it != loaded.end()) return it->second;
    std::shared_ptr<Platform::Render::Texture2D> texture;
    if (Platform::Render::IGraphicsDevice* device = UI::UiKit::Host().Device)
        texture = device->LoadTexture(Platform::AssetDatabase::Default(), resource);
    // A null result is stored as well, so a resource that could not be loaded is not tried again
    // until the next generation.
    loaded.emplace(std::string(resource), texture);
    return texture;
}

// The run's outline materials and frame sprites, kept per kit generation (a new generation has a new
// device, on which the old ones would not draw).
struct Shared {
    // The kit generation the entries below were made for; Caches compares it on each call.
    uint64_t generation = 0;
    // Keyed by module id, with "_Showcase" added for the enlarged view, as built in Bind.
    std::map<std::string, std::shared_ptr<Platform::Render::Material>, std::less<>> materials;
    // First index: 0 for a module, 1 for an amplifier. Second index: 0 for the rail, 1 for the
    // plate.
    std::array<std::array<Platform::Canvas::SpriteRef, 2>, 2> frameSlices;
};

// Empties the whole cache when the generation has changed, which ends any iterator or entry
// reference taken earlier. Call it again for each use and keep nothing from it across frames.
Shared& Caches() {
    static Shared shared;
    if (shared.generation != UI::UiKit::Generation()) {
        shared = Shared{};
        shared.generation = UI::UiKit::Generation();
    }
    return shared;
}

// Walks the tree as it stands at the time of the call; children added later keep their own
// setting, so call it last.
void NoRaycasts(Node& node) {
    if (auto* graphic = node.GetComponent<Platform::Canvas::Graphic>()) graphic->SetRaycastTarget(false);
    for (size_t i = 0; i < node.ChildCount(); ++i) NoRaycasts(node.Child(i));
}

// Points an image at one cell of a sheet. Without a texture the uv rectangle still changes, but
// the image keeps the texture and aspect it had.
void Show(RawImage& image, std::string_view resource, Platform::Rect uv, float aspectOfCell) {
    const auto texture = Texture(resource);
    image.SetUvRect(uv);
    if (!texture) return;
    image.SetTexture(texture->Handle());
    if (auto* fitter = image.GetNode().GetComponent<Platform::Canvas::AspectRatioFitter>())
        fitter->SetAspectRatio(aspectOfCell * static_cast<float>(texture->Width()) /
                               static_cast<float>(std::max(1, texture->Height())));
}

// untranslated-text: catalogue wording shortened before the text is translated
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> Rewordings{
    {{" 個百分點", "%"}, {"個百分點", "%"}, {"百分點", "%"}, {" 點局內能量", " 元金幣"}, {" 局內能量", " 元金幣"}}};
// untranslated-text: separators
constexpr std::string_view Semicolon = "；";
// untranslated-text: separators
constexpr std::string_view StopAndBreak = "。\n";

// These effects list several parts that read better numbered.
bool Numbered(OverclockEffect effect) {
    // Any effect not listed, including one added to the enum later, takes the plain layout with
    // line breaks in Description.
    switch (effect) {
    case OverclockEffect::Critical:
    case OverclockEffect::EndlessStrike:
    case OverclockEffect::ExtremeDrive:
    case OverclockEffect::TerminalPierce:
    case OverclockEffect::LastStand:
    case OverclockEffect::ThunderHalberd:
    case OverclockEffect::ValorManual:
    case OverclockEffect::ArmorManual: return true;
    default: return false;
    }
}

// The search goes on behind the inserted text, so a replacement that contains the searched text
// does not loop. The searched text must not be empty, since an empty one is found again at every
// position.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Keeps empty parts and returns at least one: "a；；b" gives "a", "" and "b", and an empty text
// gives one empty string. The separator must not be empty.
std::vector<std::string> Split(const std::string& text, std::string_view separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Removes ASCII blanks and line ends; a full-width space stays. The early return matters because a
// text of blanks has no first position to cut from.
std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

// Two nodes are needed: the slot holds the caller's anchors, while the fitter resizes the art
// inside it. The image comes back without a texture, and its square aspect holds until Bind shows
// a cell.
RawImage& ModuleArtworkView::Create(Node& parent, Platform::Vector2 anchorMin, Platform::Vector2 anchorMax) {
    Node& slot = UI::UiFactory::Rect("ModuleArtworkSlot", parent, anchorMin, anchorMax);
    Node& art = UI::UiFactory::Rect("ModuleArtwork", slot, {0, 0}, {1, 1});
    auto& fitter = art.AddComponent<Platform::Canvas::AspectRatioFitter>();
    fitter.SetAspectMode(Platform::Canvas::AspectRatioFitter::AspectMode::FitInParent);
    fitter.SetAspectRatio(1.0f);
    auto& image = art.AddComponent<RawImage>();
    image.SetRaycastTarget(false);
    return image;
}

// The order of the tests decides the sheet: tactical gear first, then manuals, then the effects
// with sheets of their own, and the common atlas for the rest. In the gridded sheets cells count
// from the top left, whereas uv starts at the bottom, hence the 1 minus.
ModuleArtworkView::Cell ModuleArtworkView::CellOf(const Core::Overclock::OverclockModuleDefinition& definition) {
    if (definition.Tactical) {
        // Five columns and eight rows, so ArtIndex runs from 0 to 39 and a negative one counts as
        // 0. Index 7 is column 2, row 1, which gives x 0.4 and y 1 - 2 * 0.125 = 0.75.
        const int32_t index = std::max(0, definition.Tactical->ArtIndex);
        return {
            RelicsResource,
            {static_cast<float>(index % 5) / 5.0f, 1.0f - static_cast<float>(index / 5 + 1) * 0.125f, 0.2f, 0.125f}};
    }
    if (definition.IsManual()) {
        // A manual that is neither Lucky nor Valor gets the third picture.
        const int column = definition.Effect == OverclockEffect::LuckyManual   ? 0
                           : definition.Effect == OverclockEffect::ValorManual ? 1
                                                                               : 2;
        return {ManualsResource, {static_cast<float>(column) / 3.0f, 0, 0.33333334f, 1}};
    }
    if (definition.Effect == OverclockEffect::Revolver) return {RevolverResource, {0, 0, 1, 1}};
    // The halberd is the left half of the sheet and the blade the right half.
    if (definition.Effect == OverclockEffect::ThunderHalberd || definition.Effect == OverclockEffect::ThunderBlade)
        return {ThunderResource, {definition.Effect == OverclockEffect::ThunderBlade ? 0.5f : 0.0f, 0, 0.5f, 1}};
    int cell = static_cast<int>(definition.Effect);
    // The atlas was painted with the last five cells in another order.
    static constexpr std::array<int, 5> Moved{17, 18, 19, 15, 16};
    // Effect 18 reads Moved[3] and becomes cell 15, the first cell of the bottom row: x 0, y 1 - 4
    // * 0.25 = 0.
    if (cell >= 15 && cell <= 19) cell = Moved[static_cast<size_t>(cell - 15)];
    // Clamping after the reordering means an effect of 20 or more shows cell 19 itself; clamped
    // earlier, it would have been moved to 16.
    cell = std::clamp(cell, 0, 19);
    return {AtlasResource,
            {static_cast<float>(cell % 5) / 5.0f, 1.0f - static_cast<float>(cell / 5 + 1) * 0.25f, 0.2f, 0.25f}};
}

// May be called again on the same image for another module, as uv, material and texture are all
// set anew. The outline material is made on first use and then shared by every image with the same
// key.
void ModuleArtworkView::Bind(RawImage& image, const Core::Overclock::OverclockModuleDefinition& definition,
                             bool enlarged) {
    const Cell cell = CellOf(definition);
    image.SetUvRect(cell.Uv);
    // The two sizes need separate materials because their outline thickness differs.
    const std::string key = definition.Id + (enlarged ? "_Showcase" : "");
    auto& materials = Caches().materials;
    std::shared_ptr<Platform::Render::Material> material;
    // A cached material may have been destroyed in the meantime; such an entry is passed over and
    // replaced below.
    if (auto it = materials.find(key); it != materials.end() && it->second && !it->second->IsDestroyed())
        material = it->second;
    Platform::Render::IGraphicsDevice* device = UI::UiKit::Host().Device;
    if (!material && device) {
        if (auto shader = device->FindShader(OutlineShader)) {
            material = device->CreateMaterial(std::move(shader), "ModuleOutline_" + key);
            // The cell and the tier colour are stored in the material itself, which is why the key
            // holds the module id and not just the sheet.
            material->SetVector("_Cell", {cell.Uv.x, cell.Uv.y, cell.Uv.width, cell.Uv.height});
            material->SetColor("_OutlineColor",
                               CartoonRewardStyle::GradeColor(Core::Overclock::TierName(definition.Tier)));
            // In texels of the art: a small card shows the art small, so its outline is drawn bolder.
            material->SetFloat("_Thickness", enlarged ? 3.0f : 8.0f);
            materials.insert_or_assign(key, material);
        }
    }
    // Assigned even when empty: without a device or shader the art still shows, just without an
    // outline, and a material from an earlier Bind does not linger.
    image.SetMaterial(material ? material->Handle() : Platform::Canvas::MaterialHandle{});
    Show(image, cell.Resource, cell.Uv, cell.Uv.width / cell.Uv.height);
}

// A pure lookup that creates nothing. The result is null until Bind has made a material for that
// key in the current generation; an enlarged view needs the "_Showcase" ending.
std::shared_ptr<Platform::Render::Material> ModuleArtworkView::OutlineMaterial(std::string_view key) {
    const auto& materials = Caches().materials;
    const auto it = materials.find(key);
    return it == materials.end() ? nullptr : it->second;
}

// Cells lie in the order S, A, B, C, D, so "B" starts at 2 / 5 = 0.4.
Platform::Rect ModulePresentationStyle::GradeUv(std::string_view grade) {
    constexpr std::string_view Letters = "SABCD";
    size_t index = grade.empty() ? std::string_view::npos : Letters.find(grade);
    // The length test is needed because find accepts runs of letters: "AB" would be found at 1 and
    // pass for A. Such a text, an empty one or an unknown letter uses the first cell.
    if (grade.size() != 1 || index == std::string_view::npos) index = 0;
    return {static_cast<float>(index) / 5.0f, 0, 0.2f, 1};
}

// 0.2 is the cell's uv aspect, 0.2 wide by 1 high, from which Show derives the aspect in pixels.
void ModulePresentationStyle::BindGrade(RawImage& image, std::string_view grade) {
    Show(image, GradesResource, GradeUv(grade), 0.2f);
}

// Works on the source wording and translates at the end, piece by piece, because the rewordings
// and the semicolon split look for source text.
std::string ModulePresentationStyle::Description(std::string_view source, std::string_view id) {
    std::string text(source);
    // The table's order counts: longer forms come first, so "12 個百分點" becomes "12%". Were "百分點"
    // replaced first, the space and "個" would be left standing.
    for (const auto& [from, to] : Rewordings) ReplaceAll(text, from, to);
    const auto* definition = Core::Overclock::OverclockCatalog::Find(id);
    std::string result;
    // An unknown id has no definition and takes the plain layout below.
    if (definition && Numbered(definition->Effect)) {
        // "甲；乙" becomes "1. 甲" and "2. 乙" on separate lines. A text without a semicolon still gets
        // its "1. ".
        const auto parts = Split(text, Semicolon);
        for (size_t i = 0; i < parts.size(); ++i) {
            if (i > 0) result += "\n";
            result += std::to_string(i + 1) + ". " + UI::GameLanguage::TranslateNumbers(Trim(parts[i]));
        }
        return result;
    }
    // "甲；乙" becomes "甲。" and "乙" on separate lines. Splitting again at the line breaks lets each
    // sentence be translated by itself, and breaks already in the source survive.
    ReplaceAll(text, Semicolon, StopAndBreak);
    const auto lines = Split(text, "\n");
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) result += "\n";
        result += UI::GameLanguage::TranslateNumbers(lines[i]);
    }
    return result;
}

// A root made by Overlay carries a viewport, which is then told about this node; any other root
// gets a fitter on the node. Just one of the two is put in charge of the safe area.
Node& CartoonRewardStyle::SafeContent(Node& root) {
    Node& content = UI::UiFactory::Rect("SafeContent", root, {0, 0}, {1, 1});
    if (auto* viewport = root.GetComponent<UI::RewardOverlayViewport>())
        viewport->SetSafeContent(&content);
    else
        content.AddComponent<UI::SafeAreaFitter>();
    return content;
}

// C, D, an empty text and unknown grades share the last colour. Rails, outlines and borders take
// their colour from here, so a change shows in all of them.
Platform::Color CartoonRewardStyle::GradeColor(std::string_view grade) {
    if (grade == "S") return {1, 0.78f, 0.22f, 1};
    if (grade == "A") return {0.87f, 0.48f, 0.96f, 1};
    if (grade == "B") return {0.25f, 0.78f, 1, 1};
    return {0.43f, 0.8f, 0.69f, 1};
}

// Returns null without a parent or under reduced effects, so callers must check. The burst
// destroys its own node when finished, and the returned pointer must not be used after that.
CartoonRewardBurst* CartoonRewardBurst::Play(Node* parent, Platform::Color color) {
    if (!parent || UI::UiMotionPolicy::ReducedEffects()) return nullptr;
    Node& rect = UI::UiFactory::Rect("CartoonRewardBurst", *parent, {0, 0}, {1, 1});
    auto& burst = rect.AddComponent<CartoonRewardBurst>();
    burst.tint_ = color;
    for (int i = 0; i < RayCount; ++i) {
        Node& ray =
            UI::UiFactory::Rect("Glint" + std::to_string(i), rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {-4, -15}, {4, 15});
        // The glints stand 60 degrees apart, so six fill the circle. The negative turn goes
        // clockwise like the angle theta in Step, which keeps each glint pointing outward.
        ray.Transform().SetRotation(-60.0f * static_cast<float>(i));
        auto& image = ray.AddComponent<Platform::Canvas::Image>();
        image.SetColor(color);
        image.SetRaycastTarget(false);
        burst.images_[static_cast<size_t>(i)] = &image;
    }
    // A step of zero time puts the glints in their starting ring before the first frame is drawn.
    burst.Step(0.0f);
    return &burst;
}

void CartoonRewardBurst::Step(float deltaSeconds) {
    // The node may still receive a step after it has asked to be destroyed; the flag stops it from
    // running or destroying twice.
    if (done_) return;
    // A negative step counts as zero, so the burst cannot run backwards.
    elapsed_ += std::max(0.0f, deltaSeconds);
    const float a = std::clamp(elapsed_ / DurationSeconds, 0.0f, 1.0f);
    // The way outward slows down toward the end, while size and opacity below fall evenly with a.
    // At half time e is 0.875, the radius 39.5% of the shorter side, the scale 0.6 and the opacity
    // 0.5.
    const float e = 1.0f - (1.0f - a) * (1.0f - a) * (1.0f - a);
    const Platform::Rect bounds = Transform().GetRect();
    // Measured anew on each step, so the ring follows a resized parent. On a shorter side of 200
    // it grows from 30 to 86.
    const float r = std::min(bounds.width, bounds.height) * (0.15f + 0.28f * e);
    for (int i = 0; i < RayCount; ++i) {
        Platform::Canvas::Image* image = images_[static_cast<size_t>(i)].Get();
        // A glint destroyed from elsewhere is passed over and the others carry on.
        if (!image) continue;
        const float theta = static_cast<float>(i) * std::numbers::pi_v<float> / 3.0f;
        auto& ray = image->Transform();
        // Sine for x and cosine for y put glint 0 at the top and the rest clockwise from it.
        ray.SetAnchoredPosition({r * std::sin(theta), r * std::cos(theta)});
        const float scale = 1.0f - 0.8f * a;
        ray.SetLocalScale({scale, scale, 1});
        // The opacity comes from the progress alone; the tint's own alpha plays no part.
        image->SetColor({tint_.r, tint_.g, tint_.b, 1.0f - a});
    }
    if (a >= 1.0f) {
        done_ = true;
        GetNode().Destroy();
    }
}

// Replaces the card's own look with the sliced plate and lays a tinted rail over it. A card
// without an image, or a sheet that yields no plate, is left untouched.
void ModulePresentationStyle::Frame(Node& card, std::string_view grade, bool amplifier) {
    auto* image = card.GetComponent<Platform::Canvas::Image>();
    const Platform::Canvas::SpriteRef plate = FrameSlice(amplifier, false);
    if (!image || !plate) return;
    image->SetSprite(plate);
    image->SetType(Platform::Canvas::ImageType::Sliced);
    // Looked up by name first, so framing a card again restyles the rail it has and adds no second
    // one.
    Node* rail = card.FindChild("InsetCrystalRail");
    if (!rail) {
        rail = &UI::UiFactory::Rect("InsetCrystalRail", card, {0, 0}, {1, 1});
        // First among the siblings, so the card's other children are drawn over the rail.
        rail->SetAsFirstSibling();
    }
    auto& railImage = rail->GetOrAddComponent<Platform::Canvas::Image>();
    railImage.SetType(Platform::Canvas::ImageType::Sliced);
    // The middle is left undrawn; otherwise the rail would cover the plate beneath it.
    railImage.SetFillCenter(false);
    railImage.SetRaycastTarget(false);
    railImage.SetSprite(FrameSlice(amplifier, true));
    // A grade decides the colour; the module and amplifier tints apply when none is given.
    if (!grade.empty())
        railImage.SetColor(CartoonRewardStyle::GradeColor(grade));
    else
        railImage.SetColor(amplifier ? Color::FromRgb24(0xcbbde6) : Color::FromRgb24(0xa1cfda));
}

// Returns the cached sprite or cuts it from the frame sheet, and null when there is no sheet or no
// such cell. A failure leaves the slot empty, so the next call tries again.
Platform::Canvas::SpriteRef ModulePresentationStyle::FrameSlice(bool amplifier, bool trim) {
    const size_t kind = amplifier ? 1 : 0, part = trim ? 0 : 1;
    Platform::Canvas::SpriteRef& slot = Caches().frameSlices[kind][part];
    if (slot) return slot;
    const auto texture = Texture(FramesResource);
    if (!texture) return nullptr;
    const std::string name = std::string(amplifier ? "Amplifier" : "Module") + (trim ? "CrystalRail" : "EnamelPlate");
    try {
        // Mirrors the layout of PaintFrames with y counted from the bottom: the amplifier's plate
        // starts one cell right and one cell up, the module's rail at 0, 0. The 84 and 58 pixel
        // borders keep the corners in shape when the middle stretches.
        slot = Platform::Render::CreateSprite(*texture,
                                              {amplifier ? static_cast<float>(FrameCellWidth) : 0.0f,
                                               trim ? 0.0f : static_cast<float>(FrameCellHeight),
                                               static_cast<float>(FrameCellWidth), static_cast<float>(FrameCellHeight)},
                                              {0.5f, 0.5f}, 100.0f, {84, 58, 84, 58}, name);
    } catch (const std::exception&) {
        // An authored sheet of another size has no such cell: the card keeps its own look.
        return nullptr;
    }
    return slot;
}

// Does nothing on a card without an image, since the outline needs a graphic to attach to.
void ModulePresentationStyle::Border(Node& card, std::string_view grade) {
    if (auto* image = card.GetComponent<Platform::Canvas::Image>())
        UI::UiFactory::AddOutline(*image, CartoonRewardStyle::GradeColor(grade), {4, -4});
}

// The result is dropped; the call serves to have the backdrop ready under its resource name before
// something asks for it.
void CartoonRewardStyle::PrepareBackdrop() {
    UI::StyleKitPaint::AuthoredOrPainted(RewardBackgroundResource, ChamberWidth, ChamberHeight, PaintChamber);
}

// Builds the full-screen modal layer from back to front: a pale blue panel, the backdrop, then a
// faint shade that lets touches through.
Node& CartoonRewardStyle::Overlay(std::string_view name, Node& parent) {
    Platform::Canvas::Image& panel =
        UI::UiFactory::Panel(std::string(name), parent, {0.82f, 0.91f, 0.99f, 1}, {0, 0}, {1, 1});
    Node& overlay = panel.GetNode();
    Platform::Canvas::Canvas& layer = UI::CombatVisualLayers::ConfigureModalLayer(&overlay);
    // Raises the layer to at least 510 and leaves a higher order alone.
    if (layer.SortingOrder() <= 510) layer.SetSortingOrder(510);
    // SafeContent looks for this component on its root, so it has to be here before content is
    // added.
    overlay.AddComponent<UI::RewardOverlayViewport>();
    // Painted ahead, so the backdrop finds the chamber rather than the kit's plain night sky.
    PrepareBackdrop();
    UI::CrystalUi::Background(overlay, "RewardBackdrop", RewardBackgroundResource);
    UI::UiFactory::Panel("SoftBlueShade", overlay, {0.88f, 0.94f, 1, 0.07f}, {0, 0}, {1, 1}).SetRaycastTarget(false);
    return overlay;
}

// The caption is a child of root, not of the ribbon, so its anchors are fractions of root. It is
// added after the ribbon and therefore draws over it.
Platform::Canvas::Text& CartoonRewardStyle::Heading(Node& root, std::string_view name, std::string_view caption) {
    Platform::Canvas::Image& ribbon =
        UI::CrystalUi::Card(std::string(name) + "Ribbon", root, {0.1f, 0.865f}, {0.9f, 0.96f}, 0);
    ribbon.SetRaycastTarget(false);
    UI::LobbyChrome::Icon(ribbon.GetNode(), UI::LobbyIcon::Star, {0.03f, 0.2f}, {0.16f, 0.8f});
    UI::LobbyChrome::Icon(ribbon.GetNode(), UI::LobbyIcon::Star, {0.84f, 0.2f}, {0.97f, 0.8f});
    Platform::Canvas::Text& label =
        UI::OrluneUi::Label(std::string(name), root, caption, 48, {0.21f, 0.875f}, {0.79f, 0.95f}, UI::CrystalUi::Ink(),
                            Platform::Canvas::TextAnchor::MiddleCenter);
    label.SetFontStyle(Platform::Canvas::FontStyle::Bold);
    UI::UiFactory::AddOutline(label, {1, 1, 1, 0.9f}, {1, -1});
    return label;
}

// The number selects the surface that Card passes on to the kit: 2 for S, 1 for A and 0 for any
// other grade.
int CartoonRewardStyle::GradeSurface(std::string_view grade) { return grade == "S" ? 2 : grade == "A" ? 1 : 0; }

// Builds a card in layers, so the order of the calls is also the drawing order, apart from the
// rail, which Frame moves to the back. An id missing from the catalogue still gives a card with
// the item's own texts, in the module frame and with no artwork bound.
Node& CartoonRewardStyle::Card(Node& parent, const OverclockPresentationItem& item, Platform::Vector2 anchorMin,
                               Platform::Vector2 anchorMax, bool compact) {
    Node& card =
        UI::CrystalUi::Card("Module_" + item.Id, parent, anchorMin, anchorMax, GradeSurface(item.Grade)).GetNode();
    ModulePresentationStyle::BindGrade(ModulePresentationStyle::Grade(card, {0.04f, 0.73f}, {0.22f, 0.97f}),
                                       item.Grade);
    const auto* definition = Core::Overclock::OverclockCatalog::Find(item.Id);
    const bool amplifier = definition && definition->Category == Core::Overclock::OverclockCategory::Amplifier;
    ModulePresentationStyle::Frame(card, item.Grade, amplifier);
    RawImage& artwork = ModuleArtworkView::Create(card, {0.035f, 0.14f}, {0.25f, 0.73f});
    if (definition) ModuleArtworkView::Bind(artwork, *definition, false);
    // The tables translate the stand-in name like any other.
    const std::string name = item.Name.empty() ? std::string("超頻模組") : item.Name;
    Platform::Canvas::Text& title =
        UI::OrluneUi::Label("ModuleName", card, name, compact ? 25.0f : 34.0f, {0.28f, 0.66f}, {0.95f, 0.91f},
                            UI::OrluneUi::Text(), Platform::Canvas::TextAnchor::MiddleLeft);
    title.SetFontStyle(Platform::Canvas::FontStyle::Bold);
    Platform::Canvas::Text& description =
        UI::OrluneUi::Label("ModuleDescription", card, "", compact ? 21.0f : 27.0f, {0.28f, 0.12f}, {0.94f, 0.65f},
                            UI::OrluneUi::Text(), Platform::Canvas::TextAnchor::MiddleLeft);
    description.SetHorizontalOverflow(Platform::Canvas::HorizontalWrapMode::Wrap);
    description.SetVerticalOverflow(Platform::Canvas::VerticalWrapMode::Overflow);
    // Already in the interface language; made again after a language change.
    UI::VexmoorText::Reformat(description, [text = item.Description, id = item.Id] {
        return ModulePresentationStyle::Description(text, id);
    });
    // Has to follow the last child, so that the whole card lets touches through to what lies
    // behind it.
    NoRaycasts(card);
    return card;
}

// Fast at first and slow at the end: 0.5 gives 0.875. Input outside 0 to 1 is clamped.
float CartoonRewardStyle::Ease(float t) {
    const float c = std::clamp(t, 0.0f, 1.0f);
    return 1.0f - (1.0f - c) * (1.0f - c) * (1.0f - c);
}

// A scale factor that swells and settles: 1 at the start, 1.04 at half time, a peak near 1.046 at
// about a third, and 1 again from t = 1 on. A negative t, before the start, leaves the size at 1.
float CartoonRewardStyle::Pop(float t) {
    if (t < 0) return 1.0f;
    const float c = std::min(t, 1.0f);
    return 1.0f + 0.08f * std::sin(std::numbers::pi_v<float> * c) * (1.0f - c);
}

// Tiers count upward from C at 0 to S at 3, and any other number gives "C". The view points at
// constant text, so it stays valid for good.
std::string_view ModulePresentationStyle::TierLetter(int32_t tier) {
    static constexpr std::array<std::string_view, 4> Letters{"C", "B", "A", "S"};
    return tier >= 0 && tier < 4 ? Letters[static_cast<size_t>(tier)] : "C";
}

// The position in the table is the category's number, as Presentation casts the enum to it, so the
// two orders must match. A number out of range gives "Amplifier".
std::string_view ModulePresentationStyle::CategoryName(int32_t category) {
    static constexpr std::array<std::string_view, 6> Names{"Attack",    "Breach",  "Support",
                                                           "Amplifier", "Defense", "Utility"};
    return category >= 0 && category < 6 ? Names[static_cast<size_t>(category)] : "Amplifier";
}

OverclockPresentationItem ModulePresentationStyle::Presentation(std::string_view moduleId) {
    OverclockPresentationItem item;
    item.Id = std::string(moduleId);
    const auto* definition = Core::Overclock::OverclockCatalog::Find(moduleId);
    item.Name = definition && !definition->Name.empty() ? definition->Name : "超頻模組";
    item.Description = definition ? definition->Description : std::string();
    item.Grade = definition ? std::string(TierLetter(static_cast<int32_t>(definition->Tier))) : "C";
    if (definition) item.Category = std::string(CategoryName(static_cast<int32_t>(definition->Category)));
    return item;
}

} // namespace Pelloran::Screens::MetaArt
