#include "server/store/database.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>

namespace Pelloran::Server::Store {

namespace {

// Each step moves the file one version up, inside the same transaction as its version record. Only
// append: a file in use has run every step before its version.
constexpr std::array<const char*, 17> Migrations = {
    // 1: profiles with their revisions, the answers of saves by request id, granted access tokens.
    R"sql(
        CREATE TABLE profiles (
            player_id    TEXT PRIMARY KEY NOT NULL,
            revision     INTEGER NOT NULL CHECK (revision >= 1),
            profile_json TEXT NOT NULL,
            updated_utc  TEXT NOT NULL
        ) WITHOUT ROWID;
        CREATE TABLE profile_saves (
            player_id  TEXT NOT NULL,
            request_id TEXT NOT NULL,
            revision   INTEGER NOT NULL,
            saved_utc  TEXT NOT NULL,
            PRIMARY KEY (player_id, request_id)
        ) WITHOUT ROWID;
        CREATE TABLE access_tokens (
            token_sha256 TEXT PRIMARY KEY NOT NULL,
            player_id    TEXT NOT NULL,
            granted_utc   TEXT NOT NULL
        ) WITHOUT ROWID;
        CREATE INDEX access_tokens_by_player ON access_tokens (player_id);
    )sql",
    // 2: sign-in. A token is a session's current key: 'active' until a resume rotates it, a newer
    // sign-in of the account replaces it, or a logout revokes it. Game accounts keep only a salted
    // password hash; identities map a provider's subject to a player; e-mail codes keep only a hash
    // and exist only for addresses a code was sent to.
    R"sql(
        ALTER TABLE access_tokens ADD COLUMN state TEXT NOT NULL DEFAULT 'active'
            CHECK (state IN ('active', 'rotated', 'replaced', 'revoked'));
        ALTER TABLE access_tokens ADD COLUMN provider TEXT NOT NULL DEFAULT '';
        CREATE TABLE accounts (
            player_id           TEXT PRIMARY KEY NOT NULL,
            account_key         TEXT NOT NULL UNIQUE,
            account_name        TEXT NOT NULL,
            display_name        TEXT NOT NULL,
            email               TEXT NOT NULL,
            password_salt       TEXT NOT NULL,
            password_hash       TEXT NOT NULL,
            password_iterations INTEGER NOT NULL,
            created_utc         TEXT NOT NULL
        ) WITHOUT ROWID;
        CREATE TABLE identities (
            provider     TEXT NOT NULL,
            subject      TEXT NOT NULL,
            player_id    TEXT NOT NULL,
            display_name TEXT NOT NULL,
            created_utc  TEXT NOT NULL,
            PRIMARY KEY (provider, subject)
        ) WITHOUT ROWID;
        CREATE TABLE email_codes (
            email             TEXT PRIMARY KEY NOT NULL,
            account_key       TEXT NOT NULL,
            code_sha256       TEXT NOT NULL,
            expires_unix      INTEGER NOT NULL,
            failed_attempts   INTEGER NOT NULL,
            last_sent_unix    INTEGER NOT NULL,
            window_start_unix INTEGER NOT NULL,
            window_count      INTEGER NOT NULL
        ) WITHOUT ROWID;
    )sql",
    // 3: the matches the server ran, their players' results and the trophies it settles.
    R"sql(
        CREATE TABLE matches (
            match_id         TEXT PRIMARY KEY NOT NULL,
            mode             TEXT NOT NULL,
            seed             INTEGER NOT NULL,
            descriptor_json  TEXT NOT NULL,
            commands_json    TEXT NOT NULL,
            winner_player_id TEXT NOT NULL,
            end_reason       INTEGER NOT NULL,
            finished_unix    INTEGER NOT NULL
        ) WITHOUT ROWID;
        CREATE TABLE match_players (
            match_id        TEXT NOT NULL REFERENCES matches(match_id),
            player_id       TEXT NOT NULL,
            display_name    TEXT NOT NULL,
            slot            INTEGER NOT NULL,
            won             INTEGER NOT NULL,
            trophies_before INTEGER NOT NULL,
            trophies_after  INTEGER NOT NULL,
            acknowledged    INTEGER NOT NULL,
            PRIMARY KEY (match_id, player_id)
        ) WITHOUT ROWID;
        CREATE INDEX match_players_by_player ON match_players (player_id);
        CREATE TABLE trophies (
            player_id TEXT PRIMARY KEY NOT NULL,
            trophies  INTEGER NOT NULL
        ) WITHOUT ROWID;
    )sql",
    // 4: the cloud fleet: each player's deck, who sails for which guild each week, each guild's weekly
    // armour and daily best strike, and the day's gifts between friends.
    R"sql(
        CREATE TABLE fleet_decks (
            player_id   TEXT PRIMARY KEY NOT NULL,
            revision    INTEGER NOT NULL,
            medals      INTEGER NOT NULL,
            wood        INTEGER NOT NULL,
            stock       INTEGER NOT NULL,
            owned       INTEGER NOT NULL,
            shelf       INTEGER NOT NULL,
            sharing     INTEGER NOT NULL,
            last_power  INTEGER NOT NULL,
            day         INTEGER NOT NULL,
            strikes     INTEGER NOT NULL,
            built       INTEGER NOT NULL,
            week        INTEGER NOT NULL,
            quests      INTEGER NOT NULL,
            week_strikes INTEGER NOT NULL,
            week_wood   INTEGER NOT NULL,
            prized_week INTEGER NOT NULL
        ) WITHOUT ROWID;
        CREATE TABLE fleet_pledges (
            player_id TEXT NOT NULL,
            week      INTEGER NOT NULL,
            seat      TEXT NOT NULL,
            PRIMARY KEY (player_id, week)
        ) WITHOUT ROWID;
        CREATE INDEX fleet_pledges_by_seat ON fleet_pledges (week, seat);
        CREATE TABLE fleet_guilds (
            seat   TEXT NOT NULL,
            week   INTEGER NOT NULL,
            banner INTEGER NOT NULL,
            shell  INTEGER NOT NULL,
            PRIMARY KEY (seat, week)
        ) WITHOUT ROWID;
        CREATE TABLE fleet_courses (
            seat TEXT NOT NULL,
            day  INTEGER NOT NULL,
            week INTEGER NOT NULL,
            best INTEGER NOT NULL,
            PRIMARY KEY (seat, day)
        ) WITHOUT ROWID;
        CREATE INDEX fleet_courses_by_week ON fleet_courses (week);
        CREATE TABLE fleet_gifts (
            giver    TEXT NOT NULL,
            receiver TEXT NOT NULL,
            day      INTEGER NOT NULL,
            PRIMARY KEY (giver, receiver, day)
        ) WITHOUT ROWID;
        CREATE INDEX fleet_gifts_by_receiver ON fleet_gifts (receiver, day);
    )sql",
    // 5: the harbor: each player's wardrobe (the worn code, the fund tiers claimed on each track and
    // its revision), the guilds with their members in joining order and the weekly points, and the
    // star albums.
    R"sql(
        CREATE TABLE harbor_wardrobes (
            player_id TEXT PRIMARY KEY NOT NULL,
            code      INTEGER NOT NULL,
            free      INTEGER NOT NULL,
            gold      INTEGER NOT NULL,
            revision  INTEGER NOT NULL
        ) WITHOUT ROWID;
        CREATE TABLE harbor_guilds (
            guild_id     TEXT PRIMARY KEY NOT NULL,
            banner       INTEGER NOT NULL,
            invite       TEXT NOT NULL UNIQUE,
            created_unix INTEGER NOT NULL
        ) WITHOUT ROWID;
        CREATE TABLE harbor_guild_members (
            player_id TEXT PRIMARY KEY NOT NULL,
            guild_id  TEXT NOT NULL REFERENCES harbor_guilds(guild_id),
            joined    INTEGER NOT NULL,
            leader    INTEGER NOT NULL
        ) WITHOUT ROWID;
        CREATE INDEX harbor_guild_members_by_guild ON harbor_guild_members (guild_id, joined);
        CREATE TABLE harbor_guild_points (
            week      TEXT NOT NULL,
            player_id TEXT NOT NULL,
            guild_id  TEXT NOT NULL,
            points    INTEGER NOT NULL,
            PRIMARY KEY (week, player_id, guild_id)
        ) WITHOUT ROWID;
        CREATE TABLE harbor_star_albums (
            player_id  TEXT PRIMARY KEY NOT NULL,
            album_json TEXT NOT NULL
        ) WITHOUT ROWID;
    )sql",
    // 6: the films of the versus and draft matches the server ran, with when each began and who
    // surrendered, for the players' history.
    R"sql(
        CREATE TABLE match_films (
            match_id              TEXT PRIMARY KEY NOT NULL,
            started_unix          INTEGER NOT NULL,
            surrendered_player_id TEXT NOT NULL,
            film_json             TEXT NOT NULL
        ) WITHOUT ROWID;
    )sql",
    // 7: the community: friend requests (a friendship is a request each way), the public appearance
    // with its revision, and the namings in order (sequence from 1) by request id, so a retried paid
    // rename is charged once.
    R"sql(
        CREATE TABLE community_friend_requests (
            from_player  TEXT NOT NULL,
            to_player    TEXT NOT NULL,
            created_unix INTEGER NOT NULL,
            PRIMARY KEY (from_player, to_player)
        ) WITHOUT ROWID;
        CREATE INDEX community_friend_requests_by_target ON community_friend_requests (to_player);
        CREATE TABLE community_appearance (
            player_id      TEXT PRIMARY KEY NOT NULL,
            avatar_unit_id TEXT NOT NULL,
            biography      TEXT NOT NULL,
            region         TEXT NOT NULL,
            revision       INTEGER NOT NULL CHECK (revision >= 1)
        ) WITHOUT ROWID;
        CREATE TABLE community_renames (
            player_id          TEXT NOT NULL,
            request_id         TEXT NOT NULL,
            display_name       TEXT NOT NULL,
            commander_language TEXT NOT NULL,
            sequence           INTEGER NOT NULL,
            diamonds_spent     INTEGER NOT NULL,
            renamed_unix       INTEGER NOT NULL,
            PRIMARY KEY (player_id, request_id)
        ) WITHOUT ROWID;
    )sql",
    // 8: each player's play-statistics choice; an odd revision means taking part.
    R"sql(
        CREATE TABLE participation (
            player_id   TEXT PRIMARY KEY NOT NULL,
            revision    INTEGER NOT NULL CHECK (revision >= 0),
            updated_utc TEXT NOT NULL
        ) WITHOUT ROWID;
    )sql",
    // 9: store orders whose receipts were verified, each once, for the player it was bought for.
    R"sql(
        CREATE TABLE billing_orders (
            store               TEXT NOT NULL,
            order_id            TEXT NOT NULL,
            player_id           TEXT NOT NULL,
            product_id          TEXT NOT NULL,
            platform_product_id TEXT NOT NULL,
            purchase_season_id  TEXT NOT NULL,
            verified_utc        TEXT NOT NULL,
            PRIMARY KEY (store, order_id)
        ) WITHOUT ROWID;
    )sql",
    // 10: the answer of each overclock operation a player sent, written with the profile it changed,
    // so that a repeated request is answered again and never charged twice.
    R"sql(
        CREATE TABLE overclock_operations (
            player_id   TEXT NOT NULL,
            request_id  TEXT NOT NULL,
            kind        TEXT NOT NULL,
            result_json TEXT NOT NULL,
            served_utc  TEXT NOT NULL,
            PRIMARY KEY (player_id, request_id)
        ) WITHOUT ROWID;
    )sql",
    // 11: the purchase time the store signed on each order (0 on the orders verified before it was
    // kept), and the cumulative top-up rewards each player claimed, each once, with the answer kept
    // under the claim's request id for a retried claim.
    R"sql(
        ALTER TABLE billing_orders ADD COLUMN purchase_unix_ms INTEGER NOT NULL DEFAULT 0;
        CREATE TABLE progress_claims (
            player_id   TEXT NOT NULL,
            claim_key   TEXT NOT NULL,
            request_id  TEXT NOT NULL,
            reply_json  TEXT NOT NULL,
            claimed_utc TEXT NOT NULL,
            PRIMARY KEY (player_id, claim_key)
        ) WITHOUT ROWID;
        CREATE INDEX progress_claims_by_request ON progress_claims (player_id, request_id);
    )sql",
    // 12: each player's harbor festival book, the whole record as the festival's JSON, and the
    // matches by mode and end, for the week's sky whale that every co-op match of a weekend strikes.
    R"sql(
        CREATE TABLE harbor_festival_books (
            player_id TEXT PRIMARY KEY NOT NULL,
            book_json TEXT NOT NULL
        ) WITHOUT ROWID;
        CREATE INDEX matches_by_mode_finished ON matches (mode, finished_unix);
    )sql",
    // 13: each player's kills and wave reached in a match, and whether the match was ranked; the rows
    // recorded before it hold 0 kills, wave 0 and no ranked flag (NULL).
    R"sql(
        ALTER TABLE match_players ADD COLUMN kills INTEGER NOT NULL DEFAULT 0;
        ALTER TABLE match_players ADD COLUMN wave INTEGER NOT NULL DEFAULT 0;
        ALTER TABLE match_players ADD COLUMN ranked INTEGER;
    )sql",
    // 14: the kills of the week's featured boss in a co-op match (the team's, on each player's row),
    // which give that day's extra fleet strike; the rows recorded before it hold 0.
    R"sql(
        ALTER TABLE match_players ADD COLUMN boss_kills INTEGER NOT NULL DEFAULT 0;
    )sql",
    // 15 and 16 create only what is missing, so that a file whose version record was set back runs
    // them again unharmed.
    // 15: the community's directory: every player with an account, a sign-in identity or a naming,
    // with their trophies (1000 before any settled match), kept by triggers, so that a rank is a
    // count over an index rather than a read of every player.
    R"sql(
        CREATE INDEX IF NOT EXISTS identities_by_player ON identities (player_id, created_utc);
        CREATE TABLE IF NOT EXISTS community_players (
            player_id TEXT PRIMARY KEY NOT NULL,
            trophies  INTEGER NOT NULL
        ) WITHOUT ROWID;
        CREATE INDEX IF NOT EXISTS community_players_by_trophies ON community_players (trophies);
        INSERT OR IGNORE INTO community_players (player_id, trophies)
            SELECT d.player_id, COALESCE(t.trophies, 1000) FROM (
                SELECT player_id FROM accounts UNION SELECT player_id FROM identities
                UNION SELECT player_id FROM community_renames) d
            LEFT JOIN trophies t ON t.player_id = d.player_id;
        CREATE TRIGGER IF NOT EXISTS community_players_from_accounts AFTER INSERT ON accounts BEGIN
            INSERT OR IGNORE INTO community_players (player_id, trophies) VALUES (NEW.player_id,
                COALESCE((SELECT trophies FROM trophies WHERE player_id = NEW.player_id), 1000));
        END;
        CREATE TRIGGER IF NOT EXISTS community_players_from_identities AFTER INSERT ON identities BEGIN
            INSERT OR IGNORE INTO community_players (player_id, trophies) VALUES (NEW.player_id,
                COALESCE((SELECT trophies FROM trophies WHERE player_id = NEW.player_id), 1000));
        END;
        CREATE TRIGGER IF NOT EXISTS community_players_from_renames AFTER INSERT ON community_renames BEGIN
            INSERT OR IGNORE INTO community_players (player_id, trophies) VALUES (NEW.player_id,
                COALESCE((SELECT trophies FROM trophies WHERE player_id = NEW.player_id), 1000));
        END;
        CREATE TRIGGER IF NOT EXISTS community_players_trophies_added AFTER INSERT ON trophies BEGIN
            UPDATE community_players SET trophies = NEW.trophies WHERE player_id = NEW.player_id;
        END;
        CREATE TRIGGER IF NOT EXISTS community_players_trophies_moved AFTER UPDATE OF trophies ON trophies BEGIN
            UPDATE community_players SET trophies = NEW.trophies WHERE player_id = NEW.player_id;
        END;
    )sql",
    // 16: the one row the health check rewrites to learn whether writes reach the disk.
    R"sql(
        CREATE TABLE IF NOT EXISTS health_probe (
            id           INTEGER PRIMARY KEY NOT NULL CHECK (id = 1),
            written_unix INTEGER NOT NULL
        );
        INSERT OR IGNORE INTO health_probe (id, written_unix) VALUES (1, 0);
    )sql",
    // 17: the ranking: each player of the directory with their trophies and the name the community
    // shows (an account's name, else the first sign-in identity's, else the latest naming), kept by
    // triggers, so that a page of it is read in order from an index rather than sorted from every
    // player. Like 15 and 16 it creates only what is missing.
    R"sql(
        CREATE TABLE IF NOT EXISTS community_ranking (
            player_id    TEXT PRIMARY KEY NOT NULL,
            trophies     INTEGER NOT NULL,
            display_name TEXT NOT NULL
        ) WITHOUT ROWID;
        CREATE INDEX IF NOT EXISTS community_ranking_order
            ON community_ranking (trophies DESC, display_name, player_id);
        INSERT OR REPLACE INTO community_ranking (player_id, trophies, display_name)
            SELECT p.player_id, p.trophies, COALESCE(
                (SELECT display_name FROM accounts a WHERE a.player_id = p.player_id),
                (SELECT display_name FROM identities i WHERE i.player_id = p.player_id ORDER BY created_utc LIMIT 1),
                (SELECT display_name FROM community_renames r WHERE r.player_id = p.player_id
                 ORDER BY sequence DESC LIMIT 1), '')
            FROM community_players p;
        CREATE TRIGGER IF NOT EXISTS community_ranking_listed AFTER INSERT ON community_players BEGIN
            INSERT OR REPLACE INTO community_ranking (player_id, trophies, display_name)
                VALUES (NEW.player_id, NEW.trophies, COALESCE(
                (SELECT display_name FROM accounts WHERE player_id = NEW.player_id),
                (SELECT display_name FROM identities WHERE player_id = NEW.player_id ORDER BY created_utc LIMIT 1),
                (SELECT display_name FROM community_renames WHERE player_id = NEW.player_id
                 ORDER BY sequence DESC LIMIT 1), ''));
        END;
        CREATE TRIGGER IF NOT EXISTS community_ranking_trophies AFTER UPDATE OF trophies ON community_players BEGIN
            UPDATE community_ranking SET trophies = NEW.trophies WHERE player_id = NEW.player_id;
        END;
        CREATE TRIGGER IF NOT EXISTS community_ranking_account_named AFTER INSERT ON accounts BEGIN
            UPDATE community_ranking SET display_name = COALESCE(
                (SELECT display_name FROM accounts WHERE player_id = NEW.player_id),
                (SELECT display_name FROM identities WHERE player_id = NEW.player_id ORDER BY created_utc LIMIT 1),
                (SELECT display_name FROM community_renames WHERE player_id = NEW.player_id
                 ORDER BY sequence DESC LIMIT 1), '')
            WHERE player_id = NEW.player_id;
        END;
        CREATE TRIGGER IF NOT EXISTS community_ranking_account_renamed AFTER UPDATE OF display_name ON accounts BEGIN
            UPDATE community_ranking SET display_name = COALESCE(
                (SELECT display_name FROM accounts WHERE player_id = NEW.player_id),
                (SELECT display_name FROM identities WHERE player_id = NEW.player_id ORDER BY created_utc LIMIT 1),
                (SELECT display_name FROM community_renames WHERE player_id = NEW.player_id
                 ORDER BY sequence DESC LIMIT 1), '')
            WHERE player_id = NEW.player_id;
        END;
        CREATE TRIGGER IF NOT EXISTS community_ranking_identity_named AFTER INSERT ON identities BEGIN
            UPDATE community_ranking SET display_name = COALESCE(
                (SELECT display_name FROM accounts WHERE player_id = NEW.player_id),
                (SELECT display_name FROM identities WHERE player_id = NEW.player_id ORDER BY created_utc LIMIT 1),
                (SELECT display_name FROM community_renames WHERE player_id = NEW.player_id
                 ORDER BY sequence DESC LIMIT 1), '')
            WHERE player_id = NEW.player_id;
        END;
        CREATE TRIGGER IF NOT EXISTS community_ranking_identity_renamed AFTER UPDATE OF display_name ON identities BEGIN
            UPDATE community_ranking SET display_name = COALESCE(
                (SELECT display_name FROM accounts WHERE player_id = NEW.player_id),
                (SELECT display_name FROM identities WHERE player_id = NEW.player_id ORDER BY created_utc LIMIT 1),
                (SELECT display_name FROM community_renames WHERE player_id = NEW.player_id
                 ORDER BY sequence DESC LIMIT 1), '')
            WHERE player_id = NEW.player_id;
        END;
        CREATE TRIGGER IF NOT EXISTS community_ranking_named AFTER INSERT ON community_renames BEGIN
            UPDATE community_ranking SET display_name = COALESCE(
                (SELECT display_name FROM accounts WHERE player_id = NEW.player_id),
                (SELECT display_name FROM identities WHERE player_id = NEW.player_id ORDER BY created_utc LIMIT 1),
                (SELECT display_name FROM community_renames WHERE player_id = NEW.player_id
                 ORDER BY sequence DESC LIMIT 1), '')
            WHERE player_id = NEW.player_id;
        END;
    )sql",
};

