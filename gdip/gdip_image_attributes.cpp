/*
 * Sets and clears the colour adjustments that GDI+ applies when an image is drawn with these
 * attributes. An object must be created or cloned into before the setters can succeed. A setter
 * and its clear twin share one flat call, with TRUE and real values or FALSE and fillers.
 * Adjustments are kept per category, such as bitmap, brush or pen, so a clear must name the
 * category that was set. Input that GDI+ could not check itself is refused before the call.
 */
#include "gdip/gdip_image_attributes.h"

#include <algorithm>

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {
// A missing type means the default category, which applies to every category that has no
// adjustment of its own.
ColorAdjustType type_or_default(GdipImageAttributes::AdjustType type) {
    return type.value_or(ColorAdjustTypeDefault);
}

// Records the failure just as a refused GDI+ call would, so callers that read the last status see
// InvalidParameter and not the result of an earlier call.
bool refuse() {
    set_last_gdip_status(InvalidParameter);
    return false;
}
} // namespace

bool GdipImageAttributes::create_image_attributes() {
    return create_with(GdipCreateImageAttributes);
}

// The copy is independent: later changes to either object leave the other as it is.
bool GdipImageAttributes::clone_image_attributes(GdipImageAttributes& out) const {
    return clone_into(out, GdipCloneImageAttributes, native());
}

bool GdipImageAttributes::set_image_attributes_to_identity(ColorAdjustType type) {
    return store_gdip_status(GdipSetImageAttributesToIdentity(native(), type));
}

// Removes the adjustments of one category, whereas the identity call above sets its matrix to one
// that changes nothing.
bool GdipImageAttributes::reset_image_attributes(AdjustType type) {
    return store_gdip_status(GdipResetImageAttributes(native(), type_or_default(type)));
}

// The threshold is a fraction of full intensity and splits each colour channel in two. At 0.5 the
// cut lies at 127.5, so a channel of 200 becomes 255 and one of 100 becomes 0.
bool GdipImageAttributes::set_image_attributes_threshold(float threshold, AdjustType type) {
    return store_gdip_status(
        GdipSetImageAttributesThreshold(native(), type_or_default(type), TRUE, threshold));
}

bool GdipImageAttributes::clear_image_attributes_threshold(AdjustType type) {
    return store_gdip_status(GdipSetImageAttributesThreshold(native(), type_or_default(type), FALSE, 0.0f));
}

// Wine's GdipSetImageAttributesNoOp writes through a null attributes object instead of refusing it, so
// an empty wrapper gets the refusal GDI+ itself gives elsewhere.
bool GdipImageAttributes::set_image_attributes_no_op(AdjustType type) {
    if (empty())
        return refuse();
    // Suspends adjustment for the category without losing its settings;
    // clear_image_attributes_no_op brings them back into effect.
    return store_gdip_status(GdipSetImageAttributesNoOp(native(), type_or_default(type), TRUE));
}

bool GdipImageAttributes::clear_image_attributes_no_op(AdjustType type) {
    // The disabling call goes through the same flat function, so it needs the same guard.
    if (empty())
        return refuse();
    return store_gdip_status(GdipSetImageAttributesNoOp(native(), type_or_default(type), FALSE));
}

// Used as an exponent on channels scaled to 0 to 1: gamma 2 turns 0.5 into 0.25, so values above 1
// darken and 1 changes nothing.
bool GdipImageAttributes::set_image_attributes_gamma(float gamma, AdjustType type) {
    return store_gdip_status(GdipSetImageAttributesGamma(native(), type_or_default(type), TRUE, gamma));
}

bool GdipImageAttributes::clear_image_attributes_gamma(AdjustType type) {
    return store_gdip_status(GdipSetImageAttributesGamma(native(), type_or_default(type), FALSE, 0.0f));
}

// Makes colours transparent whose red, green and blue all lie within the bounds, ends included.
// With 0xFF000000 and 0xFF202020, the colour 0xFF101010 disappears, but 0xFF101030 stays because
// its blue is too high.
bool GdipImageAttributes::set_image_attributes_color_keys(ARGB low, ARGB high, AdjustType type) {
    return store_gdip_status(
        GdipSetImageAttributesColorKeys(native(), type_or_default(type), TRUE, low, high));
}

bool GdipImageAttributes::clear_image_attributes_color_keys(AdjustType type) {
    return store_gdip_status(GdipSetImageAttributesColorKeys(native(), type_or_default(type), FALSE, 0, 0));
}

// Shows one channel of the image's CMYK separation as shades of grey.
bool GdipImageAttributes::set_image_attributes_output_channel(ColorChannelFlags channel, AdjustType type) {
    return store_gdip_status(
        GdipSetImageAttributesOutputChannel(native(), type_or_default(type), TRUE, channel));
}

bool GdipImageAttributes::clear_image_attributes_output_channel(AdjustType type) {
    // The cast merely supplies a value of the enum type. Zero equals ColorChannelFlagsC, but with
    // FALSE no channel is selected.
    return store_gdip_status(GdipSetImageAttributesOutputChannel(native(), type_or_default(type), FALSE,
                                                                 static_cast<ColorChannelFlags>(0)));
}

