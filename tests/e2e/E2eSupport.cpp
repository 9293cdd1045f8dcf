/*
 * Builds the arguments of a repeatable headless run and reads back the analytics it wrote, one
 * JSON object per line.
 */
#include "E2eSupport.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace e2e {

std::vector<std::string> HeadlessArgs(const std::filesystem::path& dataDir, const std::string& clock) {
    return {"--headless", "--seed", "7", "--clock", clock, "--data-dir", dataDir.string()};
}

std::vector<std::pair<std::string, std::string>> AnalyticsEvents(const std::filesystem::path& dataDir) {
    std::vector<std::pair<std::string, std::string>> events;
    std::ifstream in(dataDir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_discarded() || !event.is_object()) {
            // A broken line stays in the list as an event of its own, so a comparison fails and
            // shows its text.
            events.emplace_back("<not JSON: " + line + ">", "");
            continue;
        }
        auto text = [&](const char* key) {
            // A missing key and a value that is not a string both give "?"; a numeric level 1 does
            // too.
            return event.contains(key) && event[key].is_string() ? event[key].get<std::string>() : std::string("?");
        };
        events.emplace_back(text("param"), text("level"));
    }
    return events;
}

}  // namespace e2e
