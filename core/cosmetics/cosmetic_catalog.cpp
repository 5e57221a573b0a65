/*
 * Builds the sorted list of shared, read-only definitions that lookups walk, from authored JSON or
 * from a ready list. Parse is strict and stops at the first bad entry, while Configure silently
 * drops what it cannot use. Parse hands its entries to Configure, so both ways end in the same
 * order, and FromAsset adds a log line on failure.
 */
#include "core/cosmetics/cosmetic_catalog.h"

#include <algorithm>
#include <set>

#include "platform/base/json_fields.h"
#include "platform/base/log.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Cosmetics {

namespace Text = Platform::Text;
using Platform::Json::json;

void CosmeticCatalog::Configure(std::vector<CosmeticDefinition> definitions) {
    std::vector<CosmeticDefinitionPtr> kept;
    std::set<std::string, std::less<>> seen;
    for (CosmeticDefinition& d : definitions) {
        // Trimmed before the tests, so " a " and "a" count as one id and Find has to be given the
        // trimmed form.
        d.CosmeticId = Text::Trim(d.CosmeticId);
        if (d.CosmeticId.empty() || !IsKnown(d.Type) || !IsKnown(d.Rarity)) continue;
        // Reached only by entries with a known type and rarity, so an invalid entry does not use
        // up its id for a later valid one.
        if (!seen.insert(d.CosmeticId).second) continue;
        kept.push_back(std::make_shared<const CosmeticDefinition>(std::move(d)));
    }
    // Ids are unique by now, so the order is total: (5, "b"), (5, "a"), (1, "z") becomes z, a, b.
    std::stable_sort(kept.begin(), kept.end(), [](const CosmeticDefinitionPtr& a, const CosmeticDefinitionPtr& b) {
        if (a->Presentation.SortOrder != b->Presentation.SortOrder)
            return a->Presentation.SortOrder < b->Presentation.SortOrder;
        return a->CosmeticId < b->CosmeticId;
    });
    definitions_ = std::move(kept);
}

CosmeticDefinitionPtr CosmeticCatalog::Find(std::string_view cosmeticId) const {
    for (const CosmeticDefinitionPtr& d : definitions_)
        if (d->CosmeticId == cosmeticId) return d;
    return nullptr;
}

std::shared_ptr<CosmeticCatalog> CosmeticCatalog::Parse(const json& j, std::string& error) {
    error.clear();
    if (!j.is_object()) {
        error = "the catalogue must be an object";
        return nullptr;
    }
    std::vector<CosmeticDefinition> definitions;
    auto list = j.find("definitions");
    // An absent or null list gives an empty catalogue, not an error.
    if (list != j.end() && !list->is_null()) {
        if (!list->is_array()) {
            error = "'definitions' must be a list";
            return nullptr;
        }
        std::set<std::string, std::less<>> seen;
        for (size_t i = 0; i < list->size(); ++i) {
            std::string reason;
            auto d = ReadCosmeticDefinition((*list)[i], reason);
            if (!d) {
                error = "definitions[" + std::to_string(i) + "]: " + reason;
                return nullptr;
            }
            // Compares trimmed ids as Configure does; otherwise a repeat differing only in spaces
            // would vanish there without a message.
            if (!seen.insert(Text::Trim(d->CosmeticId)).second) {
                error = "definitions[" + std::to_string(i) + "]: the id '" + d->CosmeticId + "' repeats";
                return nullptr;
            }
            definitions.push_back(std::move(*d));
        }
    }
    auto catalog = std::make_shared<CosmeticCatalog>();
    catalog->Configure(std::move(definitions));
    return catalog;
}

std::shared_ptr<CosmeticCatalog> CosmeticCatalog::FromAsset(const json& j, Platform::AssetDatabase&,
                                                            std::string_view path) {
    std::string error;
    auto catalog = Parse(j, error);
    if (!catalog) Platform::Log::Warning("Cosmetic catalogue '" + std::string(path) + "' was not loaded: " + error);
    return catalog;
}

} // namespace Pelloran::Core::Cosmetics
