// A settings file that is damaged, foreign or out of reach must never crash the game, never be
// overwritten, and never leave the player without a working store.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <cctype>

#include <functional>
#include <random>
#include <vector>

#include <sqlite3.h>
#include <unistd.h>

#include "tests/engine/prefs/PrefsTestSupport.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// Works through a plain SQLite connection, past all of the store's own checks. sqlite3_open
// creates a missing file, which the cases that build a foreign database rely on.
void ExecOn(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // SQLite allocated the message, so SQLite must free it; null, as after success, is accepted.
    sqlite3_free(error);
    sqlite3_close(db);
}

// A real store with a few keys, closed (so its WAL is folded into the file).
void WriteGoodStore(const fs::path& file) {
    PrefsOpenResult opened = PrefsStore::Open(file);
    ASSERT_EQ(opened.status, OpenStatus::Ok) << opened.message;
    // The values alone take 5000 bytes, so the file reaches past its first 4096 bytes, where one
    // of the damage cases flips a byte.
    for (int i = 0; i < 50; ++i) opened.store->SetString("key" + std::to_string(i), std::string(100, 'v'));
    // No Save is needed: the destructor flushes this when the function returns. Later tests look
    // for this 3 to tell whether the old data was read.
    opened.store->SetInt("SavePro", 3);
}

void FlipByte(const fs::path& file, size_t offset) {
    std::string bytes = ReadBytes(file);
    ASSERT_LT(offset, bytes.size());
    // XOR with 0xff inverts all eight bits, so the byte changes whatever it was.
    bytes[offset] = static_cast<char>(bytes[offset] ^ 0xff);
    WriteBytes(file, bytes);
}

std::vector<fs::path> AsideFiles(const fs::path& file) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        // The first test is a "starts with", for names such as "prefs.sqlite.damaged-...". The log
        // and shared-memory files moved along with a database are left out, so one damaged store
        // counts once.
        if (entry.path().filename().string().rfind(file.filename().string() + ".damaged-", 0) == 0 &&
            entry.path().string().find("-wal") == std::string::npos &&
            entry.path().string().find("-shm") == std::string::npos)
            found.push_back(entry.path());
    }
    return found;
}

struct DamageCase {
    const char* name;
    // Called with a path where nothing exists yet; it must leave something there, which the test
    // checks before opening.
    std::function<void(const fs::path&)> damage;
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

const DamageCase kDamageCases[] = {
    {"zeroed",
     [](const fs::path& f) {
         // The good store is written first only for its size, so the zeros fill a file of
         // realistic length. A file of length zero is another matter: it counts as a new store.
         WriteGoodStore(f);
         WriteBytes(f, std::string(fs::file_size(f), '\0'));
     }},
    {"truncated",
     [](const fs::path& f) {
         WriteGoodStore(f);
         // The extra 100 bytes put the cut inside a page: a file of 16384 bytes is cut to 8292,
         // which is no multiple of a page size.
         fs::resize_file(f, fs::file_size(f) / 2 + 100);
     }},
    {"flipped header byte",
     [](const fs::path& f) {
         WriteGoodStore(f);
         // Byte 0 belongs to the text "SQLite format 3" that opens every SQLite database, so the
         // file is no longer recognised as one.
         FlipByte(f, 0);
     }},
    {"flipped page type byte",
     [](const fs::path& f) {
         WriteGoodStore(f);
         FlipByte(f, 4096);  // the first byte of page 2 says what kind of b-tree page it is
     }},
    {"random bytes",
     [](const fs::path& f) {
         // The fixed seed gives the same "random" file on every run, so a failure can be repeated.
         std::mt19937 random(7);
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(random());
         WriteBytes(f, bytes);
     }},
    {"text file", [](const fs::path& f) { WriteBytes(f, "SavePro=3\n"); }},
    {"directory in its place",
     [](const fs::path& f) {
         // The folder must be moved as a whole; the file inside it shows afterwards that its
         // contents came along.
         fs::create_directory(f);
         WriteBytes(f / "inside", "keep me");
     }},
    {"another program's database",
     [](const fs::path& f) { ExecOn(f, "CREATE TABLE users(id INTEGER, name TEXT); INSERT INTO users VALUES(1,'a');"); }},
    {"our id with another table layout",
     [](const fs::path& f) {
         // This table has no kind column, so a matching application id must not be enough for the
         // file to be accepted.
         ExecOn(f, "CREATE TABLE prefs(key TEXT, value); PRAGMA application_id=1397641298; PRAGMA user_version=1;");
     }},
    {"unknown schema version",
     [](const fs::path& f) {
         WriteGoodStore(f);
         // The rows are still intact and readable; the version number alone must get the file
         // moved aside.
         ExecOn(f, "PRAGMA user_version=2;");
     }},
    {"row whose value does not match its kind",
     [](const fs::path& f) {
         WriteGoodStore(f);
         ExecOn(f, "PRAGMA ignore_check_constraints=1; INSERT INTO prefs VALUES('Radar','int','three');");
     }},
};

// PrefsFileTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PrefsDamagedFile : public PrefsFileTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefsDamagedFile, IsMovedAsideUntouchedAndAFreshStoreWorks) {
    GetParam().damage(file);
    ASSERT_TRUE(fs::exists(file));
    const bool wasDirectory = fs::is_directory(file);
    // Taken before the open, which moves the file away. A directory has no bytes of its own, so
    // its inner file is compared instead.
    const std::string original = wasDirectory ? std::string() : ReadBytes(file);

