#include "skin/core/startup/cursor_table.h"

namespace {
// The block of a cursor built from bytes is kept 4096 above its address, so 0 means none.
constexpr std::uintptr_t block_offset = 4096;

const LPCSTR system_cursor_ids[cursor_count] = {
    IDC_ARROW, IDC_ARROW,   IDC_SIZENWSE, IDC_SIZENESW, IDC_IBEAM, IDC_HELP,   IDC_SIZEWE,
    IDC_HAND,  IDC_SIZEALL, IDC_HELP,     IDC_IBEAM,    IDC_WAIT,  IDC_SIZENS,
};
} // namespace

HCURSOR cursor_for(CursorRole role) {
    CursorEntry& entry = cursor_table[static_cast<std::size_t>(role)];
    if (!entry.handle && entry.system_id) {
        entry.handle = LoadCursorA(nullptr, entry.system_id);
        entry.system_id = nullptr;
    }
    return entry.handle;
}

// Loading thirteen cursors costs more than a first frame, and most are never shown in a run.
void load_cursor_table() {
    for (std::size_t i = 0; i < cursor_count; ++i) {
        cursor_table[i].handle = nullptr;
        cursor_table[i].system_id = system_cursor_ids[i];
    }
}

bool free_cursor_entry(CursorEntry& entry) {
    // A zero field is no block: 0 - 4096 would wrap to an address far above any handle value.
    if (entry.data_block > block_offset + 0xFFFF) {
        const auto block = reinterpret_cast<HGLOBAL>(entry.data_block - block_offset);
        entry.data_block = 0;
        entry.system_id = nullptr;
        GlobalFree(block);
        if (entry.handle != nullptr) {
            if (reinterpret_cast<std::uintptr_t>(entry.handle) > 0xFFFF)
                DestroyIcon(entry.handle);
            entry.handle = nullptr;
        }
        return true;
    }
    const auto value = reinterpret_cast<std::uintptr_t>(entry.handle);
    if (value >= 1 && value <= 0xFFFE) {
        DestroyIcon(entry.handle);
        entry.handle = nullptr;
        return true;
    }
    return false;
}
