/*
 * Keeps the built root of each lobby page and decides whether it can be shown again or must be
 * built anew. Cache stores a root with the keys it was built from. Take finds a root by name and
 * hands it to Valid, which compares the stored keys with the current ones through StillFresh and,
 * for the Social page, SameSession. SetFriends updates a stored Social entry in place, and Release
 * empties the cache and raises the epoch.
 */
#include "shell/pages/lobby_page_cache.h"

#include <utility>
#include <vector>

#include "platform/canvas/text.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Canvas;
using Screens::Lobby::LobbyPage;

void ApplyLobbyPageTypography(Ui::Node* root) {
    if (!root) return;
    std::vector<Ui::Text*> texts;
    root->GetComponentsInChildren(texts, true);
    for (Ui::Text* t : texts) t->SetFontStyle(Ui::FontStyle::Bold);
}

bool LobbyPageCache::SameSession(const std::optional<LobbySessionKey>& cached,
                                 const std::optional<LobbySessionKey>& now, const LobbySessionOwnership& ownsSession) {
    const bool cachedLoads = cached && cached->CanLoadFriends;
    const bool nowLoads = now && now->CanLoadFriends;
    // Player ids are not compared here: once the cached session loads friends, the ownership test
    // decides. Without such a test the answer is no, so the page counts as stale.
    if (cachedLoads) return nowLoads && ownsSession && ownsSession(*cached, *now);
    if (nowLoads) return false;
    // Neither loads friends: the same player, both absent counting as the same.
    const std::optional<std::string> a = cached ? cached->PlayerId : std::nullopt;
    const std::optional<std::string> b = now ? now->PlayerId : std::nullopt;
    return a == b;
}

bool LobbyPageCache::StillFresh(Page page, const LobbyPageFreshness& cached, const LobbyPageFreshness& now,
                                const LobbySessionOwnership& ownsSession) {
    if (cached.Owner != now.Owner || cached.Generation != now.Generation) return false;
    if (cached.Language != now.Language || !(cached.Day == now.Day)) return false;
    // Each page is tested on its own data alone: a Gacha page cached with Pool 1 is stale when
    // now.Pool is 2, but stays fresh when just StoreRevision moves.
    switch (page) {
    case LobbyPage::Store: return cached.StoreRevision == now.StoreRevision && cached.BundleCount == now.BundleCount;
    case LobbyPage::Gacha: return cached.Pool == now.Pool;
    case LobbyPage::Social:
        return cached.Friends == now.Friends && SameSession(cached.Session, now.Session, ownsSession);
    default: return true;
    }
}

bool LobbyPageCache::Cache(Page page, Ui::Node& root, LobbyPageFreshness keys) {
    if (!rootName_ || root.Name() != rootName_(page)) return false;
    const auto it = entries_.find(page);
    if (it != entries_.end()) {
        Ui::Node* old = it->second.Root.Get();
        // Caching the same root again must only replace its keys; destroying it here would leave
        // the new entry with a dead node.
        if (old && old != &root) old->Destroy();
    }
    // Only the Social page keeps the friends and session it was built with.
    if (page != LobbyPage::Social) {
        keys.Friends = nullptr;
        keys.Session.reset();
        keys.FriendsHeld.reset();
    }
    entries_[page] = {&root, std::move(keys)};
    return true;
}

void LobbyPageCache::SetFriends(Page page, std::shared_ptr<const void> friends) {
    if (page != LobbyPage::Social) return;
    const auto it = entries_.find(page);
    if (it == entries_.end()) return;
    // The address is read before the move on the next line empties the pointer.
    it->second.Keys.Friends = friends.get();
    it->second.Keys.FriendsHeld = std::move(friends);
}

const LobbyPageEntry* LobbyPageCache::Entry(Page page) const {
    const auto it = entries_.find(page);
    return it == entries_.end() ? nullptr : &it->second;
}

Ui::Node* LobbyPageCache::Valid(Page page, const LobbyPageFreshness& now, const Ui::Node* screen) const {
    const LobbyPageEntry* entry = Entry(page);
    if (!entry) return nullptr;
    Ui::Node* root = entry->Root.Get();
    if (!root || root == screen) return nullptr;
    return StillFresh(page, entry->Keys, now, ownsSession_) ? root : nullptr;
}

Ui::Node* LobbyPageCache::Take(std::string_view name, const LobbyPageFreshness& now, const Ui::Node* screen) {
    for (const auto& [page, entry] : entries_) {
        const Ui::Node* root = entry.Root.Get();
        if (!root || root->Name() != name) continue;
        Ui::Node* valid = Valid(page, now, screen);
        if (valid && preview_.Is(valid)) preview_ = nullptr;
        // The first live root with this name settles the search, even when it is stale and the
        // answer is null.
        return valid;
    }
    return nullptr;
}

void LobbyPageCache::Release(const Ui::Node* screen) {
    epoch_ += 1;
    preview_ = nullptr;
    for (auto& [page, entry] : entries_) {
        Ui::Node* root = entry.Root.Get();
        // The current screen is left standing, but its entry goes with the rest below, so the
        // cache no longer knows it.
        if (!root || root == screen) continue;
        root->SetActive(false);
        root->Destroy();
    }
    entries_.clear();
}

} // namespace Pelloran::Shell
