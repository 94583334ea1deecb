/*
 * Forwards string-format operations to the GDI+ flat API, on the native handle that the base class
 * holds. The create, generic and clone operations obtain a handle; the setters and getters then
 * work on it through native(). Setters return whether the stored GDI+ status was a success, while
 * getters of a single value go through read_value. List operations pass vector sizes and data
 * pointers straight to GDI+, so a list being read must be sized before the call that fills it.
 */
#include "gdip/gdip_string_format.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

// Omitted arguments become flags 0 and LANG_NEUTRAL.
bool GdipStringFormat::create_string_format(std::optional<INT> flags, std::optional<LANGID> language) {
    return create_with(GdipCreateStringFormat, flags.value_or(0), language.value_or(LANG_NEUTRAL));
}

// Fetches the shared format through the given GDI+ function, then makes the wrapper's handle a
// clone of it. The shared pointer stays in a local, so delete_string_format acts on the clone.
bool GdipStringFormat::copy_generic(GpStatus(WINGDIPAPI* get_generic)(GpStringFormat**)) {
    GpStringFormat* generic = nullptr;
    if (!store_gdip_status(get_generic(&generic))) {
        // A failed fetch leaves a null handle, so an earlier format cannot pass for the generic
        // one.
        set_native_handle(nullptr);
        return false;
    }
    return create_with(GdipCloneStringFormat, generic);
}

bool GdipStringFormat::string_format_get_generic_default() {
    return copy_generic(GdipStringFormatGetGenericDefault);
}

bool GdipStringFormat::string_format_get_generic_typographic() {
    return copy_generic(GdipStringFormatGetGenericTypographic);
}

bool GdipStringFormat::clone_string_format(GdipStringFormat& out) const {
    return clone_into(out, GdipCloneStringFormat, native());
}

bool GdipStringFormat::set_string_format_flags(INT flags) {
    return store_gdip_status(GdipSetStringFormatFlags(native(), flags));
}

INT GdipStringFormat::get_string_format_flags() const {
    return read_value(GdipGetStringFormatFlags, native());
}

bool GdipStringFormat::set_string_format_align(StringAlignment align) {
    return store_gdip_status(GdipSetStringFormatAlign(native(), align));
}

StringAlignment GdipStringFormat::get_string_format_align() const {
    return read_value(GdipGetStringFormatAlign, native());
}

bool GdipStringFormat::set_string_format_line_align(StringAlignment align) {
    return store_gdip_status(GdipSetStringFormatLineAlign(native(), align));
}

StringAlignment GdipStringFormat::get_string_format_line_align() const {
    return read_value(GdipGetStringFormatLineAlign, native());
}

bool GdipStringFormat::set_string_format_trimming(StringTrimming trimming) {
    return store_gdip_status(GdipSetStringFormatTrimming(native(), trimming));
}

StringTrimming GdipStringFormat::get_string_format_trimming() const {
    return read_value(GdipGetStringFormatTrimming, native());
}

bool GdipStringFormat::set_string_format_hotkey_prefix(HotkeyPrefix prefix) {
    return store_gdip_status(GdipSetStringFormatHotkeyPrefix(native(), prefix));
}

// GDI+ writes the prefix through an INT pointer, hence the plain INT although the setter takes the
// enum.
INT GdipStringFormat::get_string_format_hotkey_prefix() const {
    return read_value(GdipGetStringFormatHotkeyPrefix, native());
}

bool GdipStringFormat::set_string_format_tab_stops(float first_offset, const std::vector<float>& tab_stops) {
    return store_gdip_status(GdipSetStringFormatTabStops(
        native(), first_offset, static_cast<INT>(tab_stops.size()), tab_stops.data()));
}

INT GdipStringFormat::get_string_format_tab_stops(float& first_offset, std::vector<float>& tab_stops) const {
    INT count = 0;
    // Without a usable count the list is emptied and first_offset keeps the caller's value.
    if (!store_gdip_status(GdipGetStringFormatTabStopCount(native(), &count)) || count < 0) {
        tab_stops.clear();
        return 0;
    }
    // GDI+ writes through data(), so the elements must exist before the call.
    tab_stops.assign(static_cast<size_t>(count), 0.0f);
    store_gdip_status(GdipGetStringFormatTabStops(native(), count, &first_offset, tab_stops.data()));
    return count;
}

bool GdipStringFormat::set_string_format_digit_substitution(StringDigitSubstitute method,
                                                            std::optional<LANGID> language) {
    return store_gdip_status(
        GdipSetStringFormatDigitSubstitution(native(), language.value_or(LANG_NEUTRAL), method));
}

bool GdipStringFormat::get_string_format_digit_substitution(StringDigitSubstitute& method,
                                                            LANGID& language) const {
    // Set beforehand, so a failed call that writes nothing leaves these values rather than the
    // caller's old ones.
    method = StringDigitSubstituteUser;
    language = 0;
    return store_gdip_status(GdipGetStringFormatDigitSubstitution(native(), &language, &method));
}

bool GdipStringFormat::set_string_format_measurable_character_ranges(
    const std::vector<CharacterRange>& ranges) {
    return store_gdip_status(GdipSetStringFormatMeasurableCharacterRanges(
        native(), static_cast<INT>(ranges.size()), ranges.data()));
}

INT GdipStringFormat::get_string_format_measurable_character_range_count() const {
    return read_value(GdipGetStringFormatMeasurableCharacterRangeCount, native());
}
