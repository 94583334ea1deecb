/*
 * Shows the message box and, unless it is modeless, waits until it ends. message_box and
 * message_box_by_type turn flags into MsgBoxShowArgs and go through show to show_items, which
 * fills the items, disables the owner and calls create_window to size, place and compose the box.
 * The modal loop then runs until hwnd is null. The outcome travels in focus_index, which starts at
 * the default item and is returned when the loop ends. Items are counted from 1: the n buttons,
 * then close button, title, message and check box.
 */
#include "skin/msgbox/message_box_window.h"

#include "skin/core/render/colour.h"
#include "skin/core/startup/cursor_table.h"
#include "skin/core/window/text_style.h"
#include "skin/core/startup/skin_kit.h"
#include "skin/core/window/window_args.h"
#include "skin/msgbox/msgbox_painters.h"

#include <algorithm>

namespace {

SkinItem fresh_item(ItemKind kind) {
    SkinItem entry;
    entry.kind = kind;
    return entry;
}

void set_bounds_from(SkinItem& entry, const ItemRect& r) {
    // RECT wants edges, not sizes: x 10 and width 75 give a right edge of 85.
    set_item_bounds(entry, RECT{r.x, r.y, r.x + r.width, r.y + r.height});
}

// A width at least the screen's becomes the screen's less 128; the same for the height.
void clamp_to_screen(std::int32_t& w, std::int32_t& h) {
    const int screen_w = GetSystemMetrics(SM_CXSCREEN);
    const int screen_h = GetSystemMetrics(SM_CYSCREEN);
    // On a screen 1920 wide, 1920 becomes 1792 while 1919 is kept.
    if (w >= screen_w)
        w = screen_w - 128;
    if (h >= screen_h)
        h = screen_h - 128;
}

// Code 64, no icon and an image pointer all end in the default sound.
UINT opening_sound(std::uintptr_t icon) {
    switch (icon) {
    case 16:
        return 0x10;
    case 32:
        return 0x80;
    case 48:
        return 0x30;
    default:
        return 0x40;
    }
}

} // namespace

// Button images and icon_image in the arguments are ignored on this path.
std::uint32_t MessageBoxWindow::show(const MsgBoxShowArgs& args) {
    return show_items(args, false);
}

std::uint32_t MessageBoxWindow::show_with_images(const MsgBoxShowArgs& args) {
    return show_items(args, true);
}

