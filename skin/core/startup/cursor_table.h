#pragma once
// The component's 13 cursors. The table is given its system cursors at initialisation, each loaded when
// it is first asked for; an entry may also hold a cursor built from bytes, whose memory block it then
// owns.
#include "skin/core/startup/globals.h"

#include <windows.h>

// Index into cursor_table, in the table's order.
enum class CursorRole : int {
    Normal,
    Alternate,
    Diagonal1,
    Diagonal2,
    Handwriting,
    Help,
    Horizontal,
    Link,
    Move,
    Precision,
    Text,
    Unavailable,
    Vertical,
};
// The entry's cursor; a system cursor is loaded at the first call.
HCURSOR cursor_for(CursorRole role);

// Each role gets its system cursor (LoadCursorA without an instance), loaded when first asked for.
void load_cursor_table();
// Releases what an entry owns. A cursor built from bytes: its block is freed and the cursor destroyed
// (true). Otherwise a handle between 1 and 0xFFFE is destroyed (true); a system cursor, shared by the
// whole process, is left alone (false).
bool free_cursor_entry(CursorEntry& entry);
