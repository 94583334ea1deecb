/*
 * Builds a background bitmap on demand, in growing sizes, from a picture it only points to.
 * picture_ steers everything: while it is set, covering() may rebuild bitmap_ larger; once the
 * full size is built or the bitmap is handed out for replacement, it is null and bitmap_ is
 * returned as it stands.
 */
#include "skin/core/render/faded_background.h"

#include "skin/core/render/background_image.h"

#include <windows.h>

#include <algorithm>
#include <utility>

void FadedBackground::build_later(const GdipBitmap& picture) {
    bitmap_.dispose_image();
    picture_ = picture.empty() ? nullptr : &picture;
}

const GdipBitmap& FadedBackground::covering(std::int32_t width, std::int32_t height) {
    if (!picture_)
        return bitmap_;
    const std::int32_t full_width = GetSystemMetrics(SM_CXSCREEN) + 10;
    const std::int32_t full_height = GetSystemMetrics(SM_CYSCREEN) + 10;
    const auto built_width = static_cast<std::int32_t>(bitmap_.empty() ? 0 : bitmap_.get_image_width());
    const auto built_height = static_cast<std::int32_t>(bitmap_.empty() ? 0 : bitmap_.get_image_height());
    // The request is capped at the full size: on a 1920 by 1080 screen, 3000 by 500 needs only
    // 1930 by 500.
    if (!bitmap_.empty() && built_width >= std::min(width, full_width) &&
        built_height >= std::min(height, full_height))
        return bitmap_;
    // What is built stays built: after the screen shrank, an earlier build may be larger than the
    // full size now is.
    const std::int32_t w = std::max(built_width, std::min(width, full_width));
    const std::int32_t h = std::max(built_height, std::min(height, full_height));
    build_screen_background(bitmap_, std::max(w, 1), std::max(h, 1), *picture_);
    if (w >= full_width && h >= full_height)
        picture_ = nullptr; // complete
    return bitmap_;
}

void FadedBackground::take_built(GdipBitmap&& built) {
    // picture_ stays set, so a later covering() that needs more can still rebuild.
    if (picture_ && !built.empty())
        bitmap_ = std::move(built);
}

GdipBitmap& FadedBackground::get() {
    covering(GetSystemMetrics(SM_CXSCREEN) + 10, GetSystemMetrics(SM_CYSCREEN) + 10);
    return bitmap_;
}

GdipBitmap& FadedBackground::replace() {
    picture_ = nullptr;
    return bitmap_;
}

FadedBackground& FadedBackground::operator=(GdipBitmap&& bitmap) {
    // Clearing picture_ here keeps a later covering() from building over the assigned bitmap.
    replace() = std::move(bitmap);
    return *this;
}

bool FadedBackground::dispose_image() {
    return replace().dispose_image();
}
