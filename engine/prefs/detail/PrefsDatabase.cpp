/*
 * Opens, checks, loads and updates the SQLite file of the settings. OpenWritable and ReadSnapshot
 * both pass the file through Inspect and then LoadRows, and failures come back as a
 * DatabaseProblem that separates bad content from a file that merely cannot be used. Only
 * OpenWritable goes on to create the table and to hand its connection to a PrefsDatabase, whose
 * three prepared statements Commit then reuses. SQLite keeps the last error on the connection, so
 * each failure is turned into text before another call on that connection can replace it.
 */
#include "engine/prefs/detail/PrefsDatabase.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace engine::detail {
namespace {

// Marks the file as ours, so that another program's SQLite database found at our path is
// recognised as foreign instead of being written into.
constexpr int kApplicationId = 0x534E5052;  // "SNPR"
// Inspect accepts exactly this number, so raising it without a migration step makes existing files
// count as Damaged.
constexpr int kSchemaVersion = 1;

// Compared verbatim with what SQLite keeps in sqlite_master: any other layout is foreign.
// The checks make SQLite itself refuse a row whose value does not match its kind.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs("
    "key TEXT PRIMARY KEY NOT NULL, "
    "kind TEXT NOT NULL CHECK(kind IN ('int','float','text')), "
    "value NOT NULL CHECK("
    "(kind='int' AND typeof(value)='integer' AND value BETWEEN -2147483648 AND 2147483647) OR "
    "(kind='float' AND typeof(value)='real') OR "
    "(kind='text' AND typeof(value)='text'))"
    ") WITHOUT ROWID";

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Closes the handle on every early return. sqlite3_open_v2 can yield a handle even when it fails,
// and that one needs closing too.
struct Connection {
    sqlite3* db = nullptr;
    ~Connection() {
        if (db) sqlite3_close_v2(db);
    }
    sqlite3* Release() { return std::exchange(db, nullptr); }
};

DatabaseOpen Problem(DatabaseProblem problem, std::string detail) {
    DatabaseOpen result;
    result.problem = problem;
    result.detail = std::move(detail);
    return result;
}

// Content errors mean the file is not a store we can trust; anything else (I/O, a full disk,
// permissions) says nothing about the content, so the file is left where it is.
DatabaseOpen SqliteProblem(sqlite3* db, const std::filesystem::path& file, const char* doing) {
    // The low byte is the primary code: SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff gives 11,
    // SQLITE_CORRUPT. A null handle means SQLite could not even allocate the connection.
    const int code = db ? sqlite3_extended_errcode(db) & 0xff : SQLITE_CANTOPEN;
    const std::string message = db ? sqlite3_errmsg(db) : "cannot open";
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
        return Problem(DatabaseProblem::Damaged, "is not a readable settings database (" + message + ")");
    if (code == SQLITE_CANTOPEN || code == SQLITE_PERM || code == SQLITE_AUTH) {
        // SQLite's code does not say why the open failed, so a plain open asks the system. Only
        // EACCES counts as unreadable; a missing file or folder stays Unusable.
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 && errno == EACCES)
            return Problem(DatabaseProblem::Damaged, std::string("cannot be read (") + std::strerror(EACCES) + ")");
        if (fd >= 0) ::close(fd);
    }
    return Problem(DatabaseProblem::Unusable, std::string("cannot be used while ") + doing + " (" + message + ")");
}

Statement PrepareStatement(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return nullptr;
    return Statement(statement);
}

// Runs a statement that yields one value; nullopt when it fails.
std::optional<std::string> QueryText(sqlite3* db, const char* sql) {
    Statement statement = PrepareStatement(db, sql);
    if (!statement) return std::nullopt;
    const int step = sqlite3_step(statement.get());
    // No row is an answer, not a failure: when Inspect looks for a prefs table that does not
    // exist, it gets an empty text, which then fails the layout comparison.
    if (step == SQLITE_DONE) return std::string();
    if (step != SQLITE_ROW) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    return std::string(text ? text : "");
}

std::optional<long long> QueryInt(sqlite3* db, const char* sql) {
    Statement statement = PrepareStatement(db, sql);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int64(statement.get(), 0);
}

// Copies by length, so a text with zero bytes inside survives whole. SQLite returns a null pointer
// for an empty value, which becomes an empty string here.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return bytes ? std::string(bytes, static_cast<size_t>(size)) : std::string();
}

