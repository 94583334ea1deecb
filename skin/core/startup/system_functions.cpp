/*
 * Finds system functions without the usual import calls. load_system_dll gets a module from the
 * native loader, find_export walks its export table and follows forwarders through further
 * modules, and system_entry may move the result past a standard prologue. Failure at any stage
 * travels on as null, so resolve_system_function can chain the steps without checks and its caller
 * tests just the final entry. parse_guid_text stands apart and shares only the ANSI to Unicode
 * conversion.
 */
#include "skin/core/startup/system_functions.h"

#include "skin/core/startup/native_api.h"
#include "skin/core/loader/pe_image.h"

#include <objbase.h>

#include <cstring>
#include <cstdlib>

namespace {

constexpr std::uint8_t hot_patch_prologue[5] = {0x8B, 0xFF, 0x55, 0x8B, 0xEC};
// Forwarders can chain (kernel32 to kernelbase to ntdll); a loop ends here.
constexpr int forwarder_depth = 8;

// Ordinals start at the table's Base: with Base 10, ordinal 12 is index 2 and its address is read
// 8 bytes into the table. A zero address marks an unused slot and gives null.
void* export_by_ordinal(const MappedImage& image, unsigned ordinal) {
    const IMAGE_DATA_DIRECTORY* dir = image.directory(IMAGE_DIRECTORY_ENTRY_EXPORT);
    if (!dir || !image.contains(dir->VirtualAddress, sizeof(IMAGE_EXPORT_DIRECTORY)))
        return nullptr;
    IMAGE_EXPORT_DIRECTORY exports;
    std::memcpy(&exports, image.base + dir->VirtualAddress, sizeof exports);
    const unsigned index = ordinal - exports.Base;
    // The subtraction is unsigned and wraps for an ordinal below Base, so that case is tested by
    // itself.
    if (ordinal < exports.Base || index >= exports.NumberOfFunctions ||
        !image.contains(exports.AddressOfFunctions + std::size_t(index) * 4, 4))
        return nullptr;
    const std::uint32_t rva = image.dword_at(exports.AddressOfFunctions + std::size_t(index) * 4);
    return rva && rva < image.size ? const_cast<std::uint8_t*>(image.base + rva) : nullptr;
}

void* find_export_following(HMODULE module, const char* name, int depth);

// "module.function" or "module.#ordinal".
void* follow_forwarder(const char* forwarder, int depth) {
    if (depth <= 0)
        return nullptr;
    // The last dot separates the function, as the module part may contain dots itself.
    // "NTDLL.RtlAllocateHeap" gives "NTDLL.dll" and "RtlAllocateHeap".
    const char* dot = std::strrchr(forwarder, '.');
    if (!dot || dot == forwarder)
        return nullptr;
    const std::string dll = std::string(forwarder, dot) + ".dll";
    HMODULE target = load_system_dll(dll.c_str());
    if (!target)
        return nullptr;
    if (dot[1] == '#') {
        const unsigned long ordinal = std::strtoul(dot + 2, nullptr, 10);
        return export_by_ordinal(MappedImage::of_module(target), static_cast<unsigned>(ordinal));
    }
    // Each hop by name uses up one level. Starting from 8, eight forwarders are followed and a
    // ninth gives null, which also ends a circular chain.
    return find_export_following(target, dot + 1, depth - 1);
}

void* find_export_following(HMODULE module, const char* name, int depth) {
    if (!module || !name)
        return nullptr;
    const MappedImage image = MappedImage::of_module(module);
    const ExportLookup lookup = find_export_rva(image, name);
    if (lookup.rva == 0)
        return nullptr;
    const std::uint8_t* address = image.base + lookup.rva;
    // For a forwarded export the address leads to text naming the real target, not to code, so it
    // must not be returned as a function.
    if (!lookup.forwarded)
        return const_cast<std::uint8_t*>(address);
    if (!image.has_string(lookup.rva))
        return nullptr;
    return follow_forwarder(reinterpret_cast<const char*>(address), depth);
}

} // namespace

bool has_hot_patch_prologue(const void* function) {
    return function && std::memcmp(function, hot_patch_prologue, sizeof hot_patch_prologue) == 0;
}

// A null address gives an empty entry. past_prologue is set only when the address was really
// moved, so asking for the skip does not guarantee it.
SystemEntry system_entry(void* address, bool skip_prologue) {
    SystemEntry entry;
    entry.address = address;
    if (address && skip_prologue && has_hot_patch_prologue(address)) {
        entry.address = static_cast<std::uint8_t*>(address) + sizeof hot_patch_prologue;
        entry.past_prologue = true;
    }
    return entry;
}

HMODULE load_system_dll(const char* name) {
    if (!name)
        return nullptr;
    ANSI_STRING ansi;
    RtlInitAnsiString(&ansi, name);
    UNICODE_STRING wide{};
    // TRUE makes the call allocate the wide buffer, which must be given back with
    // RtlFreeUnicodeString once the loader has returned, whether or not it succeeded.
    if (!NT_SUCCESS(RtlAnsiStringToUnicodeString(&wide, &ansi, TRUE)))
        return nullptr;
    PVOID handle = nullptr;
    const NTSTATUS status = LdrLoadDll(nullptr, nullptr, &wide, &handle);
    RtlFreeUnicodeString(&wide);
    return NT_SUCCESS(status) ? static_cast<HMODULE>(handle) : nullptr;
}

void* find_export(HMODULE module, const char* name) {
    return find_export_following(module, name, forwarder_depth);
}

SystemEntry resolve_system_function(const char* dll_name, const char* function_name, bool skip_prologue) {
    // The module handle is dropped without an unload, so the DLL stays loaded and the address
    // remains usable.
    return system_entry(find_export(load_system_dll(dll_name), function_name), skip_prologue);
}

std::vector<std::uint8_t> parse_guid_text(const std::string& text) {
    std::vector<std::uint8_t> bytes(sizeof(GUID), 0);
    ANSI_STRING ansi;
    RtlInitAnsiString(&ansi, text.c_str());
    UNICODE_STRING wide{};
    if (!NT_SUCCESS(RtlAnsiStringToUnicodeString(&wide, &ansi, TRUE)))
        return bytes;
    GUID id{};
    // The bytes follow GUID's memory layout, with the first three fields little-endian: text
    // starting "{00000117-" gives 17 01 00 00 first.
    if (SUCCEEDED(CLSIDFromString(wide.Buffer, &id)))
        std::memcpy(bytes.data(), &id, sizeof id);
    RtlFreeUnicodeString(&wide);
    return bytes;
}
