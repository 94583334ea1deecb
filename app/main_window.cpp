#include "app/main_window.h"

#include "app/library_lists.h"
#include "app/start_phases.h"
#include "app/version.h"
#include "form/file_dialog.h"
#include "form/list_box.h"
#include "form/runtime.h"
#include "form/system.h"
#include "form/byte_array.h"
#include "skin/core/startup/kit_prefetch.h"
#include "skin/core/startup/skin_kit.h"

#include "embedded/add_icon.h"
#include "embedded/main_window_background.h"
#include "embedded/remove_icon.h"
#include "skin/controls/add/control_args.h"
#include "skin/core/startup/globals.h"
#include "skin/core/startup/image_lists.h"
#include "skin/core/window/skin_window.h"
#include "skin/core/window/message_box_args.h"
#include "skin/core/window/window_args.h"

#include <memory>

namespace {

constexpr char kMissingFilesText[] =
    "初始化加载失败，请确认是否已安装protel 99se \r\n\r\n"
    "如已安装，请运行Protel 99se后，新建一个SCH，PCB并分别打开，然后关闭99se，再重新运行本工具即可！";
constexpr char kMissingFilesTitle[] = "错误提示";

// The window's size once the created handler has moved it.
constexpr SIZE kWindowSize{671, 350};

// Places in the design; the created handler moves them.
enum DesignControl : size_t { kSchList, kPcbList, kSeparator };

OpenFileDialog file_dialog;                  // 通用对话框1
std::unique_ptr<LibraryLists> library_lists; // lives while the window does

// The buttons take no keys, yet a press on one takes the keyboard to the window: after the click it goes
// back to the list beside the button. After a dialog or box the window's activation has done so already.
void give_keyboard_to(DesignControl list) {
    HWND control = main_window().control(list);
    if (control && GetActiveWindow() == main_window().handle() && GetFocus() != control)
        SetFocus(control);
}

// Click routines of the buttons, in the item-handler form: kind, event, item, x, y and three extra values.
std::int32_t __stdcall sch_add_button_click(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                            std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
    if (library_lists)
        library_lists->add_sch_library();
    give_keyboard_to(kSchList);
    return 0;
}

std::int32_t __stdcall sch_remove_button_click(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                               std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
    if (library_lists)
        library_lists->remove_sch_library();
    give_keyboard_to(kSchList);
    return 0;
}

// The PCB pair changes no file.
std::int32_t __stdcall pcb_button_click(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                        std::int32_t, std::int32_t, std::int32_t) {
    give_keyboard_to(kPcbList);
    return 0;
}

struct ButtonPlace {
    std::int32_t x, y;
    const char* text;
    const std::uint8_t* icon; // embedded byte array
    std::uintptr_t click;
};

void add_buttons() {
    const ButtonPlace places[] = {
        {8, 61, "添加", add_icon, reinterpret_cast<std::uintptr_t>(&sch_add_button_click)},
        {8, 125, "删除", remove_icon, reinterpret_cast<std::uintptr_t>(&sch_remove_button_click)},
        {8, 210, "添加", add_icon, reinterpret_cast<std::uintptr_t>(&pcb_button_click)},
        {8, 272, "删除", remove_icon, reinterpret_cast<std::uintptr_t>(&pcb_button_click)},
    };
    for (const ButtonPlace& place : places) {
        ButtonArgs args;
        args.x = place.x, args.y = place.y, args.width = 70, args.height = 34;
        args.text = place.text;
        args.font_size = 12;
        args.icon = byte_array_bytes(place.icon);
        args.visible = 1;
        args.disabled = 0;
        args.click = place.click;
        main_skin_window.add_button(args);
    }
}

void add_caption(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, const char* text) {
    LabelArgs args;
    args.x = x, args.y = y, args.width = width, args.height = height;
    args.text = text;
    args.font_size = 12;
    args.visible = 1;
    main_skin_window.add_label(args);
}

void skin_main_window(const std::string& title) {
    // The skin draws its own title; the window text stays the same for the system's lists of windows.
    SetWindowTextA(main_window().handle(), title.c_str());
    SkinWindowArgs args;
    args.title = title;
    args.font_size = 14;
    main_skin_window.skin_existing_window(main_window().handle(), args);
    // The skin makes it a tool window, which stays out of the taskbar and the task switcher: the
    // program's only window belongs there, or a user who covers it cannot find it again, and window
    // managers give the keyboard to such a window at start and after a dialog only when it is listed.
    HWND window = main_window().handle();
    SetWindowLongA(window, GWL_EXSTYLE, GetWindowLongA(window, GWL_EXSTYLE) | WS_EX_APPWINDOW);
}

std::string choose_library_file(const std::string& filter) {
    file_dialog.set_filter(filter);
    file_dialog.open(main_window().handle());
    return file_dialog.chosen_file();
}

void show_list_line(HWND list) {
    if (list_box_selection(list) == -1)
        return;
    std::string text = list_box_item_text(list, list_box_selection(list));
    if (!text.empty())
        show_message_box(text, kMessageInformation, std::nullopt);
}

FormDesign main_form() {
    FormDesign design;
    design.caption = "";
    design.x = 50, design.y = 50, design.width = 756, design.height = 468;
    design.controls = {
        {FormControlKind::ListBox, 496, 48, 160, 80, sch_list_double_click},  // 列表框_sch
        {FormControlKind::ListBox, 496, 136, 160, 80, pcb_list_double_click}, // 列表框_pcb
        {FormControlKind::Label, 272, 136, 24, 24, nullptr},                  // 标签1
    };
    return design;
}

} // namespace

