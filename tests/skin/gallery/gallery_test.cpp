// The gallery driven as a user drives it: window messages and property setters in, the pixels of the
// window and of its back buffer out, each compared with the component's own drawing of the item in
// the state the change should have left.
#include "tests/skin/gallery/gallery_fixture.h"

#include "skin/controls/paint/state_painters.h"
#include "skin/controls/animation/scroll_bar_painter.h"
#include "skin/controls/animation/value_hover_painters.h"
#include "skin/controls/edit/edit_drawing.h"
#include "skin/core/window/window_args.h"
#include "skin/input/item_events.h"
#include "skin/msgbox/message_box_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

// Text and image edges come out of GDI+ a shade apart between two drawings of one look.
constexpr int tolerance = 8;

struct Reported {
    std::int32_t event, value;
};
std::vector<Reported> reports;
std::int32_t __stdcall record_change(std::int32_t, std::int32_t event, std::int32_t, std::int32_t,
                                     std::int32_t, std::intptr_t extra_1, std::intptr_t, std::intptr_t) {
    reports.push_back({event, static_cast<std::int32_t>(extra_1)});
    return 0;
}

class GalleryTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { gallery_environment_setup(); }
    static void TearDownTestSuite() { gallery_environment_teardown(); }
    void SetUp() override { reports.clear(); }

    static void expect_same(const Pixels& actual, const Pixels& expected, const std::string& what) {
        std::string where;
        const int differing = count_differences(actual, expected, tolerance, &where);
        EXPECT_EQ(differing, 0) << what << ", first at " << where;
    }
    static void expect_different(const Pixels& a, const Pixels& b, const std::string& what) {
        EXPECT_GT(count_differences(a, b, tolerance), 0) << what;
    }
};

// Centre of a rectangle.
POINT centre(const ItemRect& r) {
    return POINT{r.x + r.width / 2, r.y + r.height / 2};
}

enum class CaretWanted { None, Shown, Gone };

// Whether the window's caret blinks: its pixels change while the caret timer runs.
bool caret_blinks(Gallery& gallery) {
    POINT at{};
    if (!GetCaretPos(&at))
        return false;
    const ItemRect spot{at.x, at.y + 2, 1, 1};
    std::set<Gdiplus::ARGB> seen;
    for (int k = 0; k < 14; ++k) {
        seen.insert(gallery.window().screen(spot, true).values[0]);
        gallery.run_for(100);
    }
    return seen.size() > 1;
}

HWND caret_window() {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetCurrentThreadId(), &info);
    return info.hwndCaret;
}

struct LookCase {
    const char* name;
    ItemKind kind;
    std::function<void(Gallery&, std::int32_t)> act;
    std::function<void(GalleryArgs&)> expected; // the add arguments of the item in its new state
    // How the new look is drawn from the fresh add, when an add alone cannot give the state.
    std::function<void(SkinWindow&, std::int32_t)> expected_after = nullptr;
    CaretWanted caret = CaretWanted::None;
    // What the painter the change calls leaves on the window, when it is not the plain look.
    std::function<void(SkinWindow&, SkinItem&, GdipGraphics&)> window_look = nullptr;
    // The gallery's add arguments, when the item starts in another look than the gallery's own.
    std::function<void(GalleryArgs&)> gallery = nullptr;
};

// A scroll bar repainted by a setter shows its arrows in their hover look on the window.
void scroll_bar_setter_look(SkinWindow& w, SkinItem& bar, GdipGraphics& screen) {
    paint_scroll_bar(screen, w.buffer_graphics, bar, ScrollBarPaint{false, false, false, true});
}

void click_item(Gallery& g, std::int32_t index) {
    const POINT p = centre(g.skin().item_at(index)->hit_rect);
    g.click(p.x, p.y);
}

// A fast drag: one move from the thumb to far past an end of the track, and the release there. The
// thumb goes to that end and the one value reported is the end's.
std::function<void(Gallery&, std::int32_t)> fling_slider(int to_x, std::int32_t end_value) {
    return [to_x, end_value](Gallery& g, std::int32_t i) {
        g.skin().set_change_handler(i, reinterpret_cast<std::uintptr_t>(&record_change));
        const SkinItem& slider = *g.skin().item_at(i);
        const POINT grab = centre(slider.hit_rect);
        g.press(grab.x, grab.y);
        reports.clear();
        g.move_to(to_x, grab.y, true);
        g.release(to_x, grab.y);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].event, static_cast<std::int32_t>(ItemEvent::Drag));
        EXPECT_EQ(reports[0].value, end_value);
        EXPECT_EQ(g.skin().item_position(i), end_value);
        EXPECT_EQ(slider.hit_rect.x, slider.anim_rect.x + (end_value == 0 ? 0 : slider.anim_rect.width));
    };
}

