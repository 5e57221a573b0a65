#pragma once

// A 1080 x 1920 portrait canvas on the UI kit without a graphics device, for the layout and behaviour
// tests of screens: the source language is selected while it lives and restored afterwards.

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"

namespace Pelloran::Testing {

class HeadlessCanvas {
public:
    HeadlessCanvas() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Platform::Canvas::Canvas>();
        root.AddComponent<Platform::Canvas::GraphicRaycaster>();
        root.Transform().Place({0, 0}, {0, 0}, {0, 0}, {1080, 1920});
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        UI::GameLanguage::Select("zh-Hant");
    }
    ~HeadlessCanvas() {
        UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
        UI::UiKit::Detach();
    }
    HeadlessCanvas(const HeadlessCanvas&) = delete;
    HeadlessCanvas& operator=(const HeadlessCanvas&) = delete;

    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Platform::Canvas::Node& root;
};

} // namespace Pelloran::Testing
