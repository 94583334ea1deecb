#pragma once
// GdipImageAttributes: how a draw call recolours an image (colour matrix, gamma, keys, remap table...).
// The skin fades and tints its images through the colour matrix. An attributes object that was never
// created stands for no attributes in every draw call. The adjust type, where taken, defaults to
// ColorAdjustTypeDefault.

#include "gdip/base/gdip_object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A source of a 5 x 5 colour matrix (row after row, the row vector (r, g, b, a, 1) times the matrix), for
// callers that keep their matrices in objects of their own.
class ColorMatrixSource {
  public:
    virtual ~ColorMatrixSource() = default;
    virtual std::vector<float> color_matrix_values() const = 0;
};

struct ColorMapRecord {
    Gdiplus::ARGB old_color = 0;
    Gdiplus::ARGB new_color = 0;
};

// A palette as GDI+'s ColorPalette: flags, the number of colours, the colours.
struct ImagePaletteRecord {
    UINT flags = 0;
    UINT count = 0;
    std::vector<Gdiplus::ARGB> entries;
};

class GdipImageAttributes
    : public GdipOwned<Gdiplus::GpImageAttributes, Gdiplus::DllExports::GdipDisposeImageAttributes> {
  public:
    using AdjustType = std::optional<Gdiplus::ColorAdjustType>;
    static constexpr size_t kColorMatrixSize = 25;

    bool dispose_image_attributes() { return delete_native(); }
    bool create_image_attributes();
    bool clone_image_attributes(GdipImageAttributes& out) const;

    bool set_image_attributes_to_identity(Gdiplus::ColorAdjustType type);
    bool reset_image_attributes(AdjustType type = std::nullopt);
    bool set_image_attributes_threshold(float threshold, AdjustType type = std::nullopt);
    bool clear_image_attributes_threshold(AdjustType type = std::nullopt);
    bool set_image_attributes_no_op(AdjustType type = std::nullopt);
    bool clear_image_attributes_no_op(AdjustType type = std::nullopt);
    bool set_image_attributes_gamma(float gamma, AdjustType type = std::nullopt);
    bool clear_image_attributes_gamma(AdjustType type = std::nullopt);
    bool set_image_attributes_color_keys(Gdiplus::ARGB low, Gdiplus::ARGB high,
                                         AdjustType type = std::nullopt);
    bool clear_image_attributes_color_keys(AdjustType type = std::nullopt);
    bool set_image_attributes_output_channel(Gdiplus::ColorChannelFlags channel,
                                             AdjustType type = std::nullopt);
    bool clear_image_attributes_output_channel(AdjustType type = std::nullopt);
    bool set_image_attributes_output_channel_color_profile(const std::string& file_name,
                                                           AdjustType type = std::nullopt);
    bool clear_image_attributes_output_channel_color_profile(AdjustType type = std::nullopt);
    bool set_image_attributes_remap_table(const std::vector<ColorMapRecord>& map,
                                          AdjustType type = std::nullopt);
    bool clear_image_attributes_remap_table(AdjustType type = std::nullopt);
    // Border colour omitted: transparent black.
    bool set_image_attributes_wrap_mode(Gdiplus::WrapMode wrap,
                                        std::optional<Gdiplus::ARGB> border = std::nullopt);
    // palette.count must equal the number of entries (else InvalidParameter, no call).
    bool get_image_attributes_adjusted_palette(ImagePaletteRecord& palette, AdjustType type = std::nullopt);

    // colour: 25 floats. grey: empty for none, else 25 floats. Any other length, or flags asking for a
    // grey matrix without one, is refused with InvalidParameter and no call, so GDI+ never reads past
    // the arrays.
    bool set_image_attributes_color_matrix(const std::vector<float>& colour,
                                           const std::vector<float>& grey = {},
                                           std::optional<Gdiplus::ColorMatrixFlags> flags = std::nullopt,
                                           AdjustType type = std::nullopt);
    bool set_image_attributes_color_matrix_objects(
        const ColorMatrixSource& colour, const ColorMatrixSource* grey = nullptr,
        std::optional<Gdiplus::ColorMatrixFlags> flags = std::nullopt, AdjustType type = std::nullopt);
    bool clear_image_attributes_color_matrix(AdjustType type = std::nullopt);
};
