/*
 * Finds JSON assets under one root folder and keeps the bookkeeping by which the header's Load
 * spots assets that refer to each other. LoadJson, Exists and List check the caller's path before
 * joining it to the root, and they take no lock since they touch only the disk and root_. Load
 * calls BeginLoading, InCycle and EndLoading with the recursive mutex held, so these do not lock
 * for themselves.
 */
#include "platform/assets/asset_database.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/base/log.h"

namespace Pelloran::Platform {

namespace {

// Dots and slashes are left out, so a segment of ".." can never pass.
bool IsSafeChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

} // namespace

AssetDatabase::AssetDatabase(std::filesystem::path root) : root_(std::move(root)) {}

// The root is chosen on the first call and kept; later changes to the environment have no effect.
// An empty variable counts as unset.
AssetDatabase& AssetDatabase::Default() {
    static AssetDatabase instance([] {
        if (const char* env = std::getenv("PELLORAN_ASSET_ROOT"); env != nullptr && *env != '\0') {
            return std::filesystem::path(env);
        }
        return std::filesystem::path(PELLORAN_DEFAULT_ASSET_ROOT);
    }());
    return instance;
}

bool AssetDatabase::IsSafeId(std::string_view id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), IsSafeChar);
}

// "A/B" is checked as "A", then as "B" from index 2. A leading, trailing or doubled slash yields
// an empty segment, which IsSafeId refuses.
bool AssetDatabase::IsSafeResourcePath(std::string_view path) {
    if (path.empty()) return false;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        const std::string_view segment =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (!IsSafeId(segment)) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

std::optional<Json::json> AssetDatabase::LoadJson(std::string_view resourcePath) const {
    if (!IsSafeResourcePath(resourcePath)) return std::nullopt;
    const std::filesystem::path file = root_ / (std::string(resourcePath) + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad text comes back as a discarded value instead of throwing.
    auto parsed = Json::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded()) {
        Log::Warning("Asset '" + std::string(resourcePath) + "' is not valid JSON and was ignored.");
        return std::nullopt;
    }
    return parsed;
}

bool AssetDatabase::Exists(std::string_view resourcePath) const {
    if (!IsSafeResourcePath(resourcePath)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(root_ / (std::string(resourcePath) + ".json"), ec);
}

std::vector<std::string> AssetDatabase::List(std::string_view folder) const {
    std::vector<std::string> out;
    if (!folder.empty() && !IsSafeResourcePath(folder)) return out;
    std::error_code ec;
    // The empty folder means the root itself, which is why the check above lets it past.
    const std::filesystem::path dir = folder.empty() ? root_ : root_ / std::string(folder);
    // A folder that cannot be opened sets ec, so the loop never starts and the list is empty.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        const std::string stem = it->path().stem().string();
        std::string path = folder.empty() ? stem : std::string(folder) + "/" + stem;
        // A file named "a.b.json" has the stem "a.b", whose dot LoadJson would refuse, so it is
        // not listed.
        if (IsSafeResourcePath(path)) out.push_back(std::move(path));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Instances that callers still hold live on, but the next Load builds a different object.
void AssetDatabase::Clear() {
    std::lock_guard lock(mutex_);
    interned_.clear();
}

// With A loading B, B loading C and C asking for B again, B and C are marked but A is not. Nothing
// is pushed when the answer is true, so that call needs no EndLoading.
bool AssetDatabase::BeginLoading(const Key& key) {
    const auto found = std::find(loading_.begin(), loading_.end(), key);
    if (found == loading_.end()) {
        loading_.push_back(key);
        return false;
    }
    std::string chain;
    for (auto it = found; it != loading_.end(); ++it) {
        if (std::find(cyclic_.begin(), cyclic_.end(), *it) == cyclic_.end()) cyclic_.push_back(*it);
        chain += "'" + it->second + "' -> ";
    }
    chain += "'" + key.second + "'";
    Log::Warning("Assets " + chain + " refer to each other in a cycle and were ignored.");
    return true;
}

void AssetDatabase::EndLoading(const Key& key) {
    if (!loading_.empty() && loading_.back() == key) loading_.pop_back();
    // The marks must outlast the inner loads: B is tested only after C has been popped.
    if (loading_.empty()) cyclic_.clear();
}

bool AssetDatabase::InCycle(const Key& key) const {
    return std::find(cyclic_.begin(), cyclic_.end(), key) != cyclic_.end();
}

// An absent or non-string type gives an empty string, which Load accepts as untyped.
std::string AssetDatabase::TypeOf(const Json::json& j) {
    if (!j.is_object()) return {};
    const auto it = j.find("$type");
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace Pelloran::Platform
