// Skinning a window: the object takes the window over, lays out the seven frame items and subclasses
// the window so that its messages reach the object's window procedure.
#include "skin/core/window/text_style.h"
#include "skin/core/startup/cursor_table.h"
#include "skin/core/startup/globals.h"
#include "skin/core/render/picture_loader.h"
#include "skin/core/startup/skin_kit.h"
#include "skin/core/window/window_args.h"

#include <shellapi.h>

namespace {

// Puts a skin on a window that exists already. skin_existing_window refuses if the object is busy,
// decodes the pictures and turns the optional arguments into an AttachSkinArgs. attach_skin does
// the real work, and create_skin_window uses it too: it stores option flags, size and caption
// metrics in the object first, because lay_out_caption and adjust_styles read them from there,
// then fills the items, subclasses the window and changes its styles. adopt_decoded_icons has to
// come last, since it judges picture ownership by what attach_skin put in the icon item.
struct CaptionMetrics {
    std::int32_t height;
    std::int32_t close;
    std::int32_t maximise;
    std::int32_t minimise;
};

// A lone close button overrides only the height and its own width: with metro_look 1 the result is
// {22, 48, 28, 28}. The two other widths go unused by lay_out_caption in that case.
CaptionMetrics caption_metrics(bool close_alone) {
    CaptionMetrics metrics =
        metro_look == 1 ? CaptionMetrics{20, 42, 28, 28} : CaptionMetrics{22, 48, 29, 30};
    if (close_alone) {
        metrics.height = 22;
        metrics.close = 48;
    }
    return metrics;
}

// A COLORREF has red in its low byte, while the drawing colour has blue there. Pure red 0x000000FF
// becomes 0x00FF0000 and then 0xFFFF0000; the input's top byte is dropped by the swap.
std::uint32_t opaque_argb(COLORREF colour) {
    return swap_red_blue(colour) | 0xFF000000u;
}

// Writes everything but the top edge: hit_rect.y keeps the value the item already had.
void lay_out_caption_button(SkinItem& item, CaptionButton code, std::int32_t x, std::int32_t width,
                            std::int32_t height) {
    item.kind = caption_kind(code);
    item.hit_rect.x = x;
    item.hit_rect.width = width;
    item.hit_rect.height = height;
    item.opacity = 100;
    item.visible = 1;
    item.events.handlers_present = 1;
}

// Caption buttons and the title's width; returns the title's width.
std::int32_t lay_out_caption(SkinWindow& window, std::int32_t w, std::int32_t inset) {
    // The title gets the full width here, without the inset taken off, and items 4 to 6 stay
    // untouched.
    if (!window.has_caption_buttons)
        return w;
    const std::int32_t close = window.caption_button_widths[0];
    const std::int32_t maximise = window.caption_button_widths[1];
    const std::int32_t minimise = window.caption_button_widths[2];
    const std::int32_t height = window.caption_layout;
    // A lone close button sits in item 4, not in item 6 where it goes when there are three, so
    // code that looks for it must go by the item's kind rather than its number.
    if (!window.can_minimise && !window.can_maximise) {
        SkinItem& alone = *window.item_at(4);
        lay_out_caption_button(alone, CaptionButton::CloseAlone, w - close, close, 22);
        alone.state = 1;
        return w - close;
    }
    SkinItem& min_button = *window.item_at(4);
    SkinItem& max_button = *window.item_at(5);
    SkinItem& close_button = *window.item_at(6);
    // The buttons are packed from the right edge. With w 400, widths 48, 29 and 30 and inset 30,
    // minimise starts at 293, maximise at 323 and close at 352. The title width is then 263, so a
    // title starting at 30 ends just where the minimise button begins.
    lay_out_caption_button(min_button, CaptionButton::Minimise, w - close - maximise - minimise, minimise,
                           height);
    lay_out_caption_button(max_button, CaptionButton::Maximise, w - close - maximise, maximise, height);
    lay_out_caption_button(close_button, CaptionButton::Close, w - close, close, height);
    // At least one of the two is allowed at this point; the other keeps its place but is disabled
    // and shown in state 4.
    min_button.disabled = window.can_minimise ? 0 : 1;
    max_button.disabled = window.can_maximise ? 0 : 1;
    min_button.state = min_button.disabled ? 4 : 1;
    max_button.state = max_button.disabled ? 4 : 1;
    close_button.state = 1;
    for (SkinItem* button : {&min_button, &max_button, &close_button})
        button->paint_suppressed = 1;
    return w - close - maximise - minimise - inset;
}

// keep_styles is set for windows made by create_skin_window, whose style bits created_style has
// already chosen, so only the sizing frame and edge are taken off. A foreign window gets its bits
// from the options here.
void adjust_styles(HWND hwnd, const SkinWindow& window, std::uint32_t options, bool keep_styles) {
    if (keep_styles) {
        clear_window_style(hwnd, WS_THICKFRAME);
        clear_window_ex_style(hwnd, WS_EX_WINDOWEDGE);
        return;
    }
    if (window.can_minimise)
        add_window_style(hwnd, WS_MINIMIZEBOX);
    if (window.can_maximise)
        add_window_style(hwnd, WS_MAXIMIZEBOX);
    // WS_CAPTION is made of WS_BORDER and WS_DLGFRAME, so clearing WS_DLGFRAME is what removes the
    // system title bar.
    clear_window_style(hwnd, WS_THICKFRAME | WS_DLGFRAME);
    clear_window_ex_style(hwnd, WS_EX_WINDOWEDGE);
    if (has_option(options, SkinWindowOption::ToolWindow))
        add_window_ex_style(hwnd, WS_EX_TOOLWINDOW);
    if (has_option(options, SkinWindowOption::ControlParent)) {
        add_window_ex_style(hwnd, WS_EX_CONTROLPARENT);
        clear_window_style(hwnd, WS_CLIPCHILDREN);
        add_window_style(hwnd, WS_POPUP);
    }
}

} // namespace

