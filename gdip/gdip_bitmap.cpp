/*
 * Wraps a GDI+ image handle and the resources its pixels depend on: loading, saving, palettes,
 * properties, frames, pixel access and rotation. Calls mostly run through helpers that record the
 * GDI+ status, so a caller that gets false or an empty value can look at the last status. An image
 * may read from load_stream_ or draw into dib_, and both must outlive it; dispose_image keeps that
 * order for reloading, assignment and destruction. The save methods share save_with, which finds
 * the encoder and flattens the parameters. Data of variable length is fetched by asking for its
 * size or count first, then filling a block.
 */
#include "gdip/gdip_bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

// The base move takes only the native handle, so the members of other that belong to this class
// can still be read after it.
GdipBitmap::GdipBitmap(GdipBitmap&& other) noexcept
    : GdipNative<GpImage>(std::move(other)), load_stream_(std::move(other.load_stream_)), dib_(other.dib_),
      device_image_(other.device_image_) {
    // Both fields are cleared so that other no longer claims the DIB. If it kept them, a later
    // image at the same address could match device_image_ and the DIB would be deleted twice.
    other.dib_ = nullptr;
    other.device_image_ = nullptr;
}

GdipBitmap& GdipBitmap::operator=(GdipBitmap&& other) noexcept {
    // Without this test, self-assignment would dispose the very image it is about to take over.
    if (this != &other) {
        // The old image goes first, while load_stream_ and dib_ still hold what it uses; the lines
        // below overwrite both.
        dispose_image();
        set_native_handle(other.detach());
        load_stream_ = std::move(other.load_stream_);
        dib_ = other.dib_;
        device_image_ = other.device_image_;
        other.dib_ = nullptr;
        other.device_image_ = nullptr;
    }
    return *this;
}

GdipBitmap::~GdipBitmap() {
    dispose_image();
}

// Returns false when there was no image to dispose of, otherwise whether GDI+ accepted the
// disposal. The fields are reset even if GDI+ reports an error.
bool GdipBitmap::dispose_image() {
    if (empty())
        return false;
    // Decided before delete_with, because the comparison needs the handle that is still held. The
    // DIB belongs to this object only while the current image is the one create_device_bitmap
    // built on it.
    const bool own_pixels = device_image_ != nullptr && device_image_ == native();
    const bool ok = delete_with(GdipDisposeImage);
    load_stream_.release(); // after the image: it reads the stream to the end of its life
    // After the image, which draws into its bits. An image handed away with detach keeps its pixels.
    if (own_pixels)
        DeleteObject(dib_);
    dib_ = nullptr;
    device_image_ = nullptr;
    return ok;
}

// The temporary UTF-16 string lives until the end of the full expression, so the pointer from
// c_str() stays valid for the whole create_with call.
bool GdipBitmap::create_bitmap_from_file(const std::string& path, BOOL use_icm) {
    return create_with(use_icm ? GdipCreateBitmapFromFileICM : GdipCreateBitmapFromFile,
                       utf16_from_ansi(path).c_str());
}

bool GdipBitmap::create_bitmap_from_file_w(const std::vector<uint8_t>& utf16_path, BOOL use_icm) {
    return create_with(use_icm ? GdipCreateBitmapFromFileICM : GdipCreateBitmapFromFile,
                       utf16_from_bytes(utf16_path).c_str());
}

bool GdipBitmap::load_from_bytes(const std::vector<uint8_t>& bytes, BOOL use_icm) {
    // The previous image may still be reading load_stream_, so it is disposed of before the stream
    // member is used again.
    dispose_image();
    IStream* stream = load_stream_.create(bytes);
    const bool ok = create_with(use_icm ? GdipCreateBitmapFromStreamICM : GdipCreateBitmapFromStream, stream);
    // On success the stream has to stay, since GDI+ decodes from it lazily. After a failure no
    // image needs it, so it is released at once.
    if (!ok)
        load_stream_.release();
    return ok;
}

bool GdipBitmap::clone_image(GdipBitmap& out) const {
    return clone_into(out, GdipCloneImage, image());
}

