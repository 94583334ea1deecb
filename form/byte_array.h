#pragma once
// Byte arrays in the system's layout: a 32-bit marker (1), the 32-bit length, then the bytes. Every
// embedded picture and package travels as one (see cmake/embed.cmake).
#include <cstdint>
#include <cstring>
#include <vector>

// The bytes in place, and their number.
inline const std::uint8_t* byte_array_data(const std::uint8_t* array) {
    return array + 8;
}
inline std::uint32_t byte_array_length(const std::uint8_t* array) {
    std::uint32_t length = 0;
    std::memcpy(&length, array + 4, sizeof length);
    return length;
}

inline std::vector<std::uint8_t> byte_array_bytes(const std::uint8_t* array) {
    std::uint32_t length = 0;
    std::memcpy(&length, array + 4, sizeof length);
    return std::vector<std::uint8_t>(array + 8, array + 8 + length);
}
