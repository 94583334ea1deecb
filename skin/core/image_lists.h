#pragma once
// The component's image lists: one GdipBitmap per skin image, loaded by name from the skin package.
// 28 lists are loaded at initialisation; the 19 style lists (plain or "_Metro" look) by
// load_style_image_lists. A list whose entry is missing stays empty, and its painters draw nothing.
#include "gdip/gdip_bitmap.h"

#include <array>

class SkinPackage;

// The 28 lists, in loading order.
extern GdipBitmap imagelist_CopyRight;
extern GdipBitmap imagelist_FrameBorder;
extern GdipBitmap imagelist_Aero;
extern GdipBitmap imagelist_Label;
extern GdipBitmap imagelist_Label_Light;
extern GdipBitmap imagelist_Link_Icon;
extern GdipBitmap imagelist_Edit;
extern GdipBitmap imagelist_RadioButton_Square;
extern GdipBitmap imagelist_SliderBkg;
extern GdipBitmap imagelist_Point;
extern GdipBitmap imagelist_SliderProgress;
extern GdipBitmap imagelist_Switcher;
extern GdipBitmap imagelist_Switcher_Common;
extern GdipBitmap imagelist_Progress;
extern GdipBitmap imagelist_UserProgress;
extern GdipBitmap imagelist_TaskProgress;
extern GdipBitmap imagelist_GlassProgressA;
extern GdipBitmap imagelist_GlassProgressB;
extern GdipBitmap imagelist_BtProgress;
extern GdipBitmap imagelist_RglProgress;
extern GdipBitmap imagelist_ColorProgress;
extern GdipBitmap imagelist_HealthProgress;
extern GdipBitmap imagelist_ProgressLight;
extern GdipBitmap imagelist_AniImageBkg;
extern GdipBitmap imagelist_ListBorder;
extern GdipBitmap imagelist_Navigation;
extern GdipBitmap imagelist_NavigationEx;
extern GdipBitmap imagelist_GroupBox;

// The 19 style lists. imagelist_Edit_Light_Metro has an entry in the Metro look only.
extern GdipBitmap imagelist_Button;
extern GdipBitmap imagelist_CheckBox;
extern GdipBitmap imagelist_RadioButton;
extern GdipBitmap imagelist_MsgBoxIcon;
extern GdipBitmap imagelist_ControlCloseButton;
extern GdipBitmap imagelist_ControlButton;
extern GdipBitmap imagelist_SizeRegulator;
extern GdipBitmap imagelist_Edit_Light_Metro;
extern GdipBitmap imagelist_TextureProgress;
extern GdipBitmap imagelist_Button_Hover;
extern GdipBitmap imagelist_ScrollBarVBkg;
extern GdipBitmap imagelist_ScrollBarHBkg;
extern GdipBitmap imagelist_ScrollBarVRow;
extern GdipBitmap imagelist_ScrollBarHRow;
extern GdipBitmap imagelist_ScrollBarVThumb;
extern GdipBitmap imagelist_ScrollBarHThumb;
extern GdipBitmap imagelist_ScrollBarVDecorate;
extern GdipBitmap imagelist_ScrollBarHDecorate;
extern GdipBitmap imagelist_ScrollBarHover;

struct ImageListSlot {
    const char* name; // the list's name, which is also its entry name in the plain look
    GdipBitmap* list;
};
struct StyleImageListSlot {
    GdipBitmap* list;
    const char* plain_entry; // null: no entry in the plain look
    const char* metro_entry;
};
extern const std::array<ImageListSlot, 28> component_image_lists;
extern const std::array<StyleImageListSlot, 19> style_image_lists;

// Each of the 28 lists from its entry of the open package.
void load_component_image_lists(SkinPackage& package);
// Opens the package from package_bytes_copy when it is closed, loads the 19 style lists of the look
// metro_look selects, then closes the package.
void load_style_image_lists();
// Disposes the style lists except imagelist_Button_Hover, and closes the package when it is open.
void release_style_image_lists();
// Disposes the 28 lists and imagelist_Button_Hover.
void release_component_image_lists();
