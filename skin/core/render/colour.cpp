/*
 * Converts colours with masks and shifts; both directions share one red-blue swap, which undoes
 * itself, so a round trip keeps the three channels.
 */
#include "skin/core/render/colour.h"

namespace {
std::uint32_t swap_red_blue(std::uint32_t c) {
    return (c & 0x0000FF00u) | ((c & 0x000000FFu) << 16) | ((c & 0x00FF0000u) >> 16);
}
} // namespace

std::uint32_t argb_to_colorref(std::uint32_t argb, std::uint8_t* alpha_out) {
    if (alpha_out != nullptr)
        *alpha_out = static_cast<std::uint8_t>(argb >> 24);
    return swap_red_blue(argb & 0x00FFFFFFu);
}

std::uint32_t colorref_to_argb(std::uint32_t colorref, std::optional<std::uint8_t> alpha) {
    return (std::uint32_t{alpha.value_or(255)} << 24) | swap_red_blue(colorref & 0x00FFFFFFu);
}

std::uint32_t contrast_colour(std::uint32_t colorref) {
    const std::uint32_t sum = (colorref & 0xFF) + ((colorref >> 8) & 0xFF) + ((colorref >> 16) & 0xFF);
    return sum < 383 ? 0x00FFFFFFu : 0u;
}

std::uint32_t inverse_colour(std::uint32_t colorref) {
    // No byte borrows from its neighbour, since none exceeds 0xFF: 0x00102030 gives 0x00EFDFCF.
    return 0x00FFFFFFu - (colorref & 0x00FFFFFFu);
}