DatabaseFault FaultOf(int rc) {
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return DatabaseFault::Busy;
    case SQLITE_FULL: return DatabaseFault::Full;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_PERM:
    case SQLITE_PROTOCOL:
    case SQLITE_NOLFS:
    case SQLITE_NOMEM: return DatabaseFault::Unavailable;
    default: return DatabaseFault::Broken;
    }
}

// The statement's opening words name what it does and to which table; it holds no values.
std::string Describe(std::string_view sql) {
    std::string out;
    for (const char c : sql) {
        const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\r';
        if (blank && (out.empty() || out.back() == ' ')) continue;
        out.push_back(blank ? ' ' : c);
        if (out.size() >= 80) return out + "...";
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

DatabaseError ErrorOf(sqlite3* db, std::string_view what, int rc) {
    return DatabaseError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory"), FaultOf(rc));
}

void CloseQuietly(sqlite3* db) { sqlite3_close_v2(db); }

constexpr size_t IdleReaders = 8;

} // namespace

std::string_view DatabaseError::ErrorCode() const {
    switch (fault_) {
    case DatabaseFault::Busy: return "database-busy";
    case DatabaseFault::Full: return "database-full";
    case DatabaseFault::Unavailable: return "database-unavailable";
    case DatabaseFault::Broken: break;
    }
    return {};
}

struct Database::Batch {
    int64_t Id = 0;
    int Members = 0;
    // A member kept its change: the commit says whether writes work.
    bool Wrote = false;
    bool Done = false;
    std::optional<DatabaseError> Error;
};

// What one thread has open on one database.
struct Database::ThreadState {
    Database* Owner = nullptr;
    int Sessions = 0;
    // Transactions open on the writer, the outermost first.
    int Depth = 0;
    sqlite3* Reader = nullptr;
    // The reader holds a snapshot (a read transaction) open.
    bool Snapshot = false;
    std::unique_ptr<Transaction> Implicit;
};

std::vector<std::unique_ptr<Database::ThreadState>>& Database::States() {
    thread_local std::vector<std::unique_ptr<ThreadState>> states;
    return states;
}

Statement::Statement(sqlite3* db, std::string_view sql, Database* owner, bool writer)
    : db_(db), owner_(owner), writer_(writer) {
    const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr);
    if (rc != SQLITE_OK) {
        auto error = ErrorOf(db_, "Cannot prepare \"" + Describe(sql) + "\"", rc);
        if (owner_ && writer_ && !error.ErrorCode().empty()) owner_->NoteWrite(&error);
        throw error;
    }
}

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), statement_(other.statement_), owner_(other.owner_), writer_(other.writer_),
      onFinalize_(std::move(other.onFinalize_)) {
    other.statement_ = nullptr;
    other.onFinalize_ = nullptr;
}

