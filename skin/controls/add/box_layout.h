#pragma once
// Text measuring as the item text painters draw, and the caption layout of group boxes.
#include "skin/core/window/skin_item.h"

#include <cstdint>
#include <optional>

// What to measure differently from the text record; members left empty take the record's value.
struct MeasureTextArgs {
    std::optional<std::int32_t> max_width; // none: one unbounded line layout
    std::optional<std::int32_t> font_size, bold, multi_line, underline, strikeout, vertical, right_to_left,
        align_h, align_v;
};

// The bounds of the text in the component's face at its pixel size, widened by one font height (the
// painters' margin); (0, 0, 0, 0) when the font cannot be made or the text is empty.
ItemRect measure_text(const ItemText& text, const MeasureTextArgs& args = {});

// Places a group box's caption (part_rect), icon (anim_rect, a x a) and frame (inner_rect) in its hit
// rectangle. Without recompute, a caption that has a height keeps it.
void layout_group_box_text(SkinItem& item, std::int32_t icon_size, bool recompute);
