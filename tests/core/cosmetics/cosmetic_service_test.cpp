/*
 * Exercises how CosmeticService combines a shared catalogue, a profile store and a transaction
 * service. The selection for a type comes from its preview if one is set and still listed,
 * otherwise from the id the store has equipped. Equip checks the request id, player, catalogue and
 * ownership before handing a command to the transaction service, and a success also becomes the
 * type's preview. The earlier tests run on FakeStore, which plays both store and transaction
 * service; the last one uses the profile-backed store and a repository to check saving and
 * repeated requests.
 */
#include "core/cosmetics/cosmetic_service.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/profile/player_cosmetic_profile_store.h"
#include "core/profile/player_repository.h"
#include "core/profile/player_service.h"
#include "platform/base/errors.h"
#include "tests/core/profile/profile_test_support.h"

using namespace Pelloran::Core::Cosmetics;

namespace {

// Records each command it receives, so a test can tell a refusal made by the service from one made
// by the transaction. It owns frame-a and frame-b but not frame-c, which gives both sides of the
// ownership check.
class FakeStore final : public ICosmeticProfileStore, public ICosmeticTransactionService {
public:
    std::string playerId = "p1";
    // The transparent std::less<> lets Owns search with a string_view without building a string.
    std::set<std::string, std::less<>> owned = {"frame-a", "frame-b", "look-a"};
    std::map<CosmeticType, std::string> equipped = {{CosmeticType::UnitFrame, "frame-a"}};
    std::vector<CosmeticEquipCommand> commands;
    // When set, Equip still records the command but returns before writing, so equipped stays as
    // it was.
    bool refuse = false;

    std::string PlayerId() const override { return playerId; }
    bool Owns(std::string_view id) const override { return owned.count(id) > 0; }
    std::string EquippedCosmeticId(CosmeticType type) const override {
        auto it = equipped.find(type);
        // A type with no entry answers an empty id, which CurrentSelection reports as no
        // selection, as the ChromaticEffect check shows.
        return it == equipped.end() ? std::string() : it->second;
    }
    void SetEquippedCosmetic(CosmeticType type, std::string_view id) override { equipped[type] = std::string(id); }
    CosmeticTransactionResult Equip(ICosmeticProfileStore& store, const CosmeticEquipCommand& command) override {
        commands.push_back(command);
        if (refuse) return CosmeticTransactionResult::Rejected(command.RequestId, "transaction-rejected", "no");
        // Writes through the store passed in rather than through this object; in these tests both
        // are the same FakeStore.
        store.SetEquippedCosmetic(command.Type, command.CosmeticId);
        return CosmeticTransactionResult::Accepted(command.RequestId, false);
    }
};

CosmeticDefinition Make(std::string id, CosmeticType type, int32_t order) {
    CosmeticDefinition d;
    d.CosmeticId = std::move(id);
    d.Type = type;
    d.Presentation.SortOrder = order;
    return d;
}

std::shared_ptr<CosmeticCatalog> Catalog() {
    auto catalog = std::make_shared<CosmeticCatalog>();
    // frame-b is listed first but has sort order 20, so ByType must place it behind frame-a and
    // frame-c, which tie at 10.
    catalog->Configure({Make("frame-b", CosmeticType::UnitFrame, 20), Make("frame-a", CosmeticType::UnitFrame, 10),
                        Make("frame-c", CosmeticType::UnitFrame, 10), Make("look-a", CosmeticType::UnitAppearance, 0),
                        Make("field-a", CosmeticType::BattlefieldSkin, 0)});
    return catalog;
}

struct Fixture {
    std::shared_ptr<CosmeticCatalog> catalog = Catalog();
    FakeStore store;
    // Must stay the last member: members initialise in declaration order, and the service takes
    // the catalogue and the store's address. A copied Fixture would keep pointing at the
    // original's store.
    CosmeticService service{catalog, &store, &store};
};

// Folds an empty selection and a null Definition into "none", so a test can compare ids without
// dereferencing either.
std::string IdOf(const std::optional<CosmeticSelection>& selection) {
    return selection && selection->Definition ? selection->Definition->CosmeticId : std::string("none");
}

} // namespace

TEST(CosmeticService, TheCatalogueAndTheStoreAreRequired) {
    FakeStore store;
    EXPECT_THROW(CosmeticService(nullptr, &store, &store), Pelloran::Platform::ArgumentNullError);
    EXPECT_THROW(CosmeticService(Catalog(), nullptr, &store), Pelloran::Platform::ArgumentNullError);
}

TEST(CosmeticService, ByTypeListsATypeInCatalogueOrder) {
    Fixture f;
    std::vector<std::string> ids;
    for (const auto& d : f.service.ByType(CosmeticType::UnitFrame)) ids.push_back(d->CosmeticId);
    EXPECT_EQ(ids, (std::vector<std::string>{"frame-a", "frame-c", "frame-b"}));
    EXPECT_TRUE(f.service.ByType(CosmeticType::BattleIntro).empty());
}

