/*
 * Maps overclock modules and grades to cells of shared artwork, prepares module descriptions, and
 * builds pieces of the reward overlay with its glint burst. A module definition goes through
 * CellOf to a resource name and uv rectangle; Show then fetches the texture and puts both on a
 * RawImage, whose fitter keeps the cell's proportions. Grade badges take the same path from
 * GradeUv. Textures without a KitIcons painter here are held in a static map tied to the kit
 * generation. Play creates the burst, and Step moves it and finally destroys its node.
 */
#include "ui/kit/module_presentation.h"

#include <algorithm>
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
#include "ui/kit/icon_canvas.h"
#include "ui/kit/kit_icons.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/ui_motion_policy.h"
#include "ui/language/game_language.h"

namespace Pelloran::UI {

namespace {

using Core::Overclock::OverclockEffect;
using Platform::Ui::Node;
using Platform::Ui::RawImage;

// Texture compares against these names to choose a painter. A new name without a branch there goes
// to the device loader instead.
constexpr std::string_view AtlasResource = "UI/Modules/ModuleAtlas";
constexpr std::string_view RelicsResource = "UI/Modules/TacticalRelics";
constexpr std::string_view ThunderResource = "UI/Modules/ThunderWeapons";
constexpr std::string_view RevolverResource = "UI/Modules/Revolver";
constexpr std::string_view ManualsResource = "UI/Modules/OpeningManuals";

// The module art of a resource: the authored file when it ships, else the same cells painted in code, so
// no module shows as a blank square. Kept per kit generation; none for a resource nothing paints.
std::shared_ptr<Platform::Render::Texture2D> Texture(std::string_view resource) {
    // The column and row counts passed below have to agree with the uv fractions in CellOf and
    // GradeUv: two columns for the halves of the thunder art, three for the thirds of the manuals,
    // five for the fifths of the grades.
    constexpr int32_t Cell = KitIcons::ModuleCellSize;
    if (resource == AtlasResource)
        return KitTextures::Texture(resource, Cell * KitIcons::TacticColumns, Cell * KitIcons::TacticRows,
                                    KitIcons::PaintModules);
    if (resource == RelicsResource)
        return KitTextures::Texture(resource, Cell * KitIcons::RelicColumns, Cell * KitIcons::RelicRows,
                                    KitIcons::PaintRelics);
    if (resource == ThunderResource) return KitTextures::Texture(resource, Cell * 2, Cell, KitIcons::PaintThunder);
    if (resource == RevolverResource) return KitTextures::Texture(resource, Cell, Cell, KitIcons::PaintRevolver);
    if (resource == ManualsResource) return KitTextures::Texture(resource, Cell * 3, Cell, KitIcons::PaintManuals);
    if (resource == ModulePresentationStyle::GradesResource)
        return KitTextures::Texture(resource, Cell * 5, Cell, KitIcons::PaintGrades);
    static uint64_t generation = 0;
    static std::map<std::string, std::shared_ptr<Platform::Render::Texture2D>, std::less<>> loaded;
    // A new kit generation drops the textures loaded for the previous one before the lookup, so an
    // old entry is never returned.
    if (generation != UiKit::Generation()) {
        loaded.clear();
        generation = UiKit::Generation();
    }
    if (auto it = loaded.find(resource); it != loaded.end()) return it->second;
    std::shared_ptr<Platform::Render::Texture2D> texture;
    if (Platform::Render::IGraphicsDevice* device = UiKit::Host().Device)
        texture = device->LoadTexture(Platform::AssetDatabase::Default(), resource);
    // A null result is stored too, so a failed load, or a call made without a device, is not tried
    // again until the generation changes.
    loaded.emplace(std::string(resource), texture);
    return texture;
}

// The fitter needs the cell's shape in pixels, which is the uv aspect times the texture's own
// aspect. An atlas cell of 0.2 x 0.25 has a uv aspect of 0.8; on a texture of 5 to 4 that gives
// 0.8 * 1.25 = 1, a square. Without a texture the uv is still set, but the image's texture and
// aspect stay as they were.
void Show(RawImage& image, std::string_view resource, Platform::Rect uv, float aspectOfCell) {
    const auto texture = Texture(resource);
    image.SetUvRect(uv);
    if (!texture) return;
    image.SetTexture(texture->Handle());
    if (auto* fitter = image.GetNode().GetComponent<Platform::Ui::AspectRatioFitter>())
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

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, since an empty one matches everywhere
// and the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Separators are dropped and empty parts kept, so "a;;b" split at ";" gives "a", "" and "b". Text
// without a separator comes back as one part, so the result always has at least one element.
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

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    // Text of nothing but blanks has to leave here, because substr throws when it starts at npos.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

// The slot takes the caller's anchors, and the art inside it is fitted to the slot. The returned
// image sits on the same node as the fitter, which is where Show looks for it. The square aspect
// holds until a texture is bound.
RawImage& ModuleArtworkView::Create(Node& parent, Platform::Vector2 anchorMin, Platform::Vector2 anchorMax) {
    Node& slot = UiFactory::Rect("ModuleArtworkSlot", parent, anchorMin, anchorMax);
    Node& art = UiFactory::Rect("ModuleArtwork", slot, {0, 0}, {1, 1});
    auto& fitter = art.AddComponent<Platform::Ui::AspectRatioFitter>();
    fitter.SetAspectMode(Platform::Ui::AspectRatioFitter::AspectMode::FitInParent);
    fitter.SetAspectRatio(1.0f);
    auto& image = art.AddComponent<RawImage>();
    image.SetRaycastTarget(false);
    return image;
}

// The order of the tests matters: a tactical definition takes its relic cell whatever its effect,
// then manuals and the separately painted weapons are picked out, and what remains uses the main
// atlas.
ModuleArtworkView::Cell ModuleArtworkView::CellOf(const Core::Overclock::OverclockModuleDefinition& definition) {
    if (definition.Tactical) {
        // Cells count from the top left in rows of five, while v counts from the bottom, hence the
        // subtraction from 1. Index 7 is column 2 of row 1, so u = 0.4 and v = 1 - 2 * 0.125 =
        // 0.75. A negative index uses the first cell.
        const int32_t index = std::max(0, definition.Tactical->ArtIndex);
        return {
            RelicsResource,
            {static_cast<float>(index % 5) / 5.0f, 1.0f - static_cast<float>(index / 5 + 1) * 0.125f, 0.2f, 0.125f}};
    }
    if (definition.IsManual()) {
        // A manual that is neither of the two named effects uses the third column.
        const int column = definition.Effect == OverclockEffect::LuckyManual   ? 0
                           : definition.Effect == OverclockEffect::ValorManual ? 1
                                                                               : 2;
        return {ManualsResource, {static_cast<float>(column) / 3.0f, 0, 0.33333334f, 1}};
    }
    if (definition.Effect == OverclockEffect::Revolver) return {RevolverResource, {0, 0, 1, 1}};
    // The halberd has the left half of the texture and the blade the right.
    if (definition.Effect == OverclockEffect::ThunderHalberd || definition.Effect == OverclockEffect::ThunderBlade)
        return {ThunderResource, {definition.Effect == OverclockEffect::ThunderBlade ? 0.5f : 0.0f, 0, 0.5f, 1}};
    // The effect's numeric value is the cell number, so reordering the enum would change which
    // picture a module shows.
    int cell = static_cast<int>(definition.Effect);
    // The atlas was painted with the last five cells in another order.
    static constexpr std::array<int, 5> Moved{17, 18, 19, 15, 16};
    // Effect 16 moves to cell 18, which is column 3 of the bottom row: u = 0.6, v = 0. The move
    // comes before the clamp, so a value above 19 ends on cell 19; clamped first, it would be
    // moved on to cell 16.
    if (cell >= 15 && cell <= 19) cell = Moved[static_cast<size_t>(cell - 15)];
    cell = std::clamp(cell, 0, 19);
    return {AtlasResource,
            {static_cast<float>(cell % 5) / 5.0f, 1.0f - static_cast<float>(cell / 5 + 1) * 0.25f, 0.2f, 0.25f}};
}

void ModuleArtworkView::Bind(RawImage& image, const Core::Overclock::OverclockModuleDefinition& definition, bool) {
    const Cell cell = CellOf(definition);
    Show(image, cell.Resource, cell.Uv, cell.Uv.width / cell.Uv.height);
}

Platform::Rect ModulePresentationStyle::GradeUv(std::string_view grade) {
    constexpr std::string_view Letters = "SABCD";
    // The length is checked as well because find also accepts runs of letters: "AB" is found at 1
    // but is not a grade. Empty and unknown grades use cell 0, the one for "S", while "B" gives
    // index 2 and u = 0.4.
    size_t index = grade.empty() ? std::string_view::npos : Letters.find(grade);
    if (grade.size() != 1 || index == std::string_view::npos) index = 0;
    return {static_cast<float>(index) / 5.0f, 0, 0.2f, 1};
}

void ModulePresentationStyle::BindGrade(RawImage& image, std::string_view grade) {
    // One of five cells across the full height has a uv aspect of 0.2, which a five-to-one texture
    // turns into a square.
    Show(image, GradesResource, GradeUv(grade), 0.2f);
}

// Wording is shortened first, then the text is cut into lines, and each line is translated by
// itself. The module id only decides between a numbered list and plain lines; an id the catalogue
// does not know gets plain lines.
std::string ModulePresentationStyle::Description(std::string_view source, std::string_view id) {
    std::string text(source);
    // The pairs run in their listed order, longer patterns before those they contain. Were the
    // bare form without the leading space replaced first, "10 個百分點" would become "10 %" instead of
    // "10%".
    for (const auto& [from, to] : Rewordings) ReplaceAll(text, from, to);
    const auto* definition = Core::Overclock::OverclockCatalog::Find(id);
    std::string result;
    if (definition && Numbered(definition->Effect)) {
        const auto parts = Split(text, Semicolon);
        for (size_t i = 0; i < parts.size(); ++i) {
            if (i > 0) result += "\n";
            // The number is added outside the translation call, so TranslateNumbers sees only the
            // trimmed wording of the part.
            result += std::to_string(i + 1) + ". " + GameLanguage::TranslateNumbers(Trim(parts[i]));
        }
        return result;
    }
    // Each semicolon becomes a full stop and a line break, so the split below cuts at these breaks
    // and at those the source already had.
    ReplaceAll(text, Semicolon, StopAndBreak);
    const auto lines = Split(text, "\n");
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) result += "\n";
        result += GameLanguage::TranslateNumbers(lines[i]);
    }
    return result;
}

// Just one of the two mechanisms takes charge of the content: the root's overlay viewport when it
// has one, otherwise a fitter on the content itself. A viewport therefore has to be on the root
// before this call.
Node& CartoonRewardStyle::SafeContent(Node& root) {
    Node& content = UiFactory::Rect("SafeContent", root, {0, 0}, {1, 1});
    if (auto* viewport = root.GetComponent<RewardOverlayViewport>())
        viewport->SetSafeContent(&content);
    else
        content.AddComponent<SafeAreaFitter>();
    return content;
}

// Grades other than S, A and B, an empty one included, share the last colour.
Platform::Color CartoonRewardStyle::GradeColor(std::string_view grade) {
    if (grade == "S") return {1, 0.78f, 0.22f, 1};
    if (grade == "A") return {0.87f, 0.48f, 0.96f, 1};
    if (grade == "B") return {0.25f, 0.78f, 1, 1};
    return {0.43f, 0.8f, 0.69f, 1};
}

// Returns null without a parent or when reduced effects are on, so callers must check the result.
// The pointer must not be kept past the end of the burst, because Step destroys the node.
CartoonRewardBurst* CartoonRewardBurst::Play(Node* parent, Platform::Color color) {
    if (!parent || UiMotionPolicy::ReducedEffects()) return nullptr;
    Node& rect = UiFactory::Rect("CartoonRewardBurst", *parent, {0, 0}, {1, 1});
    auto& burst = rect.AddComponent<CartoonRewardBurst>();
    burst.tint_ = color;
    for (int i = 0; i < RayCount; ++i) {
        Node& ray = UiFactory::Rect("Glint" + std::to_string(i), rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {-4, -15}, {4, 15});
        // Turns each glint by the same 60 degree step that Step uses for its position, so its long
        // side points away from the centre.
        ray.Transform().SetRotation(-60.0f * static_cast<float>(i));
        auto& image = ray.AddComponent<Platform::Ui::Image>();
        image.SetColor(color);
        image.SetRaycastTarget(false);
        burst.images_[static_cast<size_t>(i)] = &image;
    }
    // A step of zero time sets the starting positions and colours, so the glints are not left
    // stacked at the centre until the first real step.
    burst.Step(0.0f);
    return &burst;
}

void CartoonRewardBurst::Step(float deltaSeconds) {
    if (done_) return;
    // A negative time step counts as zero, so the burst never runs backwards.
    elapsed_ += std::max(0.0f, deltaSeconds);
    const float a = std::clamp(elapsed_ / DurationSeconds, 0.0f, 1.0f);
    // Cubic ease-out: the glints fly out fast and then slow down. Halfway through, a = 0.5 gives e
    // = 0.875 and a radius of 0.395 of the shorter side, on the way from 0.15 to 0.43.
    const float e = 1.0f - (1.0f - a) * (1.0f - a) * (1.0f - a);
    const Platform::Rect bounds = Transform().GetRect();
    const float r = std::min(bounds.width, bounds.height) * (0.15f + 0.28f * e);
    for (int i = 0; i < RayCount; ++i) {
        Platform::Ui::Image* image = images_[static_cast<size_t>(i)].Get();
        // A glint whose image is gone is skipped and the others carry on.
        if (!image) continue;
        const float theta = static_cast<float>(i) * std::numbers::pi_v<float> / 3.0f;
        auto& ray = image->Transform();
        // Sine for x and cosine for y put glint 0 straight up and the next ones clockwise from it.
        ray.SetAnchoredPosition({r * std::sin(theta), r * std::cos(theta)});
        const float scale = 1.0f - 0.8f * a;
        ray.SetLocalScale({scale, scale, 1});
        // The opacity comes from the progress alone, so the alpha of the colour given to Play
        // lasts only until the first step.
        image->SetColor({tint_.r, tint_.g, tint_.b, 1.0f - a});
    }
    if (a >= 1.0f) {
        // Set before the node is destroyed, so a further call to Step returns at once.
        done_ = true;
        GetNode().Destroy();
    }
}

} // namespace Pelloran::UI

