/*
 * Puts a tiny rect on the canvas for three frames and gives it the Ember, Flow and Detail
 * materials in turn, so each has been drawn once while loading is still going on. Ember is shown
 * inside a mask and the other two outside it. The routine waits a frame after each change, checks
 * that the surface still exists, and removes its nodes however it ends.
 */
#include "screens/battle/look/battle_shader_preparation.h"

#include <memory>

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "visuals/balls/ruzezire_materials.h"

namespace Pelloran::Screens::Battle {

namespace {

using Platform::Canvas::Image;
using Platform::Canvas::Node;
using Platform::Canvas::Ref;

// A missing material sets an empty handle, so the surface does not keep the one from the step
// before.
void Dress(Image& surface, const std::shared_ptr<Platform::Render::Material>& material) {
    surface.SetMaterial(material ? material->Handle() : Platform::Canvas::MaterialHandle{});
}

// Destroys the warm-up rect however the routine ends, finished or stopped early.
struct PreparationRoot {
    Ref<Node> root;
    ~PreparationRoot() {
        if (Node* node = root.Get()) node->Destroy();
    }
};

// Gone, or asked to go at the end of this frame.
bool Gone(const Ref<Image>& surface) {
    const Image* image = surface.Get();
    return !image || image->IsDestroyed() || image->GetNode().IsDestroyed();
}

} // namespace

Platform::Routine BattleShaderPreparation::DuringLoading(Node* canvas) {
    if (!canvas) co_return;
    PreparationRoot cleanup;
    Node& root = canvas->CreateChild(RootName);
    cleanup.root = &root;
    // The rect is 2 by 2 units at the canvas centre, and as the first sibling it lies behind the
    // other content.
    root.Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-1, -1}, {1, 1});
    root.SetAsFirstSibling();

    Node& boundary = root.CreateChild("PortraitBoundary");
    boundary.Transform().Stretch();
    auto& boundaryImage = boundary.AddComponent<Image>();
    boundaryImage.SetColor(Platform::Color::White());
    boundaryImage.SetRaycastTarget(false);
    boundary.AddComponent<Platform::Canvas::Mask>().SetShowMaskGraphic(false);

    Node& surfaceNode = boundary.CreateChild("Surface");
    surfaceNode.Transform().Stretch();
    auto& surfaceImage = surfaceNode.AddComponent<Image>();
    surfaceImage.SetColor(Platform::Color::Clear());
    surfaceImage.SetRaycastTarget(false);
    // The clear colour makes the surface invisible, but a fully transparent mesh would normally be
    // culled and its material not drawn at all. Turning culling off keeps the draw.
    surfaceImage.SetCullTransparentMesh(false);
    Dress(surfaceImage, Visuals::RuzezireMaterials::Ember());
    // Other code may destroy the nodes while the routine is suspended, so checked references are
    // carried across the waits instead of plain ones.
    const Ref<Image> surface = &surfaceImage;
    const Ref<Node> mask = &boundary;
    co_await Platform::NextFrame();

    if (Gone(surface)) co_return;
    // The surface has to leave the mask before the mask is switched off, because deactivating a
    // node hides its children as well.
    surface->GetNode().SetParent(cleanup.root.Get());
    if (Node* m = mask.Get()) m->SetActive(false);
    Dress(*surface, Visuals::RuzezireMaterials::Flow());
    co_await Platform::NextFrame();

    if (Gone(surface)) co_return;
    Dress(*surface, Visuals::RuzezireMaterials::Detail());
    // Gives Detail its frame on screen; returning at once would destroy the rect before it was
    // drawn.
    co_await Platform::NextFrame();
}

} // namespace Pelloran::Screens::Battle
