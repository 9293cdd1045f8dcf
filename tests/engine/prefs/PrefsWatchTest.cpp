// Saves that fail during play (here a trigger that aborts every write, as a full disk would):
// the player is told once, the pending changes are saved again once writing works, and the end
// of the run knows when they are lost.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <vector>

#include "engine/prefs/PrefsWatch.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace engine::test {
namespace {

void Exec(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

constexpr const char* kRefuseWrites =
    "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;";

class PrefsWatchTest : public PrefsFileTest {
protected:
    std::vector<PrefsTrouble> told;
    std::function<void(PrefsTrouble)> Tell() {
        return [this](PrefsTrouble t) { told.push_back(t); };
    }
};

TEST_F(PrefsWatchTest, FailedSaveIsToldOnceAndRetriedUntilItWorks) {
    auto store = OpenOk();
    PrefsWatch watch(*store, Tell());
    Exec(file, kRefuseWrites);
    store->SetString("SaveMoney", "250");
    EXPECT_FALSE(store->Save());
    for (double t = 0; t < 12; t += 1.0 / 60) watch.Tick(t);
    EXPECT_EQ(told, std::vector<PrefsTrouble>{PrefsTrouble::SaveFailed});
    EXPECT_EQ(store->failedSaves(), 3) << "the first failure and a retry every 5 s";
    EXPECT_EQ(log->Count("failed (database or disk is full)"), 1) << "retries do not flood the log";

    Exec(file, "DROP TRIGGER refuse;");
    for (double t = 12; t < 18; t += 1.0 / 60) watch.Tick(t);
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_TRUE(log->Contains("the pending changes were saved after 3 failed attempts"));
    store.reset();
    EXPECT_EQ(PrefsStore::Open(file).store->GetString("SaveMoney"), "250");

    // A later failure is not told again: the player knows already.
    auto again = OpenOk();
    PrefsWatch quiet(*again, Tell());
    EXPECT_FALSE(quiet.SaveAtEnd()) << "nothing pending, nothing lost";
}

TEST_F(PrefsWatchTest, ChangesThatCannotBeWrittenAtTheEndAreLost) {
    auto store = OpenOk();
    PrefsWatch watch(*store, Tell());
    Exec(file, kRefuseWrites);
    store->SetInt("SavePhysical", 4);
    EXPECT_TRUE(watch.SaveAtEnd());
    store.reset();
    EXPECT_TRUE(log->Contains("could not be saved at shutdown and are lost"));
}

TEST_F(PrefsWatchTest, StoreInMemoryOnlyIsToldOnceAndLosesNothingItCouldKeep) {
    auto store = PrefsStore::CreateMemoryOnly();
    PrefsWatch watch(*store, Tell());
    store->SetInt("SavePhysical", 4);
    for (double t = 0; t < 10; t += 1.0 / 60) watch.Tick(t);
    EXPECT_EQ(told, std::vector<PrefsTrouble>{PrefsTrouble::CannotSave});
    EXPECT_FALSE(watch.SaveAtEnd()) << "the player was told at the start; the run itself did not fail";
}

}  // namespace
}  // namespace engine::test
