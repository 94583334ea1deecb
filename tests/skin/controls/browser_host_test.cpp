// Control hosts under Wine: layout, the companion's answers, the "AtlAxWin" child window, the list
// border against the skin's cells, moving, deleting, showing and enabling.
#include "controls_fixture.h"
#include "host_companion_fixture.h"

#include "skin/core/startup/globals.h"
#include "skin/core/startup/module_startup.h"
#include "skin/core/window/window_args.h"

#include <ole2.h>

#include <memory>

namespace {

class HostTest : public ControlsTest {
  protected:
    static void SetUpTestSuite() {
        ControlsTest::SetUpTestSuite();
        ASSERT_TRUE(init_control_host());
    }

    std::int32_t add_host(int x, int y, int width, int height, std::int32_t style = 2) {
        return window.add_browser_host(host_at(&companion, hwnd, x, y, width, height, style));
    }
    SkinItem& item(std::int32_t index) { return *window.item_at(index); }

    int child_count() const {
        int count = 0;
        for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            ++count;
        return count;
    }

    TestCompanion companion;
};

void expect_rect(const ItemRect& r, int x, int y, int width, int height, const char* what) {
    EXPECT_EQ(r.x, x) << what;
    EXPECT_EQ(r.y, y) << what;
    EXPECT_EQ(r.width, width) << what;
    EXPECT_EQ(r.height, height) << what;
}

void expect_place(HWND child, const ItemRect& r) {
    const RECT place = child_place(child);
    EXPECT_EQ(place.left, r.x);
    EXPECT_EQ(place.top, r.y);
    EXPECT_EQ(place.right - place.left, r.width);
    EXPECT_EQ(place.bottom - place.top, r.height);
}

} // namespace

TEST_F(HostTest, SmallHostIsClampedAndItsChildFillsItLessTheBorder) {
    const std::int32_t count = window.item_count();
    const std::int32_t index = add_host(10, 20, 30, 50);
    ASSERT_EQ(index, count + 1);
    EXPECT_EQ(window.item_count(), count + 1) << "style 2 draws no scroll bars";
    const SkinItem& host = item(index);
    EXPECT_EQ(host.kind, ItemKind::ControlHost);
    EXPECT_EQ(host.style, 2);
    EXPECT_EQ(host.state, 0);
    EXPECT_EQ(host.opacity, 0);
    EXPECT_EQ(host.list_mode, 0);
    expect_rect(host.inner_rect, 10, 20, 44, 86, "whole host");
    expect_rect(host.hit_rect, 12, 22, 40, 82, "inside the border");
    expect_rect(host.part_rect, 12, 22, 40, 82, "child window");

    ASSERT_TRUE(IsWindow(host.child_window));
    char class_name[64] = {};
    GetClassNameA(host.child_window, class_name, sizeof class_name);
    EXPECT_STREQ(class_name, "AtlAxWin");
    char title[64] = {};
    GetWindowTextA(host.child_window, title, sizeof title);
    EXPECT_STREQ(title, "Shell_Explorer_1");
    EXPECT_EQ(GetParent(host.child_window), hwnd);
    expect_place(host.child_window, host.part_rect);
    EXPECT_TRUE(GetWindowLongA(host.child_window, GWL_STYLE) & WS_VISIBLE);
    EXPECT_FALSE(GetWindowLongA(host.child_window, GWL_STYLE) & WS_DISABLED);
}

