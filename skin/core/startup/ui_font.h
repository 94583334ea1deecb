#pragma once
// The face of every item text: the first usable of a fixed chain of candidates.
#include <functional>
#include <optional>
#include <string>

// In the order they are tried.
inline constexpr const char* ui_font_candidates[] = {"微软雅黑", "宋体", "黑体"};

// Where the chain looks after the candidates; each part is a seam with the system's own as default.
struct UiFontSources {
    // Whether GDI+ can make a font of the face (12 units).
    std::function<bool(const std::string&)> usable;
    // The icon-title font's face ("" when unknown).
    std::function<std::string()> icon_title_font;
    // The registry's "GUIFont.Facename" ("" when absent).
    std::function<std::string()> registry_gui_font;
    // The family name of the default GUI font; none when that font cannot be made.
    std::function<std::optional<std::string>()> default_gui_font_family;
};
UiFontSources system_ui_font_sources();

// The candidates, then the icon-title font, the registry's face and the default GUI font's family:
// the first usable one; none when no face is usable.
std::optional<std::string> choose_ui_font(const UiFontSources& sources = system_ui_font_sources());

// The faces the text painters draw with grid fitting: "宋体", and the Big5 names of 新細明體 and 細明體.
bool font_needs_grid_fit(const std::string& face);

// SystemParametersInfoA(SPI_GETICONTITLELOGFONT); "" on failure.
std::string icon_title_font_name();
std::string registry_gui_font_name();
