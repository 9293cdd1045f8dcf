/*
 * Makes a uniquely named folder under TMPDIR, or /tmp when that is unset or empty, and deletes it
 * in the destructor unless the current test has failed. If mkdtemp fails, path_ stays empty and
 * the destructor does nothing.
 */
#include "E2eFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace e2e {

namespace fs = std::filesystem;

E2eFolder::E2eFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = (fs::path(tmp && *tmp ? tmp : "/tmp") / "sniper-e2e-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs the string's own writable buffer.
    if (char* made = mkdtemp(pattern.data())) path_ = made;
    EXPECT_FALSE(path_.empty()) << "cannot make a temporary folder from " << pattern;
}

E2eFolder::~E2eFolder() {
    if (path_.empty()) return;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    if (test && test->result()->Failed()) {
        std::printf("E2E: the failed run's files are kept in %s\n", path_.c_str());
        return;
    }
    std::error_code ec;
    // A read-only copy left by a test must not stop the clean-up.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

fs::path E2eFolder::Write(const std::string& name, const std::string& text) const {
    const fs::path file = path_ / name;
    fs::create_directories(file.parent_path());
    // The unnamed stream is closed at the end of this statement, so the text is written before the
    // path is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

}  // namespace e2e