TEST_F(HostTest, ScrollBarsAreAddedLinkedToTheHostWithTheCompanion) {
    const std::int32_t count = window.item_count();
    const std::int32_t index = add_host(0, 0, 300, 200, 1);
    ASSERT_EQ(index, count + 1);
    ASSERT_EQ(window.item_count(), count + 3);
    const SkinItem& host = item(index);
    EXPECT_EQ(host.list_mode, 1);
    expect_rect(host.hit_rect, 2, 2, 280, 181, "inside the border");
    expect_rect(host.part_rect, 2, 2, 280, 181, "child window");
    expect_place(host.child_window, host.part_rect);

    const std::int32_t vertical = host.edit_state.caret.height, horizontal = host.edit_state.caret.index;
    EXPECT_EQ(vertical, index + 1);
    EXPECT_EQ(horizontal, index + 2);
    expect_rect(item(vertical).hit_rect, 282, 2, 16, 183, "vertical bar");
    expect_rect(item(horizontal).hit_rect, 2, 183, 281, 15, "horizontal bar");
    for (const std::int32_t bar : {vertical, horizontal}) {
        EXPECT_EQ(item(bar).kind, ItemKind::ScrollBar);
        EXPECT_EQ(item(bar).linked_item, index);
        EXPECT_EQ(item(bar).host_companion, &companion);
        EXPECT_EQ(item(bar).opacity, 1) << "one pixel an arrow step";
        EXPECT_EQ(item(bar).maximum, 100);
        EXPECT_NE(item(bar).under_bitmap, nullptr) << "drawn at once";
    }
    EXPECT_EQ(item(vertical).style, 1);
    EXPECT_EQ(item(horizontal).style, 0);
}

TEST_F(HostTest, AFreedIndexGoesToTheVerticalBarNotToTheHost) {
    const std::int32_t first = window.add_button(button_at(10, 10));
    window.add_button(button_at(100, 10));
    ASSERT_EQ(window.delete_item(first, 0), 1);
    const std::int32_t count = window.item_count();
    const std::int32_t index = add_host(0, 50, 200, 150, 1);
    EXPECT_EQ(index, count + 1) << "a host always appends";
    EXPECT_EQ(item(index).edit_state.caret.height, first);
    EXPECT_EQ(item(index).edit_state.caret.index, count + 2);
    EXPECT_EQ(item(first).linked_item, index);
}

TEST_F(HostTest, CompanionAnswersDecideWhetherAHostIsMade) {
    struct Case {
        const char* what;
        bool given;
        std::int32_t busy, accepts, style;
        bool made;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"missing", false, 0, 1, 2, false, {}},
        {"in use", true, 1, 1, 2, false, {"in_use"}},
        {"refuses to attach", true, 0, 0, 2, false, {"in_use", "hide_own_scroll_bars", "attach"}},
        {"accepts", true, 0, 1, 2, true, {"in_use", "hide_own_scroll_bars", "attach"}},
        {"accepts, drawn bars", true, 0, 1, 1, true, {"in_use", "hide_own_scroll_bars", "attach"}},
        {"accepts, its own bars", true, 0, 1, 3, true, {"in_use", "attach"}},
    };
    for (const Case& c : cases) {
        TestCompanion answering;
        answering.busy = c.busy;
        answering.accepts = c.accepts;
        BrowserHostArgs args = host_at(c.given ? &answering : nullptr, hwnd, 20, 30, 120, 100, c.style);
        args.text = "about:blank";
        const int children = child_count();
        const std::int32_t count = window.item_count();
        const std::int32_t index = window.add_browser_host(args);
        EXPECT_EQ(answering.calls, c.calls) << c.what;
        if (!c.made) {
            EXPECT_EQ(index, 0) << c.what;
            EXPECT_EQ(window.item_count(), count) << c.what;
            EXPECT_EQ(child_count(), children) << c.what << ": no child window left behind";
            if (answering.attached_child) {
                EXPECT_FALSE(IsWindow(answering.attached_child)) << c.what;
            }
            continue;
        }
        ASSERT_EQ(index, count + 1) << c.what;
        EXPECT_EQ(answering.attached_window, &window) << c.what;
        EXPECT_EQ(answering.attached_child, item(index).child_window) << c.what;
        EXPECT_EQ(answering.attached_index, index) << c.what;
        EXPECT_EQ(answering.attached_text, "about:blank") << c.what;
        EXPECT_EQ(child_count(), children + 1) << c.what;
        EXPECT_EQ(window.item_count(), count + (c.style == 1 ? 3 : 1)) << c.what;
        window.delete_item(index, 0);
    }
}

