#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Pelloran::Server::Store {

// A failure of the database itself (cannot open, disk full, a broken statement).
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One prepared statement. Values reach SQL only through Bind, never through the statement's text.
class Statement final {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1, as in SQL.
    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, int64_t value);

    // Runs to the next row: true while a row is there to read.
    bool Step();
    // Runs a statement that answers no rows.
    void Run();

    std::string Text(int column) const;
    int64_t Int(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

// The server's one database file. Every statement runs under Lock(): the server has one writer and
// SQLite serialises writers anyway, so readers queue behind a save rather than meeting a busy error.
class Database final {
public:
    // Opens (creating when missing) the file and brings its schema to the newest version.
    explicit Database(const std::filesystem::path& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    std::unique_lock<std::mutex> Lock() { return std::unique_lock(mutex_); }
    Statement Prepare(std::string_view sql) { return Statement(db_, sql); }

    // The version the file holds after opening.
    int64_t SchemaVersion() const { return schemaVersion_; }
    // The newest version this build knows.
    static int64_t LatestSchemaVersion();

private:
    friend class Transaction;
    void ExecuteScript(const char* sql);
    void Migrate();

    sqlite3* db_ = nullptr;
    std::mutex mutex_;
    int64_t schemaVersion_ = 0;
};

// BEGIN IMMEDIATE on construction; rolled back unless Commit ran. Take the lock first.
class Transaction final {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Database& database_;
    bool done_ = false;
};

} // namespace Pelloran::Server::Store
