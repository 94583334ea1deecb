// Adding a key edit.
#include "skin/controls/add/box_control_args.h"
#include "skin/controls/add/key_edit.h"
#include "skin/core/window/skin_window.h"

std::int32_t SkinWindow::add_key_edit(const KeyEditArgs& args) {
    KeyEditCompanion* companion = args.companion;
    if (!companion)
        return 0; // nobody to show a key for, nobody to tell
    std::int32_t index = 0;
    if (companion->attach(self ? *self : *this) != 0) {
        EditArgs edit;
        edit.x = args.x;
        edit.y = args.y;
        edit.width = args.width;
        edit.height = args.height;
        edit.text = "N/A";
        edit.font_size = args.font_size.value_or(12);
        edit.max_length = 260;
        edit.mode = EditMode::ReadOnly;
        edit.text_colour = args.text_colour.value_or(0);
        edit.selection_text_colour = args.selection_text_colour.value_or(0xFFFFFF);
        edit.selection_colour = args.selection_colour.value_or(0xFF8800);
        // Or-ed rather than added: a style that already has a class must not carry into the next bit.
        edit.text_style = args.text_style.value_or(0) | 0x1000 | 0x8000 | 0x2000;
        edit.icon = args.icon;
        edit.large_icon = args.large_icon;
        edit.visible = args.visible.value_or(1);
        edit.disabled = args.disabled;
        index = add_edit(edit);
        if (SkinItem* item = item_at(index)) {
            item->events.key_down = companion->key_routine();
            item->events.key_up = companion->key_routine();
            item->events.handlers_present = 1;
        }
    }
    companion->item_created(index);
    return index;
}
