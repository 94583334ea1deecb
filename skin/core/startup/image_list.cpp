/*
 * Puts off decoding a picture until get first needs it. While waiting_ is true, entry_ holds the
 * undecoded bytes; set_entry raises the flag last, and get and the assignment lower it only once
 * bitmap_ is final. Changes are made under decoding_, but get returns a reference to the list's
 * own bitmap, so a later change shows through it.
 */
#include "skin/core/startup/image_list.h"

#include "skin/core/render/draw_guards.h"

#include <utility>

const GdipBitmap& ImageList::get() const {
    if (waiting_.load(std::memory_order_acquire)) {
        SpinFlagGuard held(decoding_);
        // Another thread may have decoded the entry and emptied entry_ while this one waited for
        // the guard.
        if (waiting_.load(std::memory_order_acquire)) {
            bitmap_.load_from_bytes(entry_); // no picture: the list stays empty
            std::vector<std::uint8_t>().swap(entry_);
            waiting_.store(false, std::memory_order_release);
        }
    }
    return bitmap_;
}

void ImageList::set_entry(std::vector<std::uint8_t> bytes) {
    SpinFlagGuard held(decoding_);
    bitmap_.dispose_image();
    entry_ = std::move(bytes);
    waiting_.store(true, std::memory_order_release);
}

ImageList& ImageList::operator=(GdipBitmap&& bitmap) {
    SpinFlagGuard held(decoding_);
    std::vector<std::uint8_t>().swap(entry_);
    bitmap_ = std::move(bitmap);
    waiting_.store(false, std::memory_order_release);
    return *this;
}

// Assigning a temporary picks the move assignment, which also drops a kept entry.
void ImageList::dispose() {
    *this = GdipBitmap();
}