// Reads one row into values; false when the row does not hold what its kind says.
bool LoadRow(sqlite3_stmt* row, PrefsMap& values, std::string* detail) {
    // TEXT affinity leaves a blob as it is, and the table has no typeof check on key, so a blob
    // key is possible and has to be caught here.
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
        *detail = "holds a key that is not text";
        return false;
    }
    // Moved from only on the branches that return true, so the message at the end can still name
    // the key.
    std::string key = ColumnText(row, 0);
    const std::string kind = ColumnText(row, 1);
    const int type = sqlite3_column_type(row, 2);
    if (kind == "int" && type == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(row, 2);
        // Checked before narrowing: 2147483648 does not fit 32 bits and falls through to the
        // bad-value message instead of turning into another number.
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
            values.emplace(std::move(key), static_cast<std::int32_t>(v));
            return true;
        }
    } else if (kind == "float" && type == SQLITE_FLOAT) {
        const double v = sqlite3_column_double(row, 2);
        // A double such as 1e39 is finite but above the largest float, about 3.4e38, and casting
        // it would be undefined.
        if (std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max()) {
            values.emplace(std::move(key), static_cast<float>(v));
            return true;
        }
    } else if (kind == "text" && type == SQLITE_TEXT) {
        values.emplace(std::move(key), ColumnText(row, 2));
        return true;
    }
    *detail = "holds a bad value under key \"" + key + "\" (kind \"" + kind + "\")";
    return false;
}

// SQLite's report spans lines and opens with a banner; a log line must stay one line.
std::string OneLine(std::string text) {
    const std::string banner = "*** in database main ***";
    if (text.rfind(banner, 0) == 0) text.erase(0, banner.size());
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    // The line break after the banner has become a space by now, so it is trimmed along with any
    // others at the front.
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// Fresh: there is no table yet, so OpenWritable creates it and ReadOnly has no rows to read. Ours:
// id, version and layout all matched.
enum class Layout { Fresh, Ours };

// Everything here only reads: a file found foreign must reach the side folder untouched.
DatabaseOpen Inspect(sqlite3* db, const std::filesystem::path& file, Layout* layout) {
    // Opening does not read the file; this first query does, so a file that is not a database at
    // all fails here with SQLITE_NOTADB.
    const std::optional<long long> objects = QueryInt(db, "SELECT count(*) FROM sqlite_master");
    if (!objects) return SqliteProblem(db, file, "reading it");

    // The argument stops the check at the first fault, which is enough to refuse the file. A sound
    // file yields the single row "ok".
    const std::optional<std::string> integrity = QueryText(db, "PRAGMA integrity_check(1)");
    if (!integrity) return SqliteProblem(db, file, "checking it");
    if (*integrity != "ok") return Problem(DatabaseProblem::Damaged, "failed its integrity check (" + OneLine(*integrity) + ")");

    const std::optional<long long> applicationId = QueryInt(db, "PRAGMA application_id");
    const std::optional<long long> schemaVersion = QueryInt(db, "PRAGMA user_version");
    if (!applicationId || !schemaVersion) return SqliteProblem(db, file, "reading its header");
    // Both must be zero: a database with no tables but another program's id goes on to the id
    // check and is refused there.
    if (*objects == 0 && *applicationId == 0) {
        // A new file, or one whose creation was cut short before its first commit.
        *layout = Layout::Fresh;
        return {};
    }
    if (*applicationId != kApplicationId)
        return Problem(DatabaseProblem::Damaged, "is another program's SQLite database, not a settings store");
    // Tested after the id, because user_version has a meaning of its own in another program's
    // file.
    if (*schemaVersion != kSchemaVersion)
        return Problem(DatabaseProblem::Damaged, "has unknown schema version " + std::to_string(*schemaVersion));
    const std::optional<std::string> table =
        QueryText(db, "SELECT sql FROM sqlite_master WHERE type='table' AND name='prefs'");
    if (!table) return SqliteProblem(db, file, "reading its layout");
    // Even a change of spacing in kCreateTable makes existing files fail this comparison.
    if (*table != kCreateTable) return Problem(DatabaseProblem::Damaged, "has an unexpected table layout");
    *layout = Layout::Ours;
    return {};
}

DatabaseOpen LoadRows(sqlite3* db, const std::filesystem::path& file) {
    Statement rows = PrepareStatement(db, "SELECT key, kind, value FROM prefs");
    if (!rows) return SqliteProblem(db, file, "reading its rows");
    DatabaseOpen result;
    int step;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
        if (!LoadRow(rows.get(), result.values, &result.detail)) return Problem(DatabaseProblem::Damaged, result.detail);
    }
    // Any step result but a row ends the loop. Only SQLITE_DONE means the table was read to its
    // end; after a read error the rows so far must not pass for the whole store.
    if (step != SQLITE_DONE) return SqliteProblem(db, file, "reading its rows");
    return result;
}

bool ExecSql(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

}  // namespace