// A tile hovered until its look is at rest, clicked, and left once the fade the click started has
// run the given ticks (the rest of the case leaves it).
std::function<void(Gallery&, std::int32_t)> click_tile_and_leave_after(int ticks) {
    return [ticks](Gallery& g, std::int32_t i) {
        const SkinItem& tile = *g.skin().item_at(i);
        const POINT p = centre(tile.hit_rect);
        g.move_to(p.x, p.y);
        ASSERT_TRUE(g.run_until([&] { return tile.hover_fade == 0; }, 30000)) << "the hot look faded in";
        g.click(p.x, p.y);
        ASSERT_TRUE(g.run_until([&] { return std::abs(tile.hover_fade) <= 100 - 20 * ticks; }, 30000));
        ASSERT_NE(tile.hover_fade, 0) << "left while the fade the click started runs";
    };
}

const std::vector<std::uint8_t>& other_picture() {
    static const std::vector<std::uint8_t> bytes = solid_png(40, 40, 0xFF1E90FF);
    return bytes;
}

std::vector<LookCase> look_cases() {
    const auto focused_edit = [](SkinWindow& w, std::int32_t index) {
        SkinItem& edit = *w.item_at(index);
        edit.state = 2;
        redraw_edit(w.window_graphics, w.buffer_graphics, edit, 2);
    };
    return {
        {"button disabled in a list", ItemKind::Button,
         [](Gallery& g, std::int32_t i) { g.skin().enable_items({i}, 1); },
         [](GalleryArgs& a) { a.button.disabled = 1; }},
        {"button disabled by its setter", ItemKind::Button,
         [](Gallery& g, std::int32_t i) { EXPECT_EQ(g.skin().item_disabled(i, 1), 1); },
         [](GalleryArgs& a) { a.button.disabled = 1; }},
        {"button enabled again by its setter", ItemKind::Button,
         [](Gallery& g, std::int32_t i) {
             g.skin().item_disabled(i, 1);
             g.skin().item_disabled(i, 0);
         },
         nullptr},
        {"button with a new text", ItemKind::Button,
         [](Gallery& g, std::int32_t i) { EXPECT_EQ(g.skin().item_text(i, "确定"), "确定"); },
         [](GalleryArgs& a) { a.button.text = "确定"; }},
        {"label with a new text", ItemKind::Label,
         [](Gallery& g, std::int32_t i) { g.skin().item_text(i, "新标签"); },
         [](GalleryArgs& a) { a.label.text = "新标签"; }},
        {"link disabled", ItemKind::Link, [](Gallery& g, std::int32_t i) { g.skin().item_disabled(i, 1); },
         [](GalleryArgs& a) { a.link.disabled = 1; }},
        {"check box clicked", ItemKind::CheckBox, [](Gallery& g, std::int32_t i) { click_item(g, i); },
         [](GalleryArgs& a) { a.check_box.checked = 1; }},
        {"check box checked by its setter", ItemKind::CheckBox,
         [](Gallery& g, std::int32_t i) { EXPECT_EQ(g.skin().item_checked(i, 1), 1); },
         [](GalleryArgs& a) { a.check_box.checked = 1; }},
        {"radio button clicked", ItemKind::RadioButton, [](Gallery& g, std::int32_t i) { click_item(g, i); },
         [](GalleryArgs& a) { a.radio.checked = 1; }},
        {"image box disabled", ItemKind::ImageBox,
         [](Gallery& g, std::int32_t i) { g.skin().item_disabled(i, 1); },
         [](GalleryArgs& a) { a.image_box.disabled = 1; }},
        {"image box with a new first picture", ItemKind::ImageBox,
         [](Gallery& g, std::int32_t i) { g.skin().set_first_image(i, other_picture()); },
         [](GalleryArgs& a) { a.image_box.picture = other_picture(); }},
        {"edit with a new text colour", ItemKind::Edit,
         [](Gallery& g, std::int32_t i) { g.skin().item_text_colour(i, RGB(200, 0, 0)); },
         [](GalleryArgs& a) { a.edit.text_colour = RGB(200, 0, 0); }},
        {"edit disabled by its setter", ItemKind::Edit,
         [](Gallery& g, std::int32_t i) { g.skin().item_disabled(i, 1); },
         [](GalleryArgs& a) { a.edit.disabled = 1; }},
        {"edit clicked into", ItemKind::Edit, [](Gallery& g, std::int32_t i) { click_item(g, i); }, nullptr,
         focused_edit, CaretWanted::Shown},
        {"edit focused by program", ItemKind::Edit,
         [](Gallery& g, std::int32_t i) { EXPECT_EQ(g.skin().focus_item(i), i); }, nullptr, focused_edit,
         CaretWanted::Shown},
        {"edit typed into", ItemKind::Edit,
         [](Gallery& g, std::int32_t i) {
             g.skin().focus_item(i);
             g.post(WM_KEYDOWN, VK_END, 0);
             g.post(WM_CHAR, 'x', 0);
             g.post(WM_KEYUP, VK_END, 0);
         },
         [](GalleryArgs& a) { a.edit.text = "文本 textx"; }, focused_edit, CaretWanted::Shown},
        {"edit left when the window loses the focus", ItemKind::Edit,
         [](Gallery& g, std::int32_t i) {
             click_item(g, i);
             g.send(WM_KILLFOCUS, 0, 0);
         },
         nullptr, nullptr, CaretWanted::Shown},
        {"edit focused again when the window gets the focus back", ItemKind::Edit,
         [](Gallery& g, std::int32_t i) {
             click_item(g, i);
             g.send(WM_KILLFOCUS, 0, 0);
             g.send(WM_SETFOCUS, 0, 0);
         },
         nullptr, focused_edit, CaretWanted::Shown},
        {"edit left for a button", ItemKind::Edit,
         [](Gallery& g, std::int32_t i) {
             click_item(g, i);
             click_item(g, g.index_of(ItemKind::Button));
         },
         nullptr, nullptr, CaretWanted::Gone},
        {"focused edit hidden and shown again", ItemKind::Edit,
         [](Gallery& g, std::int32_t i) {
             click_item(g, i);
             g.skin().show_items({i}, 0);
             EXPECT_EQ(g.skin().focused_item, 0) << "a hidden edit gives its focus up";
             g.skin().show_items({i}, 1);
         },
         nullptr, nullptr, CaretWanted::Gone},
        {"group box with a new caption", ItemKind::GroupBox,
         [](Gallery& g, std::int32_t i) { g.skin().item_text(i, "新的分组框标题"); },
         [](GalleryArgs& a) { a.group_box.text = "新的分组框标题"; }},
        {"navigation tile with a new picture", ItemKind::NavigationTile,
         [](Gallery& g, std::int32_t i) { g.skin().set_first_image(i, other_picture()); },
         [](GalleryArgs& a) { a.tile.icon = other_picture(); }},
        // Under a user's hand: left within tens of milliseconds of the click.
        {"navigation tile left at once after a click", ItemKind::NavigationTile,
         click_tile_and_leave_after(0), [](GalleryArgs& a) { a.tile.checked = 1; }},
        {"navigation tile left one fade tick after a click", ItemKind::NavigationTile,
         click_tile_and_leave_after(1), [](GalleryArgs& a) { a.tile.checked = 1; }},
        {"navigation tile left while its click's fade runs", ItemKind::NavigationTile,
         click_tile_and_leave_after(2), [](GalleryArgs& a) { a.tile.checked = 1; }},
        {"navigation tile selected by its setter", ItemKind::NavigationTile,
         [](Gallery& g, std::int32_t i) { g.skin().item_checked(i, 1); },
         [](GalleryArgs& a) { a.tile.checked = 1; }},
        {"scroll bar given a value", ItemKind::ScrollBar,
         [](Gallery& g, std::int32_t i) { EXPECT_EQ(g.skin().item_position(i, 90), 90); },
         [](GalleryArgs& a) { a.scroll_bar.value = 90; }, nullptr, CaretWanted::None, scroll_bar_setter_look},
        {"scroll bar track clicked", ItemKind::ScrollBar,
         [](Gallery& g, std::int32_t i) {
             // The thumb centres on the pointer: its left edge 15 pixels before it.
             const ItemRect bar = g.skin().item_at(i)->hit_rect;
             g.click(bar.x + 12 + 100 + 15, bar.y + 7);
             EXPECT_EQ(g.skin().item_position(i), 100);
         },
         // The pointer gone, the bar's hover fade ends on its resting look.
         [](GalleryArgs& a) { a.scroll_bar.value = 100; }},
        {"scroll bar with a new maximum", ItemKind::ScrollBar,
         [](Gallery& g, std::int32_t i) { g.skin().item_maximum(i, 73); },
         [](GalleryArgs& a) { a.scroll_bar.maximum = 73; }, nullptr, CaretWanted::None,
         scroll_bar_setter_look},
        {"slider given a value", ItemKind::Slider,
         [](Gallery& g, std::int32_t i) { g.skin().item_position(i, 70); },
         [](GalleryArgs& a) { a.slider.value = 70; }},
        {"slider dragged fast past its right end", ItemKind::Slider, fling_slider(gallery_width + 100, 100),
         [](GalleryArgs& a) { a.slider.value = 100; }},
        {"slider dragged fast past its left end", ItemKind::Slider, fling_slider(-100, 0),
         [](GalleryArgs& a) { a.slider.value = 0; }},
        {"switch clicked", ItemKind::Switch, [](Gallery& g, std::int32_t i) { click_item(g, i); },
         [](GalleryArgs& a) { a.switch_item.checked = 1; }},
        {"one-piece switch clicked", ItemKind::Switch, [](Gallery& g, std::int32_t i) { click_item(g, i); },
         [](GalleryArgs& a) {
             a.switch_item.look = 1;
             a.switch_item.checked = 1;
         },
         nullptr, CaretWanted::None, nullptr, [](GalleryArgs& a) { a.switch_item.look = 1; }},
        {"switch turned on by its setter", ItemKind::Switch,
         [](Gallery& g, std::int32_t i) { g.skin().item_checked(i, 1); },
         [](GalleryArgs& a) { a.switch_item.checked = 1; }},
        {"switch disabled", ItemKind::Switch,
         [](Gallery& g, std::int32_t i) { g.skin().item_disabled(i, 1); },
         [](GalleryArgs& a) { a.switch_item.disabled = 1; }},
        {"progress bar given a value", ItemKind::ProgressBar,
         [](Gallery& g, std::int32_t i) { EXPECT_EQ(g.skin().item_position(i, 70), 140); },
         [](GalleryArgs& a) { a.progress.value = 70; }},
        {"progress bar with a caption", ItemKind::ProgressBar,
         [](Gallery& g, std::int32_t i) { g.skin().item_text(i, "70%"); },
         [](GalleryArgs& a) { a.progress.text = "70%"; }},
    };
}

