#pragma once
// The gallery: one real skinned window, shown and rendered, holding one item of every kind the
// component adds, each added through its public add operation. Tests drive it with real window
// messages and read the pixels of the window and of its back buffer.
//
// A second, hidden skinned window of the same size and skin (the reference) takes a fresh add of one
// item in a given state, so a test can compare what a change left on the gallery with what the
// component draws for that state from scratch.
#include "gdip/gdip_bitmap.h"
#include "gdip/gdip_graphics.h"
#include "skin/controls/add/box_control_args.h"
#include "skin/controls/add/control_args.h"
#include "skin/controls/add/value_control_args.h"
#include "skin/core/window/skin_window.h"
#include "skin/controls/animation/step_painters.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The add arguments of every kind in the gallery, as it adds them; tests change a copy to describe an
// item in another state.
struct GalleryArgs {
    ButtonArgs button;
    LabelArgs label;
    LinkLabelArgs link;
    CheckBoxArgs check_box;
    RadioButtonArgs radio;
    OwnerDrawnArgs owner_drawn;
    ImageBoxArgs image_box;
    EditArgs edit;
    GroupBoxArgs group_box;
    NavigationTileArgs tile;
    ScrollBarArgs scroll_bar;
    SliderArgs slider;
    SwitchArgs switch_item;
    ProgressBarArgs progress;
    ItemRect animation_box; // its place; its strips are the gallery's own
};

// The animation box's strips: the frame at rest (cell 1) and the hover run (cells 2 to 4).
struct GalleryStrips {
    AnimationStrip rest, hover;
};
const GalleryStrips& gallery_strips();
GalleryArgs gallery_args();

// The kinds of the gallery, in the order it adds them.
const std::vector<ItemKind>& gallery_kinds();
const char* kind_name(ItemKind kind);
// Adds one item of the kind from the arguments; the new index, 0 when the add refused.
std::int32_t add_gallery_item(SkinWindow& window, ItemKind kind, const GalleryArgs& args);

// Colours of the pictures the gallery hands to image boxes and tiles.
constexpr Gdiplus::ARGB picture_rest = 0xFF2E8B57, picture_hot = 0xFFFFA500, picture_pressed = 0xFF8B0000,
                        picture_disabled = 0xFF808080, owner_drawn_fill = 0xFF6A5ACD;
std::vector<std::uint8_t> solid_png(int width, int height, Gdiplus::ARGB colour);
// Writes the bitmap as a PNG file; false when it could not.
bool save_png(const GdipBitmap& bitmap, const char* path);

// A rectangle of pixels read from a bitmap or from the window.
struct Pixels {
    ItemRect area{};
    std::vector<Gdiplus::ARGB> values; // row by row, opaque ARGB
    Gdiplus::ARGB at(int x, int y) const {
        return values[static_cast<std::size_t>((y - area.y) * area.width + (x - area.x))];
    }
};
Pixels read_bitmap(const GdipBitmap& bitmap, const ItemRect& area);
// How many pixels differ by more than tolerance in a colour channel; the first one in where.
int count_differences(const Pixels& a, const Pixels& b, int tolerance, std::string* where = nullptr);

// One skinned window with its SkinWindow. Shown windows are topmost, shown without activation, and
// placed where the other tests' windows do not go.
class SkinnedTestWindow {
  public:
    SkinnedTestWindow(bool shown, std::int32_t x, std::int32_t y);
    ~SkinnedTestWindow();
    SkinnedTestWindow(const SkinnedTestWindow&) = delete;
    SkinnedTestWindow& operator=(const SkinnedTestWindow&) = delete;

    SkinWindow& skin() { return *object_; }
    HWND hwnd() const { return hwnd_; }
    bool live() const { return object_->timer_ids[2] != 0; }
    Pixels buffer(const ItemRect& area) const { return read_bitmap(object_->buffer_bitmap, area); }
    // The window's pixels; the caret, which blinks by inverting them, is left out unless asked for.
    Pixels screen(const ItemRect& area, bool with_caret = false) const;

  private:
    std::unique_ptr<SkinWindow> object_;
    HWND hwnd_ = nullptr;
};

constexpr std::int32_t gallery_width = 620;
constexpr std::int32_t gallery_height = 330;

class Gallery {
  public:
    // change, when given, alters the add arguments before the items are added (an item in another look).
    explicit Gallery(const std::function<void(GalleryArgs&)>& change = nullptr);
    ~Gallery();
    Gallery(const Gallery&) = delete;
    Gallery& operator=(const Gallery&) = delete;

    SkinWindow& skin() { return window_.skin(); }
    HWND hwnd() const { return window_.hwnd(); }
    SkinnedTestWindow& window() { return window_; }
    // The window came to rest after the adds.
    bool settled_at_start() const { return settled_at_start_; }
    std::int32_t index_of(ItemKind kind) const;
    // How many items the window held before the gallery added any: its frame's parts.
    std::int32_t frame_items() const { return frame_items_; }
    SkinItem& item(ItemKind kind) { return *window_.skin().item_at(index_of(kind)); }
    // The rectangle an item of the kind draws at (the inner rectangle of labels, sliders, switches and
    // progress bars, else the hit rectangle).
    static ItemRect drawn_rect(const SkinItem& item);

    // Posts a message to the window and delivers everything queued; the window's own pointer and
    // focus messages pass only while the gallery sends them (the display's real pointer and focus
    // belong to whatever test runs beside this one).
    void post(UINT message, WPARAM wparam, LPARAM lparam);
    void send(UINT message, WPARAM wparam, LPARAM lparam);
    void move_to(int x, int y, bool left_held = false);
    void click(int x, int y);
    void press(int x, int y);
    void release(int x, int y);
    // The pointer to the empty corner, then settle.
    [[nodiscard]] bool rest();
    // Runs the window's timers for the given time.
    void run_for(DWORD milliseconds);
    // Runs the window's timers until the condition holds, at most for the given time; whether it held.
    bool run_until(const std::function<bool()>& condition, DWORD limit);
    // Runs the window's timers until nothing fades or moves and nothing waits to be painted: no item's
    // fade counter or animation runs, neither the fade nor the step timer is needed, the window has no
    // update region. False when that has not come within half a minute.
    [[nodiscard]] bool settle();

    // The look of the item in another state: a fresh add into the reference window, which keeps only
    // that one item. Its pixels at the item's rectangle.
    Pixels fresh_look(ItemKind kind, const std::function<void(GalleryArgs&)>& change,
                      const std::function<void(SkinWindow&, std::int32_t)>& after = nullptr);
    // The same, for what a painter shows on the window: paint draws the fresh item's window look into a
    // copy of the reference's back buffer.
    Pixels fresh_window_look(ItemKind kind, const std::function<void(GalleryArgs&)>& change,
                             const std::function<void(SkinWindow&, SkinItem&, GdipGraphics&)>& paint);
    // The reference window's own pixels with no item at all: the background under every item.
    Pixels background(const ItemRect& area);

    // What the window routine saw since the last clear.
    static std::vector<UINT>& seen_by_hook();

  private:
    SkinnedTestWindow window_;
    SkinnedTestWindow reference_;
    std::vector<std::pair<ItemKind, std::int32_t>> indexes_;
    std::int32_t frame_items_ = 0;
    bool settled_at_start_ = false;
};

// The skin kit once for the whole test executable.
void gallery_environment_setup();
void gallery_environment_teardown();