Statement::~Statement() {
    if (owner_ && statement_)
        owner_->fullScanSteps_ += sqlite3_stmt_status(statement_, SQLITE_STMTSTATUS_FULLSCAN_STEP, 0);
    sqlite3_finalize(statement_);
    if (onFinalize_) onFinalize_();
}

void Statement::Fail(std::string_view what, int rc) const {
    auto error = ErrorOf(db_, std::string(what) + " \"" + Describe(sqlite3_sql(statement_)) + "\"", rc);
    if (owner_ && writer_ && !error.ErrorCode().empty()) owner_->NoteWrite(&error);
    throw error;
}

Statement& Statement::Bind(int index, std::string_view text) {
    const int rc = sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) Fail("Cannot bind a value of", rc);
    return *this;
}

Statement& Statement::Bind(int index, int64_t value) {
    const int rc = sqlite3_bind_int64(statement_, index, value);
    if (rc != SQLITE_OK) Fail("Cannot bind a value of", rc);
    return *this;
}

bool Statement::Step() {
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail("Cannot run", rc);
}

void Statement::Run() {
    while (Step()) {}
}

std::string Statement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
}

int64_t Statement::Int(int column) const { return sqlite3_column_int64(statement_, column); }

bool Statement::ReadOnly() const { return sqlite3_stmt_readonly(statement_) != 0; }

