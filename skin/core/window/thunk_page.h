#pragma once
// Executable pages of generated call thunks. The window system calls a window procedure or a timer
// routine without an object; a thunk adds the object's cell and forwards to one of its operations.
// Layout of a page: a 32-byte header, zeros up to byte 256, then the thunks one after another.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr std::size_t thunk_page_size = 4096;
constexpr std::size_t thunk_code_start = 256;

#pragma pack(push, 1)
struct ThunkPageHeader {
    std::uint32_t tag;      // 9339
    std::uint32_t stamp;    // 0x0133054D
    std::uint32_t reserved; // 0
    GUID owner_id;          // the owning class, in a GUID's own byte order
    std::uint32_t key_hash; // default_key_hash
};
#pragma pack(pop)
static_assert(sizeof(ThunkPageHeader) == 32, "the header is written as 32 bytes");

// Owner ids of the classes that own thunk pages.
constexpr GUID global_page_owner_id = {
    0x57D48155, 0x7045, 0x49AE, {0x9C, 0xF4, 0xB3, 0xA0, 0xB9, 0x19, 0x4B, 0xFD}};
constexpr GUID skin_window_owner_id = {
    0x725FA710, 0xEE5A, 0x42AD, {0xAD, 0xB9, 0x46, 0xF0, 0x58, 0x00, 0x27, 0x41}};
constexpr GUID layered_canvas_owner_id = {
    0x2BE43DF8, 0x77E8, 0x41E7, {0xAC, 0x89, 0xE3, 0x33, 0xE5, 0xBE, 0xDD, 0x81}};
constexpr GUID message_box_window_owner_id = {
    0x737AEF74, 0x0BA8, 0x43F1, {0x91, 0x6E, 0xDC, 0x5F, 0x3B, 0xF7, 0xC6, 0xD2}};

// One 4096-byte page of readable, writable and executable memory, released with the object.
// An empty page (allocation failed) has a null base.
class ThunkPage {
  public:
    ThunkPage() = default;
    ~ThunkPage() { reset(); }
    ThunkPage(ThunkPage&& other) noexcept : base_(other.base_) { other.base_ = nullptr; }
    ThunkPage& operator=(ThunkPage&& other) noexcept;
    ThunkPage(const ThunkPage&) = delete;
    ThunkPage& operator=(const ThunkPage&) = delete;

    // A new page with its header written for the given owner; empty when the memory cannot be had.
    static ThunkPage allocate(const GUID& owner_id);

    std::uint8_t* base() const { return base_; }
    std::uint8_t* code_start() const { return base_ ? base_ + thunk_code_start : nullptr; }
    explicit operator bool() const { return base_ != nullptr; }

    // Releases the page now (ZwFreeVirtualMemory); nothing when empty.
    void reset();
    // Gives up ownership: the page then lives until the process ends.
    std::uint8_t* release();

  private:
    explicit ThunkPage(std::uint8_t* base) : base_(base) {}
    std::uint8_t* base_ = nullptr;
};

// The raw allocation behind ThunkPage::allocate: 4096 bytes, MEM_COMMIT, PAGE_EXECUTE_READWRITE; null on
// failure.
std::uint8_t* allocate_code_page();
void free_code_page(std::uint8_t* page);

// Writes the 32-byte header at the start of a page.
void write_code_bytes(std::uint8_t* destination, const GUID& owner_id);

// Length of a thunk that forwards argument_count stdcall arguments: 31 + 3n bytes, 29 for none.
std::size_t call_thunk_length(unsigned argument_count);

// The code of a thunk that calls the function whose address is held in method_cell with
// (object_cell, argument 1 .. argument n) and returns its EAX, popping n x 4 bytes. Both cells are
// referenced by address, so their contents may change after the thunk is written. When destination is
// given the bytes are copied there as well (and the instruction cache flushed).
std::vector<std::uint8_t> build_call_thunk(unsigned argument_count, const void* object_cell,
                                           const void* method_cell, std::uint8_t* destination = nullptr);

// A 5-byte relative jump (E9 rel32) from place to target.
constexpr std::size_t jump_stub_length = 5;
void write_jump_stub(std::uint8_t* place, const void* target);

// target - place - instruction length, the displacement of a relative jump or call.
std::int32_t rel32_offset(const void* target, const void* place, std::size_t instruction_length);
void store_dword(std::uint8_t* address, std::uint32_t value);
