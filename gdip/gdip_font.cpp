/*
 * Finds font families and builds fonts from them, from GDI font descriptions or from a device
 * context. A name is converted to UTF-16, looked up as a family, and the family is then used to
 * create the font. Families need an explicit delete_font_family, so the helpers that look one up
 * by name also release it. The LOGFONT and HFONT routes fall back to the font selected in the
 * device context when they have no description to use.
 */
#include "gdip/gdip_font.h"

#include "gdip/base/screen_dc.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

// ---- GdipFontCollection ----

bool GdipFontCollection::new_installed_font_collection() {
    return create_with(GdipNewInstalledFontCollection);
}

INT GdipFontCollection::get_font_collection_family_count() const {
    return read_value(GdipGetFontCollectionFamilyCount, native());
}

INT GdipFontCollection::get_font_collection_family_list(INT number_sought,
                                                        std::vector<GdipFontFamily>& out) const {
    // Refused before the cast to size_t, where a negative number would ask for an enormous array;
    // out is left untouched.
    if (number_sought <= 0) {
        set_last_gdip_status(InvalidParameter);
        return 0;
    }
    std::vector<GpFontFamily*> families(static_cast<size_t>(number_sought), nullptr);
    out.clear(); // the old elements' families stay alive: families are deleted only on request
    out.resize(families.size());
    INT found = 0;
    if (!store_gdip_status(GdipGetFontCollectionFamilyList(native(), number_sought, families.data(), &found)))
        return 0;
    // Every slot is copied, not just the found ones. With 10 sought and 7 found, out has 10
    // elements and the last three hold null, so callers must go by the returned count and not by
    // out.size().
    for (size_t i = 0; i < families.size(); ++i)
        out[i].set_native_handle(families[i]);
    return found;
}

// ---- GdipFontFamily ----

bool GdipFontFamily::delete_font_family() {
    // The delete function is named here, to be run on request, since dropping a wrapper does not
    // release its family.
    return delete_with(GdipDeleteFontFamily);
}

bool GdipFontFamily::create_font_family_from_name(const std::string& name,
                                                  const GdipFontCollection* collection) {
    // The converted string is a temporary that lives until the end of this full expression, so the
    // pointer stays valid during the create call.
    return create_with(GdipCreateFontFamilyFromName, utf16_from_ansi(name).c_str(), native_of(collection));
}

bool GdipFontFamily::create_font_family_from_name_w(const std::vector<uint8_t>& utf16_name,
                                                    const GdipFontCollection* collection) {
    return create_with(GdipCreateFontFamilyFromName, utf16_from_bytes(utf16_name).c_str(),
                       native_of(collection));
}

bool GdipFontFamily::get_generic_font_family_sans_serif() {
    return create_with(GdipGetGenericFontFamilySansSerif);
}

bool GdipFontFamily::get_generic_font_family_serif() {
    return create_with(GdipGetGenericFontFamilySerif);
}

bool GdipFontFamily::get_generic_font_family_monospace() {
    return create_with(GdipGetGenericFontFamilyMonospace);
}

bool GdipFontFamily::clone_font_family(GdipFontFamily& out) const {
    return clone_into(out, GdipCloneFontFamily, native());
}

std::string GdipFontFamily::get_family_name() const {
    WCHAR name[LF_FACESIZE] = {};
    store_gdip_status(GdipGetFamilyName(native(), name, 0));
    // Guarantees a terminator for the conversion. After a failed call the zeroed buffer gives an
    // empty string.
    name[LF_FACESIZE - 1] = L'\0';
    return utf16_to_ansi(name);
}

std::vector<uint8_t> GdipFontFamily::get_family_name_w() const {
    WCHAR name[LF_FACESIZE] = {};
    store_gdip_status(GdipGetFamilyName(native(), name, 0));
    const auto* bytes = reinterpret_cast<const uint8_t*>(name);
    // Returns the whole buffer, 64 bytes for 32 characters, however short the name is; a reader
    // has to stop at the first zero character.
    return std::vector<uint8_t>(bytes, bytes + sizeof name);
}

BOOL GdipFontFamily::is_style_available(INT style) const {
    return read_value(GdipIsStyleAvailable, native(), style);
}

// This and the three metrics below are in font design units and become lengths only relative to
// the em height: an ascent of 1854 with an em height of 2048 at size 16 is 16 * 1854 / 2048, about
// 14.5.
int GdipFontFamily::get_em_height(INT style) const {
    return read_value(GdipGetEmHeight, native(), style);
}

int GdipFontFamily::get_cell_ascent(INT style) const {
    return read_value(GdipGetCellAscent, native(), style);
}

int GdipFontFamily::get_cell_descent(INT style) const {
    return read_value(GdipGetCellDescent, native(), style);
}