// ---- saving ----

bool GdipBitmap::save_with(
    const std::optional<std::string>& format, const EncoderParamList* params,
    const std::function<GpStatus(const CLSID*, const EncoderParameters*)>& save) const {
    // No format means PNG. If no encoder matches, the method returns false without recording a
    // status of its own.
    const std::string clsid_text = find_encoder_clsid(format ? *format : std::string(kImageFormatPng));
    if (clsid_text.empty())
        return false;
    const CLSID clsid = text_to_guid(clsid_text);
    std::optional<std::vector<uint8_t>> block;
    if (params) {
        // The flattened block is a local that outlives the save call below, so the raw pointer
        // given to GDI+ stays valid. When params is null, GDI+ gets a null pointer and uses the
        // encoder's defaults.
        block = flatten_encoder_params(*params);
        if (!block) {
            set_last_gdip_status(InvalidParameter);
            return false;
        }
    }
    return store_gdip_status(
        save(&clsid, block ? reinterpret_cast<const EncoderParameters*>(block->data()) : nullptr));
}

bool GdipBitmap::save_to_file(const std::string& path, const std::optional<std::string>& format,
                              const EncoderParamList* params) const {
    const std::wstring utf16 = utf16_from_ansi(path);
    // The lambda captures by reference, which is fine because save_with runs it before returning,
    // while utf16 still exists.
    return save_with(format, params, [&](const CLSID* clsid, const EncoderParameters* p) {
        return GdipSaveImageToFile(image(), utf16.c_str(), clsid, p);
    });
}

bool GdipBitmap::save_to_file_w(const std::vector<uint8_t>& utf16_path,
                                const std::optional<std::string>& format,
                                const EncoderParamList* params) const {
    const std::wstring utf16 = utf16_from_bytes(utf16_path);
    return save_with(format, params, [&](const CLSID* clsid, const EncoderParameters* p) {
        return GdipSaveImageToFile(image(), utf16.c_str(), clsid, p);
    });
}

std::vector<uint8_t> GdipBitmap::save_to_bytes(const std::optional<std::string>& format,
                                               const EncoderParamList* params) const {
    GdipMemStream out;
    IStream* stream = out.create();
    if (!stream)
        return {};
    // Without a format the image is written in its own raw format, unlike the file versions, which
    // leave the choice to save_with and so get PNG. The raw format is GUID text, passed on in
    // place of a format name.
    const std::optional<std::string> chosen =
        format ? format : std::optional<std::string>(get_image_raw_format());
    const bool ok = save_with(chosen, params, [&](const CLSID* clsid, const EncoderParameters* p) {
        return GdipSaveImageToStream(image(), stream, clsid, p);
    });
    // An empty vector means failure; last_gdip_status has the reason if GDI+ was reached.
    return ok ? out.stream_bytes() : std::vector<uint8_t>{};
}

// Adds another frame from this same image to a multi-frame file. GDI+ expects an earlier save on
// this image to have opened that file with the multi-frame save flag, and a final call with the
// flush flag to close it.
bool GdipBitmap::save_add(const EncoderParamList& params) {
    const std::optional<std::vector<uint8_t>> block = flatten_encoder_params(params);
    if (!block) {
        set_last_gdip_status(InvalidParameter);
        return false;
    }
    return store_gdip_status(GdipSaveAdd(image(), reinterpret_cast<const EncoderParameters*>(block->data())));
}

// Like save_add, but the new frame comes from other; the open file still belongs to this image, on
// which the first save was made.
bool GdipBitmap::save_add_image(const GdipNative<GpImage>& other, const EncoderParamList& params) {
    const std::optional<std::vector<uint8_t>> block = flatten_encoder_params(params);
    if (!block) {
        set_last_gdip_status(InvalidParameter);
        return false;
    }
    return store_gdip_status(
        GdipSaveAddImage(image(), other.native(), reinterpret_cast<const EncoderParameters*>(block->data())));
}