TEST_F(GalleryTest, EveryChangeShowsTheLookOfTheNewState) {
    for (const LookCase& c : look_cases()) {
        SCOPED_TRACE(c.name);
        Gallery g(c.gallery);
        ASSERT_TRUE(g.window().live());
        ASSERT_TRUE(g.settled_at_start());
        const std::int32_t index = g.index_of(c.kind);
        ASSERT_NE(index, 0);
        const ItemRect area = Gallery::drawn_rect(g.item(c.kind));
        const Pixels before = g.window().buffer(area);
        c.act(g, index);
        EXPECT_TRUE(g.rest()) << "the change came to rest";
        const Pixels expected = g.fresh_look(c.kind, c.expected, c.expected_after);
        expect_same(g.window().buffer(area), expected, "back buffer");
        expect_same(g.window().screen(area),
                    c.window_look ? g.fresh_window_look(c.kind, c.expected, c.window_look) : expected,
                    "window");
        if (c.expected || c.expected_after)
            expect_different(expected, before, "the new state has a look of its own");
        switch (c.caret) {
        case CaretWanted::None:
            break;
        case CaretWanted::Shown: {
            EXPECT_EQ(caret_window(), g.hwnd());
            POINT at{};
            ASSERT_TRUE(GetCaretPos(&at));
            const ItemRect text = g.item(c.kind).inner_rect;
            EXPECT_GE(at.x, text.x);
            EXPECT_LE(at.x, text.x + text.width);
            EXPECT_EQ(at.y, text.y);
            EXPECT_TRUE(caret_blinks(g)) << "the caret is shown as often as it was hidden";
            break;
        }
        case CaretWanted::Gone:
            EXPECT_EQ(caret_window(), nullptr);
            break;
        }
    }
}

