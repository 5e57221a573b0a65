#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_database.h"
#include "platform/base/json_fields.h"
#include "platform/base/log.h"

// Asset references of the battlefield assets. Like every authored record, a key that is absent or of
// the wrong kind leaves the field at its default.
namespace Pelloran::Core::Maps::MapsJson {

using Platform::Json::json;

// A reference to another asset is its resource path. The very same shared instance comes back for
// every reference to one path, which the formal PvP map relies on. A path that names nothing
// loadable gives none and a warning naming both assets.
template <class T>
std::shared_ptr<T> ReadReference(const json& value, Platform::AssetDatabase& db, std::string_view ownerPath) {
    if (!value.is_string()) return nullptr;
    const std::string path = value.get<std::string>();
    if (path.empty()) return nullptr;
    std::shared_ptr<T> asset = db.Load<T>(path);
    if (!asset) {
        Platform::Log::Warning("Asset '" + std::string(ownerPath) + "' refers to '" + path +
                               "', which is missing or not a " + std::string(T::AssetType) + ".");
    }
    return asset;
}

template <class T>
std::shared_ptr<T> ReadReference(const json& j, std::string_view key, Platform::AssetDatabase& db,
                                 std::string_view ownerPath) {
    if (!j.is_object()) return nullptr;
    const auto it = j.find(std::string(key));
    if (it == j.end()) return nullptr;
    return ReadReference<T>(*it, db, ownerPath);
}

} // namespace Pelloran::Core::Maps::MapsJson
