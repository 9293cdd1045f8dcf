// Reads a whole binary stream in large blocks (fonts are megabytes; byte-wise reading is slow).
#pragma once
#include <cstdint>
#include <istream>
#include <vector>

namespace engine::detail {

inline std::vector<std::uint8_t> ReadAll(std::istream& in) {
    std::vector<std::uint8_t> bytes;
    constexpr std::size_t kBlock = 1 << 20;
    std::size_t used = 0;
    while (in) {
        bytes.resize(used + kBlock);
        in.read(reinterpret_cast<char*>(bytes.data() + used), static_cast<std::streamsize>(kBlock));
        used += static_cast<std::size_t>(in.gcount());
    }
    bytes.resize(used);
    return bytes;
}

}  // namespace engine::detail
