#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/time.h"
#include "platform/canvas/node.h"
#include "screens/lobby/lobby_page.h"

namespace Pelloran::Shell {

// The remote session as a cached Social page saw it.
struct LobbySessionKey {
    // A game-account session with an access token, able to load the friends list.
    bool CanLoadFriends = false;
    std::optional<std::string> PlayerId;
    // The session object itself, for the ownership test.
    const void* Session = nullptr;
    // Keeps what Session points at alive as long as the key.
    std::shared_ptr<const void> Held;
};

// Whether the community profile tracker accepts the pair of friend-loading sessions as one owner.
using LobbySessionOwnership = std::function<bool(const LobbySessionKey& cached, const LobbySessionKey& now)>;

// What a cached page was built from; a page is shown again only while these still hold.
struct LobbyPageFreshness {
    // The player service the page was built for, compared by identity.
    const void* Owner = nullptr;
    int64_t Generation = 0;
    // The UTC date of the live-ops server clock.
    Platform::Time::Date Day;
    std::string Language;
    int32_t StoreRevision = 0;
    int32_t BundleCount = 0;
    int32_t Pool = 0;
    // Social only: the friends page object and the remote session.
    const void* Friends = nullptr;
    std::optional<LobbySessionKey> Session;
    // Keeps the friends page alive with the key, so that a newer page never takes its address.
    std::shared_ptr<const void> FriendsHeld;
};

struct LobbyPageEntry {
    Platform::Canvas::Ref<Platform::Canvas::Node> Root;
    LobbyPageFreshness Keys;
};

// Every text of a lobby page is set bold, hidden ones included.
void ApplyLobbyPageTypography(Platform::Canvas::Node* root);

// The roots of built lobby pages, one per page, with their freshness keys.
class LobbyPageCache {
public:
    using Page = Screens::Lobby::LobbyPage;
    using RootNameOf = std::function<std::string_view(Page)>;

    explicit LobbyPageCache(RootNameOf rootName, LobbySessionOwnership ownsSession = {})
        : rootName_(std::move(rootName)), ownsSession_(std::move(ownsSession)) {}

    // Whether a page cached under `cached` still shows what `now` would show.
    static bool StillFresh(Page page, const LobbyPageFreshness& cached, const LobbyPageFreshness& now,
                           const LobbySessionOwnership& ownsSession);
    static bool SameSession(const std::optional<LobbySessionKey>& cached, const std::optional<LobbySessionKey>& now,
                            const LobbySessionOwnership& ownsSession);

    // Keeps the root for the page; a root not named for the page is refused. A previous live root of
    // the page is destroyed.
    bool Cache(Page page, Platform::Canvas::Node& root, LobbyPageFreshness keys);
    // The cached root while it is fresh and not the current screen.
    Platform::Canvas::Node* Valid(Page page, const LobbyPageFreshness& now, const Platform::Canvas::Node* screen) const;
    // The first cached page whose root has the name, when valid; a lent preview becomes the screen.
    Platform::Canvas::Node* Take(std::string_view name, const LobbyPageFreshness& now,
                                 const Platform::Canvas::Node* screen);
    // Destroys every cached root but the current screen and starts a new epoch.
    void Release(const Platform::Canvas::Node* screen);
    void Remove(Page page) { entries_.erase(page); }

    const LobbyPageEntry* Entry(Page page) const;
    // The pool a cached summon page now shows, after a tab change on it.
    void SetPool(Page page, int32_t pool) {
        if (auto it = entries_.find(page); it != entries_.end()) it->second.Keys.Pool = pool;
    }
    // The friends page a cached Social page now shows, after its body was built again.
    void SetFriends(Page page, std::shared_ptr<const void> friends);
    int32_t Epoch() const { return epoch_; }
    size_t Size() const { return entries_.size(); }

    // The root lent to the swipe as the neighbour's preview.
    Platform::Canvas::Node* Preview() const { return preview_.Get(); }
    void SetPreview(Platform::Canvas::Node* root) { preview_ = root; }

private:
    RootNameOf rootName_;
    LobbySessionOwnership ownsSession_;
    std::map<Page, LobbyPageEntry> entries_;
    Platform::Canvas::Ref<Platform::Canvas::Node> preview_;
    int32_t epoch_ = 0;
};

} // namespace Pelloran::Shell
