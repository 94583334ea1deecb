#pragma once
// One image list of the component: the bytes of its skin package entry, kept when the package is read,
// and the bitmap decoded from them the first time something asks for it. Decoding a picture costs about
// a millisecond through the codec lookup whatever its size, and a run draws only a few of the lists.
// The painters take the list where they take a const GdipBitmap&.
#include "gdip/gdip_bitmap.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <vector>

class ImageList {
  public:
    ImageList() = default;
    ImageList(const ImageList&) = delete;
    ImageList& operator=(const ImageList&) = delete;

    // The bitmap, decoded from the kept entry on first use: empty when the list has no entry or the
    // entry is no picture, as a list loaded at once would be.
    const GdipBitmap& get() const;
    operator const GdipBitmap&() const { return get(); }
    bool empty() const { return get().empty(); }

    // Keeps an entry's bytes for the first use, releasing the bitmap or entry held before.
    void set_entry(std::vector<std::uint8_t> bytes);
    // A bitmap made elsewhere, taken as it is.
    ImageList& operator=(GdipBitmap&& bitmap);
    // Releases the bitmap and any kept entry.
    void dispose();
    // True while a kept entry waits for its first use.
    bool waiting() const { return waiting_.load(std::memory_order_acquire); }

  private:
    mutable GdipBitmap bitmap_;
    mutable std::vector<std::uint8_t> entry_;
    // Read without the lock first: the release that clears it follows the decode, so a reader that
    // acquires false sees the finished bitmap.
    mutable std::atomic<bool> waiting_{false};
    // Taken while the entry is decoded: the lists are shared by every window and message box.
    mutable volatile LONG decoding_ = 0;
};