Session::Session(Database& database) : database_(database), exceptions_(std::uncaught_exceptions()) {
    ++database_.EnsureState().Sessions;
}

Session::~Session() noexcept(false) {
    Database::ThreadState* state = database_.StateOf();
    if (!state || --state->Sessions > 0) return;
    std::exception_ptr failure;
    if (auto implicit = std::move(state->Implicit)) {
        try {
            if (std::uncaught_exceptions() == exceptions_) implicit->Commit();
        } catch (...) {
            failure = std::current_exception();
        }
        implicit.reset();
    }
    database_.ReturnReader(*state);
    database_.DropStateIfIdle(*state);
    if (failure) std::rethrow_exception(failure);
}

Database::Database(const std::filesystem::path& path, Options options) : path_(path), options_(options) {
    writer_ = Open(false);
    try {
        Migrate();
        if (options_.MaxPages > 0)
            ExecuteOn(writer_, ("PRAGMA max_page_count = " + std::to_string(options_.MaxPages)).c_str(),
                      "Cannot cap the database's size");
    } catch (...) {
        CloseQuietly(writer_);
        writer_ = nullptr;
        throw;
    }
}

Database::~Database() {
    for (sqlite3* reader : idleReaders_) CloseQuietly(reader);
    CloseQuietly(writer_);
}

