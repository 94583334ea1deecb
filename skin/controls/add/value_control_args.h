#pragma once
// Arguments of the add operations of the value-carrying kinds: scroll bars, sliders, switches and
// progress bars. Coordinates are window client pixels. A member left empty takes its default.
#include <cstdint>
#include <optional>
#include <string>

struct ScrollBarArgs {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::optional<std::int32_t> width;        // horizontal bars only; at least 24
    std::optional<std::int32_t> height;       // vertical bars only; at least 24
    std::optional<std::int32_t> arrows;       // nonzero: 12-pixel arrows at both ends
    std::optional<std::int32_t> thumb_length; // 20
    std::optional<std::int32_t> step;         // one arrow click; 1 when not above 0
    std::optional<std::int32_t> orientation;  // 1 vertical, else horizontal
    std::optional<std::int32_t> minimum;
    std::optional<std::int32_t> maximum; // 100
    std::optional<std::int32_t> value;
    std::optional<std::int32_t> visible; // 1
    std::optional<std::int32_t> disabled;
};

// The scroll bar of a list: a thumbless bar that reports itself as a ListScrollBar.
struct ListScrollBarArgs {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t orientation = 0;
    std::int32_t unused_1 = 0;
    std::int32_t unused_2 = 0;
    std::int32_t visible = 0;
    std::int32_t disabled = 0;
};

struct SliderArgs {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::optional<std::int32_t> width;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t value = 0;
    std::optional<std::int32_t> look;    // 0 plain (16 high), 1 to 4 track cells (28 high)
    std::optional<std::int32_t> visible; // 1
    std::optional<std::int32_t> disabled;
};

struct SwitchArgs {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t checked = 0;
    std::optional<std::int32_t> look;     // 1: the one-piece 73 x 24 switch
    std::optional<std::int32_t> animated; // 1: the knob slides
    std::optional<std::int32_t> visible;  // 1
    std::optional<std::int32_t> disabled;
};

struct ProgressBarArgs {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t value = 0;
    std::optional<std::int32_t> style;        // 1 to 23; 1
    std::optional<std::string> text;          // ANSI caption
    std::optional<std::uint32_t> text_colour; // ARGB as the text drawer takes it; 0
    std::optional<std::int32_t> font_size;
    std::optional<std::int32_t> bold;
    std::optional<std::int32_t> visible; // 1
    std::optional<std::int32_t> spinner; // 1
};
