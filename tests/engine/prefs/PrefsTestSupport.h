// Shared by the settings store tests: a fresh folder per test and small file helpers.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Debug.h"
#include "engine/prefs/PrefsStore.h"

namespace engine::test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "prefs-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        // A test may have taken permissions away; give them back so the folder can go.
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        }
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs `body` in a child process as an ordinary user ("nobody" when we are root, as CI is), for
// whom file permissions hold; root reads and writes everything. The child's answer comes back
// as text. The child ends with _exit: nothing of this process (the test's files) is torn down
// twice. Folders the child must reach need permissions for others.
inline std::string AsOrdinaryUser(const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    const pid_t pid = ::fork();
    if (pid < 0) return "no fork";
    if (pid == 0) {
        ::close(fds[0]);
        std::string answer;
        constexpr uid_t kNobody = 65534;
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            answer = "cannot drop privileges";
        else
            answer = body();
        [[maybe_unused]] ssize_t written = ::write(fds[1], answer.data(), answer.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string answer;
    char buffer[512];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) return "the child ended with status " + std::to_string(status) + ": " + answer;
    return answer;
}

// Each test gets its own folder, a store path inside it and a capture of the log.
class PrefsFileTest : public ::testing::Test {
protected:
    std::unique_ptr<PrefsStore> OpenOk() {
        PrefsOpenResult opened = PrefsStore::Open(file);
        EXPECT_EQ(opened.status, OpenStatus::Ok) << opened.message;
        return std::move(opened.store);
    }

    TempFolder folder;
    std::filesystem::path file = folder.Path() / "prefs.sqlite";
    ScopedLogCapture log;
};

}  // namespace engine::test
