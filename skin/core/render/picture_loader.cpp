/*
 * Turns picture bytes into a fresh 32-bit ARGB bitmap. load_picture_from_bytes first looks for the
 * same bytes among the kept pictures and clones the match; otherwise decode_picture_bytes tries
 * GDI+, then OLE, and redraws the result into a new bitmap. The kept list is shared by the whole
 * process and has no lock here.
 */
#include "skin/core/render/picture_loader.h"

#include "gdip/gdip_graphics.h"

#include <ocidl.h>
#include <olectl.h>

#include <cstring>

// The type leaves PICTYPE_NONE only together with a non-null handle, so a caller can choose the
// release function by type alone.
HANDLE ole_load_picture_bytes(const std::vector<std::uint8_t>& bytes, short& type) {
    type = PICTYPE_NONE;
    if (bytes.empty())
        return nullptr;
    // A stream over an HGLOBAL needs a moveable block, hence the lock around the copy.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size());
    if (block == nullptr)
        return nullptr;
    if (void* memory = GlobalLock(block)) {
        std::memcpy(memory, bytes.data(), bytes.size());
        GlobalUnlock(block);
    }
    HANDLE copy = nullptr;
    IStream* stream = nullptr;
    // FALSE leaves the block with this function: it is freed at the end, after the stream that
    // reads it is released.
    if (SUCCEEDED(CreateStreamOnHGlobal(block, FALSE, &stream))) {
        IPicture* picture = nullptr;
        if (SUCCEEDED(OleLoadPicture(stream, static_cast<LONG>(bytes.size()), TRUE, IID_IPicture,
                                     reinterpret_cast<void**>(&picture)))) {
            OLE_HANDLE handle = 0;
            short picture_type = PICTYPE_NONE;
            if (SUCCEEDED(picture->get_Handle(&handle)) && SUCCEEDED(picture->get_Type(&picture_type))) {
                const auto native = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(handle));
                if (picture_type == PICTYPE_BITMAP)
                    copy = CopyImage(native, IMAGE_BITMAP, 0, 0, LR_COPYRETURNORG);
                else if (picture_type == PICTYPE_ICON)
                    copy = CopyIcon(static_cast<HICON>(native));
                if (copy != nullptr)
                    type = picture_type;
            }
            picture->Release();
        }
        stream->Release();
    }
    GlobalFree(block);
    return copy;
}

namespace {
// These bitmaps live until release_decoded_pictures(), which has to run before GDI+ shuts down.
std::vector<DecodedPicture> kept_pictures;
} // namespace

// Appends without looking for duplicates; for equal bytes the earliest entry that can be cloned is
// used.
void keep_decoded_pictures(std::vector<DecodedPicture> pictures) {
    for (DecodedPicture& picture : pictures)
        kept_pictures.push_back(std::move(picture));
}

void release_decoded_pictures() {
    kept_pictures.clear();
}

GdipBitmap load_picture_from_bytes(const std::vector<std::uint8_t>& bytes) {
    for (const DecodedPicture& kept : kept_pictures) {
        GdipBitmap copy;
        // Compares the full contents, not a hash. When a clone fails the search goes on and may
        // end in a normal decode.
        if (kept.bytes == bytes && !kept.bitmap.empty() && kept.bitmap.clone_image(copy))
            return copy;
    }
    return decode_picture_bytes(bytes);
}

GdipBitmap decode_picture_bytes(const std::vector<std::uint8_t>& bytes) {
    GdipBitmap decoded;
    HANDLE ole_handle = nullptr;
    short ole_type = PICTYPE_NONE;
    if (!decoded.load_from_bytes(bytes)) {
        ole_handle = ole_load_picture_bytes(bytes, ole_type);
        if (ole_type == PICTYPE_BITMAP)
            decoded.create_bitmap_from_hbitmap(static_cast<HBITMAP>(ole_handle), nullptr);
        else if (ole_type == PICTYPE_ICON)
            decoded.create_bitmap_from_hicon(static_cast<HICON>(ole_handle));
    }
    // Drawing at equal source and target size changes the pixel format without scaling. If nothing
    // was decoded, the picture stays empty.
    GdipBitmap picture;
    if (!decoded.empty()) {
        const auto w = static_cast<INT>(decoded.get_image_width());
        const auto h = static_cast<INT>(decoded.get_image_height());
        GdipGraphics graphics;
        if (picture.create_bitmap(w, h, PixelFormat32bppARGB) && graphics.get_image_graphics_context(picture))
            graphics.draw_image_rect_rect_i(decoded, 0, 0, w, h, 0, 0, w, h);
    }
    // The OLE handle goes only after the draw, which still uses the bitmap made from it.
    if (ole_type == PICTYPE_BITMAP)
        DeleteObject(ole_handle);
    else if (ole_type == PICTYPE_ICON)
        DestroyIcon(static_cast<HICON>(ole_handle));
    return picture;
}
