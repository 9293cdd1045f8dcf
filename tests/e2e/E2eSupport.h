// What the end-to-end runs share: the command line of a headless run and readers of what a run
// leaves in its data folder.
#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

// A headless run with a fixed seed, its own data folder and the wall clock started at `clock`.
std::vector<std::string> HeadlessArgs(const std::filesystem::path& dataDir, const std::string& clock);

// Lines of the analytics file: (param, level) of each event, in order.
std::vector<std::pair<std::string, std::string>> AnalyticsEvents(const std::filesystem::path& dataDir);

}  // namespace e2e