bool GdipImageAttributes::set_image_attributes_output_channel_color_profile(const std::string& file_name,
                                                                            AdjustType type) {
    // Held in a named variable so that the buffer behind c_str() lives through the call.
    const std::wstring name = utf16_from_ansi(file_name);
    return store_gdip_status(
        GdipSetImageAttributesOutputChannelColorProfile(native(), type_or_default(type), TRUE, name.c_str()));
}

bool GdipImageAttributes::clear_image_attributes_output_channel_color_profile(AdjustType type) {
    return store_gdip_status(
        GdipSetImageAttributesOutputChannelColorProfile(native(), type_or_default(type), FALSE, L""));
}

bool GdipImageAttributes::set_image_attributes_remap_table(const std::vector<ColorMapRecord>& map,
                                                           AdjustType type) {
    // The records hold plain ARGB numbers while ColorMap holds Color objects, so the table is
    // rebuilt entry by entry. GDI+ takes its own copy, which lets this one go at the end of the
    // method.
    std::vector<ColorMap> native_map(map.size());
    for (size_t i = 0; i < map.size(); ++i) {
        native_map[i].oldColor.SetValue(map[i].old_color);
        native_map[i].newColor.SetValue(map[i].new_color);
    }
    return store_gdip_status(GdipSetImageAttributesRemapTable(
        native(), type_or_default(type), TRUE, static_cast<UINT>(native_map.size()), native_map.data()));
}

bool GdipImageAttributes::clear_image_attributes_remap_table(AdjustType type) {
    return store_gdip_status(
        GdipSetImageAttributesRemapTable(native(), type_or_default(type), FALSE, 0, nullptr));
}

// Wrapping has no category: it applies to the whole object. The border colour shows outside the
// image under WrapModeClamp, and leaving it out gives 0, transparent black; tiling modes repeat
// the image there instead.
bool GdipImageAttributes::set_image_attributes_wrap_mode(WrapMode wrap, std::optional<ARGB> border) {
    return store_gdip_status(GdipSetImageAttributesWrapMode(native(), wrap, border.value_or(0), FALSE));
}

bool GdipImageAttributes::get_image_attributes_adjusted_palette(ImagePaletteRecord& palette,
                                                                AdjustType type) {
    // GDI+ trusts the count inside the block. A count of 256 with 16 entries would make it read
    // and write far past the end, so both must agree.
    if (palette.count != palette.entries.size())
        return refuse();
    // ColorPalette: flags, count, then the colours, as one block.
    std::vector<UINT> block(2 + palette.entries.size());
    // ColorPalette declares room for a single colour, so a longer one needs a buffer sized by
    // hand. Its fields are all 32 bits wide: 16 entries take 2 + 16 = 18 elements.
    block[0] = palette.flags;
    block[1] = palette.count;
    std::copy(palette.entries.begin(), palette.entries.end(), block.begin() + 2);
    const bool ok = store_gdip_status(GdipGetImageAttributesAdjustedPalette(
        native(), reinterpret_cast<ColorPalette*>(block.data()), type_or_default(type)));
    // GDI+ adjusts the block in place, so the results are copied back, whatever the status. The
    // count is an input and stays as it was.
    palette.flags = block[0];
    std::copy(block.begin() + 2, block.end(), palette.entries.begin());
    return ok;
}

bool GdipImageAttributes::set_image_attributes_color_matrix(const std::vector<float>& colour,
                                                            const std::vector<float>& grey,
                                                            std::optional<ColorMatrixFlags> flags,
                                                            AdjustType type) {
    const ColorMatrixFlags f = flags.value_or(ColorMatrixFlagsDefault);
    // The casts below make GDI+ read 5 by 5 floats, so a shorter vector would be overrun. An empty
    // grey vector means no grey matrix and is fine by default, but ColorMatrixFlagsAltGray depends
    // on one and is refused without it.
    if (colour.size() != kColorMatrixSize || (!grey.empty() && grey.size() != kColorMatrixSize) ||
        (f == ColorMatrixFlagsAltGray && grey.empty()))
        return refuse();
    // The values are stored row by row, so row 3, column 3, the alpha factor, is element 3 * 5 + 3
    // = 18.
    return store_gdip_status(GdipSetImageAttributesColorMatrix(
        native(), type_or_default(type), TRUE, reinterpret_cast<const ColorMatrix*>(colour.data()),
        grey.empty() ? nullptr : reinterpret_cast<const ColorMatrix*>(grey.data()), f));
}

bool GdipImageAttributes::set_image_attributes_color_matrix_objects(const ColorMatrixSource& colour,
                                                                    const ColorMatrixSource* grey,
                                                                    std::optional<ColorMatrixFlags> flags,
                                                                    AdjustType type) {
    // A null grey source becomes an empty vector, which the other overload of this work reads as
    // none. The temporary vectors live until that call returns, and its size checks apply here
    // too.
    return set_image_attributes_color_matrix(
        colour.color_matrix_values(), grey ? grey->color_matrix_values() : std::vector<float>{}, flags, type);
}

bool GdipImageAttributes::clear_image_attributes_color_matrix(AdjustType type) {
    // Never read while disabled, but GDI+ wants something to point at.
    static const ColorMatrix placeholder{};
    return store_gdip_status(GdipSetImageAttributesColorMatrix(
        native(), type_or_default(type), FALSE, &placeholder, &placeholder, ColorMatrixFlagsDefault));
}