DatabaseOpen PrefsDatabase::OpenWritable(const std::filesystem::path& file) {
    Connection connection;
    // NOMUTEX leaves the connection without a lock of its own, so one thread at a time may use it.
    // For a write-protected file READWRITE can still succeed with a read-only connection, hence
    // the sqlite3_db_readonly test below.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &connection.db, flags, nullptr) != SQLITE_OK)
        return SqliteProblem(connection.db, file, "opening it");
    sqlite3_extended_result_codes(connection.db, 1);
    // The flock keeps other copies of the game away; this only rides out a moment in which a
    // read-only snapshot in another process holds SQLite's own lock.
    sqlite3_busy_timeout(connection.db, 2000);

    Layout layout = Layout::Fresh;
    DatabaseOpen checked = Inspect(connection.db, file, &layout);
    if (checked.problem != DatabaseProblem::None) return checked;
    // Comes after Inspect, so a damaged file is reported as Damaged even when it is also
    // read-only.
    if (sqlite3_db_readonly(connection.db, "main") == 1)
        return Problem(DatabaseProblem::Unusable, "is read-only");

    const std::optional<std::string> journal = QueryText(connection.db, "PRAGMA journal_mode=WAL");
    if (!journal) return SqliteProblem(connection.db, file, "setting its journal");
    // Without WAL (a file system that lacks shared memory) the rollback journal needs FULL to
    // give the same guarantee.
    const char* synchronous = *journal == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL";
    if (!ExecSql(connection.db, synchronous)) return SqliteProblem(connection.db, file, "setting its journal");

    if (layout == Layout::Fresh) {
        // Table, id and version are committed together: a creation cut short leaves a file that
        // Inspect sees as Fresh again, never a table without its id.
        const std::string create = std::string("BEGIN IMMEDIATE;") + kCreateTable + ";" +
                                   "PRAGMA application_id=" + std::to_string(kApplicationId) + ";" +
                                   "PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";COMMIT;";
        if (!ExecSql(connection.db, create.c_str())) {
            // Taken before the ROLLBACK, which would replace the connection's error. sqlite3_exec
            // stops at the first failing statement, so the transaction may still be open.
            DatabaseOpen failed = SqliteProblem(connection.db, file, "creating its table");
            ExecSql(connection.db, "ROLLBACK");
            return failed;
        }
    }

    DatabaseOpen result = LoadRows(connection.db, file);
    if (result.problem != DatabaseProblem::None) return result;
    // From here the PrefsDatabase owns the handle and closes it, also when Prepare fails.
    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(connection.Release()));
    if (!database->Prepare(&result.detail)) return Problem(DatabaseProblem::Unusable, result.detail);
    result.database = std::move(database);
    return result;
}

namespace {

// Reads the rows through a read-only connection to `name` (a path, or a "file:" URI).
DatabaseOpen ReadOnly(const std::string& name, int extraFlags, const std::filesystem::path& file) {
    Connection connection;
    if (sqlite3_open_v2(name.c_str(), &connection.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | extraFlags, nullptr) !=
        SQLITE_OK)
        return SqliteProblem(connection.db, file, "opening it");
    sqlite3_extended_result_codes(connection.db, 1);
    sqlite3_busy_timeout(connection.db, 2000);
    Layout layout = Layout::Fresh;
    DatabaseOpen checked = Inspect(connection.db, file, &layout);
    // A Fresh file has no prefs table to select from, so it returns without a problem and without
    // rows.
    if (checked.problem != DatabaseProblem::None || layout == Layout::Fresh) return checked;
    return LoadRows(connection.db, file);
}

// Escapes the characters that have a meaning in a URI: /data/a#1% becomes
// file:/data/a%231%25?immutable=1. With immutable=1 SQLite takes no locks and needs no
// shared-memory file.
std::string ImmutableUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* kHex = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// A store in WAL mode needs its shared-memory file even to be read, and cannot make it in a
// folder it may not write (a read-only data folder, a full disk). Without a log to fold in, the
// file alone holds every commit and is read as immutable; with one, both are read from a copy
// in the temporary folder.
DatabaseOpen ReadWithoutWriting(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path wal = file.string() + "-wal";
    const bool hasLog = std::filesystem::exists(wal, ec) && std::filesystem::file_size(wal, ec) > 0;
    if (!hasLog) return ReadOnly(ImmutableUri(file), SQLITE_OPEN_URI, file);

    const std::filesystem::path copy =
        std::filesystem::temp_directory_path(ec) / ("sniper-prefs-snapshot-" + std::to_string(::getpid()));
    // A folder left under the same process id would make create_directories return false and the
    // copy count as failed.
    std::filesystem::remove_all(copy, ec);
    DatabaseOpen result = Problem(DatabaseProblem::Unusable, "cannot be copied to be read");
    // The log is copied under the database's new name plus "-wal", where SQLite looks for it. This
    // folder can be written, so an ordinary read-only connection can make its shared-memory file
    // there.
    if (std::filesystem::create_directories(copy, ec) &&
        std::filesystem::copy_file(file, copy / "prefs.sqlite", ec) &&
        std::filesystem::copy_file(wal, copy / "prefs.sqlite-wal", ec)) {
        result = ReadOnly((copy / "prefs.sqlite").string(), 0, file);
    }
    // ReadOnly has closed its connection and result holds the rows, so nothing needs the copy any
    // longer.
    std::filesystem::remove_all(copy, ec);
    return result;
}

}  // namespace

