#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "platform/storage/stored_settings.h"
#include "shell/host/pelloran_app.h"
#include "tests/support/app_boot.h"

namespace Pelloran::Shell {

// What the summon and module flow tests do to the booted host: pump frames, find and press nodes,
// read a text. Pending module records go to memory settings, never the device's.
class ModuleFlowSteps : public Testing::AppBootTest {
protected:
    void UseMemorySettings() { app->UseModuleSettings(&settings); }
    void TearDown() override {
        if (app) app->UseModuleSettings(nullptr);
        AppBootTest::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(1 / 30.0);
            scene->UpdateCanvas();
        }
    }
    Core::Profile::PlayerProfile& Profile() { return app->Runtime()->playerService->Profile(); }
    Platform::Ui::Node* At(std::string_view name) const { return app->Canvas()->FindDescendant(name, false); }
    void Press(std::string_view name, std::string_view within) {
        Platform::Ui::Node* scope = At(within);
        ASSERT_NE(scope, nullptr) << within;
        Platform::Ui::Node* node = scope->FindDescendant(name, false);
        ASSERT_NE(node, nullptr) << name;
        node->GetComponent<Platform::Ui::Button>()->OnClick().Raise();
        // A question leaves with its exit motion before its answer runs.
        Frames(20);
    }
    std::string TextIn(std::string_view within, std::string_view name) const {
        Platform::Ui::Node* scope = At(within);
        Platform::Ui::Node* node = scope ? scope->FindDescendant(name, false) : nullptr;
        auto* text = node ? node->GetComponent<Platform::Ui::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }

    Platform::Storage::MemoryStoredSettings settings;
};

} // namespace Pelloran::Shell
