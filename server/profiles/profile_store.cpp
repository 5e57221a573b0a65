/*
 * Reads and writes profile rows under the database lock. Save follows a fixed sequence: answer a
 * known request id, compare revisions, run the caller's check, then write the profile and the
 * record of the request together. Each outcome other than Saved returns before the first write.
 */
#include "server/profiles/profile_store.h"

#include "platform/base/time.h"

namespace Pelloran::Server::Profiles {

std::optional<StoredProfile> ProfileStore::Find(std::string_view playerId) {
    auto lock = database_.Lock();
    auto read = database_.Prepare("SELECT revision, profile_json FROM profiles WHERE player_id = ?1");
    read.Bind(1, playerId);
    if (!read.Step()) return std::nullopt;
    return StoredProfile{read.Int(0), read.Text(1)};
}

SaveOutcome ProfileStore::Save(std::string_view playerId, std::string_view requestId, int64_t expectedRevision,
                               std::string_view profileJson, const ChangeCheck& check) {
    auto lock = database_.Lock();
    // Declared after the lock, so it is destroyed first and the transaction ends while the lock is
    // still held.
    Store::Transaction transaction(database_);
    auto earlier = database_.Prepare("SELECT revision FROM profile_saves WHERE player_id = ?1 AND request_id = ?2");
    earlier.Bind(1, playerId).Bind(2, requestId);
    // This must come before the revision test: a repeat of the save that turned 4 into 5 still
    // expects 4 and would otherwise be a conflict. The new body is not compared with the earlier
    // one.
    if (earlier.Step()) return {SaveOutcome::Kind::Duplicate, earlier.Int(0), {}};

    auto current = database_.Prepare("SELECT revision, profile_json FROM profiles WHERE player_id = ?1");
    current.Bind(1, playerId);
    const bool stored = current.Step();
    // No row counts as revision 0, so a first save must expect 0 and makes revision 1; check is
    // then skipped, having nothing to compare.
    const int64_t revision = stored ? current.Int(0) : 0;
    if (revision != expectedRevision) return {SaveOutcome::Kind::Conflict, revision, {}};
    if (stored && check)
        if (auto refusal = check(current.Text(1))) return {SaveOutcome::Kind::Refused, revision, std::move(*refusal)};

    const int64_t next = revision + 1;
    const std::string now = Platform::Time::FormatRoundTrip(Platform::Time::Now());
    database_
        .Prepare("INSERT INTO profiles (player_id, revision, profile_json, updated_utc) VALUES (?1, ?2, ?3, ?4) "
                 "ON CONFLICT (player_id) DO UPDATE SET revision = excluded.revision, "
                 "profile_json = excluded.profile_json, updated_utc = excluded.updated_utc")
        .Bind(1, playerId)
        .Bind(2, next)
        .Bind(3, profileJson)
        .Bind(4, now)
        .Run();
    database_.Prepare("INSERT INTO profile_saves (player_id, request_id, revision, saved_utc) VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, playerId)
        .Bind(2, requestId)
        .Bind(3, next)
        .Bind(4, now)
        .Run();
    transaction.Commit();
    return {SaveOutcome::Kind::Saved, next, {}};
}

} // namespace Pelloran::Server::Profiles
