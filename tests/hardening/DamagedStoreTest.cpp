// The saved game damaged on disk in every way we could think of, and the game started on it:
// no crash, one clear "PREFS:" line, a damaged file kept aside (never overwritten), a store that
// cannot be written used from memory with what it holds, and after a recovery a fresh store that
// keeps what the next run earns.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <random>

#include "GameRun.h"
#include "../e2e/E2eFolder.h"
#include "SessionScript.h"
#include "engine/prefs/PrefsStore.h"

namespace hardening {
namespace {

namespace fs = std::filesystem;

// Writes a sound save, lets a table row damage it, runs the game on the result and checks the log,
// the printed stores and the files left on disk. WriteSave has to come first and leave its data in
// the main file, because the damage functions work on that file's bytes or permissions. The
// damaged bytes are read back before the run, so that they can be compared with what the game
// kept. The outcome picks the checks, and unless the game played from memory, a second run on the
// same folder must start with what the first one ended with.
enum class Outcome {
    Opens,       // the file is used as it is
    KeptAside,   // moved aside as *.damaged-*, the game starts on an empty store
    MemoryOnly,  // left as it is; the game plays from memory with what the file held
};

struct StoreDamage {
    const char* name;
    // Gets the path of the main store file, but may also change its folder or the files beside it.
    // It runs in the test's own process, before the game starts.
    std::function<void(const fs::path& store)> damage;
    Outcome outcome;
    const char* logLine;    // a part of the line that says what happened
    bool asOtherUser = false;  // run as "nobody", for whom permissions hold (root ignores them)
};

void PrintTo(const StoreDamage& row, std::ostream* out) { *out << row.name; }

// A file that cannot be opened gives an empty string, not an error.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
// Replaces the whole content, or creates the file if there is none. The temporary stream closes at
// the end of the statement, so the bytes are written out before the next step.
void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// A failed assertion here leaves this helper alone; the test body has to ask HasFatalFailure()
// afterwards to stop as well.
void FlipByteAt(const fs::path& file, size_t at, char mask) {
    std::string bytes = Read(file);
    ASSERT_LT(at, bytes.size());
    bytes[at] ^= mask;
    Write(file, bytes);
}

// The store of a player on day 3 of the calendar with 1234 coins, written by the engine itself.
void WriteSave(const fs::path& file) {
    auto opened = engine::PrefsStore::Open(file);
    ASSERT_EQ(opened.status, engine::OpenStatus::Ok);
    engine::PrefsStore& store = *opened.store;
    // Seven keys are stored here, and the row for a read-only folder in WAL mode expects "7 keys
    // read from it" in the log. Adding or dropping a key means changing that row too.
    store.SetString("SaveMoney", "1234");
    store.SetInt("SavePhysical", 3);
    store.SetString("QuitTime", "2026-05-04T07:00:00.0000000+02:00");
    store.SetFloat("NumTime", 5000.0f);
    store.SetString("SignInData", R"({"consecutiveDays":3,"lastSignInDate":"2026/05/03 00:00:00","claimedRewards":[]})");
    store.SetInt("Information", 0);
    store.SetInt("Radar", 0);
    ASSERT_TRUE(store.Save());
    // Fold the write-ahead log into the file, so that the damage hits the data itself.
    opened.store.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Leaving WAL mode needs the database to itself, hence the reset of the engine's store above.
    // The save then sits in one plain file, which the read-only rows depend on; the row that wants
    // WAL mode turns it on again.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    fs::remove(fs::path(file.string() + ".lock"));  // the game makes its own, as its own user
}

// Finds the first occurrence. A missing text is reported here, and the npos returned is then
// refused by the range check in FlipByteAt.
size_t OffsetOf(const fs::path& file, const std::string& text) {
    const size_t at = Read(file).find(text);
    EXPECT_NE(at, std::string::npos) << text << " is not in " << file;
    return at;
}

// The offsets count from the start of the file WriteSave made; 4096 + 1 falls in the second page
// if pages are 4096 bytes. In the stored-value row the mask turns '1' (0x31) into 'q' (0x71), so
// 1234 becomes q234: the database structure stays intact, the file opens, and the complaint is
// about the value.
const StoreDamage kDamages[] = {
    {"zeroed", [](const fs::path& f) { Write(f, std::string(fs::file_size(f), '\0')); }, Outcome::KeptAside,
     "moved it aside"},
    {"truncated_to_half", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }, Outcome::KeptAside,
     "moved it aside"},
    {"cut_inside_the_header", [](const fs::path& f) { fs::resize_file(f, 60); }, Outcome::KeptAside,
     "moved it aside"},
    {"flipped_byte_in_the_signature", [](const fs::path& f) { FlipByteAt(f, 3, 0x20); }, Outcome::KeptAside,
     "moved it aside"},
    {"flipped_byte_in_the_page_size", [](const fs::path& f) { FlipByteAt(f, 16, 0x01); }, Outcome::KeptAside,
     "moved it aside"},
    {"flipped_byte_in_the_table_page", [](const fs::path& f) { FlipByteAt(f, 4096 + 1, 0x40); }, Outcome::KeptAside,
     "moved it aside"},
    {"flipped_byte_inside_a_stored_value", [](const fs::path& f) { FlipByteAt(f, OffsetOf(f, "1234"), 0x40); },
     Outcome::Opens, "SaveMoney \"q234\" is not a whole number"},
    {"empty", [](const fs::path& f) { Write(f, ""); }, Outcome::Opens, "PREFS: opened"},
    {"random_bytes",
     [](const fs::path& f) {
         // The fixed seed gives the same bytes on each run, so a failure can be repeated.
         std::mt19937 random(5);
         std::string bytes(16384, '\0');
         for (char& c : bytes) c = static_cast<char>(random());
         Write(f, bytes);
     },
     Outcome::KeptAside, "moved it aside"},
    {"a_directory_in_its_place",
     [](const fs::path& f) {
         // The save must go first, as a directory cannot be created over a file. The note inside
         // keeps the directory from being empty.
         fs::remove(f);
         fs::create_directories(f / "inside");
         Write(f / "inside" / "note.txt", "not a store");
     },
     Outcome::KeptAside, "is not a regular file"},
    {"another_programs_database",
     [](const fs::path& f) {
         // Without the removal SQLite would open the save and add the table to it. This way the
         // file is a sound database that holds none of the game's tables.
         fs::remove(f);
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE photos(id INTEGER PRIMARY KEY, name TEXT); INSERT INTO photos VALUES(1,'x');",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
     },
     Outcome::KeptAside, "another program's SQLite database"},
    {"garbage_write_ahead_log",
     [](const fs::path& f) { Write(fs::path(f.string() + "-wal"), std::string(5000, 'x')); }, Outcome::Opens,
     "PREFS: opened"},
    {"read_only_file",
     [](const fs::path& f) {
         // The folder stays writable for everyone, so the file's own permissions are what stops
         // the game from writing.
         fs::permissions(f.parent_path(), fs::perms::all);
         fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     },
     Outcome::MemoryOnly, "read-only", true},
    {"read_only_data_folder",
     [](const fs::path& f) {
         // The game runs as a user covered by the "others" bits: it can read the file and enter
         // the folder, but cannot create a lock or journal file there.
         fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
         fs::permissions(f.parent_path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
     },
     Outcome::MemoryOnly, "memory only", true},
    // The game's own files are in WAL mode, which SQLite cannot read where it may not write.
    {"read_only_data_folder_in_wal_mode",
     [](const fs::path& f) {
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         // The journal mode is recorded in the database file, so it outlasts this connection and
         // the game meets it when it opens the store.
         sqlite3_exec(db, "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr);
         sqlite3_close(db);
         fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
         fs::permissions(f.parent_path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
     },
     Outcome::MemoryOnly, "7 keys read from it", true},
};

// Side files ending in -wal or -shm are passed over, so one store moved aside together with them
// still counts as one.
std::vector<fs::path> Aside(const fs::path& data) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(data))
        if (const std::string name = entry.path().filename().string();
            name.find("prefs.sqlite.damaged-") == 0 && !name.ends_with("-wal") && !name.ends_with("-shm"))
            found.push_back(entry.path());
    return found;
}

class DamagedStoreTest : public testing::TestWithParam<StoreDamage> {};

TEST_P(DamagedStoreTest, TheGameStartsWithAClearLineAndKeepsTheDamagedFile) {
    const StoreDamage& row = GetParam();
    // Only root may start a process as another user, so elsewhere these rows are skipped, not
    // failed.
    if (row.asOtherUser && geteuid() != 0) GTEST_SKIP() << "needs root to run the game as another user";
    e2e::E2eFolder folder;
    const fs::path data = folder / "data";
    const fs::path store = data / "prefs.sqlite";
    fs::create_directories(data);
    WriteSave(store);
    if (HasFatalFailure()) return;
    row.damage(store);
    if (HasFatalFailure()) return;
    // Taken after the damage and before the run, which may move the file. A directory has no bytes
    // to compare, so that row checks just that something was set aside.
    const bool wasFile = fs::is_regular_file(store);
    const std::string damaged = wasFile ? Read(store) : std::string();

    const engine::DateTime now{2026, 5, 4, 9, 0, 0, 0, 120};
    SessionScript script(now);
    script.Start().SignIn().Quit();
    RunOptions options;
    options.dataDir = data;
    options.clock = now;
    options.script = folder.Write("play.txt", script.text());
    if (row.asOtherUser) {
        // Opens the test folder itself so that the other user can reach the script and the data.
        // The change is not recursive, so the permissions the row set further down stay in force.
        fs::permissions(folder.path(), fs::perms::all);
        options.asUser = 65534;  // nobody
    }
    const GameRun run = RunGame(options);
    std::printf("DAMAGED STORE %-36s exit %d; %s\n", row.name, run.exitCode,
                run.StoreTrouble().empty() ? "PREFS: opened" : run.StoreTrouble().front().c_str());

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.ErrorLines().empty()) << run.output;
    EXPECT_TRUE(run.Logged(row.logLine)) << run.output;
    // Fatal, because front() and back() below need at least one printed store.
    ASSERT_EQ(run.dumps.size(), script.marks().size()) << "the game did not play on:\n" << run.output;
    const StoreSnapshot& atStart = run.dumps.front();
    const StoreSnapshot& atEnd = run.dumps.back();

