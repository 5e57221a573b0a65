// Local forms of the battlefield pieces other battle components provide, used until those land.
#include <algorithm>
#include <string>

#include "core/combat/hero_flight_geometry.h"
#include "platform/canvas/layout.h"
#include "platform/render/texture.h"
#include "ui/battle/lanes/battlefield_parts.h"
#include "ui/kit/painted_sprite.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::UI {

using Platform::Color;
using Platform::Vector2;
using Platform::Ui::Node;

Node& BattlefieldParts::RoutePortal(std::string name, Node& route, Vector2 point, bool isExit, float diameter,
                                    bool /*styled*/) {
    const float r = diameter * 0.5f;
    const Color ring = isExit ? Color::FromBytes(120, 255, 208) : Color::FromBytes(103, 211, 255);
    Node& gate =
        UiFactory::CirclePanel(name, route, Color{ring.r, ring.g, ring.b, 0.85f}, point, point, {-r, -r}, {r, r});
    gate.GetComponent<Platform::Ui::Image>()->SetRaycastTarget(false);
    Node& core = UiFactory::CirclePanel("Core", gate, Color{0.04f, 0.13f, 0.24f, 0.9f}, {0.2f, 0.2f}, {0.8f, 0.8f});
    core.GetComponent<Platform::Ui::Image>()->SetRaycastTarget(false);
    return gate;
}

void BattlefieldParts::TrialFieldLayout(Node& arena, Node& route, Node& lower, Node& upper) {
    const Platform::Rect rect = arena.Transform().GetRect();
    if (rect.width <= 0 || rect.height <= 0) return;
    Vector2 board, size;
    float gap = 0;
    Core::Battle::Maps::HeroFlightGeometry::MeasureTrial({rect.width, rect.height}, board, size, gap);
    route.Transform().SetOffsets({(rect.width - size.x) / 2, (rect.height - size.y) / 2},
                                 {-(rect.width - size.x) / 2, -(rect.height - size.y) / 2});
    lower.Transform().SetSizeDelta(board);
    upper.Transform().SetSizeDelta(board);
    upper.Transform().SetAnchoredPosition({0, gap + board.y / 2});
    lower.Transform().SetAnchoredPosition({0, -(gap + board.y / 2)});
}

void BattlefieldParts::CoopBoardLayout(Node& arena, Node& /*screen*/, Node& local, Node& partner) {
    const Platform::Rect rect = arena.Transform().GetRect();
    if (rect.width <= 0 || rect.height <= 0) return;
    const float width = std::min(rect.width * 0.62f, rect.height * 0.36f * 5.0f / 3.0f);
    local.Transform().SetSizeDelta({width, width * 0.6f});
    partner.Transform().SetSizeDelta({width, width * 0.6f});
}

void BattlefieldParts::GridMetrics(Node& grid,
                                   const std::shared_ptr<Core::Battle::Maps::BoardRenderMetrics>& /*metrics*/,
                                   int32_t /*rows*/, int32_t columns, float /*additionalInset*/, float /*spacingScale*/,
                                   bool /*artworkFillsGrid*/) {
    auto& layout = grid.GetOrAddComponent<Platform::Ui::GridLayoutGroup>();
    layout.SetCellSize({74, 70});
    layout.SetSpacing({4, 4});
    layout.SetPadding({12, 12, 12, 12});
    layout.SetChildAlignment(Platform::Ui::TextAnchor::MiddleCenter);
    layout.SetConstraint(Platform::Ui::GridLayoutGroup::Constraint::FixedColumnCount, std::max(1, columns));
}

void BattlefieldParts::SelectionBorder(Platform::Ui::Image& image) {
    static PaintedSprite cache;
    image.SetSprite(
        cache.Get([](Platform::Render::IGraphicsDevice& device, std::shared_ptr<Platform::Render::Texture2D>& texture) {
            constexpr int32_t n = 20;
            texture = device.CreateTexture(n, n, Platform::Render::TextureFormat::RGBA32, "SelectionBorder",
                                           Platform::Render::FilterMode::Point);
            for (int32_t y = 0; y < n; ++y)
                for (int32_t x = 0; x < n; ++x) {
                    const int32_t edge = std::min(std::min(x, y), std::min(n - 1 - x, n - 1 - y));
                    texture->SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>(edge < 4 ? 255 : 0)});
                }
            texture->Apply(true);
            return Platform::Ui::MakeSprite("SelectionBorder", texture->Handle(), {7, 7, 7, 7});
        }));
    image.SetType(Platform::Ui::ImageType::Sliced);
    image.SetFillCenter(false);
    image.SetRaycastTarget(false);
}

} // namespace Pelloran::UI
