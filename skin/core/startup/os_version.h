#pragma once
// The operating-system code the message box reads (os_version_code, skin_kit.h).
#include <cstdint>

// What the code is computed from: the process environment block's version, or, when that block lies
// at an address with the top bit set (the old 9x systems), three words of the thread environment block.
struct OsVersionSource {
    bool environment_block_high = false;
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t thread_word_88 = 0;
    std::uint32_t thread_word_84 = 0;
    std::uint32_t thread_word_124 = 0;
};

// Up to 4.x: 4; 5.0, 5.1, 5.2: 5, 6, 7; 6.0, 6.1, 6.2: 8, 9, 10; anything else 0. With a high
// environment block: 1, 2 or 3 for the first of the thread words 88, 84, 124 that is 0x530000, else 0.
int os_version_code_from(const OsVersionSource& source);
// The source of this process.
OsVersionSource current_os_version_source();
inline int read_os_version_code() {
    return os_version_code_from(current_os_version_source());
}
