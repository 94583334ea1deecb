#pragma once
// GdipStringFormat: alignment, line alignment, trimming, hot-key prefix, flags, tab stops and measurable
// character ranges for drawing, measuring and outlining text.

#include "gdip/base/gdip_object.h"

#include <optional>
#include <vector>

class GdipStringFormat
    : public GdipOwned<Gdiplus::GpStringFormat, Gdiplus::DllExports::GdipDeleteStringFormat> {
  public:
    bool delete_string_format() { return delete_native(); }
    bool create_string_format(std::optional<INT> flags = std::nullopt,
                              std::optional<LANGID> language = std::nullopt);
    // GDI+ hands out one process-wide generic format; the wrapper holds a private copy of it, so that
    // setting its alignment or flags cannot change the generic format for every other user.
    bool string_format_get_generic_default();
    bool string_format_get_generic_typographic();
    bool clone_string_format(GdipStringFormat& out) const;

    bool set_string_format_flags(INT flags);
    INT get_string_format_flags() const;
    bool set_string_format_align(Gdiplus::StringAlignment align);
    Gdiplus::StringAlignment get_string_format_align() const;
    bool set_string_format_line_align(Gdiplus::StringAlignment align);
    Gdiplus::StringAlignment get_string_format_line_align() const;
    bool set_string_format_trimming(Gdiplus::StringTrimming trimming);
    Gdiplus::StringTrimming get_string_format_trimming() const;
    bool set_string_format_hotkey_prefix(Gdiplus::HotkeyPrefix prefix);
    INT get_string_format_hotkey_prefix() const;

    bool set_string_format_tab_stops(float first_offset, const std::vector<float>& tab_stops);
    // Sizes tab_stops to the format's count and fills it and first_offset; returns the count.
    INT get_string_format_tab_stops(float& first_offset, std::vector<float>& tab_stops) const;
    bool set_string_format_digit_substitution(Gdiplus::StringDigitSubstitute method,
                                              std::optional<LANGID> language = std::nullopt);
    bool get_string_format_digit_substitution(Gdiplus::StringDigitSubstitute& method, LANGID& language) const;
    // The number of ranges set is the number of regions a character-range measurement must ask for.
    bool set_string_format_measurable_character_ranges(const std::vector<Gdiplus::CharacterRange>& ranges);
    INT get_string_format_measurable_character_range_count() const;

  private:
    bool copy_generic(Gdiplus::GpStatus(WINGDIPAPI* get_generic)(Gdiplus::GpStringFormat**));
};