DatabaseOpen PrefsDatabase::ReadSnapshot(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return {};
    if (!std::filesystem::is_regular_file(file, ec)) return Problem(DatabaseProblem::Damaged, "is not a regular file");
    if (std::filesystem::file_size(file, ec) == 0) return {};

    DatabaseOpen snapshot = ReadOnly(file.string(), 0, file);
    // Damaged is final, and only Unusable is worth the second way of reading. If that fails too,
    // the first attempt's message is the one reported.
    if (snapshot.problem != DatabaseProblem::Unusable) return snapshot;
    DatabaseOpen again = ReadWithoutWriting(file);
    return again.problem == DatabaseProblem::None ? std::move(again) : std::move(snapshot);
}

PrefsDatabase::PrefsDatabase(sqlite3* db) : db_(db) {}

// Finalizing a null statement does nothing, which covers a Prepare that stopped partway.
PrefsDatabase::~PrefsDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    sqlite3_finalize(clear_);
    sqlite3_close_v2(db_);
}

bool PrefsDatabase::Prepare(std::string* error) {
    const auto prepare = [&](const char* sql, sqlite3_stmt** statement) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK) return true;
        *error = std::string("cannot prepare its statements (") + sqlite3_errmsg(db_) + ")";
        return false;
    };
    // The && chain stops at the first failure, so error describes that statement. OR REPLACE swaps
    // the whole row, so a key can change its kind.
    return prepare("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", &upsert_) &&
           prepare("DELETE FROM prefs WHERE key = ?1", &erase_) && prepare("DELETE FROM prefs", &clear_);
}

bool PrefsDatabase::Exec(const char* sql, std::string* error) {
    if (ExecSql(db_, sql)) return true;
    *error = sqlite3_errmsg(db_);
    return false;
}

bool PrefsDatabase::Commit(bool clearAll, const PrefsMap& values, const PrefsKeySet& dirtyKeys, std::string* error) {
    const auto run = [&](sqlite3_stmt* statement) {
        const int step = sqlite3_step(statement);
        // Without the reset the statement could not be bound again for the next key. Clearing the
        // bindings drops the pointers into the caller's strings.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (step == SQLITE_DONE) return true;
        *error = sqlite3_errmsg(db_);
        return false;
    };
    const auto write = [&](const std::string& key) {
        const auto found = values.find(key);
        if (found == values.end()) {
            // SQLITE_STATIC means SQLite does not copy the bytes; they belong to dirtyKeys and
            // values, which stay unchanged until run has finished.
            sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            return run(erase_);
        }
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        const PrefsValue& value = found->second;
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            sqlite3_bind_text(upsert_, 2, "int", -1, SQLITE_STATIC);
            sqlite3_bind_int(upsert_, 3, *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            sqlite3_bind_text(upsert_, 2, "float", -1, SQLITE_STATIC);
            // Widening to double is exact, so LoadRow's cast gives back the same float. The value
            // column has no declared type, so 3.0 stays a real and meets the table's check.
            sqlite3_bind_double(upsert_, 3, *f);
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text(upsert_, 2, "text", -1, SQLITE_STATIC);
            sqlite3_bind_text(upsert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        return run(upsert_);
    };

    // IMMEDIATE takes the write lock now, so a busy file fails before anything has been changed.
    if (!Exec("BEGIN IMMEDIATE", error)) return false;
    // Clearing goes first: after a delete-all followed by setting "a", the table is emptied and
    // then "a" is inserted. The other order would erase it.
    bool ok = !clearAll || run(clear_);
    for (auto key = dirtyKeys.begin(); ok && key != dirtyKeys.end(); ++key) ok = write(*key);
    if (ok) ok = Exec("COMMIT", error);
    // After some errors, such as a full disk, SQLite may already have rolled back, and autocommit
    // is on again. ExecSql is used rather than Exec so that error keeps the original cause.
    if (!ok && !sqlite3_get_autocommit(db_)) ExecSql(db_, "ROLLBACK");
    return ok;
}

}  // namespace engine::detail
