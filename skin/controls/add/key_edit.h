#pragma once
// The key edit: a read-only edit that shows the name of a key chosen by a caller-supplied companion,
// which receives the edit's key events.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

class SkinWindow;

// Supplied by the caller; the window does not own it.
class KeyEditCompanion {
  public:
    virtual ~KeyEditCompanion() = default;
    // Nonzero when the companion takes the window.
    virtual std::int32_t attach(SkinWindow& window) = 0;
    // The new edit's index, or 0 when none was made.
    virtual void item_created(std::int32_t index) = 0;
    // The address of the routine that receives the edit's key-down and key-up events.
    virtual std::uintptr_t key_routine() = 0;
};

struct KeyEditArgs {
    KeyEditCompanion* companion = nullptr; // not owned
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::optional<std::vector<std::uint8_t>> icon;
    std::optional<std::int32_t> large_icon;
    std::optional<std::int32_t> font_size;         // 12
    std::optional<COLORREF> text_colour;           // black
    std::optional<COLORREF> selection_text_colour; // 0xFFFFFF
    std::optional<COLORREF> selection_colour;      // 0xFF8800
    std::optional<std::uint32_t> text_style;       // digits, letters and other characters always added
    std::optional<std::int32_t> visible;           // 1
    std::optional<std::int32_t> disabled;
};
