// Key releases, the right button, the wheel, pointer rests and dropped files: each finds its item,
// does the little some kinds need and reports one event. None of them changes a value.
#include "skin/core/window/shell_calls.h"
#include "skin/core/window/window_args.h"
#include "skin/controls/edit/edit_engine.h"
#include "skin/input/item_events.h"
#include "skin/input/pointer_helpers.h"

#include <array>

namespace {

// Turns key-up, right-button, hover, wheel and drop input into calls of the routines stored on a
// window's items. Most handlers look up the item under the point, while key releases and the wheel
// get an index from the caller. The right button spans two calls: the press stores
// right_down_item, and the release reports RightUp and then RightClick if the pointer is still on
// that item. Key, wheel and file details are passed as the address of a local struct, so a routine
// can use them only during its call.
bool is_frame_part(const SkinItem& item) {
    return item.kind == ItemKind::FrameBody || item.kind == ItemKind::MovingItem;
}

// Only the low 32 bits count, read as signed. Small numbers up to 65535 mean that no routine is
// set, so 0xFFFF fails and 0x10000 passes.
bool routine_set(std::uintptr_t routine) {
    return static_cast<std::int32_t>(routine) > 0xFFFF;
}

// One pointer event to the top-most item under the point: 0 over no item, over a frame part and for the
// reserved kinds; 1 otherwise, called or not.
std::int32_t report_at_point(SkinWindow& window, std::int32_t x, std::int32_t y, ItemEvent event,
                             bool set_cursor) {
    const std::int32_t index = item_under_point(window, x, y);
    SkinItem* item = window.item_at(index);
    // Index 0 from the hit test ends here too, so item_at must give null for 0.
    if (!item)
        return 0;
    if (set_cursor)
        window.set_item_cursor(index, static_cast<std::int32_t>(event));
    const std::uintptr_t* word = event_routine_word(item->events, event);
    // This test comes before the frame test, so a frame part without a routine gives 1 and one
    // with a routine gives 0.
    if (!word || !routine_set(*word))
        return 1;
    if (is_frame_part(*item) || (!is_caption_button(*item) && payload_class(*item) == 0))
        return 0;
    const ScrollBarPart part =
        item->kind == ItemKind::ScrollBar ? scroll_bar_part_at(*item, x, y) : ScrollBarPart::None;
    report_item_event_to(window, index, event, *word, ReportArgs{x, y, true, true, part});
    return 1;
}

} // namespace

// Splits a key message's lParam into its fields. 0xC01E0001 gives repeat count 1, previous and
// transition state 1, and scan_code_bits 0x1E0000, as the scan code is left in place rather than
// shifted down.
KeyStrokeInfo key_stroke_info(WPARAM key, LPARAM key_data) {
    const auto bits = static_cast<std::uint32_t>(key_data);
    KeyStrokeInfo info;
    info.virtual_key = static_cast<std::int32_t>(key);
    info.repeat_count = static_cast<std::int32_t>(bits & 0xFFFFu);
    info.scan_code_bits = static_cast<std::int32_t>(bits & 0xFF0000u);
    info.extended_key = static_cast<std::int32_t>((bits >> 24) & 1u);
    info.context_code = static_cast<std::int32_t>((bits >> 29) & 1u);
    info.previous_state = static_cast<std::int32_t>((bits >> 30) & 1u);
    info.transition_state = static_cast<std::int32_t>((bits >> 31) & 1u);
    return info;
}

