/*
 * Cuts up to four sliced panels from one texture on demand and swaps them in for the crystal card
 * surfaces of a node tree. ApplyHud works in three passes: images first, then buttons, then texts.
 * The later two recognise a reskinned surface by its sprite name through SurfaceStyle, so they
 * rely on the first having run. Texture and sprites sit in one static cache that Panels hands out
 * and empties when the UiKit generation changes.
 */
#include "screens/battle/hud/ocean_battle_ui.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/assets/asset_database.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/event_system.h"
#include "platform/canvas/text.h"
#include "platform/render/graphics_device.h"
#include "platform/render/texture.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::Screens::Battle {

using Platform::Canvas::Image;
using Platform::Canvas::Node;
using Platform::Canvas::SpriteRef;

// An empty sprite slot means that style has not been cut yet. The texture is held so that later
// styles can be cut without loading it again.
struct OceanBattleUi::Cache {
    uint64_t generation = 0;
    std::shared_ptr<Platform::Render::Texture2D> texture;
    std::array<SpriteRef, 4> sprites;
};

namespace {

// A text shorter than the prefix simply compares unequal, because substr from position 0 stops at
// the end instead of throwing.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The kit's crystal card surface.
bool IsCrystalSurface(const SpriteRef& sprite) { return sprite && StartsWith(sprite->name, "CrystalPassSurface_"); }

// A cell a hero can be dragged from and dropped on keeps its own look. The board's cell component lives
// above the HUD, so it is known by what it does: a component that both starts drags and takes drops
// (the kit's catch-all trigger aside).
bool IsMergeCell(const Platform::Canvas::Component& component) {
    // One component has to implement both interfaces; a node with two components that each do half
    // is not a merge cell.
    return !component.IsDestroyed() && dynamic_cast<const Platform::Canvas::IBeginDragHandler*>(&component) &&
           dynamic_cast<const Platform::Canvas::IDropHandler*>(&component) &&
           !dynamic_cast<const Platform::Canvas::EventTrigger*>(&component);
}

// Checks the node itself and every ancestor, so an image at any depth inside a cell is spared.
bool InsideMergeCell(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent())
        for (const auto& component : n->Components())
            if (IsMergeCell(*component)) return true;
    return false;
}

// The number also decides the text colour in ApplyHud: the two status bars get 0 and white text,
// the rest get 2 or 3 and ink.
int StyleFor(std::string_view name) {
    if (name == "Summon" || name == "SummonCore") return 2;
    if (name == "SoloModeStatusPanel" || name == "PvpRoundBar") return 0;
    return 3;
}

} // namespace

OceanBattleUi::Cache& OceanBattleUi::Panels() {
    static Cache cache;
    // A new generation drops everything, a texture handed to ResetCaches included, and the next
    // Sprite call loads from the resource again.
    if (cache.generation != UI::UiKit::Generation()) {
        cache = {};
        cache.generation = UI::UiKit::Generation();
    }
    return cache;
}

void OceanBattleUi::ResetCaches(std::shared_ptr<Platform::Render::Texture2D> panels) {
    // Going through Panels settles a pending generation change first. Otherwise the next Panels
    // call would throw away the texture stored below.
    Cache& cache = Panels();
    cache.sprites = {};
    cache.texture = std::move(panels);
}

