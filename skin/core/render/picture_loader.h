#pragma once
// Pictures from bytes for the component: whatever GDI+ decodes, else what OLE's picture loader makes
// of them (bitmaps and icons), always as a new 32-bit ARGB bitmap.
#include "gdip/gdip_bitmap.h"

#include <cstdint>
#include <vector>

// An empty bitmap when the bytes are no picture. Bytes kept by keep_decoded_pictures come back as a
// copy of their kept picture.
GdipBitmap load_picture_from_bytes(const std::vector<std::uint8_t>& bytes);
// The decode itself, without the kept pictures.
GdipBitmap decode_picture_bytes(const std::vector<std::uint8_t>& bytes);

// Pictures decoded ahead (kit_prefetch.h), by their bytes; released with GDI+ still up.
struct DecodedPicture {
    std::vector<std::uint8_t> bytes;
    GdipBitmap bitmap;
};
void keep_decoded_pictures(std::vector<DecodedPicture> pictures);
void release_decoded_pictures();

// What OleLoadPicture makes of bytes: a copy of its bitmap or icon handle, which the caller releases
// (DeleteObject or DestroyIcon), and its type (PICTYPE_BITMAP or PICTYPE_ICON); null when none.
HANDLE ole_load_picture_bytes(const std::vector<std::uint8_t>& bytes, short& type);