// The one return value carries a MsgBoxError, the window handle of a modeless box, or the item
// index a modal box ended with.
std::uint32_t MessageBoxWindow::show_items(const MsgBoxShowArgs& args, bool with_images) {
    // create_window installs window_proc_thunk as the window procedure, so no box can be opened
    // without it.
    if (!thunk_page || !window_proc_thunk)
        return static_cast<std::uint32_t>(MsgBoxError::NoThunkPage);
    if (hwnd && IsWindow(hwnd))
        return static_cast<std::uint32_t>(MsgBoxError::Busy);
    // focus_index is nonzero from the filling of the items until a modal run is over, so it also
    // marks the object as in use.
    if (tick_timer_id || focus_index)
        return static_cast<std::uint32_t>(MsgBoxError::Busy);
    item_count = static_cast<std::int32_t>(args.buttons.size());
    if (item_count == 0)
        return static_cast<std::uint32_t>(MsgBoxError::NoButtons);

    owner = args.owner;
    icon = static_cast<std::uintptr_t>(msgbox_icon_of(args.options));
    background_translucent = has_option(args.options, MsgBoxOption::BackgroundPicture) ? 1 : 0;
    slow_timer = has_option(args.options, MsgBoxOption::SlowTimer) ? 1 : 0;

    // With two buttons item_count becomes 6: close button 3, title 4, message 5, check box 6.
    const std::int32_t n = item_count;
    item_count += 4;
    // The regions are GDI handles and would leak once assign overwrites the items.
    for (SkinItem& old : items)
        if (old.focus_region)
            DeleteObject(old.focus_region);
    // The vector gets its full size here, so the item references taken below stay valid.
    items.assign(static_cast<std::size_t>(item_count), SkinItem());

    check_box_index = item_count;
    SkinItem& check = *item(check_box_index);
    check = fresh_item(ItemKind::CheckBox);
    check.visible = has_option(args.options, MsgBoxOption::CheckBox) ? 1 : 0;
    check.text.text = args.check_box_text;
    check.checked = args.checked ? *args.checked : 0;

    const ThemeColours& theme = theme_colours;
    message_index = item_count - 1;
    SkinItem& message = *item(message_index);
    message = fresh_item(ItemKind::Label);
    message.visible = 1;
    message.text.text = args.message;
    message.text.font_size = args.message_font_size.value_or(12);
    message.text.text_colour = args.message_colour.value_or(colorref_to_argb(0));
    message.text.effect_colour = args.message_effect_colour.value_or(theme.inverse);
    apply_text_style(message.text, static_cast<std::uint32_t>(args.message_style));

    title_index = item_count - 2;
    SkinItem& title = *item(title_index);
    title = fresh_item(ItemKind::Label);
    title.visible = 1;
    title.text.text = args.title.empty() ? std::string(msgbox_default_title) : args.title;
    title.text.font_size = args.title_font_size.value_or(13);
    title.text.text_colour = args.title_colour.value_or(theme.contrast);
    title.text.effect_colour = args.title_effect_colour.value_or(theme.inverse);
    apply_text_style(title.text, static_cast<std::uint32_t>(args.title_style));

    close_index = item_count - 3;
    SkinItem& close_item = *item(close_index);
    close_item = fresh_item(static_cast<ItemKind>(1));
    close_item.visible = 1;
    // The fallback when default_button names no button; it also keeps focus_index from being 0.
    focus_index = close_index;

    const bool hide_buttons = has_option(args.options, MsgBoxOption::HideButtons);
    for (std::int32_t i = 1; i <= n; ++i) {
        const MsgBoxButton& source = args.buttons[static_cast<std::size_t>(i) - 1];
        SkinItem& button = *item(i);
        button = fresh_item(ItemKind::Button);
        button.visible = hide_buttons ? 0 : 1;
        button.text.text = source.caption;
        if (with_images && source.image) {
            button.image_1 = source.image;
            // Relative to the button's corner for now; create_window adds the button's position
            // once that is known.
            button.inner_rect = source.large ? ItemRect{5, 1, 24, 24} : ItemRect{5, 5, 16, 16};
        }
        if (i == args.default_button)
            focus_index = i;
    }
    // Smaller values leave the icon code from the options in place.
    if (with_images && static_cast<std::int32_t>(args.icon_image) > 0xFFFF)
        icon = args.icon_image;

    // Remembers that this box did the disabling, so an owner that was already disabled is not
    // enabled afterwards.
    owner_disabled = 0;
    if (!has_option(args.options, MsgBoxOption::KeepOwnerEnabled) && owner && IsWindow(owner) &&
        IsWindowEnabled(owner)) {
        owner_disabled = 1;
        // Must come before EnableWindow, since a disabled window cannot take the focus.
        SetFocus(owner);
        EnableWindow(owner, FALSE);
    }
    // A routine set earlier wins over the one in the arguments.
    if (!draw_routine)
        draw_routine = args.draw_routine;

    if (!create_window(args.options)) {
        // Nothing would enable the owner again: the box that never appeared gives it back.
        if (owner_disabled && owner && IsWindow(owner))
            EnableWindow(owner, TRUE);
        owner_disabled = 0;
    }
    // A modeless box leaves here with focus_index still set and without writing args.checked.
    if (has_option(args.options, MsgBoxOption::Modeless))
        return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(hwnd));

    run_modal_loop();
    // The owner may have been destroyed while the loop was running.
    if (owner && !IsWindow(owner))
        owner = nullptr;
    // Taken before focus_index is cleared, which frees the object for the next show.
    result = focus_index;
    focus_index = 0;
    if (args.checked)
        *args.checked = check_box_index ? item(check_box_index)->checked : 0;
    return static_cast<std::uint32_t>(result);
}

