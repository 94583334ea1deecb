#pragma once
// The embedded LzmaLib.dll as a file image the loader tests damage: its headers, sections and
// relocations, rebased to a base of the tests' choosing.
#include "embedded/lzma_lib_image.h"
#include "form/byte_array.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

inline std::vector<std::uint8_t> embedded_image() {
    return byte_array_bytes(lzma_lib_image);
}

inline IMAGE_NT_HEADERS32* nt_of(std::vector<std::uint8_t>& image) {
    LONG offset;
    std::memcpy(&offset, image.data() + offsetof(IMAGE_DOS_HEADER, e_lfanew), sizeof offset);
    return reinterpret_cast<IMAGE_NT_HEADERS32*>(image.data() + offset);
}

inline IMAGE_SECTION_HEADER* sections_of(std::vector<std::uint8_t>& image) {
    return IMAGE_FIRST_SECTION(nt_of(image));
}

// File offset of an image address (RVA) inside a section's raw data.
inline std::size_t file_offset(std::vector<std::uint8_t>& image, std::uint32_t rva) {
    IMAGE_SECTION_HEADER* s = sections_of(image);
    for (unsigned i = 0; i < nt_of(image)->FileHeader.NumberOfSections; ++i)
        if (rva >= s[i].VirtualAddress && rva < s[i].VirtualAddress + s[i].SizeOfRawData)
            return s[i].PointerToRawData + (rva - s[i].VirtualAddress);
    ADD_FAILURE() << "rva " << rva << " is in no section";
    return 0;
}

// Rebases the file image to a new preferred base, as a linker would have built it there.
inline void rebase(std::vector<std::uint8_t>& image, std::uint32_t new_base) {
    IMAGE_OPTIONAL_HEADER32& opt = nt_of(image)->OptionalHeader;
    const std::uint32_t delta = new_base - opt.ImageBase;
    const IMAGE_DATA_DIRECTORY dir = opt.DataDirectory[IMAGE_DIRECTORY_ENTRY_BASERELOC];
    std::size_t at = file_offset(image, dir.VirtualAddress);
    const std::size_t end = at + dir.Size;
    while (at + 8 <= end) {
        IMAGE_BASE_RELOCATION block;
        std::memcpy(&block, &image[at], sizeof block);
        if (block.SizeOfBlock < 8)
            break;
        for (std::size_t e = at + 8; e + 2 <= at + block.SizeOfBlock; e += 2) {
            std::uint16_t entry;
            std::memcpy(&entry, &image[e], 2);
            if ((entry >> 12) != IMAGE_REL_BASED_HIGHLOW)
                continue;
            std::uint32_t value;
            const std::size_t target = file_offset(image, block.VirtualAddress + (entry & 0xFFF));
            std::memcpy(&value, &image[target], 4);
            value += delta;
            std::memcpy(&image[target], &value, 4);
        }
        at += block.SizeOfBlock;
    }
    opt.ImageBase = new_base;
}

// The embedded image rebased to a preferred base that nothing else uses, so that the tests decide
// whether that base is free and a refused load can be seen to leave the range free.
constexpr std::uint32_t probe_base = 0x36000000;
inline std::vector<std::uint8_t> image_at_probe_base() {
    auto image = embedded_image();
    rebase(image, probe_base);
    return image;
}

// Nothing of ours holds the address: it can be reserved. (Wine keeps parts of the address space
// reserved for itself, so the region's state alone does not tell.)
inline bool range_is_free(std::uintptr_t address) {
    void* probe = VirtualAlloc(reinterpret_cast<void*>(address), 0x1000, MEM_RESERVE, PAGE_NOACCESS);
    if (probe)
        VirtualFree(probe, 0, MEM_RELEASE);
    return probe == reinterpret_cast<void*>(address);
}
