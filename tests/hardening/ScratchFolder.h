// A temporary folder for one test's runs: data folders, scripts, copies of the resources. It is
// removed at the end unless the test failed; then its path is printed so that the logs, stores
// and outputs of the runs can be looked at.
#pragma once
#include <filesystem>
#include <string>

namespace hardening {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    std::filesystem::path Write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path path_;
};

}  // namespace hardening
