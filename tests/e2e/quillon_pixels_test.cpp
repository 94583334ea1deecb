// End to end, by the pixels the screen shows: the main window and the refusal box drawn from the skin's
// cells and the background picture, their texts at their font's measure, and real mouse input over a
// drawn button.
#include "tests/e2e/pixel_facts.h"
#include "tests/e2e/quillon_e2e.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kTolerance = 3; // rounding of alpha blending between GDI+ and this check

const Pixels& frame_border() {
    return resource_picture("skin/imagelist_FrameBorder.png");
}
const Pixels& button_cells() {
    return resource_picture("skin/imagelist_Button.png");
}
const Pixels& background() {
    return resource_picture("main_window_background.jpg");
}
// The main window's backdrop where nothing is drawn over it, from the background picture alone.
const FadedBackdrop& main_backdrop() {
    static const FadedBackdrop backdrop(background(), one_pixel_average(background()));
    return backdrop;
}

// Button cells are 13 x 28 with a pitch of 14, cut into nine pieces by the margins 5, 4, 5, 8.
Rgba button_cell(int state, int x, int y) {
    return button_cells().at((state - 1) * 14 + x, y);
}

// Where a picture file failed to load the facts would all be vacuous; make that a failure of its own.
::testing::AssertionResult pictures_loaded(std::initializer_list<const Pixels*> pictures) {
    for (const Pixels* p : pictures)
        if (p->empty())
            return ::testing::AssertionFailure() << "a picture of resources/ could not be read";
    return ::testing::AssertionSuccess();
}

// Polls the screen until every fact holds; at the deadline the last capture is kept beside the test
// executable for a look, and the facts that failed are reported.
::testing::AssertionResult wait_for_facts(const std::function<Pixels()>& capture,
                                          const std::function<void(PixelFacts&, const Pixels&)>& facts,
                                          const char* keep_as, DWORD timeout_ms = 20000) {
    const DWORD start = GetTickCount();
    for (;;) {
        const Pixels shown = capture();
        PixelFacts check(shown, kTolerance);
        if (!shown.empty())
            facts(check, shown);
        ::testing::AssertionResult result =
            shown.empty() ? ::testing::AssertionFailure() << "no capture" : check.all_hold();
        if (result || GetTickCount() - start > timeout_ms) {
            if (!result)
                save_bitmap_file(shown, std::string(keep_as) + ".bmp");
            return result;
        }
        Sleep(50);
    }
}

// The eight-piece frame border over the backdrop (a 17 x 16 image: corners 7 x 6 on top and 7 x 7
// below, edges stretched from the column 8 and the rows 7 and 10).
void frame_facts(PixelFacts& facts, const FadedBackdrop& backdrop, int W, int H) {
    const Pixels& fb = frame_border();
    for (int dx = 0; dx < 7; ++dx) {
        for (int y : {100, 250, 320})
            facts.expect("left edge", dx, y, over(fb.at(dx, 7), backdrop.at(dx, y)));
        for (int y : {100, 185})
            facts.expect("right edge", W - 7 + dx, y, over(fb.at(10 + dx, 10), backdrop.at(W - 7 + dx, y)));
        for (int dy = 0; dy < 6; ++dy)
            facts.expect("top left corner", dx, dy, over(fb.at(dx, dy), backdrop.at(dx, dy)));
        for (int dy = 0; dy < 7; ++dy) {
            facts.expect("bottom left corner", dx, H - 7 + dy,
                         over(fb.at(dx, 9 + dy), backdrop.at(dx, H - 7 + dy)));
            facts.expect("bottom right corner", W - 7 + dx, H - 7 + dy,
                         over(fb.at(10 + dx, 9 + dy), backdrop.at(W - 7 + dx, H - 7 + dy)));
        }
    }
    for (int x : {20, 100, 170, 400})
        for (int dy = 0; dy < 6; ++dy)
            facts.expect("top edge", x, dy, over(fb.at(8, dy), backdrop.at(x, dy)));
    for (int x : {60, 170, 400})
        for (int dy = 0; dy < 7; ++dy)
            facts.expect("bottom edge", x, H - 7 + dy, over(fb.at(8, 9 + dy), backdrop.at(x, H - 7 + dy)));
}

