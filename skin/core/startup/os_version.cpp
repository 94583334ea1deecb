/*
 * Works out a small code for the Windows version from the process's own memory blocks instead of a
 * version call. current_os_version_source collects the raw words, and os_version_code_from maps
 * them without reading those blocks, so it also works on made-up values. The fixed offsets and the
 * fs register tie the reading to 32-bit x86 processes.
 */
#include "skin/core/startup/os_version.h"

#include <windows.h>

#include <cstring>

namespace {
// Offsets in the 32-bit process environment block.
constexpr std::size_t peb_os_major = 0xA4;
constexpr std::size_t peb_os_minor = 0xA8;

std::uint32_t read_word_at(const void* base, std::size_t offset) {
    std::uint32_t word;
    std::memcpy(&word, static_cast<const std::uint8_t*>(base) + offset, 4);
    return word;
}
} // namespace

int os_version_code_from(const OsVersionSource& s) {
    if (s.environment_block_high) {
        constexpr std::uint32_t marker = 0x530000;
        if (s.thread_word_88 == marker)
            return 1;
        if (s.thread_word_84 == marker)
            return 2;
        if (s.thread_word_124 == marker)
            return 3;
        return 0;
    }
    if (s.major <= 4)
        return 4;
    if (s.major == 5 && s.minor <= 2)
        return 5 + static_cast<int>(s.minor);
    // 6.1 gives 8 + 1 = 9; 6.3 and 10.0 match no case and end as 0.
    if (s.major == 6 && s.minor <= 2)
        return 8 + static_cast<int>(s.minor);
    return 0;
}

// The thread environment block's own address, from its self pointer at fs:0x18.
static const void* thread_environment_block() {
    std::uintptr_t teb;
    asm("movl %%fs:0x18, %0" : "=r"(teb));
    return reinterpret_cast<const void*>(teb);
}

OsVersionSource current_os_version_source() {
    OsVersionSource source;
    const void* teb = thread_environment_block();
    // Offset 0x30 of the thread block holds the 32-bit address of the process block.
    const void* peb = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(read_word_at(teb, 0x30)));
    source.environment_block_high = (reinterpret_cast<std::uintptr_t>(peb) & 0x80000000u) != 0;
    // One group of fields is filled and the other stays zero; os_version_code_from chooses by the
    // same flag.
    if (source.environment_block_high) {
        source.thread_word_88 = read_word_at(teb, 88);
        source.thread_word_84 = read_word_at(teb, 84);
        source.thread_word_124 = read_word_at(teb, 124);
    } else {
        source.major = read_word_at(peb, peb_os_major);
        source.minor = read_word_at(peb, peb_os_minor);
    }
    return source;
}
