/*
 * Shows a skinned window holding one item of each gallery kind and drives it with messages, next
 * to a hidden reference window that supplies the expected pixels. Input goes through post() or
 * send(), which note the message in a shared variable so that the hook lets it pass while it holds
 * back pointer and focus messages from the system. Every delivery empties the queue, and settle()
 * keeps pumping until fades, steps and paints are done, so pixels should be read after it. For an
 * expected look, an item is added to the reference, read and removed again, and
 * count_differences() compares the two sets of pixels. The environment set-up comes before the
 * first window and its teardown after the last.
 */
#include "tests/skin/gallery/gallery_fixture.h"

#include "gdip/gdip_brush.h"
#include "gdip/gdip_graphics.h"
#include "skin/controls/items/item_store.h"
#include "skin/core/loader/lzma_module.h"
#include "skin/core/startup/skin_kit.h"
#include "skin/core/window/window_args.h"

#include <cstdlib>

namespace {

constexpr const char* window_class = "GalleryPlainWindow";
// Where the gallery shows: clear of the other tests' windows, which open near the top-left corner.
constexpr std::int32_t gallery_x = 380, gallery_y = 420;
// Where rest() parks the pointer, 12 pixels in from the bottom-right corner. An item laid out over
// this point would stay hovered when the gallery is meant to be at rest.
constexpr std::int32_t rest_x = gallery_width - 12, rest_y = gallery_height - 12;

// The pointer or focus message the gallery itself is delivering, 0 when none.
UINT delivering = 0;

bool from_the_system(UINT message) {
    switch (message) {
    // While the window holds the capture (a press), every move of the display's pointer comes here,
    // and windows of other tests appearing under it move it as far as the window can tell.
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_MOUSEHOVER:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        return true;
    default:
        return false;
    }
}

// The pre-message hook of the gallery: the pointer and focus of the shared display are not this
// test's, so what the system says about them is kept from the window.
std::int32_t __stdcall gallery_hook(HWND, UINT message, WPARAM, LPARAM, LRESULT* result) {
    // Noted before the filter, so the list also holds messages that the window never gets to
    // handle.
    Gallery::seen_by_hook().push_back(message);
    // Only the message number is compared. While a WM_LBUTTONDOWN is being delivered, for example,
    // a WM_SETFOCUS that it brings about is still held back, because delivering names the button
    // message.
    if (message != delivering && from_the_system(message)) {
        *result = 0;
        return 1;
    }
    return 0;
}

// Fills the whole rectangle with one known colour, so a test can tell exactly which pixels the
// callback drew.
std::int32_t __stdcall fill_owner_drawn(std::int32_t, std::int32_t, ItemRect* rect, std::int32_t,
                                        Gdiplus::GpGraphics* graphics, Gdiplus::GpBitmap*) {
    GdipBorrowed<GdipGraphics> g(graphics);
    GdipSolidBrush brush;
    brush.create_solid_fill(owner_drawn_fill);
    g->fill_rectangle_i(brush, rect->x, rect->y, rect->width, rect->height);
    return 1;
}

// Every SkinnedTestWindow calls this, but a class name can be registered only once in a process,
// so later calls return at once.
void register_class() {
    static bool done = false;
    if (done)
        return;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = window_class;
    RegisterClassExA(&wc);
    done = true;
}

void pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

} // namespace

std::vector<std::uint8_t> solid_png(int width, int height, Gdiplus::ARGB colour) {
    GdipBitmap bitmap;
    bitmap.create_bitmap(width, height, PixelFormat32bppARGB);
    {
        // The inner scope ends the graphics object before the bitmap is encoded, so nothing is
        // still drawing on it.
        GdipGraphics graphics;
        graphics.get_image_graphics_context(bitmap);
        graphics.graphics_clear(colour);
    }
    return bitmap.save_to_bytes(std::string(kImageFormatPng));
}

// Replaces an existing file. True means that every byte was written; an empty encoding, a file
// that cannot be opened or a short write gives false.
bool save_png(const GdipBitmap& bitmap, const char* path) {
    const std::vector<std::uint8_t> bytes = bitmap.save_to_bytes(std::string(kImageFormatPng));
    if (bytes.empty())
        return false;
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const BOOL done = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return done && written == bytes.size();
}