// The close button alone at the top right: the 48 x 22 cell of its resting state, where it is opaque.
void close_button_facts(PixelFacts& facts, int W) {
    const Pixels& close = resource_picture("skin/imagelist_ControlCloseButton.png");
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 48; ++x)
            if (close.at(x, y).a == 255)
                facts.expect("close button", W - 48 + x, y, close.at(x, y));
}

// The nine-slice face of a button in a state (corners 5 x 4 above and 5 x 8 below at their size, the
// middle stretched from the cell's middle band, whose row the scaler picks) and its icon, 24 x 24 at
// (5, 3), unscaled; the caption, centred right of the icon, is left out. Hot and pressed looks are drawn
// over the resting one: with no backdrop given, only the pixels where the state's cell is opaque are
// facts. The icon rises a pixel while hot and sinks one while pressed.
void button_facts(PixelFacts& facts, const ButtonPlace& button, int state,
                  const std::function<Rgba(int, int)>& backdrop, int icon_lift = 0) {
    const int bx = button.origin.x, by = button.origin.y;
    const Pixels& icon = resource_picture(button.adds ? "add_icon.png" : "remove_icon.png");
    for (int j = 0; j < kButtonHeight; ++j)
        for (int i = 0; i < kButtonWidth; ++i) {
            if (i >= 33 && i < 62)
                continue; // the caption
            const int x = bx + i, y = by + j;
            const int ix = i - 5, iy = j - 3 - icon_lift;
            if (ix >= 0 && ix < 24 && iy >= 0 && iy < 24) {
                const Rgba p = icon.at(ix, iy);
                if (p.a == 255) {
                    facts.expect(button.adds ? "add icon" : "remove icon", x, y, p);
                    continue;
                }
                if (p.a != 0)
                    continue;
            }
            const int cx = i < 5 ? i : i >= kButtonWidth - 5 ? 8 + i - (kButtonWidth - 5) : 6;
            std::vector<int> rows;
            if (j < 4 || j >= kButtonHeight - 8)
                rows.push_back(j < 4 ? j : 20 + j - (kButtonHeight - 8));
            else
                for (int cy = 4; cy < 20; ++cy)
                    rows.push_back(cy);
            std::vector<Rgba> candidates;
            for (int cy : rows) {
                const Rgba cell = button_cell(state, cx, cy);
                if (backdrop)
                    candidates.push_back(over(cell, backdrop(x, y)));
                else if (cell.a == 255)
                    candidates.push_back(cell);
                else {
                    candidates.clear();
                    break;
                }
            }
            if (!candidates.empty())
                facts.expect_one_of("button face", x, y, candidates);
        }
}

// The part of a w x h button that its focus light never reaches. The light is the four 56 x 56 sprites
// of imagelist_Button_Hover (pitch 57) run along the button's top, right, bottom and left edge in turn,
// each lit only near its own edge.
RECT beyond_the_focus_light(int w, int h) {
    const Pixels& sprites = resource_picture("skin/imagelist_Button_Hover.png");
    RECT unlit{0, 0, w, h};
    for (int y = 0; y < 56; ++y)
        for (int x = 0; x < 56; ++x) {
            if (sprites.at(x, y).a)
                unlit.top = std::max<LONG>(unlit.top, y + 1);
            if (sprites.at(57 + x, y).a)
                unlit.right = std::min<LONG>(unlit.right, w - 56 + x);
            if (sprites.at(114 + x, y).a)
                unlit.bottom = std::min<LONG>(unlit.bottom, h - 56 + y);
            if (sprites.at(171 + x, y).a)
                unlit.left = std::max<LONG>(unlit.left, x + 1);
        }
    return unlit;
}

