/*
 * Checks the image attribute wrapper by what it does to real pixels: a small one-colour bitmap is
 * drawn through an attributes object and one canvas pixel is read back. draw_through carries most
 * tests; the wrap mode test draws for itself because it needs a source area larger than the image,
 * and the palette test compares colour lists without drawing. Settings stay on an attributes
 * object until cleared or reset, so steps inside a test depend on their order. Refused calls are
 * also checked through last_gdip_status, which has to be read before another wrapper call replaces
 * it.
 */
#include "gdip/gdip_image_attributes.h"
#include "tests/gdip/drawing_canvas.h"
#include "tests/gdip/gdiplus_session.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Gdiplus;

namespace {

// The top byte of an ARGB value is alpha, so all three colours are fully opaque and any loss of
// alpha shows in bits 24 to 31.
constexpr ARGB kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// Builds the 5 x 5 matrix row by row in one flat list; the ones land at indexes 0, 6, 12, 18 and
// 24. Used as a colour matrix it changes nothing.
std::vector<float> identity_matrix() {
    std::vector<float> m(25, 0.0f);
    for (int i = 0; i < 5; ++i)
        m[i * 5 + i] = 1.0f;
    return m;
}

std::vector<float> half_alpha_matrix() {
    std::vector<float> m = identity_matrix();
    m[3 * 5 + 3] = 0.5f; // row 4, column 4: alpha out = alpha in x 0.5
    return m;
}

// A 4 x 4 opaque image of one colour, drawn through attributes onto a transparent canvas; returns the
// middle pixel.
ARGB draw_through(const GdipImageAttributes* attributes, ARGB colour = kRed) {
    // The checks in this helper are EXPECT and not ASSERT because a failing ASSERT executes a
    // plain return, which does not compile in a function that returns a value.
    GdipBitmap image;
    EXPECT_TRUE(image.create_bitmap(4, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_TRUE(image.bitmap_set_pixel(x, y, colour));
    DrawingCanvas canvas(4, 4);
    // Source and destination are the same 4 x 4 area, so nothing is scaled, and pixel (2, 2) has
    // image pixels on every side. What comes back therefore reflects the attributes and not edge
    // blending.
    EXPECT_TRUE(canvas.graphics.draw_image_rect_rect(image, 0, 0, 4, 4, 0, 0, 4, 4, UnitPixel, attributes));
    return canvas.at(2, 2);
}

// Feeds a fixed list of floats to the overload that takes matrix objects. The length is not
// checked here, so a list of the wrong size can be handed on to test the refusal.
class MatrixValues : public ColorMatrixSource {
  public:
    explicit MatrixValues(std::vector<float> values) : values_(std::move(values)) {}
    std::vector<float> color_matrix_values() const override { return values_; }

  private:
    std::vector<float> values_;
};

TEST(GdipImageAttributes, HalfAlphaMatrixHalvesTheAlphaOfDrawnPixels) {
    GdipImageAttributes attributes;
    ASSERT_TRUE(attributes.create_image_attributes());
    ASSERT_TRUE(attributes.set_image_attributes_color_matrix(half_alpha_matrix()));
    const ARGB drawn = draw_through(&attributes);
    // Opaque alpha is 255 and 255 x 0.5 = 127.5; the tolerance of 2 allows for rounding while
    // drawing.
    EXPECT_NEAR(channel(drawn, 24), 128, 2);
    EXPECT_EQ(drawn & 0x00FFFFFF, 0x00FF0000u) << "colour kept, only alpha halved";

    // The same matrix given as an object has to produce the same alpha as the plain list. A second
    // attributes object is used so that the first setting cannot make this check pass.
    GdipImageAttributes by_objects;
    ASSERT_TRUE(by_objects.create_image_attributes());
    ASSERT_TRUE(by_objects.set_image_attributes_color_matrix_objects(MatrixValues(half_alpha_matrix())));
    EXPECT_NEAR(channel(draw_through(&by_objects), 24), 128, 2);
}

// An empty attributes object, an empty grey array and a refused matrix all leave the image as it is.
TEST(GdipImageAttributes, EmptyMatricesDrawUnchanged) {
    EXPECT_EQ(draw_through(nullptr), kRed);
    // This wrapper owns no native object, and drawing with it must give the same pixel as passing
    // no attributes at all.
    const GdipImageAttributes never_created;
    EXPECT_EQ(draw_through(&never_created), kRed);

    GdipImageAttributes attributes;
    ASSERT_TRUE(attributes.create_image_attributes());
    EXPECT_FALSE(attributes.set_image_attributes_color_matrix({}));
    EXPECT_EQ(last_gdip_status(), InvalidParameter);
    EXPECT_EQ(draw_through(&attributes), kRed);

    // No grey matrix given: only the colour matrix applies.
    ASSERT_TRUE(attributes.set_image_attributes_color_matrix(half_alpha_matrix(), {}));
    EXPECT_NEAR(channel(draw_through(&attributes), 24), 128, 2);
    // The alpha was halved just before, so getting full red back shows that clearing removes a
    // matrix that was really in force.
    ASSERT_TRUE(attributes.clear_image_attributes_color_matrix());
    EXPECT_EQ(draw_through(&attributes), kRed);
}

// The matrices are read as 25 floats each: any other length would have GDI+ read past the array.
TEST(GdipImageAttributes, MatricesOfTheWrongSizeAreRefused) {
    const std::vector<float> short_matrix(24, 1.0f), long_matrix(26, 1.0f);
    // Each row gives the two lists, the optional flags and whether the call should succeed. The
    // grey list may be empty as long as the flags do not ask for it; with ColorMatrixFlagsAltGray
    // it must hold 25 values like the colour list.
    const struct {
        const char* name;
        std::vector<float> colour, grey;
        std::optional<ColorMatrixFlags> flags;
        bool ok;
    } cases[] = {
        {"colour only", half_alpha_matrix(), {}, std::nullopt, true},
        {"colour and grey", half_alpha_matrix(), identity_matrix(), ColorMatrixFlagsAltGray, true},
        {"grey given, not asked for", half_alpha_matrix(), identity_matrix(), std::nullopt, true},
        {"short colour", short_matrix, {}, std::nullopt, false},
        {"long colour", long_matrix, {}, std::nullopt, false},
        {"short grey", half_alpha_matrix(), short_matrix, ColorMatrixFlagsAltGray, false},
        {"grey asked for, none given", half_alpha_matrix(), {}, ColorMatrixFlagsAltGray, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each row keeps a matrix accepted in one row from affecting the pixel
        // drawn in the next.
        GdipImageAttributes attributes;
        ASSERT_TRUE(attributes.create_image_attributes());
        EXPECT_EQ(attributes.set_image_attributes_color_matrix(c.colour, c.grey, c.flags), c.ok);
        EXPECT_EQ(last_gdip_status(), c.ok ? Ok : InvalidParameter);
        // This checks both directions: a refused matrix must leave pure red, and an accepted one
        // must change it. Red is not a shade of grey, so the identity grey matrix in the second
        // row does not hide the halved alpha.
        EXPECT_EQ(draw_through(&attributes) == kRed, !c.ok) << "a refused matrix changes nothing";
    }

    GdipImageAttributes attributes;
    ASSERT_TRUE(attributes.create_image_attributes());
    // The object overload has to apply the same length rule to both arguments. In the last call
    // one object serves as colour and grey matrix at once, which is allowed.
    const MatrixValues grey_short(short_matrix), colour(half_alpha_matrix());
    EXPECT_FALSE(attributes.set_image_attributes_color_matrix_objects(MatrixValues(short_matrix)));
    EXPECT_FALSE(
        attributes.set_image_attributes_color_matrix_objects(colour, &grey_short, ColorMatrixFlagsAltGray));
    EXPECT_TRUE(
        attributes.set_image_attributes_color_matrix_objects(colour, &colour, ColorMatrixFlagsAltGray));
}

TEST(GdipImageAttributes, RemapTableAndColourKeys) {
    GdipImageAttributes remap;
    ASSERT_TRUE(remap.create_image_attributes());
    // Each pair is old colour, then new colour. Blue is itself an old colour here, so red ending
    // as blue and not green shows that a replaced colour is not looked up again.
    ASSERT_TRUE(remap.set_image_attributes_remap_table({{kBlue, kGreen}, {kRed, kBlue}}));
    EXPECT_EQ(draw_through(&remap), kBlue);
    EXPECT_EQ(draw_through(&remap, kBlue), kGreen);
    ASSERT_TRUE(remap.clear_image_attributes_remap_table());
    EXPECT_EQ(draw_through(&remap), kRed);

    GdipImageAttributes keys;
    ASSERT_TRUE(keys.create_image_attributes());
    // The two keys are the low and high bound of each channel, both included: red F0 to FF, green
    // and blue exactly 00. Pure red sits on the upper bound and turns transparent; pure green has
    // red 00, below F0, and is drawn as it is.
    ASSERT_TRUE(keys.set_image_attributes_color_keys(0xFFF00000, 0xFFFF0000));
    EXPECT_EQ(channel(draw_through(&keys), 24), 0) << "red lies inside the key range";
    EXPECT_EQ(draw_through(&keys, kGreen), kGreen);
    ASSERT_TRUE(keys.clear_image_attributes_color_keys());
    EXPECT_EQ(draw_through(&keys), kRed);
}

TEST(GdipImageAttributes, GammaNoOpResetAndClone) {
    GdipImageAttributes attributes;
    ASSERT_TRUE(attributes.create_image_attributes());
    ASSERT_TRUE(attributes.set_image_attributes_gamma(2.2f));
    // Mid-grey is needed because a gamma curve maps 0 and 255 to themselves, so kRed would look
    // the same with or without gamma.
    EXPECT_NE(draw_through(&attributes, 0xFF808080), 0xFF808080u) << "gamma moves mid-grey";
    ASSERT_TRUE(attributes.clear_image_attributes_gamma());
    EXPECT_EQ(draw_through(&attributes, 0xFF808080), 0xFF808080u);

    ASSERT_TRUE(attributes.set_image_attributes_color_matrix(half_alpha_matrix()));
    // The clone is taken while the matrix is set and before the original is switched off and
    // reset. The last check on it can then show that the two objects share no state.
    GdipImageAttributes copy;
    ASSERT_TRUE(attributes.clone_image_attributes(copy));
    EXPECT_NE(copy.native_handle(), attributes.native_handle());
    // No-op only suspends the settings: once it is cleared the half alpha is back without setting
    // the matrix again. Reset, further down, drops the matrix for good.
    ASSERT_TRUE(attributes.set_image_attributes_no_op());
    EXPECT_EQ(draw_through(&attributes), kRed) << "no-op switches the adjustments off";
    ASSERT_TRUE(attributes.clear_image_attributes_no_op());
    EXPECT_NEAR(channel(draw_through(&attributes), 24), 128, 2);
    ASSERT_TRUE(attributes.reset_image_attributes());
    EXPECT_EQ(draw_through(&attributes), kRed);
    EXPECT_NEAR(channel(draw_through(&copy), 24), 128, 2) << "the clone kept its matrix";

    // The first call has a native object to dispose of; the second finds none and returns false.
    EXPECT_TRUE(attributes.dispose_image_attributes());
    EXPECT_FALSE(attributes.dispose_image_attributes());
}

// Wine's GdipSetImageAttributesNoOp writes through a null object; the wrapper refuses instead.
TEST(GdipImageAttributes, SettingsOnAnEmptyObjectAreRefused) {
    // Without a create call there is no native object to change, so every setter called here has
    // to return false.
    GdipImageAttributes empty;
    EXPECT_FALSE(empty.set_image_attributes_no_op());
    EXPECT_EQ(last_gdip_status(), InvalidParameter);
    EXPECT_FALSE(empty.clear_image_attributes_no_op());
    EXPECT_FALSE(empty.set_image_attributes_color_matrix(half_alpha_matrix()));
    EXPECT_EQ(last_gdip_status(), InvalidParameter);
    EXPECT_FALSE(empty.set_image_attributes_gamma(1.0f));
}

// Drawing a source area larger than the image: outside it the clamp border colour shows.
TEST(GdipImageAttributes, WrapModeDefaultsToATransparentBorder) {
    GdipBitmap image;
    ASSERT_TRUE(image.create_bitmap(2, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            ASSERT_TRUE(image.bitmap_set_pixel(x, y, kRed));
    // Draws with the given border colour and returns a pixel outside the image. The 4 x 4 source
    // area fills 8 x 8 canvas pixels, a factor of 2: canvas (1, 1) falls on source (0.5, 0.5),
    // inside the 2 x 2 image, while (6, 6) falls on (3, 3), beyond it.
    auto outside_pixel = [&](std::optional<ARGB> border) {
        GdipImageAttributes attributes;
        EXPECT_TRUE(attributes.create_image_attributes());
        EXPECT_TRUE(attributes.set_image_attributes_wrap_mode(WrapModeClamp, border));
        DrawingCanvas canvas(8, 8);
        // Nearest neighbour takes one source pixel without mixing, so image and border colours
        // come out exact and can be compared for equality.
        EXPECT_TRUE(canvas.graphics.set_interpolation_mode(InterpolationModeNearestNeighbor));
        EXPECT_TRUE(
            canvas.graphics.draw_image_rect_rect(image, 0, 0, 8, 8, 0, 0, 4, 4, UnitPixel, &attributes));
        EXPECT_EQ(canvas.at(1, 1), kRed);
        return canvas.at(6, 6);
    };
    EXPECT_EQ(outside_pixel(kGreen), kGreen);
    EXPECT_EQ(outside_pixel(std::nullopt), 0u);
}

TEST(GdipImageAttributes, AdjustedPaletteFollowsTheRemapTable) {
    GdipImageAttributes attributes;
    ASSERT_TRUE(attributes.create_image_attributes());
    ASSERT_TRUE(attributes.set_image_attributes_remap_table({{kRed, kGreen}}, ColorAdjustTypeBitmap));
    // Red has an entry in the table and blue has none, so only the first colour should change. The
    // table was set for ColorAdjustTypeBitmap, and the palette is adjusted for that same type.
    ImagePaletteRecord palette{0, 2, {kRed, kBlue}};
    ASSERT_TRUE(attributes.get_image_attributes_adjusted_palette(palette, ColorAdjustTypeBitmap));
    EXPECT_EQ(palette.entries, (std::vector<ARGB>{kGreen, kBlue}));

    // The count and the colours must agree, or GDI+ would read or write past the colours.
    ImagePaletteRecord mismatched{0, 5, {kRed, kBlue}};
    EXPECT_FALSE(attributes.get_image_attributes_adjusted_palette(mismatched, ColorAdjustTypeBitmap));
    EXPECT_EQ(last_gdip_status(), InvalidParameter);
    // The refusal must come before anything is written: the two colours are still the ones passed
    // in.
    EXPECT_EQ(mismatched.entries, (std::vector<ARGB>{kRed, kBlue}));
}

// Operations this GDI+ may only stub: each either works or says NotImplemented, each on its own (none
// depends on another being there).
TEST(GdipImageAttributes, IdentityThresholdAndOutputChannel) {
    GdipImageAttributes attributes;
    ASSERT_TRUE(attributes.create_image_attributes());
    ASSERT_TRUE(attributes.set_image_attributes_color_matrix(half_alpha_matrix()));
    if (attributes.set_image_attributes_to_identity(ColorAdjustTypeDefault))
        EXPECT_EQ(draw_through(&attributes), kRed) << "the identity undoes the colour matrix";
    else
        EXPECT_EQ(last_gdip_status(), NotImplemented);

    // The calls run in table order on the same attributes object, so each clearing call follows
    // the call that sets its value.
    const struct {
        const char* what;
        std::function<bool()> call;
    } calls[] = {
        {"threshold", [&] { return attributes.set_image_attributes_threshold(0.5f); }},
        {"threshold cleared", [&] { return attributes.clear_image_attributes_threshold(); }},
        {"output channel",
         [&] { return attributes.set_image_attributes_output_channel(ColorChannelFlagsK); }},
        {"output channel cleared", [&] { return attributes.clear_image_attributes_output_channel(); }},
        {"channel profile cleared",
         [&] { return attributes.clear_image_attributes_output_channel_color_profile(); }},
    };
    for (const auto& c : calls) {
        const bool done = c.call();
        // The status is read straight after the call, while it still belongs to that call.
        EXPECT_EQ(last_gdip_status(), done ? Ok : NotImplemented) << c.what;
    }
    // Whatever this GDI+ supports, the attributes still draw: the colour matrix halves the alpha unless
    // the identity replaced it.
    const Gdiplus::ARGB drawn = draw_through(&attributes);
    // Two results are accepted: full red if the identity replaced the matrix, or an alpha below
    // 255 if the matrix is still in force.
    EXPECT_TRUE(drawn == kRed || (drawn >> 24) < 0xFF) << std::hex << drawn;
}

} // namespace