sqlite3* Database::Open(bool reader) {
    const std::string file = path_.string();
    sqlite3* db = nullptr;
    // Serialised: a statement of a transaction is finalised by its thread after the writer has gone
    // on to the next caller.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | (reader ? 0 : SQLITE_OPEN_CREATE);
    if (const int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr); rc != SQLITE_OK) {
        auto error = ErrorOf(db, "Cannot open the database " + file, rc);
        CloseQuietly(db);
        throw DatabaseError(error.what(), DatabaseFault::Unavailable);
    }
    try {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, static_cast<int>(options_.BusyTimeout.count()));
        if (reader) {
            // A read connection never writes: a writing statement goes to the writer instead.
            ExecuteOn(db, "PRAGMA query_only = ON", "Cannot open a read connection");
        } else {
            // WAL with a sync on every commit: an answered save survives a crash or a power cut, and
            // readers go on reading while the writer commits.
            ExecuteOn(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;",
                      "Cannot set up the database's journal");
        }
    } catch (...) {
        CloseQuietly(db);
        throw;
    }
    return db;
}

int64_t Database::LatestSchemaVersion() { return static_cast<int64_t>(Migrations.size()); }

void Database::ExecuteOn(sqlite3* db, const char* sql, std::string_view purpose) {
    char* error = nullptr;
    if (const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error); rc != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw DatabaseError(std::string(purpose) + ": " + message, FaultOf(rc));
    }
}

