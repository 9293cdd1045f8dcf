// What the harnesses share: a check that stops the run (so libFuzzer keeps the input) with a
// message, and the setup that keeps the readers' log lines off the terminal.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"

namespace fuzz {

// An invariant of the reader broke: a fault as real as a crash.
[[noreturn]] inline void Fail(const char* condition, const char* file, int line, const std::string& detail) {
    std::fprintf(stderr, "\n==FUZZ CHECK FAILED== %s\n  at %s:%d\n  %s\n", condition, file, line, detail.c_str());
    std::abort();
}

// The readers log every problem they meet; building the lines is part of what is tested, writing
// them would only slow the run down.
inline void SilenceLog() { engine::Debug::ClearSinks(); }

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz

#define FUZZ_CHECK(condition, detail)                                             \
    do {                                                                          \
        if (!(condition)) ::fuzz::Fail(#condition, __FILE__, __LINE__, (detail)); \
    } while (0)
