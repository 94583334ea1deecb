/*
 * Holds the process-wide state that the rest of the component shares, and the two functions that
 * empty it. Two tables pair the address of each image list with its name, so that loading and
 * releasing can loop over the lists instead of naming them. init_globals brings the window,
 * package, backgrounds, lists, cursors and key names to their empty state; destroy_globals does so
 * too and also drops the font name, the package bytes and the interface id. The start-up results
 * further down are touched by neither.
 */
#include "skin/core/startup/globals.h"

int metro_look = 0;

SkinWindow main_skin_window;
SkinPackage skin_package;
std::string ui_font_name;
GdipBitmap default_background;
FadedBackground faded_background;
std::vector<std::uint8_t> package_bytes_copy;

ImageList imagelist_CopyRight, imagelist_FrameBorder, imagelist_Aero, imagelist_Label, imagelist_Label_Light,
    imagelist_Link_Icon, imagelist_Edit, imagelist_RadioButton_Square, imagelist_SliderBkg, imagelist_Point,
    imagelist_SliderProgress, imagelist_Switcher, imagelist_Switcher_Common, imagelist_Progress,
    imagelist_UserProgress, imagelist_TaskProgress, imagelist_GlassProgressA, imagelist_GlassProgressB,
    imagelist_BtProgress, imagelist_RglProgress, imagelist_ColorProgress, imagelist_HealthProgress,
    imagelist_ProgressLight, imagelist_AniImageBkg, imagelist_ListBorder, imagelist_Navigation,
    imagelist_NavigationEx, imagelist_GroupBox;

std::array<CursorEntry, cursor_count> cursor_table;

ImageList imagelist_Button, imagelist_CheckBox, imagelist_RadioButton, imagelist_MsgBoxIcon,
    imagelist_ControlCloseButton, imagelist_ControlButton, imagelist_SizeRegulator,
    imagelist_Edit_Light_Metro, imagelist_TextureProgress, imagelist_Button_Hover, imagelist_ScrollBarVBkg,
    imagelist_ScrollBarHBkg, imagelist_ScrollBarVRow, imagelist_ScrollBarHRow, imagelist_ScrollBarVThumb,
    imagelist_ScrollBarHThumb, imagelist_ScrollBarVDecorate, imagelist_ScrollBarHDecorate,
    imagelist_ScrollBarHover;

std::vector<std::string> key_name_table;
std::vector<std::uint8_t> in_place_active_object_iid;

// One token gives both the name string and the address, so renaming an image list global also
// changes the package entry that is looked up for it.
#define IMAGE_LIST(name)                                                                                     \
    ImageListGlobal {                                                                                        \
#name, &name                                                                                         \
    }
