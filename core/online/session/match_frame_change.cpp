/*
 * Walks a snapshot tree and its change together and edits the snapshot in place. ApplyFrameChange
 * admits only two objects at the root, and Apply then recurses by the kinds it meets: fields of an
 * object, items of a list, or a plain replacement. The first misfit stops the walk with a reason,
 * and the edits made before it remain.
 */
#include "core/online/session/match_frame_change.h"

#include <charconv>
#include <cstdint>

#include "platform/base/json_fields.h"

namespace Pelloran::Core::Online {

namespace {

using Platform::Json::json;

// No list of a snapshot comes near this; a change claiming more is not the server's.
constexpr int64_t LongestList = 1 << 16;
// Records nest a few levels; a change nested deeper than this is refused before the stack suffers.
constexpr int DeepestChange = 32;

bool Apply(json& state, const json& change, int depth, std::string& error) {
    // The root is depth 0, so depth 32 still applies and 33 is refused.
    if (depth > DeepestChange) {
        error = "The frame change is nested too deeply.";
        return false;
    }
    if (state.is_object() && change.is_object()) {
        for (auto it = change.begin(); it != change.end(); ++it) {
            auto field = state.find(it.key());
            // A field the snapshot lacks is added whole. An object change adds or alters fields
            // but removes none.
            if (field == state.end())
                state[it.key()] = it.value();
            else if (!Apply(*field, it.value(), depth + 1, error))
                return false;
        }
        return true;
    }
    if (state.is_array() && change.is_object()) {
        const auto dropped = change.find("S");
        const auto length = change.find("N");
        // Requiring unsigned numbers refuses negatives, fractions and texts. The dropped count
        // must fit the list before the erase, whose end iterator would otherwise lie past the
        // list.
        if (dropped == change.end() || length == change.end() || !dropped->is_number_unsigned() ||
            !length->is_number_unsigned() || dropped->get<uint64_t>() > state.size() ||
            length->get<uint64_t>() > static_cast<uint64_t>(LongestList)) {
            error = "A list change names no fitting length.";
            return false;
        }
        // Drop, then resize, then apply, as the indices count in the new list. [a, b, c] with "S"
        // 1, "N" 3 and "2": d becomes [b, c], then [b, c, null], then [b, c, d].
        state.erase(state.begin(), state.begin() + static_cast<std::ptrdiff_t>(dropped->get<uint64_t>()));
        const auto size = static_cast<size_t>(length->get<uint64_t>());
        while (state.size() > size) state.erase(state.end() - 1);
        while (state.size() < size) state.push_back(nullptr);
        for (auto it = change.begin(); it != change.end(); ++it) {
            const std::string& key = it.key();
            if (key == "S" || key == "N") continue;
            size_t index = 0;
            const auto read = std::from_chars(key.data(), key.data() + key.size(), index);
            // The whole key must be a number: "2x", "-1" and an empty key are refused.
            if (read.ec != std::errc() || read.ptr != key.data() + key.size() || index >= size) {
                error = "A list change names an item outside the list.";
                return false;
            }
            if (!Apply(state[index], it.value(), depth + 1, error)) return false;
        }
        return true;
    }
    // Reached by plain values, by an array, which replaces the old list whole, and by an object
    // over a null, such as a freshly added item.
    state = change;
    return true;
}

} // namespace

bool ApplyFrameChange(json& state, const json& change, std::string& error) {
    // Without this check, Apply would replace a null root with the change itself instead of
    // refusing it.
    if (!state.is_object() || !change.is_object()) {
        error = "A frame change applies to a snapshot only.";
        return false;
    }
    return Apply(state, change, 0, error);
}

} // namespace Pelloran::Core::Online
