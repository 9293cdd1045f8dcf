/*
 * Keeps settings in an in-memory map and writes the changes to a database file on request. Open
 * takes a lock file first, then opens the database; a damaged file is moved aside and replaced by
 * an empty one, and where no writable database can be had the store works from memory alone.
 * Getters read only the map. Setters and deletes change the map and note what is pending, and Save
 * or the destructor commits it. A null database_ is what marks a memory-only store.
 */
#include "engine/prefs/PrefsStore.h"

#include <cassert>
#include <cmath>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/detail/MoveAside.h"
#include "engine/prefs/detail/PrefsDatabase.h"
#include "engine/prefs/detail/PrefsFileLock.h"
#include "engine/prefs/detail/PrefsJson.h"

namespace engine {
namespace {

using detail::DatabaseOpen;
using detail::DatabaseProblem;
using detail::LockOutcome;
using detail::PrefsDatabase;
using detail::PrefsFileLock;

constexpr const char* kMemoryOnlyNote = "settings this session are kept in memory only";

std::string Quote(const std::filesystem::path& file) {
    std::string quoted = "\"";
    quoted += file.string();
    quoted += '"';
    return quoted;
}

std::string KeyCount(std::size_t n) { return std::to_string(n) + (n == 1 ? " key" : " keys"); }

// What a memory-only store can still show the player: the file's rows, read without writing.
PrefsMap SeedFrom(const std::filesystem::path& file, std::string* message) {
    // The snapshot needs no lock, so this also works while another process holds the file. A
    // failed read adds its reason to the message and yields an empty map; the open itself still
    // succeeds.
    DatabaseOpen snapshot = PrefsDatabase::ReadSnapshot(file);
    if (snapshot.problem != DatabaseProblem::None) {
        *message += "; its contents could not be read (it " + snapshot.detail + ")";
        return {};
    }
    if (!snapshot.values.empty()) *message += " (" + KeyCount(snapshot.values.size()) + " read from it)";
    return std::move(snapshot.values);
}

// A missing file returns false, because opening it is how a new store gets created. Links are
// followed, so a link to a regular file counts as regular. A directory returns true.
bool IsNonFile(const std::filesystem::path& file) {
    std::error_code ec;
    const auto type = std::filesystem::status(file, ec).type();
    return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular;
}

}  // namespace

const char* ToString(OpenStatus status) {
    switch (status) {
        case OpenStatus::Ok: return "Ok";
        case OpenStatus::Recovered: return "Recovered";
        case OpenStatus::HeldByOtherProcess: return "HeldByOtherProcess";
        case OpenStatus::MemoryOnly: return "MemoryOnly";
    }
    return "?";
}

PrefsOpenResult PrefsStore::Open(const std::filesystem::path& file) {
    assert(!file.empty() && "PrefsStore::Open needs a file; use CreateMemoryOnly for a store without one");
    PrefsOpenResult result;
    // Each path out of Open ends here exactly once: it adds the prefix, logs the message and moves
    // the result out, leaving the captured one empty.
    const auto finish = [&](OpenStatus status, std::string message, std::unique_ptr<PrefsStore> store) {
        result.status = status;
        result.message = "PREFS: " + std::move(message);
        result.store = std::move(store);
        Debug::Log(result.message);
        return std::move(result);
    };
    // Passes neither database nor lock, so nothing this store does later can write to the file.
    // The path is kept all the same.
    const auto memoryOnly = [&](OpenStatus status, std::string message, PrefsMap seed) {
        std::unique_ptr<PrefsStore> store(new PrefsStore(file, nullptr, nullptr, std::move(seed)));
        return finish(status, std::move(message), std::move(store));
    };

    std::error_code ec;
    // The error code selects the overload that does not throw. It is not examined: Open goes on to
    // the lock step either way.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

    // Appends to the full name, so "prefs.db" is guarded by "prefs.db.lock" next to it.
    std::filesystem::path lockFile = file;
    lockFile += ".lock";
    // Must come before the writable open and the move aside below, so that two processes do not
    // change the same file.
    detail::LockAttempt lock = PrefsFileLock::Acquire(lockFile);
    if (lock.outcome != LockOutcome::Acquired) {
        // Nothing writable is opened: the file belongs to the holder, or cannot be ours at all.
        const bool held = lock.outcome == LockOutcome::HeldElsewhere;
        std::string message = held ? Quote(file) + " is " + lock.detail + "; this copy keeps its settings in memory only"
                                   : "cannot use " + Quote(file) + ": " + lock.detail + "; " + kMemoryOnlyNote;
        PrefsMap seed = SeedFrom(file, &message);
        return memoryOnly(held ? OpenStatus::HeldByOtherProcess : OpenStatus::MemoryOnly, std::move(message),
                          std::move(seed));
    }

    DatabaseOpen opened;
    if (IsNonFile(file)) {
        // Treated like a damaged database, so it takes the move-aside path and is never handed to
        // OpenWritable.
        opened.problem = DatabaseProblem::Damaged;
        opened.detail = "is not a regular file";
    } else {
        opened = PrefsDatabase::OpenWritable(file);
    }
    // Moves the lock and the database into the store, which then holds both for its lifetime. It
    // can therefore run only once per Open.
    const auto persistent = [&](OpenStatus status, std::string message, DatabaseOpen& from) {
        std::unique_ptr<PrefsStore> store(
            new PrefsStore(file, std::move(from.database), std::move(lock.lock), std::move(from.values)));
        return finish(status, std::move(message), std::move(store));
    };

    if (opened.problem == DatabaseProblem::None)
        return persistent(OpenStatus::Ok, "opened " + Quote(file) + " (" + KeyCount(opened.values.size()) + ")", opened);

    // Unlike a damaged file, this one stays where it is; its rows are shown if a read-only
    // snapshot still works.
    if (opened.problem == DatabaseProblem::Unusable) {
        std::string message = Quote(file) + " " + opened.detail + "; " + kMemoryOnlyNote;
        PrefsMap seed = SeedFrom(file, &message);
        return memoryOnly(OpenStatus::MemoryOnly, std::move(message), std::move(seed));
    }

    // The lock is still held in this function while the file is renamed and its replacement
    // created.
    std::string asideError;
    const std::optional<std::filesystem::path> aside = detail::MoveAside(file, &asideError);
    if (!aside) {
        return memoryOnly(OpenStatus::MemoryOnly,
                          Quote(file) + " " + opened.detail + " and cannot be moved aside (" + asideError + "); " +
                              kMemoryOnlyNote,
                          {});
    }
    const std::string damaged = Quote(file) + " " + opened.detail + "; moved it aside to " + Quote(*aside);
    // The path is free now, so the same call that failed on the damaged file starts a new, empty
    // database.
    DatabaseOpen fresh = PrefsDatabase::OpenWritable(file);
    if (fresh.problem != DatabaseProblem::None) {
        return memoryOnly(OpenStatus::MemoryOnly,
                          damaged + " but cannot create a new store (it " + fresh.detail + "); " + kMemoryOnlyNote, {});
    }
    return persistent(OpenStatus::Recovered, damaged + " and started an empty store", fresh);
}

std::unique_ptr<PrefsStore> PrefsStore::CreateMemoryOnly() {
    return std::unique_ptr<PrefsStore>(new PrefsStore({}, nullptr, nullptr, {}));
}

PrefsStore::PrefsStore(std::filesystem::path file, std::unique_ptr<detail::PrefsDatabase> database,
                       std::unique_ptr<detail::PrefsFileLock> lock, PrefsMap values)
    : file_(std::move(file)), lock_(std::move(lock)), database_(std::move(database)), values_(std::move(values)) {}

// Uninstalls itself first, so PlayerPrefs is not left with a pointer to a dying store. Pending
// changes are then saved while the database is open. The database closes before the lock is
// released; otherwise another process could take the file while it is still in use here.
PrefsStore::~PrefsStore() {
    PlayerPrefs::Forget(this);
    if (database_ && HasPendingChanges() && !Save())
        Debug::Log("PREFS: changes to " + Quote(file_) + " could not be saved at shutdown and are lost");
    database_.reset();
    lock_.reset();
}

// Replaces any earlier value together with its type, and marks the key as pending even when the
// value is the same as before.
void PrefsStore::Put(std::string_view key, PrefsValue value) {
    values_.insert_or_assign(std::string(key), std::move(value));
    dirtyKeys_.emplace(key);
}

void PrefsStore::SetInt(std::string_view key, std::int32_t value) { Put(key, value); }

void PrefsStore::SetFloat(std::string_view key, float value) {
    // Neither SQLite (NaN becomes NULL) nor JSON can hold these; refusing keeps every store
    // readable and exportable.
    if (!std::isfinite(value)) {
        Debug::Log("PREFS: SetFloat(\"" + std::string(key) + "\") refused a value that is not finite; the key is unchanged");
        return;
    }
    Put(key, value);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

// A value of another type counts as missing, with no conversion: after SetFloat("volume", 0.5f),
// GetInt("volume", 7) returns 7. The float and string getters follow the same rule.
std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto found = values_.find(key);
    const auto* value = found == values_.end() ? nullptr : std::get_if<std::int32_t>(&found->second);
    return value ? *value : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto found = values_.find(key);
    const auto* value = found == values_.end() ? nullptr : std::get_if<float>(&found->second);
    return value ? *value : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = values_.find(key);
    const auto* value = found == values_.end() ? nullptr : std::get_if<std::string>(&found->second);
    return value ? *value : std::string(defaultValue);
}

// True whatever the type, so a key can exist while a getter of another type returns its default.
bool PrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefsStore::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) return;
    values_.erase(found);
    // A pending key with no entry in values_ stands for a deletion when Commit gets both. Deleting
    // an absent key returns earlier and leaves nothing pending.
    dirtyKeys_.emplace(key);
}

