/*
 * Defines the image lists and the two tables that drive their loading and disposal. Each table row
 * ties a list to its entry name in the skin package, and the functions only walk the rows.
 * Component lists load from a package the caller hands over, while style lists use the shared
 * skin_package and pick their entry by metro_look. The release functions empty the bitmaps but
 * leave the objects in place, so the lists can be loaded again.
 */
#include "skin/core/image_lists.h"

#include "skin/core/skin_kit.h"
#include "skin/core/skin_package.h"

// The tables below hold the addresses of these objects. A new list needs a row in one of them, or
// it is neither loaded nor disposed.
GdipBitmap imagelist_CopyRight;
GdipBitmap imagelist_FrameBorder;
GdipBitmap imagelist_Aero;
GdipBitmap imagelist_Label;
GdipBitmap imagelist_Label_Light;
GdipBitmap imagelist_Link_Icon;
GdipBitmap imagelist_Edit;
GdipBitmap imagelist_RadioButton_Square;
GdipBitmap imagelist_SliderBkg;
GdipBitmap imagelist_Point;
GdipBitmap imagelist_SliderProgress;
GdipBitmap imagelist_Switcher;
GdipBitmap imagelist_Switcher_Common;
GdipBitmap imagelist_Progress;
GdipBitmap imagelist_UserProgress;
GdipBitmap imagelist_TaskProgress;
GdipBitmap imagelist_GlassProgressA;
GdipBitmap imagelist_GlassProgressB;
GdipBitmap imagelist_BtProgress;
GdipBitmap imagelist_RglProgress;
GdipBitmap imagelist_ColorProgress;
GdipBitmap imagelist_HealthProgress;
GdipBitmap imagelist_ProgressLight;
GdipBitmap imagelist_AniImageBkg;
GdipBitmap imagelist_ListBorder;
GdipBitmap imagelist_Navigation;
GdipBitmap imagelist_NavigationEx;
GdipBitmap imagelist_GroupBox;
// The lists from here down belong to style_image_lists; those above belong to
// component_image_lists.
GdipBitmap imagelist_Button;
GdipBitmap imagelist_CheckBox;
GdipBitmap imagelist_RadioButton;
GdipBitmap imagelist_MsgBoxIcon;
GdipBitmap imagelist_ControlCloseButton;
GdipBitmap imagelist_ControlButton;
GdipBitmap imagelist_SizeRegulator;
GdipBitmap imagelist_Edit_Light_Metro;
GdipBitmap imagelist_TextureProgress;
GdipBitmap imagelist_Button_Hover;
GdipBitmap imagelist_ScrollBarVBkg;
GdipBitmap imagelist_ScrollBarHBkg;
GdipBitmap imagelist_ScrollBarVRow;
GdipBitmap imagelist_ScrollBarHRow;
GdipBitmap imagelist_ScrollBarVThumb;
GdipBitmap imagelist_ScrollBarHThumb;
GdipBitmap imagelist_ScrollBarVDecorate;
GdipBitmap imagelist_ScrollBarHDecorate;
GdipBitmap imagelist_ScrollBarHover;

// The array size must change together with the rows, here and in the header. With fewer rows than
// the size, the rest would hold null pointers, which the load and release loops dereference.
const std::array<ImageListSlot, 28> component_image_lists = {{
    {"imagelist_CopyRight", &imagelist_CopyRight},
    {"imagelist_FrameBorder", &imagelist_FrameBorder},
    {"imagelist_Aero", &imagelist_Aero},
    {"imagelist_Label", &imagelist_Label},
    {"imagelist_Label_Light", &imagelist_Label_Light},
    {"imagelist_Link_Icon", &imagelist_Link_Icon},
    {"imagelist_Edit", &imagelist_Edit},
    {"imagelist_RadioButton_Square", &imagelist_RadioButton_Square},
    {"imagelist_SliderBkg", &imagelist_SliderBkg},
    {"imagelist_Point", &imagelist_Point},
    {"imagelist_SliderProgress", &imagelist_SliderProgress},
    {"imagelist_Switcher", &imagelist_Switcher},
    {"imagelist_Switcher_Common", &imagelist_Switcher_Common},
    {"imagelist_Progress", &imagelist_Progress},
    {"imagelist_UserProgress", &imagelist_UserProgress},
    {"imagelist_TaskProgress", &imagelist_TaskProgress},
    {"imagelist_GlassProgressA", &imagelist_GlassProgressA},
    {"imagelist_GlassProgressB", &imagelist_GlassProgressB},
    {"imagelist_BtProgress", &imagelist_BtProgress},
    {"imagelist_RglProgress", &imagelist_RglProgress},
    {"imagelist_ColorProgress", &imagelist_ColorProgress},
    {"imagelist_HealthProgress", &imagelist_HealthProgress},
    {"imagelist_ProgressLight", &imagelist_ProgressLight},
    {"imagelist_AniImageBkg", &imagelist_AniImageBkg},
    {"imagelist_ListBorder", &imagelist_ListBorder},
    {"imagelist_Navigation", &imagelist_Navigation},
    {"imagelist_NavigationEx", &imagelist_NavigationEx},
    {"imagelist_GroupBox", &imagelist_GroupBox},
}};