    switch (row.outcome) {
        case Outcome::Opens:
            EXPECT_TRUE(Aside(data).empty());
            break;
        case Outcome::KeptAside: {
            const auto aside = Aside(data);
            ASSERT_EQ(aside.size(), 1u) << "the damaged file is not kept aside";
            if (wasFile) {
                EXPECT_EQ(Read(aside.front()), damaged) << "the file kept aside is not the damaged one";
            }
            EXPECT_EQ(atStart.keys.size(), 0u) << "a recovered store starts empty";
            EXPECT_EQ(atEnd.money, 150) << "the first-run purse and the first day's claim";
            break;
        }
        case Outcome::MemoryOnly:
            EXPECT_TRUE(Aside(data).empty());
            EXPECT_EQ(Read(store), damaged) << "a store that cannot be written is left as it is";
            EXPECT_EQ(atStart.money, 1234) << "the player still sees the saved game";
            // Compares the first such notice with the last notice of any kind: at 500 and 900 they
            // differ and the check fails. With no notice at all both are npos and equal, so the
            // next check asks for the line itself.
            EXPECT_EQ(run.output.find("NOTICE: 存档无法写入"), run.output.rfind("NOTICE:"))
                << "the player is told once that progress cannot be saved:\n" << run.output;
            EXPECT_TRUE(run.Logged("NOTICE: 存档无法写入")) << run.output;
            break;
    }
    // What a memory-only run earned is gone when it ends, so there is nothing for a second run to
    // find.
    if (row.outcome == Outcome::MemoryOnly) return;

    // The store the game now uses keeps what this run earned.
    SessionScript again(now.AddSeconds(60));
    again.Start().Quit();
    // The data folder in `options` is kept and just the clock and the script change, so this run
    // opens the store the first one left.
    options.clock = again.startClock();
    options.script = folder.Write("again.txt", again.text());
    const GameRun next = RunGame(options);
    EXPECT_EQ(next.exitCode, 0) << next.output;
    EXPECT_TRUE(next.StoreTrouble().empty()) << next.output;
    ASSERT_FALSE(next.dumps.empty()) << next.output;
    // The second run's first store must match the first run's last one; after a recovery that is
    // the 150 coins checked above.
    EXPECT_EQ(next.dumps.front().money, atEnd.money);
    EXPECT_EQ(next.dumps.front().signIn.lastSignInDate, atEnd.signIn.lastSignInDate);
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedStoreTest, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<StoreDamage>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hardening
