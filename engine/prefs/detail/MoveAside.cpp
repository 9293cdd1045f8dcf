#include "engine/prefs/detail/MoveAside.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine::detail {
namespace {

std::string LocalTimestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// A WAL left beside the file would be replayed into the fresh store created at the old path, so
// the side files travel with their database.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

}  // namespace

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string* error) {
    const std::string stamp = ".damaged-" + LocalTimestamp();
    std::filesystem::path aside;
    std::error_code ec;
    for (int attempt = 1;; ++attempt) {
        aside = WithSuffix(file, attempt == 1 ? stamp : stamp + "-" + std::to_string(attempt));
        const bool taken = std::filesystem::symlink_status(aside, ec).type() != std::filesystem::file_type::not_found;
        if (!taken) break;
        if (attempt == 1000) {
            *error = "no free name beside it";
            return std::nullopt;
        }
    }
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        *error = ec.message();
        return std::nullopt;
    }
    for (const char* side : kSideFiles) {
        const std::filesystem::path from = WithSuffix(file, side);
        if (std::filesystem::symlink_status(from, ec).type() == std::filesystem::file_type::not_found) continue;
        std::filesystem::rename(from, WithSuffix(aside, side), ec);
        // A side file that stays behind would corrupt the new store: remove it rather than keep it.
        if (ec) std::filesystem::remove(from, ec);
    }
    return aside;
}

}  // namespace engine::detail
