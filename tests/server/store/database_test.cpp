/*
 * Opens real SQLite files through Database and checks what survives a reopen, a lost transaction,
 * a damaged file and a write that cannot go through. Each test gets its own temporary folder, so
 * no rows or locks pass from one to the next. Statements run through Prepare, Bind and Run or
 * Step, and a Transaction keeps its work only if Commit is called before it goes out of scope. The
 * last two tests add rivals: a second thread reading during an open write, and a raw sqlite3
 * connection holding the write lock.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "server/store/database.h"

namespace {

using Pelloran::Server::Store::Database;
using Pelloran::Server::Store::DatabaseError;
using Pelloran::Server::Store::DatabaseFault;
using Pelloran::Server::Store::Transaction;

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so the pattern has to be a mutable string,
        // and it names the real folder only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "pelloran-db-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path File() const { return folder_ / "server.db"; }

    std::filesystem::path folder_;
};

TEST_F(DatabaseTest, AFreshFileIsBroughtToTheNewestSchema) {
    Database database(File());
    EXPECT_EQ(database.SchemaVersion(), Database::LatestSchemaVersion());
    auto lock = database.Lock();
    for (const char* table : {"profiles", "profile_saves", "access_tokens"}) {
        auto read = database.Prepare("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1");
        read.Bind(1, std::string(table));
        ASSERT_TRUE(read.Step());
        EXPECT_EQ(read.Int(0), 1) << table;
    }
}

TEST_F(DatabaseTest, ReopeningKeepsTheRowsAndRunsNoStepTwice) {
    {
        // The inner block closes this Database before the second one opens, so the row has to come
        // from the file.
        Database database(File());
        auto lock = database.Lock();
        Transaction transaction(database);
        database.Prepare("INSERT INTO profiles VALUES (?1, 1, '{}', 'now')").Bind(1, std::string("p1")).Run();
        transaction.Commit();
    }
    Database database(File());
    auto lock = database.Lock();
    auto read = database.Prepare("SELECT player_id FROM profiles");
    ASSERT_TRUE(read.Step());
    EXPECT_EQ(read.Text(0), "p1");
}

TEST_F(DatabaseTest, AFileFromANewerServerIsNotTouched) {
    {
        Database database(File());
        auto lock = database.Lock();
        database.Prepare("UPDATE schema_version SET version = ?1").Bind(1, Database::LatestSchemaVersion() + 1).Run();
    }
    // The braces matter: Database(File()) as a statement would declare a function named File, and
    // no constructor would run.
    EXPECT_THROW(Database{File()}, DatabaseError);
}

TEST_F(DatabaseTest, AnUncommittedTransactionLeavesNoTrace) {
    Database database(File());
    auto lock = database.Lock();
    {
        // The block ends without Commit, so the destructor has already undone the insert when the
        // count is read.
        Transaction transaction(database);
        database.Prepare("INSERT INTO profiles VALUES ('p1', 1, '{}', 'now')").Run();
    }
    auto read = database.Prepare("SELECT count(*) FROM profiles");
    ASSERT_TRUE(read.Step());
    EXPECT_EQ(read.Int(0), 0);
}

TEST_F(DatabaseTest, BoundTextStaysData) {
    Database database(File());
    auto lock = database.Lock();
    // Pasted into the SQL, this text would close the string and the VALUES list and then drop the
    // table. Bound to ?1 it comes back character for character.
    const std::string hostile = "p1'); DROP TABLE profiles; --";
    database.Prepare("INSERT INTO profiles VALUES (?1, 1, '{}', 'now')").Bind(1, hostile).Run();
    auto read = database.Prepare("SELECT player_id FROM profiles");
    ASSERT_TRUE(read.Step());
    EXPECT_EQ(read.Text(0), hostile);
}

TEST_F(DatabaseTest, AFileThatIsNotADatabaseIsRefused) {
    std::filesystem::create_directories(folder_);
    {
        FILE* file = std::fopen(File().string().c_str(), "wb");
        std::fputs("this is not a database, only some text that is long enough to look like a header", file);
        std::fclose(file);
    }
    EXPECT_THROW(Database{File()}, DatabaseError);
}

TEST_F(DatabaseTest, AReadIsAnsweredWhileAWriteTransactionIsOpen) {
    Database database(File());
    {
        auto lock = database.Lock();
        Transaction transaction(database);
        database.Prepare("INSERT INTO profiles VALUES ('p1', 1, '{}', 'now')").Run();
        transaction.Commit();
    }
    // Answers -1 when there is no row, which keeps a missing profile apart from revision 1 or 2.
    // It calls Lock() itself, so it can be answered early only if the writer's own Lock() does not
    // shut out other threads.
    const auto RevisionRead = [&database] {
        auto lock = database.Lock();
        auto read = database.Prepare("SELECT revision FROM profiles WHERE player_id = 'p1'");
        return read.Step() ? read.Int(0) : int64_t{-1};
    };
    // The two promises fix the order: the update has run before the read starts, and the commit
    // waits until the read has answered or timed out.
    std::promise<void> written;
    std::promise<void> mayCommit;
    std::thread writer([&] {
        auto lock = database.Lock();
        Transaction transaction(database);
        database.Prepare("UPDATE profiles SET revision = 2 WHERE player_id = 'p1'").Run();
        written.set_value();
        mayCommit.get_future().wait();
        transaction.Commit();
    });
    written.get_future().wait();
    auto read = std::async(std::launch::async, RevisionRead);
    // Bounded only so that a read stuck behind the write fails the test instead of hanging it.
    const bool answered = read.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    // Release and join come before the assertion. A fatal assertion returns at once, and
    // destroying a thread that is still joinable ends the whole process.
    mayCommit.set_value();
    writer.join();
    ASSERT_TRUE(answered);
    EXPECT_EQ(read.get(), 1) << "the read sees what was committed, not the open write";
    EXPECT_EQ(RevisionRead(), 2);
}

TEST_F(DatabaseTest, AWriteTheFileCannotTakeSaysWhyAndWhatFailed) {
    { Database created(File()); }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().string().c_str(), &other), SQLITE_OK);
    const struct {
        const char* name;
        Database::Options options;
        bool holdLock;
        DatabaseFault fault;
        const char* code;
        const char* says;
    } cases[] = {
        {"another process holds the write lock",
         {std::chrono::milliseconds(20), 0},
         true,
         DatabaseFault::Busy,
         "database-busy",
         "Cannot begin a write: database is locked"},
        {"the file is at its cap",
         {std::chrono::milliseconds(5000), 1},
         false,
         DatabaseFault::Full,
         "database-full",
         "INSERT INTO profiles"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Database database(File(), c.options);
        if (c.holdLock) {
            // Taken after the Database has opened, so the refusal falls on the first Transaction.
            // BEGIN IMMEDIATE claims the write lock without changing a row.
            ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        try {
            // 1000 rows of 4000 characters come to about 4 MB of text, enough to run into the cap;
            // the locked case already stops at row 0.
            for (int row = 0; row < 1000; ++row) {
                Transaction transaction(database);
                database.Prepare("INSERT INTO profiles VALUES (?1, 1, ?2, 'now')")
                    .Bind(1, "p" + std::to_string(row))
                    .Bind(2, std::string(4000, 'x'))
                    .Run();
                transaction.Commit();
            }
            ADD_FAILURE() << "every write went through";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.Fault(), c.fault);
            EXPECT_EQ(error.ErrorCode(), c.code);
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
        // Read after unwinding has destroyed the Transaction, so the record of the failed write
        // must outlast its rollback.
        EXPECT_FALSE(database.LastWrite().Ok);
        EXPECT_EQ(database.LastWrite().ErrorCode, c.code);
        // Without this release the next case would meet the held lock and report Busy where Full
        // is expected.
        if (c.holdLock) sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(other);
}

} // namespace