// The default layout, in window coordinates. Both the live gallery and the reference start from
// it, so a test that changes an argument for one has to pass the same change for the other, or the
// pixels will differ.
GalleryArgs gallery_args() {
    GalleryArgs a;
    a.button.x = 20;
    a.button.y = 45;
    a.button.width = 70;
    a.button.height = 34;
    a.button.text = "按钮";
    a.button.font_size = 12;

    a.label.x = 105;
    a.label.y = 52;
    a.label.width = 60;
    a.label.height = 20;
    a.label.text = "标签";

    a.link.x = 175;
    a.link.y = 52;
    a.link.width = 70;
    a.link.height = 20;
    a.link.text = "链接";

    a.check_box.x = 255;
    a.check_box.y = 50;
    a.check_box.width = 90;
    a.check_box.height = 22;
    a.check_box.text = "选择框";

    a.radio.x = 355;
    a.radio.y = 50;
    a.radio.width = 90;
    a.radio.height = 22;
    a.radio.text = "单选框";

    a.owner_drawn.x = 20;
    a.owner_drawn.y = 100;
    a.owner_drawn.width = 50;
    a.owner_drawn.height = 40;
    a.owner_drawn.visible = 1;
    // The address travels as a plain integer, so the compiler cannot check the callback's
    // signature or calling convention against what the window calls.
    a.owner_drawn.draw = reinterpret_cast<std::uintptr_t>(&fill_owner_drawn);

    a.image_box.x = 85;
    a.image_box.y = 100;
    a.image_box.width = 40;
    a.image_box.height = 40;
    // Each state has a picture of its own colour, so one pixel is enough to tell which state was
    // drawn.
    a.image_box.picture = solid_png(40, 40, picture_rest);
    a.image_box.hot_picture = solid_png(40, 40, picture_hot);
    a.image_box.pressed_picture = solid_png(40, 40, picture_pressed);
    a.image_box.disabled_picture = solid_png(40, 40, picture_disabled);

    a.edit.x = 140;
    a.edit.y = 105;
    a.edit.width = 160;
    a.edit.height = 30;
    a.edit.text = "文本 text";

    a.group_box.x = 315;
    a.group_box.y = 95;
    a.group_box.width = 150;
    a.group_box.height = 80;
    a.group_box.text = "分组框";

    a.tile.x = 490;
    a.tile.y = 40;
    a.tile.icon = solid_png(40, 40, picture_rest); // the tile's picture rectangle: drawn unscaled
    a.tile.checked_picture = solid_png(40, 40, picture_hot);
    a.tile.other_picture = solid_png(40, 40, picture_pressed);
    a.tile.text = "导航";
    a.tile.font_size = 12;

    a.scroll_bar.x = 20;
    a.scroll_bar.y = 200;
    a.scroll_bar.width = 200;
    a.scroll_bar.arrows = 1;
    a.scroll_bar.thumb_length = 30;
    // One value for each pixel of the thumb's travel (200 - 30 - two 12-pixel arrows).
    a.scroll_bar.maximum = 146;
    a.scroll_bar.value = 20;

    a.slider.x = 240;
    a.slider.y = 195;
    a.slider.width = 160;
    a.slider.minimum = 0;
    a.slider.maximum = 100;
    a.slider.value = 30;

    a.switch_item.x = 420;
    a.switch_item.y = 198;
    a.switch_item.animated = 0;

    a.progress.x = 20;
    a.progress.y = 250;
    a.progress.width = 200;
    a.progress.minimum = 0;
    a.progress.maximum = 100;
    a.progress.value = 40;
    a.progress.spinner = 0;
    a.progress.text_colour = 0xFF202020;

    // Only a rectangle, as this kind has no argument structure. It is the size of one 24-pixel
    // cell in gallery_strips().
    a.animation_box = ItemRect{250, 245, 24, 24};
    return a;
}

