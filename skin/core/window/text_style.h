#pragma once
// The text style word given to the add operations, and its decoding into an item's text record.
#include "skin/core/window/skin_item.h"

#include <cstdint>

enum class TextStyle : std::uint32_t {
    Left = 0,
    Centre = 0x1,
    Right = 0x2, // wins over Centre
    Top = 0x4,
    Middle = 0x8,  // also when no vertical bit is set
    Bottom = 0x10, // wins over Top and Middle
    Bold = 0x20,
    Underline = 0x40,
    Strikeout = 0x80,
    MultiLine = 0x100,
    Vertical = 0x200,
    RightToLeft = 0x400,
    Effect = 0x800,
    // Edit items only: the character classes typing accepts.
    AllowDigits = 0x1000,
    AllowLetters = 0x2000,
    AllowDoubleByte = 0x4000,
    AllowOther = 0x8000,
};

constexpr std::uint32_t operator|(TextStyle a, TextStyle b) {
    return static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b);
}

// Alignment and font flags from the style word; text, colours and size are left alone.
void apply_text_style(ItemText& text, std::uint32_t style);
