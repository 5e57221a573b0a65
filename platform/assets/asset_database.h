#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/base/json_fields.h"

namespace Pelloran::Platform {

// Authored definitions by resource path: "Definitions/BattleMaps/BattleMode_Pvp" is the file
// <root>/Definitions/BattleMaps/BattleMode_Pvp.json. A missing or unreadable asset is none; callers
// put their code-built fallback in its place where they have one.
//
// A typed asset T provides
//     static constexpr std::string_view AssetType = "...";      // the file's "$type"
//     static std::shared_ptr<T> FromAsset(const Json::json&, AssetDatabase&, std::string_view path);
// Each path gives one shared instance per type for the database's life, so cross-asset references
// resolve to the very same object. A type whose FromAsset answers std::shared_ptr<const T> is handed
// out read-only to every user.
class AssetDatabase {
public:
    explicit AssetDatabase(std::filesystem::path root);

    // The process-wide database over PELLORAN_ASSET_ROOT, or the build's assets/ folder.
    static AssetDatabase& Default();

    const std::filesystem::path& Root() const { return root_; }

    // An id that may be joined into a resource path: non-empty, only [A-Za-z0-9_-].
    static bool IsSafeId(std::string_view id);
    // A resource path of safe ids joined by '/': nothing can climb out of the root.
    static bool IsSafeResourcePath(std::string_view path);

    // The parsed file, or none when it is missing, unsafe, or not JSON (logged as a warning).
    std::optional<Json::json> LoadJson(std::string_view resourcePath) const;
    bool Exists(std::string_view resourcePath) const;
    // Resource paths of the JSON files directly in a folder, sorted ordinally.
    std::vector<std::string> List(std::string_view folder) const;

    // What T::FromAsset answers: std::shared_ptr<T> or std::shared_ptr<const T>.
    template <class T>
    using AssetPtr =
        decltype(T::FromAsset(std::declval<const Json::json&>(), std::declval<AssetDatabase&>(), std::string_view()));

    template <class T>
    AssetPtr<T> Load(std::string_view resourcePath);

    // Every asset of type T directly in the folder, by path order; files of other types are skipped.
    template <class T>
    std::vector<AssetPtr<T>> LoadAll(std::string_view folder);

    // Drops every interned instance (tests).
    void Clear();

private:
    using Key = std::pair<std::type_index, std::string>;

    static std::string TypeOf(const Json::json& j);
    // True (and a warning naming the cycle) when the asset is already being built further up.
    bool BeginLoading(const Key& key);
    void EndLoading(const Key& key);
    bool InCycle(const Key& key) const;

    std::filesystem::path root_;
    mutable std::recursive_mutex mutex_;
    std::map<Key, std::shared_ptr<const void>> interned_;
    // The assets being built, outermost first, and those found to be part of a reference cycle.
    std::vector<Key> loading_;
    std::vector<Key> cyclic_;
};

template <class T>
AssetDatabase::AssetPtr<T> AssetDatabase::Load(std::string_view resourcePath) {
    using Element = typename AssetPtr<T>::element_type;
    std::lock_guard lock(mutex_);
    const auto key = std::make_pair(std::type_index(typeid(T)), std::string(resourcePath));
    if (auto it = interned_.find(key); it != interned_.end()) {
        // Stored as it was made: the cast gives back exactly the constness FromAsset answered.
        return std::const_pointer_cast<Element>(std::static_pointer_cast<const Element>(it->second));
    }
    // An asset is interned only once built, so a reference back to one still being built is a cycle.
    if (BeginLoading(key)) return nullptr;
    struct Finish {
        AssetDatabase& db;
        const Key& key;
        ~Finish() { db.EndLoading(key); }
    } finish{*this, key};
    auto j = LoadJson(resourcePath);
    if (!j) return nullptr;
    const std::string type = TypeOf(*j);
    if (!type.empty() && type != T::AssetType) return nullptr;
    AssetPtr<T> asset = T::FromAsset(*j, *this, resourcePath);
    // Every asset of a cycle is refused, so none keeps a half-built reference.
    if (InCycle(key)) return nullptr;
    if (asset) interned_[key] = asset;
    return asset;
}

template <class T>
std::vector<AssetDatabase::AssetPtr<T>> AssetDatabase::LoadAll(std::string_view folder) {
    std::vector<AssetPtr<T>> out;
    for (const std::string& path : List(folder)) {
        auto j = LoadJson(path);
        if (!j || TypeOf(*j) != T::AssetType) continue;
        if (auto asset = Load<T>(path)) out.push_back(std::move(asset));
    }
    return out;
}

} // namespace Pelloran::Platform