// Where the gallery reads an item's look: its drawn rectangle and a margin for glows and frames.
ItemRect look_area(const SkinItem& item) {
    const ItemRect drawn = Gallery::drawn_rect(item);
    return ItemRect{drawn.x - 4, drawn.y - 4, drawn.width + 8, drawn.height + 8};
}

// The item's hot (or resting) look in area as its hover fade ends: one last fade tick drawn for it as
// it is now.
Pixels final_fade_look(Gallery& g, ItemKind kind, bool hot, const ItemRect& area) {
    g.item(kind).hover_fade = hot ? 20 : -20;
    g.post(WM_NULL, 0, 0); // any message lets the window start the fade's timer
    EXPECT_TRUE(g.settle());
    return g.window().screen(area);
}

// The face a button's hover painter drew last, as it was before the focus marquee went over it.
Pixels button_face(const SkinItem& button) {
    if (!button.composed_bitmap_2)
        return Pixels();
    GdipBorrowed<GdipBitmap> face(button.composed_bitmap_2);
    return read_bitmap(*face, ItemRect{0, 0, button.hit_rect.width, button.hit_rect.height});
}

// A click leaves the item it ends on as hot as the pointer resting there makes it: its hot look, and
// the window names it hot.
TEST_F(GalleryTest, AnItemClickedWithThePointerStillOnItShowsItsHotLook) {
    for (const ItemKind kind : gallery_kinds()) {
        SCOPED_TRACE(kind_name(kind));
        Gallery g;
        ASSERT_TRUE(g.settled_at_start());
        const std::int32_t index = g.index_of(kind);
        const SkinItem& item = g.item(kind);
        const POINT p = centre(kind == ItemKind::ScrollBar ? item.inner_rect : item.hit_rect);
        const ItemRect area = look_area(item);
        const Pixels rest = g.window().screen(area);
        const bool takes_clicks = point_in_rect(item.hit_rect, p.x, p.y) != 0; // not a plain label
        g.click(p.x, p.y);
        ASSERT_TRUE(g.settle());
        EXPECT_EQ(g.skin().hot_item_property(), takes_clicks ? index : 0);
        const Pixels clicked = g.window().screen(area);
        if (kind != ItemKind::Button) {
            expect_same(clicked, final_fade_look(g, kind, takes_clicks, area), "after the click");
        } else {
            // A focused button's marquee, drawn over its whole face, moves on at fade ticks, and how
            // many ran since the press is the machine's: the face its painter drew last, before the
            // marquee, is compared.
            const Pixels face = button_face(item);
            ASSERT_FALSE(face.values.empty()) << "the button was drawn by its hover painter";
            final_fade_look(g, kind, true, area);
            expect_same(face, button_face(item), "the button's face after the click");
        }
        if (kind == ItemKind::NavigationTile || kind == ItemKind::Button || kind == ItemKind::CheckBox)
            expect_different(clicked, rest, "the hot look is not the resting one");
    }
}

