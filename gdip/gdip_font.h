#pragma once
// Fonts, font families and font collections.
//
// A GdipFont owns its font. A GdipFontFamily never deletes its family on destruction: whoever obtains a
// family (by name, generic, cloned, from a font or a collection) deletes it with delete_font_family.
// A GdipFontCollection starts empty, and an empty one stands for the installed fonts where a family is
// looked up by name; new_installed_font_collection makes it hold GDI+'s installed-font collection, which
// the count and list calls need and which belongs to GDI+ (never deleted).

#include "gdip/base/gdip_object.h"

class GdipFontFamily;

class GdipFontCollection : public GdipNative<Gdiplus::GpFontCollection> {
  public:
    bool new_installed_font_collection();
    INT get_font_collection_family_count() const;
    // Fills out with number_sought families (those past the number found stay empty); the caller deletes
    // them. Returns the number found; 0 and InvalidParameter without a call when number_sought <= 0.
    INT get_font_collection_family_list(INT number_sought, std::vector<GdipFontFamily>& out) const;
};

class GdipFontFamily : public GdipNative<Gdiplus::GpFontFamily> {
  public:
    bool delete_font_family();
    bool create_font_family_from_name(const std::string& name,
                                      const GdipFontCollection* collection = nullptr);
    bool create_font_family_from_name_w(const std::vector<uint8_t>& utf16_name,
                                        const GdipFontCollection* collection = nullptr);
    bool get_generic_font_family_sans_serif();
    bool get_generic_font_family_serif();
    bool get_generic_font_family_monospace();
    bool clone_font_family(GdipFontFamily& out) const;
    std::string get_family_name() const;
    // The 64-byte UTF-16 name buffer as it came back.
    std::vector<uint8_t> get_family_name_w() const;
    BOOL is_style_available(INT style) const;
    // Design units.
    int get_em_height(INT style) const;
    int get_cell_ascent(INT style) const;
    int get_cell_descent(INT style) const;
    int get_line_spacing(INT style) const;
};

class GdipFont : public GdipOwned<Gdiplus::GpFont, Gdiplus::DllExports::GdipDeleteFont> {
  public:
    bool delete_font();
    bool create_font(const GdipFontFamily& family, float em_size, INT style = Gdiplus::FontStyleRegular,
                     Gdiplus::Unit unit = Gdiplus::UnitWorld);
    // From the stock DEFAULT_GUI_FONT on the screen; false without a status when its LOGFONT is unreadable.
    bool create_from_default_gui_font();
    // Looks the family up among the installed fonts through a temporary family that is deleted again.
    bool create_from_family_name(const std::string& name, float em_size,
                                 INT style = Gdiplus::FontStyleRegular,
                                 Gdiplus::Unit unit = Gdiplus::UnitWorld);
    bool create_from_family_name_w(const std::vector<uint8_t>& utf16_name, float em_size,
                                   INT style = Gdiplus::FontStyleRegular,
                                   Gdiplus::Unit unit = Gdiplus::UnitWorld);
    bool create_font_from_dc(HDC dc);
    // From the HFONT's LOGFONT, or the font selected into dc when font is 0 or unreadable.
    bool create_from_hfont(HDC dc, HFONT font);
    // A null logfont takes the font selected into dc.
    bool create_font_from_logfont_a(HDC dc, const LOGFONTA* logfont);
    bool create_font_from_logfont_w(HDC dc, const LOGFONTW* logfont);
    bool clone_font(GdipFont& out) const;
    bool get_log_font_a(const GdipNative<Gdiplus::GpGraphics>* graphics, LOGFONTA* out) const;
    bool get_log_font_w(const GdipNative<Gdiplus::GpGraphics>* graphics, LOGFONTW* out) const;
    // The caller deletes the family it gets.
    bool get_family(GdipFontFamily& out) const;
    INT get_font_style() const;
    float get_font_size() const;
    Gdiplus::Unit get_font_unit() const;
    float get_font_height(const GdipNative<Gdiplus::GpGraphics>* graphics = nullptr) const;
    float get_font_height_given_dpi(float dpi) const;

  private:
    bool create_from_logfont(HDC dc, const LOGFONTA* logfont);
    bool create_from_family(GdipFontFamily& family, float em_size, INT style, Gdiplus::Unit unit);
};
