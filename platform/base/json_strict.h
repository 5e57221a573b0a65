#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/json_fwd.h"

// Readers for authored documents that are refused, with the reason, when a field has the wrong
// kind: an absent or null key leaves the value at its default, anything else that does not fit
// throws FieldError naming the key (and, inside a list, the item).
namespace Pelloran::Platform::Json::Strict {

struct FieldError {
    std::string message;
};

inline std::string Quoted(std::string_view key) { return "'" + std::string(key) + "'"; }

inline const json* Field(const json& j, std::string_view key) {
    auto it = j.find(std::string(key));
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

inline void ReadText(const json& j, std::string_view key, std::string& out) {
    if (const json* v = Field(j, key)) {
        if (!v->is_string()) throw FieldError{Quoted(key) + " must be text"};
        out = v->get<std::string>();
    }
}

inline int32_t ToInt(const json& v, std::string_view key) {
    if (!v.is_number_integer()) throw FieldError{Quoted(key) + " must be a whole number"};
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        throw FieldError{Quoted(key) + " is out of range"};
    const auto n = v.get<int64_t>();
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        throw FieldError{Quoted(key) + " is out of range"};
    return static_cast<int32_t>(n);
}

inline void ReadInt(const json& j, std::string_view key, int32_t& out) {
    if (const json* v = Field(j, key)) out = ToInt(*v, key);
}

inline void ReadBool(const json& j, std::string_view key, bool& out) {
    if (const json* v = Field(j, key)) {
        if (!v->is_boolean()) throw FieldError{Quoted(key) + " must be true or false"};
        out = v->get<bool>();
    }
}

inline void ReadIntList(const json& j, std::string_view key, std::vector<int32_t>& out) {
    const json* v = Field(j, key);
    if (!v) return;
    if (!v->is_array()) throw FieldError{Quoted(key) + " must be a list"};
    out.clear();
    for (size_t i = 0; i < v->size(); ++i)
        out.push_back(ToInt((*v)[i], std::string(key) + "[" + std::to_string(i) + "]"));
}

// A list of objects, each read by readOne(item, value); an error inside names the item.
template <class T, class ReadOne>
void ReadList(const json& j, std::string_view key, std::vector<T>& out, ReadOne readOne) {
    const json* v = Field(j, key);
    if (!v) return;
    if (!v->is_array()) throw FieldError{Quoted(key) + " must be a list"};
    for (size_t i = 0; i < v->size(); ++i) {
        const json& item = (*v)[i];
        const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
        if (!item.is_object()) throw FieldError{where + " must be an object"};
        try {
            T value;
            readOne(item, value);
            out.push_back(std::move(value));
        } catch (const FieldError& e) {
            throw FieldError{where + ": " + e.message};
        }
    }
}

} // namespace Pelloran::Platform::Json::Strict
