#pragma once
// Byte layouts of the skin package: the container header, the store directory and the 40-byte slots.
// These structs are copied to and from package bytes as they are, so every field is a little-endian
// 32-bit word at a fixed offset.
#include <cstddef>
#include <cstdint>

constexpr std::uint32_t package_format_tag = 0x77EE8B2C;
constexpr char package_magic[4] = {'K', 'V', 'R', '!'};
constexpr std::uint32_t package_default_capacity = 4096;
constexpr std::size_t package_name_size = 256;

#pragma pack(push, 1)
struct PackageHeader {
    char magic[4];
    std::uint32_t format_tag;
    std::uint32_t payload_hash; // hash of the stored payload XOR the key hash
    std::uint32_t compressed;   // 1: LZMA, 0: plain
    std::uint32_t plain_length;
    std::uint8_t lzma_properties[8]; // the 5 property bytes, then zeros
    std::uint32_t stored_length;     // the payload starts right after the header
};

struct PackageDirectory {
    std::uint32_t table_hash;
    std::uint32_t read_only;
    std::uint32_t reserved;
    std::uint32_t name_hash;
    std::uint8_t name[package_name_size]; // zero-padded
    std::uint32_t used_count;
    std::uint32_t capacity;
};

struct PackageEntry {
    std::uint32_t id; // the slot's own number when used, 0 when free
    std::uint32_t read_count;
    std::uint32_t is_protected;
    std::uint32_t value_hash;
    std::uint32_t name_hash;   // over the name and its zero byte; 0 without a name
    std::uint32_t name_length; // with the zero byte; 0 without a name
    std::uint32_t name_offset; // from the start of the saved data area
    std::uint32_t user_value;
    std::uint32_t value_length;
    std::uint32_t value_offset;
};
#pragma pack(pop)

static_assert(sizeof(PackageHeader) == 32, "container header is 32 bytes");
static_assert(offsetof(PackageHeader, lzma_properties) == 20, "properties at offset 20");
static_assert(offsetof(PackageHeader, stored_length) == 28, "stored length at offset 28");
static_assert(sizeof(PackageDirectory) == 280, "directory is 280 bytes");
static_assert(offsetof(PackageDirectory, used_count) == 272, "used count at offset 272");
static_assert(sizeof(PackageEntry) == 40, "a slot is 40 bytes");
