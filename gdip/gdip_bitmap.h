#pragma once
// One GDI+ image, in practice a bitmap: skin image lists, embedded pictures, back buffers and layers.
//
// The wrapper owns its image and, for an image loaded from bytes, the memory stream GDI+ decodes it
// from: the stream lives exactly as long as the image. Image-level calls pass image(), bitmap-level
// calls bitmap(); both are the one native pointer.

#include "gdip/base/gdip_codec.h"
#include "gdip/gdip_mem_stream.h"
#include "gdip/base/gdip_object.h"

struct ImagePalette {
    uint32_t flags = 0;
    uint32_t count = 0;
    std::vector<Gdiplus::ARGB> colors;
};

struct ImagePropertyItem {
    PROPID id = 0;
    uint32_t length = 0; // bytes
    uint16_t type = 0;
    std::vector<uint8_t> value;
};

// What bitmap_apply_effect needs of an effect: its native object, whether it wants auxiliary data, and
// where that data goes. GDI+ allocates the data; it is freed with GdipObject::gdip_free, which
// bitmap_apply_effect does itself before asking for new data.
struct GdipEffectData {
    Gdiplus::CGpEffect* native = nullptr;
    BOOL use_auxiliary_data = FALSE;
    void* auxiliary_data = nullptr;
    INT auxiliary_data_size = 0;
};

struct RotateArgs {
    std::optional<Gdiplus::ARGB> background;                 // none: transparent
    std::optional<Gdiplus::InterpolationMode> interpolation; // none: GDI+'s default
    std::optional<Gdiplus::SizeF> size;                      // none: rotated_bounds
};

class GdipBitmap : public GdipNative<Gdiplus::GpImage> {
  public:
    GdipBitmap() = default;
    GdipBitmap(GdipBitmap&& other) noexcept;
    GdipBitmap& operator=(GdipBitmap&& other) noexcept;
    ~GdipBitmap() override;

    Gdiplus::GpImage* image() const { return native(); }
    Gdiplus::GpBitmap* bitmap() const { return static_cast<Gdiplus::GpBitmap*>(native()); }
    // The bytes of the image loaded from bytes (empty otherwise).
    const GdipMemStream& load_stream() const { return load_stream_; }

    // Disposes the image, then frees the stream it was read from; false when there is no image.
    bool dispose_image();
    bool create_bitmap_from_file(const std::string& path, BOOL use_icm = FALSE);
    bool create_bitmap_from_file_w(const std::vector<uint8_t>& utf16_path, BOOL use_icm = FALSE);
    // Decodes a picture from a copy of bytes. A live image is disposed first (with its stream), so
    // nothing is left reading freed memory; on failure the bitmap is empty.
    bool load_from_bytes(const std::vector<uint8_t>& bytes, BOOL use_icm = FALSE);
    bool clone_image(GdipBitmap& out) const;

    bool get_encoder_parameter_list(const std::string& format, EncoderParamList& out) const;
    // format defaults to PNG; a format without an encoder saves nothing and returns false.
    bool save_to_file(const std::string& path, const std::optional<std::string>& format = std::nullopt,
                      const EncoderParamList* params = nullptr) const;
    bool save_to_file_w(const std::vector<uint8_t>& utf16_path,
                        const std::optional<std::string>& format = std::nullopt,
                        const EncoderParamList* params = nullptr) const;
    // The encoded picture (format defaults to the image's own); empty exactly when the save failed.
    std::vector<uint8_t> save_to_bytes(const std::optional<std::string>& format = std::nullopt,
                                       const EncoderParamList* params = nullptr) const;
    bool save_add(const EncoderParamList& params);
    bool save_add_image(const GdipNative<Gdiplus::GpImage>& image, const EncoderParamList& params);

