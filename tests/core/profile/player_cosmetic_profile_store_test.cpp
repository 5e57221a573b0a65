/*
 * Checks the store that reads and changes a player's cosmetics through PlayerService.
 * SetEquippedCosmetic changes the profile in memory without saving, while Equip checks a command
 * and commits it once per request id. Two older profile fields mirror the unit appearance and the
 * battlefield skin and are read when the newer entry is absent, so both places must stay in step.
 * Tests that need a profile build their own Fixture over a memory repository.
 */
#include <gtest/gtest.h>

#include "core/profile/player_cosmetic_profile_store.h"
#include "core/profile/player_service.h"
#include "platform/base/errors.h"
#include "tests/core/profile/profile_test_support.h"

using namespace Pelloran::Core::Profile;
using namespace Pelloran::Core::Cosmetics;
using Pelloran::Tests::Fields;
using Pelloran::Tests::MakeUnits;

namespace {

// The member order matters: players is built from repository, and store is given the address of
// players. Destruction runs in reverse, so the store goes before the service it points to.
struct Fixture {
    std::shared_ptr<MemoryPlayerRepository> repository = std::make_shared<MemoryPlayerRepository>();
    PlayerService players{repository, MakeUnits({"flare", "frost", "volt", "void", "stone"}), "p1"};
    PlayerCosmeticProfileStore store{&players};

    Fixture() {
        // Ownership is split over two lists, and Owns has to look in both.
        Profile().OwnedCosmetics = {"Appearance_Ember", "Skin_Nebula"};
        Profile().OwnedProfileFrames = {"Frame_Gold"};
    }
    PlayerProfile& Profile() { return players.Profile(); }
    // The player id is fixed to the fixture's own player, so a test for a foreign command must
    // overwrite PlayerId afterwards.
    CosmeticEquipCommand Command(std::string requestId, std::string cosmeticId, CosmeticType type) {
        return {std::move(requestId), "p1", std::move(cosmeticId), type};
    }
};

// A second store of another player, to hand to the first one.
struct OtherStore final : ICosmeticProfileStore {
    // The id equals that of the fixture's player. Comparing ids therefore cannot refuse this
    // store, and Equip has to notice that it was handed a different object.
    std::string PlayerId() const override { return "p1"; }
    bool Owns(std::string_view) const override { return true; }
    std::string EquippedCosmeticId(CosmeticType) const override { return {}; }
    void SetEquippedCosmetic(CosmeticType, std::string_view) override {}
};

} // namespace

TEST(PlayerCosmeticProfileStore, RequiresThePlayerService) {
    // The exception is caught by hand because the parameter name is checked too. FAIL covers a
    // constructor that returns normally.
    try {
        PlayerCosmeticProfileStore store(nullptr);
        FAIL();
    } catch (const Pelloran::Platform::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "playerService");
    }
}

TEST(PlayerCosmeticProfileStore, TypeKeys) {
    // The profile stores equipment under these keys, so changing one would lose the link to
    // choices already saved. Values outside the named types become their decimal number, such as 9
    // or -1, without an error.
    const std::vector<std::pair<CosmeticType, std::string>> keys = {
        {CosmeticType::UnitFrame, "UnitFrame"},
        {CosmeticType::UnitAppearance, "UnitAppearance"},
        {CosmeticType::ChromaticEffect, "ChromaticEffect"},
        {CosmeticType::BattlefieldSkin, "BattlefieldSkin"},
        {CosmeticType::BattleIntro, "BattleIntro"},
        {CosmeticType::ResultAnimation, "ResultAnimation"},
        {static_cast<CosmeticType>(9), "9"},
        {static_cast<CosmeticType>(-1), "-1"},
    };
    for (const auto& [type, key] : keys) EXPECT_EQ(PlayerCosmeticProfileStore::TypeKey(type), key);
}

TEST(PlayerCosmeticProfileStore, OwnershipAndLegacyFallbacks) {
    Fixture f;
    EXPECT_EQ(f.store.PlayerId(), "p1");
    EXPECT_TRUE(f.store.Owns("Skin_Nebula"));
    EXPECT_TRUE(f.store.Owns("Frame_Gold"));
    EXPECT_FALSE(f.store.Owns("Frame_Silver"));
    EXPECT_FALSE(f.store.Owns(" "));

    // With no newer entries, the two mirrored types are read from the old fields. UnitFrame has no
    // such field and gives an empty id, as does a mirrored type whose old field is empty.
    f.Profile().EquippedCosmetics.clear();
    f.Profile().EquippedBallVisual = "BallVisual_Old";
    f.Profile().EquippedBattlefield = "Battlefield_Old";
    EXPECT_EQ(f.store.EquippedCosmeticId(CosmeticType::UnitAppearance), "BallVisual_Old");
    EXPECT_EQ(f.store.EquippedCosmeticId(CosmeticType::BattlefieldSkin), "Battlefield_Old");
    EXPECT_EQ(f.store.EquippedCosmeticId(CosmeticType::UnitFrame), "");
    f.Profile().EquippedBattlefield.clear();
    EXPECT_EQ(f.store.EquippedCosmeticId(CosmeticType::BattlefieldSkin), "");
}

