#pragma once
// The component's process-wide objects and its module start-up, called by program_entry in this order:
// init_globals, register destroy_globals as an exit routine, skin_kit_module_entry.
//
// The objects have static storage, so they are valid (and empty) before init_globals and after
// destroy_globals; init_globals builds each in its empty initial state, destroy_globals releases what
// each holds, in the fixed order below.
#include "gdip/gdip_bitmap.h"
#include "skin/core/render/faded_background.h"
#include "skin/core/package/skin_package.h"
#include "skin/core/window/skin_window.h"
#include "skin/core/startup/image_list.h"
#include "skin/core/startup/system_functions.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

void init_globals();
void destroy_globals();
// Runs skin_kit_module_startup; returns 0.
int skin_kit_module_entry();

// The look the style image lists and the painters follow: 0 the plain image lists (nothing sets it).
extern int metro_look;

// ---- global objects, in the order destroy_globals releases them ----
extern SkinWindow main_skin_window;
extern SkinPackage skin_package;
extern std::string ui_font_name;
extern GdipBitmap default_background;
extern FadedBackground faded_background;
extern std::vector<std::uint8_t> package_bytes_copy;

// The 28 image lists of the component, named as their skin package entries.
extern ImageList imagelist_CopyRight, imagelist_FrameBorder, imagelist_Aero, imagelist_Label,
    imagelist_Label_Light, imagelist_Link_Icon, imagelist_Edit, imagelist_RadioButton_Square,
    imagelist_SliderBkg, imagelist_Point, imagelist_SliderProgress, imagelist_Switcher,
    imagelist_Switcher_Common, imagelist_Progress, imagelist_UserProgress, imagelist_TaskProgress,
    imagelist_GlassProgressA, imagelist_GlassProgressB, imagelist_BtProgress, imagelist_RglProgress,
    imagelist_ColorProgress, imagelist_HealthProgress, imagelist_ProgressLight, imagelist_AniImageBkg,
    imagelist_ListBorder, imagelist_Navigation, imagelist_NavigationEx, imagelist_GroupBox;

// One cursor of the component: a system cursor, or one built from bytes that owns its memory block.
struct CursorEntry {
    HCURSOR handle = nullptr;
    // Address of the memory block of a cursor built from bytes, stored plus 4096; 0 for a system cursor.
    std::uintptr_t data_block = 0;
    // The system cursor the entry stands for until its handle is first asked for; null for none.
    LPCSTR system_id = nullptr;
};
constexpr std::size_t cursor_count = 13;
extern std::array<CursorEntry, cursor_count> cursor_table;

// The 19 style image lists (entries without or with "_Metro" by the look).
extern ImageList imagelist_Button, imagelist_CheckBox, imagelist_RadioButton, imagelist_MsgBoxIcon,
    imagelist_ControlCloseButton, imagelist_ControlButton, imagelist_SizeRegulator,
    imagelist_Edit_Light_Metro, imagelist_TextureProgress, imagelist_Button_Hover, imagelist_ScrollBarVBkg,
    imagelist_ScrollBarHBkg, imagelist_ScrollBarVRow, imagelist_ScrollBarHRow, imagelist_ScrollBarVThumb,
    imagelist_ScrollBarHThumb, imagelist_ScrollBarVDecorate, imagelist_ScrollBarHDecorate,
    imagelist_ScrollBarHover;

// Names of the virtual keys by code (element n - 1 names code n); filled by the module start-up.
extern std::vector<std::string> key_name_table;
// IID_IOleInPlaceActiveObject as 16 bytes; filled by the module start-up.
extern std::vector<std::uint8_t> in_place_active_object_iid;

// An image list global with its package entry name (the plain look's name for the style lists).
struct ImageListGlobal {
    const char* name;
    ImageList* list;
};
extern const std::array<ImageListGlobal, 28> component_image_lists;
extern const std::array<ImageListGlobal, 19> style_image_lists;

// ---- results of the module start-up ----
// ShellExecuteA, past its prologue when it has one: resolved at the first call, since loading shell32
// would cost every start about 20 ms under Wine.
const SystemEntry& shell_execute_entry();
extern WNDPROC class_window_proc_stub;    // the class procedure of skinned windows (jump to DefWindowProcA)
extern SystemEntry create_window_entry;   // CreateWindowExA, past its prologue when it has one
extern void* change_message_filter_entry; // ChangeWindowMessageFilter, or null
extern void* dwm_composition_entry;       // DwmIsCompositionEnabled, or null
extern UINT taskbar_button_message;       // "DovaneTaskbar"
extern UINT taskbar_created_message;      // "TaskbarCreated"
extern HMODULE kit_module_handle;
extern std::uint8_t* kit_thunk_page; // the global thunk page, just past its jump stub; null without
