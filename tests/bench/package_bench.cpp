// The built-in skin package: a whole load against the raw LZMA decompress of the same payload.
#include "tests/bench/bench_util.h"

#include "skin/core/package/default_key_hash.h"
#include "skin/core/package/package_hash.h"
#include "skin/core/package/package_layout.h"
#include "skin/core/package/package_lzma.h"
#include "skin/core/package/skin_package.h"
#include "skin/core/startup/builtin_skin.h"
#include "skin/core/startup/skin_kit.h"

#include <cstdio>
#include <cstring>

// Unpacks the container by hand once, outside the timers: a header, then stored_length bytes of
// payload under an XOR. The raw figure thus holds the decompress alone, while the load figure
// holds all that load does.
void time_package_load() {
    const std::vector<std::uint8_t> container = builtin_skin_package_bytes();
    PackageHeader header;
    std::memcpy(&header, container.data(), sizeof header);
    std::vector<std::uint8_t> payload(container.begin() + sizeof header,
                                      container.begin() + sizeof header + header.stored_length);
    // The length is passed in whole 4-byte words: 10 bytes count as 2 words, and the last 2 bytes
    // stay as they are.
    xor_words(payload.data(), payload.size() / 4, default_key_hash);
    std::uint32_t properties[2];
    std::memcpy(properties, header.lzma_properties, sizeof properties);

    Runs load, raw;
    for (int i = 0; i < 9; ++i) {
        SkinPackage package;
        auto start = BenchClock::now();
        package.load(container);
        load.values.push_back(ms_since(start));
        package.close();
        // Set anew each round, like the empty output vector, so that no run starts from what the
        // one before left.
        std::size_t plain_length = header.plain_length;
        std::vector<std::uint8_t> plain;
        start = BenchClock::now();
        lzma_uncompress_bytes(payload, plain_length, properties[0], properties[1], plain);
        raw.values.push_back(ms_since(start));
    }
    std::printf("\nSkin package (%zu bytes packed, %u plain), best of 9 (ms)\n", container.size(),
                header.plain_length);
    // Best against best: 6 ms over 4 ms prints 1.50x.
    std::printf("  package load %.2f, raw LZMA decompress of its payload %.2f, ratio %.2fx\n", load.best(),
                raw.best(), load.best() / raw.best());
}
