// The SQLite file behind a settings store: checks a file before trusting it, loads every row,
// and commits a batch of changes in one transaction.
//
// Durability: the file runs in WAL mode with synchronous=NORMAL. A commit is in the WAL (in the
// kernel's page cache) before Commit returns, so it survives the game being killed at any point;
// a power cut may lose the last commits but never leaves a file that cannot be opened. That trade
// keeps a flush well under a frame's time on phones, whose fsync can take tens of milliseconds.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/PrefsValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine::detail {

class PrefsDatabase;

enum class DatabaseProblem {
    None,
    Damaged,   // not a settings store of ours (or unreadable): it must be moved aside
    Unusable,  // may well be sound, but cannot be written here (read-only, I/O error): leave it
};

struct DatabaseOpen {
    std::unique_ptr<PrefsDatabase> database;  // set only by OpenWritable, and only without problem
    PrefsMap values;                          // the rows, when there is no problem
    DatabaseProblem problem = DatabaseProblem::None;
    std::string detail;                       // what is wrong, for the log line
};

class PrefsDatabase {
public:
    // Opens the file for writing, creating it when absent or empty.
    static DatabaseOpen OpenWritable(const std::filesystem::path& file);
    // Reads the rows without writing anything (the file belongs to another process, or its
    // folder is read-only). An absent file reads as no rows.
    static DatabaseOpen ReadSnapshot(const std::filesystem::path& file);

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // One transaction: empties the table when clearAll is set, then writes each dirty key as it
    // stands in values (a dirty key absent from values is deleted). On failure the file keeps
    // its previous contents and error says why.
    bool Commit(bool clearAll, const PrefsMap& values, const PrefsKeySet& dirtyKeys, std::string* error);

private:
    explicit PrefsDatabase(sqlite3* db);
    bool Prepare(std::string* error);
    bool Exec(const char* sql, std::string* error);

    sqlite3* db_;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
};

}  // namespace engine::detail
