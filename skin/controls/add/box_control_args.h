#pragma once
// Arguments of the add operations of image boxes, edits, group boxes and navigation tiles. Colours
// COLORREF, texts ANSI, pictures the bytes of a picture file. A member left empty takes its default.
#include "skin/controls/add/control_args.h"
#include "skin/core/window/skin_item.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ImageBoxArgs {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::optional<std::int32_t> picture_mode; // 1: the first picture only at rest; 0 under every state
    std::vector<std::uint8_t> picture;        // at rest
    std::optional<std::vector<std::uint8_t>> hot_picture, pressed_picture, disabled_picture;
    std::optional<std::int32_t> visible; // 1
    std::optional<std::int32_t> disabled;
};

struct EditArgs {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::optional<std::string> text;
    std::optional<std::int32_t> font_size;  // at least 12
    std::optional<std::int32_t> max_length; // 0x3FFF
    std::optional<EditMode> mode;
    std::optional<COLORREF> text_colour;           // black; edits keep COLORREF (drawn with GDI)
    std::optional<COLORREF> selection_text_colour; // 0xFFFFFF
    std::optional<COLORREF> selection_colour;      // 0xFF8800
    std::optional<std::uint32_t> text_style;       // 0xF000: every character class, left, middle
    std::optional<std::vector<std::uint8_t>> icon;
    std::optional<std::int32_t> large_icon; // 1: 24 px, 0: 16 px; by the picture's size
    std::optional<std::int32_t> visible;    // 1
    std::optional<std::int32_t> disabled;
};

struct NavigationTileArgs {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::optional<float> scale; // 0.5 to 1.5, else 1
    std::int32_t style_low = 0;
    std::int32_t style_high = 0; // picks the checked sign's picture
    std::vector<std::uint8_t> icon, checked_picture, other_picture;
    std::string text;
    std::int32_t font_size = 0;
    std::optional<COLORREF> text_colour;     // the theme's contrast colour
    std::optional<COLORREF> effect_colour;   // the theme's inverse colour
    std::optional<std::uint32_t> text_style; // 1 (centred)
    std::optional<std::int32_t> visible;     // 1
    std::int32_t disabled = 0;
    std::int32_t checked = 0;
};

struct GroupBoxArgs {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::optional<std::vector<std::uint8_t>> icon;
    std::optional<std::int32_t> caption_framed;
    std::optional<std::string> text;
    std::optional<std::int32_t> font_size; // 12
    std::optional<COLORREF> text_colour;   // the theme's contrast colour
    std::optional<COLORREF> effect_colour; // the theme's inverse colour
    std::optional<std::uint32_t> text_style;
    std::optional<std::int32_t> frame_look; // above 10: 0
    std::optional<std::int32_t> visible;    // 1
    std::optional<std::int32_t> disabled;
};
