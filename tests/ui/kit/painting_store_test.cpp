// The painting store: paintings read back as written, for their own key, size and build only; a file
// that is damaged or not the store's is ignored, and the kit paints again.
#include "ui/kit/painting_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>

#include "platform/render/graphics_device.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::UI {
namespace {

namespace fs = std::filesystem;

// Runs the painting store against a private folder, then changes the stored bytes, the key, the
// size or the build and reads again. The store's folder and build are set through static calls and
// shared by whatever uses it in the process, so the fixture sets them before a test and clears
// them after. The byte helpers go round the store to reach its files directly. One test goes
// through the kit's textures instead, to show when a painter runs and when a stored painting takes
// its place.
class PaintingStoreTest : public ::testing::Test {
protected:
    // The process id and the test's name go into the folder name, so tests running side by side do
    // not share files. Removing the folder first clears what an earlier run with the same process
    // id may have left.
    PaintingStoreTest()
        : folder(fs::temp_directory_path() / ("painting-store-test-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(folder);
        PaintingStore::Use(folder, "build-a");
    }
    ~PaintingStoreTest() override {
        // The store is turned off before its folder goes, so later tests in this process do not
        // write into a removed place.
        PaintingStore::Use({}, {});
        fs::remove_all(folder);
    }
    // The two marks differ in place, colour and strength, and one sits in the far corner (7, 3),
    // so mixed-up rows, columns or channels would show in the pixel comparison.
    static IconCanvas Sample() {
        IconCanvas canvas(8, 4);
        canvas.Over(1, 2, {1, 0.5f, 0, 1}, 1);
        canvas.Over(7, 3, {0, 0, 1, 1}, 0.5f);
        return canvas;
    }
    static std::string Bytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void Put(const fs::path& file, const std::string& bytes) {
        // The stream is a temporary that closes at the end of the statement, so the bytes are in
        // the file before the next read. Truncating keeps a shorter text from leaving the old tail
        // behind.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

    fs::path folder;
};

TEST_F(PaintingStoreTest, APaintingReadsBackAsWrittenForItsKeySizeAndBuildOnly) {
    const IconCanvas painted = Sample();
    EXPECT_FALSE(PaintingStore::Read("Icons/Sample", 8, 4)) << "nothing is stored yet";
    PaintingStore::Write("Icons/Sample", painted);
    const auto back = PaintingStore::Read("Icons/Sample", 8, 4);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Width(), 8);
    EXPECT_EQ(back->Height(), 4);
    EXPECT_EQ(back->Pixels(), painted.Pixels());
    EXPECT_FALSE(PaintingStore::Read("Icons/Other", 8, 4));
    // 4 x 8 holds the same 32 pixels as 8 x 4, so a check on the amount of data alone would let
    // this through.
    EXPECT_FALSE(PaintingStore::Read("Icons/Sample", 4, 8));
    PaintingStore::Use(folder, "build-b");
    EXPECT_FALSE(PaintingStore::Read("Icons/Sample", 8, 4)) << "another build paints its own";
    PaintingStore::Use({}, {});
    EXPECT_FALSE(PaintingStore::Read("Icons/Sample", 8, 4)) << "no store, nothing read";
}

TEST_F(PaintingStoreTest, ADamagedOrForeignFileIsIgnored) {
    PaintingStore::Write("Icons/Sample", Sample());
    const fs::path file = PaintingStore::FileOf("Icons/Sample", 8, 4);
    const std::string good = Bytes(file);
    ASSERT_FALSE(good.empty());
    struct Case {
        const char* what;
        // The bytes are passed by value, so each damage starts from the good file and not from the
        // previous case's result.
        std::function<std::string(std::string)> damage;
    };
    const Case cases[] = {
        {"a pixel changed",
         [](std::string b) {
             // Exclusive-or with a non-zero mask changes the byte whatever it held, so this case
             // can never write the good file back by chance.
             b[b.size() - 3] ^= 0x40;
             return b;
         }},
        {"cut short", [](std::string b) { return b.substr(0, b.size() - 1); }},
        {"a byte too many", [](std::string b) { return b + '\0'; }},
        {"the header changed",
         [](std::string b) {
             b[0] = 'X';
             return b;
         }},
        {"the stored key changed",
         [](std::string b) {
             b[40] ^= 1;
             return b;
         }},
        {"empty", [](std::string) { return std::string(); }},
        {"not a painting", [](std::string) { return std::string("<html>not found</html>"); }},
    };
    for (const Case& c : cases) {
        Put(file, c.damage(good));
        EXPECT_FALSE(PaintingStore::Read("Icons/Sample", 8, 4)) << c.what;
    }
    // Restoring the good bytes and reading them shows that the refusals above came from the damage
    // and not from a wrong path or a store that had stopped reading.
    Put(file, good);
    EXPECT_TRUE(PaintingStore::Read("Icons/Sample", 8, 4));
}

TEST_F(PaintingStoreTest, TheKitTakesAStoredPaintingInsteadOfPaintingAndStoresWhatItPaints) {
    Platform::Render::NullGraphicsDevice device;
    UiKit::Attach({nullptr, &device, nullptr});
    // The kit looks a painting up as "painted:", the name, "@" and the size, so it must be stored
    // under that full key, and before the texture is first asked for.
    PaintingStore::Write("painted:painting-store-kept@8x4", Sample());
    int painted = 0;
    const KitTextures::Painter paint = [&](IconCanvas& canvas) {
        ++painted;
        canvas.Over(0, 0, {1, 1, 1, 1}, 1);
    };
    ASSERT_NE(KitTextures::CodeOnly("painting-store-kept", 8, 4, paint), nullptr);
    // The painter has not run, so the texture came from the store; the pixel check below confirms
    // that it is the stored sample.
    EXPECT_EQ(painted, 0);
    ASSERT_NE(KitTextures::Painted("painted:painting-store-kept"), nullptr);
    EXPECT_EQ(KitTextures::Painted("painted:painting-store-kept")->Pixels(), Sample().Pixels());

    // A damaged file is painted over, and the new painting kept.
    const fs::path damaged = PaintingStore::FileOf("painted:painting-store-damaged@8x4", 8, 4);
    // Opening a file for writing does not create its folder. The call does nothing when the folder
    // is already there.
    fs::create_directories(folder);
    Put(damaged, "torn");
    KitTextures::CodeOnly("painting-store-damaged", 8, 4, paint);
    // The count goes from 0 to 1: the stored painting cost no painting, the torn file cost one.
    EXPECT_EQ(painted, 1);
    const auto kept = PaintingStore::Read("painted:painting-store-damaged@8x4", 8, 4);
    ASSERT_TRUE(kept);
    // The painter lays opaque white on this pixel, so an alpha of 255 read back from the store
    // shows that the new painting replaced the torn bytes.
    EXPECT_EQ(kept->At(0, 0).a, 255);
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().extension(), ".paint") << "no temporary file is left behind";
    UiKit::Detach();
}

// A plain test without the fixture, since the build id needs no store folder.
TEST(PaintingStoreBuild, TheProgramCarriesABuildId) {
    // The store keys paintings by it; without one nothing would be kept.
    const std::string build = PaintingStore::ProgramBuild();
    EXPECT_FALSE(build.empty());
    // The search also finds nothing in an empty string, so the check for emptiness above is needed
    // beside it.
    EXPECT_EQ(build.find_first_not_of("0123456789abcdef"), std::string::npos);
}

} // namespace
} // namespace Pelloran::UI