// Clearing the flag makes a second call do nothing.
void MessageBoxWindow::enable_owner() {
    if (owner_disabled && owner && IsWindow(owner))
        EnableWindow(owner, TRUE);
    owner_disabled = 0;
}

// Whatever closes the box has to set hwnd to null, or the loop goes on waiting. Messages of all
// the thread's windows are dispatched, so the others keep painting.
void MessageBoxWindow::run_modal_loop() {
    MSG msg;
    while (hwnd) {
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            // A quit request ends the box too (and is passed on to the caller's loop), so the loop
            // cannot outlive the thread's message queue.
            if (hwnd && IsWindow(hwnd)) {
                // Enabled before the box is destroyed, so that Windows can activate the owner and
                // not some other window.
                enable_owner();
                DestroyWindow(hwnd);
            }
            hwnd = nullptr;
            // GetMessageA has already removed the quit message, so it is posted anew with its exit
            // code; a failure (-1) has none to pass on.
            if (got == 0)
                PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

HWND MessageBoxWindow::create_window(std::uint32_t option_word) {
    options = option_word;
    const std::int32_t n = item_count - 4;
    if (width < 300)
        width = 300;
    if (height < 155)
        height = 155;

    SkinItem& message = *item(message_index);
    // A copy, so the settings forced for measuring do not change how the message is drawn.
    ItemText measured = message.text;
    measured.multi_line = 1;
    measured.bold = 0;
    measured.vertical = 0;
    measured.right_to_left = 0;
    const SIZE m = msgbox_measure_text(measured);
    const std::int32_t M = m.cx, N = m.cy;
    // The smallest box has room for a text of 185 x 50. A text of 265 x 70 turns 300 x 155 into
    // 380 x 175.
    if (M > 185)
        width += M - 185;
    if (N > 50)
        height += N - 50;

    // Passes the addresses of width and height, so a handler can change both. The message
    // rectangle below still follows the measured text.
    draw_stage(MsgBoxDrawStage::Size, 0, 0, reinterpret_cast<std::uintptr_t>(&width),
               reinterpret_cast<std::uintptr_t>(&height));

    ItemRect message_rect;
    const std::int32_t text_w = M > 185 ? M : 185;
    // The icon begins at 30 and is up to 60 wide, so the text beside it starts at 90. In a box 300
    // wide the rectangle ends at 275 with an icon and at 265 without.
    if (icon == 0)
        message_rect = {30, 40, text_w + 50, 0};
    else
        message_rect = {90, 40, text_w, 0};
    message_rect.height = N > 50 ? N : 60;

    // Buttons stand 80 apart. Three of them need 340, which puts the leftmost at 86 and leaves the
    // check box 67.
    if (n > 2)
        width = static_cast<std::int32_t>(
            std::max(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(80 * n + 100)));

    // A box larger than the screen is brought within it and its message rectangle shrinks by as much.
    // Narrowed, the message wraps into more lines than it measured unwrapped: it is measured again at
    // the width it now has, so that its rectangle holds every line (a text centred in a rectangle
    // lower than itself runs over the title) before the height is brought within the screen in turn.
    const std::int32_t w0 = width;
    std::int32_t h0 = height;
    clamp_to_screen(width, height);
    if (w0 > width) {
        message_rect.width -= w0 - width;
        // Set on the item itself this time, so the message is drawn wrapped just as it is
        // measured.
        message.text.multi_line = 1;
        const std::int32_t wrapped = msgbox_measure_text(measured, static_cast<float>(message_rect.width)).cy;
        // Swaps the unwrapped text's share of the height for the wrapped one: from 20 to 90 pixels
        // of text, the box grows by 40.
        h0 += std::max(wrapped - 50, 0) - std::max(N - 50, 0);
        message_rect.height = wrapped > 50 ? wrapped : 60;
        height = h0;
        clamp_to_screen(width, height);
    }
    // Text that no longer fits is cut by msgbox_draw_text and closed with the end mark.
    if (h0 > height)
        message_rect.height -= h0 - height;
    // The size the box keeps; taken after every step that can change it, so WM_SIZE never undoes
    // the widening, clamping or lowering below.
    x = static_cast<std::int32_t>(GetSystemMetrics(SM_CXSCREEN) * 0.5 - width * 0.5);
    y = static_cast<std::int32_t>(GetSystemMetrics(SM_CYSCREEN) * 0.5 - height * 0.5);
    if (has_option(options, MsgBoxOption::BottomRight)) {
        RECT work{};
        // If the work area cannot be read, the centred position stands.
        if (SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) {
            x = work.right - width;
            y = work.bottom - height;
        }
    }
    // The height lost without the button row is added to y, so the bottom edge stays where it was.
    if (has_option(options, MsgBoxOption::HideButtons)) {
        height -= 28;
        y += 28;
    }
    fixed_width = width;
    fixed_height = height;

    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = msgbox_class_name;
    // The class outlives a box, so finding it already registered is the normal case for later
    // ones.
    if (!RegisterClassExA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return nullptr;

    DWORD ex_style = WS_EX_LAYERED | WS_EX_CONTROLPARENT | WS_EX_WINDOWEDGE;
    if (has_option(options, MsgBoxOption::ToolWindow))
        ex_style |= WS_EX_TOOLWINDOW;
    hwnd = CreateWindowExA(ex_style, msgbox_class_name, "", 0x8604004C, x, y, width, height, owner, nullptr,
                           wc.hInstance, nullptr);
    if (!hwnd)
        return nullptr;

    take_skin_images(false);
    if (owner && IsWindow(owner)) {
        // The owner's small icon serves for both sizes; without one the box gets none.
        const auto small_icon = reinterpret_cast<LPARAM>(SendMessageA(owner, WM_GETICON, ICON_SMALL, 0));
        if (small_icon) {
            SendMessageA(hwnd, WM_SETICON, ICON_BIG, small_icon);
            SendMessageA(hwnd, WM_SETICON, ICON_SMALL, small_icon);
        }
    }
    // Messages sent during CreateWindowExA, such as WM_CREATE, have already gone to DefWindowProcA
    // and never reach the thunk.
    SetWindowLongA(hwnd, GWL_WNDPROC, reinterpret_cast<LONG>(window_proc_thunk));
    if (HCURSOR normal = cursor_for(CursorRole::Normal))
        SetClassLongA(hwnd, GCL_HCURSOR, reinterpret_cast<LONG>(normal));

    // The items in their final places.
    const std::int32_t W = width, H = height;
    for (std::int32_t i = 1; i <= n; ++i) {
        SkinItem& button = *item(i);
        button.text.text_colour = 0xFF000000;
        button.text.align_h = 1;
        button.text.align_v = 1;
        button.state = 1;
        // Button 1 is the rightmost. In a box of 300 x 155 it starts at 206, 118 and button 2 at
        // 126; the half pixel is cut off.
        button.hit_rect = {W - 14 - 80 * i, static_cast<std::int32_t>(H - 36.5), 75, 28};
        set_bounds_from(button, button.hit_rect);
        // From here on the icon's rectangle is in window coordinates; the painter subtracts the
        // button's position again.
        if (button.image_1) {
            button.inner_rect.x += button.hit_rect.x;
            button.inner_rect.y += button.hit_rect.y;
        }
        if (i == focus_index)
            make_focus_region(button);
    }
    SkinItem& close_item = *item(close_index);
    // The right edge falls on W - 7, the margin kept around the frame.
    close_item.hit_rect = {W - 55, 7, 48, 22};
    set_bounds_from(close_item, close_item.hit_rect);

    SkinItem& title = *item(title_index);
    // Ends at W - 66, 11 pixels short of the close button.
    title.part_rect = {13, 13, W - 79, 20};
    title.inner_rect = title.part_rect;
    set_bounds_from(title, title.inner_rect);

    message.part_rect = message_rect;
    message.inner_rect = message_rect;
    set_bounds_from(message, message.inner_rect);

    SkinItem& check = *item(check_box_index);
    check.text.text_colour = 0xFF000000;
    check.text.align_h = 0;
    check.text.align_v = 1;
    check.state = 1;
    // Shares the row with the buttons and ends 6 pixels before the leftmost: with one button and W
    // at 300 it spans 13 to 200, and the button starts at 206.
    check.hit_rect = {13, static_cast<std::int32_t>(H - 33.5), W - 33 - 80 * n, 16};
    check.inner_rect = {check.hit_rect.x + 21, check.hit_rect.y, check.hit_rect.width - 21, 16};
    // The bounds take in only the 21 x 16 box, not the caption beside it.
    set_item_bounds(check,
                    RECT{check.hit_rect.x, check.hit_rect.y, check.hit_rect.x + 21, check.hit_rect.y + 16});

    for (SkinItem& entry : items)
        entry.opacity = 100;

    SetWindowTextA(hwnd, box_text().c_str());
    timer_period = slow_timer ? 16 : 14;
    // Needs the final size and every item rectangle, so it follows the placing. It also sets the
    // opacities back to 0 as it goes through the items.
    compose_background();
    if (has_option(options, MsgBoxOption::Topmost))
        topmost(1);

    // A window still holding the mouse capture would keep receiving the clicks meant for the box.
    ReleaseCapture();
    SetTimer(hwnd, 1, static_cast<UINT>(timer_period), animation_timer_thunk);
    // A nonzero answer from the event silences the sound.
    if (raise_event(MsgBoxEvent::BeforeBeep) == 0)
        MessageBeep(opening_sound(icon));
    return hwnd;
}

// The top left corner stays where it is; only the size changes.
bool MessageBoxWindow::resize_window(std::int32_t new_width, std::int32_t new_height, bool repaint) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return MoveWindow(hwnd, r.left, r.top, new_width, new_height, repaint ? TRUE : FALSE) != 0;
}

MsgBoxResult MessageBoxWindow::message_box(HWND owner_window, const std::string& text, std::uint32_t flags,
                                           const std::optional<std::string>& title,
                                           std::int32_t left_aligned) {
    // There is no check box text on this path, so the checked state is thrown away.
    std::int32_t local_checked = 0;
    return message_box_by_type(owner_window, text, flags, title.value_or(msgbox_untitled_title),
                               std::string(), &local_checked, left_aligned);
}

MsgBoxResult MessageBoxWindow::message_box_by_type(HWND owner_window, const std::string& text,
                                                   std::uint32_t flags,
                                                   const std::optional<std::string>& title,
                                                   const std::string& check_box_text, std::int32_t* checked,
                                                   std::int32_t left_aligned) {
    const MsgBoxType type = msgbox_type_of(flags);
    MsgBoxShowArgs args;
    args.owner = owner_window;
    args.title = title.value_or(msgbox_untitled_title);
    args.title_style = 0x800;
    args.message = text;
    args.message_style = 8 | (left_aligned == 0 ? 1 : 0);
    for (std::string& caption : msgbox_button_texts(type))
        args.buttons.push_back({std::move(caption), nullptr, false});
    // The last caption is the default, and since buttons are placed from the right it is also the
    // leftmost.
    args.default_button = static_cast<std::int32_t>(args.buttons.size());
    args.check_box_text = check_box_text;
    std::int32_t local_checked = 0;
    // A caller without interest in the check box may pass null; the local then takes the value.
    args.checked = checked ? checked : &local_checked;
    args.options = 0x1 | 0x2 | 0x4 | static_cast<std::uint32_t>(msgbox_icon_of(flags)) |
                   (check_box_text.empty() ? 0u : 0x8u);
    const auto index = static_cast<std::int32_t>(show(args));
    // The type is needed again because the same index stands for different answers in different
    // button sets.
    return msgbox_result_of(type, index);
}
