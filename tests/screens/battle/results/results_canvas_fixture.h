#pragma once

// A headless 720 x 1280 canvas with the UI kit attached and the source language selected, for the
// result screens' layout tests.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Battle::Testing {

class ResultsCanvasTest : public ::testing::Test {
protected:
    ResultsCanvasTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(720, 1280);
        root.AddComponent<Platform::Canvas::Canvas>();
        root.AddComponent<Platform::Canvas::GraphicRaycaster>();
        root.Transform().Place({0, 0}, {0, 0}, {0, 0}, {720, 1280});
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        UI::GameLanguage::Select("zh-Hant");
    }
    ~ResultsCanvasTest() override { UI::UiKit::Detach(); }

    // The text at `path` under `node`, or a marker naming what is missing.
    static std::string TextOf(Platform::Canvas::Node* node, std::string_view path) {
        Platform::Canvas::Node* found = node ? node->Find(path) : nullptr;
        if (!found) return "<missing " + std::string(path) + ">";
        return found->GetComponent<Platform::Canvas::Text>()->GetText();
    }

    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Platform::Canvas::Node& root;
};

} // namespace Pelloran::Screens::Battle::Testing