void adopt_decoded_icons(SkinWindow& window, GdipBitmap& icon, GdipBitmap& second) {
    SkinItem* frame_icon = window.item_at(2);
    if (!frame_icon)
        return;
    // With nothing decoded, owns_images is left alone. A small icon shown by the item belongs to
    // spare_bitmap, which on_destroy disposes itself, so marking it as owned would dispose it
    // twice.
    if (icon.empty() && second.empty())
        return;
    // Without a first picture the item may show the window's own small icon, which spare_bitmap owns;
    // the item then cannot own its pictures, and the decoded second one lives on with the process.
    const bool shows_small_icon = icon.empty() && frame_icon->image_1 != nullptr;
    icon.detach();
    second.detach();
    if (!shows_small_icon)
        frame_icon->owns_images = 1;
}

std::uint32_t SkinWindow::skin_existing_window(HWND window, const SkinWindowArgs& args) {
    if (!thunk_page)
        return window_result_no_thunk;
    // The object serves one window at a time; on_destroy clears both hwnd and the timer ids, which
    // makes it available again.
    if (IsWindow(hwnd) || timer_ids[2] != 0)
        return window_result_in_use;

    // These wrappers must stay alive until adopt_decoded_icons has run, because attach_skin
    // receives only the raw picture pointers inside them.
    GdipBitmap icon = args.icon_bytes ? load_picture_from_bytes(*args.icon_bytes) : GdipBitmap();
    GdipBitmap second =
        args.second_icon_bytes ? load_picture_from_bytes(*args.second_icon_bytes) : GdipBitmap();

    AttachSkinArgs attach;
    attach.options = args.options.value_or(default_skin_options);
    attach.title = args.title ? *args.title : window_title_text(window);
    attach.font_size = args.font_size.value_or(0);
    attach.text_colour = args.text_colour.value_or(0);
    // An absent colour selects the theme's, so an explicit 0 still means black and not "unset".
    attach.use_theme_text_colour = !args.text_colour;
    attach.effect_colour = args.effect_colour.value_or(0);
    attach.use_theme_effect_colour = !args.effect_colour;
    attach.text_style = args.text_style.value_or(0);
    attach.icon_image = icon.image();
    attach.second_image = second.image();
    attach.draw_hook = args.draw_hook.value_or(0);
    attach.keep_styles = false;
    const std::uint32_t result = attach_skin(window, attach);
    adopt_decoded_icons(*this, icon, second);
    return result;
}

