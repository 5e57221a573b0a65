/*
 * Builds a content release from a map of file names to file text, and keeps the process-wide
 * updater through which the game reaches the active one. FromFiles hands each parsed file to the
 * reader for its name and stops at the first reason for refusal, so a caller gets a whole release
 * or none. Instance and SetInstance share one slot behind one mutex, and that slot never holds
 * null.
 */
#include "core/online/game_content_release.h"

#include <algorithm>
#include <mutex>

#include "platform/base/text.h"

namespace Pelloran::Core::Online {

namespace Json = Platform::Json;

namespace {

// Appends as it reads, so teams may be partly filled when this returns false; the caller must drop
// it then.
bool ReadTeams(const Json::json& document, int64_t version, std::vector<Records::RecommendationDefinition>& teams,
               std::string& error) {
    // A document that is not an object gives end() here, so the next test refuses it together with
    // a missing key.
    const auto list = document.is_object() ? document.find("recommendations") : document.end();
    if (list == document.end() || !list->is_array() || list->size() > GameContentRelease::MaximumTeams) {
        error = "recommendations is not a list of at most 64 teams";
        return false;
    }
    for (const auto& entry : *list) {
        if (!entry.is_object()) {
            error = "a team is not an object";
            return false;
        }
        std::string id, name, positioning, description;
        std::vector<std::string> units, modes, tags;
        // Starts as true, so a team is active unless Read stores something else.
        bool active = true;
        Json::Read(entry, "recommendationId", id);
        Json::Read(entry, "teamName", name);
        Json::Read(entry, "unitIds", units);
        Json::Read(entry, "suitableModes", modes);
        Json::Read(entry, "tags", tags);
        Json::Read(entry, "positioning", positioning);
        Json::Read(entry, "description", description);
        Json::Read(entry, "active", active);
        // Only the upper bound is tested: a team of zero units passes, one of six is refused.
        if (Platform::Text::IsBlank(id) || units.size() > 5) {
            error = "a team has no id or more than five heroes";
            return false;
        }
        teams.emplace_back(id, name, units, modes, tags, positioning, description, "release", std::to_string(version),
                           active);
    }
    return true;
}

bool ReadChapters(const Json::json& document, std::vector<std::string>& chapters, std::string& error) {
    const auto list = document.is_object() ? document.find("chapters") : document.end();
    if (list == document.end() || !list->is_array() || list->size() > GameContentRelease::MaximumChapters) {
        error = "chapters is not a list of at most 100 names";
        return false;
    }
    for (const auto& name : *list) {
        // The type test must come first, because get<std::string>() throws on a value that is not
        // a string.
        if (!name.is_string() || Platform::Text::IsBlank(name.get<std::string>()) ||
            Platform::Text::Utf16Length(name.get<std::string>()) > GameContentRelease::MaximumChapterNameLength) {
            error = "a chapter name is blank or longer than 40 characters";
            return false;
        }
        chapters.push_back(name.get<std::string>());
    }
    return true;
}

// A local static is built on first use, so static initialisers elsewhere may already call this.
std::mutex& InstanceMutex() {
    static std::mutex mutex;
    return mutex;
}

// Returns a reference to the shared slot, so callers must hold InstanceMutex while they use it.
std::shared_ptr<WorkshopContentUpdates>& InstanceSlot() {
    static std::shared_ptr<WorkshopContentUpdates> instance = std::make_shared<OfflineWorkshopContentUpdates>();
    return instance;
}

} // namespace

// The pointer leads into the release and must not outlive it.
const std::vector<Records::RecommendationDefinition>* GameContentRelease::Teams() const {
    return teams_ ? &*teams_ : nullptr;
}

std::shared_ptr<const GameContentRelease>
GameContentRelease::FromFiles(int64_t version, const std::map<std::string, std::string>& files, std::string& error) {
    error.clear();
    auto release = std::make_shared<GameContentRelease>();
    release->version_ = version;
    // The map runs in name order, so with both chapters.json and layout.json broken the error
    // names chapters.json.
    for (const auto& [name, content] : files) {
        if (std::find(FileNames.begin(), FileNames.end(), name) == FileNames.end()) {
            error = "the release carries an unknown file \"" + name + "\"";
            return nullptr;
        }
        // The false argument turns parse exceptions off; broken text comes back as a discarded
        // value instead.
        const Json::json document = Json::json::parse(content, nullptr, false);
        if (document.is_discarded()) {
            error = name + " is not JSON";
            return nullptr;
        }
        std::string reason;
        if (name == LobbyFile) {
            release->lobby_ = LobbyDirectory::Parse(document, reason);
        } else if (name == TrainingFile) {
            release->training_ = TrainingContent::Parse(document, reason);
        } else if (name == LayoutFile) {
            release->layout_ = PageLayoutRules::Parse(document, reason);
        } else if (name == TeamsFile) {
            std::vector<Records::RecommendationDefinition> teams;
            // Stored only after a full read; an empty list still sets the optional, so Teams() is
            // then not null.
            if (ReadTeams(document, version, teams, reason)) release->teams_ = std::move(teams);
        } else if (name == ChaptersFile) {
            std::vector<std::string> chapters;
            if (ReadChapters(document, chapters, reason)) release->chapters_ = std::move(chapters);
        }
        // One failure test serves all the readers: a reader refuses its file by leaving a reason.
        if (!reason.empty()) {
            error = name + ": " + reason;
            return nullptr;
        }
    }
    return release;
}

std::shared_ptr<WorkshopContentUpdates> WorkshopContentUpdates::Instance() {
    // The shared pointer is copied under the lock, so a caller's updater stays alive even when
    // SetInstance replaces it.
    std::lock_guard lock(InstanceMutex());
    return InstanceSlot();
}

void WorkshopContentUpdates::SetInstance(std::shared_ptr<WorkshopContentUpdates> updates) {
    std::lock_guard lock(InstanceMutex());
    // Null brings the offline updater back. The replaced updater may be destroyed here under the
    // lock, so its destructor must not call Instance.
    InstanceSlot() = updates ? std::move(updates) : std::make_shared<OfflineWorkshopContentUpdates>();
}

} // namespace Pelloran::Core::Online