bool GdipBitmap::get_encoder_parameter_list(const std::string& format, EncoderParamList& out) const {
    const std::string clsid_text = find_encoder_clsid(format);
    if (clsid_text.empty())
        return false;
    const CLSID clsid = text_to_guid(clsid_text);
    UINT size = 0;
    if (!store_gdip_status(GdipGetEncoderParameterListSize(image(), &clsid, &size)))
        return false;
    // The block is never smaller than one EncoderParameters, so the cast pointer refers to a whole
    // structure even if GDI+ reports a smaller size. GDI+ and read_encoder_params are still given
    // the reported size, not the padded one.
    std::vector<uint8_t> block(std::max<UINT>(size, sizeof(EncoderParameters)), 0);
    if (!store_gdip_status(call_gdiplus_function<decltype(&GdipGetEncoderParameterList)>(
            "GdipGetEncoderParameterList", image(), &clsid, size,
            reinterpret_cast<EncoderParameters*>(block.data()))))
        return false;
    out = read_encoder_params(block.data(), size);
    return true;
}

// ---- image properties ----

ImageType GdipBitmap::get_image_type() const {
    return read_value(GdipGetImageType, image());
}

SizeF GdipBitmap::get_image_dimension() const {
    SizeF size;
    store_gdip_status(GdipGetImageDimension(image(), &size.Width, &size.Height));
    return size;
}

// Hands back the raw status as well as recording it, so the caller can tell failures apart without
// asking for the last status.
GpStatus GdipBitmap::get_image_bounds(RectF& bounds, Unit& unit) const {
    const GpStatus status = GdipGetImageBounds(image(), &bounds, &unit);
    store_gdip_status(status);
    return status;
}

UINT GdipBitmap::get_image_width() const {
    return read_value(GdipGetImageWidth, image());
}

UINT GdipBitmap::get_image_height() const {
    return read_value(GdipGetImageHeight, image());
}

float GdipBitmap::get_image_horizontal_resolution() const {
    return read_value(GdipGetImageHorizontalResolution, image());
}

float GdipBitmap::get_image_vertical_resolution() const {
    return read_value(GdipGetImageVerticalResolution, image());
}

UINT GdipBitmap::get_image_flags() const {
    return read_value(GdipGetImageFlags, image());
}

std::string GdipBitmap::get_image_raw_format() const {
    return guid_to_text(read_value(GdipGetImageRawFormat, image()));
}

PixelFormat GdipBitmap::get_image_pixel_format() const {
    return read_value(GdipGetImagePixelFormat, image());
}

bool GdipBitmap::get_image_palette(ImagePalette& out) const {
    const INT size = read_value(GdipGetImagePaletteSize, image());
    // A palette starts with two UINTs, flags and count. A smaller size could not hold them, and
    // reading them would run past the block.
    if (last_gdip_status() != Ok || size < static_cast<INT>(2 * sizeof(UINT)))
        return false;
    std::vector<uint8_t> block(static_cast<size_t>(size), 0);
    if (!store_gdip_status(GdipGetImagePalette(image(), reinterpret_cast<ColorPalette*>(block.data()), size)))
        return false;
    const auto* palette = reinterpret_cast<const ColorPalette*>(block.data());
    // The count GDI+ wrote is capped by the entries that fit in the block. With a size of 1032
    // bytes, (1032 - 8) / 4 gives at most 256 colours.
    const uint32_t count =
        std::min<uint32_t>(palette->Count, (block.size() - 2 * sizeof(UINT)) / sizeof(ARGB));
    out.flags = palette->Flags;
    out.count = count;
    out.colors.assign(palette->Entries, palette->Entries + count);
    return true;
}