void Database::Migrate() {
    {
        Transaction transaction(*this);
        ExecuteOn(writer_, "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL);",
                  "Cannot create the schema's version record");
        Statement read(writer_, "SELECT version FROM schema_version");
        if (read.Step()) {
            schemaVersion_ = read.Int(0);
        } else {
            Statement(writer_, "INSERT INTO schema_version (version) VALUES (0)").Run();
            schemaVersion_ = 0;
        }
        transaction.Commit();
    }
    if (schemaVersion_ > LatestSchemaVersion())
        throw DatabaseError("The database has schema version " + std::to_string(schemaVersion_) +
                            ", newer than this server knows (" + std::to_string(LatestSchemaVersion()) + ")");
    while (schemaVersion_ < LatestSchemaVersion()) {
        const int64_t next = schemaVersion_ + 1;
        Transaction transaction(*this);
        ExecuteOn(writer_, Migrations[static_cast<size_t>(schemaVersion_)],
                  "Schema migration " + std::to_string(next) + " failed");
        Statement(writer_, "UPDATE schema_version SET version = ?1").Bind(1, next).Run();
        transaction.Commit();
        schemaVersion_ = next;
    }
}

Database::ThreadState* Database::StateOf() {
    for (auto& state : States())
        if (state->Owner == this) return state.get();
    return nullptr;
}