std::int32_t SkinWindow::on_key_up(std::int32_t index, WPARAM key, LPARAM key_data) {
    KeyStrokeInfo info = key_stroke_info(key, key_data);
    SkinItem* item = item_at(index);
    if (!item || item->disabled != 0 || item->visible == 0 || is_frame_part(*item))
        return 0;
    const SkinItem* moving = item_at(7);
    // An edit handles the key before its KeyUp routine is called, and even if it has none, but not
    // while the moving item in slot 7 is animating.
    if (item->kind == ItemKind::Edit &&
        !(moving && moving->kind == ItemKind::MovingItem && moving->animating))
        edit_shift_key(static_cast<std::int32_t>(key), *item); // releasing Shift commits a selection
    if (item->events.handlers_present == 0 || item->events.key_up == 0)
        return 0;
    report_item_event_to(
        *this, index, ItemEvent::KeyUp, item->events.key_up,
        ReportArgs{0, 0, false, false, ScrollBarPart::None, reinterpret_cast<std::intptr_t>(&info)});
    return 0;
}

std::int32_t SkinWindow::on_right_double_click(std::int32_t x, std::int32_t y) {
    return report_at_point(*this, x, y, ItemEvent::RightDoubleClick, true);
}

std::int32_t SkinWindow::on_right_button_down(std::int32_t x, std::int32_t y) {
    const std::int32_t index = item_under_point(*this, x, y);
    SkinItem* item = item_at(index);
    if (!item)
        return 0;
    set_item_cursor(index, static_cast<std::int32_t>(ItemEvent::RightDown));
    // Either routine is enough, since the press must be remembered for a later RightClick. With
    // neither, right_down_item keeps its earlier value.
    if (!routine_set(item->events.right_down) && !routine_set(item->events.right_click))
        return 1;
    if (is_frame_part(*item))
        return 0;
    if (item->kind == ItemKind::ImageBox)
        item->state = 3;
    right_down_item = index;
    if (!is_caption_button(*item) && payload_class(*item) == 0)
        return 0;
    const ScrollBarPart part =
        item->kind == ItemKind::ScrollBar ? scroll_bar_part_at(*item, x, y) : ScrollBarPart::None;
    report_item_event_to(*this, index, ItemEvent::RightDown, item->events.right_down,
                         ReportArgs{x, y, true, true, part});
    return 1;
}

std::int32_t SkinWindow::on_right_button_up(std::int32_t x, std::int32_t y) {
    if (right_down == 0)
        return refresh_hover_after_right_up(x, y);
    // Cleared before the checks, so the press is over whichever way out is taken below.
    right_down = 0;
    const std::int32_t index = right_down_item;
    SkinItem* item = item_at(index);
    // The release counts as a click only on the item that was pressed. Anywhere else, RightUp goes
    // to the item under the point, if there is one, and right_down_item stays as it is.
    if (!item || item->disabled != 0 || item->visible == 0 || point_in_rect(item->hit_rect, x, y) == 0)
        return refresh_hover_after_right_up(x, y);
    set_item_cursor(index, static_cast<std::int32_t>(ItemEvent::RightUp));
    if (!routine_set(item->events.right_click) && !routine_set(item->events.right_up))
        return 1;
    if (is_frame_part(*item))
        return 0;
    right_down_item = 0;
    if (!is_caption_button(*item) && payload_class(*item) == 0)
        return 0;
    const ScrollBarPart part =
        item->kind == ItemKind::ScrollBar ? scroll_bar_part_at(*item, x, y) : ScrollBarPart::None;
    const ReportArgs args{x, y, true, false, part};
    // Copied now because the RightUp routine may change the items and leave the item pointer
    // stale. After that report only the index and this copy are used.
    const std::uintptr_t right_click = item->events.right_click;
    if (item->events.handlers_present != 0) {
        report_item_event_to(*this, index, ItemEvent::RightUp, item->events.right_up, args);
        report_item_event_to(*this, index, ItemEvent::RightClick, right_click, args);
    }
    return 1;
}

std::int32_t SkinWindow::refresh_hover_after_right_up(std::int32_t x, std::int32_t y) {
    return report_at_point(*this, x, y, ItemEvent::RightUp, true);
}

std::int32_t SkinWindow::on_mouse_hover(std::int32_t x, std::int32_t y) {
    return report_at_point(*this, x, y, ItemEvent::Hover, false);
}

