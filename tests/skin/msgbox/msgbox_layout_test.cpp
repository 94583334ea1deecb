#include "msgbox_fixture.h"

#include "skin/core/startup/globals.h"
#include "skin/msgbox/msgbox_painters.h"

namespace {

// A modeless box (the call returns at once) with one "确定" button, the given animation style and options.
MsgBoxShowArgs modeless(const std::string& message, std::uint32_t options = 0, int buttons = 1) {
    MsgBoxShowArgs args;
    args.title = "t";
    args.message = message;
    for (int i = 0; i < buttons; ++i)
        args.buttons.push_back({"确定"});
    args.default_button = 1;
    args.options = options | static_cast<std::uint32_t>(MsgBoxOption::Modeless);
    return args;
}

bool same(const ItemRect& r, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    return r.x == x && r.y == y && r.width == w && r.height == h;
}

TEST(MsgBoxTypes, FlagsSelectButtonSetsIconsAndResults) {
    struct Case {
        std::uint32_t flags;
        MsgBoxType type;
        MsgBoxIcon icon;
        std::vector<std::string> captions;
    } cases[] = {
        {0x24, MsgBoxType::YesNo, MsgBoxIcon::Question, {"否", "是"}},
        {0x10, MsgBoxType::Ok, MsgBoxIcon::Error, {"确定"}},
        {0x35, MsgBoxType::RetryCancel, MsgBoxIcon::Warning, {"取消", "重试"}},
        {7, MsgBoxType::YesNoCancel, MsgBoxIcon::None, {"取消", "否", "是"}},
        {6, MsgBoxType::AbortRetryIgnore, MsgBoxIcon::None, {"忽略", "重试", "终止"}},
        {0x41, MsgBoxType::OkCancel, MsgBoxIcon::Information, {"取消", "确定"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(msgbox_type_of(c.flags), c.type) << c.flags;
        EXPECT_EQ(msgbox_icon_of(c.flags), c.icon) << c.flags;
        EXPECT_EQ(msgbox_button_texts(c.type), c.captions) << c.flags;
    }
    using R = MsgBoxResult;
    EXPECT_EQ(msgbox_result_of(MsgBoxType::YesNo, 2), R::Yes);
    EXPECT_EQ(msgbox_result_of(MsgBoxType::YesNo, 1), R::No);
    EXPECT_EQ(msgbox_result_of(MsgBoxType::YesNo, 3), R::Cancel); // the close button
    EXPECT_EQ(msgbox_result_of(MsgBoxType::RetryCancel, 2), R::Retry);
    EXPECT_EQ(msgbox_result_of(MsgBoxType::AbortRetryIgnore, 3), R::Abort);
    EXPECT_EQ(msgbox_result_of(MsgBoxType::AbortRetryIgnore, 4), R::Cancel);
    EXPECT_EQ(msgbox_result_of(MsgBoxType::Ok, 2), R::Ok);
    // A refused show maps to the set's fallback.
    EXPECT_EQ(msgbox_result_of(MsgBoxType::OkCancel, static_cast<std::int32_t>(0xC000003E)), R::Cancel);
    EXPECT_EQ(msgbox_result_of(MsgBoxType::Ok, 28), R::Ok);
}

TEST_F(MsgBoxTest, OneButtonBoxLayout) {
    MessageBoxWindow box;
    init_message_box_window(box);
    const auto handle = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(box.show(modeless("abc"))));
    ASSERT_TRUE(IsWindow(handle));
    EXPECT_EQ(handle, box.window());
    char name[64] = {};
    GetClassNameA(handle, name, sizeof(name));
    EXPECT_STREQ(name, "Dovane MsgBox");
    EXPECT_EQ(box.width, 300);
    EXPECT_EQ(box.height, 155);
    EXPECT_EQ(box.width_property(false), 288);
    EXPECT_EQ(box.width_property(true), 300);
    EXPECT_EQ(box.item_count, 5);
    EXPECT_TRUE(same(box.item(1)->hit_rect, 206, 118, 75, 28));
    EXPECT_TRUE(same(box.item(box.close_index)->hit_rect, 245, 7, 48, 22));
    EXPECT_TRUE(same(box.item(box.title_index)->part_rect, 13, 13, 221, 20));
    const SkinItem& check = *box.item(box.check_box_index);
    EXPECT_TRUE(same(check.hit_rect, 13, 121, 187, 16));
    EXPECT_EQ(check.inner_rect.x, 34);
    EXPECT_EQ(check.visible, 0);
    EXPECT_EQ(box.focus_index, 1);
    // Centred on the screen, the layered popup style without a visible frame.
    EXPECT_EQ(box.x, (GetSystemMetrics(SM_CXSCREEN) - 300) / 2);
    EXPECT_TRUE(GetWindowLongA(handle, GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_EQ(GetWindow(handle, GW_OWNER), nullptr);
    // The window text is the box's text, readable from another process.
    char text[256] = {};
    GetWindowTextA(handle, text, sizeof(text));
    EXPECT_EQ(std::string(text), "t\r\n\r\nabc\r\n\r\n 确定");
    // A second show while this one lives is refused and leaves it alone.
    EXPECT_EQ(box.show(modeless("x")), 28u);
    EXPECT_EQ(box.window(), handle);
    EXPECT_EQ(box.title_text(), "t");
    box.destroy();
    EXPECT_FALSE(IsWindow(handle));
}

// Where a box's message leaves ink in its composed picture: the rows and columns that differ from the
// same box with its message drawn in a transparent colour.
struct MessageInk {
    ItemRect rect;              // the message rectangle
    std::vector<int> band_tops; // first rows of the inked bands, top to bottom
    int first_band_height = 0;
    int left = 0, right = -1;  // inked columns
    int top = -1, bottom = -1; // inked rows
    std::vector<bool> inked;   // per pixel, rows of the box's width
    int width = 0;
    bool at(int x, int y) const { return inked[static_cast<std::size_t>(y) * width + x]; }
};

MessageInk message_ink(const MsgBoxShowArgs& args) {
    MessageBoxWindow shown, unseen;
    init_message_box_window(shown);
    init_message_box_window(unseen);
    MsgBoxShowArgs invisible = args;
    invisible.message_colour = 0x00000000;
    shown.show(args);
    unseen.show(invisible);
    MessageInk ink;
    ink.rect = shown.item(shown.message_index)->part_rect;
    EXPECT_EQ(shown.width, unseen.width);
    EXPECT_EQ(shown.height, unseen.height);
    ink.left = shown.width;
    ink.width = shown.width;
    ink.inked.assign(static_cast<std::size_t>(shown.width) * shown.height, false);
    bool previous = false;
    for (int y = 0; y < shown.height; ++y) {
        bool inked = false;
        for (int x = 0; x < shown.width; ++x)
            if (shown.background_bitmap.bitmap_get_pixel(x, y) !=
                unseen.background_bitmap.bitmap_get_pixel(x, y)) {
                inked = true;
                ink.inked[static_cast<std::size_t>(y) * shown.width + x] = true;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
        if (inked) {
            ink.top = ink.top < 0 ? y : ink.top;
            ink.bottom = y;
        }
        if (inked && !previous)
            ink.band_tops.push_back(y);
        if (inked && ink.band_tops.size() == 1)
            ++ink.first_band_height;
        previous = inked;
    }
    return ink;
}

// The box's size and its message rectangle follow the message and the buttons, with fixed margins.
TEST_F(MsgBoxTest, SizeFollowsMessageButtonsAndOptions) {
    for (const int buttons : {3, 4}) {
        MessageBoxWindow box;
        init_message_box_window(box);
        box.show(modeless("a", 0, buttons));
        EXPECT_EQ(box.width, buttons == 3 ? 340 : 420);
        EXPECT_EQ(box.height, 155);
        for (int i = 1; i <= buttons; ++i) // right to left, 80 px apart
            EXPECT_EQ(box.item(i)->hit_rect.x, box.width - 14 - 80 * i) << buttons;
    }

    // A wide message widens the box and lies inside its rectangle, 35 px from the right edge (25 beside
    // an icon).
    for (const bool icon : {false, true}) {
        SCOPED_TRACE(icon ? "icon" : "no icon");
        const MsgBoxShowArgs args =
            modeless(std::string(60, 'W'), icon ? static_cast<std::uint32_t>(MsgBoxIcon::Error) : 0);
        MessageBoxWindow box;
        init_message_box_window(box);
        box.show(args);
        const ItemRect& r = box.item(box.message_index)->part_rect;
        EXPECT_EQ(r.x, icon ? 90 : 30);
        EXPECT_EQ(box.width - (r.x + r.width), icon ? 25 : 35);
        EXPECT_EQ(box.height, 155);
        const MessageInk ink = message_ink(args);
        EXPECT_GT(ink.right - ink.left, 185) << "wider than the narrowest message";
        EXPECT_GE(ink.left, r.x);
        EXPECT_LE(ink.right, r.x + r.width);
    }

    // A tall message makes the box taller by what it needs beyond 50 px; every line shows.
    const MsgBoxShowArgs tall = modeless("1\n2\n3\n4\n5\n6");
    MessageBoxWindow box;
    init_message_box_window(box);
    box.show(tall);
    const ItemRect& r = box.item(box.message_index)->part_rect;
    EXPECT_EQ(box.width, 300);
    EXPECT_GE(r.height, 6 * 12);
    EXPECT_EQ(box.height - r.height, 155 - 50);
    const MessageInk ink = message_ink(tall);
    EXPECT_EQ(ink.band_tops.size(), 6u);
}

// E1's blank line shows: two inked lines with a line's height of nothing between them, and the box is
// tall enough for all three.
TEST_F(MsgBoxTest, BlankLineOfAMessageKeepsItsPlace) {
    const std::string e1 =
        "初始化加载失败，请确认是否已安装protel 99se \r\n\r\n"
        "如已安装，请运行Protel 99se后，新建一个SCH，PCB并分别打开，然后关闭99se，再重新运行本工具即可！";
    MsgBoxShowArgs args = modeless(e1, static_cast<std::uint32_t>(MsgBoxIcon::Error));
    const MessageInk ink = message_ink(args);
    ASSERT_EQ(ink.band_tops.size(), 2u);
    const int gap = ink.band_tops[1] - (ink.band_tops[0] + ink.first_band_height);
    EXPECT_GT(gap, ink.first_band_height) << "a blank line lies between the two";
    EXPECT_GE(ink.rect.height, 3 * 12);
    // Measured too: three blank lines make the box three lines taller.
    MessageBoxWindow lines;
    init_message_box_window(lines);
    lines.show(modeless("1\n2\n3\n4"));
    MessageBoxWindow blank;
    init_message_box_window(blank);
    blank.show(modeless("1\n\n2\n\n3\n\n4"));
    EXPECT_GE(blank.height - lines.height, 3 * 12);
}

// A list line of so many bytes as a list holds it: a path of Chinese and ASCII names (code page 936)
// ending with a file name.
std::string long_path(std::size_t bytes) {
    const std::string piece = "电源abc_def\\", tail = "\\元件库.lib";
    std::string path = "D:\\工程\\";
    while (path.size() + piece.size() + tail.size() <= bytes)
        path += piece;
    path.append(bytes - tail.size() - path.size(), 'x');
    return path + tail;
}

// The box a double-click on a list line shows: an information box of the line, untitled, centred.
MsgBoxShowArgs line_box(const std::string& line) {
    MsgBoxShowArgs args =
        modeless(line, 0x1 | 0x2 | 0x4 | static_cast<std::uint32_t>(MsgBoxIcon::Information));
    args.title.clear();
    args.title_style = 0x800;
    args.message_style = 8 | 1;
    return args;
}

// The ink box of a text drawn alone on a clear picture.
RECT drawn_ink(const ItemText& text) {
    GdipBitmap picture;
    EXPECT_TRUE(picture.create_bitmap(200, 60, PixelFormat32bppARGB));
    {
        GdipGraphics graphics;
        graphics.get_image_graphics_context(picture);
        graphics.graphics_clear(0);
        msgbox_draw_text(graphics, text, Gdiplus::RectF(0, 0, 200, 60));
    }
    RECT ink{200, 60, -1, -1};
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            if (picture.bitmap_get_pixel(x, y) >> 24) {
                ink = {std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y), std::max<LONG>(ink.right, x),
                       std::max<LONG>(ink.bottom, y)};
            }
    return ink;
}

// How many rows the ink of the message's last line takes in its last columns: where its text ends.
int end_ink_height(const MessageInk& ink, int columns) {
    const int top = ink.band_tops.back();
    int last = -1;
    for (int y = top; y <= ink.bottom; ++y)
        for (int x = ink.left; x <= ink.right; ++x)
            if (ink.at(x, y))
                last = std::max(last, x);
    int high = ink.bottom + 1, low = top - 1;
    for (int y = top; y <= ink.bottom; ++y)
        for (int x = last - columns + 1; x <= last; ++x)
            if (ink.at(x, y)) {
                high = std::min(high, y);
                low = std::max(low, y);
            }
    return low - high + 1;
}

// A line of any length shows in a box that fits the screen, wrapped between the title and the button
// bar; where even the screen-high box has no room left its text ends with the end mark.
TEST_F(MsgBoxTest, ALongLineWrapsInsideTheBodyOrEndsWithTheMark) {
    ItemText mark_text;
    mark_text.text = msgbox_end_mark;
    mark_text.font_size = 12;
    mark_text.text_colour = 0xFF000000;
    const RECT mark = drawn_ink(mark_text);
    ASSERT_GE(mark.right, mark.left) << "the end mark draws";
    const int mark_width = mark.right - mark.left + 1, mark_height = mark.bottom - mark.top + 1;
    const int screen_w = GetSystemMetrics(SM_CXSCREEN), screen_h = GetSystemMetrics(SM_CYSCREEN);
    const struct {
        std::size_t bytes;
        bool cut;
    } rows[] = {{600, false}, {2400, false}, {10239, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.bytes);
        const MsgBoxShowArgs args = line_box(long_path(row.bytes));
        ASSERT_EQ(args.message.size(), row.bytes);
        MessageBoxWindow box;
        init_message_box_window(box);
        box.show(args);
        EXPECT_GE(box.x, 0);
        EXPECT_GE(box.y, 0);
        EXPECT_LE(box.x + box.width, screen_w);
        EXPECT_LE(box.y + box.height, screen_h);
        const ItemRect& title = box.item(box.title_index)->part_rect;

        const MessageInk ink = message_ink(args);
        ASSERT_FALSE(ink.band_tops.empty()) << "an empty body";
        EXPECT_GT(ink.band_tops.size(), 3u) << "wrapped into lines";
        EXPECT_GE(ink.top, title.y + title.height) << "over the title";
        EXPECT_GE(ink.top, ink.rect.y);
        EXPECT_LT(ink.bottom, ink.rect.y + ink.rect.height);
        EXPECT_LT(ink.bottom, box.height - 45) << "over the button bar";
        EXPECT_GE(ink.left, ink.rect.x);
        EXPECT_LT(ink.right, ink.rect.x + ink.rect.width);
        // The end mark's dots are much lower than the file name's last letters.
        EXPECT_EQ(end_ink_height(ink, mark_width) <= mark_height + 1, row.cut)
            << "the text's end shows " << end_ink_height(ink, mark_width) << " rows high, the mark "
            << mark_height;
    }
}

// The characters that follow a cut's kept text, up to and with the next one that is no line break.
std::size_t next_character_end(const std::string& text, std::size_t kept) {
    while (kept < text.size() && (text[kept] == '\r' || text[kept] == '\n'))
        ++kept;
    return std::min(text.size(), kept + (static_cast<unsigned char>(text[kept]) >= 0x81 ? 2 : 1));
}

// A text that fits its area's height is drawn whole; one that does not is cut to the longest run of its
// first characters that fits with the end mark, never inside a double-byte character.
TEST_F(MsgBoxTest, FittedTextKeepsWhatFitsAndEndsWithTheMark) {
    ItemText record;
    record.font_size = 12;
    record.multi_line = 1;
    record.align_v = 1;
    const Gdiplus::RectF area(0, 0, 300, 60);
    std::string chinese;
    for (int i = 0; i < 300; ++i)
        chinese += "元件库";
    const std::string mark = msgbox_end_mark;
    const struct {
        const char* name;
        std::string text;
        bool cut;
    } cases[] = {
        {"short path", "C:\\Lib\\电源.lib", false},        {"three lines", "1\n2\n3", false},
        {"long ASCII", std::string(2000, 'w'), true},      {"long Chinese", chinese, true},
        {"many lines", "1\n2\n3\n4\n5\n6\n7\n8\n9", true},
    };
    auto height_of = [&](const std::string& text) {
        ItemText measured = record;
        measured.text = text;
        return msgbox_measure_text(measured, area.Width).cy;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record.text = c.text;
        const std::string shown = msgbox_fitted_text(record, area);
        if (!c.cut) {
            EXPECT_EQ(shown, c.text);
            continue;
        }
        ASSERT_GT(shown.size(), mark.size());
        ASSERT_EQ(shown.substr(shown.size() - mark.size()), mark);
        const std::string kept = shown.substr(0, shown.size() - mark.size());
        EXPECT_EQ(c.text.compare(0, kept.size(), kept), 0) << "the text's beginning";
        std::size_t end = 0;
        while (end < kept.size())
            end += static_cast<unsigned char>(c.text[end]) >= 0x81 ? 2 : 1;
        EXPECT_EQ(end, kept.size()) << "a double-byte character split";
        EXPECT_LE(height_of(shown), area.Height + 1);
        const std::string longer = c.text.substr(0, next_character_end(c.text, kept.size())) + mark;
        EXPECT_GT(height_of(longer), area.Height) << "one more character would fit";
    }
}

TEST_F(MsgBoxTest, HiddenButtonsLowerTheBoxAndAreNeverHit) {
    MessageBoxWindow plain;
    init_message_box_window(plain);
    plain.show(modeless("a"));
    MessageBoxWindow lowered;
    init_message_box_window(lowered);
    lowered.show(modeless("a", static_cast<std::uint32_t>(MsgBoxOption::HideButtons)));
    EXPECT_EQ(lowered.height, 127);
    EXPECT_EQ(lowered.y, plain.y + 28);
    EXPECT_EQ(lowered.item(1)->visible, 0);
    const ItemRect& b = lowered.item(1)->hit_rect;
    EXPECT_EQ(lowered.hit_test_mouse_down(b.x + 30, b.y + 7), 0);
}

TEST_F(MsgBoxTest, MessageWiderThanTheScreenIsClampedAndWrapped) {
    MessageBoxWindow box;
    init_message_box_window(box);
    box.show(modeless(std::string(400, 'W')));
    const int screen = GetSystemMetrics(SM_CXSCREEN);
    EXPECT_EQ(box.width, screen - 128);
    const SkinItem& message = *box.item(box.message_index);
    EXPECT_EQ(message.text.multi_line, 1);
    // Narrowed with the box: the right margin stays.
    EXPECT_EQ(box.width - (message.part_rect.x + message.part_rect.width), 35);
}

TEST_F(MsgBoxTest, WindowOptions) {
    using O = MsgBoxOption;
    auto bits = [](O o) { return static_cast<std::uint32_t>(o); };
    MessageBoxWindow plain;
    init_message_box_window(plain);
    plain.show(modeless("a"));
    EXPECT_EQ(plain.timer_period, 14);
    EXPECT_EQ(plain.topmost(), 0);
    EXPECT_FALSE(GetWindowLongA(plain.window(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);

    MessageBoxWindow box;
    init_message_box_window(box);
    box.show(
        modeless("a", bits(O::SlowTimer) | bits(O::Topmost) | bits(O::ToolWindow) | bits(O::BottomRight)));
    EXPECT_EQ(box.timer_period, 16);
    EXPECT_EQ(box.topmost(), 1);
    EXPECT_TRUE(GetWindowLongA(box.window(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(box.x, work.right - 300);
    EXPECT_EQ(box.y, work.bottom - 155);
    EXPECT_TRUE(box.topmost(0));
    EXPECT_EQ(box.topmost(), 0);
}

// Buttons with pictures: the icon's place is relative to the button; a picture as the box's icon.
TEST_F(MsgBoxTest, ShowWithImages) {
    GdipBitmap small, large, icon;
    ASSERT_TRUE(small.create_bitmap(16, 16));
    ASSERT_TRUE(large.create_bitmap(24, 24));
    ASSERT_TRUE(icon.create_bitmap(10, 10));
    {
        GdipGraphics g;
        g.get_image_graphics_context(icon);
        g.graphics_clear(0xFF123456);
    }
    MsgBoxShowArgs args = modeless("a");
    args.buttons = {{"一", small.image(), false}, {"二", large.image(), true}};
    args.icon_image = reinterpret_cast<std::uintptr_t>(icon.image());
    MessageBoxWindow box;
    init_message_box_window(box);
    box.show_with_images(args);
    const SkinItem& first = *box.item(1);
    const SkinItem& second = *box.item(2);
    EXPECT_TRUE(same(first.inner_rect, first.hit_rect.x + 5, first.hit_rect.y + 5, 16, 16));
    EXPECT_TRUE(same(second.inner_rect, second.hit_rect.x + 5, second.hit_rect.y + 1, 24, 24));
    EXPECT_EQ(box.item(box.message_index)->part_rect.x, 90); // an icon is shown
    // The picture scaled to 60 x 60 at (30, 40).
    EXPECT_EQ(box.background_bitmap.bitmap_get_pixel(60, 70), 0xFF123456u);
    box.destroy();
    // The caller's pictures survive the box.
    EXPECT_EQ(small.get_image_width(), 16u);
}

TEST_F(MsgBoxTest, RefusedShows) {
    MessageBoxWindow no_page;
    init_message_box_window(no_page, ThunkPage());
    EXPECT_EQ(no_page.show(modeless("a")), 0xC000003Eu);
    EXPECT_EQ(no_page.show_with_images(modeless("a")), 0xC000003Eu);
    EXPECT_EQ(no_page.message_box(owner, "a", 1, std::string("t"), 0), MsgBoxResult::Cancel);
    EXPECT_EQ(no_page.title_text(), "N/A");
    EXPECT_EQ(no_page.close(), 0);
    no_page.destroy();

    MessageBoxWindow no_buttons;
    init_message_box_window(no_buttons);
    MsgBoxShowArgs args = modeless("a");
    args.buttons.clear();
    EXPECT_EQ(no_buttons.show(args), 0xC0000034u);
    EXPECT_EQ(no_buttons.item_count, 0);
    EXPECT_EQ(no_buttons.window(), nullptr);
}

// A modeless box keeps its owner disabled until it is gone; its style is fixed while it lives.
TEST_F(MsgBoxTest, OwnerDisabledWhileTheBoxLives) {
    MessageBoxWindow box;
    init_message_box_window(box);
    MsgBoxShowArgs args = modeless("a");
    args.owner = owner;
    box.show(args);
    EXPECT_FALSE(IsWindowEnabled(owner));
    EXPECT_EQ(GetWindow(box.window(), GW_OWNER), owner);
    EXPECT_EQ(box.animation_style_property(1), 3);
    box.destroy();
    EXPECT_TRUE(IsWindowEnabled(owner));

    MessageBoxWindow kept;
    init_message_box_window(kept);
    args.options |= static_cast<std::uint32_t>(MsgBoxOption::KeepOwnerEnabled);
    kept.show(args);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

// The composed picture carries the skin's pieces where they are opaque, and stays transparent outside
// the rounded body.
TEST_F(MsgBoxTest, BackgroundHoldsFrameIconAndButton) {
    MessageBoxWindow box;
    init_message_box_window(box);
    box.show(modeless("a", static_cast<std::uint32_t>(MsgBoxIcon::Error)));
    const GdipBitmap& picture = box.background_bitmap;
    ASSERT_EQ(picture.get_image_width(), 300u);
    EXPECT_EQ(picture.bitmap_get_pixel(2, 2) >> 24, 0u);
    EXPECT_EQ(picture.bitmap_get_pixel(297, 152) >> 24, 0u);

    auto expect_opaque_copies = [&](const GdipBitmap& source, int sx, int sy, int w, int h, int dx, int dy,
                                    const char* what) {
        int compared = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Gdiplus::ARGB s = source.bitmap_get_pixel(sx + x, sy + y);
                if ((s >> 24) != 0xFF)
                    continue;
                ++compared;
                EXPECT_EQ(picture.bitmap_get_pixel(dx + x, dy + y), s) << what << " " << x << "," << y;
            }
        EXPECT_GT(compared, 0) << what;
    };
    expect_opaque_copies(imagelist_MsgBoxIcon, 96, 0, 47, 57, 30, 40, "error icon");
    const ItemRect& b = box.item(1)->hit_rect;
    expect_opaque_copies(imagelist_Button, 0, 0, 5, 4, b.x, b.y, "button corner");
    int close_buttons = 0;
    for (std::int32_t i = 1; i <= box.item_count; ++i)
        if (static_cast<std::int32_t>(box.item(i)->kind) == 1) {
            ++close_buttons;
            const ItemRect& c = box.item(i)->hit_rect;
            expect_opaque_copies(imagelist_ControlCloseButton, 0, 0, 48, 22, c.x, c.y, "close button");
        }
    EXPECT_EQ(close_buttons, 1);
    // The button bar's white line.
    EXPECT_EQ(picture.bitmap_get_pixel(150, 155 - 44), 0xFFFFFFFFu);
    // The overlay holds the glowing frame only.
    EXPECT_EQ(box.overlay_bitmap.bitmap_get_pixel(150, 77) >> 24, 0u);
}

// The frame border keeps a 7-pixel margin: its corners are the skin's corner cells moved in by 7.
TEST_F(MsgBoxTest, FrameBorderIsSetInBySeven) {
    constexpr int w = 60, h = 50;
    GdipBitmap picture;
    ASSERT_TRUE(picture.create_bitmap(w, h, PixelFormat32bppARGB));
    {
        GdipGraphics graphics;
        graphics.get_image_graphics_context(picture);
        graphics.graphics_clear(0);
        msgbox_draw_frame_border(graphics, w, h);
    }
    EXPECT_EQ(frame_border_image_lock, 0);
    auto close_to = [](Gdiplus::ARGB a, Gdiplus::ARGB b) {
        for (int shift = 0; shift < 32; shift += 8)
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 2)
                return false;
        return true;
    };
    auto expect_corner = [&](int sx, int sy, int cw, int ch, int dx, int dy, const char* what) {
        int inked = 0;
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x) {
                const Gdiplus::ARGB source = imagelist_FrameBorder.get().bitmap_get_pixel(sx + x, sy + y);
                if ((source >> 24) < 16)
                    continue;
                ++inked;
                EXPECT_TRUE(close_to(picture.bitmap_get_pixel(dx + x, dy + y), source))
                    << what << " " << x << "," << y;
            }
        EXPECT_GT(inked, 0) << what;
    };
    expect_corner(0, 0, 7, 6, 7, 7, "top left");
    expect_corner(10, 9, 7, 7, w - 14, h - 14, "bottom right");
    for (int k = 0; k < w; ++k) {
        EXPECT_EQ(picture.bitmap_get_pixel(k, 3) >> 24, 0u) << k;
        EXPECT_EQ(picture.bitmap_get_pixel(k, h - 4) >> 24, 0u) << k;
    }
}

std::int32_t __stdcall skip_frame(std::int32_t stage, std::uintptr_t, std::uintptr_t, std::uintptr_t,
                                  std::uintptr_t) {
    return stage == static_cast<std::int32_t>(MsgBoxDrawStage::Frame) ? 1 : 0;
}

std::vector<std::int32_t> stages_seen;
std::int32_t __stdcall record_stage(std::int32_t stage, std::uintptr_t, std::uintptr_t, std::uintptr_t,
                                    std::uintptr_t) {
    stages_seen.push_back(stage);
    return stage == static_cast<std::int32_t>(MsgBoxDrawStage::Items) ? 1 : 0;
}

// A draw routine that skips the frame stage leaves the frame's pixels out and nothing else.
TEST_F(MsgBoxTest, DrawRoutineSkipsAStage) {
    MessageBoxWindow framed;
    init_message_box_window(framed);
    framed.show(modeless("a"));
    MessageBoxWindow frameless;
    init_message_box_window(frameless);
    frameless.draw_routine_property(reinterpret_cast<std::uintptr_t>(&skip_frame));
    frameless.show(modeless("a"));
    int differing = 0;
    for (int y = 7; y < 13; ++y)
        for (int x = 7; x < 14; ++x)
            differing += framed.background_bitmap.bitmap_get_pixel(x, y) !=
                         frameless.background_bitmap.bitmap_get_pixel(x, y);
    EXPECT_GT(differing, 0);
    EXPECT_EQ(framed.background_bitmap.bitmap_get_pixel(150, 60),
              frameless.background_bitmap.bitmap_get_pixel(150, 60));

    // Every stage in order; skipping the items skips their after-stage and leaves their opacity.
    stages_seen.clear();
    MessageBoxWindow recorded;
    init_message_box_window(recorded);
    recorded.draw_routine_property(reinterpret_cast<std::uintptr_t>(&record_stage));
    recorded.show(modeless("a", static_cast<std::uint32_t>(MsgBoxIcon::Information)));
    EXPECT_EQ(stages_seen, (std::vector<std::int32_t>{2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14}));
    EXPECT_EQ(recorded.item(1)->opacity, 100);
    EXPECT_EQ(recorded.item(1)->composed_bitmap, nullptr);
}

} // namespace
