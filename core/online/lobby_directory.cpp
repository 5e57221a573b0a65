/*
 * Turns a content release's JSON into a lobby directory, or supplies a fixed one to use without a
 * release. Parse checks the outer shape, passes each item to ReadEntry and compares its id with
 * the entries already accepted. ReadEntry first copies fields with the typed readers, where an
 * absent field keeps its LobbyEntry default, and then judges the entry as a whole, so required
 * fields are enforced by that second step. The first failure leaves its reason in the shared error
 * text and ends the parse with null.
 */
#include "core/online/lobby_directory.h"

#include <algorithm>

#include "platform/base/text.h"

namespace Pelloran::Core::Online {

namespace Json = Platform::Json;

namespace {

// The messages in ReadEntry and IsEntryId's callers quote the id, title, action and body limits as
// plain text, so a changed limit needs its message changed too.
constexpr size_t MaximumIdLength = 40;
constexpr size_t MaximumTitleLength = 12;
constexpr size_t MaximumActionLength = 12;
constexpr size_t MaximumBodyLength = 400;
constexpr size_t MaximumFilterLength = 32;

// Lower-case letters, digits, '-' and '_', starting with a letter or digit: ids become object names.
bool IsEntryId(std::string_view id, size_t maximum) {
    if (id.empty() || id.size() > maximum) return false;
    for (size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        // A separator passes anywhere but first: "timed-missions" is accepted, "-timed" fails at
        // index 0. Upper-case letters and bytes outside ASCII fail here as well.
        if (!alnum && (i == 0 || (c != '-' && c != '_'))) return false;
    }
    return true;
}

// A missing or null field succeeds and leaves out untouched; only a value of another type fails.
bool ReadText(const Json::json& entry, const char* key, std::string& out, std::string& error) {
    const auto it = entry.find(key);
    if (it == entry.end() || it->is_null()) return true;
    if (!it->is_string()) {
        error = std::string(key) + " is not text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Follows ReadText for missing and null. An explicit 0 is accepted and means the same as leaving
// the time out, while -1 or 1.5 is refused.
bool ReadSeconds(const Json::json& entry, const char* key, int64_t& out, std::string& error) {
    const auto it = entry.find(key);
    if (it == entry.end() || it->is_null()) return true;
    if (!it->is_number_integer() || it->get<int64_t>() < 0) {
        error = std::string(key) + " is not a unix time";
        return false;
    }
    out = it->get<int64_t>();
    return true;
}

// Hands the condition back so that rules can be chained with &&; the chain stops at the first
// broken rule, whose message is therefore the one kept.
bool Check(bool holds, std::string& error, std::string message) {
    if (!holds) error = std::move(message);
    return holds;
}

bool ReadEntry(const Json::json& item, LobbyEntry& entry, std::string& error) {
    if (!Check(item.is_object(), error, "an entry is not an object")) return false;
    if (!ReadText(item, "id", entry.id, error) || !ReadText(item, "title", entry.title, error) ||
        !ReadText(item, "route", entry.route, error) || !ReadText(item, "body", entry.body, error) ||
        !ReadText(item, "action", entry.action, error) || !ReadText(item, "target", entry.target, error) ||
        !ReadText(item, "eventFilter", entry.eventFilter, error) ||
        !ReadSeconds(item, "startUtc", entry.startUtc, error) || !ReadSeconds(item, "endUtc", entry.endUtc, error))
        return false;
    // Unlike the text and time fields, a null icon is refused, since nothing exempts it from the
    // integer test. A missing icon stays 0.
    if (const auto icon = item.find("icon"); icon != item.end()) {
        if (!Check(icon->is_number_integer() && icon->get<int64_t>() >= 0 && icon->get<int64_t>() <= 2, error,
                   "icon is not 0, 1 or 2"))
            return false;
        entry.icon = icon->get<int32_t>();
    }
    const std::string where = " (entry \"" + entry.id + "\")";
    using Platform::Text::IsBlank;
    using Platform::Text::Utf16Length;
    // Fields left out arrive here empty, so a missing id, title or route is refused by these
    // rules. The times are compared only when both are set: 100 to 100 is refused, 100 to 0 has no
    // end and passes. Because IsRoute does not know "detail", an entry may use it as its route but
    // not as its target.
    return Check(IsEntryId(entry.id, MaximumIdLength), error, "id is not a lower-case id of at most 40 characters") &&
           Check(!IsBlank(entry.title) && Utf16Length(entry.title) <= MaximumTitleLength, error,
                 "title is blank or longer than 12 characters" + where) &&
           Check(LobbyDirectory::IsRoute(entry.route) || entry.route == LobbyDirectory::DetailRoute, error,
                 "route is not a lobby route" + where) &&
           Check(entry.eventFilter.empty() || IsEntryId(entry.eventFilter, MaximumFilterLength), error,
                 "eventFilter is not an id" + where) &&
           Check(entry.startUtc == 0 || entry.endUtc == 0 || entry.startUtc < entry.endUtc, error,
                 "startUtc is not before endUtc" + where) &&
           Check(Utf16Length(entry.body) <= MaximumBodyLength, error, "body is longer than 400 characters" + where) &&
           Check(entry.route != LobbyDirectory::DetailRoute || !IsBlank(entry.body), error,
                 "a detail entry needs a body" + where) &&
           Check(entry.target.empty() || LobbyDirectory::IsRoute(entry.target), error,
                 "target is not a lobby route" + where) &&
           Check(entry.target.empty() || (!IsBlank(entry.action) && Utf16Length(entry.action) <= MaximumActionLength),
                 error, "an entry with a target needs an action of at most 12 characters" + where);
}

} // namespace

// The start is inclusive and the end exclusive: with 100 and 200 the entry shows from 100 to 199,
// so one ending at 200 and another starting at 200 never overlap.
bool LobbyEntry::Visible(int64_t now) const {
    return (startUtc == 0 || now >= startUtc) && (endUtc == 0 || now < endUtc);
}

// An exact, case-sensitive match. DetailRoute is not in Routes, so callers that accept it must
// test for it separately.
bool LobbyDirectory::IsRoute(std::string_view key) {
    return std::find(Routes.begin(), Routes.end(), key) != Routes.end();
}

std::shared_ptr<const LobbyDirectory> LobbyDirectory::BuiltIn() {
    // Built once on the first call; every caller then shares the same read-only directory.
    static const std::shared_ptr<const LobbyDirectory> builtIn = [] {
        auto directory = std::make_shared<LobbyDirectory>();
        // These entries bypass ReadEntry, so an edit must keep its rules by hand, unique ids and
        // title length included. Body, action, target and both times keep their defaults, which
        // makes the entries visible at any time.
        const auto add = [&](std::string id, std::string title, std::string route, std::string filter, int32_t icon) {
            LobbyEntry entry;
            entry.id = std::move(id);
            entry.title = std::move(title);
            entry.route = std::move(route);
            entry.eventFilter = std::move(filter);
            entry.icon = icon;
            directory->entries.push_back(std::move(entry));
        };
        add("daily", "每日任務", "daily", "", 0);
        add("rookie", "新手任務", "rookie", "", 1);
        add("growth", "啟航補給", "growth", "", 2);
        add("timed-missions", "限時任務", "events", "mission", 0);
        return std::shared_ptr<const LobbyDirectory>(std::move(directory));
    }();
    return builtIn;
}

std::shared_ptr<const LobbyDirectory> LobbyDirectory::Parse(const Json::json& document, std::string& error) {
    error.clear();
    if (!document.is_object()) {
        error = "the lobby directory is not an object";
        return nullptr;
    }
    auto directory = std::make_shared<LobbyDirectory>();
    // Without "entries" the list stays empty, so the document {} gives a valid directory with no
    // entries, not the built-in four.
    if (const auto entries = document.find("entries"); entries != document.end()) {
        if (!entries->is_array() || entries->size() > MaximumEntries) {
            error = "entries is not a list of at most 32";
            return nullptr;
        }
        for (const auto& item : *entries) {
            LobbyEntry entry;
            if (!ReadEntry(item, entry, error)) return nullptr;
            // A plain scan is enough, as the size limit above caps it at 496 comparisons for 32
            // entries.
            for (const auto& earlier : directory->entries) {
                if (earlier.id == entry.id) {
                    error = "the id \"" + entry.id + "\" is listed twice";
                    return nullptr;
                }
            }
            directory->entries.push_back(std::move(entry));
        }
    }
    if (const auto hidden = document.find("hiddenHome"); hidden != document.end()) {
        if (!hidden->is_array() || hidden->size() > Home.size()) {
            error = "hiddenHome is not a list of home cards";
            return nullptr;
        }
        for (const auto& name : *hidden) {
            // The type is tested first because reading a non-string as text would throw instead of
            // giving a reason.
            if (!name.is_string() || std::find(Home.begin(), Home.end(), name.get<std::string>()) == Home.end()) {
                error = "hiddenHome names a card that cannot be hidden";
                return nullptr;
            }
            directory->hiddenHome.push_back(name.get<std::string>());
        }
    }
    return directory;
}

} // namespace Pelloran::Core::Online
