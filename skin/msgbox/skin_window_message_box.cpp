// SkinWindow's message-box operations: each shows one MessageBoxWindow, owned by the skinned window,
// for the length of the call.
#include "skin/core/window/skin_window.h"
#include "skin/core/window/message_box_args.h"
#include "skin/msgbox/message_box_window.h"

namespace {

// A minimized window hides the windows it owns, so its box would wait for an answer unseen. With
// no owner the box still appears.
HWND box_owner(HWND window) {
    return IsIconic(window) ? nullptr : window;
}

} // namespace

std::int32_t SkinWindow::show_message_box(const MessageBoxArgs& args) {
    MessageBoxWindow box;
    init_message_box_window(box);
    // A handle that no longer names a window ends the call with 0 and no box shown.
    if (!IsWindow(hwnd))
        return 0;
    box.animation_style_property(args.animation_style.value_or(3));
    // Just the lowest bit of centre counts, inverted: absent or 0 gives 1, 1 gives 0, and 2 gives
    // 1 again.
    const std::int32_t left_aligned = 1 - (args.centre.value_or(0) & 1);
    const MsgBoxResult result = box.message_box(box_owner(hwnd), args.text, args.flags.value_or(0),
                                                args.title.value_or(std::string()), left_aligned);
    box.destroy();
    return static_cast<std::int32_t>(result);
}

std::int32_t SkinWindow::show_message_box_ex(const MessageBoxExArgs& args) {
    MessageBoxWindow box;
    init_message_box_window(box);
    if (!IsWindow(hwnd))
        return 0;
    box.animation_style_property(args.animation_style.value_or(3));
    const std::int32_t left_aligned = 1 - (args.centre.value_or(0) & 1);
    std::int32_t local_checked = 0;
    const bool with_check_box = args.check_box_text.has_value();
    // The caller's checked is passed on only if there is a check box and the pointer is not null;
    // otherwise local_checked takes the state and is dropped on return.
    const MsgBoxResult result =
        box.message_box_by_type(box_owner(hwnd), args.text, args.flags, args.title,
                                with_check_box ? *args.check_box_text : std::string(),
                                with_check_box && args.checked ? args.checked : &local_checked, left_aligned);
    box.destroy();
    return static_cast<std::int32_t>(result);
}