TEST_F(HostTest, HiddenAndDisabledHostsMakeAHiddenDisabledChild) {
    BrowserHostArgs args = host_at(&companion, hwnd, 0, 0, 100, 100, 1);
    args.visible = 0;
    args.disabled = 1;
    const std::int32_t index = window.add_browser_host(args);
    ASSERT_NE(index, 0);
    const LONG style = GetWindowLongA(item(index).child_window, GWL_STYLE);
    EXPECT_FALSE(style & WS_VISIBLE);
    EXPECT_TRUE(style & WS_DISABLED);
    for (const std::int32_t bar : {item(index).edit_state.caret.height, item(index).edit_state.caret.index}) {
        EXPECT_EQ(item(bar).visible, 0);
        EXPECT_EQ(item(bar).disabled, 1);
    }
    EXPECT_EQ(changed_pixels(ItemRect{0, 0, 100, 100}), 0) << "nothing hidden is drawn";
}

TEST_F(HostTest, SetRectLaysOutAgainWithTheClampsButMovesNothing) {
    const std::int32_t index = add_host(0, 0, 300, 200, 1);
    const RECT before = child_place(item(index).child_window);
    EXPECT_EQ(window.set_browser_host_rect(index, 10, 10, 20, 20), 1);
    expect_rect(item(index).inner_rect, 10, 10, 44, 86, "whole host");
    expect_rect(item(index).hit_rect, 12, 12, 24, 67, "inside the border");
    expect_rect(item(index).part_rect, 12, 12, 24, 67, "child window");
    const RECT after = child_place(item(index).child_window);
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_EQ(window.browser_host_stub(), 0);
}

// The border as the skin's cells give it: corners one to one, the top band's inside in the body colour,
// the sides and bands stretched from their one-colour strips.
TEST_F(HostTest, BorderPixelsComeFromTheListBorderCells) {
    const int x = 30, y = 20, w = 120, h = 100;
    add_host(x, y, w, h);
    const GdipBitmap& cells = imagelist_ListBorder;
    const Gdiplus::ARGB body = cells.bitmap_get_pixel(5, 28);
    ASSERT_EQ(body >> 24, 0xFFu) << "the body colour is opaque";
    const auto expect_cell = [&](int px, int py, int cx, int cy) {
        EXPECT_TRUE(near_colour(buffer_pixel(px, py), blend_over(cells.bitmap_get_pixel(cx, cy), backdrop)))
            << "buffer (" << px << ", " << py << ") against cell (" << cx << ", " << cy << "): " << std::hex
            << buffer_pixel(px, py) << " vs " << cells.bitmap_get_pixel(cx, cy);
    };
    // Top band: outer line from the cells, the inside filled, over the first body row too.
    for (int i = 0; i < 4; ++i) {
        expect_cell(x + i, y, i, 0);
        expect_cell(x + w - 4 + i, y, 7 + i, 0);
    }
    expect_cell(x + w / 2, y, 5, 0);
    for (int j = 1; j < 27; ++j) {
        expect_cell(x, y + j, 0, j);
        expect_cell(x + w - 1, y + j, 10, j);
    }
    for (const int py : {y + 1, y + 13, y + 27})
        for (const int px : {x + 1, x + 3, x + w / 2, x + w - 2})
            EXPECT_TRUE(near_colour(buffer_pixel(px, py), body)) << px << ", " << py;
    // Body: the sides and the centre from the middle rows of their strips.
    const int middle = y + 27 + (h - 33) / 2;
    for (int i = 0; i < 4; ++i) {
        expect_cell(x + i, middle, i, 40);
        expect_cell(x + w - 4 + i, middle, 7 + i, 40);
    }
    expect_cell(x + w / 2, middle, 5, 40);
    // Bottom band, six rows.
    for (int j = 0; j < 6; ++j) {
        for (int i = 0; i < 4; ++i) {
            expect_cell(x + i, y + h - 6 + j, i, 79 + j);
            expect_cell(x + w - 4 + i, y + h - 6 + j, 7 + i, 79 + j);
        }
        expect_cell(x + w / 2, y + h - 6 + j, 5, 79 + j);
    }
    // Nothing outside the host.
    EXPECT_TRUE(near_colour(buffer_pixel(x - 1, y + 50), backdrop));
    EXPECT_TRUE(near_colour(buffer_pixel(x + w, y + 50), backdrop));
    EXPECT_TRUE(near_colour(buffer_pixel(x + 50, y + h), backdrop));
}

