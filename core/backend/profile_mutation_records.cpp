/*
 * Builds change requests under fresh ids, and refusals that carry a request's id back with a code
 * and message.
 */
#include "core/backend/profile_mutation_records.h"

#include <utility>

#include "platform/base/guid.h"

namespace Pelloran::Core::Backend {

ProfileMutationRequest ProfileMutationRequest::Create(std::string_view playerId, ProfileMutationType type,
                                                      std::string_view targetId, int32_t amount) {
    return {Platform::Guid::NewGuid(), std::string(playerId), type, std::string(targetId), amount};
}

ProfileMutationResult ProfileMutationResult::Rejected(std::string requestId, std::string code, std::string message) {
    // The braces fill members in declared order: Success and Duplicate are both false.
    return {false, false, std::move(requestId), std::move(code), std::move(message)};
}

} // namespace Pelloran::Core::Backend
