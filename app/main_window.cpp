#include "app/main_window.h"

#include "app/library_lists.h"
#include "app/program.h"
#include "form/file_dialog.h"
#include "form/list_box.h"
#include "form/runtime.h"
#include "form/system.h"
#include "form/byte_array.h"
#include "skin/core/skin_kit.h"

#include "embedded/main_window_background.h"

#include <memory>

namespace {

constexpr char kMissingFilesText[] =
    "初始化加载失败，请确认是否已安装protel 99se \r\n\r\n"
    "如已安装，请运行Protel 99se后，新建一个SCH，PCB并分别打开，然后关闭99se，再重新运行本工具即可！";
constexpr char kMissingFilesTitle[] = "错误提示";
constexpr char kDefaultMessageTitle[] = "信息:";

// Places in the design; the created handler moves them.
enum DesignControl : size_t { kSchList, kPcbList, kSeparator };

OpenFileDialog file_dialog;                  // 通用对话框1
std::unique_ptr<LibraryLists> library_lists; // lives while the window does

// Until the skinned controls exist, the buttons and captions are plain child windows.
enum ButtonId { kSchAddButton = 2001, kSchRemoveButton, kPcbAddButton, kPcbRemoveButton };

struct PlainItem {
    const char* cls;
    int id;
    int x, y, width, height;
    const char* text;
};

constexpr PlainItem kButtons[] = {
    {"BUTTON", kSchAddButton, 8, 61, 70, 34, "添加"},
    {"BUTTON", kSchRemoveButton, 8, 125, 70, 34, "删除"},
    {"BUTTON", kPcbAddButton, 8, 210, 70, 34, "添加"},
    {"BUTTON", kPcbRemoveButton, 8, 272, 70, 34, "删除"},
};
constexpr PlainItem kSchCaption = {"STATIC", -1, 86, 33, 155, 21, "SCH中已加载的库列表："};
constexpr PlainItem kPcbCaption = {"STATIC", -1, 86, 177, 178, 25, "PCB中已加载的库列表："};

void add_plain_item(const PlainItem& item) {
    HWND parent = main_window().handle();
    DWORD style = WS_CHILD | WS_VISIBLE | (item.cls[0] == 'B' ? BS_PUSHBUTTON : SS_LEFT);
    HWND child = CreateWindowExA(0, item.cls, item.text, style, item.x, item.y, item.width, item.height,
                                 parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)),
                                 GetModuleHandleA(nullptr), nullptr);
    HWND font_source = main_window().control(kSchList);
    if (child && font_source)
        SendMessageA(child, WM_SETFONT, SendMessageA(font_source, WM_GETFONT, 0, 0), FALSE);
}

void on_command(int id, int code) {
    if (code != BN_CLICKED || !library_lists)
        return;
    if (id == kSchAddButton)
        library_lists->add_sch_library();
    else if (id == kSchRemoveButton)
        library_lists->remove_sch_library();
    // The PCB pair has no action.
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

FormWindow& main_window() {
    static FormWindow window(main_form(), {main_window_created, main_window_closing, on_command});
    return window;
}

void show_message_box(const std::string& text, unsigned flags, const std::optional<std::string>& title) {
    HWND main = main_window().handle();
    HWND owner = main && IsWindowVisible(main) ? main : owner_window();
    MessageBoxA(owner, text.c_str(), title.value_or(kDefaultMessageTitle).c_str(), flags);
}

void main_window_created() {
    FormWindow& window = main_window();
    skin_kit_init(byte_array_bytes(main_window_background)); // its result is not examined
    move_window(window.handle(), {std::nullopt, std::nullopt, 671, 350});
    for (const PlainItem& button : kButtons)
        add_plain_item(button);
    move_window(window.control(kSchList), {85, 54, 578, 106});
    move_window(window.control(kPcbList), {85, 201, 578, 106});
    add_plain_item(kSchCaption);
    RECT frame;
    GetWindowRect(window.handle(), &frame);
    move_window(window.control(kSeparator), {1, 170, (frame.right - frame.left) - 1, 1});
    add_plain_item(kPcbCaption);

    LibraryEnvironment env;
    env.windows_folder = special_folder_path(kFolderWindows);
    env.sch_list = window.control(kSchList);
    env.pcb_list = window.control(kPcbList);
    env.show_message_box = show_message_box;
    env.choose_file = choose_library_file;
    env.list_processes = list_processes;
    library_lists = std::make_unique<LibraryLists>(env);

    const std::string title = "Quillon v" + version_text;
    if (!path_has_match(library_lists->sch_file()) || !path_has_match(library_lists->pcb_file())) {
        SetWindowTextA(window.handle(), title.c_str());
        show_message_box(kMissingFilesText, kMessageError, std::string(kMissingFilesTitle));
        end_program(0);
    }
    library_lists->load_pcb_library_list();
    library_lists->load_sch_library_list();
    SetWindowTextA(window.handle(), title.c_str());
    ShowWindow(window.handle(), SW_SHOW);
}

void main_window_closing() {
    library_lists.reset();
}

void sch_list_double_click() {
    show_list_line(main_window().control(kSchList));
}
void pcb_list_double_click() {
    show_list_line(main_window().control(kPcbList));
}