// Sends the palette and then writes the flat copy back into it, even on failure. The count is cut
// to the colours present: a count of 256 with 16 colours sends 16, and palette.count is 16 unless
// GDI+ changes it.
bool GdipBitmap::set_image_palette(ImagePalette& palette) {
    const uint32_t count = std::min<uint32_t>(palette.count, static_cast<uint32_t>(palette.colors.size()));
    // ColorPalette declares one entry, so room for at least one is kept even when count is 0.
    // Sixteen colours need 8 + 16 * 4 = 72 bytes.
    std::vector<uint8_t> block(2 * sizeof(UINT) + std::max<size_t>(count, 1) * sizeof(ARGB), 0);
    auto* flat = reinterpret_cast<ColorPalette*>(block.data());
    flat->Flags = palette.flags;
    flat->Count = count;
    if (count)
        std::memcpy(flat->Entries, palette.colors.data(), count * sizeof(ARGB));
    const bool ok = store_gdip_status(GdipSetImagePalette(image(), flat));
    palette.flags = flat->Flags;
    palette.count = flat->Count;
    palette.colors.assign(flat->Entries, flat->Entries + count);
    return ok;
}

// GDI+ makes a new image, which out takes over only on success; on failure out is left as it was.
bool GdipBitmap::get_image_thumbnail(UINT width, UINT height, GdipBitmap& out) const {
    GpImage* thumbnail = nullptr;
    const GpStatus status = GdipGetImageThumbnail(image(), width, height, &thumbnail, nullptr, nullptr);
    if (status == Ok)
        out.set_native_handle(thumbnail);
    return store_gdip_status(status);
}

UINT GdipBitmap::image_get_frame_count(const std::string& dimension) const {
    const GUID guid = text_to_guid(dimension);
    return read_value(GdipImageGetFrameCount, image(), &guid);
}

UINT GdipBitmap::image_get_frame_dimensions_list(std::vector<std::string>& out) const {
    const UINT count = read_value(GdipImageGetFrameDimensionsCount, image());
    if (last_gdip_status() != Ok)
        return 0;
    // The GUIDs start zeroed. If the count succeeds but the list call fails, out holds count texts
    // of a zero GUID and count is still returned, so last_gdip_status is what tells the two cases
    // apart.
    std::vector<GUID> guids(count, GUID{});
    if (count)
        store_gdip_status(GdipImageGetFrameDimensionsList(image(), guids.data(), count));
    out.clear();
    for (const GUID& g : guids)
        out.push_back(guid_to_text(g));
    return count;
}

bool GdipBitmap::image_select_active_frame(const std::string& dimension, UINT index) {
    const GUID guid = text_to_guid(dimension);
    return store_gdip_status(GdipImageSelectActiveFrame(image(), &guid, index));
}

bool GdipBitmap::image_rotate_flip(RotateFlipType type) {
    return store_gdip_status(GdipImageRotateFlip(image(), type));
}

// The property holds one 32-bit delay per frame, in hundredths of a second.
bool GdipBitmap::get_frame_delays(std::vector<int32_t>& out) const {
    ImagePropertyItem item;
    if (!get_property_item(PropertyTagFrameDelay, item))
        return false;
    // Only whole values are taken: 12 bytes give three delays, and 10 bytes give two with the rest
    // dropped. The bytes are copied rather than cast, so their alignment does not matter.
    out.assign(item.length / 4, 0);
    if (!out.empty())
        std::memcpy(out.data(), item.value.data(), out.size() * 4);
    return true;
}

bool GdipBitmap::get_property_item(PROPID id, ImagePropertyItem& out) const {
    // The size covers the PropertyItem header plus the value, so anything below the header size
    // cannot be a usable item and is refused before the cast.
    const UINT size = read_value(GdipGetPropertyItemSize, image(), id);
    if (last_gdip_status() != Ok || size < sizeof(PropertyItem))
        return false;
    std::vector<uint8_t> block(size, 0);
    auto* item = reinterpret_cast<PropertyItem*>(block.data());
    if (!store_gdip_status(GdipGetPropertyItem(image(), id, size, item)))
        return false;
    // The value follows the header inside the block; never read beyond the block.
    const size_t length = std::min<size_t>(item->length, size - sizeof(PropertyItem));
    out.id = item->id;
    out.length = static_cast<uint32_t>(length);
    out.type = item->type;
    // The value is copied out from behind the header, since block is gone when the method returns.
    // With a 24-byte header and a size of 36, at most 12 bytes are copied.
    out.value.assign(block.begin() + sizeof(PropertyItem), block.begin() + sizeof(PropertyItem) + length);
    return true;
}