struct DesignedList {
    const char* name;
    RECT place; // left, top, right, bottom in client pixels
};
constexpr DesignedList kSchListPlace{"SCH list", {85, 54, 85 + 578, 54 + 106}},
    kPcbListPlace{"PCB list", {85, 201, 85 + 578, 201 + 106}};

// A list box shows the window colour inside its designed rectangle, and the skin's backdrop just
// outside it, on every side.
void list_facts(PixelFacts& facts, const DesignedList& list, const FadedBackdrop& backdrop) {
    const RECT& r = list.place;
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const Rgba inside{GetRValue(window), GetGValue(window), GetBValue(window), 255};
    for (int y = r.top + 4; y < r.bottom - 4; y += 3)
        for (int x = r.right - 30; x < r.right - 4; x += 5)
            facts.expect("list inside", x, y, inside);
    for (int y = r.top + 4; y < r.bottom - 4; y += 7) {
        facts.expect("left of the list", r.left - 1, y, backdrop.at(r.left - 1, y));
        facts.expect("right of the list", r.right, y, backdrop.at(r.right, y));
    }
    for (int x = r.left + 4; x < r.right - 4; x += 7) {
        facts.expect("above the list", x, r.top - 1, backdrop.at(x, r.top - 1));
        facts.expect("below the list", x, r.bottom, backdrop.at(x, r.bottom));
    }
}

RECT client_rect_of(HWND child, HWND parent) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

bool same_rect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Keeps the real cursor away from the windows under test, so no hover look is mixed into a check.
void park_cursor() {
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
}

// The backdrop alone where the main window draws nothing over it: below the schematic list's buttons and
// list, and below the PCB list, across the window inside its frame, the picture's blended right edge
// included.
void bare_backdrop_facts(PixelFacts& facts, const FadedBackdrop& backdrop, int W) {
    for (int y : {162, 167, 312, 326, 340})
        for (int x = 7; x < W - 7; x += x >= 175 && x < 235 ? 1 : 6)
            facts.expect(x < 181    ? "backdrop picture"
                         : x <= 230 ? "backdrop blend"
                                    : "backdrop fill",
                         x, y, backdrop.at(x, y));
}

// Other tests share the display: the window under test goes on top of theirs, without taking focus.
void put_on_top(HWND window) {
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
}

// wait_for_facts for a message box: it moves and grows while its show animation runs, and may pass under
// other windows of the display, so it is brought to the top before each capture. The last capture is
// left in shown, whose width and height the facts read.
::testing::AssertionResult wait_for_box_facts(HWND box, Pixels& shown,
                                              const std::function<void(PixelFacts&, int W, int H)>& facts,
                                              const char* keep_as) {
    put_on_top(box);
    return wait_for_facts(
        [&] {
            put_on_top(box);
            shown = capture_window(box);
            return shown;
        },
        [&](PixelFacts& check, const Pixels&) {
            check.limit_to(shown_part_of_window(box));
            facts(check, shown.width(), shown.height());
        },
        keep_as);
}

class QuillonPixels : public QuillonE2E {
  protected:
    void SetUp() override {
        QuillonE2E::SetUp();
        park_cursor();
        ASSERT_TRUE(
            pictures_loaded({&frame_border(), &button_cells(), &background(),
                             &resource_picture("add_icon.png"), &resource_picture("remove_icon.png")}));
    }
    // Whatever a case left behind, the next one starts with the button up and the pointer away.
    void TearDown() override {
        if (left_held_)
            release_left_button();
        park_cursor();
        QuillonE2E::TearDown();
    }
    bool press() { return left_held_ = press_left_button(); }
    bool release() {
        left_held_ = false;
        return release_left_button();
    }
    void start_on_top() {
        ASSERT_NO_FATAL_FAILURE(start());
        put_on_top(main_);
        RECT client{};
        GetClientRect(main_, &client);
        ASSERT_EQ(client.right, 671);
        ASSERT_EQ(client.bottom, 350);
    }
    Pixels capture() const { return capture_client_area(main_); }

