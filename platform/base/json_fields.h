#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/color.h"
#include "platform/base/json_fwd.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"

// Plain records map their public fields to JSON keys of the same name. Reading never rejects: an
// absent key, a null or a value of the wrong kind leaves the field at its default.
namespace Pelloran::Platform::Json {

// A float written as the double with the float's shortest digits, so that 0.1f is written 0.1 and
// reads back as exactly 0.1f.
json FromFloat(float value);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Reads one value; false (and the value untouched) when the JSON does not fit the type.
template <class T>
bool ReadValue(const json& j, T& value);

template <class T>
bool ReadValue(const json& j, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return false;
        value = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        U raw{};
        if (!ReadValue(j, raw)) return false;
        value = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (j.is_number_unsigned()) {
            const uint64_t v = j.get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
            value = static_cast<T>(v);
            return true;
        }
        if (j.is_number_integer()) {
            const int64_t v = j.get<int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (v < 0) return false;
                if (static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
            } else {
                if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                    v > static_cast<int64_t>(std::numeric_limits<T>::max()))
                    return false;
            }
            value = static_cast<T>(v);
            return true;
        }
        return false;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return false;
        const double v = j.get<double>();
        if (!std::isfinite(v)) return false;
        if constexpr (std::is_same_v<T, float>) {
            // 2^128 - 2^103, halfway between the largest float and the next power of two: from there a
            // double no longer rounds to a finite float, and converting it would be undefined.
            constexpr double FloatLimit = 340282356779733661637539395458142568448.0;
            if (!(std::fabs(v) < FloatLimit)) return false;
        }
        value = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return false;
        value = j.get<std::string>();
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            value.reset();
            return true;
        }
        typename T::value_type inner{};
        if (!ReadValue(j, inner)) return false;
        value = std::move(inner);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return false;
        T out;
        out.reserve(j.size());
        for (const auto& item : j) {
            typename T::value_type v{};
            if (ReadValue(item, v)) out.push_back(std::move(v));
        }
        value = std::move(out);
        return true;
    } else {
        // A record: found by ADL, void FromJson(const json&, T&).
        if (!j.is_object()) return false;
        FromJson(j, value);
        return true;
    }
}

// Reads j[key] into value when present and of a fitting kind.
template <class T>
bool Read(const json& j, std::string_view key, T& value) {
    if (!j.is_object()) return false;
    const auto it = j.find(std::string(key));
    if (it == j.end()) return false;
    return ReadValue(*it, value);
}

// Reads j[key] into value when present, a finite number and within low..high; otherwise value keeps
// what it had (the caller's default).
template <class T>
bool ReadInRange(const json& j, std::string_view key, T& value, T low, T high) {
    T read{};
    if (!Read(j, key, read) || !(read >= low && read <= high)) return false;
    value = read;
    return true;
}

// Writes one value in the record form.
template <class T>
json WriteValue(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return FromFloat(value);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return json(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return json(value);
    } else if constexpr (IsOptional<T>::value) {
        return value ? WriteValue(*value) : json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        json arr = json::array();
        for (const auto& item : value) arr.push_back(WriteValue(item));
        return arr;
    } else {
        // A record: found by ADL, json ToJson(const T&).
        return ToJson(value);
    }
}

template <class T>
void Write(json& j, std::string_view key, const T& value) {
    j[std::string(key)] = WriteValue(value);
}

} // namespace Pelloran::Platform::Json

// One list of fields gives a record both directions of the mapping, each key the member's own name,
// in the order listed:
//     PELLORAN_JSON_RECORD(AttackTimerSnapshot, UnitRuntimeId, NextAttackAt, MoonfanAttackPhase)
// defines FromJson and ToJson for the record; use it in the record's namespace.
#define PELLORAN_JSON_RECORD(Type, ...)                                                                                \
    void FromJson(const ::Pelloran::Platform::Json::json& j, Type& value) {                                            \
        PELLORAN_JSON_FOR_EACH(PELLORAN_JSON_READ_FIELD, __VA_ARGS__)                                                  \
    }                                                                                                                  \
    ::Pelloran::Platform::Json::json ToJson(const Type& value) {                                                       \
        ::Pelloran::Platform::Json::json j = ::Pelloran::Platform::Json::json::object();                               \
        PELLORAN_JSON_FOR_EACH(PELLORAN_JSON_WRITE_FIELD, __VA_ARGS__)                                                 \
        return j;                                                                                                      \
    }

#define PELLORAN_JSON_READ_FIELD(field) ::Pelloran::Platform::Json::Read(j, #field, value.field);
#define PELLORAN_JSON_WRITE_FIELD(field) ::Pelloran::Platform::Json::Write(j, #field, value.field);

// Applies a macro to each argument (up to 256) by deferred re-expansion.
#define PELLORAN_JSON_PARENS ()
#define PELLORAN_JSON_EXPAND(...)                                                                                      \
    PELLORAN_JSON_EXPAND4(PELLORAN_JSON_EXPAND4(PELLORAN_JSON_EXPAND4(PELLORAN_JSON_EXPAND4(__VA_ARGS__))))
#define PELLORAN_JSON_EXPAND4(...)                                                                                     \
    PELLORAN_JSON_EXPAND3(PELLORAN_JSON_EXPAND3(PELLORAN_JSON_EXPAND3(PELLORAN_JSON_EXPAND3(__VA_ARGS__))))
#define PELLORAN_JSON_EXPAND3(...)                                                                                     \
    PELLORAN_JSON_EXPAND2(PELLORAN_JSON_EXPAND2(PELLORAN_JSON_EXPAND2(PELLORAN_JSON_EXPAND2(__VA_ARGS__))))
#define PELLORAN_JSON_EXPAND2(...)                                                                                     \
    PELLORAN_JSON_EXPAND1(PELLORAN_JSON_EXPAND1(PELLORAN_JSON_EXPAND1(PELLORAN_JSON_EXPAND1(__VA_ARGS__))))
#define PELLORAN_JSON_EXPAND1(...) __VA_ARGS__
#define PELLORAN_JSON_FOR_EACH(macro, ...)                                                                             \
    __VA_OPT__(PELLORAN_JSON_EXPAND(PELLORAN_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define PELLORAN_JSON_FOR_EACH_STEP(macro, first, ...)                                                                 \
    macro(first) __VA_OPT__(PELLORAN_JSON_FOR_EACH_AGAIN PELLORAN_JSON_PARENS(macro, __VA_ARGS__))
#define PELLORAN_JSON_FOR_EACH_AGAIN() PELLORAN_JSON_FOR_EACH_STEP
