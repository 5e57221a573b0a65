#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "ui/kit/icon_canvas.h"

namespace Pelloran::Screens::Battle {

// The static look of the battlefield: sizes, colours, resource paths and the lazily loaded art that
// every battle screen shares. Missing art never raises: callers fall back to the colours.
struct BattlefieldPresentationTheme {
    static constexpr float MonsterDiameter = 112.0f;
    static constexpr float EnemyDiameterScale = 1.18f;
    static constexpr float RouteLineWidth = 3.5f;
    static constexpr float RouteGlowWidth = 10.0f;

    static constexpr std::string_view BackgroundResource = "Battlefields/OceanCrystalBackdrop";
    static constexpr std::string_view CoopBackgroundResource = "UI/BattlePresentation/CoopTwinTerrace";
    static constexpr std::string_view TrialBackgroundResource = "UI/BattlePresentation/TrialCloister";
    static constexpr std::string_view BoardResource = "Battlefields/Board_OceanCrystal5x3";
    static constexpr std::string_view BoardShaderResource = "Shaders/RoyalBoardChroma";
    static constexpr std::string_view BoardMaterialName = "OrluneRoyalBoard_Runtime";
    static constexpr std::string_view CompassResource = "Battlefields/RouteCompass";
    static constexpr std::string_view PointerResource = "Battlefields/RoutePointer";
    // The sizes the route art is painted at when it does not ship.
    static constexpr int32_t PointerWidth = 280;
    static constexpr int32_t PointerHeight = 170;
    static constexpr int32_t CompassSize = 256;

    // Relative to the board rect; the artwork overhangs the board.
    static constexpr Platform::Rect BoardArtworkRect{-0.075f, -0.059f, 1.15f, 1.164f};

    static constexpr Platform::Color Navy{0.025f, 0.12f, 0.2f, 1.0f};
    static constexpr Platform::Color Surface{0.035f, 0.23f, 0.3f, 0.98f};
    static constexpr Platform::Color Inset{0.025f, 0.16f, 0.23f, 0.98f};
    static constexpr Platform::Color Gold{0.46f, 1.0f, 0.81f, 1.0f};
    static constexpr Platform::Color Ice{0.56f, 0.87f, 1.0f, 1.0f};
    static constexpr Platform::Color Muted{0.62f, 0.85f, 0.9f, 1.0f};
    static constexpr Platform::Color Border{0.32f, 0.57f, 0.78f, 0.8f};
    static constexpr Platform::Color RouteBronze = Platform::Color::FromBytes(112, 76, 47, 235);
    static constexpr Platform::Color RouteBrass = Platform::Color::FromBytes(247, 206, 131);
    static constexpr Platform::Color HeartPixelColor{1.0f, 0.32f, 0.42f, 1.0f};

    // The size of an enemy view once its kind is shown.
    static constexpr float EnemyDiameter() { return MonsterDiameter * EnemyDiameterScale; }

    // The pixel height of the board plate art and the pixel rows that split it into the three board rows.
    static constexpr float BoardPlateHeight = 971.0f;
    static constexpr float BoardPlateRows[4] = {123.0f, 380.0f, 636.0f, 885.0f};
    // The board plate art: the authored file, else painted in code in its proportions (rimmed enamel over
    // the grid's span, five wells a row), so the row cuts and the art rect read either alike.
    static std::shared_ptr<Platform::Render::Texture2D> BoardPlate();
    static constexpr int32_t BoardPlatePaintedWidth = 512;
    static constexpr int32_t BoardPlatePaintedHeight = 486;
    static void PaintBoardPlate(UI::IconCanvas& canvas);

    // The board chroma material, or null while its shader is missing (looked up again next call).
    static std::shared_ptr<Platform::Render::Material> BoardMaterial();
    // The whole background texture as a sprite, or null while it is missing.
    static Platform::Canvas::SpriteRef Background();
    // Dresses a battle background image: the background sprite, else the fallback, else Navy.
    static void ApplyEnvironment(Platform::Canvas::Image* image, const Platform::Canvas::SpriteRef& fallback);
    // Gives a board cell image the co-op tile cut from the board artwork (the Inset colour without it).
    static void ApplyCoopTile(Platform::Canvas::Image* image);
    // The co-op tile sprite, or null while the board artwork is missing.
    static Platform::Canvas::SpriteRef CoopTile();
    // The compass rose (compass) or the direction pointer art under the parent; answers its node.
    static Platform::Canvas::Node& RouteArt(Platform::Canvas::Node& parent, bool compass);
    // The pixel heart of the lives display: seven column images under the heart rect.
    static void DrawHealthHeart(Platform::Canvas::Node& heart);

    // The anchors of heart column i (0..6): x0, y0, x1, y1.
    static Platform::Rect HeartColumnAnchors(int column);
    // Where the co-op tile sits in the board texture, in pixels.
    static Platform::Rect CoopTileRect(float textureWidth, float textureHeight);

    // Forgets every cached object (tests, a new graphics device).
    static void ResetCaches();
};

} // namespace Pelloran::Screens::Battle