// A navigation tile's click and hover pictures after a click, against the same tile left and entered
// again: a program that pairs MouseEnter with MouseLeave sees the same.
TEST_F(GalleryTest, AClickedTileLooksAsWhenEnteredAgain) {
    Gallery g;
    const SkinItem& tile = g.item(ItemKind::NavigationTile);
    const POINT p = centre(tile.hit_rect);
    const ItemRect area = look_area(tile);
    g.click(p.x, p.y);
    ASSERT_TRUE(g.settle());
    const Pixels clicked = g.window().screen(area);
    ASSERT_TRUE(g.rest());
    const Pixels rest = g.window().screen(area);
    g.move_to(p.x, p.y);
    ASSERT_TRUE(g.settle());
    expect_same(clicked, g.window().screen(area), "clicked as when entered again");
    expect_different(clicked, rest, "the hover picture is not the resting one");
}

// A Click routine that runs a modal box, as a program's does. While the box is up the user moves the
// pointer to box_pointer (screen coordinates), then answers the box with Enter.
HWND box_owner = nullptr;
POINT box_pointer{};
bool box_answered = false;

BOOL CALLBACK find_box(HWND window, LPARAM found) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::string(name) != msgbox_class_name || !IsWindowVisible(window))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

void CALLBACK answer_box(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), find_box, reinterpret_cast<LPARAM>(&box));
    if (!box)
        return;
    KillTimer(nullptr, timer);
    SetCursorPos(box_pointer.x, box_pointer.y);
    box_answered = true;
    SendMessageA(box, WM_CHAR, 13, 0);
}

std::int32_t __stdcall run_box(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                               std::intptr_t, std::intptr_t, std::intptr_t) {
    MessageBoxWindow box;
    init_message_box_window(box);
    box.animation_style_property(0); // shown and hidden at once
    const UINT_PTR timer = SetTimer(nullptr, 0, 15, answer_box);
    box.message_box(box_owner, "?", 0x40, std::string("box"), 0);
    KillTimer(nullptr, timer);
    return 0;
}

