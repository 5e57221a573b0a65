#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Pelloran::Server::Store {

class Database;
class Transaction;

// What kind of failure a DatabaseError is. Busy, Full and Unavailable are the database's own state
// (another process holds the write lock, the disk or the file's cap is full, the file cannot be read
// or written): a caller answers 503 with ErrorCode(). Broken is a fault of the statement or the
// program.
enum class DatabaseFault { Broken, Busy, Full, Unavailable };

class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const std::string& what, DatabaseFault fault = DatabaseFault::Broken)
        : std::runtime_error(what), fault_(fault) {}

    DatabaseFault Fault() const { return fault_; }
    // "database-busy", "database-full" or "database-unavailable"; empty for a broken statement.
    std::string_view ErrorCode() const;

private:
    DatabaseFault fault_;
};

// One prepared statement. Values reach SQL only through Bind, never through the statement's text.
class Statement final {
public:
    // A statement of the database's own connections names it: it counts their full scans, and the
    // writer's failures that say it is unavailable.
    Statement(sqlite3* db, std::string_view sql, Database* owner = nullptr, bool writer = false);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;

    // Parameters count from 1, as in SQL.
    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, int64_t value);

    // Runs to the next row: true while a row is there to read.
    bool Step();
    // Runs a statement that answers no rows.
    void Run();

    std::string Text(int column) const;
    int64_t Int(int column) const;

    bool ReadOnly() const;

private:
    friend class Database;
    [[noreturn]] void Fail(std::string_view what, int rc) const;

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    Database* owner_;
    bool writer_;
    // Gives back the connection a lone statement had to itself.
    std::function<void()> onFinalize_;
};

// What Lock() answers: while it lives, this thread's statements on the database read from a
// connection of their own (one snapshot for the whole session), apart from the writer, so that a
// read never waits behind a save. A statement that writes outside a Transaction gets one of its own,
// committed when the session ends.
class Session final {
public:
    explicit Session(Database& database);
    ~Session() noexcept(false);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

private:
    Database& database_;
    int exceptions_;
};

// The server's one database file: one writer connection whose transactions are grouped (the
// transactions that arrive while a commit is on disk go out together in the next one), and a small
// pool of read connections. Plain SQL with numbered parameters only, so that another engine could
// take the same statements.
class Database final {
public:
    struct Options {
        // How long a statement waits for a lock another process holds before it fails as busy.
        std::chrono::milliseconds BusyTimeout{5000};
        // The most pages the file may grow to (0: no cap); past it writes fail as full.
        int64_t MaxPages = 0;
    };

    // Opens (creating when missing) the file and brings its schema to the newest version.
    explicit Database(const std::filesystem::path& path) : Database(path, Options{}) {}
    Database(const std::filesystem::path& path, Options options);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Session Lock() { return Session(*this); }
    // Inside a Transaction, on the writer; otherwise on this thread's read connection (a writing
    // statement starts the session's own transaction). Call under Lock() or a Transaction.
    Statement Prepare(std::string_view sql);

    // The version the file holds after opening.
    int64_t SchemaVersion() const { return schemaVersion_; }
    // The newest version this build knows.
    static int64_t LatestSchemaVersion();

    struct WriteState {
        bool Ok = true;
        // Why the latest write failed; empty while Ok.
        std::string ErrorCode;
    };
    // How the latest write that changed something, or failed as unavailable, went.
    WriteState LastWrite() const;
    // The rows the statements prepared here stepped through in scans of whole tables, so far: what
    // grows with the number of players where an index would not.
    int64_t FullScanSteps() const { return fullScanSteps_; }

private:
    friend class Session;
    friend class Statement;
    friend class Transaction;
    struct Batch;
    struct ThreadState;
    static std::vector<std::unique_ptr<ThreadState>>& States();

    sqlite3* Open(bool reader);
    void ExecuteOn(sqlite3* db, const char* sql, std::string_view purpose);
    void Migrate();
    ThreadState* StateOf();
    ThreadState& EnsureState();
    void DropStateIfIdle(ThreadState& state);
    sqlite3* Reader(ThreadState& state);
    void RefreshReader(ThreadState& state);
    void ReturnReader(ThreadState& state);
    // Waits until the batch is on disk, committing it when no one else is; throws when it failed.
    void AwaitDurable(const std::shared_ptr<Batch>& batch);
    void CommitOpenBatch();
    void NoteWrite(const DatabaseError* failure);

    std::filesystem::path path_;
    Options options_;
    sqlite3* writer_ = nullptr;
    int64_t schemaVersion_ = 0;

    // Held by the transaction using the writer (and by a commit); guards open_.
    std::mutex writeMutex_;
    std::shared_ptr<Batch> open_;
    int64_t nextBatch_ = 0;

    std::mutex commitMutex_;
    std::condition_variable committed_;
    bool committing_ = false;

    std::mutex readersMutex_;
    std::vector<sqlite3*> idleReaders_;

    mutable std::mutex writeStateMutex_;
    WriteState lastWrite_;
    std::atomic<int64_t> fullScanSteps_ = 0;
};

// A change made whole or not at all: on the writer, inside the batch open at the time; rolled back
// unless Commit ran. Commit returns once the batch holding it is on disk (it throws if that failed),
// so an answer built on it is never lost. Transactions nest (an inner one is a savepoint).
class Transaction final {
public:
    explicit Transaction(Database& database);
    ~Transaction() noexcept(false);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    // Ends the savepoint; the outermost also lets the writer go and waits for the batch.
    void Finish(bool keep, bool await);

    Database& database_;
    std::shared_ptr<Database::Batch> batch_;
    std::string savepoint_;
    bool outermost_ = false;
    bool done_ = false;
    int exceptions_;
};

} // namespace Pelloran::Server::Store