  private:
    bool left_held_ = false;
};

// A layered window's pixel as this X server shows it: without a compositor, premultiplied (over black);
// a pixel of no alpha at all lets what lies beneath show, which no fact can say.
void expect_layered(PixelFacts& facts, const char* what, int x, int y, Rgba p) {
    if (p.a > 0)
        facts.expect(what, x, y, over(p, Rgba{0, 0, 0, 255}));
}

// The rows of an area that hold ink, as bands of consecutive rows: one per line of text.
std::vector<std::pair<int, int>> ink_bands(const Pixels& shown, const RECT& area,
                                           const std::function<Rgba(int, int)>& backdrop) {
    std::vector<std::pair<int, int>> bands;
    for (int y = area.top; y < area.bottom; ++y) {
        const RECT row = ink_box(shown, RECT{area.left, y, area.right, y + 1}, backdrop);
        if (row.right <= row.left)
            continue;
        if (!bands.empty() && bands.back().second == y)
            bands.back().second = y + 1;
        else
            bands.push_back({y, y + 1});
    }
    return bands;
}

// A message box's glow frame (imagelist_Aero: corners 13 x 15 on top, 13 x 14 below, edges from the
// column 14 and the row 16) in the 7 pixels outside the window frame, and its icon (the 47 x 57 cell of
// imagelist_MsgBoxIcon from icon_cell_x) at (30, 40), where the cells are opaque.
void box_glow_and_icon_facts(PixelFacts& facts, int W, int H, int icon_cell_x) {
    const Pixels& aero = resource_picture("skin/imagelist_Aero.png");
    for (int d = 0; d < 7; ++d) {
        for (int y : {40, H / 2, H - 40}) {
            expect_layered(facts, "box left glow", d, y, aero.at(d, 16));
            expect_layered(facts, "box right glow", W - 7 + d, y, aero.at(16 + 6 + d, 16));
        }
        for (int x : {100, W / 2, W - 100}) {
            expect_layered(facts, "box top glow", x, d, aero.at(14, d));
            expect_layered(facts, "box bottom glow", x, H - 7 + d, aero.at(14, 18 + 7 + d));
        }
        for (int e = 0; e < 7; ++e) {
            expect_layered(facts, "box top left glow", d, e, aero.at(d, e));
            expect_layered(facts, "box bottom right glow", W - 7 + d, H - 7 + e,
                           aero.at(16 + 6 + d, 18 + 7 + e));
        }
    }
    const Pixels& icons = resource_picture("skin/imagelist_MsgBoxIcon.png");
    for (int y = 0; y < 57; ++y)
        for (int x = 0; x < 47; ++x)
            if (icons.at(icon_cell_x + x, y).a == 255)
                facts.expect("box icon", 30 + x, 40 + y, icons.at(icon_cell_x + x, y));
}

// The refusal box: its glow frame, the error icon (the third cell), and the default button (75 x 28 at
// W - 94, H - 36.5) in its resting look, where the cells are opaque.
void refusal_box_facts(PixelFacts& facts, int W, int H) {
    box_glow_and_icon_facts(facts, W, H, 96);
    const int bx = W - 94, by = static_cast<int>(H - 36.5);
    for (int j = 0; j < 28; ++j)
        for (int i = 0; i < 75; ++i) {
            if (i > 20 && i < 55)
                continue; // the caption
            const int cx = i < 5 ? i : i >= 70 ? 8 + (i - 70) : 6;
            if (button_cell(1, cx, j).a == 255)
                facts.expect("box button", bx + i, by + j, button_cell(1, cx, j));
        }
}

// A caption: its text (code page 936) at a pixel size, the box the window lays it out in, and the area
// searched for its ink: the box and the bare backdrop around it where nothing else draws, so that ink
// spilled out of the box is seen.
struct Caption {
    std::string name, text;
    int pixel_size;
    RECT box, searched;
    bool centred; // else from the box's left
    // Where the backdrop under the text is one colour along each row, a column of it outside the text
    // (a button's face); else the window's backdrop lies under it.
    std::optional<int> row_backdrop_column;
};