// After a box a button's click opened is answered, the window shows hot only what the pointer is on
// now: the window was told nothing of the pointer's moves while the box had it.
TEST_F(GalleryTest, AfterABoxClosesOnlyTheItemUnderThePointerIsHot) {
    POINT before{};
    GetCursorPos(&before);
    struct Case {
        const char* name;
        ItemKind pointer_on; // ItemKind::None: off the window
    };
    const Case cases[] = {
        {"pointer gone off the window", ItemKind::None},
        {"pointer moved onto another item", ItemKind::CheckBox},
        {"pointer back on the button", ItemKind::Button},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gallery g;
        ASSERT_TRUE(g.settled_at_start());
        const std::int32_t button = g.index_of(ItemKind::Button);
        const ItemRect area = look_area(g.item(ItemKind::Button));
        const POINT on_button = centre(g.item(ItemKind::Button).hit_rect);
        g.move_to(on_button.x, on_button.y);
        ASSERT_TRUE(g.settle());

        POINT target{0, 0};
        std::int32_t expected_hot = 0;
        if (c.pointer_on != ItemKind::None) {
            target = centre(g.item(c.pointer_on).hit_rect);
            ClientToScreen(g.hwnd(), &target);
            expected_hot = g.index_of(c.pointer_on);
        }
        box_owner = g.hwnd();
        box_pointer = target;
        box_answered = false;
        g.skin().set_click_handler(button, reinterpret_cast<std::uintptr_t>(&run_box));
        g.click(on_button.x, on_button.y);
        EXPECT_TRUE(box_answered);
        ASSERT_TRUE(g.settle());
        EXPECT_EQ(g.skin().hot_item_property(), expected_hot);
        const Pixels shown = g.window().screen(area);
        expect_same(shown, final_fade_look(g, ItemKind::Button, expected_hot == button, area), "the button");
        if (c.pointer_on == ItemKind::CheckBox) {
            const ItemRect check_area = look_area(g.item(ItemKind::CheckBox));
            const Pixels check = g.window().screen(check_area);
            expect_same(check, final_fade_look(g, ItemKind::CheckBox, true, check_area), "the check box");
        }
    }
    SetCursorPos(before.x, before.y);
}

// A focused edit repainted by kind keeps its caret: each repaint hides it once and shows it once.
TEST_F(GalleryTest, RepaintingAFocusedEditKeepsItsCaretShown) {
    Gallery g;
    const std::int32_t edit = g.index_of(ItemKind::Edit);
    g.skin().focus_item(edit);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(g.skin().repaint_item(edit, 1), 1);
    EXPECT_TRUE(caret_blinks(g));
}

// The caret goes where the click went: the end of the text for a click right of it, the start for the
// programmatic focus (a click one pixel inside the text).
TEST_F(GalleryTest, TheCaretGoesWhereTheClickPlacedIt) {
    Gallery g;
    const std::int32_t edit = g.index_of(ItemKind::Edit);
    const ItemRect text = g.item(ItemKind::Edit).inner_rect;
    g.click(text.x + text.width - 2, text.y + 4);
    EXPECT_EQ(g.item(ItemKind::Edit).edit_state.caret.index,
              static_cast<std::int32_t>(g.item(ItemKind::Edit).edit_state.shown_text.size()));
    g.skin().focus_item(0);
    g.skin().focus_item(edit);
    EXPECT_EQ(g.item(ItemKind::Edit).edit_state.caret.index, 0);
    POINT at{};
    ASSERT_TRUE(GetCaretPos(&at));
    EXPECT_EQ(at.x, text.x);
}

