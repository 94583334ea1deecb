/*
 * Finds another process's windows by polling and works them through messages. Requests that need
 * an answer go through send_message and its timeout; clicks, keys and button commands are posted,
 * so a modal loop they start cannot hold the caller. The cursor and left-button functions inject
 * system input instead, which lands wherever the cursor is, so move_cursor_to has to succeed
 * before a press. DrivenProcess owns the process it starts and ends it on destruction if it still
 * runs.
 */
#include "tests/support/window_driver.h"

#include <algorithm>

std::wstring widen(const std::string& ansi) {
    // The first call only measures. Empty input gives 0 and so an empty string.
    int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), out.data(), n);
    return out;
}

DrivenProcess::DrivenProcess(const std::string& exe_path) {
    // The quotes keep a path with spaces together as one argument.
    std::string command = "\"" + exe_path + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (CreateProcessA(exe_path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                       &pi)) {
        CloseHandle(pi.hThread);
        // Holding this handle also keeps the system from giving the process id to another process,
        // so searches by id_ stay correct.
        process_ = pi.hProcess;
        id_ = pi.dwProcessId;
    }
}

DrivenProcess::~DrivenProcess() {
    if (!process_)
        return;
    if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_, 99);
        // TerminateProcess only starts the ending; the wait gives the process up to five seconds
        // to be gone.
        WaitForSingleObject(process_, 5000);
    }
    CloseHandle(process_);
}

HWND DrivenProcess::wait_for_window(const std::function<bool(HWND)>& test, DWORD timeout_ms,
                                    DWORD poll_ms) const {
    if (!process_)
        return nullptr;
    // Unsigned subtraction survives the tick count's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms. The
    // loop looks once even with a timeout of 0.
    DWORD start = GetTickCount();
    do {
        for (HWND w : process_windows(id_))
            if (test(w))
                return w;
        // Serves as the pause between looks and stops the search at once when the process ends.
        if (WaitForSingleObject(process_, poll_ms) == WAIT_OBJECT_0)
            return nullptr;
    } while (GetTickCount() - start < timeout_ms);
    return nullptr;
}

long DrivenProcess::wait_for_exit(DWORD timeout_ms) const {
    // A process that never started gives -1 too, and an exit code of 0xFFFFFFFF cannot be told
    // from it.
    if (!process_ || WaitForSingleObject(process_, timeout_ms) != WAIT_OBJECT_0)
        return -1;
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return static_cast<long>(code);
}

std::wstring window_text(HWND window) {
    // For another process's window the system returns the stored caption without sending a
    // message, so a hung program cannot block here. Text beyond 4095 characters is cut.
    wchar_t buffer[4096] = {};
    GetWindowTextW(window, buffer, 4096);
    return buffer;
}

std::wstring class_name(HWND window) {
    wchar_t buffer[256] = {};
    GetClassNameW(window, buffer, 256);
    return buffer;
}

namespace {

struct ChildSearch {
    const wchar_t* wanted;
    std::vector<HWND> found;
};

BOOL CALLBACK collect_child(HWND w, LPARAM p) {
    auto* s = reinterpret_cast<ChildSearch*>(p);
    // A null class keeps every child; the comparison ignores case, as window class names do.
    if (!s->wanted || _wcsicmp(class_name(w).c_str(), s->wanted) == 0)
        s->found.push_back(w);
    return TRUE;
}

struct ProcessSearch {
    DWORD id;
    std::vector<HWND> found;
};

BOOL CALLBACK collect_process_window(HWND w, LPARAM p) {
    auto* s = reinterpret_cast<ProcessSearch*>(p);
    DWORD owner = 0;
    GetWindowThreadProcessId(w, &owner);
    if (owner == s->id && IsWindowVisible(w))
        s->found.push_back(w);
    return TRUE;
}

} // namespace

