// The lobby page cache: which freshness keys make a cached page stale, per page, and the cache's own
// bookkeeping of roots, previews and epochs.
#include "shell/pages/lobby_page_cache.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"

namespace Pelloran::Shell {
namespace {

namespace Ui = Platform::Canvas;
using Screens::Lobby::LobbyPage;

// Checks when a built lobby page may be shown again and how the cache looks after the pages it
// holds. The first tests compare two sets of freshness keys through the static StillFresh and
// SameSession, with no scene. The fixture tests then store canvas nodes with their keys and ask
// for them back through Valid and Take, which apply such a comparison. The integers here serve
// only as distinct addresses for owners, friends lists and sessions; their values are never read.
const int PlayerA = 1, PlayerB = 2, FriendsA = 3, FriendsB = 4, SessionA = 5, SessionB = 6;

// Each call gives an equal set, so Base() can stand both for the keys a page was built with and
// for those of now. A test makes a page stale by changing one field of a copy.
LobbyPageFreshness Base() {
    LobbyPageFreshness k;
    k.Owner = &PlayerA;
    k.Generation = 12;
    k.Day = {2026, 12, 31};
    k.Language = "zh-Hant";
    k.StoreRevision = 3;
    k.BundleCount = 2;
    k.Pool = 1;
    k.Friends = &FriendsA;
    // The leading flag says whether the session can load friends; the player's id and the
    // session's address follow.
    k.Session = LobbySessionKey{true, "p1", &SessionA, nullptr};
    return k;
}

// The tracker accepts two sessions of the same player.
bool SamePlayer(const LobbySessionKey& a, const LobbySessionKey& b) { return a.PlayerId == b.PlayerId; }

// Each row changes one key and states for each kind of page whether it survives. A new summon
// pool, for example, leaves every page fresh except Gacha.
TEST(LobbyPageFreshnessTest, EachKeyStalesThePagesThatShowIt) {
    using Change = std::function<void(LobbyPageFreshness&)>;
    struct Case {
        const char* Name;
        Change Apply;
        // Fresh afterwards for Store, Gacha, Social, and the other pages (Collection stands for them).
        bool Store, Gacha, Social, Other;
    };
    // The unchanged first row gives the others their meaning: if equal keys were already stale,
    // each expected false would pass for the wrong reason.
    const Case cases[] = {
        {"nothing changed", [](auto&) {}, true, true, true, true},
        {"a profile save", [](auto& k) { k.Generation += 1; }, false, false, false, false},
        {"another account, same generation", [](auto& k) { k.Owner = &PlayerB; }, false, false, false, false},
        {"the language", [](auto& k) { k.Language = "en"; }, false, false, false, false},
        {"server midnight",
         [](auto& k) {
             k.Day = {2027, 1, 1};
         },
         false, false, false, false},
        {"the store's look", [](auto& k) { k.StoreRevision += 1; }, false, true, true, true},
        {"a newly verified bundle", [](auto& k) { k.BundleCount += 1; }, false, true, true, true},
        {"another summon pool", [](auto& k) { k.Pool = 2; }, true, false, true, true},
        {"a replaced friends list", [](auto& k) { k.Friends = &FriendsB; }, true, true, false, true},
        {"a new session of the same player",
         [](auto& k) {
             k.Session = LobbySessionKey{true, "p1", &SessionB, nullptr};
         },
         true, true, true, true},
        {"a session of another player",
         [](auto& k) {
             k.Session = LobbySessionKey{true, "p2", &SessionB, nullptr};
         },
         true, true, false, true},
        {"a session that cannot load friends",
         [](auto& k) {
             k.Session = LobbySessionKey{false, "p1", &SessionA, nullptr};
         },
         true, true, false, true},
    };
    const LobbyPageFreshness cached = Base();
    for (const Case& c : cases) {
        // Starts again from Base() so that no change carries over into the next case.
        LobbyPageFreshness now = Base();
        c.Apply(now);
        EXPECT_EQ(LobbyPageCache::StillFresh(LobbyPage::Store, cached, now, SamePlayer), c.Store) << c.Name;
        EXPECT_EQ(LobbyPageCache::StillFresh(LobbyPage::Gacha, cached, now, SamePlayer), c.Gacha) << c.Name;
        EXPECT_EQ(LobbyPageCache::StillFresh(LobbyPage::Social, cached, now, SamePlayer), c.Social) << c.Name;
        EXPECT_EQ(LobbyPageCache::StillFresh(LobbyPage::Collection, cached, now, SamePlayer), c.Other) << c.Name;
    }
}

// When neither side can load friends, only the player's id counts and the session's address is
// ignored. A missing key then equals one without a player. A key that can load friends never
// matches a missing one.
TEST(LobbyPageFreshnessTest, SessionsThatCannotLoadFriendsCompareByPlayer) {
    struct Case {
        std::optional<LobbySessionKey> Cached, Now;
        bool Same;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, true},
        {LobbySessionKey{false, "p1", &SessionA, nullptr}, LobbySessionKey{false, "p1", &SessionB, nullptr}, true},
        {LobbySessionKey{false, "p1", &SessionA, nullptr}, LobbySessionKey{false, "p2", &SessionA, nullptr}, false},
        {LobbySessionKey{false, std::nullopt, nullptr, nullptr}, std::nullopt, true},
        {std::nullopt, LobbySessionKey{true, "p1", &SessionA, nullptr}, false},
        {LobbySessionKey{true, "p1", &SessionA, nullptr}, std::nullopt, false},
    };
    for (const Case& c : cases) EXPECT_EQ(LobbyPageCache::SameSession(c.Cached, c.Now, SamePlayer), c.Same);
    // Without the tracker no friend-loading pair is accepted.
    EXPECT_FALSE(LobbyPageCache::SameSession(LobbySessionKey{true, "p1", &SessionA, nullptr},
                                             LobbySessionKey{true, "p1", &SessionA, nullptr}, {}));
}

class LobbyPageCacheTest : public ::testing::Test {
protected:
    // Members are initialized in the order they are declared, whatever this list says: engine,
    // scene, then canvas. Keep that order, as each is built from the one before.
    LobbyPageCacheTest() : scene(engine), canvas(scene.CreateRoot("Canvas")) {}
    // Gives the node name the cache expects for a page, which also lets Take find a page by its
    // screen name. Pages not listed get an empty name.
    static std::string_view RootName(LobbyPage page) {
        switch (page) {
        case LobbyPage::Store: return "StoreScreen";
        case LobbyPage::Collection: return "UnitManagementScreen";
        case LobbyPage::Battle: return "LobbyScreen";
        case LobbyPage::Social: return "SocialScreen";
        default: return "";
        }
    }
    Platform::Engine engine;
    Ui::Scene scene;
    Ui::Node& canvas;
    LobbyPageCache cache{RootName, SamePlayer};
};

// A node whose name does not fit the page is refused. A second fitting one replaces the first, so
// the size stays 1 and Valid returns the newer node.
TEST_F(LobbyPageCacheTest, KeepsOneRootPerPageNamedForIt) {
    Ui::Node& wrong = canvas.CreateChild("SomethingElse");
    EXPECT_FALSE(cache.Cache(LobbyPage::Store, wrong, Base()));
    Ui::Node& first = canvas.CreateChild("StoreScreen");
    Ui::Node& second = canvas.CreateChild("StoreScreen");
    EXPECT_TRUE(cache.Cache(LobbyPage::Store, first, Base()));
    EXPECT_TRUE(cache.Cache(LobbyPage::Store, second, Base()));
    engine.Frame(0.016);
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(cache.Valid(LobbyPage::Store, Base(), nullptr), &second);
    // Only the Social page remembers friends and session.
    EXPECT_EQ(cache.Entry(LobbyPage::Store)->Keys.Friends, nullptr);
    EXPECT_FALSE(cache.Entry(LobbyPage::Store)->Keys.Session.has_value());
}

TEST_F(LobbyPageCacheTest, ASocialPageBuiltAgainTakesItsNewFriendsListAndKeepsItAlive) {
    Ui::Node& social = canvas.CreateChild("SocialScreen");
    cache.Cache(LobbyPage::Social, social, Base());
    // A shared pointer, because the cache knows a list by its address and has to own a share to
    // keep that address from being reused.
    auto page = std::make_shared<const int>(7);
    std::weak_ptr<const int> watched = page;
    LobbyPageFreshness now = Base();
    now.Friends = page.get();
    EXPECT_EQ(cache.Valid(LobbyPage::Social, now, nullptr), nullptr) << "built with another list";
    cache.SetFriends(LobbyPage::Social, page);
    EXPECT_EQ(cache.Valid(LobbyPage::Social, now, nullptr), &social);
    page.reset();
    EXPECT_FALSE(watched.expired()) << "no newer list can take the address it is known by";
    // Setting friends for a page that is not cached must not create an entry for it.
    cache.SetFriends(LobbyPage::Store, std::make_shared<const int>(8));
    EXPECT_EQ(cache.Entry(LobbyPage::Store), nullptr);
}

// The node passed as the current screen is never handed out as a cached page, even with matching
// keys.
TEST_F(LobbyPageCacheTest, TheCurrentScreenAndStaleRootsAreNotOffered) {
    Ui::Node& store = canvas.CreateChild("StoreScreen");
    cache.Cache(LobbyPage::Store, store, Base());
    EXPECT_EQ(cache.Valid(LobbyPage::Store, Base(), &store), nullptr);
    LobbyPageFreshness later = Base();
    later.BundleCount = 3;
    // The bundle count went from 2 to 3, so the store is refused, but the refusal does not drop
    // it: the next line still takes it with the old keys.
    EXPECT_EQ(cache.Take("StoreScreen", later, nullptr), nullptr);
    EXPECT_EQ(cache.Take("StoreScreen", Base(), nullptr), &store);
    EXPECT_EQ(cache.Take("LobbyScreen", Base(), nullptr), nullptr);
}

// Once taken, the page is a screen and no longer a preview, so the cache must forget it in that
// role.
TEST_F(LobbyPageCacheTest, TakingTheLentPreviewMakesItTheScreen) {
    Ui::Node& collection = canvas.CreateChild("UnitManagementScreen");
    cache.Cache(LobbyPage::Collection, collection, Base());
    cache.SetPreview(&collection);
    EXPECT_EQ(cache.Take("UnitManagementScreen", Base(), nullptr), &collection);
    EXPECT_EQ(cache.Preview(), nullptr);
}

// Release empties the cache of both pages, but only the store's node leaves the canvas. The home
// node is merely no longer tracked, because it is still being shown.
TEST_F(LobbyPageCacheTest, ReleaseSparesOnlyTheCurrentScreen) {
    Ui::Node& store = canvas.CreateChild("StoreScreen");
    Ui::Node& home = canvas.CreateChild("LobbyScreen");
    cache.Cache(LobbyPage::Store, store, Base());
    cache.Cache(LobbyPage::Battle, home, Base());
    cache.SetPreview(&store);
    // Read beforehand because only the step of one matters, not the number it starts from.
    const int32_t epoch = cache.Epoch();
    cache.Release(&home);
    // Lets a frame pass before the canvas is searched, so that the removal of the store's node has
    // taken effect.
    engine.Frame(0.016);
    EXPECT_EQ(cache.Epoch(), epoch + 1);
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_EQ(cache.Preview(), nullptr);
    EXPECT_EQ(canvas.FindChild("StoreScreen"), nullptr);
    EXPECT_EQ(canvas.FindChild("LobbyScreen"), &home);
}

} // namespace
} // namespace Pelloran::Shell
