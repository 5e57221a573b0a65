/*
 * Builds the shop's widgets and paints the icon sheets they use. Two sheets hold the icons: a 512
 * by 512 one with four reward cells, and a 1024 by 512 one of which the crystal cell is used.
 * RewardCell turns a kind into a UV rect, and RewardIcon pairs that rect with the matching sheet,
 * so the painters' cell positions and RewardCell have to agree. PriceButton reuses RewardIcon for
 * its currency, Section and ProductGrid lay out the page, and PurchaseState restyles an existing
 * button.
 */
#include "ui/kit/shop_style_ui.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/base/numbers.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/text.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/style_kit_paint.h"
#include "ui/kit/ui_button_feedback.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit_theme.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::UI {

using namespace Platform::Canvas;
using Platform::Color;
using Platform::Vector2;
using Paint = StyleKitPaint;

namespace {

constexpr Color CoinLit{1, 0.92f, 0.55f, 1}, CoinDim{0.78f, 0.5f, 0.14f, 1}, CoinEdge{0.55f, 0.32f, 0.08f, 1};

// Works from back to front: edge, face, inner ring, star. Sizes are fractions of r, so coins of
// different radii keep the same proportions.
void Coin(IconCanvas& b, Vector2 c, float r) {
    Paint::Ball(b, {c.x, c.y - r * 0.14f}, r, CoinEdge, CoinEdge); // the rim's thickness below
    Paint::Ball(b, c, r, CoinLit, CoinDim);
    Paint::Ring(b, c, r * 0.78f, r * 0.09f, {0.7f, 0.44f, 0.1f, 0.8f});
    Paint::Star(b, c, r * 0.5f, r * 0.22f, {1, 0.97f, 0.78f, 1}, {0.86f, 0.6f, 0.2f, 1});
}

// Cells are 256 pixels: (ox, oy) is the cell's lower-left corner.
void PaintGold(IconCanvas& b, float ox, float oy) {
    Paint::Glow(b, {ox + 128, oy + 124}, 120, {1, 0.8f, 0.3f, 0.35f});
    Coin(b, {ox + 92, oy + 92}, 62);
    Coin(b, {ox + 168, oy + 104}, 58);
    // Painted last so that the upper coin overlaps the two below it.
    Coin(b, {ox + 128, oy + 160}, 66);
    Paint::Sparkle(b, {ox + 196, oy + 204}, 26, {1, 1, 1, 0.95f});
}

void PaintDiamond(IconCanvas& b, float ox, float oy) {
    Paint::Glow(b, {ox + 128, oy + 128}, 124, {0.45f, 0.85f, 1, 0.4f});
    // Heights grow upwards, so the tip at 40 is the lowest point and the top at 196 the highest.
    // Crown and pavilion facets meet at the girdle on the same x offsets, -96, -34, 34 and 96;
    // moving one means moving its partner, or a gap opens.
    const float cx = ox + 128, top = oy + 196, girdle = oy + 160, tip = oy + 40;
    const Color deep{0.12f, 0.42f, 0.86f, 1}, mid{0.3f, 0.72f, 0.98f, 1}, pale{0.78f, 0.96f, 1, 1};
    // The pavilion in three facets, the crown in three, lit from the upper left.
    Paint::Polygon(b, {{cx - 96, girdle}, {cx, tip}, {cx - 34, girdle}}, mid, deep);
    Paint::Polygon(b, {{cx - 34, girdle}, {cx, tip}, {cx + 34, girdle}}, pale, mid);
    Paint::Polygon(b, {{cx + 34, girdle}, {cx, tip}, {cx + 96, girdle}}, deep, deep);
    Paint::Polygon(b, {{cx - 96, girdle}, {cx - 34, girdle}, {cx - 22, top}, {cx - 60, top}}, pale, pale);
    Paint::Polygon(b, {{cx - 34, girdle}, {cx + 34, girdle}, {cx + 22, top}, {cx - 22, top}}, pale, mid);
    Paint::Polygon(b, {{cx + 34, girdle}, {cx + 96, girdle}, {cx + 60, top}, {cx + 22, top}}, mid, mid);
    Paint::Sparkle(b, {cx - 44, top - 6}, 30, {1, 1, 1, 1});
}

void PaintTicket(IconCanvas& b, float ox, float oy) {
    Paint::Glow(b, {ox + 128, oy + 128}, 122, {0.7f, 0.5f, 1, 0.35f});
    PlateLook look;
    look.Face = {0.42f, 0.27f, 0.78f, 1};
    look.TopLight = {0.66f, 0.5f, 0.98f, 1};
    look.BottomDim = {0.24f, 0.13f, 0.5f, 1};
    look.Rim = {1, 0.86f, 0.5f, 1};
    look.InnerLight = {1, 1, 1, 0.5f};
    look.Radius = 22;
    look.RimWidth = 6;
    look.Band = 50;
    // The plate covers x 26 to 230 and y 62 to 194, centred in the cell. The dots that follow run
    // from y 74 to 172 and so stay inside it.
    Paint::Plate(b, {ox + 26, oy + 62, 204, 132}, look);
    // The perforation of the tear-off stub.
    for (float y = oy + 74; y < oy + 186; y += 14) Paint::Disc(b, {ox + 82, y}, 3, {1, 0.9f, 0.6f, 0.8f});
    Paint::Star(b, {ox + 150, oy + 128}, 46, 20, {1, 0.96f, 0.7f, 1}, {0.95f, 0.66f, 0.2f, 1});
    Paint::Sparkle(b, {ox + 206, oy + 192}, 22, {1, 1, 1, 0.9f});
}

void PaintGift(IconCanvas& b, float ox, float oy) {
    Paint::Glow(b, {ox + 128, oy + 132}, 122, {1, 0.75f, 0.4f, 0.32f});
    PlateLook box;
    box.Face = {0.3f, 0.5f, 0.95f, 1};
    box.TopLight = {0.52f, 0.72f, 1, 1};
    box.BottomDim = {0.14f, 0.24f, 0.6f, 1};
    box.Rim = {0.85f, 0.93f, 1, 0.9f};
    box.InnerLight = {1, 1, 1, 0.4f};
    box.Radius = 14;
    box.RimWidth = 4;
    box.Band = 40;
    Paint::Plate(b, {ox + 52, oy + 40, 152, 118}, box);
    // The lid reuses the box look with a shallower band, as it is only 46 high against the body's
    // 118. It starts at y 150, eight pixels below the body's top edge at 158, which hides the
    // seam.
    box.Band = 20;
    Paint::Plate(b, {ox + 40, oy + 150, 176, 46}, box);
    // Copied after box.Band was lowered, so the ribbon takes over the band of 20 as well as the
    // inner light.
    PlateLook band = box;
    band.Face = {0.98f, 0.76f, 0.3f, 1};
    band.TopLight = {1, 0.93f, 0.62f, 1};
    band.BottomDim = {0.78f, 0.5f, 0.14f, 1};
    band.Rim = {1, 0.97f, 0.8f, 0.8f};
    band.Radius = 6;
    band.RimWidth = 2;
    // Runs from the body's bottom at y 40 to the lid's top at 196, and is painted after both so
    // that it crosses them.
    Paint::Plate(b, {ox + 112, oy + 40, 32, 156}, band);
    Paint::Ball(b, {ox + 104, oy + 208}, 22, CoinLit, CoinDim);
    Paint::Ball(b, {ox + 152, oy + 208}, 22, CoinLit, CoinDim);
    Paint::Sparkle(b, {ox + 204, oy + 210}, 22, {1, 1, 1, 0.9f});
}

void PaintCrystal(IconCanvas& b, float ox, float oy) {
    Paint::Glow(b, {ox + 128, oy + 120}, 120, {0.42f, 0.86f, 0.96f, 0.38f});
    const Color lit{0.82f, 0.98f, 1, 1}, deep{0.16f, 0.5f, 0.8f, 1};
    // Draws one crystal as two halves meeting on the vertical line at cx, a lit left and a darker
    // right; w is half the width. With base 36 and h 190 the points lie at y 36 and 226 and the
    // shoulders at 74 and 184.2.
    auto shard = [&](float cx, float base, float w, float h) {
        Paint::Polygon(b, {{cx - w, base + h * 0.2f}, {cx, base}, {cx, base + h}, {cx - w, base + h * 0.78f}}, lit,
                       {0.4f, 0.78f, 0.96f, 1});
        Paint::Polygon(b, {{cx, base}, {cx + w, base + h * 0.2f}, {cx + w, base + h * 0.78f}, {cx, base + h}},
                       {0.45f, 0.8f, 0.98f, 1}, deep);
    };
    shard(ox + 78, oy + 46, 26, 120);
    shard(ox + 178, oy + 46, 24, 110);
    // The tall shard spans x 92 to 164 and overlaps both neighbours, so it comes last to stand in
    // front.
    shard(ox + 128, oy + 36, 36, 190);
    Paint::Sparkle(b, {ox + 108, oy + 206}, 24, {1, 1, 1, 1});
}

void TitleShadow(Text& text) {
    Shadow& shadow = text.GetNode().AddComponent<Shadow>();
    shadow.SetEffectColor({0.05f, 0.02f, 0.14f, 0.7f});
    shadow.SetEffectDistance({2, -3});
}

} // namespace

