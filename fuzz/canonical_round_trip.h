#pragma once

#include "core/contracts/canonical_schema.h"

namespace PelloranFuzz {

// Whether the canonical bytes of a purpose carry every member. Where a schema leaves members out of
// its canonical form (a signature over the rest, client-side ids), the written bytes lack required
// members and are a hash input, not a transport that the strict reader could take back.
inline bool CanonicalFormIsComplete(const Pelloran::Core::Contracts::CanonicalObjectDefinition& object, int depth = 0) {
    if (depth > 64) return true;
    for (const auto& field : object.Fields()) {
        if (!field.IncludeInCanonical()) return false;
        if (field.ObjectDefinition() && !CanonicalFormIsComplete(*field.ObjectDefinition(), depth + 1)) return false;
        const auto& array = field.ArrayDefinition();
        if (array && array->ObjectItemDefinition() &&
            !CanonicalFormIsComplete(*array->ObjectItemDefinition(), depth + 1)) {
            return false;
        }
    }
    return true;
}

} // namespace PelloranFuzz