    Gdiplus::ImageType get_image_type() const;
    Gdiplus::SizeF get_image_dimension() const;
    // Returns the status itself (Ok = 0), unlike the other calls.
    Gdiplus::GpStatus get_image_bounds(Gdiplus::RectF& bounds, Gdiplus::Unit& unit) const;
    UINT get_image_width() const;
    UINT get_image_height() const;
    float get_image_horizontal_resolution() const;
    float get_image_vertical_resolution() const;
    UINT get_image_flags() const;
    std::string get_image_raw_format() const;
    Gdiplus::PixelFormat get_image_pixel_format() const;
    bool get_image_palette(ImagePalette& out) const;
    // Sets at most colors.size() colours, whatever count says; the record then holds what was set.
    bool set_image_palette(ImagePalette& palette);
    bool get_image_thumbnail(UINT width, UINT height, GdipBitmap& out) const;
    UINT image_get_frame_count(const std::string& dimension) const;
    UINT image_get_frame_dimensions_list(std::vector<std::string>& out) const;
    bool image_select_active_frame(const std::string& dimension, UINT index);
    bool image_rotate_flip(Gdiplus::RotateFlipType type);
    // Frame delays in hundredths of a second; false (out untouched) without PropertyTagFrameDelay.
    bool get_frame_delays(std::vector<int32_t>& out) const;
    bool get_property_item(PROPID id, ImagePropertyItem& out) const;
    // Passes at most value.size() bytes, whatever length says; the record then holds what was passed.
    bool set_property_item(ImagePropertyItem& item);
    bool remove_property_item(PROPID id);
    UINT get_property_id_list(std::vector<PROPID>& out) const;

    bool create_bitmap_from_scan0(INT width, INT height, INT stride, Gdiplus::PixelFormat format,
                                  BYTE* scan0 = nullptr);
    // A blank, fully transparent bitmap.
    bool create_bitmap(INT width, INT height, Gdiplus::PixelFormat format = PixelFormat32bppARGB);
    // A 32-bit ARGB bitmap made over the bits of a top-down DIB section that the wrapper owns with the
    // image, so that what GDI+ draws into it can reach a window in one BitBlt of device_bitmap().
    bool create_device_bitmap(INT width, INT height);
    // The DIB section under the current image; null for any other image.
    HBITMAP device_bitmap() const {
        return device_image_ != nullptr && device_image_ == native() ? dib_ : nullptr;
    }
    bool create_bitmap_from_graphics(INT width, INT height, const GdipNative<Gdiplus::GpGraphics>& graphics);
    bool create_bitmap_from_gdi_dib(const BITMAPINFO* info, void* bits);
    bool create_bitmap_from_hbitmap(HBITMAP hbitmap, HPALETTE palette = nullptr);
    bool create_bitmap_from_hicon(HICON icon);
    // name: a resource name or MAKEINTRESOURCEW identifier, passed as is.
    bool create_bitmap_from_resource(HINSTANCE module, const WCHAR* name);
    HBITMAP create_hbitmap_from_bitmap(Gdiplus::ARGB background = 0) const;
    HICON create_hicon_from_bitmap() const;
    bool clone_bitmap_area(const Gdiplus::RectF& area, Gdiplus::PixelFormat format, GdipBitmap& out) const;
    bool clone_bitmap_area_i(const Gdiplus::Rect& area, Gdiplus::PixelFormat format, GdipBitmap& out) const;
    bool bitmap_lock_bits(const Gdiplus::Rect& area, UINT flags, Gdiplus::PixelFormat format,
                          Gdiplus::BitmapData& data);
    bool bitmap_unlock_bits(Gdiplus::BitmapData& data);
    Gdiplus::ARGB bitmap_get_pixel(INT x, INT y) const;
    bool bitmap_set_pixel(INT x, INT y, Gdiplus::ARGB color);
    bool bitmap_set_resolution(float dpi_x, float dpi_y);
    // rect: none for the whole bitmap.
    bool bitmap_apply_effect(GdipEffectData& effect, const RECT* rect = nullptr);

    // A new 32-bit ARGB bitmap holding this image turned by angle degrees about its centre.
    bool rotate_to_new_bitmap(float angle, GdipBitmap& out, const RotateArgs& args = {}) const;
    // The size a w x h image needs when turned by angle degrees, measured between the outermost pixel
    // centres: an unturned image gives (w - 1) x (h - 1).
    static void rotated_bounds(float width, float height, int angle, float& out_width, float& out_height);

  private:
    bool save_with(
        const std::optional<std::string>& format, const EncoderParamList* params,
        const std::function<Gdiplus::GpStatus(const CLSID*, const Gdiplus::EncoderParameters*)>& save) const;

    GdipMemStream load_stream_;
    HBITMAP dib_ = nullptr;                    // owned; the pixels of device_image_
    Gdiplus::GpImage* device_image_ = nullptr; // the image made over dib_
};