TEST_F(HostTest, RenderingAgainDrawsTheSameBorder) {
    const std::int32_t index = add_host(30, 20, 120, 100);
    const Gdiplus::ARGB drawn = buffer_pixel(31, 25);
    window.buffer_graphics.graphics_clear(backdrop);
    window.render_item(index);
    EXPECT_EQ(buffer_pixel(31, 25), drawn);
    EXPECT_NE(item(index).composed_bitmap, nullptr);
}

namespace {

// A host added hidden whose drawn scroll bars are then shown on their own.
BrowserHostArgs hidden_host_at(HostCompanion* companion, HWND parent, int x, int y, int w, int h) {
    BrowserHostArgs args = host_at(companion, parent, x, y, w, h, 1);
    args.visible = 0;
    return args;
}
void show_bars(SkinWindow& window, std::int32_t host) {
    const SkinItem& item = *window.item_at(host);
    const std::int32_t vertical = item.edit_state.caret.height, horizontal = item.edit_state.caret.index;
    window.item_visible(vertical, 1);
    window.item_visible(horizontal, 1);
}

// The back buffer of a window where the host was added straight at the given place.
std::vector<Gdiplus::ARGB> fresh_host_pixels(HWND parent, int x, int y, int w, int h, std::int32_t style,
                                             bool hidden_with_bars = false) {
    auto fresh = std::make_unique<SkinWindow>();
    skin_window_init(*fresh);
    fresh->hwnd = parent;
    fresh->buffer_bitmap.create_bitmap(buffer_width, buffer_height, PixelFormat32bppARGB);
    fresh->buffer_graphics.get_image_graphics_context(fresh->buffer_bitmap);
    fresh->buffer_graphics.graphics_clear(backdrop);
    TestCompanion other;
    const std::int32_t index =
        fresh->add_browser_host(hidden_with_bars ? hidden_host_at(&other, parent, x, y, w, h)
                                                 : host_at(&other, parent, x, y, w, h, style));
    if (hidden_with_bars)
        show_bars(*fresh, index);
    std::vector<Gdiplus::ARGB> pixels;
    for (int py = 0; py < buffer_height; ++py)
        for (int px = 0; px < buffer_width; ++px)
            pixels.push_back(fresh->buffer_bitmap.bitmap_get_pixel(px, py));
    fresh->delete_item(index, 0);
    fresh->hwnd = nullptr;
    return pixels;
}

} // namespace

// After a move the buffer holds what a host added at the new place would have drawn: the old place
// shows the backdrop again, also where the new place overlaps it, and the bars and child follow. (A
// moved bar keeps its thumb length, cut to its new length: the heights here keep it equal to a new one.)
TEST_F(HostTest, MovedHostLooksLikeOneAddedThere) {
    struct Case {
        const char* what;
        std::int32_t style;
        int x, y, w, h;
    };
    const Case cases[] = {
        {"bars, far away", 1, 150, 120, 150, 110},
        {"bars, overlapping the old place", 1, 20, 15, 180, 120},
        {"no bars, overlapping", 2, 25, 10, 160, 120},
    };
    for (const Case& c : cases) {
        window.buffer_graphics.graphics_clear(backdrop);
        TestCompanion moved_companion;
        const std::int32_t index =
            window.add_browser_host(host_at(&moved_companion, hwnd, 10, 10, 160, 120, c.style));
        ASSERT_NE(index, 0) << c.what;
        ASSERT_EQ(window.move_item(index, c.x, c.y, c.w, c.h), 1) << c.what;

        const SkinItem& host = item(index);
        expect_rect(host.inner_rect, c.x, c.y, c.w, c.h, c.what);
        expect_place(host.child_window, host.part_rect);
        if (c.style == 1) {
            expect_rect(item(host.edit_state.caret.height).hit_rect, c.x + c.w - 18, c.y + 2, 16, c.h - 17,
                        c.what);
            expect_rect(item(host.edit_state.caret.index).hit_rect, c.x + 2, c.y + c.h - 17, c.w - 19, 15,
                        c.what);
        }
        const std::vector<Gdiplus::ARGB> expected = fresh_host_pixels(hwnd, c.x, c.y, c.w, c.h, c.style);
        int differing = 0;
        for (int py = 0; py < buffer_height; ++py)
            for (int px = 0; px < buffer_width; ++px)
                differing += near_colour(buffer_pixel(px, py), expected[py * buffer_width + px]) ? 0 : 1;
        EXPECT_EQ(differing, 0) << c.what;

        const std::int32_t vertical = host.edit_state.caret.height, horizontal = host.edit_state.caret.index;
        window.delete_item(index, 0);
        if (c.style == 1) {
            window.delete_item(horizontal, 0);
            window.delete_item(vertical, 0);
        }
    }
}

