#include "skin/core/startup/image_list.h"

#include "skin/core/render/draw_guards.h"

#include <utility>

const GdipBitmap& ImageList::get() const {
    if (waiting_ != 0) {
        SpinFlagGuard held(decoding_);
        if (waiting_ != 0) {
            bitmap_.load_from_bytes(entry_); // no picture: the list stays empty
            std::vector<std::uint8_t>().swap(entry_);
            InterlockedExchange(&waiting_, 0);
        }
    }
    return bitmap_;
}

void ImageList::set_entry(std::vector<std::uint8_t> bytes) {
    SpinFlagGuard held(decoding_);
    bitmap_.dispose_image();
    entry_ = std::move(bytes);
    InterlockedExchange(&waiting_, 1);
}

ImageList& ImageList::operator=(GdipBitmap&& bitmap) {
    SpinFlagGuard held(decoding_);
    std::vector<std::uint8_t>().swap(entry_);
    InterlockedExchange(&waiting_, 0);
    bitmap_ = std::move(bitmap);
    return *this;
}

void ImageList::dispose() {
    *this = GdipBitmap();
}
