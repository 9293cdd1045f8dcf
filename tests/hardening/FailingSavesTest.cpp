// Saves that fail while the game runs (a trigger in the store aborts every write, as a full disk
// would): the player is told on screen at the first failure, the pending changes are saved once
// writing works again, and a run that ends with them unsaved says so in its exit status.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "../e2e/E2eFolder.h"
#include "../e2e/SniperProcess.h"
#include "SessionScript.h"
#include "engine/prefs/PrefsStore.h"

namespace hardening {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kExitSavesLost = 4;
constexpr const char* kNotice = "进度保存失败，正在重试；退出前请留出磁盘空间";

void Exec(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A store of 100 coins whose every later write is refused.
fs::path StoreThatRefusesWrites(const e2e::E2eFolder& folder) {
    const fs::path data = folder / "data";
    fs::create_directories(data);
    const fs::path file = data / "prefs.sqlite";
    {
        auto opened = engine::PrefsStore::Open(file);
        opened.store->SetString("SaveMoney", "100");
    }
    Exec(file, "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;");
    return data;
}

std::string Play(const engine::DateTime& now, const std::string& after) {
    SessionScript script(now);
    script.Start().SignIn();
    return script.text() + "expect SaveNotice active\nexpect SaveNotice/text text=" + kNotice + "\n" + after;
}

std::vector<std::string> Args(const fs::path& data, const fs::path& script) {
    return {"--headless", "--seed", "7", "--clock", "2026-05-04T09:00:00+02:00", "--data-dir", data.string(),
            "--script", script.string()};
}

const engine::DateTime kNow{2026, 5, 4, 9, 0, 0, 0, 120};

TEST(FailingSavesTest, PlayerIsToldAndTheRunEndsSayingTheChangesAreLost) {
    e2e::E2eFolder folder;
    const fs::path data = StoreThatRefusesWrites(folder);
    e2e::SniperProcess run;
    run.Start(Args(data, folder.Write("play.txt", Play(kNow, "wait 12\nquit\n"))));
    EXPECT_EQ(run.Wait(120s), kExitSavesLost) << run.output();
    EXPECT_NE(run.output().find("could not be written and are lost"), std::string::npos) << run.output();
    size_t notices = 0;
    for (size_t at = run.output().find("NOTICE:"); at != std::string::npos; at = run.output().find("NOTICE:", at + 1))
        ++notices;
    EXPECT_EQ(notices, 1u) << "told once, at the first failure";
    auto opened = engine::PrefsStore::Open(data / "prefs.sqlite");
    EXPECT_EQ(opened.store->GetString("SaveMoney"), "100");
}

TEST(FailingSavesTest, PendingChangesAreSavedOnceWritingWorksAgain) {
    e2e::E2eFolder folder;
    const fs::path data = StoreThatRefusesWrites(folder);
    e2e::SniperProcess run;
    run.Start(Args(data, folder.Write("play.txt", Play(kNow, "wait 900\nquit\n"))));
    ASSERT_TRUE(run.WaitForLine([](const std::string& line) { return line.find("NOTICE:") != std::string::npos; }, 120s))
        << run.output();
    Exec(data / "prefs.sqlite", "DROP TRIGGER refuse;");  // the disk has room again
    EXPECT_EQ(run.Wait(120s), 0) << run.output();
    EXPECT_NE(run.output().find("the pending changes were saved after"), std::string::npos) << run.output();
    auto opened = engine::PrefsStore::Open(data / "prefs.sqlite");
    EXPECT_EQ(opened.store->GetString("SaveMoney"), "150") << "the first day's sign-in claim";
}

}  // namespace
}  // namespace hardening