// The constructor adds items in this order, so it also decides their indexes. Each kind appears
// once, which index_of() relies on. A new kind also needs a case in add_gallery_item() and
// kind_name(), or it gets index 0 and the name "?".
const std::vector<ItemKind>& gallery_kinds() {
    static const std::vector<ItemKind> kinds = {
        ItemKind::Button,      ItemKind::Label,          ItemKind::Link,         ItemKind::CheckBox,
        ItemKind::RadioButton, ItemKind::OwnerDrawn,     ItemKind::ImageBox,     ItemKind::Edit,
        ItemKind::GroupBox,    ItemKind::NavigationTile, ItemKind::ScrollBar,    ItemKind::Slider,
        ItemKind::Switch,      ItemKind::ProgressBar,    ItemKind::AnimationBox,
    };
    return kinds;
}

const char* kind_name(ItemKind kind) {
    switch (kind) {
    case ItemKind::Button:
        return "button";
    case ItemKind::Label:
        return "label";
    case ItemKind::Link:
        return "link";
    case ItemKind::CheckBox:
        return "check box";
    case ItemKind::RadioButton:
        return "radio button";
    case ItemKind::OwnerDrawn:
        return "owner-drawn item";
    case ItemKind::ImageBox:
        return "image box";
    case ItemKind::Edit:
        return "edit";
    case ItemKind::GroupBox:
        return "group box";
    case ItemKind::NavigationTile:
        return "navigation tile";
    case ItemKind::ScrollBar:
        return "scroll bar";
    case ItemKind::Slider:
        return "slider";
    case ItemKind::Switch:
        return "switch";
    case ItemKind::ProgressBar:
        return "progress bar";
    case ItemKind::AnimationBox:
        return "animation box";
    default:
        return "?";
    }
}

// Returns the new item's index. Indexes start at 1, so the 0 for an unhandled kind means that no
// item was added.
std::int32_t add_gallery_item(SkinWindow& window, ItemKind kind, const GalleryArgs& a) {
    switch (kind) {
    case ItemKind::Button:
        return window.add_button(a.button);
    case ItemKind::Label:
        return window.add_label(a.label);
    case ItemKind::Link:
        return window.add_link_label(a.link);
    case ItemKind::CheckBox:
        return window.add_check_box(a.check_box);
    case ItemKind::RadioButton:
        return window.add_radio_button(a.radio);
    case ItemKind::OwnerDrawn:
        return window.add_owner_drawn_item(a.owner_drawn);
    case ItemKind::ImageBox:
        return window.add_image_box(a.image_box);
    case ItemKind::Edit:
        return window.add_edit(a.edit);
    case ItemKind::GroupBox:
        return window.add_group_box(a.group_box);
    case ItemKind::NavigationTile:
        return window.add_navigation_tile(a.tile);
    case ItemKind::ScrollBar:
        return window.add_scroll_bar(a.scroll_bar);
    case ItemKind::Slider:
        return window.add_slider(a.slider);
    case ItemKind::Switch:
        return window.add_switch(a.switch_item);
    case ItemKind::ProgressBar:
        return window.add_progress_bar(a.progress);
    case ItemKind::AnimationBox: {
        // No add operation: a caller stores the record itself.
        SkinItem box;
        box.kind = ItemKind::AnimationBox;
        box.visible = 1;
        box.hit_rect = a.animation_box;
        // For this kind the image fields carry the addresses of AnimationStrip records instead of
        // GDI+ images. The casts only satisfy the field types, and the records are not copied
        // here, so they have to outlive the item.
        box.image_1 =
            reinterpret_cast<Gdiplus::GpImage*>(const_cast<AnimationStrip*>(&gallery_strips().rest));
        box.image_2 =
            reinterpret_cast<Gdiplus::GpImage*>(const_cast<AnimationStrip*>(&gallery_strips().hover));
        box.maximum = 1;
        return window.set_item(window.next_item_index(false), box);
    }
    default:
        return 0;
    }
}