Database::ThreadState& Database::EnsureState() {
    if (ThreadState* state = StateOf()) return *state;
    auto& states = States();
    states.push_back(std::make_unique<ThreadState>());
    states.back()->Owner = this;
    return *states.back();
}

void Database::DropStateIfIdle(ThreadState& state) {
    if (state.Sessions > 0 || state.Depth > 0 || state.Implicit || state.Reader) return;
    auto& states = States();
    std::erase_if(states, [&state](const auto& held) { return held.get() == &state; });
}

sqlite3* Database::Reader(ThreadState& state) {
    if (!state.Reader) {
        {
            std::lock_guard lock(readersMutex_);
            if (!idleReaders_.empty()) {
                state.Reader = idleReaders_.back();
                idleReaders_.pop_back();
            }
        }
        if (!state.Reader) state.Reader = Open(true);
    }
    if (!state.Snapshot) {
        // One snapshot until the session ends or writes, as the reads of one answer expect.
        ExecuteOn(state.Reader, "BEGIN", "Cannot begin a read");
        state.Snapshot = true;
    }
    return state.Reader;
}

void Database::RefreshReader(ThreadState& state) {
    // A statement still reading keeps its snapshot; the next session starts a new one anyway.
    if (state.Snapshot && sqlite3_exec(state.Reader, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK)
        state.Snapshot = false;
}

void Database::ReturnReader(ThreadState& state) {
    RefreshReader(state);
    sqlite3* reader = std::exchange(state.Reader, nullptr);
    if (!reader) return;
    if (std::exchange(state.Snapshot, false)) {
        CloseQuietly(reader);
        return;
    }
    {
        std::lock_guard lock(readersMutex_);
        if (idleReaders_.size() < IdleReaders) {
            idleReaders_.push_back(reader);
            return;
        }
    }
    CloseQuietly(reader);
}

Statement Database::Prepare(std::string_view sql) {
    ThreadState* state = StateOf();
    if (!state) {
        // A lone statement: a session of its own for as long as the statement lives.
        auto session = std::make_shared<Session>(*this);
        Statement statement = Prepare(sql);
        statement.onFinalize_ = [session]() mutable {
            try {
                session.reset();
            } catch (const std::exception& error) {
                std::fprintf(stderr, "A lone statement's write was lost: %s\n", error.what());
            }
        };
        return statement;
    }
    if (state->Depth > 0) return Statement(writer_, sql, this, true);
    Statement read(Reader(*state), sql, this);
    if (read.ReadOnly()) return read;
    state->Implicit = std::make_unique<Transaction>(*this);
    return Statement(writer_, sql, this, true);
}

Database::WriteState Database::LastWrite() const {
    std::lock_guard lock(writeStateMutex_);
    return lastWrite_;
}

void Database::NoteWrite(const DatabaseError* failure) {
    std::lock_guard lock(writeStateMutex_);
    lastWrite_ = failure ? WriteState{false, std::string(failure->ErrorCode())} : WriteState{};
}

void Database::AwaitDurable(const std::shared_ptr<Batch>& batch) {
    std::unique_lock lock(commitMutex_);
    while (!batch->Done) {
        if (committing_) {
            committed_.wait(lock);
            continue;
        }
        committing_ = true;
        lock.unlock();
        try {
            CommitOpenBatch();
        } catch (...) {
            lock.lock();
            committing_ = false;
            committed_.notify_all();
            throw;
        }
        lock.lock();
        committing_ = false;
        committed_.notify_all();
    }
    if (batch->Error) throw *batch->Error;
}

void Database::CommitOpenBatch() {
    std::shared_ptr<Batch> batch;
    std::optional<DatabaseError> failure;
    {
        std::lock_guard lock(writeMutex_);
        batch = std::move(open_);
        if (!batch) return;
        const std::string purpose = "Cannot commit " + std::to_string(batch->Members) + " grouped write(s)";
        if (sqlite3_get_autocommit(writer_)) {
            failure = DatabaseError(purpose + ": SQLite rolled them back after an error", DatabaseFault::Unavailable);
        } else {
            try {
                ExecuteOn(writer_, "COMMIT", purpose);
            } catch (const DatabaseError& error) {
                failure = error;
                sqlite3_exec(writer_, "ROLLBACK", nullptr, nullptr, nullptr);
            }
        }
        if (failure && failure->ErrorCode().empty())
            failure = DatabaseError(failure->what(), DatabaseFault::Unavailable);
        if (failure || batch->Wrote) NoteWrite(failure ? &*failure : nullptr);
    }
    std::lock_guard lock(commitMutex_);
    batch->Done = true;
    batch->Error = std::move(failure);
}

Transaction::Transaction(Database& database) : database_(database), exceptions_(std::uncaught_exceptions()) {
    Database::ThreadState& state = database_.EnsureState();
    if (state.Depth == 0) {
        database_.writeMutex_.lock();
        try {
            if (!database_.open_) {
                database_.ExecuteOn(database_.writer_, "BEGIN IMMEDIATE", "Cannot begin a write");
                database_.open_ = std::make_shared<Database::Batch>();
                database_.open_->Id = ++database_.nextBatch_;
            }
            batch_ = database_.open_;
            ++batch_->Members;
        } catch (const DatabaseError& error) {
            if (!error.ErrorCode().empty()) database_.NoteWrite(&error);
            database_.writeMutex_.unlock();
            database_.DropStateIfIdle(state);
            throw;
        }
        outermost_ = true;
    }
    savepoint_ = "change_" + std::to_string(state.Depth);
    try {
        database_.ExecuteOn(database_.writer_, ("SAVEPOINT " + savepoint_).c_str(), "Cannot begin a change");
    } catch (...) {
        if (outermost_) {
            database_.writeMutex_.unlock();
            database_.DropStateIfIdle(state);
        }
        throw;
    }
    ++state.Depth;
}

Transaction::~Transaction() noexcept(false) {
    if (!done_) Finish(false, std::uncaught_exceptions() == exceptions_);
}

void Transaction::Commit() { Finish(true, true); }

void Transaction::Finish(bool keep, bool await) {
    done_ = true;
    Database::ThreadState& state = database_.EnsureState();
    --state.Depth;
    sqlite3* writer = database_.writer_;
    // After a failed statement SQLite may have rolled the whole batch back already.
    bool alive = !sqlite3_get_autocommit(writer);
    std::exception_ptr failure;
    if (alive) {
        try {
            if (!keep) database_.ExecuteOn(writer, ("ROLLBACK TO " + savepoint_).c_str(), "Cannot undo a change");
            database_.ExecuteOn(writer, ("RELEASE " + savepoint_).c_str(), "Cannot keep a change");
        } catch (...) {
            failure = std::current_exception();
        }
        alive = !sqlite3_get_autocommit(writer);
    }
    if (!outermost_) {
        if (failure && keep) std::rethrow_exception(failure);
        return;
    }
    if (keep && !failure) batch_->Wrote = true;
    if (!alive && database_.open_ == batch_) {
        // The batch is gone: everyone in it learns so.
        DatabaseError lost("Writes grouped in one commit were rolled back: " + std::string(sqlite3_errmsg(writer)),
                           FaultOf(sqlite3_extended_errcode(writer)));
        if (lost.ErrorCode().empty()) lost = DatabaseError(lost.what(), DatabaseFault::Unavailable);
        database_.NoteWrite(&lost);
        database_.open_.reset();
        std::lock_guard lock(database_.commitMutex_);
        batch_->Done = true;
        batch_->Error = lost;
        database_.committed_.notify_all();
    }
    database_.writeMutex_.unlock();
    // The next read of this thread sees what it just wrote.
    database_.RefreshReader(state);
    database_.DropStateIfIdle(state);
    if (failure && keep) std::rethrow_exception(failure);
    if (await) database_.AwaitDurable(batch_);
}

} // namespace Pelloran::Server::Store
