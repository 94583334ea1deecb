#pragma once
#include "skin/controls/edit/edit_engine.h"

#include <cstdint>
#include <optional>
#include <string>

// The one operation that changes the text. Without text performs key (EditKey Backspace, Delete or
// Copy); with text inserts its first count characters in place of the selection. Reports TextChanged
// before (a non-zero result cancels) and after.
void edit_insert_text(std::int32_t count_or_key, std::optional<std::wstring> text,
                      const EditGraphics& graphics, SkinItem& item);
