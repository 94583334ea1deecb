#pragma once
// Arguments of the add operations of the simple item kinds. Coordinates are window client pixels,
// colours COLORREF, texts ANSI, pictures the bytes of a picture file, routines addresses. A member
// left empty takes the default of its operation.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ButtonArgs {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::optional<std::string> text;         // "按钮"
    std::optional<std::int32_t> font_size;   // 0: the text painter draws at 12
    std::optional<COLORREF> text_colour;     // the theme's contrast colour
    std::optional<std::uint32_t> text_style; // TextStyle bits; 1 (centred)
    std::optional<std::vector<std::uint8_t>> icon;
    std::optional<std::int32_t> large_icon; // 1: 24 px, 0: 16 px; by the picture's size
    std::optional<std::int32_t> visible;    // 1
    std::optional<std::int32_t> disabled;
    std::optional<std::uintptr_t> click;
};

// The common text arguments of labels, check boxes, radio buttons and links.
struct ItemTextArgs {
    std::optional<std::int32_t> font_size;
    std::optional<COLORREF> text_colour;   // the theme's contrast colour
    std::optional<COLORREF> effect_colour; // the theme's inverse colour
    std::optional<std::uint32_t> text_style;
    std::optional<std::int32_t> visible; // 1
    std::optional<std::int32_t> disabled;
};

struct CheckBoxArgs : ItemTextArgs {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::optional<std::string> text; // "选择框"
    std::optional<std::int32_t> checked;
};

struct RadioButtonArgs : ItemTextArgs {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::optional<std::string> text; // empty
    std::optional<std::int32_t> checked;
};

struct LabelArgs : ItemTextArgs {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::string text;
    std::optional<std::int32_t> framed;
};

struct LinkLabelArgs : ItemTextArgs {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::optional<std::int32_t> with_icon;
    std::optional<std::int32_t> link_look; // 1 colour blink, 2 icon animation, 3 both
    std::optional<std::string> text;       // "链接框"; font size 12 when not given
};

// An item drawn only by its draw routine; the routines fill the item's ItemEvents words.
struct OwnerDrawnArgs {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t visible = 0;
    std::int32_t disabled = 0;
    std::int32_t handlers_present = 0;
    std::optional<std::uintptr_t> draw, click, right_click, mouse_move, mouse_leave, char_typed, key_down,
        key_up, mouse_enter, left_down, left_up, double_click, right_down, right_up, right_double_click,
        wheel;
};