// clearAll_ covers all earlier changes, so their keys are dropped. Later writes are pending on top
// of it: DeleteAll, then SetInt("a", 1), leaves clearAll_ set and only "a" in dirtyKeys_.
void PrefsStore::DeleteAll() {
    values_.clear();
    dirtyKeys_.clear();
    clearAll_ = true;
}

// A memory-only store forgets its pending marks and returns false, while the values stay readable.
// With a database, true means that nothing is left to write.
bool PrefsStore::Save() {
    if (!database_) {
        dirtyKeys_.clear();
        clearAll_ = false;
        return false;
    }
    if (!HasPendingChanges()) return true;
    std::string error;
    // On failure the pending marks are left untouched, so the next Save sends the same changes
    // again along with any newer ones.
    if (!database_->Commit(clearAll_, values_, dirtyKeys_, &error)) {
        // One line for the first failure in a row: a retry every few seconds must not flood the log.
        if (failedSaves_++ == 0)
            Debug::Log("PREFS: saving " + Quote(file_) + " failed (" + error + "); the changes stay pending");
        return false;
    }
    // Ends the run of failures, so the next failure is logged again.
    failedSaves_ = 0;
    dirtyKeys_.clear();
    clearAll_ = false;
    ++commits_;
    return true;
}

// Writes the map as it stands, including changes that have not been saved yet.
std::string PrefsStore::ExportJson() const { return detail::WritePrefsJson(values_); }

// The text is parsed completely before anything changes, so a bad import leaves the store as it
// was. Importing {b: 3} into {a: 1, b: 2} gives {b: 3} with Replace and {a: 1, b: 3} otherwise.
// The result is only pending until the next Save.
bool PrefsStore::ImportJson(std::string_view text, std::string* error, ImportMode mode) {
    std::optional<PrefsMap> imported = detail::ReadPrefsJson(text, error);
    if (!imported) return false;
    if (mode == ImportMode::Replace) DeleteAll();
    for (auto& [key, value] : *imported) Put(key, std::move(value));
    return true;
}

}  // namespace engine