SpriteRef OceanBattleUi::Sprite(int style) {
    const int i = std::clamp(style, 0, 3);
    Cache& cache = Panels();
    SpriteRef& sprite = cache.sprites[static_cast<size_t>(i)];
    if (sprite) return sprite;
    // A failed load is not remembered, so a later call tries again.
    if (!cache.texture) {
        Platform::Render::IGraphicsDevice* device = UI::UiKit::Host().Device;
        if (!device) return nullptr;
        cache.texture = device->LoadTexture(Platform::AssetDatabase::Default(), PanelsResource);
        if (!cache.texture) return nullptr;
    }
    const float w = static_cast<float>(cache.texture->Width());
    const float h = static_cast<float>(cache.texture->Height());
    // The texture is a two by two grid with a margin around each panel. For style 3 on a 1000 by
    // 1000 texture x is 515, y is 25, each side is 475 and the border is 75.
    const float x = (0.015f + 0.5f * static_cast<float>(i % 2)) * w;
    const float y = (i < 2 ? 0.505f : 0.025f) * h;
    const float border = 0.075f * w;
    sprite = Platform::Render::CreateSprite(*cache.texture, {x, y, 0.475f * w, 0.475f * h}, {0.5f, 0.5f}, 100.0f,
                                            {border, border, border, border},
                                            std::string(SurfacePrefix) + std::to_string(i));
    return sprite;
}

int OceanBattleUi::SurfaceStyle(const Image& image) {
    const SpriteRef& sprite = image.GetSprite();
    // Reads back the name that Sprite gave: the prefix and exactly one digit.
    // "OceanBattleSurface_2" gives 2, while a suffix of "12" or "7" gives -1.
    if (!sprite || !StartsWith(sprite->name, SurfacePrefix)) return -1;
    const std::string_view rest = std::string_view(sprite->name).substr(SurfacePrefix.size());
    if (rest.size() != 1 || rest[0] < '0' || rest[0] > '3') return -1;
    return rest[0] - '0';
}

void OceanBattleUi::Surface(Image* image, int style, float density) {
    if (!image) return;
    SpriteRef sprite = Sprite(style);
    if (!sprite) return;
    // This has to be compared before SetSprite below, or the sprites would always match. Applying
    // the same sprite again leaves the effects as they are.
    if (image->GetSprite() != sprite) {
        std::vector<Platform::Canvas::Shadow*> effects;
        image->GetNode().GetComponents(effects);
        for (Platform::Canvas::Shadow* effect : effects) effect->SetEnabled(false);
    }
    image->SetSprite(sprite);
    image->SetType(Platform::Canvas::ImageType::Sliced);
    image->SetMaterial({});
    image->SetPixelsPerUnitMultiplier(density);
    image->SetColor(Platform::Color::White());
}

void OceanBattleUi::ApplyHud(Node* root) {
    if (!root) return;
    // One successful cut shows that the texture is there. Without it the images are left alone,
    // but the two passes below still run.
    if (Sprite(0)) {
        std::vector<Image*> images;
        root->GetComponentsInChildren(images, true);
        for (Image* image : images) {
            const Node& node = image->GetNode();
            // Images that were already reskinned carry the ocean prefix, so a second run over the
            // same tree passes over them here.
            if (node.Name() == "BattleUpgradeBar" || !IsCrystalSurface(image->GetSprite()) || InsideMergeCell(node))
                continue;
            Surface(image, StyleFor(node.Name()), 2.0f);
        }
    }

    std::vector<Platform::Canvas::Button*> buttons;
    root->GetComponentsInChildren(buttons, true);
    for (Platform::Canvas::Button* button : buttons) {
        auto* target = dynamic_cast<Image*>(button->TargetGraphic());
        if (target && SurfaceStyle(*target) >= 0) UI::CrystalUi::OpaqueStates(*button);
    }

    std::vector<Platform::Canvas::Text*> texts;
    root->GetComponentsInChildren(texts, true);
    for (Platform::Canvas::Text* text : texts) {
        // The nearest ancestor image with an alpha of at least 0.5 decides, and fainter ones are
        // looked through. The break applies to foreign surfaces too, so a text on another opaque
        // panel keeps its colour even when an ocean panel lies further up.
        for (const Node* n = text->GetNode().Parent(); n; n = n->Parent()) {
            const Image* image = n->GetComponent<Image>();
            if (!image || image->GetColor().a < 0.5f) continue;
            const int style = SurfaceStyle(*image);
            if (style >= 0) text->SetColor(style <= 1 ? White : Ink);
            break;
        }
    }
}

} // namespace Pelloran::Screens::Battle