TEST(PlayerCosmeticProfileStore, SettingEquipmentMirrorsTheLegacyFieldsWithoutSaving) {
    Fixture f;
    // Compared again at the end, so a save by any of the three calls in between would be noticed.
    const int64_t saves = f.players.SaveGeneration();
    // The spaces around the id must be trimmed before it is stored, in the newer entry and in the
    // old field alike.
    f.store.SetEquippedCosmetic(CosmeticType::BattlefieldSkin, "  Skin_Nebula ");
    EXPECT_EQ(f.Profile().EquippedCosmeticFor("BattlefieldSkin"), "Skin_Nebula");
    EXPECT_EQ(f.Profile().EquippedBattlefield, "Skin_Nebula");
    f.store.SetEquippedCosmetic(CosmeticType::UnitAppearance, "Appearance_Ember");
    EXPECT_EQ(f.Profile().EquippedBallVisual, "Appearance_Ember");
    EXPECT_EQ(f.store.EquippedCosmeticId(CosmeticType::UnitAppearance), "Appearance_Ember");

    // An empty id takes the cosmetic off. The old field must be emptied too, or the fallback would
    // bring Appearance_Ember back on the next read.
    f.store.SetEquippedCosmetic(CosmeticType::UnitAppearance, "");
    EXPECT_EQ(f.Profile().EquippedCosmeticFor("UnitAppearance"), "");
    EXPECT_EQ(f.Profile().EquippedBallVisual, "");
    EXPECT_EQ(f.players.SaveGeneration(), saves);
}

TEST(PlayerCosmeticProfileStore, EquipIsOneTransactionPerRequest) {
    Fixture f;
    // Owned only as a profile frame.
    const auto first = f.store.Equip(f.store, f.Command("equip-1", "Frame_Gold", CosmeticType::UnitFrame));
    ASSERT_TRUE(first.Success) << first.ErrorCode;
    EXPECT_FALSE(first.Duplicate);
    EXPECT_EQ(first.RequestId, "equip-1");
    EXPECT_EQ(first.Message, "Cosmetic equipped.");
    EXPECT_EQ(f.store.EquippedCosmeticId(CosmeticType::UnitFrame), "Frame_Gold");
    // The repository must already hold the change, so Equip saves by itself, unlike the direct
    // setter.
    EXPECT_EQ(Fields(*f.repository->Load()), Fields(f.Profile()));

    // The id is reused with another cosmetic. The request id alone decides that this is a repeat:
    // it reports success, but Skin_Nebula is not put on and Frame_Gold stays.
    const auto again = f.store.Equip(f.store, f.Command("equip-1", "Skin_Nebula", CosmeticType::UnitFrame));
    EXPECT_TRUE(again.Success);
    EXPECT_TRUE(again.Duplicate);
    EXPECT_EQ(again.Message, "Cosmetic request already processed.");
    EXPECT_EQ(f.store.EquippedCosmeticId(CosmeticType::UnitFrame), "Frame_Gold");

    EXPECT_TRUE(f.store.Equip(f.store, f.Command("equip-2", "Skin_Nebula", CosmeticType::BattlefieldSkin)).Success);
    // Equip has to update the old field as well, just as the direct setter does.
    EXPECT_EQ(f.Profile().EquippedBattlefield, "Skin_Nebula");
}

TEST(PlayerCosmeticProfileStore, EquipRefusals) {
    Fixture f;
    OtherStore other;
    CosmeticEquipCommand stranger = f.Command("equip-3", "Skin_Nebula", CosmeticType::BattlefieldSkin);
    // The store is the right one in this case, so the mismatch comes from the command's player id
    // alone.
    stranger.PlayerId = "p2";
    struct Case {
        ICosmeticProfileStore* store;
        CosmeticEquipCommand command;
        std::string code;
        std::string message;
    };
    // A blank request id and a foreign player or store have codes of their own. An unowned or
    // empty cosmetic id gets the general rejection, whose message ends in a space that is part of
    // the comparison.
    const std::vector<Case> cases = {
        {&f.store, f.Command(" ", "Skin_Nebula", CosmeticType::BattlefieldSkin), "invalid-command",
         "A request id is required."},
        {&f.store, stranger, "player-mismatch", "Cosmetic command belongs to another player."},
        {&other, f.Command("equip-4", "Skin_Nebula", CosmeticType::BattlefieldSkin), "player-mismatch",
         "Cosmetic command belongs to another player."},
        {&f.store, f.Command("equip-5", "Skin_Unknown", CosmeticType::BattlefieldSkin), "transaction-rejected",
         "資源不足、狀態不符或操作無效。 "},
        {&f.store, f.Command("equip-6", "", CosmeticType::BattlefieldSkin), "transaction-rejected",
         "資源不足、狀態不符或操作無效。 "},
    };
    const std::string before = Fields(f.Profile());
    for (const Case& c : cases) {
        const auto result = f.store.Equip(*c.store, c.command);
        EXPECT_FALSE(result.Success) << c.command.RequestId;
        // A refusal still returns the request id unchanged, even the blank one, so the caller can
        // match the answer to its command.
        EXPECT_EQ(result.RequestId, c.command.RequestId);
        EXPECT_EQ(result.ErrorCode, c.code) << c.command.RequestId;
        EXPECT_EQ(result.Message, c.message) << c.command.RequestId;
    }
    // One comparison after the loop covers all five refusals, since none of them may alter the
    // profile.
    EXPECT_EQ(Fields(f.Profile()), before);
}
