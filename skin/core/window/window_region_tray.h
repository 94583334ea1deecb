#pragma once
// Small helpers of the window services of SkinWindow (region, notification icon, redraw requests).
#include <cstdint>
#include <string>

// Outlines every item's rectangles into the back buffer while non-zero; nothing in the program sets
// it (a debugging aid).
extern std::int32_t debug_outlines_switch;

// (high << 16) | (low & 0xFFFF): only the low 16 bits of each value travel.
std::uint32_t make_long(std::int32_t low, std::int32_t high);

// The first length bytes of text, or text followed by zero bytes up to length.
std::string pad_bytes(const std::string& text, std::size_t length);