// Does not check whether the object is free; both callers do that first. The result is 0 on each
// path.
std::uint32_t SkinWindow::attach_skin(HWND window, const AttachSkinArgs& args) {
    const std::uint32_t options = args.options;
    hwnd = window;
    has_caption_buttons = has_option(options, SkinWindowOption::CaptionButtons) ? 1 : 0;
    can_maximise = has_option(options, SkinWindowOption::Maximise) ? 1 : 0;
    can_minimise = has_option(options, SkinWindowOption::Minimise) ? 1 : 0;
    resizable = has_option(options, SkinWindowOption::Resizable) ? 1 : 0;
    caption_inset = has_option(options, SkinWindowOption::CaptionIcon) ? 1 : 0;
    draw_hook = args.draw_hook;

    std::int32_t w = 0;
    std::int32_t h = 0;
    window_size(window, w, h);
    width = w;
    height = h;
    // The minimum is the outer size, as window_size measures the window rectangle and not the
    // client area.
    if (has_option(options, SkinWindowOption::FixedSize)) {
        min_width = w;
        min_height = h;
    }

    // Only ever grows the array, so items past the frame's own survive. It comes before the item
    // references below are taken, since resizing can move the elements.
    if (items.size() < static_cast<std::size_t>(frame_item_count))
        items.resize(frame_item_count);

    const CaptionMetrics metrics = caption_metrics(!can_minimise && !can_maximise);
    // The order is close, maximise, minimise; lay_out_caption reads the widths by these indexes.
    caption_button_widths = {metrics.close, metrics.maximise, metrics.minimise};
    caption_layout = metrics.height;

    SkinItem& band = *item_at(1);
    band.kind = ItemKind::FrameBody;
    band.inner_rect = ItemRect{1, 0, w - 3, 30};
    band.visible = has_option(options, SkinWindowOption::FrameBody) ? 1 : 0;

    SkinItem& title = *item_at(3);
    title.kind = ItemKind::Label;
    title.text.text = args.title;
    apply_text_style(title.text, args.text_style);
    title.text.text_colour =
        args.use_theme_text_colour ? theme_colours.contrast : opaque_argb(args.text_colour);
    title.text.effect_colour =
        args.use_theme_effect_colour ? theme_colours.inverse : opaque_argb(args.effect_colour);
    title.text.font_size = args.font_size != 0 ? args.font_size : 12;
    title.visible = has_option(options, SkinWindowOption::Title) ? 1 : 0;

    // The icon item covers x 7 to 28, so 30 starts the title clear of it; without an icon the
    // title starts at 5.
    const std::int32_t inset = caption_inset ? 30 : 5;
    const std::int32_t title_width = lay_out_caption(*this, w, inset);
    title.inner_rect = ItemRect{inset, 5, title_width, 20};
    title.part_rect = title.inner_rect;

    Gdiplus::GpImage* icon_image = args.icon_image;
    // Falls back to the window's own small icon. The converted picture stays in spare_bitmap, so
    // that member must not be disposed while the item shows it; if there is no icon or the
    // conversion fails, image_1 is null.
    if (!icon_image) {
        HICON small_icon = reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, ICON_SMALL, 1));
        if (small_icon && spare_bitmap.create_bitmap_from_hicon(small_icon))
            icon_image = spare_bitmap.image();
    }
    SkinItem& frame_icon = *item_at(2);
    frame_icon.kind = ItemKind::ImageBox;
    frame_icon.hit_rect = ItemRect{7, 7, 21, 21};
    frame_icon.state = 1;
    frame_icon.visible = caption_inset;
    frame_icon.image_1 = icon_image;
    frame_icon.image_2 = args.second_image;

    item_at(7)->kind = ItemKind::MovingItem;
    take_button_hover_image(false);

    // Subclassing. A window already running through this object's thunk keeps the procedure it had
    // before, so a second attach cannot make the thunk call itself.
    if (window_proc_thunk) {
        const WNDPROC current = reinterpret_cast<WNDPROC>(GetWindowLongA(window, GWL_WNDPROC));
        if (current != window_proc_thunk)
            old_window_proc = reinterpret_cast<WNDPROC>(
                SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG>(window_proc_thunk)));
    }
    // This changes the window class, so other windows of the same class get the cursor as well.
    if (HCURSOR normal = cursor_for(CursorRole::Normal))
        SetClassLongA(window, GCL_HCURSOR, reinterpret_cast<LONG>(normal));

    adjust_styles(window, *this, options, args.keep_styles);
    // The system keeps the client area it computed for the window's old frame until the frame is
    // asked for again; asking now makes the whole window client area, which item geometry assumes.
    // The size message this may cause lays the caption out as every later size change does.
    RECT client{};
    if (GetClientRect(window, &client) && (client.right != w || client.bottom != h))
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    accept_files(true);
    ReleaseCapture();
    if (show_effect != 0)
        suspended = 1; // rendering waits for the show animation
    if (buffer_bitmap.empty()) {
        render_window(0, 0);
        full_redraw = 1;
    }
    return 0;
}