// Returns 0 whether or not the routine ran. The given item gets the event even if another one lies
// over it, but the pointer must be inside its hit rectangle.
std::int32_t SkinWindow::on_mouse_wheel(std::int32_t index, std::int32_t x, std::int32_t y,
                                        std::int32_t notches, std::int32_t key_flags) {
    SkinItem* item = item_at(index);
    if (!item || item->disabled != 0 || item->visible == 0 || !routine_set(item->events.wheel) ||
        point_in_rect(item->hit_rect, x, y) == 0 || is_frame_part(*item))
        return 0;
    WheelInfo info{notches, key_flags};
    const ScrollBarPart part =
        item->kind == ItemKind::ScrollBar ? scroll_bar_part_at(*item, x, y) : ScrollBarPart::None;
    report_item_event_to(*this, index, ItemEvent::Wheel, item->events.wheel,
                         ReportArgs{x, y, true, true, part, reinterpret_cast<std::intptr_t>(&info)});
    return 0;
}

// Each way out finishes the drop handle once, after the last file name has been read. The result
// is 1 when an item took or swallowed the files, and 0 when they went to the window's routine or
// nowhere.
std::int32_t SkinWindow::on_drop_files(std::int32_t x, std::int32_t y, HDROP drop, std::uint32_t count) {
    std::array<char, 260> name{};
    DropFileInfo info;
    info.file_count = static_cast<std::int32_t>(count);
    const std::int32_t index = item_under_point(*this, x, y);
    SkinItem* item = item_at(index);
    // Frame parts without a drop routine are caught here as well, so their files don't reach the
    // window's routine.
    if (item && !routine_set(item->events.files_dropped)) {
        shell_drag_finish(drop); // an item without a drop routine swallows the drop
        return 1;
    }
    if (item && !is_frame_part(*item)) {
        if (item->events.handlers_present != 0 && (is_caption_button(*item) || payload_class(*item) != 0)) {
            const ScrollBarPart part =
                item->kind == ItemKind::ScrollBar ? scroll_bar_part_at(*item, x, y) : ScrollBarPart::None;
            // file_number counts from 1 but the query from 0. A name that can't be read is skipped
            // and leaves a gap: with three files and the second unreadable, the routine sees 1 and
            // 3, with file_count still 3.
            for (std::uint32_t j = 1; j <= count; ++j) {
                if (shell_drag_query_file(drop, j - 1, name.data(), static_cast<UINT>(name.size())) == 0)
                    continue;
                info.file_number = static_cast<std::int32_t>(j);
                info.file_name = name.data();
                SkinItem* now = item_at(index); // a routine may have changed the items
                if (!now)
                    break;
                report_item_event_to(
                    *this, index, ItemEvent::FilesDropped, now->events.files_dropped,
                    ReportArgs{x, y, true, true, part, reinterpret_cast<std::intptr_t>(&info)});
                name.fill(0);
            }
        }
        shell_drag_finish(drop);
        return 1;
    }
    // Empty window area, or a frame part with a drop routine: the window's own routine gets the files.
    if (routine_set(on_drop_handler)) {
        for (std::uint32_t j = 1; j <= count; ++j) {
            if (shell_drag_query_file(drop, j - 1, name.data(), static_cast<UINT>(name.size())) == 0)
                continue;
            info.file_number = static_cast<std::int32_t>(j);
            info.file_name = name.data();
            // Packs the point with y in the high word and x in the low: x 10 and y 20 give
            // 0x0014000A. Without the mask, a negative x would spread its sign bits over y.
            call_handler4(on_drop_handler, hwnd, WM_DROPFILES,
                          static_cast<WPARAM>((static_cast<std::uint32_t>(y) << 16) |
                                              (static_cast<std::uint32_t>(x) & 0xFFFFu)),
                          reinterpret_cast<LPARAM>(&info));
        }
    }
    shell_drag_finish(drop);
    return 0;
}
