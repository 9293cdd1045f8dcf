// The advisory lock that keeps two running copies of the game off one settings file.
// It is an flock on "<file>.lock" beside the store, held for the store's whole life; the kernel
// drops it when the process dies, so a killed game never leaves a stale lock behind.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace engine::detail {

class PrefsFileLock;

enum class LockOutcome {
    Acquired,
    HeldElsewhere,  // another process (or another store in this one) holds it
    Unavailable,    // the lock file cannot be created or locked at all
};

struct LockAttempt {
    std::unique_ptr<PrefsFileLock> lock;  // set only when Acquired
    LockOutcome outcome = LockOutcome::Unavailable;
    std::string detail;                   // why not, for the log line
};

class PrefsFileLock {
public:
    static LockAttempt Acquire(const std::filesystem::path& lockFile);
    ~PrefsFileLock();
    PrefsFileLock(const PrefsFileLock&) = delete;
    PrefsFileLock& operator=(const PrefsFileLock&) = delete;

private:
    explicit PrefsFileLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine::detail