// A hidden host draws nothing, but its bars, shown on their own, are drawn: moved with it, they leave
// nothing where they stood.
TEST_F(HostTest, MovedHiddenHostTakesItsShownBarsAwayFromTheOldPlace) {
    struct Case {
        const char* what;
        int x, y, w, h;
    };
    const Case cases[] = {
        {"far away", 150, 120, 150, 110},
        {"overlapping the old place", 20, 15, 180, 120},
    };
    for (const Case& c : cases) {
        window.buffer_graphics.graphics_clear(backdrop);
        TestCompanion moved_companion;
        const std::int32_t index =
            window.add_browser_host(hidden_host_at(&moved_companion, hwnd, 10, 10, 160, 120));
        ASSERT_NE(index, 0) << c.what;
        const std::int32_t vertical = item(index).edit_state.caret.height;
        const std::int32_t horizontal = item(index).edit_state.caret.index;
        show_bars(window, index);
        ASSERT_GT(changed_pixels(item(vertical).hit_rect), 0) << c.what << ": the bars are drawn";
        ASSERT_EQ(window.move_item(index, c.x, c.y, c.w, c.h), 1) << c.what;

        const std::vector<Gdiplus::ARGB> expected = fresh_host_pixels(hwnd, c.x, c.y, c.w, c.h, 1, true);
        int differing = 0;
        for (int py = 0; py < buffer_height; ++py)
            for (int px = 0; px < buffer_width; ++px)
                differing += near_colour(buffer_pixel(px, py), expected[py * buffer_width + px]) ? 0 : 1;
        EXPECT_EQ(differing, 0) << c.what;

        window.delete_item(index, 0);
        window.delete_item(horizontal, 0);
        window.delete_item(vertical, 0);
    }
}

TEST_F(HostTest, MoveDoesNotTakeAnItemThatReusedABarsIndex) {
    const std::int32_t index = add_host(10, 10, 160, 120, 1);
    const std::int32_t vertical = item(index).edit_state.caret.height;
    window.add_button(button_at(250, 10)); // keeps the bar below the last item
    ASSERT_EQ(window.delete_item(vertical, 0), 1);
    const std::int32_t button = window.add_button(button_at(200, 180));
    ASSERT_EQ(button, vertical);
    ASSERT_EQ(window.move_item(index, 20, 20), 1);
    expect_rect(item(button).hit_rect, 200, 180, 70, 34, "the button stays");
}

TEST_F(HostTest, DeleteDestroysTheChildAndRestoresTheBackgroundButKeepsTheBars) {
    const std::int32_t index = add_host(10, 10, 160, 120, 1);
    const HWND child = item(index).child_window;
    const std::int32_t vertical = item(index).edit_state.caret.height;
    ASSERT_GT(changed_pixels(ItemRect{10, 10, 160, 120}), 0);
    // The bars first, so that what the host saved under itself is all that is left to restore.
    ASSERT_EQ(window.delete_item(vertical, 0), 1);
    ASSERT_EQ(window.delete_item(item(index).edit_state.caret.index, 0), 1);
    ASSERT_EQ(window.delete_item(index, 1), 1);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(changed_pixels(ItemRect{10, 10, 160, 120}), 0);
    EXPECT_TRUE(near_colour(screen_pixel(12, 12), backdrop)) << "restored on the window too";

    const std::int32_t again = add_host(10, 10, 160, 120, 1);
    const std::int32_t bar = item(again).edit_state.caret.height;
    ASSERT_EQ(window.delete_item(again, 0), 1);
    EXPECT_EQ(item(bar).kind, ItemKind::ScrollBar) << "the bars stay until deleted themselves";
}

