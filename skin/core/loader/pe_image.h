#pragma once
// Reading a mapped 32-bit PE image (a module in memory, laid out by sections) with every access kept
// inside its size of image.
#include <windows.h>

#include <cstddef>
#include <cstdint>

struct MappedImage {
    const std::uint8_t* base = nullptr;
    std::size_t size = 0; // size of image
    // The headers whose directories are read: the module's own, or a checked copy kept apart from the
    // mapped ones, which the image's code could change. Not owned.
    const IMAGE_NT_HEADERS32* nt = nullptr;

    // The headers of a module that the system or our loader mapped; empty when they do not look like a
    // 32-bit PE image.
    static MappedImage of_module(const void* module_base);

    bool contains(std::size_t rva, std::size_t length) const { return rva <= size && length <= size - rva; }
    // A zero-terminated string at rva that ends inside the image.
    bool has_string(std::size_t rva) const;
    std::uint32_t dword_at(std::size_t rva) const;
    std::uint16_t word_at(std::size_t rva) const;
    const IMAGE_NT_HEADERS32* nt_headers() const { return nt; }
    const IMAGE_DATA_DIRECTORY* directory(unsigned index) const; // null when absent or out of range
};

struct ExportLookup {
    std::uint32_t rva = 0;  // 0: not found
    bool forwarded = false; // the rva points at a forwarder text inside the export directory
};

// A linear walk of the export name table for a name equal to the given one, its terminating zero
// included (a prefix of an export name does not match).
ExportLookup find_export_rva(const MappedImage& image, const char* name);