TEST_F(GalleryTest, ASliderDraggedAcrossItsRangeShowsOneThumbAtEveryStep) {
    Gallery g;
    const std::int32_t slider = g.index_of(ItemKind::Slider);
    g.skin().set_change_handler(slider, reinterpret_cast<std::uintptr_t>(&record_change));
    const SkinItem& item = g.item(ItemKind::Slider);
    const ItemRect area = item.inner_rect;
    const ItemRect travel = item.anim_rect;
    const POINT grab = centre(item.hit_rect);
    const std::int32_t offset = grab.x - item.hit_rect.x;
    g.press(grab.x, grab.y);
    int reported_moves = 0;
    for (std::int32_t left = travel.x; left <= travel.x + travel.width; left += travel.width / 8) {
        SCOPED_TRACE(left);
        // Where the thumb stood before this move, copied: item is the live slider the move changes.
        const std::int32_t before = item.hit_rect.x;
        reports.clear();
        g.move_to(left + offset, grab.y, true);
        EXPECT_EQ(item.hit_rect.x, left);
        if (left == before) {
            EXPECT_TRUE(reports.empty()) << "a move that leaves the thumb in place reports nothing";
            continue;
        }
        ++reported_moves;
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].event, static_cast<std::int32_t>(ItemEvent::Drag));
        const std::int32_t value = reports[0].value;
        EXPECT_EQ(value, g.skin().item_number_property(slider, 118)) << "the report is the slider's value";
        EXPECT_EQ(value, g.skin().item_position(slider));
        EXPECT_NEAR(value, (left - travel.x) * 100.0 / travel.width, 1.0);
        // The reference: a fresh slider at the reported value with its thumb where the drag left this
        // one (the travel has more pixels than the range has values, so a pixel may lie between the
        // places of two values).
        const auto at_value = [value](GalleryArgs& a) { a.slider.value = value; };
        const auto thumb_at_left = [left](SkinWindow& w, std::int32_t i) {
            w.item_at(i)->hit_rect.x = left;
            w.repaint_item(i, 1);
        };
        expect_same(g.window().buffer(area), g.fresh_look(ItemKind::Slider, at_value, thumb_at_left),
                    "back buffer");
        expect_same(g.window().screen(area),
                    g.fresh_window_look(ItemKind::Slider, at_value,
                                        [left](SkinWindow& w, SkinItem& s, GdipGraphics& screen) {
                                            s.hit_rect.x = left;
                                            redraw_slider(screen, w.buffer_graphics, s, 1, 1, 0, 1);
                                        }),
                    "window: the pressed thumb, once");
    }
    EXPECT_GE(reported_moves, 8) << "every step of the drag moved the thumb";
    g.release(travel.x + travel.width + offset, grab.y);
}

TEST_F(GalleryTest, AScrollBarThumbDraggedAcrossItsRangeShowsOneThumbAtEveryStep) {
    Gallery g;
    const std::int32_t bar = g.index_of(ItemKind::ScrollBar);
    g.skin().set_change_handler(bar, reinterpret_cast<std::uintptr_t>(&record_change));
    const SkinItem& item = g.item(ItemKind::ScrollBar);
    const ItemRect area = item.hit_rect;
    const POINT grab = centre(item.inner_rect);
    const std::int32_t start = item.inner_rect.x;
    g.press(grab.x, grab.y);
    EXPECT_TRUE(g.settle()); // the press's fade into the pressed look has run out
    std::int32_t last = g.skin().item_position(bar);
    for (std::int32_t shift = -40; shift <= 160; shift += 25) {
        SCOPED_TRACE(shift);
        reports.clear();
        g.move_to(grab.x + shift, grab.y, true);
        const std::int32_t value = g.skin().item_position(bar);
        // Clamped between the arrows: one value a pixel over the thumb's travel.
        EXPECT_EQ(value, std::max(0, std::min(146, start + shift - (area.x + 12))));
        if (value != last) {
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_EQ(reports[0].event, static_cast<std::int32_t>(ItemEvent::ValueChanged));
            EXPECT_EQ(reports[0].value, value);
        } else {
            EXPECT_TRUE(reports.empty());
        }
        last = value;
        const auto at_value = [value](GalleryArgs& a) { a.scroll_bar.value = value; };
        expect_same(g.window().buffer(area), g.fresh_look(ItemKind::ScrollBar, at_value), "back buffer");
        expect_same(
            g.window().screen(area),
            g.fresh_window_look(
                ItemKind::ScrollBar, at_value,
                [](SkinWindow& w, SkinItem& s, GdipGraphics& screen) {
                    paint_scroll_bar(screen, w.buffer_graphics, s, ScrollBarPaint{false, true, true, true});
                }),
            "window: the pressed thumb, once");
    }
    g.release(grab.x + 160, grab.y);
}

