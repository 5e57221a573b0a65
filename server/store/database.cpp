#include "server/store/database.h"

#include <sqlite3.h>

#include <array>
#include <string>

namespace Pelloran::Server::Store {

namespace {

// Each step moves the file one version up, inside the same transaction as its version record. Only
// append: a file in use has run every step before its version.
constexpr std::array<const char*, 14> Migrations = {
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
};

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
    throw DatabaseError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

} // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK)
        Fail(db_, "Cannot prepare a statement");
}

Statement::~Statement() { sqlite3_finalize(statement_); }

Statement& Statement::Bind(int index, std::string_view text) {
    if (sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        Fail(db_, "Cannot bind a value");
    return *this;
}

Statement& Statement::Bind(int index, int64_t value) {
    if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) Fail(db_, "Cannot bind a value");
    return *this;
}

bool Statement::Step() {
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(db_, "A statement failed");
}

void Statement::Run() {
    while (Step()) {}
}

std::string Statement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
}

int64_t Statement::Int(int column) const { return sqlite3_column_int64(statement_, column); }

Database::Database(const std::filesystem::path& path) {
    const std::string file = path.string();
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError("Cannot open the database " + file + ": " + message);
    }
    try {
        sqlite3_extended_result_codes(db_, 1);
        // WAL with a sync on every commit: an answered save survives a crash or a power cut.
        ExecuteScript("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;");
        sqlite3_busy_timeout(db_, 5000);
        Migrate();
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

Database::~Database() { sqlite3_close(db_); }

int64_t Database::LatestSchemaVersion() { return static_cast<int64_t>(Migrations.size()); }

void Database::ExecuteScript(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw DatabaseError("A schema statement failed: " + message);
    }
}

void Database::Migrate() {
    auto lock = Lock();
    {
        Transaction transaction(*this);
        ExecuteScript("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL);");
        Statement read(db_, "SELECT version FROM schema_version");
        if (read.Step()) {
            schemaVersion_ = read.Int(0);
        } else {
            Statement(db_, "INSERT INTO schema_version (version) VALUES (0)").Run();
            schemaVersion_ = 0;
        }
        transaction.Commit();
    }
    if (schemaVersion_ > LatestSchemaVersion())
        throw DatabaseError("The database has schema version " + std::to_string(schemaVersion_) +
                            ", newer than this server knows (" + std::to_string(LatestSchemaVersion()) + ")");
    while (schemaVersion_ < LatestSchemaVersion()) {
        Transaction transaction(*this);
        ExecuteScript(Migrations[static_cast<size_t>(schemaVersion_)]);
        Statement(db_, "UPDATE schema_version SET version = ?1").Bind(1, schemaVersion_ + 1).Run();
        transaction.Commit();
        ++schemaVersion_;
    }
}

Transaction::Transaction(Database& database) : database_(database) { database_.ExecuteScript("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
    if (!done_) sqlite3_exec(database_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit() {
    database_.ExecuteScript("COMMIT");
    done_ = true;
}

} // namespace Pelloran::Server::Store
