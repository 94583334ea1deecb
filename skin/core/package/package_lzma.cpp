/*
 * Packs and unpacks byte vectors through the two LZMA entry pointers, which must be set before
 * either function can succeed. Both clear their output first and fill it only after the library
 * has reported success, so a failed call leaves it empty. The property bytes that compression
 * returns in two words have to be handed back unchanged to unpack the same data.
 */
#include "skin/core/package/package_lzma.h"

#include "skin/core/loader/lzma_module.h"

#include <cstring>
#include <memory>
#include <new>

namespace {
constexpr int sz_ok = 0;
} // namespace

bool lzma_compress_bytes(const std::vector<std::uint8_t>& source, std::uint32_t& properties_1,
                         std::uint32_t& properties_2, std::vector<std::uint8_t>& packed) {
    properties_1 = 0;
    properties_2 = 0;
    packed.clear();
    // The size limit also keeps the doubling below at 128 MiB or less, which fits a 32-bit size.
    if (lzma_compress_entry == nullptr || source.empty() || source.size() > package_max_plain_length)
        return false;
    // Data that does not compress can grow. If even twice the source is too small, the encoder
    // returns an error and the result is false.
    std::vector<std::uint8_t> destination(source.size() * 2);
    std::size_t destination_length = destination.size();
    unsigned char properties[8] = {};
    std::size_t properties_size = sizeof properties;
    const int result =
        lzma_compress_entry(destination.data(), &destination_length, source.data(), source.size(), properties,
                            &properties_size, 5, 1u << 24, 3, 0, 2, 32, 2);
    if (result != sz_ok || destination_length > destination.size())
        return false;
    // Bytes 0 to 3 go to the first word and byte 4 to the low byte of the second; the rest stays
    // zero from the initialiser.
    std::memcpy(&properties_1, properties, 4);
    std::memcpy(&properties_2, properties + 4, 4);
    destination.resize(destination_length);
    packed = std::move(destination);
    return true;
}

bool lzma_uncompress_bytes(const std::vector<std::uint8_t>& source, std::size_t& plain_length,
                           std::uint32_t properties_1, std::uint32_t properties_2,
                           std::vector<std::uint8_t>& plain) {
    plain.clear();
    if (lzma_uncompress_entry == nullptr || source.empty() || plain_length == 0 ||
        plain_length > package_max_plain_length)
        return false;
    // Not zero-filled: the decoder writes what it reports, and a damaged header must not cost a
    // 64 MiB memset.
    std::unique_ptr<std::uint8_t[]> destination(new (std::nothrow) std::uint8_t[plain_length]);
    if (!destination)
        return false;
    unsigned char properties[8];
    std::memcpy(properties, &properties_1, 4);
    std::memcpy(properties + 4, &properties_2, 4);
    // Both lengths are in-out: capacity and input size going in, bytes written and bytes consumed
    // coming back.
    std::size_t destination_length = plain_length;
    std::size_t source_length = source.size();
    const int result = lzma_uncompress_entry(destination.get(), &destination_length, source.data(),
                                             &source_length, properties, sizeof properties);
    // Fewer bytes than announced are accepted, and plain_length then drops to the real count.
    if (result != sz_ok || destination_length > plain_length)
        return false;
    plain.assign(destination.get(), destination.get() + destination_length);
    plain_length = destination_length;
    return true;
}
