/*
 * Points the GameLanguage service at a test's own folder and in-memory store, and afterwards back
 * at the default assets. The table root, settings and selected language are static state shared by
 * the whole process, so a test must not leave its own behind. Tests write their tables first and
 * then select the language.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/assets/asset_database.h"
#include "platform/storage/stored_settings.h"
#include "tests/support/temp_folder.h"
#include "ui/language/game_language.h"

namespace Pelloran::UI::Testing {

// Tables written into a fresh folder for the test, zh-Hant selected, settings in memory; all undone
// afterwards.
class LanguageTest : public ::testing::Test {
protected:
    LanguageTest() {
        std::filesystem::create_directories(root / "Localization");
        GameLanguage::SetTableRoot(root);
        GameLanguage::UseSettings(&settings);
        GameLanguage::Select("zh-Hant");
    }
    ~LanguageTest() override {
        GameLanguage::Select("zh-Hant");
        GameLanguage::UseSettings(nullptr);
        GameLanguage::SetTableRoot(Platform::AssetDatabase::Default().Root());
    }
    void WriteTable(std::string_view code, std::string_view content) {
        // Binary mode keeps line endings exactly as the test wrote them.
        std::ofstream(root / "Localization" / (std::string(code) + ".tsv"), std::ios::binary) << content;
    }
    // The order matters: root is taken from folder, and both must exist before the constructor
    // body uses them.
    Pelloran::Testing::TempFolder folder{"pelloran-language"};
    std::filesystem::path root = folder.Path();
    Platform::Storage::MemoryStoredSettings settings;
};

} // namespace Pelloran::UI::Testing