void prepare_main_window_ahead() {
    KitPrefetchRequest request;
    request.background = byte_array_bytes(main_window_background);
    request.pictures = {byte_array_bytes(add_icon), byte_array_bytes(remove_icon)};
    request.first_window_size = kWindowSize;
    request.builtin_package = true;
    skin_kit_prefetch(std::move(request));
}

FormWindow& main_window() {
    static FormWindow window(main_form(), {main_window_created, main_window_closing, nullptr,
                                           main_window_destroyed, main_window_shown});
    return window;
}

void show_message_box(const std::string& text, unsigned flags, const std::optional<std::string>& title) {
    MessageBoxArgs args;
    args.text = text;
    args.flags = flags;
    args.title = title; // none: the box's own "Dovane Group"
    main_skin_window.show_message_box(args);
}
void main_window_created() {
    start_phase_done("window and its list boxes created");
    FormWindow& window = main_window();
    skin_kit_init(byte_array_bytes(main_window_background)); // its result is not examined
    start_phase_done("component initialisation (waits here for the workers)");
    // What the first frame draws besides the background: the frame, its close button, the buttons.
    decode_image_lists_ahead(
        {&imagelist_FrameBorder, &imagelist_ControlCloseButton, &imagelist_Button, &imagelist_Button_Hover});
    move_window(window.handle(), {std::nullopt, std::nullopt, kWindowSize.cx, kWindowSize.cy});
    add_buttons();
    move_window(window.control(kSchList), {85, 54, 578, 106});
    move_window(window.control(kPcbList), {85, 201, 578, 106});
    add_caption(86, 33, 155, 21, "SCH中已加载的库列表：");
    RECT frame;
    GetWindowRect(window.handle(), &frame);
    move_window(window.control(kSeparator), {1, 170, (frame.right - frame.left) - 1, 1});
    add_caption(86, 177, 178, 25, "PCB中已加载的库列表：");

    LibraryEnvironment env;
    env.windows_folder = special_folder_path(kFolderWindows);
    env.sch_list = window.control(kSchList);
    env.pcb_list = window.control(kPcbList);
    env.show_message_box = show_message_box;
    env.choose_file = choose_library_file;
    env.list_processes = list_processes;
    library_lists = std::make_unique<LibraryLists>(env);
    start_phase_done("size, buttons, captions, list places");

    const std::string title = "Quillon v" + version_text;
    if (!path_has_match(library_lists->sch_file()) || !path_has_match(library_lists->pcb_file())) {
        skin_main_window(title); // the message box shows nothing for a window that is not skinned
        show_message_box(kMissingFilesText, kMessageError, std::string(kMissingFilesTitle));
        // Gone before the program ends, so the window gives back what it holds and the component shuts
        // down as on a normal close, and no exit routine frees what the window still runs through.
        DestroyWindow(window.handle());
        end_program(0);
    }
    LibraryLists::StartResults loaded = library_lists->start();
    start_phase_done("both lists read and filled");
    skin_main_window(title);
    start_phase_done("window skinned (title, frame, first render)");
    main_skin_window.visible(1);
    // Only a shown, skinned window can own the box that says a file could not be read.
    library_lists->report_start(loaded);
    start_phase_done("window shown");
}

void main_window_shown() {
    start_phase_done("first paint");
    start_done();
}

void main_window_closing() {
    library_lists.reset();
}

// Not in the closing handler: the window's destroy handling, which comes after it, still releases its
// GDI+ surfaces and the items' own bitmaps, and GDI+ must outlive them.
void main_window_destroyed() {
    skin_kit_shutdown();
}

void sch_list_double_click() {
    show_list_line(main_window().control(kSchList));
}
void pcb_list_double_click() {
    show_list_line(main_window().control(kPcbList));
}
