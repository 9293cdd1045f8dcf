/*
 * Makes a uniquely named folder on construction, writes test files below it, and on destruction
 * lets the gtest result decide whether to delete it.
 */
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace hardening {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp; mkdtemp overwrites the X's in place, so the
    // string must be writable.
    std::string pattern = (fs::path(tmp && *tmp ? tmp : "/tmp") / "sniper-hardening-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) path_ = made;
    EXPECT_FALSE(path_.empty()) << "cannot make a temporary folder from " << pattern;
}

ScratchFolder::~ScratchFolder() {
    if (path_.empty()) return;
    // Null when no test is running; the folder is then removed.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    if (test && test->result()->Failed()) {
        std::printf("HARDENING: the failed test's files are kept in %s\n", path_.c_str());
        return;
    }
    std::error_code ec;
    // A read-only copy left by a test must not stop the clean-up.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    // Errors go into ec because an exception leaving a destructor would terminate the run.
    fs::remove_all(path_, ec);
}

fs::path ScratchFolder::Write(const std::string& name, const std::string& text) const {
    const fs::path file = path_ / name;
    // Lets name hold subfolders, as in "a/b.txt": ofstream creates no folders itself.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

}  // namespace hardening