int GdipFontFamily::get_line_spacing(INT style) const {
    return read_value(GdipGetLineSpacing, native(), style);
}

// ---- GdipFont ----

bool GdipFont::delete_font() {
    return delete_native();
}

// The family stays with the caller, unlike in create_from_family.
bool GdipFont::create_font(const GdipFontFamily& family, float em_size, INT style, Unit unit) {
    return create_with(GdipCreateFont, family.native(), em_size, style, unit);
}

bool GdipFont::create_from_default_gui_font() {
    LOGFONTA logfont{};
    if (!GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof logfont, &logfont))
        return false;
    // A named local keeps the screen DC available until the font has been created.
    ScreenDc screen;
    return create_with(GdipCreateFontFromLogfontA, screen.get(), &logfont);
}

// Uses up the family: it is deleted whether or not the font could be made, so the caller must not
// use it afterwards.
bool GdipFont::create_from_family(GdipFontFamily& family, float em_size, INT style, Unit unit) {
    // A family that was not found reaches GDI+ as null, so the font creation itself reports the failure.
    const bool ok = create_font(family, em_size, style, unit);
    const GpStatus status = last_gdip_status();
    family.delete_font_family();
    set_last_gdip_status(status); // the result's status, not the clean-up's
    return ok;
}

bool GdipFont::create_from_family_name(const std::string& name, float em_size, INT style, Unit unit) {
    GdipFontFamily family;
    // The result is not checked here, because create_from_family reports a missing family through
    // the font creation.
    family.create_font_family_from_name(name);
    return create_from_family(family, em_size, style, unit);
}

bool GdipFont::create_from_family_name_w(const std::vector<uint8_t>& utf16_name, float em_size, INT style,
                                         Unit unit) {
    GdipFontFamily family;
    family.create_font_family_from_name_w(utf16_name);
    return create_from_family(family, em_size, style, unit);
}

bool GdipFont::create_font_from_dc(HDC dc) {
    return create_with(GdipCreateFontFromDC, dc);
}

bool GdipFont::create_from_logfont(HDC dc, const LOGFONTA* logfont) {
    if (!logfont)
        return create_font_from_dc(dc);
    return create_with(GdipCreateFontFromLogfontA, dc, logfont);
}

bool GdipFont::create_from_hfont(HDC dc, HFONT font) {
    LOGFONTA logfont{};
    // A null font skips GetObjectA. Null and unreadable fonts both end up as a null description,
    // which makes create_from_logfont use the DC's current font.
    const bool readable = font && GetObjectA(font, sizeof logfont, &logfont);
    return create_from_logfont(dc, readable ? &logfont : nullptr);
}

bool GdipFont::create_font_from_logfont_a(HDC dc, const LOGFONTA* logfont) {
    return create_from_logfont(dc, logfont);
}

bool GdipFont::create_font_from_logfont_w(HDC dc, const LOGFONTW* logfont) {
    // The fallback is repeated here because create_from_logfont accepts only the ANSI structure.
    if (!logfont)
        return create_font_from_dc(dc);
    return create_with(GdipCreateFontFromLogfontW, dc, logfont);
}

bool GdipFont::clone_font(GdipFont& out) const {
    return clone_into(out, GdipCloneFont, native());
}

bool GdipFont::get_log_font_a(const GdipNative<GpGraphics>* graphics, LOGFONTA* out) const {
    return store_gdip_status(GdipGetLogFontA(native(), native_of(graphics), out));
}

bool GdipFont::get_log_font_w(const GdipNative<GpGraphics>* graphics, LOGFONTW* out) const {
    return store_gdip_status(GdipGetLogFontW(native(), native_of(graphics), out));
}

// The family placed in out is the caller's to release with delete_font_family.
bool GdipFont::get_family(GdipFontFamily& out) const {
    return clone_into(out, GdipGetFamily, native());
}

INT GdipFont::get_font_style() const {
    return read_value(GdipGetFontStyle, native());
}

// The size is in the font's own unit, so it means little without get_font_unit: 12 may be points
// or pixels.
float GdipFont::get_font_size() const {
    return read_value(GdipGetFontSize, native());
}

Unit GdipFont::get_font_unit() const {
    return read_value(GdipGetFontUnit, native());
}

float GdipFont::get_font_height(const GdipNative<GpGraphics>* graphics) const {
    return read_value(GdipGetFontHeight, native(), native_of(graphics));
}

// Needs no graphics, as the resolution is given directly. A 12-point font at 96 dpi has an em of
// 12 * 96 / 72 = 16 pixels, and the height is its line spacing at that scale.
float GdipFont::get_font_height_given_dpi(float dpi) const {
    return read_value(GdipGetFontHeightGivenDPI, native(), dpi);
}
