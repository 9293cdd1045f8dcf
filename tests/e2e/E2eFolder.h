// A fresh temporary folder for one test's runs of the game: data folders, scripts, copies of the
// resources. The end-to-end and the hardening tests use it.
#pragma once
#include <filesystem>
#include <string>

namespace e2e {

// A temporary folder, removed at the end unless the test failed (then its path is printed so
// that the log, the store and the analytics of the run can be looked at).
class E2eFolder {
public:
    E2eFolder();
    ~E2eFolder();
    E2eFolder(const E2eFolder&) = delete;
    E2eFolder& operator=(const E2eFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // A file in it (folders on the way are made).
    std::filesystem::path Write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path path_;
};

}  // namespace e2e
