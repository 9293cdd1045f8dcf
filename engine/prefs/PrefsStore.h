// The persistent key-value settings store: 32-bit ints, 32-bit floats and texts by text key,
// backed by an SQLite file in the player's data folder.
//
// Writes live in memory (reads see them at once) until Save(), which commits every pending set,
// delete and delete-all in one transaction; the destructor saves too. A key keeps the kind of its
// last write: reading it as another kind gives the default, never a conversion.
//
// Open never fails and never throws. A damaged or foreign file is moved aside (kept, never
// overwritten) and the store starts empty; a file that cannot be written, or that another running
// copy of the game holds, gives a memory-only store. Each case is one "PREFS:" log line and an
// OpenStatus for the caller.
//
// Durability: a commit survives the process being killed at any moment, including during Save;
// a power cut may lose the last commits but leaves a file that opens (WAL, synchronous=NORMAL).
//
// Only the main thread uses a store.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsValue.h"

namespace engine {

namespace detail {
class PrefsDatabase;
class PrefsFileLock;
}  // namespace detail

class PrefsStore;

enum class OpenStatus {
    Ok,                  // the file opened, or was created, and passed its checks
    Recovered,           // the file was damaged: it was moved aside and the store starts empty
    HeldByOtherProcess,  // another running copy holds the file: memory-only, seeded read-only
    MemoryOnly,          // the file can be neither used nor created: memory-only
};

const char* ToString(OpenStatus status);

struct PrefsOpenResult {
    std::unique_ptr<PrefsStore> store;  // never null
    OpenStatus status = OpenStatus::Ok;
    std::string message;                // one line saying what happened, also logged
};

enum class ImportMode {
    Replace,  // the store ends up holding exactly the imported keys (reproducing a save)
    Merge,    // imported keys are set, other keys stay
};

class PrefsStore {
public:
    // ---- Opening
    static PrefsOpenResult Open(const std::filesystem::path& file);
    static std::unique_ptr<PrefsStore> CreateMemoryOnly();
    ~PrefsStore();  // saves pending changes
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // ---- Values
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);  // a NaN or infinity is refused and logged
    void SetString(std::string_view key, std::string_view value);
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // ---- Persistence
    // True when every pending change is in the file. False for a memory-only store, and when the
    // commit failed: the changes stay pending for the next Save.
    bool Save();
    bool IsPersistent() const { return database_ != nullptr; }
    bool HasPendingChanges() const { return clearAll_ || !dirtyKeys_.empty(); }
    int failedSaves() const { return failedSaves_; }  // failed commits since the last one that worked
    // Counts the Saves that wrote to the file, so that a platform that must copy the data folder
    // elsewhere (the browser's storage) knows when there is something new to copy.
    std::uint64_t CommitCount() const { return commits_; }
    const std::filesystem::path& File() const { return file_; }  // empty for CreateMemoryOnly

    // ---- Import and export
    // One JSON object, keys sorted, whose member form carries the kind:
    //   {"NumTime": 3600.0, "SaveMoney": "250", "SavePhysical": 5}
    // text is a JSON string; an int is a JSON integer (no point, no exponent); a float always has
    // a point or an exponent, written with the fewest digits that read back to the same value.
    std::string ExportJson() const;
    // All or nothing: on any bad member the store is unchanged and error names it. Imported
    // values are pending like any other write.
    bool ImportJson(std::string_view text, std::string* error, ImportMode mode = ImportMode::Replace);

private:
    PrefsStore(std::filesystem::path file, std::unique_ptr<detail::PrefsDatabase> database,
               std::unique_ptr<detail::PrefsFileLock> lock, PrefsMap values);
    void Put(std::string_view key, PrefsValue value);

    std::filesystem::path file_;
    std::unique_ptr<detail::PrefsFileLock> lock_;      // declared first: released after the database closes
    std::unique_ptr<detail::PrefsDatabase> database_;  // null: memory-only
    PrefsMap values_;                                  // what reads see, pending writes included
    PrefsKeySet dirtyKeys_;                            // keys changed since the last Save
    bool clearAll_ = false;                            // DeleteAll since the last Save
    int failedSaves_ = 0;
    std::uint64_t commits_ = 0;
};

}  // namespace engine
