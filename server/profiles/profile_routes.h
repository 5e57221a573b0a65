#pragma once

#include "server/auth/access_tokens.h"
#include "server/http/router.h"
#include "server/profiles/profile_store.h"

namespace Pelloran::Server::Profiles {

// GET "/profiles/{id}" → `GetPlayerProfileResponse` {`Success`, `PlayerId`, `Revision`, `Profile`,
// `ErrorCode`, `Message`}, 404 "profile-not-found" before the first save.
// PUT "/profiles/{id}" with {`RequestId`, `ExpectedRevision`, `Profile`} → `SavePlayerProfileResponse`
// {`Success`, `Duplicate`, `Revision`, `ErrorCode`, `Message`}: 409 "revision-conflict" (with the
// server's revision) when ExpectedRevision is not the current one; a request id already saved
// answers its revision again with `Duplicate`.
// Both take only the bearer token granted to that player.
void AddProfileRoutes(Http::Router& router, ProfileStore& profiles, Auth::AccessTokens& tokens);

} // namespace Pelloran::Server::Profiles