TEST(CosmeticService, APreviewIsShownBeforeTheEquippedLookUntilItIsClearedOrVanishes) {
    Fixture f;
    auto current = f.service.CurrentSelection(CosmeticType::UnitFrame);
    EXPECT_EQ(IdOf(current), "frame-a");
    EXPECT_TRUE(current->IsEquipped);
    EXPECT_TRUE(current->IsOwned);
    EXPECT_FALSE(current->IsPreview);
    EXPECT_EQ(IdOf(f.service.CurrentSelection(CosmeticType::ChromaticEffect)), "none");

    // frame-c is not owned, so this shows that a preview needs a catalogue entry but no ownership.
    const auto preview = f.service.Preview("frame-c");
    EXPECT_EQ(IdOf(preview), "frame-c");
    EXPECT_TRUE(preview->IsPreview);
    EXPECT_FALSE(preview->IsOwned);
    EXPECT_FALSE(preview->IsEquipped);
    // An unknown id answers nothing and keeps the preview.
    EXPECT_EQ(f.service.Preview("frame-x"), std::nullopt);
    EXPECT_EQ(IdOf(f.service.CurrentSelection(CosmeticType::UnitFrame)), "frame-c");
    // Previews are kept per type.
    f.service.Preview("look-a");
    EXPECT_EQ(IdOf(f.service.CurrentSelection(CosmeticType::UnitFrame)), "frame-c");

    const auto cleared = f.service.ClearPreview(CosmeticType::UnitFrame);
    EXPECT_EQ(IdOf(cleared), "frame-a");
    EXPECT_FALSE(cleared->IsPreview);

    f.service.Preview("frame-b");
    // The service shares this catalogue object, so new contents reach it without rebuilding it.
    // With frame-b gone, its preview gives way to the equipped frame-a.
    f.catalog->Configure(
        {Make("frame-a", CosmeticType::UnitFrame, 0), Make("look-a", CosmeticType::UnitAppearance, 0)});
    EXPECT_EQ(IdOf(f.service.CurrentSelection(CosmeticType::UnitFrame)), "frame-a");
    // Forgotten: the look coming back does not bring the preview with it.
    f.catalog->Configure({Make("frame-a", CosmeticType::UnitFrame, 0), Make("frame-b", CosmeticType::UnitFrame, 0)});
    EXPECT_EQ(IdOf(f.service.CurrentSelection(CosmeticType::UnitFrame)), "frame-a");

    // An equipped id the catalogue lacks, or one of another type, is no selection.
    f.store.equipped[CosmeticType::UnitFrame] = "look-a";
    // look-a is not in the catalogue configured last, so the equipped id finds no definition.
    EXPECT_EQ(IdOf(f.service.CurrentSelection(CosmeticType::UnitFrame)), "none");
}

TEST(CosmeticService, EquipRefusesWithoutTouchingTheStore) {
    struct Case {
        const char* name;
        const char* cosmeticId;
        const char* requestId;
        std::string playerId;
        bool withTransactions;
        const char* code;
        const char* message;
    };
    // Each row spoils one input and leaves the others usable, so the code identifies the check
    // that refused. A request id of one space counts as missing, yet the result still carries it
    // unchanged.
    const Case cases[] = {
        {"no request id", "frame-b", " ", "p1", true, "missing-request-id", "RequestId is required."},
        {"no player", "frame-b", "r1", "", true, "missing-player-id", "PlayerId is required."},
        {"not in the catalogue", "frame-x", "r1", "p1", true, "cosmetic-missing", "Cosmetic definition was not found."},
        {"not owned", "frame-c", "r1", "p1", true, "cosmetic-not-owned", "The player does not own this cosmetic."},
        {"no transaction service", "frame-b", "r1", "p1", false, "transaction-no-result",
         "Cosmetic transaction returned no result."},
    };
    for (const Case& c : cases) {
        auto catalog = Catalog();
        FakeStore store;
        store.playerId = c.playerId;
        // Unlike the catalogue and the store, the transaction service may be null at construction;
        // its absence surfaces as an error from Equip.
        CosmeticService service(catalog, &store, c.withTransactions ? &store : nullptr);
        const auto result = service.Equip(c.cosmeticId, c.requestId);
        EXPECT_FALSE(result.Success) << c.name;
        EXPECT_EQ(result.ErrorCode, c.code) << c.name;
        EXPECT_EQ(result.Message, c.message) << c.name;
        EXPECT_EQ(result.RequestId, c.requestId) << c.name;
        // Where a transaction service is present, an empty list means the refusal came before it
        // was called.
        EXPECT_TRUE(store.commands.empty()) << c.name;
        EXPECT_EQ(store.EquippedCosmeticId(CosmeticType::UnitFrame), "frame-a") << c.name;
        // A refusal must not set a preview either, or the refused id could show in place of
        // frame-a.
        EXPECT_EQ(IdOf(service.CurrentSelection(CosmeticType::UnitFrame)), "frame-a") << c.name;
    }
}

