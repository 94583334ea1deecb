#pragma once
// LZMA packing of the container payload through the memory-loaded library's entries
// (lzma_compress_entry / lzma_uncompress_entry). Both fail when the library is not mapped.
#include <cstddef>
#include <cstdint>
#include <vector>

// The largest unpacked payload a container may announce; a bigger one is refused before any buffer of
// that size is taken.
constexpr std::size_t package_max_plain_length = 64u << 20;

// Level 5, 16 MiB dictionary, lc 3, lp 0, pb 2, fb 32. The 8 property bytes go to the two words.
bool lzma_compress_bytes(const std::vector<std::uint8_t>& source, std::uint32_t& properties_1,
                         std::uint32_t& properties_2, std::vector<std::uint8_t>& packed);
// plain_length: in, the size of the unpacked bytes; out, what the decoder wrote.
bool lzma_uncompress_bytes(const std::vector<std::uint8_t>& source, std::size_t& plain_length,
                           std::uint32_t properties_1, std::uint32_t properties_2,
                           std::vector<std::uint8_t>& plain);