// Builds a flat header that points into item.value, so nothing is copied here. The length is
// capped by the bytes held, and an empty value goes out as a null pointer with length 0.
// Afterwards id, length and type are written back to item, whatever the status.
bool GdipBitmap::set_property_item(ImagePropertyItem& item) {
    PropertyItem flat{};
    flat.id = item.id;
    flat.length = std::min<ULONG>(item.length, static_cast<ULONG>(item.value.size()));
    flat.type = item.type;
    flat.value = item.value.empty() ? nullptr : item.value.data();
    const bool ok = store_gdip_status(GdipSetPropertyItem(image(), &flat));
    item.id = flat.id;
    item.length = flat.length;
    item.type = flat.type;
    return ok;
}

bool GdipBitmap::remove_property_item(PROPID id) {
    return store_gdip_status(GdipRemovePropertyItem(image(), id));
}

UINT GdipBitmap::get_property_id_list(std::vector<PROPID>& out) const {
    const UINT count = read_value(GdipGetPropertyCount, image());
    if (last_gdip_status() != Ok)
        return 0;
    out.assign(count, 0);
    // As with the frame dimensions, count is returned even if this second call fails; the ids are
    // then whatever the zeroed list holds, and the last status shows the error.
    if (count)
        store_gdip_status(GdipGetPropertyIdList(image(), count, out.data()));
    return count;
}

// ---- bitmap level ----

bool GdipBitmap::create_bitmap_from_scan0(INT width, INT height, INT stride, PixelFormat format,
                                          BYTE* scan0) {
    // GDI+ does not copy scan0: the caller's buffer must stay valid until the image is disposed
    // of. Only a null scan0 makes GDI+ allocate the pixels itself.
    return create_with(GdipCreateBitmapFromScan0, width, height, stride, format, scan0);
}

bool GdipBitmap::create_bitmap(INT width, INT height, PixelFormat format) {
    // With null pixels GDI+ works out the stride, so 0 is passed.
    return create_bitmap_from_scan0(width, height, 0, format, nullptr);
}

// Builds a 32-bit ARGB bitmap whose pixels live in a GDI DIB section. If no section can be made,
// it falls back to an ordinary GDI+ bitmap, and dib_ stays null.
bool GdipBitmap::create_device_bitmap(INT width, INT height) {
    // Must come before the new DIB is stored, because dib_ is the only record of the old one.
    dispose_image();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down, as GDI+ rows run
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    if (width <= 0 || height <= 0)
        return create_bitmap(width, height); // GDI+ gives the status for the bad size
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dib)
        return create_bitmap(width, height);
    // Four bytes per pixel keep each row on a DWORD boundary, so the stride is exactly width * 4:
    // 100 pixels give 400 bytes. The image uses the section's memory directly, so the DIB is
    // deleted here only when no image was created.
    if (!create_bitmap_from_scan0(width, height, width * 4, PixelFormat32bppARGB, static_cast<BYTE*>(bits))) {
        DeleteObject(dib);
        return false;
    }
    // Recorded only once the image exists. The pair tells dispose_image that this image, and no
    // other, draws into the DIB.
    dib_ = dib;
    device_image_ = native();
    return true;
}

bool GdipBitmap::create_bitmap_from_graphics(INT width, INT height, const GdipNative<GpGraphics>& graphics) {
    return create_with(GdipCreateBitmapFromGraphics, width, height, graphics.native());
}

bool GdipBitmap::create_bitmap_from_gdi_dib(const BITMAPINFO* info, void* bits) {
    return create_with(GdipCreateBitmapFromGdiDib, info, bits);
}

bool GdipBitmap::create_bitmap_from_hbitmap(HBITMAP hbitmap, HPALETTE palette) {
    return create_with(GdipCreateBitmapFromHBITMAP, hbitmap, palette);
}

bool GdipBitmap::create_bitmap_from_hicon(HICON icon) {
    return create_with(GdipCreateBitmapFromHICON, icon);
}

bool GdipBitmap::create_bitmap_from_resource(HINSTANCE module, const WCHAR* name) {
    return create_with(GdipCreateBitmapFromResource, module, name);
}

