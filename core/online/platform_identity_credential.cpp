/*
 * Binds the four listed credential fields to JSON through the record macro.
 */
#include "core/online/platform_identity_credential.h"

#include "platform/base/json_fields.h"

namespace Pelloran::Core::Online {

PELLORAN_JSON_RECORD(PlatformIdentityCredential, Provider, IdentityToken, Nonce, DisplayName)

} // namespace Pelloran::Core::Online