std::vector<HWND> child_windows(HWND parent, const wchar_t* wanted) {
    ChildSearch search{wanted, {}};
    // The enumeration also descends into children of children.
    EnumChildWindows(parent, collect_child, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> process_windows(DWORD process_id) {
    ProcessSearch search{process_id, {}};
    EnumWindows(collect_process_window, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::optional<LRESULT> send_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                    DWORD timeout_ms) {
    DWORD_PTR result = 0;
    // Zero means failure or timeout, while a result of 0 is a valid answer, hence the optional.
    if (!SendMessageTimeoutW(window, message, wparam, lparam, SMTO_NORMAL | SMTO_ABORTIFHUNG, timeout_ms,
                             &result))
        return std::nullopt;
    return static_cast<LRESULT>(result);
}

bool answers_messages(HWND window, DWORD timeout_ms) {
    // WM_NULL has no effect of its own; only the reply matters.
    return send_message(window, WM_NULL, 0, 0, timeout_ms).has_value();
}

std::vector<std::wstring> list_box_lines(HWND list) {
    std::vector<std::wstring> out;
    const LRESULT count = send_message(list, LB_GETCOUNT, 0, 0).value_or(-1);
    // Any failure, here or on a later line, replaces the whole result, so a partial list is never
    // returned.
    if (count < 0)
        return {kNoAnswer};
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = send_message(list, LB_GETTEXTLEN, i, 0).value_or(-1);
        if (length < 0)
            return {kNoAnswer};
        // LB_GETTEXT also writes a terminating zero, so the buffer has one extra character, cut
        // off again below.
        std::wstring line(static_cast<size_t>(length) + 1, L'\0');
        const LRESULT got =
            send_message(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data())).value_or(-1);
        if (got < 0)
            return {kNoAnswer};
        line.resize(static_cast<size_t>(got));
        out.push_back(line);
    }
    return out;
}

int driven_list_selection(HWND list) {
    return static_cast<int>(send_message(list, LB_GETCURSEL, 0, 0).value_or(-2));
}

namespace {
// The point is in the target's client coordinates. A double click is posted in the order Windows
// produces: down, up, double-click, up.
void post_click(HWND target, POINT p, bool double_click) {
    LPARAM at = MAKELPARAM(p.x, p.y);
    PostMessageW(target, WM_MOUSEMOVE, 0, at);
    PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(target, WM_LBUTTONUP, 0, at);
    if (double_click) {
        PostMessageW(target, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        PostMessageW(target, WM_LBUTTONUP, 0, at);
    }
}
} // namespace

void click_at(HWND window, int x, int y) {
    POINT p{x, y};
    // Only direct children are considered. The point is then mapped to the child: with its client
    // area at (50, 30), a click at (60, 45) becomes (10, 15).
    HWND target = ChildWindowFromPointEx(window, p, CWP_SKIPINVISIBLE);
    if (target && target != window)
        MapWindowPoints(window, target, &p, 1);
    else
        target = window;
    post_click(target, p, false);
}

bool click_list_line(HWND list, int index, bool double_click) {
    RECT item{};
    // A negative index names no line, though the list box gives a place for one.
    if (index < 0 ||
        send_message(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item)).value_or(LB_ERR) == LB_ERR)
        return false;
    // A line from top 16 to bottom 32 with left 0 is clicked at (5, 24).
    post_click(list, {item.left + 5, (item.top + item.bottom) / 2}, double_click);
    return true;
}

bool is_message_box(HWND window) {
    return class_name(window) == L"Dovane MsgBox";
}

bool is_open_file_dialog(HWND window) {
    // Standard dialogs share this class, so the file-name control's id is what tells this one
    // apart.
    return class_name(window) == L"#32770" && (GetDlgItem(window, 0x47C) || GetDlgItem(window, 0x480));
}

namespace {
// A skinned box's window text: title, "\r\n\r\n", message, "\r\n\r\n", then " " and each button
// caption. The message may hold blank lines itself, so it is what lies between the first and the last
// separator.
constexpr wchar_t kSeparator[] = L"\r\n\r\n";
} // namespace

std::wstring message_box_title(HWND box) {
    std::wstring text = window_text(box);
    // Without a separator find gives npos, and the whole text is the title.
    return text.substr(0, text.find(kSeparator));
}

std::wstring message_box_text(HWND box) {
    std::wstring text = window_text(box);
    size_t first = text.find(kSeparator), last = text.rfind(kSeparator);
    if (first == std::wstring::npos || last == first)
        return {};
    // In "T\r\n\r\nM\r\n\r\n Y" the separators are at 1 and 6, so one character is taken from 5:
    // "M". Fewer than two separators give an empty message.
    return text.substr(first + 4, last - first - 4);
}

bool dismiss_message_box(HWND box, DWORD timeout_ms) {
    // Keys count once the show animation has ended, so Enter (the default button) is repeated.
    const DWORD start = GetTickCount();
    while (IsWindow(box) && GetTickCount() - start < timeout_ms) {
        PostMessageW(box, WM_CHAR, VK_RETURN, 0);
        Sleep(25);
    }
    // Asked afresh, so a box that closed during the last pause still counts as dismissed.
    return !IsWindow(box);
}

void press_button(HWND dialog, int id) {
    // Has the form of a button's own click notice, with the control's handle in lparam.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void answer_open_file_dialog(HWND dialog, const std::string& path) {
    std::wstring wide = widen(path);
    HWND name = GetDlgItem(dialog, 0x47C); // the file-name combo of the explorer-style dialog
    if (name) {
        HWND edit = FindWindowExW(name, nullptr, L"Edit", nullptr);
        // Sent, not posted: the text must stay alive while it is copied, and must be in place
        // before OK is handled.
        send_message(edit ? edit : name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    } else {
        send_message(GetDlgItem(dialog, 0x480), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    }
    press_button(dialog, IDOK);
}

void unmanaged_windows(std::string exe) {
    if (exe.empty()) {
        char path[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, path, sizeof(path));
        exe = path;
    }
    // For a bare file name find_last_of gives npos, and npos + 1 is 0, so the name stays whole.
    exe = exe.substr(exe.find_last_of("\\/") + 1);
    const std::string key = "Software\\Wine\\AppDefaults\\" + exe + "\\X11 Driver";
    HKEY handle = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle,
                        nullptr) == ERROR_SUCCESS) {
        // The size of 2 covers "N" and its terminating zero.
        RegSetValueExA(handle, "Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>("N"), 2);
        RegCloseKey(handle);
    }
}

namespace {
bool send_mouse(DWORD flags, LONG dx = 0, LONG dy = 0) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = flags;
    return SendInput(1, &input, sizeof input) == 1;
}
} // namespace

bool move_cursor_to(HWND window, int x, int y) {
    POINT p{x, y};
    if (!ClientToScreen(window, &p))
        return false;
    // Absolute input runs from 0 to 65535 across the primary screen.
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    // Adding half the width rounds: on a 1920-wide screen x = 960 gives 62914560 / 1919 = 32785,
    // and the last column, 1919, gives 65535.
    const LONG dx = static_cast<LONG>((p.x * 65535LL + w / 2) / (w - 1));
    const LONG dy = static_cast<LONG>((p.y * 65535LL + h / 2) / (h - 1));
    if (!send_mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, dx, dy))
        return false;
    // The X server may still be placing the pointer for another window of the display: set it again
    // for a little while until it stays.
    POINT now{};
    for (const DWORD start = GetTickCount(); GetTickCount() - start < 2000; Sleep(20)) {
        if (GetCursorPos(&now) && now.x == p.x && now.y == p.y)
            return true;
        SetCursorPos(p.x, p.y);
    }
    // Checks once more, because the last SetCursorPos came after the loop's last comparison.
    return GetCursorPos(&now) && now.x == p.x && now.y == p.y;
}

// Carries no move flag, so the press happens where the cursor already is.
bool press_left_button() {
    return send_mouse(MOUSEEVENTF_LEFTDOWN);
}

bool release_left_button() {
    return send_mouse(MOUSEEVENTF_LEFTUP);
}