// The caller owns the returned handle and frees it with DeleteObject; it is null if GDI+ set none.
// Transparent parts are blended with background.
HBITMAP GdipBitmap::create_hbitmap_from_bitmap(ARGB background) const {
    HBITMAP out = nullptr;
    store_gdip_status(GdipCreateHBITMAPFromBitmap(bitmap(), &out, background));
    return out;
}

// The caller owns the icon and frees it with DestroyIcon.
HICON GdipBitmap::create_hicon_from_bitmap() const {
    return read_value(GdipCreateHICONFromBitmap, bitmap());
}

bool GdipBitmap::clone_bitmap_area(const RectF& area, PixelFormat format, GdipBitmap& out) const {
    return clone_into(out, GdipCloneBitmapArea, area.X, area.Y, area.Width, area.Height, format, bitmap());
}

bool GdipBitmap::clone_bitmap_area_i(const Rect& area, PixelFormat format, GdipBitmap& out) const {
    return clone_into(out, GdipCloneBitmapAreaI, area.X, area.Y, area.Width, area.Height, format, bitmap());
}

// Pair each successful lock with bitmap_unlock_bits, passing the same data. Changes made through a
// write lock are sure to be in the bitmap only after the unlock, as GDI+ may hand out a converted
// copy.
bool GdipBitmap::bitmap_lock_bits(const Rect& area, UINT flags, PixelFormat format, BitmapData& data) {
    return store_gdip_status(GdipBitmapLockBits(bitmap(), &area, flags, format, &data));
}

bool GdipBitmap::bitmap_unlock_bits(BitmapData& data) {
    return store_gdip_status(GdipBitmapUnlockBits(bitmap(), &data));
}

ARGB GdipBitmap::bitmap_get_pixel(INT x, INT y) const {
    return read_value(GdipBitmapGetPixel, bitmap(), x, y);
}

bool GdipBitmap::bitmap_set_pixel(INT x, INT y, ARGB color) {
    return store_gdip_status(GdipBitmapSetPixel(bitmap(), x, y, color));
}

bool GdipBitmap::bitmap_set_resolution(float dpi_x, float dpi_y) {
    return store_gdip_status(GdipBitmapSetResolution(bitmap(), dpi_x, dpi_y));
}

bool GdipBitmap::bitmap_apply_effect(GdipEffectData& effect, const RECT* rect) {
    // Frees the result of an earlier run before the pointer is overwritten below; the exchange
    // leaves null behind, so the block is not freed twice.
    if (effect.auxiliary_data)
        gdip_free(std::exchange(effect.auxiliary_data, nullptr));
    // GDI+ takes a non-const rectangle, so it gets a copy and the caller's stays unchanged. A null
    // rect applies the effect to the whole bitmap.
    RECT area = rect ? *rect : RECT{};
    void* data = nullptr;
    INT size = 0;
    const GpStatus status = call_gdiplus_function<decltype(&GdipBitmapApplyEffect)>(
        "GdipBitmapApplyEffect", bitmap(), effect.native, rect ? &area : nullptr, effect.use_auxiliary_data,
        &data, &size);
    // The auxiliary block belongs to effect from here on, until the next run or its owner frees it
    // with gdip_free.
    effect.auxiliary_data = data;
    effect.auxiliary_data_size = size;
    return store_gdip_status(status);
}

// ---- rotation ----

void GdipBitmap::rotated_bounds(float width, float height, int angle, float& out_width, float& out_height) {
    const float radians = static_cast<float>(angle * 3.1415926535 / 180);
    const float s = std::sin(radians), c = std::cos(radians);
    // Corners about the centre, from the outermost pixel centres (hence w - 1, h - 1).
    const float a = (width - 1) / 2, b = (height - 1) / 2;
    // Entries 0 and 3 are opposite corners, and so are 1 and 2. The size below relies on this
    // order.
    const PointF corners[4] = {{-a, b}, {a, b}, {-a, -b}, {a, -b}};
    PointF turned[4];
    for (int i = 0; i < 4; ++i)
        turned[i] = PointF(c * corners[i].X + s * corners[i].Y, -s * corners[i].X + c * corners[i].Y);
    // The box around a turned rectangle is as wide and as high as the larger spread of its two
    // diagonals. For 100 x 50 at 90 degrees, a is 49.5 and b is 24.5, which gives about 49 x 99.
    out_width = std::max(std::fabs(turned[3].X - turned[0].X), std::fabs(turned[2].X - turned[1].X));
    out_height = std::max(std::fabs(turned[3].Y - turned[0].Y), std::fabs(turned[2].Y - turned[1].Y));
}

