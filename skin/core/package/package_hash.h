#pragma once
// The store's 32-bit hash and the word scrambling of the container.
#include <cstddef>
#include <cstdint>
#include <vector>

// h := h * 31 + byte + 1 for every byte from the last to the first, wrapping; empty gives 0.
std::uint32_t package_hash_range(const void* data, std::size_t length);
inline std::uint32_t package_hash(const std::vector<std::uint8_t>& bytes) {
    return package_hash_range(bytes.data(), bytes.size());
}

// XORs count consecutive 32-bit words at data with key; applying it twice restores the bytes.
void xor_words(void* data, std::size_t count, std::uint32_t key);