// The one face of the test prefix the skin can use for its texts.
constexpr wchar_t kUiFace[] = L"WenQuanYi Micro Hei";
// How much narrower or lower than the font's measure the ink may be: GDI rounds each glyph's black box
// outwards to whole pixels, and the ink box leaves out edge pixels that the drawing covers too little to
// pass its threshold. Never wider or higher.
constexpr int kInkSlack = 3;

std::wstring without_character(std::wstring text, size_t i) {
    return text.erase(i, 1);
}

// The slack is too small to hide a character: the text without any one of its characters measures more
// than the slack narrower (blanks at its ends aside, which no ink shows), so its ink, never wider than
// its measure, falls short of the whole text's.
::testing::AssertionResult a_missing_character_shows(const Caption& caption) {
    const std::wstring text = widen(caption.text);
    const SIZE full = font_ink_extent(text, kUiFace, caption.pixel_size);
    if (full.cx <= 0)
        return ::testing::AssertionFailure() << "the font measures nothing for " << caption.name;
    const size_t first = text.find_first_not_of(L' '), last = text.find_last_not_of(L' ');
    for (size_t i = first; i <= last; ++i) {
        const SIZE cut = font_ink_extent(without_character(text, i), kUiFace, caption.pixel_size);
        if (full.cx - cut.cx <= kInkSlack)
            return ::testing::AssertionFailure() << caption.name << " without its character " << i
                                                 << " measures " << cut.cx << " against " << full.cx;
    }
    return ::testing::AssertionSuccess();
}

// The caption's ink lies inside its box, begins at the box's left or sits at its middle, and is as wide
// and as high as the font measures its text.
::testing::AssertionResult caption_shown(const Pixels& shown, const Caption& caption,
                                         const std::function<Rgba(int, int)>& backdrop) {
    const SIZE font = font_ink_extent(widen(caption.text), kUiFace, caption.pixel_size);
    const RECT ink = ink_box(shown, caption.searched, [&](int x, int y) {
        return caption.row_backdrop_column ? shown.at(*caption.row_backdrop_column, y) : backdrop(x, y);
    });
    const RECT& box = caption.box;
    auto failure = [&](const char* what) {
        return ::testing::AssertionFailure()
               << caption.name << " " << what << ": ink (" << ink.left << ", " << ink.top << ")-("
               << ink.right << ", " << ink.bottom << ") in the box (" << box.left << ", " << box.top << ")-("
               << box.right << ", " << box.bottom << "), the font measures " << font.cx << " x " << font.cy;
    };
    if (ink.right <= ink.left)
        return failure("not drawn");
    if (ink.left < box.left || ink.top < box.top || ink.right > box.right || ink.bottom > box.bottom)
        return failure("outside its box");
    const auto measured = [](LONG shown, LONG font) { return shown <= font && shown >= font - kInkSlack; };
    if (!measured(ink.right - ink.left, font.cx))
        return failure("not as wide as its text");
    if (!measured(ink.bottom - ink.top, font.cy))
        return failure("not as high as its text");
    if (caption.centred ? std::abs((ink.left + ink.right) - (box.left + box.right)) > 2 * kInkSlack
                        : ink.left > box.left + 4)
        return failure(caption.centred ? "not centred" : "not at the left of its box");
    return ::testing::AssertionSuccess();
}