const GalleryStrips& gallery_strips() {
    // Four 24-pixel cells of growing red; kept to the end of the process, as an item's strips must be.
    static const GalleryStrips* strips = [] {
        auto* image = new GdipBitmap;
        image->create_bitmap(96, 24, PixelFormat32bppARGB);
        {
            GdipGraphics graphics;
            graphics.get_image_graphics_context(*image);
            graphics.graphics_clear(0xFF203040);
            for (int cell = 0; cell < 4; ++cell) {
                GdipSolidBrush brush;
                // Red is 60, 120, 180 and 240 for cells 0 to 3, so a pixel's red value tells which
                // frame is shown. A fifth cell would give 300, which no longer fits the 8-bit
                // channel.
                brush.create_solid_fill(0xFF000000u | (static_cast<Gdiplus::ARGB>(60 + 60 * cell) << 16) |
                                        0x50);
                // Leaves a 3-pixel margin of the background colour around each square: cell 1
                // starts at x = 24 and its square covers x = 27 to 44.
                graphics.fill_rectangle_i(brush, cell * 24 + 3, 3, 18, 18);
            }
        }
        // The strip record keeps the image handle as a 32-bit number, so this depends on addresses
        // fitting in 32 bits. Both strips share the one image.
        const auto handle = static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(image->image()));
        return new GalleryStrips{AnimationStrip{1, handle, 0, 4, 1, 4},
                                 AnimationStrip{-1, handle, 0, 4, 2, 4}};
    }();
    return *strips;
}

Pixels read_bitmap(const GdipBitmap& bitmap, const ItemRect& area) {
    Pixels pixels;
    pixels.area = area;
    pixels.values.reserve(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x)
            pixels.values.push_back(bitmap.bitmap_get_pixel(x, y) | 0xFF000000u);
    return pixels;
}

// Counts the pixels where red, green or blue is more than tolerance apart; alpha is ignored. With
// a tolerance of 8, 0x50 and 0x58 match but 0x50 and 0x59 do not. `where` receives the first
// difference and is left untouched when there is none.
int count_differences(const Pixels& a, const Pixels& b, int tolerance, std::string* where) {
    // Areas of different size count as wholly different, so a mismatch cannot pass for equal.
    if (a.values.size() != b.values.size())
        return static_cast<int>(a.values.size() > b.values.size() ? a.values.size() : b.values.size());
    int count = 0;
    for (std::size_t k = 0; k < a.values.size(); ++k) {
        bool differs = false;
        for (int shift = 0; shift < 24; shift += 8) {
            const int u = static_cast<int>((a.values[k] >> shift) & 0xFF);
            const int v = static_cast<int>((b.values[k] >> shift) & 0xFF);
            differs = differs || std::abs(u - v) > tolerance;
        }
        // The order of the tests matters: count++ runs for each differing pixel, even when `where`
        // is null, and only the first one finds the count at 0 and is described.
        if (differs && count++ == 0 && where) {
            // Turns the position in the list back into window coordinates: in an area 100 wide, k
            // = 205 is column 5 of row 2.
            const int x = a.area.x + static_cast<int>(k) % a.area.width;
            const int y = a.area.y + static_cast<int>(k) / a.area.width;
            char text[96];
            wsprintfA(text, "(%d, %d): %08X vs %08X", x, y, a.values[k], b.values[k]);
            *where = text;
        }
    }
    return count;
}