// The cell origins give kinds 0 and 1 the upper row and 2 and 3 the lower one. Moving a painter
// here without changing RewardCell would show the wrong icon.
std::shared_ptr<Platform::Render::Texture2D> ShopStyleUi::RewardAtlas() {
    return Paint::AuthoredOrPainted(RewardAtlasResource, 512, 512, [](IconCanvas& b) {
        PaintGold(b, 0, 256);
        PaintDiamond(b, 256, 256);
        PaintTicket(b, 0, 0);
        PaintGift(b, 256, 0);
    });
}

std::shared_ptr<Platform::Render::Texture2D> ShopStyleUi::CrystalIconAtlas() {
    // Only the crystal cell is painted: it is the one cell the kit reads.
    return Paint::AuthoredOrPainted(CrystalIconsResource, 1024, 512, [](IconCanvas& b) { PaintCrystal(b, 512, 0); });
}

Platform::Rect ShopStyleUi::RewardCell(int kind) {
    if (kind < 0) return CrystalCell;
    // Kinds above 3 fall back to the gift cell, so kind 7 shows the same icon as kind 3.
    const int k = std::min(kind, 3);
    // Kind 1 gives {0.5, 0.5, 0.5, 0.5}, the upper right quarter, and kind 2 gives {0, 0, 0.5,
    // 0.5}, the lower left.
    return {(k % 2) * 0.5f, k < 2 ? 0.5f : 0.0f, 0.5f, 0.5f};
}

