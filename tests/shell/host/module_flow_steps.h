#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/rewards/reward_definition.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "platform/storage/stored_settings.h"
#include "shell/host/pelloran_app.h"
#include "tests/support/app_boot.h"
#include "tests/support/app_test_access.h"
#include "tests/support/game_server.h"

namespace Pelloran::Shell {

// What the summon and module flow tests do to the booted host: pump frames, find and press nodes,
// read a text. Pending module records go to memory settings, never the device's.
class ModuleFlowSteps : public Testing::AppBootTest {
protected:
    SummonController& Summons() { return PelloranAppTestAccess::Summon(*app); }
    ModuleController& Modules() { return PelloranAppTestAccess::Module(*app); }
    void UseMemorySettings() { Modules().UseModuleSettings(&settings); }
    void TearDown() override {
        if (app) Modules().UseModuleSettings(nullptr);
        AppBootTest::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(1 / 30.0);
            scene->UpdateCanvas();
        }
    }
    Core::Profile::PlayerProfile& Profile() { return app->Runtime()->playerService->Profile(); }
    Platform::Canvas::Node* At(std::string_view name) const { return app->Canvas()->FindDescendant(name, false); }
    // Without a scope the whole canvas is searched.
    void Press(std::string_view name, std::string_view within = {}) {
        Platform::Canvas::Node* scope = within.empty() ? app->Canvas() : At(within);
        ASSERT_NE(scope, nullptr) << within;
        Platform::Canvas::Node* node = scope->FindDescendant(name, false);
        ASSERT_NE(node, nullptr) << name;
        auto* button = node->GetComponent<Platform::Canvas::Button>();
        ASSERT_NE(button, nullptr) << name;
        button->OnClick().Raise();
        // A question leaves with its exit motion before its answer runs.
        Frames(20);
    }
    std::string TextIn(std::string_view within, std::string_view name) const {
        Platform::Canvas::Node* scope = At(within);
        Platform::Canvas::Node* node = scope ? scope->FindDescendant(name, false) : nullptr;
        auto* text = node ? node->GetComponent<Platform::Canvas::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    // The shown result's prize tray: each reward in the player's words.
    std::vector<std::string> Items() const {
        std::vector<std::string> items;
        Platform::Canvas::Node* modal = At("MessageModal");
        for (size_t i = 0; modal; ++i) {
            Platform::Canvas::Node* item = modal->FindDescendant("Reward_" + std::to_string(i), false);
            Platform::Canvas::Node* label = item ? item->FindDescendant("Label", false) : nullptr;
            auto* text = label ? label->GetComponent<Platform::Canvas::Text>() : nullptr;
            if (!text) break;
            items.push_back(text->GetText());
        }
        return items;
    }
    static std::vector<std::string> Words(const std::vector<Core::Rewards::RewardDefinition>& rewards) {
        std::vector<std::string> words;
        for (const Core::Rewards::RewardDefinition& reward : rewards) words.push_back(reward.DisplayText());
        return words;
    }

    // A new game account on the server through the sign-in road, into the lobby as its commander.
    void RegisterOn(Testing::GameServer& server, const std::string& account) {
        const std::string email = account + "@example.com";
        SignInRoads& roads = app->SignIn();
        Platform::Task<std::string> sent = roads.SendRegistrationCode(account, email);
        ASSERT_TRUE(FramesUntil([&] { return sent.IsCompleted(); }));
        const std::string code = server.MailedCode(email);
        ASSERT_EQ(code.size(), 6u) << sent.Get();
        roads.RegisterVerifiedGameAccount(account, "password123", "password123", email, code);
        ASSERT_TRUE(FramesUntil([&] { return app->Screens().CurrentScreenName() == "CommanderProfileScreen"; }))
            << roads.Feedback();
        roads.SubmitCommanderProfile("星核指揮官", "zh-Hant");
        ASSERT_TRUE(FramesUntil([&] { return app->Screens().CurrentScreenName() == "LobbyScreen"; }));
        FramesUntil([&] { return !app->State().preparingLoginTabs; });
    }
    // No probe starts while the test takes the host down (one in flight is awaited by the teardown).
    void StopWatchdog() {
        if (app) app->Guard().StopServerWatchdog();
    }

    Platform::Storage::MemoryStoredSettings settings;
};

} // namespace Pelloran::Shell
