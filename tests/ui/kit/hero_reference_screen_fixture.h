#pragma once

// The reference screen with the heroes' ball thumbnails installed and every authored hero loaded,
// for the drawing tests of screens that show hero portraits.

#include <memory>
#include <string_view>
#include <vector>

#include "core/units/unit_definition.h"
#include "platform/assets/asset_database.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/hero_thumbnail_source.h"
#include "visuals/balls/ball_thumbnail_source.h"

namespace Pelloran::UI::Testing {

class HeroReferenceScreenTest : public ReferenceScreenTest {
protected:
    explicit HeroReferenceScreenTest(const char* targetName) : ReferenceScreenTest(targetName) {}

    void SetUp() override {
        ReferenceScreenTest::SetUp();
        if (!Ready()) return;
        HeroThumbnails::Install(&thumbnails);
        for (std::string_view folder : {"Definitions", "Definitions/Units"})
            for (auto& unit : Platform::AssetDatabase::Default().LoadAll<Core::Units::UnitDefinition>(folder))
                units.push_back(unit);
    }
    void TearDown() override {
        HeroThumbnails::Install(nullptr);
        ReferenceScreenTest::TearDown();
    }

    Visuals::BallThumbnailSource thumbnails;
    std::vector<std::shared_ptr<const Core::Units::UnitDefinition>> units;
};

} // namespace Pelloran::UI::Testing
