#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "server/store/database.h"

namespace {

using Pelloran::Server::Store::Database;
using Pelloran::Server::Store::DatabaseError;
using Pelloran::Server::Store::Transaction;

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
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
    EXPECT_THROW(Database{File()}, DatabaseError);
}

TEST_F(DatabaseTest, AnUncommittedTransactionLeavesNoTrace) {
    Database database(File());
    auto lock = database.Lock();
    {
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

} // namespace