TEST(CosmeticService, AnEquippedLookBecomesThePreviewOfItsType) {
    Fixture f;
    f.service.Preview("frame-c");
    const auto result = f.service.Equip("frame-b", "cosmetic-equip-1");
    ASSERT_TRUE(result.Success);
    // Stops the test before commands[0] could index an empty vector.
    ASSERT_EQ(f.store.commands.size(), 1u);
    const CosmeticEquipCommand& command = f.store.commands[0];
    EXPECT_EQ(command.RequestId, "cosmetic-equip-1");
    EXPECT_EQ(command.PlayerId, "p1");
    EXPECT_EQ(command.CosmeticId, "frame-b");
    EXPECT_EQ(command.Type, CosmeticType::UnitFrame);
    const auto current = f.service.CurrentSelection(CosmeticType::UnitFrame);
    EXPECT_EQ(IdOf(current), "frame-b");
    EXPECT_TRUE(current->IsEquipped);
    // frame-b has replaced the earlier preview of frame-c, so one selection is equipped and
    // previewed at once.
    EXPECT_TRUE(current->IsPreview);

    // A refused transaction leaves the preview where it was.
    f.store.refuse = true;
    f.service.Preview("frame-c");
    // frame-a is listed and owned, so the request passes the service's own checks and is turned
    // down by the fake.
    EXPECT_FALSE(f.service.Equip("frame-a", "cosmetic-equip-2").Success);
    EXPECT_EQ(IdOf(f.service.CurrentSelection(CosmeticType::UnitFrame)), "frame-c");
}

TEST(CosmeticService, OnTheProfileAnEquipIsOneTransactionPerRequestAndNeedsOwnership) {
    using namespace Pelloran::Core::Profile;
    auto repository = std::make_shared<MemoryPlayerRepository>();
    PlayerService players(repository, Pelloran::Tests::MakeUnits({"flare"}), "p1", true);
    // One object serves as store and transaction service. It holds a pointer to players, which
    // must therefore be declared first and outlive it.
    PlayerCosmeticProfileStore store(&players);
    auto catalog = std::make_shared<CosmeticCatalog>();
    catalog->Configure({Make("UnitFrame_MoonSilverCircuit", CosmeticType::UnitFrame, 0),
                        Make("UnitFrame_AuroraGilt", CosmeticType::UnitFrame, 1),
                        Make("UnitFrame_NativeArtwork", CosmeticType::UnitFrame, 2)});
    CosmeticService service(catalog, &store, &store);
    // The native frame is the starting look, so the later switch to the moon silver one is a
    // visible change.
    ASSERT_EQ(store.EquippedCosmeticId(CosmeticType::UnitFrame), "UnitFrame_NativeArtwork");

    // Keeps a text of the profile, so the comparison can catch side effects beyond the equipped
    // id.
    const std::string untouched = Pelloran::Tests::Fields(players.Profile());
    const auto refused = service.Equip("UnitFrame_AuroraGilt", "cosmetic-equip-1");
    EXPECT_EQ(refused.ErrorCode, "cosmetic-not-owned");
    EXPECT_EQ(Pelloran::Tests::Fields(players.Profile()), untouched);

    const auto first = service.Equip("UnitFrame_MoonSilverCircuit", "cosmetic-equip-2");
    ASSERT_TRUE(first.Success) << first.Message;
    EXPECT_FALSE(first.Duplicate);
    EXPECT_EQ(store.EquippedCosmeticId(CosmeticType::UnitFrame), "UnitFrame_MoonSilverCircuit");
    // Reads from the repository rather than the live profile, which shows that the equip was
    // saved.
    EXPECT_EQ(repository->Load()->EquippedCosmeticFor("UnitFrame"), "UnitFrame_MoonSilverCircuit");

    // The same request again, after the player moved on, changes nothing.
    ASSERT_TRUE(service.Equip("UnitFrame_NativeArtwork", "cosmetic-equip-3").Success);
    const std::string settled = Pelloran::Tests::Fields(players.Profile());
    // Request 3 came in between, so remembering just the latest request id would not be enough.
    // The replay reports success, but the look from request 3 stays equipped.
    const auto again = service.Equip("UnitFrame_MoonSilverCircuit", "cosmetic-equip-2");
    EXPECT_TRUE(again.Success);
    EXPECT_TRUE(again.Duplicate);
    EXPECT_EQ(again.Message, "Cosmetic request already processed.");
    EXPECT_EQ(Pelloran::Tests::Fields(players.Profile()), settled);
    EXPECT_EQ(store.EquippedCosmeticId(CosmeticType::UnitFrame), "UnitFrame_NativeArtwork");
}
