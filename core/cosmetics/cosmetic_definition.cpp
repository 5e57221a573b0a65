/*
 * Reads cosmetic definitions from JSON, writes them back and tells which enumeration values are
 * known. The small readers throw FieldError on a malformed field, and ReadCosmeticDefinition
 * catches it and turns it into an error text, so callers get either a whole definition or none.
 * Absent and null fields take defaults, except the id, which is required.
 */
#include "core/cosmetics/cosmetic_definition.h"

#include <limits>

#include "platform/base/json_fields.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Cosmetics {

namespace Text = Platform::Text;
using Platform::Json::json;

namespace {

// Carries the message from a reader to ReadCosmeticDefinition, the one place that catches it; a
// reader called outside that try block would let it escape.
struct FieldError {
    std::string message;
};

// Treats null like an absent key, so the readers have a single "not given" case. The pointer
// refers into j and is valid only while j lives unchanged.
const json* Field(const json& j, std::string_view key) {
    auto it = j.find(std::string(key));
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

std::string ReadText(const json& j, std::string_view key) {
    const json* value = Field(j, key);
    if (!value) return {};
    if (!value->is_string()) throw FieldError{"'" + std::string(key) + "' must be text"};
    return value->get<std::string>();
}

// Takes integers only: 2.0 is refused although its value is whole.
int32_t ReadInt(const json& j, std::string_view key, int32_t fallback) {
    const json* value = Field(j, key);
    if (!value) return fallback;
    if (!value->is_number_integer()) throw FieldError{"'" + std::string(key) + "' must be a whole number"};
    const auto number = value->get<int64_t>();
    // Checked in 64 bits before narrowing, because 3000000000 would otherwise turn into a
    // different 32-bit number without an error.
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
        throw FieldError{"'" + std::string(key) + "' is out of range"};
    return static_cast<int32_t>(number);
}

// The overload of IsKnown for the enumeration decides what is accepted, so every Enum used here
// needs one. The fallback passes the same check.
template <class Enum>
Enum ReadEnum(const json& j, std::string_view key, Enum fallback) {
    const auto value = static_cast<Enum>(ReadInt(j, key, static_cast<int32_t>(fallback)));
    if (!IsKnown(value)) throw FieldError{"'" + std::string(key) + "' holds an unknown value"};
    return value;
}

const json* ReadObject(const json& j, std::string_view key) {
    const json* value = Field(j, key);
    if (value && !value->is_object()) throw FieldError{"'" + std::string(key) + "' must be an object"};
    return value;
}

} // namespace

bool CosmeticDefinition::AppliesToUnit(std::string_view unitId) const {
    // Only the restriction is trimmed; the unit id must match exactly. " h1 " applies to "h1", and
    // a restriction of spaces alone applies to every unit.
    const std::string restriction = Text::Trim(ApplicableUnitId);
    return restriction.empty() || restriction == unitId;
}

// Relies on the values running from 0 to the last member without gaps. A type added after
// ResultAnimation stays unknown, and is refused by the reader and the catalogue, until this bound
// moves.
bool IsKnown(CosmeticType type) {
    const auto v = static_cast<int32_t>(type);
    return v >= 0 && v <= static_cast<int32_t>(CosmeticType::ResultAnimation);
}

bool IsKnown(CosmeticRarity rarity) {
    const auto v = static_cast<int32_t>(rarity);
    return v >= 0 && v <= static_cast<int32_t>(CosmeticRarity::Legendary);
}

bool IsKnown(CosmeticUnlockMethod method) {
    const auto v = static_cast<int32_t>(method);
    return v >= 0 && v <= static_cast<int32_t>(CosmeticUnlockMethod::Gacha);
}

std::optional<CosmeticDefinition> ReadCosmeticDefinition(const json& j, std::string& error) {
    error.clear();
    if (!j.is_object()) {
        error = "a definition must be an object";
        return std::nullopt;
    }
    try {
        CosmeticDefinition d;
        d.CosmeticId = ReadText(j, "CosmeticId");
        // Blank ids fail, but a padded one is stored as written; the catalogue trims it later.
        if (Text::IsBlank(d.CosmeticId)) throw FieldError{"'CosmeticId' is missing"};
        // Authored files write "type"; the member's own spelling is read as well.
        d.Type = ReadEnum(j, Field(j, "type") ? "type" : "Type", CosmeticType::UnitFrame);
        d.Rarity = ReadEnum(j, "Rarity", CosmeticRarity::Common);
        d.ApplicableUnitId = ReadText(j, "ApplicableUnitId");
        d.AssetReference = ReadText(j, "AssetReference");
        // Without this object the method stays Default and the text empty.
        if (const json* unlock = ReadObject(j, "UnlockCondition")) {
            d.UnlockCondition.Method = ReadEnum(*unlock, "Method", CosmeticUnlockMethod::Default);
            d.UnlockCondition.DisplayText = ReadText(*unlock, "DisplayText");
        }
        if (const json* presentation = ReadObject(j, "Presentation")) {
            d.Presentation.DisplayName = ReadText(*presentation, "DisplayName");
            d.Presentation.Description = ReadText(*presentation, "Description");
            d.Presentation.SortOrder = ReadInt(*presentation, "SortOrder", 0);
        }
        return d;
    } catch (const FieldError& e) {
        // The partly filled definition is gone with the try block, so a failure never leaks
        // half-read fields.
        error = e.message;
        return std::nullopt;
    }
}

// Enumerations go out as numbers and the type under the lowercase "type", which is what
// ReadCosmeticDefinition looks for first, so a written definition reads back.
json ToJson(const CosmeticDefinition& value) {
    return json{{"CosmeticId", value.CosmeticId},
                {"type", static_cast<int32_t>(value.Type)},
                {"Rarity", static_cast<int32_t>(value.Rarity)},
                {"ApplicableUnitId", value.ApplicableUnitId},
                {"UnlockCondition",
                 {{"Method", static_cast<int32_t>(value.UnlockCondition.Method)},
                  {"DisplayText", value.UnlockCondition.DisplayText}}},
                {"Presentation",
                 {{"DisplayName", value.Presentation.DisplayName},
                  {"Description", value.Presentation.Description},
                  {"SortOrder", value.Presentation.SortOrder}}},
                {"AssetReference", value.AssetReference}};
}

} // namespace Pelloran::Core::Cosmetics