// Hidden, every kind gives back the background it covered, on the window and in the back buffer;
// shown again it looks as before. Both ways: the one-item setter and the list operation.
TEST_F(GalleryTest, HidingAndShowingEveryKindRestoresWhatWasThere) {
    Gallery g;
    for (const ItemKind kind : gallery_kinds()) {
        if (kind == ItemKind::OwnerDrawn)
            continue; // drawn by its own routine at render only; see the next test
        SCOPED_TRACE(kind_name(kind));
        const std::int32_t index = g.index_of(kind);
        const ItemRect area = Gallery::drawn_rect(g.item(kind));
        const Pixels shown = g.window().buffer(area);
        const Pixels under = g.background(area);
        expect_different(shown, under, "the item is drawn at rest");

        if (kind == ItemKind::AnimationBox) {
            EXPECT_EQ(g.skin().item_visible(index, 0), 0) << "not the one-item setter's kind";
        } else {
            g.skin().item_visible(index, 0);
            expect_same(g.window().buffer(area), under, "hidden, back buffer");
            expect_same(g.window().screen(area), under, "hidden, window");
            g.skin().item_visible(index, 1);
            expect_same(g.window().buffer(area), shown, "shown, back buffer");
            expect_same(g.window().screen(area),
                        kind == ItemKind::ScrollBar
                            ? g.fresh_window_look(kind, nullptr, scroll_bar_setter_look)
                            : shown,
                        "shown, window");
        }

        g.skin().show_items({index}, 0);
        EXPECT_TRUE(g.settle());
        expect_same(g.window().buffer(area), under, "hidden in a list, back buffer");
        expect_same(g.window().screen(area), under, "hidden in a list, window");
        g.skin().show_items({index}, 1);
        EXPECT_TRUE(g.settle());
        expect_same(g.window().buffer(area), shown, "shown in a list, back buffer");
        expect_same(g.window().screen(area), shown, "shown in a list, window");
    }
}

TEST_F(GalleryTest, AnOwnerDrawnItemIsNotTheSettersToHide) {
    Gallery g;
    const std::int32_t index = g.index_of(ItemKind::OwnerDrawn);
    EXPECT_EQ(g.skin().item_visible(index, 0), 0);
    EXPECT_EQ(g.item(ItemKind::OwnerDrawn).visible, 1);
    EXPECT_EQ(g.skin().repaint_item(index, 1), 0);
    const POINT p = centre(g.item(ItemKind::OwnerDrawn).hit_rect);
    EXPECT_EQ(g.window().buffer(ItemRect{p.x, p.y, 1, 1}).values[0], owner_drawn_fill);
}

// Routines the component hands to many items at once, and the window hooks around the procedure.
std::vector<LRESULT> post_hook_results;
std::int32_t __stdcall keep_post_result(HWND, UINT message, WPARAM, LPARAM, LRESULT* result) {
    if (message == WM_LBUTTONDOWN || message == WM_MOUSEMOVE)
        post_hook_results.push_back(*result);
    return 0;
}

TEST_F(GalleryTest, ThePostHookSeesWhatTheInputHandlersAnswered) {
    Gallery g;
    EventHandlerArgs hooks;
    hooks.post_message_hook = reinterpret_cast<std::uintptr_t>(&keep_post_result);
    g.skin().set_event_handlers(hooks);
    post_hook_results.clear();
    const POINT on_button = centre(g.item(ItemKind::Button).hit_rect);
    g.move_to(on_button.x, on_button.y);                                      // over an item: 1
    g.post(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(on_button.x, on_button.y)); // taken: 1
    g.release(on_button.x, on_button.y);
    g.move_to(gallery_width - 12, gallery_height - 12); // over no item: 2
    EXPECT_EQ(post_hook_results, (std::vector<LRESULT>{1, 1, 2}));
}

TEST_F(GalleryTest, ForItemsCallGivesOneRoutineToAListOrToEveryControl) {
    Gallery g;
    const auto routine = reinterpret_cast<std::uintptr_t>(&record_change);
    const std::int32_t button = g.index_of(ItemKind::Button), check = g.index_of(ItemKind::CheckBox);
    EXPECT_EQ(g.skin().for_items_call(std::vector<std::int32_t>{button, check}, 115, routine), 2);
    EXPECT_EQ(g.skin().item_event_handler(button, 115, 0, false), routine);
    EXPECT_EQ(g.skin().item_event_handler(check, 115, 0, false), routine);
    EXPECT_EQ(g.skin().item_event_handler(g.index_of(ItemKind::Label), 115, 0, false), 0u);

    ASSERT_GT(g.frame_items(), 0);
    const std::int32_t controls = g.skin().item_count() - g.frame_items();
    EXPECT_EQ(controls, static_cast<std::int32_t>(gallery_kinds().size()));
    EXPECT_EQ(g.skin().for_items_call(std::nullopt, 122, routine), controls);
    for (std::int32_t frame_item = 1; frame_item <= g.frame_items(); ++frame_item)
        EXPECT_EQ(g.skin().item_event_handler(frame_item, 122, 0, false), 0u)
            << "the frame's items are left alone: " << frame_item;

    // Clicking the check box now reaches the routine.
    reports.clear();
    click_item(g, check);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().event, 115);
}

} // namespace