// Draws this image, turned about its centre, into a new ARGB bitmap of args.size or of the
// computed bounds. The new handles are raw until the end, so each early return has to release
// those made so far.
bool GdipBitmap::rotate_to_new_bitmap(float angle, GdipBitmap& out, const RotateArgs& args) const {
    UINT width = 0, height = 0;
    GdipGetImageWidth(image(), &width);
    GdipGetImageHeight(image(), &height);
    float w = 0, h = 0;
    if (args.size) {
        w = args.size->Width;
        h = args.size->Height;
    } else {
        rotated_bounds(static_cast<float>(width), static_cast<float>(height), static_cast<int>(angle), w, h);
    }

    GpBitmap* turned = nullptr;
    if (!store_gdip_status(GdipCreateBitmapFromScan0(static_cast<INT>(w), static_cast<INT>(h), 0,
                                                     PixelFormat32bppARGB, nullptr, &turned)))
        return false;
    // GdipDrawImage without a target size scales by the ratio of the two resolutions. Giving the
    // new bitmap the source's resolution keeps one source pixel to one target pixel.
    GdipBitmapSetResolution(turned, get_image_horizontal_resolution(), get_image_vertical_resolution());

    GpGraphics* graphics = nullptr;
    if (!store_gdip_status(GdipGetImageGraphicsContext(turned, &graphics))) {
        GdipDisposeImage(turned);
        return false;
    }
    // Usable only once both handles exist, which is why the failure above cleans up by itself. The
    // graphics goes before the bitmap it draws on.
    auto fail = [&] {
        GdipDeleteGraphics(graphics);
        GdipDisposeImage(turned);
        return false;
    };
    // Without a background, the areas the turned image does not cover stay transparent, since GDI+
    // clears a new bitmap.
    if (args.background) {
        GpSolidFill* brush = nullptr;
        if (!store_gdip_status(GdipCreateSolidFill(*args.background, &brush)))
            return fail();
        GdipFillRectangle(graphics, brush, 0, 0, w, h);
        GdipDeleteBrush(brush);
    }
    if (args.interpolation)
        GdipSetInterpolationMode(graphics, *args.interpolation);

    GpMatrix* matrix = nullptr;
    if (!store_gdip_status(GdipCreateMatrix(&matrix)))
        return fail();
    // Each step is prepended, so the last one acts first: centre the source in the target, move
    // the centre to the origin, rotate, move back. With width 100 and w 49, the source centre 50
    // shifts by -25.5 to 24.5, then to 0, and after the turn back to 24.5, the target's centre.
    GdipTranslateMatrix(matrix, w / 2, h / 2, MatrixOrderPrepend);
    GdipRotateMatrix(matrix, angle, MatrixOrderPrepend);
    GdipTranslateMatrix(matrix, -w / 2, -h / 2, MatrixOrderPrepend);
    GdipTranslateMatrix(matrix, (w - width) / 2, (h - height) / 2, MatrixOrderPrepend);
    GdipSetWorldTransform(graphics, matrix);

    const bool ok = store_gdip_status(GdipDrawImage(graphics, image(), 0, 0));

    GdipResetWorldTransform(graphics);
    GdipDeleteMatrix(matrix);
    GdipDeleteGraphics(graphics);
    // The graphics is deleted before out takes the bitmap, so nothing is still drawing on it. out
    // gets the bitmap even if the draw failed; only the return value and the status tell.
    out.set_native_handle(turned);
    return ok;
}
