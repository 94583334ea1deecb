// Keyboard selection in the gallery's edit as a user makes it: Shift, the arrows, Ctrl and typed
// characters arrive as the window's key messages, and what the edit holds and highlights on the window
// is read after each step.
#include "tests/skin/gallery/gallery_fixture.h"

#include "skin/controls/edit/edit_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* edit_text = "Hello uvwxyz";

// Shift and Ctrl as GetKeyState reads them on this thread, where the window's messages run.
void hold_keys(bool shift, bool control) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = keys[VK_LSHIFT] = shift ? 0x80 : 0;
    keys[VK_CONTROL] = keys[VK_LCONTROL] = control ? 0x80 : 0;
    SetKeyboardState(keys);
}

class EditShiftTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { gallery_environment_setup(); }
    static void TearDownTestSuite() { gallery_environment_teardown(); }
    void TearDown() override { hold_keys(false, false); }
};

// Plays a script of space-separated steps on the focused edit: "+shift" and "-shift" press and release
// Shift (and hold it in between), "home", "end", "left" and "right" press and release that key, "^a"
// and "^c" press A or C with Ctrl, and any other word of one character types it by its key (a capital
// with "+shift" before it).
class Keyboard {
  public:
    explicit Keyboard(Gallery& g) : g_(g) {}
    void play(const std::string& script) {
        std::istringstream steps(script);
        std::string step;
        while (steps >> step)
            this->step(step);
    }

  private:
    // The gallery's message loop translates the key-down into its character, as for a real key.
    void key(WPARAM vk) {
        g_.post(WM_KEYDOWN, vk, 1);
        g_.post(WM_KEYUP, vk, 1 | 0xC0000000);
    }
    void step(const std::string& s) {
        if (s == "+shift" || s == "-shift") {
            shift_ = s[0] == '+';
            hold_keys(shift_, false);
            g_.post(shift_ ? WM_KEYDOWN : WM_KEYUP, VK_SHIFT, shift_ ? 1 : 1 | 0xC0000000);
        } else if (s == "home") {
            key(VK_HOME);
        } else if (s == "end") {
            key(VK_END);
        } else if (s == "left") {
            key(VK_LEFT);
        } else if (s == "right") {
            key(VK_RIGHT);
        } else if (s.size() == 2 && s[0] == '^') {
            const auto letter = static_cast<WPARAM>(std::toupper(static_cast<unsigned char>(s[1])));
            hold_keys(shift_, true);
            key(letter);
            hold_keys(shift_, false);
        } else {
            ASSERT_EQ(s.size(), 1u) << "unknown step " << s;
            const auto c = static_cast<unsigned char>(s[0]);
            key(static_cast<WPARAM>(std::toupper(c)));
        }
    }

    Gallery& g_;
    bool shift_ = false;
};