namespace Pelloran::UI {

void ModulePresentationStyle::Frame(Node&, std::string_view, bool) {}
Platform::Ui::SpriteRef ModulePresentationStyle::FrameSlice(bool, bool) { return nullptr; }
void ModulePresentationStyle::Border(Node&, std::string_view) {}
// The overlay is a bare full-stretch box with no viewport component added here, so SafeContent
// gives its content a fitter unless the caller adds one.
Node& CartoonRewardStyle::Overlay(std::string_view name, Node& parent) {
    return UiFactory::Rect(std::string(name), parent, {0, 0}, {1, 1});
}
// The caption's box covers the whole root and centres the text in it, so a smaller root is what
// places a heading elsewhere.
Platform::Ui::Text& CartoonRewardStyle::Heading(Node& root, std::string_view name, std::string_view caption) {
    return UiFactory::Text(std::string(name), root, caption, 40, {1, 1, 1, 1}, Platform::Ui::TextAnchor::MiddleCenter,
                           {0, 0}, {1, 1});
}
// S gives 2, A gives 1, and B shares 0 with the remaining grades, although GradeColor gives B a
// colour of its own.
int CartoonRewardStyle::GradeSurface(std::string_view grade) { return grade == "S" ? 2 : grade == "A" ? 1 : 0; }
Node& CartoonRewardStyle::Card(Node& parent, const OverclockPresentationItem&, Platform::Vector2 anchorMin,
                               Platform::Vector2 anchorMax, bool) {
    return UiFactory::Rect("ModuleRewardCard", parent, anchorMin, anchorMax);
}
float CartoonRewardStyle::Ease(float t) { return t; }
float CartoonRewardStyle::Pop(float) { return 1; }

} // namespace Pelloran::UI
