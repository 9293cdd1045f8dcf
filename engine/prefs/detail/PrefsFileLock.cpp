#include "engine/prefs/detail/PrefsFileLock.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine::detail {
namespace {

// The holder writes its pid into the lock file so that the one refused can say who holds it.
void WritePid(int fd) {
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0) return;
    [[maybe_unused]] ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
}

std::string ReadPid(int fd) {
    char buffer[32] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    std::string_view text(buffer, n > 0 ? static_cast<size_t>(n) : 0);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return {};
    return std::string(text);
}

}  // namespace

LockAttempt PrefsFileLock::Acquire(const std::filesystem::path& lockFile) {
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return {nullptr, LockOutcome::Unavailable,
                "cannot create lock file \"" + lockFile.string() + "\": " + std::strerror(errno)};
    }
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        std::string detail;
        if (error == EWOULDBLOCK) {
            const std::string pid = ReadPid(fd);
            detail = pid.empty() ? "held by another running copy of the game"
                                 : "held by another running copy of the game (process " + pid + ")";
        } else {
            detail = "cannot lock \"" + lockFile.string() + "\": " + std::strerror(error);
        }
        ::close(fd);
        return {nullptr, error == EWOULDBLOCK ? LockOutcome::HeldElsewhere : LockOutcome::Unavailable,
                std::move(detail)};
    }
    WritePid(fd);
    return {std::unique_ptr<PrefsFileLock>(new PrefsFileLock(fd)), LockOutcome::Acquired, {}};
}

PrefsFileLock::~PrefsFileLock() {
    // Closing the descriptor releases the flock. The file stays: deleting it would race with a
    // copy that opened it a moment ago and would then lock an unlinked file.
    ::close(fd_);
}

}  // namespace engine::detail