// The main window's texts: its title right of the icon's place in the caption, the two list captions,
// and each button's caption centred right of its icon.
std::vector<Caption> main_window_captions() {
    std::vector<Caption> captions = {
        {"title", "Quillon v2.5", 14, {30, 5, 623, 25}, {7, 6, 623, 30}, false, std::nullopt},
        {"SCH list caption",
         "SCH中已加载的库列表：",
         12,
         {86, 33, 241, 54},
         {80, 27, 300, 54},
         false,
         std::nullopt},
        {"PCB list caption",
         "PCB中已加载的库列表：",
         12,
         {86, 177, 264, 202},
         {80, 172, 320, 201},
         false,
         std::nullopt},
    };
    for (const ButtonPlace& button : {kSchAddButton, kSchRemoveButton, kPcbAddButton, kPcbRemoveButton}) {
        const int x = button.origin.x, y = button.origin.y;
        // The face's column just right of the icon, which the face facts hold to the skin's cell.
        captions.push_back({std::string(button.name) + " caption",
                            button.adds ? "添加" : "删除",
                            12,
                            {x + 24, y, x + kButtonWidth, y + kButtonHeight - 3},
                            {x + 31, y + 3, x + kButtonWidth - 4, y + kButtonHeight - 3},
                            true,
                            x + 30});
    }
    return captions;
}

// The refusal box's texts, each read against its row's backdrop beside it: its title in the caption band
// left of the close button, and its button's caption centred on the button, beside the button face's
// middle, which the box's facts hold to the skin's cell.
std::vector<Caption> refusal_box_captions(int W, int H) {
    const int by = static_cast<int>(H - 36.5);
    return {
        {"box title", "操作错误 ", 13, {13, 13, W - 66, 33}, {14, 13, W - 60, 36}, false, W - 58},
        {"box button caption",
         "确定",
         12,
         {W - 94, by, W - 19, by + 28},
         {W - 88, by + 3, W - 25, by + 25},
         true,
         W - 94 + 8},
    };
}

} // namespace

TEST_F(QuillonPixels, TheMainWindowShowsItsFrameButtonsIconsAndListsAsDesigned) {
    ASSERT_NO_FATAL_FAILURE(start_on_top());
    EXPECT_TRUE(same_rect(client_rect_of(sch_list_, main_), kSchListPlace.place));
    EXPECT_TRUE(same_rect(client_rect_of(pcb_list_, main_), kPcbListPlace.place));
    EXPECT_TRUE(wait_for_facts([&] { return capture(); },
                               [&](PixelFacts& facts, const Pixels&) {
                                   facts.limit_to(shown_part_of(main_));
                                   const FadedBackdrop& backdrop = main_backdrop();
                                   frame_facts(facts, backdrop, 671, 350);
                                   bare_backdrop_facts(facts, backdrop, 671);
                                   close_button_facts(facts, 671);
                                   for (const ButtonPlace& button :
                                        {kSchAddButton, kSchRemoveButton, kPcbAddButton, kPcbRemoveButton})
                                       button_facts(facts, button, 1,
                                                    [&](int x, int y) { return backdrop.at(x, y); });
                                   list_facts(facts, kSchListPlace, backdrop);
                                   list_facts(facts, kPcbListPlace, backdrop);
                               },
                               "main_window_shown"));
    close_and_expect_exit_code_0();
}

TEST_F(QuillonPixels, EachTextOfTheMainWindowIsInItsBoxAtItsFontsMeasure) {
    const std::vector<Caption> captions = main_window_captions();
    for (const Caption& caption : captions)
        ASSERT_TRUE(a_missing_character_shows(caption));
    ASSERT_NO_FATAL_FAILURE(start_on_top());
    // With the frame and the button faces as designed: the window is on the screen, and the faces the
    // button captions are read against are the skin's. Other tests' windows share the display and may
    // pass over the window for a moment: look again until every fact holds.
    EXPECT_TRUE(wait_for_facts(
        [&] { return capture(); },
        [&](PixelFacts& facts, const Pixels& shown) {
            facts.limit_to(shown_part_of(main_));
            const FadedBackdrop& backdrop = main_backdrop();
            frame_facts(facts, backdrop, 671, 350);
            close_button_facts(facts, 671);
            for (const ButtonPlace& button :
                 {kSchAddButton, kSchRemoveButton, kPcbAddButton, kPcbRemoveButton})
                button_facts(facts, button, 1, [&](int x, int y) { return backdrop.at(x, y); });
            for (const Caption& caption : captions)
                facts.expect(caption_shown(shown, caption, [&](int x, int y) { return backdrop.at(x, y); }));
        },
        "main_window_texts"));
    close_and_expect_exit_code_0();
}