// The list comes first in these rows, unlike in the table above. The scroll bar rows name the same
// entry twice because both looks share those pictures; a row needs both names even then, since a
// null name means that nothing is loaded for that look.
const std::array<StyleImageListSlot, 19> style_image_lists = {{
    {&imagelist_Button, "imagelist_Button", "imagelist_Button_Metro"},
    {&imagelist_CheckBox, "imagelist_CheckBox", "imagelist_CheckBox_Metro"},
    {&imagelist_RadioButton, "imagelist_RadioButton", "imagelist_RadioButton_Metro"},
    {&imagelist_MsgBoxIcon, "imagelist_MsgBoxIcon", "imagelist_MsgBoxIcon_Metro"},
    {&imagelist_ControlCloseButton, "imagelist_ControlCloseButton", "imagelist_ControlCloseButton_Metro"},
    {&imagelist_ControlButton, "imagelist_ControlButton", "imagelist_ControlButton_Metro"},
    {&imagelist_SizeRegulator, "imagelist_SizeRegulator", "imagelist_SizeRegulator_Metro"},
    {&imagelist_Edit_Light_Metro, nullptr, "imagelist_Edit_Light_Metro"},
    {&imagelist_TextureProgress, "imagelist_TextureProgress", "imagelist_TextureProgress_Metro"},
    {&imagelist_Button_Hover, "imagelist_Button_Hover", "imagelist_Button_Hover_Metro"},
    {&imagelist_ScrollBarVBkg, "imagelist_ScrollBarVBkg", "imagelist_ScrollBarVBkg"},
    {&imagelist_ScrollBarHBkg, "imagelist_ScrollBarHBkg", "imagelist_ScrollBarHBkg"},
    {&imagelist_ScrollBarVRow, "imagelist_ScrollBarVRow", "imagelist_ScrollBarVRow"},
    {&imagelist_ScrollBarHRow, "imagelist_ScrollBarHRow", "imagelist_ScrollBarHRow"},
    {&imagelist_ScrollBarVThumb, "imagelist_ScrollBarVThumb", "imagelist_ScrollBarVThumb"},
    {&imagelist_ScrollBarHThumb, "imagelist_ScrollBarHThumb", "imagelist_ScrollBarHThumb"},
    {&imagelist_ScrollBarVDecorate, "imagelist_ScrollBarVDecorate", "imagelist_ScrollBarVDecorate"},
    {&imagelist_ScrollBarHDecorate, "imagelist_ScrollBarHDecorate", "imagelist_ScrollBarHDecorate"},
    {&imagelist_ScrollBarHover, "imagelist_ScrollBarHover", "imagelist_ScrollBarHover"},
}};

namespace {

// When the name is null or the lookup fails, the list isn't touched and keeps what it held. A
// Metro picture in imagelist_Edit_Light_Metro therefore outlasts a change to the plain look unless
// release_style_image_lists runs in between.
void load_list(SkinPackage& package, const char* entry, GdipBitmap& list) {
    std::vector<std::uint8_t> bytes;
    if (entry != nullptr && package.get_value_by_name(entry, bytes))
        list.load_from_bytes(bytes);
}

} // namespace

// The package is neither opened nor closed here; both are up to the caller.
void load_component_image_lists(SkinPackage& package) {
    for (const ImageListSlot& slot : component_image_lists)
        load_list(package, slot.name, *slot.list);
}

void load_style_image_lists() {
    if (!skin_package.is_open())
        skin_package.load(package_bytes_copy);
    // The look is read at loading time, so a change of metro_look shows in these lists only after
    // another call.
    for (const StyleImageListSlot& slot : style_image_lists)
        load_list(skin_package, metro_look ? slot.metro_entry : slot.plain_entry, *slot.list);
    // This also closes a package that was already open before the call, so code that reads from
    // skin_package afterwards must open it again.
    if (skin_package.is_open())
        skin_package.close();
}

void release_style_image_lists() {
    // imagelist_Button_Hover has a row in this table but keeps its picture here, so it can still
    // be drawn after the other style lists are emptied.
    for (const StyleImageListSlot& slot : style_image_lists)
        if (slot.list != &imagelist_Button_Hover)
            slot.list->dispose_image();
    if (skin_package.is_open())
        skin_package.close();
}

void release_component_image_lists() {
    for (const ImageListSlot& slot : component_image_lists)
        slot.list->dispose_image();
    // This is the one style list that release_style_image_lists passes over. The two release
    // functions touch different lists, and it takes both to empty all 47.
    imagelist_Button_Hover.dispose_image();
}