TEST_F(HostTest, ShowAndEnableChangeOnlyTheHostsFlags) {
    const std::int32_t index = add_host(10, 10, 160, 120);
    const HWND child = item(index).child_window;
    const Gdiplus::ARGB drawn = buffer_pixel(11, 12);
    window.show_items({index}, 0);
    EXPECT_EQ(item(index).visible, 0);
    EXPECT_TRUE(GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE) << "the child window stays shown";
    EXPECT_EQ(buffer_pixel(11, 12), drawn) << "a host is not repainted";
    window.enable_items({index}, 1);
    EXPECT_EQ(item(index).disabled, 1);
    EXPECT_EQ(item(index).state, 4);
    EXPECT_TRUE(IsWindowEnabled(child));
    window.enable_items({index}, 0);
    EXPECT_EQ(item(index).state, 1);
}

namespace {

// Stands in for a hosted control, which this Wine has none of for the host's text: it records the keys
// offered to it.
class RecordingControl : public IOleObject, public IOleInPlaceActiveObject {
  public:
    std::vector<MSG> keys;
    HWND* stop_when_offered = nullptr; // cleared by the first key, which ends the modal loop

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        *out = nullptr;
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IOleObject))
            *out = static_cast<IOleObject*>(this);
        else if (IsEqualIID(id, IID_IOleInPlaceActiveObject) || IsEqualIID(id, IID_IOleWindow))
            *out = static_cast<IOleInPlaceActiveObject*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; } // lives on the test's stack

    HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG message) override {
        keys.push_back(*message);
        if (stop_when_offered)
            *stop_when_offered = nullptr;
        return S_FALSE;
    }

    HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Close(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE InitFromData(IDataObject*, WINBOOL, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DoVerb(LONG, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT) override {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Update() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE IsUpToDate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetExtent(DWORD, SIZEL*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE GetWindow(HWND*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(WINBOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(WINBOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnDocWindowActivate(WINBOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, WINBOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EnableModeless(WINBOOL) override { return S_OK; }

    ULONG references = 1;
};

using AttachControlFunction = HRESULT(WINAPI*)(IUnknown*, HWND, IUnknown**);

HWND* loop_watch = nullptr;
void CALLBACK stop_loop(HWND, UINT, UINT_PTR, DWORD) {
    if (loop_watch)
        *loop_watch = nullptr;
}

} // namespace

// A key posted to the host's child window, or to a window inside it, reaches the hosted control
// through the component's modal loop.
TEST_F(HostTest, KeysReachTheHostedControlThroughTheModalLoop) {
    // Static: the child window keeps the control until it is destroyed, whenever that is.
    static RecordingControl control;
    const std::int32_t index = add_host(10, 10, 160, 120);
    ASSERT_NE(index, 0);
    const HWND child = item(index).child_window;
    // Wine's host class finds no control for the host's text; the test gives the child one.
    const auto attach = reinterpret_cast<AttachControlFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("atl.dll"), "AtlAxAttachControl")));
    ASSERT_NE(attach, nullptr);
    IUnknown* container = nullptr; // the site; its only reference, kept until the child is gone
    ASSERT_EQ(attach(static_cast<IOleObject*>(&control), child, &container), S_OK);
    const HWND inside = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, child, nullptr,
                                        GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(inside, nullptr);

    for (const HWND target : {child, inside}) {
        MSG left; // the character the last key made, among others
        while (PeekMessageA(&left, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&left);
        control.keys.clear();
        HWND watched = hwnd;
        HWND owner = nullptr;
        control.stop_when_offered = &watched;
        loop_watch = &watched;
        const UINT_PTR timer = SetTimer(nullptr, 0, 3000, stop_loop); // a loop that hears nothing still ends
        PostMessageA(target, WM_KEYDOWN, 'Q', 0x00100001);
        ModalLoopArgs loop;
        loop.translate_hosted_keys = true;
        run_modal_loop(hwnd, &watched, &owner, loop);
        KillTimer(nullptr, timer);
        loop_watch = nullptr;
        ASSERT_EQ(control.keys.size(), 1u);
        EXPECT_EQ(control.keys[0].hwnd, target);
        EXPECT_EQ(control.keys[0].message, static_cast<UINT>(WM_KEYDOWN));
        EXPECT_EQ(control.keys[0].wParam, static_cast<WPARAM>('Q'));
    }
    control.stop_when_offered = nullptr;
    window.delete_item(index, 0);
    if (container)
        container->Release();
}