std::string clipboard_text() {
    std::string text;
    for (int attempt = 0; attempt < 20 && !OpenClipboard(nullptr); ++attempt)
        Sleep(10);
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
            text = bytes;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// The columns of the text area the window shows in the selection colour: [first, last + 1), or an
// empty range at 0 when none does.
std::pair<int, int> highlighted_columns(Gallery& g, const SkinItem& edit) {
    const COLORREF c = edit.edit_state.selection_back_colour;
    const Gdiplus::ARGB selection = 0xFF000000u | (static_cast<Gdiplus::ARGB>(GetRValue(c)) << 16) |
                                    (static_cast<Gdiplus::ARGB>(GetGValue(c)) << 8) | GetBValue(c);
    const ItemRect area = edit.inner_rect;
    const Pixels shown = g.window().screen(area);
    int first = -1, last = -1;
    for (int x = area.x; x < area.x + area.width; ++x) {
        for (int y = area.y; y < area.y + area.height; ++y) {
            const Gdiplus::ARGB p = shown.at(x, y);
            const auto close_to = [&](int shift) {
                return std::abs(static_cast<int>((p >> shift) & 0xFF) -
                                static_cast<int>((selection >> shift) & 0xFF)) <= 8;
            };
            if (close_to(16) && close_to(8) && close_to(0)) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return first < 0 ? std::pair<int, int>{0, 0} : std::pair<int, int>{first, last + 1};
}

// What the edit holds and shows after a step: its text, the characters [from, to) highlighted (from =
// to: none), and what Ctrl+C put on the clipboard when the step copies.
struct After {
    std::string script;
    std::wstring text;
    int from, to;
    const char* copied = nullptr;
};

struct SelectionCase {
    const char* name;
    std::vector<After> steps;
};

void expect_shown(Gallery& g, const After& after) {
    SkinItem& edit = g.item(ItemKind::Edit);
    const ItemEditState& e = edit.edit_state;
    EXPECT_EQ(e.shown_text, after.text);
    const auto range = [](int a, int b) {
        return a == b ? std::pair<int, int>{0, 0} : std::pair<int, int>{a, b};
    };
    const int start = std::min(e.anchor, e.anchor + e.selection_length);
    const int end = std::max(e.anchor, e.anchor + e.selection_length);
    EXPECT_EQ(range(start, end), range(after.from, after.to)) << "the selection the edit holds";
    const std::pair<int, int> shown = highlighted_columns(g, edit);
    if (after.from == after.to) {
        EXPECT_EQ(shown, (std::pair<int, int>{0, 0})) << "nothing is highlighted";
    } else {
        const int left = edit.inner_rect.x +
                         edit_text_width(e.dc, e.shown_text, e.first_visible, after.from - e.first_visible);
        const int right = edit.inner_rect.x +
                          edit_text_width(e.dc, e.shown_text, e.first_visible, after.to - e.first_visible);
        EXPECT_NEAR(shown.first, left, 1) << "where the highlight starts";
        EXPECT_NEAR(shown.second, right, 1) << "where the highlight ends";
    }
    if (after.copied) {
        EXPECT_EQ(clipboard_text(), after.copied);
    }
}

const std::vector<SelectionCase>& selection_cases() {
    static const std::vector<SelectionCase> cases = {
        {"Shift let go between the presses grows the selection from where it began",
         {{"home +shift right -shift", L"Hello uvwxyz", 0, 1},
          {"+shift right -shift", L"Hello uvwxyz", 0, 2},
          {"+shift right -shift", L"Hello uvwxyz", 0, 3},
          {"+shift right -shift ^c", L"Hello uvwxyz", 0, 4, "Hell"}}},
        {"pressed again, Shift shrinks a selection back over its fixed end",
         {{"end +shift left left -shift", L"Hello uvwxyz", 10, 12},
          {"+shift left -shift ^c", L"Hello uvwxyz", 9, 12, "xyz"},
          {"+shift right right right", L"Hello uvwxyz", 12, 12},
          {"-shift x", L"Hello uvwxyzx", 13, 13}}},
        {"the caret typed at is where the shrunk selection left it",
         {{"home +shift right right right -shift", L"Hello uvwxyz", 0, 3},
          {"+shift left left left -shift", L"Hello uvwxyz", 0, 0},
          {"q", L"qHello uvwxyz", 0, 0}}},
        {"a capital letter replaces the highlighted characters",
         {{"end +shift left left -shift", L"Hello uvwxyz", 10, 12},
          {"+shift Z -shift", L"Hello uvwxZ", 0, 0}}},
        {"a capital letter typed while the selection is still held replaces it",
         {{"home +shift right right Y -shift", L"Yllo uvwxyz", 0, 0}}},
        {"a capital letter replaces a select-all selection",
         {{"^a", L"Hello uvwxyz", 0, 12}, {"+shift Z -shift", L"Z", 0, 0}}},
        {"Shift with an arrow shrinks a select-all selection from its start",
         {{"^a +shift left -shift ^c", L"Hello uvwxyz", 0, 11, "Hello uvwxy"}}},
    };
    return cases;
}

TEST_F(EditShiftTest, ShiftArrowsAndTypingActOnTheHighlightedCharacters) {
    for (const SelectionCase& c : selection_cases()) {
        SCOPED_TRACE(c.name);
        Gallery g([](GalleryArgs& a) { a.edit.text = edit_text; });
        ASSERT_TRUE(g.window().live());
        const std::int32_t index = g.index_of(ItemKind::Edit);
        ASSERT_EQ(g.skin().focus_item(index), index);
        Keyboard keys(g);
        for (const After& after : c.steps) {
            SCOPED_TRACE(after.script);
            keys.play(after.script);
            expect_shown(g, after);
        }
    }
}

// Shift alone, pressed and let go over a selection, leaves the window's pixels and the selection as
// they were.
TEST_F(EditShiftTest, ShiftAloneChangesNeitherTheSelectionNorThePicture) {
    for (const char* made : {"home +shift right right -shift", "end +shift left left left -shift", "^a"}) {
        SCOPED_TRACE(made);
        Gallery g([](GalleryArgs& a) { a.edit.text = edit_text; });
        const std::int32_t index = g.index_of(ItemKind::Edit);
        ASSERT_EQ(g.skin().focus_item(index), index);
        Keyboard keys(g);
        keys.play(made);
        const SkinItem& edit = g.item(ItemKind::Edit);
        const ItemEditState& e = edit.edit_state;
        const std::pair<int, int> held{e.anchor, e.selection_length};
        const Pixels before = g.window().screen(edit.hit_rect);
        ASSERT_NE(highlighted_columns(g, edit), (std::pair<int, int>{0, 0}));
        for (const char* shift : {"+shift", "-shift", "+shift", "-shift"}) {
            keys.play(shift);
            EXPECT_EQ((std::pair<int, int>{e.anchor, e.selection_length}), held) << shift;
            EXPECT_EQ(count_differences(g.window().screen(edit.hit_rect), before, 0), 0) << shift;
        }
    }
}

} // namespace
