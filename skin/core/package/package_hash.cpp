/*
 * Gives the store its 32-bit hash of a byte range and scrambles 32-bit words in place with a key.
 */
#include "skin/core/package/package_hash.h"

#include <cstring>

std::uint32_t package_hash_range(const void* data, std::size_t length) {
    if (data == nullptr)
        return 0;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::uint32_t h = 0;
    // The bytes 1, 2 give 0 * 31 + 2 + 1 = 3, then 3 * 31 + 1 + 1 = 95.
    for (std::size_t i = length; i > 0; --i)
        h = h * 31u + bytes[i - 1] + 1u;
    return h;
}

void xor_words(void* data, std::size_t count, std::uint32_t key) {
    if (data == nullptr)
        return;
    auto* bytes = static_cast<std::uint8_t*>(data);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t word;
        std::memcpy(&word, bytes + i * 4, 4);
        word ^= key;
        std::memcpy(bytes + i * 4, &word, 4);
    }
}
