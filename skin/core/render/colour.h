#pragma once
// The component's colour conversions. The window system takes COLORREF (0x00BBGGRR); GDI+ draws
// with ARGB (0xAARRGGBB).
#include <cstdint>
#include <optional>

// Swaps red and blue and drops alpha; alpha_out, when given, receives the alpha byte.
std::uint32_t argb_to_colorref(std::uint32_t argb, std::uint8_t* alpha_out = nullptr);
// Swaps back and adds alpha (255 when not given).
std::uint32_t colorref_to_argb(std::uint32_t colorref, std::optional<std::uint8_t> alpha = std::nullopt);
inline std::uint32_t colour_to_argb(std::uint32_t colorref,
                                    std::optional<std::uint8_t> alpha = std::nullopt) {
    return colorref_to_argb(colorref, alpha);
}
// White when R + G + B < 383, else black.
std::uint32_t contrast_colour(std::uint32_t colorref);
// 255 minus each channel.
std::uint32_t inverse_colour(std::uint32_t colorref);