TEST_F(QuillonPixels, TheRefusalBoxShowsItsFrameIconTextAndButton) {
    ASSERT_TRUE(pictures_loaded(
        {&resource_picture("skin/imagelist_Aero.png"), &resource_picture("skin/imagelist_MsgBoxIcon.png")}));
    for (const Caption& caption : refusal_box_captions(400, 200)) // the texts; the box gives the size
        ASSERT_TRUE(a_missing_character_shows(caption));
    TempFolder folder;
    const std::string fake = folder.path() + "client99se.exe";
    ASSERT_TRUE(CopyFileA(wine_path(IDLE_PROCESS_EXE).c_str(), fake.c_str(), FALSE));
    DrivenProcess protel(fake);
    ASSERT_TRUE(protel.started());
    ASSERT_NO_FATAL_FAILURE(start_on_top());
    click_at(main_, centre_of(kSchAddButton).x, centre_of(kSchAddButton).y);
    HWND box = wait_for_message_box();
    ASSERT_NE(box, nullptr);
    // The show animation has ended once every fact holds.
    Pixels shown;
    EXPECT_TRUE(wait_for_box_facts(
        box, shown,
        [&](PixelFacts& facts, int W, int H) {
            refusal_box_facts(facts, W, H);
            for (const Caption& caption : refusal_box_captions(W, H))
                facts.expect(caption_shown(shown, caption, nullptr));
        },
        "refusal_box_shown"));
    const int W = shown.width(), H = shown.height();

    // The message right of the icon: its two lines with the blank line between them.
    const RECT message{90, 36, W - 14, static_cast<int>(H - 45)};
    const auto bands = ink_bands(shown, message, [&](int, int y) { return shown.at(W - 20, y); });
    ASSERT_EQ(bands.size(), 2u) << "two lines of text";
    const int line_height = bands[0].second - bands[0].first;
    EXPECT_GE(bands[1].first - bands[0].second, line_height) << "a blank line between them";
    ASSERT_TRUE(dismiss_message_box(box));
    close_and_expect_exit_code_0();
}

