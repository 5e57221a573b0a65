// The kit's painted textures: painted once for a key and size, uploaded again by each kit generation.
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/graphics_device.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::UI {
namespace {

TEST(KitTextures, APaintingIsMadeOnceAndEachLaterKitGenerationUploadsItAgain) {
    int painted = 0;
    // The counter is captured by reference, so it shows how often the kit really ran the painter.
    // One opaque red pixel is enough to recognise the result later.
    const KitTextures::Painter paint = [&](IconCanvas& canvas) {
        ++painted;
        canvas.Over(1, 1, {1, 0, 0, 1}, 1);
    };
    Platform::Render::NullGraphicsDevice one, other;
    UiKit::Attach({nullptr, &one, nullptr});
    const auto first = KitTextures::CodeOnly("kit-textures-test", 16, 16, paint);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(KitTextures::CodeOnly("kit-textures-test", 16, 16, paint), first) << "kept within a generation";

    // The next host's kit.
    UiKit::Attach({nullptr, &other, nullptr});
    const auto second = KitTextures::CodeOnly("kit-textures-test", 16, 16, paint);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first) << "each generation has a texture of its own";
    EXPECT_EQ(painted, 1) << "over the pixels painted once";
    // The pixels are looked up under the texture's key with "painted:" in front.
    const IconCanvas* pixels = KitTextures::Painted("painted:kit-textures-test");
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->At(1, 1).r, 255);
    EXPECT_EQ(pixels->At(2, 2).a, 0) << "the painting starts from a clear canvas";

    // Another size is another painting.
    UiKit::Attach({nullptr, &one, nullptr});
    // The key is unchanged here, so the second run of the painter is due to the size alone.
    KitTextures::CodeOnly("kit-textures-test", 32, 32, paint);
    EXPECT_EQ(painted, 2);
    UiKit::Detach();
}

TEST(KitTextures, OnlyADeviceOrATextLayoutComingOrGoingMakesANewGeneration) {
    Platform::Render::NullGraphicsDevice device;
    // Detaching first gives a baseline with no device, whatever an earlier test left attached.
    UiKit::Detach();
    const uint64_t bare = UiKit::Generation();
    UiKit::Attach({});
    EXPECT_EQ(UiKit::Generation(), bare) << "one bare host after another keeps every cache";
    UiKit::Attach({nullptr, &device, nullptr});
    EXPECT_GT(UiKit::Generation(), bare);
    const uint64_t withDevice = UiKit::Generation();
    UiKit::Attach({nullptr, &device, nullptr});
    EXPECT_GT(UiKit::Generation(), withDevice) << "a device may be a new one at the same address";
    UiKit::Detach();
    // Attaching again and detaching must each raise the count. If withDevice is 5 and the second
    // Attach makes it 6, Detach has to reach at least 7 to pass.
    EXPECT_GT(UiKit::Generation(), withDevice + 1) << "its textures go with it";
}

} // namespace
} // namespace Pelloran::UI
