/*
 * Allocates executable pages, stamps them with an identifying header and generates 32-bit x86 code
 * that forwards a stdcall call with one extra leading argument. A ThunkPage owns its page until
 * reset, a move or release. The code builders work on addresses the caller supplies, so a page
 * must outlive every use of the thunks placed in it.
 */
#include "skin/core/window/thunk_page.h"

#include "skin/core/package/default_key_hash.h"
#include "skin/core/startup/native_api.h"

#include <cstring>

namespace {

constexpr std::uint32_t header_tag = 9339;
constexpr std::uint32_t header_stamp = 0x0133054D;

std::uint32_t address_word(const void* p) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p));
}

} // namespace

std::uint8_t* allocate_code_page() {
    // With a null base the system picks the address, and MEM_COMMIT then reserves the region as
    // well.
    PVOID base = nullptr;
    SIZE_T size = thunk_page_size;
    NTSTATUS status = ZwAllocateVirtualMemory(current_process_handle(), &base, 0, &size, MEM_COMMIT,
                                              PAGE_EXECUTE_READWRITE);
    return NT_SUCCESS(status) ? static_cast<std::uint8_t*>(base) : nullptr;
}

void free_code_page(std::uint8_t* page) {
    if (!page)
        return;
    PVOID base = page;
    // MEM_RELEASE demands a size of zero and the exact base the allocation returned.
    SIZE_T size = 0;
    ZwFreeVirtualMemory(current_process_handle(), &base, &size, MEM_RELEASE);
}

ThunkPage& ThunkPage::operator=(ThunkPage&& other) noexcept {
    // Without this test a self-move would free the page it is meant to keep.
    if (this != &other) {
        reset();
        base_ = other.base_;
        other.base_ = nullptr;
    }
    return *this;
}

ThunkPage ThunkPage::allocate(const GUID& owner_id) {
    std::uint8_t* page = allocate_code_page();
    if (page)
        write_code_bytes(page, owner_id);
    return ThunkPage(page);
}

void ThunkPage::reset() {
    free_code_page(base_);
    base_ = nullptr;
}

std::uint8_t* ThunkPage::release() {
    std::uint8_t* page = base_;
    base_ = nullptr;
    return page;
}

void write_code_bytes(std::uint8_t* destination, const GUID& owner_id) {
    const ThunkPageHeader header{header_tag, header_stamp, 0, owner_id, default_key_hash};
    std::memcpy(destination, &header, sizeof header);
}

// Must agree with the bytes build_call_thunk emits: four arguments give 9 + 12 + 5 + 6 + 5 + 3 + 3
// = 43.
std::size_t call_thunk_length(unsigned argument_count) {
    // prologue and saves 9, argument pushes 3n, push cell 5, call 6, restores 5 + 3, ret 3 or 1
    return 9 + 3 * argument_count + 5 + 6 + 5 + 3 + (argument_count > 0 ? 3 : 1);
}

std::vector<std::uint8_t> build_call_thunk(unsigned argument_count, const void* object_cell,
                                           const void* method_cell, std::uint8_t* destination) {
    std::vector<std::uint8_t> code;
    code.reserve(call_thunk_length(argument_count));
    auto emit = [&code](std::initializer_list<std::uint8_t> bytes) { code.insert(code.end(), bytes); };
    auto emit_dword = [&code](std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            code.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };

    emit({0x55, 0x8B, 0xEC, 0xFC});       // push ebp; mov ebp, esp; cld
    emit({0x53, 0x51, 0x52, 0x56, 0x57}); // push ebx, ecx, edx, esi, edi
    // The first argument sits at ebp + 8, above the saved ebp and return address, so four
    // arguments use displacements 20, 16, 12, 8. The displacement is a signed byte, which limits
    // argument_count to 30.
    for (unsigned i = 1; i <= argument_count; ++i) {
        // push dword [ebp + d]: the caller's arguments again, last first
        emit({0xFF, 0x75, static_cast<std::uint8_t>((argument_count - i + 2) * 4)});
    }
    // Pushed last, so the callee sees it as its first parameter.
    emit({0x68}); // push object cell
    emit_dword(address_word(object_cell));
    emit({0xFF, 0x15}); // call dword [method cell]
    emit_dword(address_word(method_cell));
    // The callee must have popped its n + 1 arguments for these to find the saved registers; EAX
    // is untouched and carries the result.
    emit({0x5F, 0x5E, 0x5A, 0x59, 0x5B}); // pop edi, esi, edx, ecx, ebx
    emit({0x8B, 0xE5, 0x5D});             // mov esp, ebp; pop ebp: whatever the callee popped
    if (argument_count > 0) {
        const std::uint16_t popped = static_cast<std::uint16_t>(argument_count * 4);
        emit({0xC2, static_cast<std::uint8_t>(popped), static_cast<std::uint8_t>(popped >> 8)});
    } else {
        emit({0xC3});
    }

    if (destination) {
        std::memcpy(destination, code.data(), code.size());
        FlushInstructionCache(GetCurrentProcess(), destination, code.size());
    }
    return code;
}

// Unsigned subtraction wraps, so backward targets work: target 0xF00, place 0x1000 and length 5
// give -261.
std::int32_t rel32_offset(const void* target, const void* place, std::size_t instruction_length) {
    return static_cast<std::int32_t>(address_word(target) - address_word(place) -
                                     static_cast<std::uint32_t>(instruction_length));
}

void store_dword(std::uint8_t* address, std::uint32_t value) {
    // Copied bytewise because the address may be unaligned, as place + 1 in a jump stub can be.
    std::memcpy(address, &value, sizeof value);
}

void write_jump_stub(std::uint8_t* place, const void* target) {
    place[0] = 0xE9;
    store_dword(place + 1, static_cast<std::uint32_t>(rel32_offset(target, place, jump_stub_length)));
    FlushInstructionCache(GetCurrentProcess(), place, jump_stub_length);
}
