#pragma once
// Helpers for tests that build, take apart and re-seal skin package containers.
#include "skin/core/package/default_key_hash.h"
#include "skin/core/package/package_hash.h"
#include "skin/core/package/package_layout.h"
#include "skin/core/package/skin_package.h"

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace package_test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes bytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

inline PackageHeader header_of(const Bytes& container) {
    PackageHeader header{};
    std::memcpy(&header, container.data(), sizeof header);
    return header;
}

inline void put_header(Bytes& container, const PackageHeader& header) {
    std::memcpy(container.data(), &header, sizeof header);
}

inline std::uint32_t word_at(const Bytes& data, std::size_t offset) {
    std::uint32_t word;
    std::memcpy(&word, data.data() + offset, 4);
    return word;
}

inline void set_word(Bytes& data, std::size_t offset, std::uint32_t word) {
    std::memcpy(data.data() + offset, &word, 4);
}

// The stored payload of a container, unscrambled (still packed when the container is compressed).
inline Bytes stored_payload_of(const Bytes& container, std::uint32_t key_hash = default_key_hash) {
    Bytes payload(container.begin() + sizeof(PackageHeader), container.end());
    xor_words(payload.data(), payload.size() / 4, key_hash);
    return payload;
}

// A container around payload with header fields that pass every header check, the way save writes
// it: scrambled with key_hash and the hash taken over the scrambled bytes.
inline Bytes seal(Bytes payload, const PackageHeader& model, std::uint32_t key_hash = default_key_hash) {
    PackageHeader header = model;
    std::memcpy(header.magic, package_magic, 4);
    header.format_tag = package_format_tag;
    header.stored_length = static_cast<std::uint32_t>(payload.size());
    if (header.compressed == 0)
        header.plain_length = header.stored_length;
    xor_words(payload.data(), payload.size() / 4, key_hash);
    header.payload_hash = package_hash(payload) ^ key_hash;
    Bytes container(sizeof header + payload.size());
    put_header(container, header);
    std::memcpy(container.data() + sizeof header, payload.data(), payload.size());
    return container;
}

// A store with varied records: named and unnamed, protected, with user values and read counts;
// values of random bytes (incompressible) and of text.
inline void fill_sample(SkinPackage& package, int capacity = 16) {
    PackageCreateArgs args;
    args.name = "sample";
    args.capacity = capacity;
    package.create(args);
    std::mt19937 random(7);
    for (int i = 0; i < 6; ++i) {
        Bytes value(static_cast<std::size_t>(1 + i * 500));
        for (auto& b : value)
            b = static_cast<std::uint8_t>(random());
        PackageAddOptions options;
        options.user_value = i * 11 - 20;
        options.is_protected = i % 3 == 0;
        package.add(i == 2 ? std::nullopt : std::optional<std::string>("imagelist_Part" + std::to_string(i)),
                    value, options);
    }
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += "row " + std::to_string(i % 17) + ";";
    package.add(std::string("imagelist_Text"), bytes(text));
    package.remove(5); // a free slot between used ones
    Bytes ignored;
    package.get_value(1, ignored);
    package.get_value(1, ignored);
}

} // namespace package_test
