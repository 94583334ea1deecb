// Pictures set on buttons, image boxes and tiles after they were added.
#include "controls_fixture.h"
#include "skin/controls/add/box_control_args.h"

#include <ostream>
#include <vector>

// Comparison and printing stand outside the unnamed namespace so that GoogleTest's templates can
// find them by argument-dependent lookup.
inline bool operator==(const ItemRect& a, const ItemRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
inline std::ostream& operator<<(std::ostream& out, const ItemRect& r) {
    return out << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

namespace {

using ItemImageTest = ControlsTest;

constexpr Gdiplus::ARGB green = 0xFF00C000;
constexpr Gdiplus::ARGB red = 0xFFC00000;

int add_plain_button(SkinWindow& window, int height) {
    ButtonArgs args;
    args.x = 10;
    args.y = 10;
    args.width = 100;
    args.height = height;
    args.text = "OK";
    return window.add_button(args);
}

TEST_F(ItemImageTest, ButtonIconIsSizedAndPlacedByItsPictureOrTheLargeFlag) {
    struct Case {
        int picture, height;
        std::optional<int> large;
        ItemRect icon;
    };
    // Pictures of 32 get a 24-pixel icon and those of 16 a 16-pixel one, unless the flag decides.
    // The icon sits 5 to the right of the button's edge and 2 above centre: height 30 with 24
    // gives 10 + 3 - 2 = 11. Halving rounds down, not towards zero, so height 23 gives 10 - 1 - 2
    // = 7.
    const std::vector<Case> cases = {
        {32, 30, std::nullopt, {15, 11, 24, 24}},
        {16, 30, std::nullopt, {15, 15, 16, 16}},
        {16, 30, 1, {15, 11, 24, 24}},
        {32, 30, 0, {15, 15, 16, 16}},
        {32, 29, std::nullopt, {15, 10, 24, 24}},
        {32, 23, std::nullopt, {15, 7, 24, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture * 100 + c.height);
        const int button = add_plain_button(window, c.height);
        window.set_button_icon(button, solid_picture(c.picture, c.picture, green), c.large);
        const SkinItem& item = *window.item_at(button);
        EXPECT_NE(item.image_1, nullptr);
        EXPECT_EQ(item.inner_rect, c.icon);
        window.delete_item(button);
    }
}

TEST_F(ItemImageTest, ButtonIconIsDrawnAtOnceAndRemovedByBytesWithoutAPicture) {
    const int button = add_plain_button(window, 40);
    window.set_button_icon(button, solid_picture(24, 24, green));
    const ItemRect icon = window.item_at(button)->inner_rect;
    EXPECT_TRUE(near_colour(buffer_pixel(icon.x + 12, icon.y + 12), green));
    // The setter draws to the window surface as well as to the buffer, without a separate paint
    // call.
    EXPECT_TRUE(near_colour(screen_pixel(icon.x + 12, icon.y + 12), green));

    window.set_button_icon(button, {});
    EXPECT_EQ(window.item_at(button)->image_1, nullptr);
    // Removing the picture keeps the icon's place; only the drawing changes.
    EXPECT_EQ(window.item_at(button)->inner_rect, icon);
    EXPECT_FALSE(near_colour(buffer_pixel(icon.x + 12, icon.y + 12), green));

    // Not a button: nothing is kept.
    LabelArgs label;
    label.x = 10;
    label.y = 100;
    label.width = 50;
    label.height = 20;
    label.text = "L";
    const int l = window.add_label(label);
    window.set_button_icon(l, solid_picture(24, 24, green));
    EXPECT_EQ(window.item_at(l)->image_1, nullptr);
    window.set_first_image(l, solid_picture(24, 24, green));
    EXPECT_EQ(window.item_at(l)->image_1, nullptr);
    window.set_first_image(0, solid_picture(24, 24, green)); // no item: nothing happens
}

// Only the first picture is checked by pixel. The other three setters are checked through the
// field each one fills.
TEST_F(ItemImageTest, ImageBoxPicturesAreReplacedAndTheRestingOneDrawn) {
    ImageBoxArgs args;
    args.x = 20;
    args.y = 20;
    args.width = 40;
    args.height = 40;
    args.picture = solid_picture(40, 40, green);
    const int box = window.add_image_box(args);
    ASSERT_TRUE(near_colour(buffer_pixel(40, 40), green));
    window.set_first_image(box, solid_picture(40, 40, red));
    EXPECT_TRUE(near_colour(buffer_pixel(40, 40), red));
    EXPECT_TRUE(near_colour(screen_pixel(40, 40), red));

    using Setter = std::int32_t (SkinWindow::*)(std::int32_t, const std::vector<std::uint8_t>&);
    // Pairs each setter with the field it must fill, so a setter writing to the wrong field is
    // caught.
    const std::vector<std::pair<Setter, Gdiplus::GpImage* SkinItem::*>> fields = {
        {&SkinWindow::set_second_image, &SkinItem::image_2},
        {&SkinWindow::set_third_image, &SkinItem::image_3},
        {&SkinWindow::set_fourth_image, &SkinItem::image_4},
    };
    // The three bytes form no picture, so the second call must clear the field rather than keep
    // the earlier image.
    for (const auto& [set, field] : fields) {
        (window.*set)(box, solid_picture(8, 8, red));
        EXPECT_NE(window.item_at(box)->*field, nullptr);
        (window.*set)(box, {1, 2, 3});
        EXPECT_EQ(window.item_at(box)->*field, nullptr);
    }
}

} // namespace
