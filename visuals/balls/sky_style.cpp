/*
 * Stores an appearance code on a scope node and turns the items read from it into colours and
 * pictures. Apply writes the code, and Find looks it up from a node below and decodes one slot of
 * it. The colour functions and the art builders take the resulting item number, with 0 standing
 * for no style. Jewel and BoardArt both build on Paint, which cuts one cell out of a shared 2 x 2
 * sheet through ArtUV.
 */
#include "visuals/balls/sky_style.h"

#include <algorithm>

#include "core/online/harbor_wardrobe.h"
#include "platform/canvas/layout.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "visuals/balls/sky_atlas_art.h"
#include "visuals/balls/sky_enamel.h"

namespace Pelloran::Visuals {

using Platform::Color;
using Platform::Vector2;
using namespace Platform::Canvas;

namespace {

// The sheets: the authored ones when they ship, else painted in code, kept per kit generation. Without
// a graphics device (nothing draws) there is no sheet.
TextureHandle Atlas(bool jewel) {
    if (!UI::UiKit::Host().Device) return {};
    return UI::KitTextures::Get(jewel ? SkyStyle::JewelAtlas : SkyStyle::ProvinceAtlas, SkyAtlasArt::Size,
                                SkyAtlasArt::Size, jewel ? SkyAtlasArt::Jewels : SkyAtlasArt::Provinces);
}

} // namespace

void SkyStyle::Apply(Node* scope, int32_t code) {
    if (!scope) return;
    SkyStyle* style = scope->GetComponent<SkyStyle>();
    // Code 0 on a scope without a style needs no component. On a scope that has one, 0 is stored,
    // and so resets the earlier selection.
    if (!style && code == 0) return;
    if (!style) style = &scope->AddComponent<SkyStyle>();
    style->selection = code;
}

int32_t SkyStyle::Find(const Node* node, int32_t slot) {
    if (!node) return 0;
    const SkyStyle* style = node->GetComponentInParent<SkyStyle>(true);
    const int32_t item = style ? Core::Online::HarborWardrobe::At(style->selection, slot) : 0;
    // An item that is not valid for its slot is reported as 0, so callers see either a usable item
    // or the plain look.
    return Core::Online::HarborWardrobe::Valid(slot, item) ? item : 0;
}

Color SkyStyle::Tint(int32_t item) {
    switch (item) {
    case 1: return Color::FromRgb24(0x52d3ff);
    case 2: return Color::FromRgb24(0xff6429);
    case 3: return Color::FromRgb24(0x3cd4ac);
    case 4: return Color::FromRgb24(0xad7fff);
    case 5: return Color::FromRgb24(0xffc83d);
    default: return Color::FromRgb24(0xf3ba57);
    }
}

// Item 5 has no case here or in Enamel, so it shares the default colour; only Tint gives it one of
// its own.
Color SkyStyle::Pearl(int32_t item) {
    switch (item) {
    case 1: return Color::FromRgb24(0xedf9ff);
    case 2: return Color::FromRgb24(0xffd159);
    case 3: return Color::FromRgb24(0xfff7c2);
    case 4: return Color::FromRgb24(0xffcdf6);
    default: return Color::FromRgb24(0xffeea9);
    }
}

Color SkyStyle::Enamel(int32_t item) {
    switch (item) {
    case 1: return Color::FromRgb24(0x1d4461);
    case 2: return Color::FromRgb24(0x53231f);
    case 3: return Color::FromRgb24(0x114441);
    case 4: return Color::FromRgb24(0x2c205a);
    default: return Color::FromRgb24(0x3f2c1c);
    }
}

Platform::Rect SkyStyle::ArtUV(int32_t index, float crop) {
    // Out-of-range indices fall on the nearest cell, so 0 reads cell 1 and 9 reads cell 4.
    const int32_t i = std::clamp(index - 1, 0, 3);
    // The crop trims every side of the cell, which keeps filtering from pulling in its neighbours.
    // Index 3 with a crop of 0.006 gives x = y = 0.006 and a size of 0.488.
    const float x = static_cast<float>(i % 2) * 0.5f + crop;
    const float y = (i < 2 ? 0.5f : 0.0f) + crop;
    const float size = 0.5f - 2.0f * crop;
    return {x, y, size, size};
}

RawImage& SkyStyle::Paint(Node& host, std::string name, int32_t item, Vector2 anchorMin, Vector2 anchorMax,
                          bool jewel) {
    Node& node = UI::UiFactory::Rect(std::move(name), host, anchorMin, anchorMax);
    RawImage& image = node.AddComponent<RawImage>();
    const TextureHandle texture = Atlas(jewel);
    image.SetTexture(texture);
    image.SetUvRect(ArtUV(std::clamp(item, 1, 4), jewel ? JewelCrop : ProvinceCrop));
    image.SetRaycastTarget(false);
    // Without a sheet the node and image still exist, so the returned reference holds, but the
    // image is switched off and shows no blank box.
    image.SetEnabled(texture.id != 0);
    return image;
}

RawImage* SkyStyle::Jewel(Node& parent, int32_t item, float scale) {
    if (item < 1 || item > 4) return nullptr;
    // Centres the picture with equal margins: a scale of 0.8 gives k = 0.1 and anchors from 0.1 to
    // 0.9.
    const float k = (1.0f - scale) / 2.0f;
    return &Paint(parent, "SkyFiligree", item, {k, k}, {1.0f - k, 1.0f - k}, true);
}

void SkyStyle::BoardArt(Node& parent, int32_t theme) {
    if (theme < 1 || theme > 4) return;
    Node& board = UI::UiFactory::Rect("EnamelBoard", parent, {0, 0}, {1, 1});
    // Keeps a layout group on the parent from giving the backdrop a place among its items.
    board.AddComponent<LayoutElement>().SetIgnoreLayout(true);
    RawImage& landscape = Paint(board, "PaintedLandscape", theme, {0, 0}, {1, 1}, false);
    const Color enamel = Enamel(theme);
    // Moves the picture's tint 32 % of the way from white to the enamel colour. For theme 1, red
    // goes from 1 to about 0.72, which darkens the landscape under the inlay.
    landscape.SetColor({1.0f + (enamel.r - 1.0f) * 0.32f, 1.0f + (enamel.g - 1.0f) * 0.32f,
                        1.0f + (enamel.b - 1.0f) * 0.32f, 1.0f + (enamel.a - 1.0f) * 0.32f});
    SkyEnamel::On(board, theme, SkyEnamel::Part::Grid, "GoldInlay");
}

} // namespace Pelloran::Visuals