// Two nodes are needed: the slot holds the caller's anchors, while the fitter sizes the artwork as
// a square inside it. The slot is returned, so moving it carries the picture along.
Node& ShopStyleUi::RewardIcon(Node& parent, int kind, Vector2 anchorMin, Vector2 anchorMax) {
    Node& slot = UiFactory::Rect("RewardIconSlot", parent, anchorMin, anchorMax);
    Node& art = UiFactory::Rect("RewardArtwork", slot, {0, 0}, {1, 1});
    auto& fit = art.AddComponent<AspectRatioFitter>();
    fit.SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    fit.SetAspectRatio(1);
    RawImage& image = art.AddComponent<RawImage>();
    image.SetRaycastTarget(false);
    // The sign test has to match the one in RewardCell, since a UV rect only makes sense on its
    // own sheet.
    image.SetTexture((kind < 0 ? CrystalIconAtlas() : RewardAtlas())->Handle());
    image.SetUvRect(RewardCell(kind));
    return slot;
}

RawImage& ShopStyleUi::Background(Node& root) { return CrystalUi::Background(root, "ShopBackdrop", BackdropResource); }

Image& ShopStyleUi::Card(std::string name, Node& parent, float left, float bottom, float right, float top, bool gold) {
    Image& card = CrystalUi::Card(std::move(name), parent, {left, bottom}, {right, top}, gold ? 2 : 0);
    card.SetRaycastTarget(false);
    return card;
}

// Swaps a leading currency mark for a drawn icon. "◆ 120" becomes the label "120" with icon 1,
// while a price without a mark keeps its text, apart from leading spaces, and gets no icon.
Button& ShopStyleUi::PriceButton(Node& card, std::string name, std::string_view price, std::function<void()> action) {
    // untranslated-text: currency marks
    constexpr std::string_view GoldMark = "●", DiamondMark = "◆";
    int icon = -1;
    std::string_view shown = price;
    if (shown.starts_with(GoldMark)) {
        icon = 0;
        // The mark takes several bytes in UTF-8, so its whole size is removed rather than one
        // character.
        shown.remove_prefix(GoldMark.size());
    } else if (shown.starts_with(DiamondMark)) {
        icon = 1;
        shown.remove_prefix(DiamondMark.size());
    }
    while (shown.starts_with(' ')) shown.remove_prefix(1);
    Button& button =
        CrystalUi::Button(std::move(name), card, shown, {0.1f, 0.045f}, {0.9f, 0.2f}, std::move(action), 2, 30);
    Text& label = CrystalUi::Label(button);
    label.SetColor(OrluneUi::Navy());
    VexmoorText::Literal(label);
    // Here -1 means no icon, but RewardIcon would read it as the crystal, so the call has to be
    // guarded.
    if (icon >= 0) {
        // Moves the label's left edge to 0.3, where the icon's slot ends, so the two don't
        // overlap.
        label.GetNode().Transform().SetAnchorMin({0.3f, 0.03f});
        RewardIcon(button.GetNode(), icon, {0.06f, 0.1f}, {0.3f, 0.9f});
    }
    UiButtonFeedback::Attach(button.GetNode()).DelayNavigationUntilRelease();
    return button;
}