// A line as long as the lists keep one (10,239 bytes) shows on a double click in a box that fits the
// screen: its title as it is, and the line's wrapped text filling the body below it and above the
// button bar, right of the information icon.
TEST_F(QuillonPixels, TheLongestLineShowsWrappedInsideItsBox) {
    ASSERT_TRUE(pictures_loaded(
        {&resource_picture("skin/imagelist_Aero.png"), &resource_picture("skin/imagelist_MsgBoxIcon.png")}));
    const std::string piece = "电源abc_def\\", tail = "\\元件库.lib";
    std::string line = "D:\\工程\\";
    while (line.size() + piece.size() + tail.size() <= 10239)
        line += piece;
    line.append(10239 - tail.size() - line.size(), 'x');
    line += tail;
    write_file(kSchIni, "[Change Library File List]\r\nCount=1\r\nFile0=" + line + "\r\n");
    ASSERT_NO_FATAL_FAILURE(start_on_top());
    ASSERT_TRUE(click_list_line(sch_list_, 0, true));
    HWND box = wait_for_message_box();
    ASSERT_NE(box, nullptr);
    Pixels shown;
    EXPECT_TRUE(wait_for_box_facts(
        box, shown, [&](PixelFacts& facts, int W, int H) { box_glow_and_icon_facts(facts, W, H, 48); },
        "long_line_box_shown"));
    const int W = shown.width(), H = shown.height();
    RECT place{};
    GetWindowRect(box, &place);
    EXPECT_GE(place.left, 0);
    EXPECT_GE(place.top, 0);
    EXPECT_LE(place.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_LE(place.bottom, GetSystemMetrics(SM_CYSCREEN));

    // The caption band right of the title's text holds no ink; the body is searched from just below the
    // title's box, against its right margin, where nothing draws.
    const RECT beside_title{130, 13, W - 66, 34};
    EXPECT_TRUE(ink_bands(shown, beside_title, [&](int, int y) { return shown.at(W - 58, y); }).empty())
        << "the text runs over the title";
    const RECT body{90, 34, W - 25, H - 45};
    const auto bands = ink_bands(shown, body, [&](int, int y) { return shown.at(W - 20, y); });
    ASSERT_FALSE(bands.empty()) << "an empty body";
    EXPECT_GE(bands.front().first, 40) << "the text runs up to the title";
    EXPECT_GT(bands.size(), 20u) << "the lines do not fill a screen-high body";
    ASSERT_TRUE(dismiss_message_box(box));
    close_and_expect_exit_code_0();
}

// The system's own input: the cursor moved onto the remove button shows its hot look, the left button
// held down there its pressed look, and the release removes the selected line and brings the hot look
// back, the pointer being still on the button.
TEST_F(QuillonPixels, RealMouseInputShowsHotAndPressedLooksAndClicks) {
    ASSERT_TRUE(pictures_loaded({&resource_picture("skin/imagelist_Button_Hover.png")}));
    for (auto [a, b] : {std::pair{1, 2}, {1, 3}, {2, 3}})
        ASSERT_FALSE(near_colour(button_cell(a, 6, 12), button_cell(b, 6, 12), kTolerance))
            << "the looks must differ for the check to mean anything";
    ASSERT_NO_FATAL_FAILURE(start_on_top());
    RECT line{};
    ASSERT_TRUE(send_message(sch_list_, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&line)));
    MapWindowPoints(sch_list_, main_, reinterpret_cast<POINT*>(&line), 2);
    ASSERT_TRUE(move_cursor_to(main_, line.left + 20, (line.top + line.bottom) / 2));
    ASSERT_TRUE(press());
    ASSERT_TRUE(release());
    ASSERT_TRUE(wait_until([&] { return driven_list_selection(sch_list_) == 1; }))
        << "the line was not selected";

    const POINT centre = centre_of(kSchRemoveButton);
    ASSERT_TRUE(move_cursor_to(main_, centre.x, centre.y));
    auto look = [&](int state, int lift, const char* keep_as) {
        return wait_for_facts([&] { return capture(); },
                              [&](PixelFacts& facts, const Pixels&) {
                                  button_facts(facts, kSchRemoveButton, state, nullptr, lift);
                              },
                              keep_as);
    };
    EXPECT_TRUE(look(2, -1, "remove_button_hot"));
    ASSERT_TRUE(press());
    EXPECT_TRUE(look(3, 1, "remove_button_pressed"));
    EXPECT_EQ(list_box_lines(sch_list_).size(), 3u) << "nothing happens before the release";
    ASSERT_TRUE(release());
    ASSERT_TRUE(wait_until([&] { return list_box_lines(sch_list_).size() == 2; }))
        << "the click did not arrive";
    EXPECT_EQ(list_box_lines(sch_list_), (WLines{L"C:\\Lib\\Misc.ddb", L"D:\\Work\\Board.ddb"}));
    // Released with the pointer still on it, the button is hot again. It has the focus now, whose light
    // runs along its edges: the middle, where no light reaches, holds the hot look.
    const RECT unlit = beyond_the_focus_light(kButtonWidth, kButtonHeight);
    const POINT at = kSchRemoveButton.origin;
    EXPECT_TRUE(wait_for_facts([&] { return capture(); },
                               [&](PixelFacts& facts, const Pixels&) {
                                   facts.limit_to([&](int x, int y) {
                                       const POINT p{x - at.x, y - at.y};
                                       return PtInRect(&unlit, p) != 0;
                                   });
                                   button_facts(facts, kSchRemoveButton, 2, nullptr, -1);
                               },
                               "remove_button_released"));
    close_and_expect_exit_code_0();
}