// The class has to exist before the window is created, and the object has to be initialised before
// it takes the window over. A window that is not shown stays hidden and serves through its back
// buffer alone.
SkinnedTestWindow::SkinnedTestWindow(bool shown, std::int32_t x, std::int32_t y)
    : object_(std::make_unique<SkinWindow>()) {
    register_class();
    skin_window_init(*object_);
    hwnd_ = CreateWindowExA(0, window_class, "Gallery", WS_POPUP, x, y, gallery_width, gallery_height,
                            nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    SkinWindowArgs args;
    args.title = "Quillon gallery";
    object_->skin_existing_window(hwnd_, args);
    if (shown) {
        // Topmost keeps other windows from covering the pixels that screen() copies, and
        // SWP_NOACTIVATE leaves the foreground of the shared display alone.
        SetWindowPos(hwnd_, HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        UpdateWindow(hwnd_);
        pump();
    }
}

// The body of a destructor runs before the members go, so the window is destroyed and its last
// messages are delivered while the skin object still exists.
SkinnedTestWindow::~SkinnedTestWindow() {
    if (IsWindow(hwnd_))
        DestroyWindow(hwnd_);
    pump();
}

Pixels SkinnedTestWindow::screen(const ItemRect& area, bool with_caret) const {
    Pixels pixels;
    pixels.area = area;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = area.width;
    // Negative for rows from the top down. As 32-bit rows also have no padding, the bits can be
    // copied into pixels.values in one piece.
    info.bmiHeader.biHeight = -area.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // HideCaret fails when this window has no caret. Hiding is counted, so ShowCaret may follow
    // only a hide that worked, or the count would go out of balance.
    const bool caret_hidden = !with_caret && HideCaret(hwnd_) != FALSE;
    HDC dc = GetDC(hwnd_);
    BitBlt(memory, 0, 0, area.width, area.height, dc, area.x, area.y, SRCCOPY);
    ReleaseDC(hwnd_, dc);
    if (caret_hidden)
        ShowCaret(hwnd_);
    // GDI may batch its calls, so the copy has to be finished before the bitmap's memory is read
    // directly.
    GdiFlush();
    const auto* words = static_cast<const std::uint32_t*>(bits);
    pixels.values.assign(words, words + static_cast<std::size_t>(area.width) * area.height);
    // A screen copy carries no useful alpha, so it is set to opaque to match read_bitmap().
    for (Gdiplus::ARGB& value : pixels.values)
        value |= 0xFF000000u;
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return pixels;
}

Gallery::Gallery(const std::function<void(GalleryArgs&)>& change)
    : window_(true, gallery_x, gallery_y), reference_(false, gallery_x, gallery_y) {
    EventHandlerArgs hooks;
    hooks.pre_message_hook = reinterpret_cast<std::uintptr_t>(&gallery_hook);
    // Installed before the items are added and the first pointer move is delivered, so the
    // display's own pointer cannot hover anything from the start.
    window_.skin().set_event_handlers(hooks);
    // Taken before the gallery adds anything, so it counts only the items that skinning itself
    // made.
    frame_items_ = window_.skin().item_count();
    GalleryArgs args = gallery_args();
    if (change)
        change(args);
    for (const ItemKind kind : gallery_kinds())
        indexes_.emplace_back(kind, add_gallery_item(window_.skin(), kind, args));
    // The adds drew into the back buffer; the window shows it at its next paint.
    InvalidateRect(hwnd(), nullptr, FALSE);
    UpdateWindow(hwnd());
    settled_at_start_ = rest();
}

Gallery::~Gallery() = default;

std::vector<UINT>& Gallery::seen_by_hook() {
    static std::vector<UINT> seen;
    return seen;
}

std::int32_t Gallery::index_of(ItemKind kind) const {
    for (const auto& [k, index] : indexes_)
        if (k == kind)
            return index;
    return 0;
}

// The rectangle that pixel comparisons are limited to. The reference looks are cut to it, so the
// live window has to be read over the same one for the sizes to agree.
ItemRect Gallery::drawn_rect(const SkinItem& item) {
    switch (item.kind) {
    case ItemKind::Label:
    case ItemKind::Slider:
    case ItemKind::Switch:
    case ItemKind::ProgressBar:
        return item.inner_rect;
    default:
        return item.hit_rect;
    }
}

// The hook sees a posted message only when pump() dispatches it, so delivering has to stay set
// until the queue is empty; cleared earlier, a posted WM_MOUSEMOVE would be swallowed.
void Gallery::post(UINT message, WPARAM wparam, LPARAM lparam) {
    delivering = message;
    PostMessageA(hwnd(), message, wparam, lparam);
    pump();
    delivering = 0;
}

// Calls the window procedure directly, past TranslateMessage, so a key-down sent this way produces
// no character message; post() is the one for typing. The pump then delivers whatever the handler
// posted.
void Gallery::send(UINT message, WPARAM wparam, LPARAM lparam) {
    delivering = message;
    SendMessageA(hwnd(), message, wparam, lparam);
    pump();
    delivering = 0;
}

// Takes client coordinates. Only the message is made up: the display's real pointer stays where it
// is.
void Gallery::move_to(int x, int y, bool left_held) {
    post(WM_MOUSEMOVE, left_held ? MK_LBUTTON : 0, MAKELPARAM(x, y));
}

// Moves there first, as a real pointer would, so the window knows which item is under it when the
// button goes down.
void Gallery::press(int x, int y) {
    move_to(x, y);
    post(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
}

void Gallery::release(int x, int y) {
    post(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

void Gallery::click(int x, int y) {
    press(x, y);
    release(x, y);
}

void Gallery::run_for(DWORD milliseconds) {
    const DWORD end = GetTickCount() + milliseconds;
    // The signed difference survives the tick counter wrapping to 0: with end = 5 and now =
    // 0xFFFFFFFB it gives 10, so the loop goes on.
    while (static_cast<LONG>(end - GetTickCount()) > 0) {
        // Wakes on input or after 10 ms, whichever is first, so the end time is noticed even when
        // no message comes.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        pump();
    }
}

// The condition is tested before the limit, so one that already holds succeeds without pumping,
// and one met during the last pump still counts. False means that the limit ran out.
bool Gallery::run_until(const std::function<bool()>& condition, DWORD limit) {
    const DWORD end = GetTickCount() + limit;
    while (!condition()) {
        if (static_cast<LONG>(end - GetTickCount()) <= 0)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        pump();
    }
    return true;
}

bool Gallery::settle() {
    // Generous: under a parallel run a tick may come late, and each fade takes five of them.
    constexpr DWORD deadline_ms = 30000;
    // At rest means that no item is fading or animating, neither timer is needed, and no paint is
    // pending. The paint matters because the last step of a fade may be in the back buffer but not
    // yet on the window.
    const auto still = [this] {
        for (std::int32_t index = 1; index <= skin().item_count(); ++index) {
            const SkinItem* item = skin().item_at(index);
            if (item->hover_fade != 0 || item->animating != 0)
                return false;
        }
        return !skin().timer_needed(SkinTimer::HoverFade) && !skin().timer_needed(SkinTimer::Step) &&
               GetUpdateRect(hwnd(), nullptr, FALSE) == FALSE;
    };
    const DWORD start = GetTickCount();
    // Delivers what is already queued before the first check; otherwise a change still waiting
    // there would be missed and the gallery would look settled.
    pump();
    while (!still()) {
        if (GetTickCount() - start > deadline_ms)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        pump();
    }
    return true;
}

// Moving off the items can itself start a hover fade, so the wait comes after the move. Returns
// false when settle() times out.
bool Gallery::rest() {
    move_to(rest_x, rest_y);
    return settle();
}

// Gives the expected pixels of one item as the back buffer holds them. `after` can change the
// item's state before it is read. The pixels are copied out before the item is removed, and
// removing it leaves the reference free for the next call.
Pixels Gallery::fresh_look(ItemKind kind, const std::function<void(GalleryArgs&)>& change,
                           const std::function<void(SkinWindow&, std::int32_t)>& after) {
    GalleryArgs args = gallery_args();
    if (change)
        change(args);
    SkinWindow& reference = reference_.skin();
    const std::int32_t index = add_gallery_item(reference, kind, args);
    if (after)
        after(reference, index);
    const Pixels look = reference_.buffer(drawn_rect(*reference.item_at(index)));
    reference.remove_item(index, 0);
    return look;
}

// For looks that are painted over the back buffer and not kept in it. `paint` draws on a copy, so
// the reference's own buffer gets none of it. It must not add or remove items, because `item`
// refers to the stored one.
Pixels Gallery::fresh_window_look(ItemKind kind, const std::function<void(GalleryArgs&)>& change,
                                  const std::function<void(SkinWindow&, SkinItem&, GdipGraphics&)>& paint) {
    GalleryArgs args = gallery_args();
    if (change)
        change(args);
    SkinWindow& reference = reference_.skin();
    const std::int32_t index = add_gallery_item(reference, kind, args);
    SkinItem& item = *reference.item_at(index);
    GdipBitmap surface;
    reference.buffer_bitmap.clone_image(surface);
    Pixels look;
    {
        GdipGraphics graphics;
        graphics.get_image_graphics_context(surface);
        paint(reference, item, graphics);
    }
    look = read_bitmap(surface, drawn_rect(item));
    reference.remove_item(index, 0);
    return look;
}

// Taken from the reference, which holds no gallery item between calls, so it shows the bare window
// behind an item.
Pixels Gallery::background(const ItemRect& area) {
    return reference_.buffer(area);
}

void gallery_environment_setup() {
    load_lzma_module();
    skin_kit_init();
}

// Pairs with gallery_environment_setup(), so every Gallery has to be gone before it is called.
void gallery_environment_teardown() {
    skin_kit_shutdown();
}