// Sizes the cells once, from the count and the node's rect at the time of the call; later changes
// to either don't resize them.
GridLayoutGroup& ShopStyleUi::ProductGrid(Node& section, std::string name, int count, float headerHeight,
                                          float footerHeight) {
    Node& node = UiFactory::Rect(std::move(name), section, {0, 0}, {1, 1}, {0, footerHeight}, {0, -headerHeight});
    auto& grid = node.AddComponent<GridLayoutGroup>();
    const int columns = std::clamp(count, 1, 3);
    // Rounds up: 7 products in 3 columns give (7 + 2) / 3 = 3 rows. A count of 0 still yields one
    // column and one row, which keeps the divisions below valid.
    const int rows = std::max(1, (count + columns - 1) / columns);
    const Platform::Rect rect = node.Transform().GetRect();
    const float width = rect.width > 1 ? rect.width : 1000.0f;
    const float height = rect.height > 1 ? rect.height : 1.25f * width / static_cast<float>(columns) * rows;
    const float cellW = (width - GridSpacing.x * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    // A cell is at most 1.3 times as high as it is wide, and lower when the rows would not fit the
    // height otherwise.
    const float cellH = std::min(cellW * 1.3f, (height - GridSpacing.y * static_cast<float>(rows - 1)) / rows);
    // Rounding down keeps a row from growing wider than the node. The minimum of 1 covers a height
    // that the spacing uses up entirely.
    grid.SetCellSize({std::floor(cellW), std::floor(std::max(cellH, 1.0f))});
    grid.SetSpacing(GridSpacing);
    grid.SetChildAlignment(TextAnchor::UpperCenter);
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, columns);
    return grid;
}

Node& ShopStyleUi::ProductState(Node& card, std::string_view text, bool completed, bool unavailable) {
    Image& ribbon =
        UiFactory::Panel("ProductState", card, {0.05f, 0.07f, 0.16f, 0.78f}, {0.07f, 0.865f}, {0.93f, 0.965f});
    ribbon.SetSprite(OrluneUi::PillSprite());
    ribbon.SetType(ImageType::Sliced);
    ribbon.SetRaycastTarget(false);
    // Completed wins when both flags are set.
    const Color ink = completed ? OrluneUi::Success() : unavailable ? OrluneUi::Muted() : CrystalUi::Ink();
    UiFactory::Text("StateLabel", ribbon.GetNode(), text, 20, ink, TextAnchor::MiddleCenter, {0.04f, 0}, {0.96f, 1})
        .SetBestFit(true, 14, 20);
    return ribbon.GetNode();
}

void ShopStyleUi::PurchaseState(Button& button, bool available, bool completed) {
    button.SetInteractable(available);
    auto* image = dynamic_cast<Image*>(button.TargetGraphic());
    // A button whose target graphic is not an Image still has its interactable state set above,
    // but keeps its look.
    if (!image) return;
    // An available button ignores the completed flag, which only chooses colours further down.
    if (available) {
        image->SetColor(Color::White());
        return;
    }
    CrystalUi::Surface(*image, 0);
    // The gold button's dark ink would sink into the plain surface.
    if (Node* label = button.GetNode().FindChild("Label"))
        if (auto* text = label->GetComponent<Text>())
            text->SetColor(completed ? OrluneUi::Success() : OrluneUi::Muted());
    const Color toward = completed ? OrluneUi::Success() : OrluneUi::Disabled();
    // Alpha is fixed at 1 so that a translucent palette colour can't make the button see-through;
    // 0.6 keeps part of the white, leaving a tint rather than a flat colour.
    image->SetColor(Paint::Mix(Color::White(), {toward.r, toward.g, toward.b, 1}, 0.6f));
}

Node& ShopStyleUi::Section(Node& parent, std::string name, std::string_view title, float height, bool gold) {
    Node& section = UiFactory::Rect(std::move(name), parent, {0, 1}, {1, 1});
    auto& element = section.AddComponent<LayoutElement>();
    element.SetPreferredHeight(height);
    // The minimum equals the preferred height, so a layout group short of space has no room to
    // squeeze the section.
    element.SetMinHeight(height);
    Image& ribbon = CrystalUi::Card("TitleRibbon", section, {0, 1}, {1, 1}, gold ? 2 : 1);
    // Both vertical anchors sit on the section's top edge, so the height comes from these offsets
    // alone. The ribbon lies inside the section, and a ProductGrid placed here clears it only with
    // a headerHeight of at least RibbonHeight.
    ribbon.GetNode().Transform().SetOffsets({0, -RibbonHeight}, {0, 0});
    ribbon.SetRaycastTarget(false);
    Text& label = UiFactory::DisplayText("SectionTitle", ribbon.GetNode(), title, 38, Color::White(),
                                         TextAnchor::MiddleCenter, {0.05f, 0.08f}, {0.95f, 0.92f});
    TitleShadow(label);
    return section;
}

} // namespace Pelloran::UI
