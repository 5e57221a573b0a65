#pragma once

// A scene with one root canvas the size of a portrait screen, stepped frame by frame, with pointer
// input sent through the event system.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/units/unit_definition.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Battle::Testing {

class HudTest : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    HudTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Platform::Canvas::Canvas>();
        root.AddComponent<Platform::Canvas::GraphicRaycaster>();
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        UI::GameLanguage::Select("zh-Hant");
    }
    ~HudTest() override { UI::UiKit::Detach(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(Frame);
    }
    // Steps until `seconds` of unscaled time have passed.
    void Wait(float seconds) {
        const float until = engine.UnscaledTime() + seconds;
        while (engine.UnscaledTime() < until - 1e-5f) engine.Frame(Frame);
    }

    static std::shared_ptr<Core::Units::UnitDefinition> Hero(std::string id, std::string name) {
        auto unit = std::make_shared<Core::Units::UnitDefinition>();
        unit->Configure(std::move(id), std::move(name), 10, 1, Core::Units::UnitRarity::Common, nullptr);
        return unit;
    }

    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Platform::Canvas::Node& root;
};

} // namespace Pelloran::Screens::Battle::Testing
