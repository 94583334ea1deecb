/*
 * Picks the face for item text by walking a chain from fixed names to the system's own fonts.
 * system_ui_font_sources binds the Win32 and GDI+ lookups into callbacks, and choose_ui_font runs
 * them in order, putting each name through the same usable test. A lookup that fails yields an
 * empty string or no value, which the chain passes over.
 */
#include "skin/core/startup/ui_font.h"

#include "gdip/gdip_font.h"

#include <windows.h>

#include <cstring>

// The match is byte for byte, so the same face named in another encoding does not count.
bool font_needs_grid_fit(const std::string& face) {
    return face == "宋体" || face == std::string("\xB7\x73\xB2\xD3\xA9\xFA\xC5\xE9", 8) ||
           face == std::string("\xB2\xD3\xA9\xFA\xC5\xE9", 6);
}

std::string icon_title_font_name() {
    LOGFONTA font{};
    if (!SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof font, &font, 0))
        return {};
    // The length is bounded by the array, so a name that fills it without a terminating zero is
    // still read correctly.
    return std::string(font.lfFaceName, strnlen(font.lfFaceName, sizeof font.lfFaceName));
}

std::string registry_gui_font_name() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\GRE_Initialize",
                      0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return {};
    char face[256] = {};
    // One byte is held back because registry strings may be stored without their terminating zero:
    // at most 255 bytes are written and the last stays 0. A longer value makes the query fail, and
    // the result is "".
    DWORD size = sizeof face - 1;
    DWORD type = 0;
    const LSTATUS status =
        RegQueryValueExA(key, "GUIFont.Facename", nullptr, &type, reinterpret_cast<BYTE*>(face), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return {};
    return std::string(face, strnlen(face, sizeof face));
}

UiFontSources system_ui_font_sources() {
    UiFontSources sources;
    // The empty name is refused before GDI+ is asked, which is how a failed lookup drops out of
    // the chain.
    sources.usable = [](const std::string& face) {
        GdipFont font;
        return !face.empty() && font.create_from_family_name(face, 12.0f);
    };
    sources.icon_title_font = icon_title_font_name;
    sources.registry_gui_font = registry_gui_font_name;
    sources.default_gui_font_family = []() -> std::optional<std::string> {
        GdipFont font;
        if (!font.create_from_default_gui_font())
            return std::nullopt;
        GdipFontFamily family;
        if (!font.get_family(family))
            return std::nullopt;
        // The name is taken while the family still exists.
        std::string name = family.get_family_name();
        family.delete_font_family();
        return name;
    };
    return sources;
}

std::optional<std::string> choose_ui_font(const UiFontSources& sources) {
    // Later sources are asked only after the earlier ones fail: if the second candidate is usable,
    // neither the system parameters nor the registry is read.
    for (const char* candidate : ui_font_candidates)
        if (sources.usable(candidate))
            return std::string(candidate);
    const std::string icon_title = sources.icon_title_font();
    if (sources.usable(icon_title))
        return icon_title;
    const std::string registry = sources.registry_gui_font();
    if (sources.usable(registry))
        return registry;
    const std::optional<std::string> default_family = sources.default_gui_font_family();
    if (default_family && sources.usable(*default_family))
        return default_family;
    return std::nullopt;
}
