#pragma once
// The record of one drawn item of a skinned window. Items 1 to 7 are the window's own frame parts,
// controls start at 8. A record owns its sub-records (held by value here, so a copy is a deep copy);
// the GDI and GDI+ handles it holds are released by the item operations that created them.
#include <windows.h>

#include <cstdint>
#include <string>

namespace Gdiplus {
class GpImage;
class GpBitmap;
} // namespace Gdiplus

class HostCompanion;
class SkinWindow;

// Kind number in the high word, the class of the kind's event data in the low word.
enum class ItemKind : std::int32_t {
    None = 0, // a deleted item whose index waits for reuse
    Button = 0x640002,
    CheckBox = 0x650003,
    Label = 0x660002,
    FrameBody = 0x670001,
    ImageBox = 0x680002,
    Link = 0x690002,
    RadioButton = 0x6A0003,
    Edit = 0x6B0002,
    MovingItem = 0x6C0001,
    Slider = 0x6D0004,
    Switch = 0x6E0003,
    ProgressBar = 0x6F0003,
    AnimationBox = 0x700002,
    ScrollBar = 0x710005,
    Reserved114 = 0x720000,
    Reserved115 = 0x730000,
    Reserved116 = 0x740000,
    ListScrollBar = 0x750005,
    ControlHost = 0x760002,
    OwnerDrawn = 0x770002,
    NavigationTile = 0x780006,
    GroupBox = 0x790002,
};

struct ItemRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Routine addresses of one item, 0 = none.
struct ItemEvents {
    std::int32_t handlers_present = 0;
    std::uintptr_t left_up = 0;
    std::uintptr_t click = 0;
    std::uintptr_t mouse_move = 0;
    std::uintptr_t mouse_enter = 0;
    std::uintptr_t mouse_leave = 0;
    std::uintptr_t left_down = 0;
    std::uintptr_t double_click = 0;
    std::uintptr_t change = 0;
    std::uintptr_t char_typed = 0;
    std::uintptr_t hover = 0;
    std::uintptr_t right_down = 0;
    std::uintptr_t right_up = 0;
    std::uintptr_t right_click = 0;
    std::uintptr_t right_double_click = 0;
    std::uintptr_t key_down = 0;
    std::uintptr_t key_up = 0;
    std::uintptr_t wheel = 0;
    std::uintptr_t files_dropped = 0;
    std::uintptr_t got_focus = 0;
    std::uintptr_t lost_focus = 0;
};

struct ItemText {
    std::string text;                // ANSI
    std::uint32_t text_colour = 0;   // ARGB (an Edit keeps a COLORREF)
    std::uint32_t effect_colour = 0; // ARGB
    std::int32_t font_size = 0;      // pixels
    std::int32_t effect = 0;
    std::int32_t underline = 0;
    std::int32_t strikeout = 0;
    std::int32_t bold = 0;
    std::int32_t multi_line = 0;
    std::int32_t vertical = 0;
    std::int32_t right_to_left = 0;
    std::int32_t align_h = 0; // 0 left, 1 centre, 2 right
    std::int32_t align_v = 0; // 0 top, 1 middle, 2 bottom
};

enum class EditMode : std::int32_t { Normal = 0, Password = 1, ReadOnly = 2 };

struct CaretPos {
    std::int32_t index = 0;
    std::int32_t height = 0;
};

// The drawn edit box's state; texts in UTF-16.
struct ItemEditState {
    std::wstring real_text;
    std::wstring shown_text;
    CaretPos caret;
    std::int32_t first_visible = 0;
    std::int32_t anchor = 0;
    std::int32_t anchor_first_visible = 0;
    std::int32_t selection_length = 0;
    std::int32_t undo_available = 0;
    std::int32_t undo_caret = 0;
    std::int32_t undo_first_visible = 0;
    COLORREF selection_text_colour = 0;
    COLORREF selection_back_colour = 0;
    std::int32_t anchor_x = 0;
    std::int32_t press_y = 0;
    std::int32_t visible_chars = 0;
    std::int32_t max_length = 0;
    EditMode mode = EditMode::Normal;
    std::int32_t allow_digits = 0;
    std::int32_t allow_letters = 0;
    std::int32_t allow_double_byte = 0;
    std::int32_t allow_other = 0;
    HFONT font = nullptr; // not owned by the record
    HDC dc = nullptr;     // not owned by the record
};

struct SkinItem {
    ItemKind kind = ItemKind::None; // the frame's caption buttons carry the plain codes 1 to 4
    std::int32_t index = 0;
    std::int32_t linked_item = 0;
    std::int32_t style = 0;
    float scale = 1.0f; // a navigation tile's size against its full 74 x 69
    std::int32_t visible = 0;
    ItemEvents events;
    ItemText text;
    ItemEditState edit_state;
    ItemRect full_rect;
    ItemRect hit_rect;
    ItemRect inner_rect;
    ItemRect part_rect;
    ItemRect anim_rect;
    std::int32_t opacity = 0;
    std::int32_t hover_fade = 0;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t state = 0;
    std::int32_t animating = 0;
    std::int32_t anim_step = 0;
    std::int32_t anim_steps = 0;
    HRGN focus_region = nullptr;
    HWND child_window = nullptr;
    std::int32_t list_mode = 0;
    std::int32_t spinner_on = 0;
    std::int32_t disabled = 0;
    std::int32_t checked = 0;
    std::int32_t paint_suppressed = 0;
    std::int32_t user_value = 0;
    Gdiplus::GpImage* image_1 = nullptr;
    Gdiplus::GpImage* image_2 = nullptr;
    Gdiplus::GpImage* image_3 = nullptr;
    Gdiplus::GpImage* image_4 = nullptr;
    std::int32_t owns_images = 0;
    Gdiplus::GpBitmap* under_bitmap = nullptr;
    Gdiplus::GpBitmap* composed_bitmap = nullptr;
    Gdiplus::GpBitmap* composed_bitmap_2 = nullptr;
    Gdiplus::GpBitmap* kind_background = nullptr;
    std::uintptr_t draw_handler = 0;
    HostCompanion* host_companion = nullptr; // a control host's scroll bar: the host's companion, not owned
    // The window whose store holds the record, not owned; set when the record is stored. Code that runs a
    // program's routine for the item finds the record again through it (item_store.h).
    SkinWindow* owner = nullptr;
};