    PrefsOpenResult opened = PrefsStore::Open(file);
    ASSERT_EQ(opened.status, OpenStatus::Recovered) << opened.message;
    EXPECT_TRUE(log->Contains("PREFS: ")) << opened.message;
    EXPECT_NE(opened.message.find("moved it aside"), std::string::npos) << opened.message;
    // The fresh store must be empty even where the old rows could still be read, as with the
    // unknown version.
    EXPECT_FALSE(opened.store->HasKey("SavePro"));

    const std::vector<fs::path> aside = AsideFiles(file);
    ASSERT_EQ(aside.size(), 1u);
    if (wasDirectory) {
        EXPECT_EQ(ReadBytes(aside[0] / "inside"), "keep me");
    } else {
        EXPECT_EQ(ReadBytes(aside[0]), original) << "the damaged file must be kept as it was";
    }

    opened.store->SetInt("SavePro", 9);
    EXPECT_TRUE(opened.store->Save());
    opened.store.reset();
    // OpenOk expects status Ok, not Recovered: the replacement is an ordinary store and the
    // recovery does not repeat.
    auto reopened = OpenOk();
    EXPECT_EQ(reopened->GetInt("SavePro"), 9);
}

INSTANTIATE_TEST_SUITE_P(Prefs, PrefsDamagedFile, ::testing::ValuesIn(kDamageCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

using PrefsRecovery = PrefsFileTest;

TEST_F(PrefsRecovery, SecondDamageIsKeptBesideTheFirstInsteadOfReplacingIt) {
    WriteBytes(file, "first");
    // The result is a temporary, so the fresh store is closed by the end of this statement, before
    // its file is removed.
    ASSERT_EQ(PrefsStore::Open(file).status, OpenStatus::Recovered);
    fs::remove(file);
    WriteBytes(file, "second");
    ASSERT_EQ(PrefsStore::Open(file).status, OpenStatus::Recovered);
    std::vector<std::string> contents;
    for (const fs::path& p : AsideFiles(file)) contents.push_back(ReadBytes(p));
    // Any order will do, since a directory listing has none. The two recoveries come moments
    // apart, so names taken from a coarse clock alone could collide.
    EXPECT_THAT(contents, ::testing::UnorderedElementsAre("first", "second"));
}

TEST_F(PrefsRecovery, EmptyFileIsANewStoreNotDamage) {
    WriteBytes(file, "");
    PrefsOpenResult opened = PrefsStore::Open(file);
    // SQLite itself takes a zero-length file for an empty database, so there is nothing to rescue.
    EXPECT_EQ(opened.status, OpenStatus::Ok) << opened.message;
    EXPECT_TRUE(AsideFiles(file).empty());
    EXPECT_TRUE(opened.store->IsPersistent());
}

TEST_F(PrefsRecovery, FolderThatCannotBeCreatedGivesAWorkingMemoryOnlyStore) {
    // A plain file in the folder's place stops even root from creating the folder, so unlike the
    // permission tests this one needs no child process.
    WriteBytes(folder.Path() / "plain", "a file where a folder should be");
    PrefsOpenResult opened = PrefsStore::Open(folder.Path() / "plain" / "prefs.sqlite");
    EXPECT_EQ(opened.status, OpenStatus::MemoryOnly) << opened.message;
    EXPECT_TRUE(log->Contains("PREFS: ")) << opened.message;
    EXPECT_FALSE(opened.store->IsPersistent());
    opened.store->SetInt("SavePhysical", 4);
    EXPECT_EQ(opened.store->GetInt("SavePhysical"), 4);
    // The store works in memory, but Save must not claim that the value reached a file.
    EXPECT_FALSE(opened.store->Save());
}

// Permissions do not stop root: the store is opened by a child running as an ordinary user.
constexpr auto kReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;

// Only text comes back from the child, so status and value are joined, as in "MemoryOnly
// SavePro=3". A key that is absent reads as 0.
std::string OpenedAsOrdinaryUser(const fs::path& file, const char* key) {
    return AsOrdinaryUser([&] {
        PrefsOpenResult opened = PrefsStore::Open(file);
        return std::string(ToString(opened.status)) + " " + key + "=" + std::to_string(opened.store->GetInt(key));
    });
}

TEST_F(PrefsRecovery, DamagedFileInAReadOnlyFolderIsLeftInPlace) {
    WriteBytes(file, "garbage");
    // Renaming a file needs write permission on its folder, so the damaged file cannot be moved
    // aside here.
    fs::permissions(folder.Path(), kReadOnlyFolder);
    EXPECT_EQ(OpenedAsOrdinaryUser(file, "SavePro"), "MemoryOnly SavePro=0");
    fs::permissions(folder.Path(), fs::perms::owner_all);
    // The same bytes under the same name: the file was neither moved nor overwritten.
    EXPECT_EQ(ReadBytes(file), "garbage");
}

TEST_F(PrefsRecovery, UnreadableFileIsMovedAside) {
    WriteGoodStore(file);
    fs::remove(fs::path(file.string() + ".lock"));  // the child makes its own
    fs::permissions(file, fs::perms::none);
    // The child may write in the folder but not read the file, so moving it aside is possible even
    // though opening it is not.
    fs::permissions(folder.Path(), fs::perms::all);
    // The file holds SavePro=3, yet 0 is expected, because the fresh store starts empty.
    EXPECT_EQ(OpenedAsOrdinaryUser(file, "SavePro"), "Recovered SavePro=0");
    EXPECT_EQ(AsideFiles(file).size(), 1u);
}

// The game's own file is in WAL mode, which SQLite cannot read without making a shared-memory
// file beside it: in a folder the game may not write, the saved game must still be shown.
TEST_F(PrefsRecovery, SavedGameInAReadOnlyFolderIsReadAsItIs) {
    const struct {
        const char* what;
        bool commitLeftInTheLog;  // the last run was killed before SQLite folded its log in
        const char* expected;
    } cases[] = {
        {"closed cleanly", false, "MemoryOnly SavePro=3"},
        {"killed with a commit in the log", true, "MemoryOnly SavePro=7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The store is made in source, and only chosen files are copied to data, so no
        // shared-memory file is there to help the child.
        TempFolder source, data;
        const fs::path saved = source.Path() / "prefs.sqlite";
        WriteGoodStore(saved);
        const fs::path store = data.Path() / "prefs.sqlite";
        fs::copy_file(saved, store);
        if (c.commitLeftInTheLog) {
            // A writer that never checkpoints; its files are copied while it is open, as a kill
            // would leave them.
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(saved.c_str(), &db), SQLITE_OK);
            // Without automatic checkpoints the 7 stays in the log while the main file still says
            // 3, so reading 7 back proves that the log was used.
            ASSERT_EQ(sqlite3_exec(db,
                                   "PRAGMA wal_autocheckpoint=0; "
                                   "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES('SavePro', 'int', 7);",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
            // The copies must be made before sqlite3_close, because closing the last connection
            // folds the log into the database and removes it. The first copy is overwritten so
            // that database and log belong together.
            fs::copy_file(saved, store, fs::copy_options::overwrite_existing);
            fs::copy_file(fs::path(saved.string() + "-wal"), fs::path(store.string() + "-wal"));
            sqlite3_close(db);
            // With an empty log the case would no longer test a commit left behind.
            ASSERT_GT(fs::file_size(fs::path(store.string() + "-wal")), 0u);
        }
        // Bytes 18 and 19 of a SQLite header hold the write and read format versions; 2 in both
        // means WAL.
        ASSERT_EQ(ReadBytes(store).substr(18, 2), std::string("\x02\x02")) << "the file is in WAL mode";
        // Comes last, since the copies above need to write to the folder.
        fs::permissions(data.Path(), kReadOnlyFolder);
        EXPECT_EQ(OpenedAsOrdinaryUser(store, "SavePro"), c.expected);
        // The data was read without leaving a shared-memory file beside it.
        EXPECT_FALSE(fs::exists(fs::path(store.string() + "-shm")));
    }
}

}  // namespace
}  // namespace engine::test