// The array size must match the rows: std::array fills missing ones with null pointers, and the
// loops over this table use the list pointer without a check.
const std::array<ImageListGlobal, 28> component_image_lists = {
    IMAGE_LIST(imagelist_CopyRight),
    IMAGE_LIST(imagelist_FrameBorder),
    IMAGE_LIST(imagelist_Aero),
    IMAGE_LIST(imagelist_Label),
    IMAGE_LIST(imagelist_Label_Light),
    IMAGE_LIST(imagelist_Link_Icon),
    IMAGE_LIST(imagelist_Edit),
    IMAGE_LIST(imagelist_RadioButton_Square),
    IMAGE_LIST(imagelist_SliderBkg),
    IMAGE_LIST(imagelist_Point),
    IMAGE_LIST(imagelist_SliderProgress),
    IMAGE_LIST(imagelist_Switcher),
    IMAGE_LIST(imagelist_Switcher_Common),
    IMAGE_LIST(imagelist_Progress),
    IMAGE_LIST(imagelist_UserProgress),
    IMAGE_LIST(imagelist_TaskProgress),
    IMAGE_LIST(imagelist_GlassProgressA),
    IMAGE_LIST(imagelist_GlassProgressB),
    IMAGE_LIST(imagelist_BtProgress),
    IMAGE_LIST(imagelist_RglProgress),
    IMAGE_LIST(imagelist_ColorProgress),
    IMAGE_LIST(imagelist_HealthProgress),
    IMAGE_LIST(imagelist_ProgressLight),
    IMAGE_LIST(imagelist_AniImageBkg),
    IMAGE_LIST(imagelist_ListBorder),
    IMAGE_LIST(imagelist_Navigation),
    IMAGE_LIST(imagelist_NavigationEx),
    IMAGE_LIST(imagelist_GroupBox),
};
// The order matters here, since style_image_list_entry goes by index: the first ten rows can have
// a look of their own, the scroll-bar rows after them do not. With the metro look, row 0 reads
// "imagelist_Button_Metro", while row 10 stays "imagelist_ScrollBarVBkg". A new row with its own
// look belongs before the scroll-bar rows, with looked_style_lists raised to match.
const std::array<ImageListGlobal, 19> style_image_lists = {
    IMAGE_LIST(imagelist_Button),
    IMAGE_LIST(imagelist_CheckBox),
    IMAGE_LIST(imagelist_RadioButton),
    IMAGE_LIST(imagelist_MsgBoxIcon),
    IMAGE_LIST(imagelist_ControlCloseButton),
    IMAGE_LIST(imagelist_ControlButton),
    IMAGE_LIST(imagelist_SizeRegulator),
    IMAGE_LIST(imagelist_Edit_Light_Metro),
    IMAGE_LIST(imagelist_TextureProgress),
    IMAGE_LIST(imagelist_Button_Hover),
    IMAGE_LIST(imagelist_ScrollBarVBkg),
    IMAGE_LIST(imagelist_ScrollBarHBkg),
    IMAGE_LIST(imagelist_ScrollBarVRow),
    IMAGE_LIST(imagelist_ScrollBarHRow),
    IMAGE_LIST(imagelist_ScrollBarVThumb),
    IMAGE_LIST(imagelist_ScrollBarHThumb),
    IMAGE_LIST(imagelist_ScrollBarVDecorate),
    IMAGE_LIST(imagelist_ScrollBarHDecorate),
    IMAGE_LIST(imagelist_ScrollBarHover),
};
#undef IMAGE_LIST

WNDPROC class_window_proc_stub = nullptr;
SystemEntry create_window_entry;
void* change_message_filter_entry = nullptr;
void* dwm_composition_entry = nullptr;
UINT taskbar_button_message = 0;
UINT taskbar_created_message = 0;
HMODULE kit_module_handle = nullptr;
std::uint8_t* kit_thunk_page = nullptr;

namespace {

// Disposing drops a list's bitmap and any undecoded entry but leaves the object usable, so the
// same lists can be filled again afterwards.
void release_image_lists(const ImageListGlobal* lists, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        lists[i].list->dispose();
}

// The temporary takes over the old storage and frees it at the end of the statement; clear() would
// empty the container but could keep its memory.
template <typename Container> void release(Container& container) {
    Container().swap(container);
}

} // namespace

// The font name, package bytes and interface id are left alone here, so a value stored in them
// earlier survives this call.
void init_globals() {
    main_skin_window.destroy();
    skin_window_init(main_skin_window);
    skin_package = SkinPackage();
    default_background = GdipBitmap();
    faded_background = GdipBitmap();
    release_image_lists(component_image_lists.data(), component_image_lists.size());
    // CursorEntry has no destructor, so this only clears the fields. Releasing a cursor's memory
    // block is the work of free_cursor_entry, which needs the address held in the entry.
    cursor_table = {};
    release_image_lists(style_image_lists.data(), style_image_lists.size());
    release(key_name_table);
}

// load_style_image_lists reopens the package from package_bytes_copy, so any reload of the style
// lists has to come before this call.
void destroy_globals() {
    main_skin_window.destroy();
    skin_package.close();
    skin_package = SkinPackage();
    release(ui_font_name);
    default_background = GdipBitmap();
    faded_background = GdipBitmap();
    release(package_bytes_copy);
    release_image_lists(component_image_lists.data(), component_image_lists.size());
    cursor_table = {};
    release_image_lists(style_image_lists.data(), style_image_lists.size());
    release(key_name_table);
    release(in_place_active_object_iid);
}
