// Characters and key presses of the focused item: reported to its routines, typed into an edit.
#include "skin/core/window/skin_window.h"
#include "skin/controls/edit/edit_engine.h"
#include "skin/input/edit/edit_insert.h"
#include "skin/input/edit/edit_keys.h"
#include "skin/input/item_events.h"

#include <cstring>

namespace {

constexpr std::int32_t moving_item_index = 7;

// Only the item at index 7 is looked at. While it is a moving item in motion, edits accept neither
// characters nor keys.
bool moving_item_animating(SkinWindow& window) {
    const SkinItem* moving = window.item_at(moving_item_index);
    return moving && moving->kind == ItemKind::MovingItem && moving->animating != 0;
}

bool takes_no_input(const SkinItem& item) {
    return item.disabled != 0 || item.visible == 0 || item.kind == ItemKind::FrameBody ||
           item.kind == ItemKind::MovingItem;
}

// Letters and digits are the ASCII ones; a space or a punctuation mark falls under allow_other.
bool class_allowed(const ItemEditState& edit, unsigned char c) {
    if (c >= '0' && c <= '9')
        return edit.allow_digits != 0;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return edit.allow_letters != 0;
    return edit.allow_other != 0;
}

// data is the address of a local of the caller, so a routine can use it only during the call.
std::int32_t send(SkinWindow& window, std::int32_t index, ItemEvent event, std::intptr_t data) {
    ReportArgs args;
    args.relative = false;
    args.presence_test = false;
    args.extra_3 = data;
    return report_item_event(window, index, event, args);
}

} // namespace

std::int32_t SkinWindow::on_char(std::int32_t index, std::uint32_t code, std::int32_t double_byte) {
    SkinItem* item = item_at(index);
    if (!item || takes_no_input(*item))
        return 0;
    // One byte, or lead and trail byte in text order, zero-terminated.
    char text[5] = {};
    // Copies the bytes of code in memory order: 65 becomes "A" and a zero byte. The fifth byte
    // stays zero and ends the text in any case.
    std::memcpy(text, &code, 4);
    if (!double_byte)
        text[1] = '\0';
    const auto data = reinterpret_cast<std::intptr_t>(text);

    if (item->kind == ItemKind::Edit) {
        ItemEditState& edit = item->edit_state;
        bool sent = false;
        bool insert = false;
        if (edit.mode == EditMode::ReadOnly || moving_item_animating(*this)) {
            MessageBeep(0);
        } else {
            if (GetKeyState(VK_SHIFT) & 0x80)
                edit_shift_key(static_cast<std::int32_t>(EditKey::Shift), *item);
            const auto length = static_cast<std::int32_t>(edit.shown_text.size());
            const auto c = static_cast<unsigned char>(text[0]);
            // Selected characters make room, as they are about to be replaced. With 10 characters
            // and a max_length of 10, a selection of -3 gives 8 and passes, while no selection
            // gives 11 and beeps.
            if (length + 1 - std::abs(edit.selection_length) > edit.max_length) {
                MessageBeep(0);
            } else if (double_byte) {
                if (!edit.allow_double_byte) {
                    MessageBeep(0);
                } else {
                    sent = true;
                    insert = send(*this, index, ItemEvent::Char, data) == 0;
                }
            } else if (c >= 32 && c <= 126) {
                // The routine hears of a refused character too, but its consent cannot get that
                // character inserted: both the result 0 and the class are needed.
                const bool allowed = class_allowed(edit, c);
                sent = true;
                insert = send(*this, index, ItemEvent::Char, data) == 0 && allowed;
                if (!allowed)
                    MessageBeep(0);
            } else if (c != 8 && c != 1 && c != 3 && c != 22 && c != 24 && c != 26) {
                MessageBeep(0); // the editing control characters act on key-down
            }
        }
        // The routine may have changed the items, so the old pointer is not used again.
        item = item_at(index);
        if (insert && item) {
            // Windows counts the hides of a caret; the ShowCaret inside show_edit_caret balances
            // this one.
            HideCaret(hwnd);
            edit_insert_text(1, text_to_edit_string(text), EditGraphics{window_graphics, buffer_graphics},
                             *item);
            show_edit_caret(index);
            item = item_at(index);
        }
        // A character already reported ends here, so the routine is not called twice. An edit that
        // reported nothing goes on to the general report below.
        if (sent)
            return item && item->events.handlers_present ? 0 : 1;
        if (!item)
            return 0;
    }

    if (!routine_present(*item, item->events.char_typed))
        return 1;
    const std::int32_t payload = payload_class(*item);
    if (payload < 1 && !is_caption_button(*item))
        return 0;
    // Classes above 6 get no report unless the item is a caption button, yet still return 1.
    if (payload <= 6 || is_caption_button(*item))
        send(*this, index, ItemEvent::Char, data);
    return 1;
}

std::int32_t SkinWindow::on_key_down(std::int32_t index, WPARAM key, LPARAM lparam) {
    KeyStrokeInfo info = key_stroke_info(key, lparam);
    SkinItem* item = item_at(index);
    if (!item || takes_no_input(*item))
        return 0;
    // The edit acts before the KeyDown report, so the routine finds the text already changed.
    if (item->kind == ItemKind::Edit && !moving_item_animating(*this))
        edit_handle_key(hwnd, key, *item, window_graphics, buffer_graphics);
    // Editing can call the TextChanged routine, so the item is looked up again.
    item = item_at(index);
    if (!item || !item->events.handlers_present)
        return 0;
    const std::int32_t payload = payload_class(*item);
    if ((payload >= 1 && payload <= 6) || is_caption_button(*item))
        send(*this, index, ItemEvent::KeyDown, reinterpret_cast<std::intptr_t>(&info));
    return 0;
}
