/*
 * Turns the bits of a style word into the alignment numbers and flags of an item's text record,
 * overwriting each of those fields on every call so nothing from an earlier style survives.
 */
#include "skin/core/window/text_style.h"

namespace {
bool has(std::uint32_t style, TextStyle bit) {
    return (style & static_cast<std::uint32_t>(bit)) != 0;
}
} // namespace

void apply_text_style(ItemText& text, std::uint32_t style) {
    text.align_h = 0;
    text.align_v = 1;
    // Later tests overwrite earlier ones, so their order sets the precedence: 0x3 (Centre and
    // Right) ends with align_h 2.
    if (has(style, TextStyle::Centre))
        text.align_h = 1;
    if (has(style, TextStyle::Right))
        text.align_h = 2;
    if (has(style, TextStyle::Top))
        text.align_v = 0;
    if (has(style, TextStyle::Middle))
        text.align_v = 1;
    if (has(style, TextStyle::Bottom))
        text.align_v = 2;
    text.effect = has(style, TextStyle::Effect);
    text.underline = has(style, TextStyle::Underline);
    text.strikeout = has(style, TextStyle::Strikeout);
    text.bold = has(style, TextStyle::Bold);
    text.multi_line = has(style, TextStyle::MultiLine);
    text.vertical = has(style, TextStyle::Vertical);
    text.right_to_left = has(style, TextStyle::RightToLeft);
}
