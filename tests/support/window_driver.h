#pragma once
// Drives another process's windows the way a user would: finds its windows, reads list boxes, clicks
// and answers dialogs. Texts cross the process boundary as UTF-16 (the ANSI list-box messages are not
// safe across processes under Wine).
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

std::wstring widen(const std::string& ansi);

class DrivenProcess {
  public:
    // Starts the program; a command line of just the quoted path.
    explicit DrivenProcess(const std::string& exe_path);
    ~DrivenProcess();
    DrivenProcess(const DrivenProcess&) = delete;
    DrivenProcess& operator=(const DrivenProcess&) = delete;

    bool started() const { return process_ != nullptr; }
    // The first visible top-level window of the process that satisfies the test, waiting up to timeout.
    // Looks every poll_ms.
    HWND wait_for_window(const std::function<bool(HWND)>& test, DWORD timeout_ms = 20000,
                         DWORD poll_ms = 20) const;
    // Waits for the process to end; its exit code, or -1 on timeout.
    long wait_for_exit(DWORD timeout_ms = 20000) const;
    DWORD id() const { return id_; }

  private:
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
};

std::wstring window_text(HWND window);
std::wstring class_name(HWND window);
std::vector<HWND> child_windows(HWND parent, const wchar_t* class_name_or_null = nullptr);
// Visible top-level windows of a process.
std::vector<HWND> process_windows(DWORD process_id);

// SendMessageTimeoutW: a program that hangs or dies costs the test the timeout, not the run. No value
// when the window did not answer in time.
std::optional<LRESULT> send_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                    DWORD timeout_ms = 20000);
// True once the window's thread has taken a sent message: whatever it was doing before it went back to
// a message loop (its own or a modal one) is done.
bool answers_messages(HWND window, DWORD timeout_ms = 20000);

// The one line list_box_lines returns when the list box did not answer.
inline const std::wstring kNoAnswer = L"<no answer>";
std::vector<std::wstring> list_box_lines(HWND list);
// The selected line's index, -1 for none, -2 when the list box did not answer.
int driven_list_selection(HWND list);
// Clicks at a point of the window's client area: on the child window there, if any.
void click_at(HWND window, int x, int y);
// Clicks the line's left end. False, and no click, when the list box has no such line or did not answer.
[[nodiscard]] bool click_list_line(HWND list, int index, bool double_click);

// The tool's skinned message box ("Dovane MsgBox"): its title, its message, and dismissing it with its
// default button. False when it did not go.
bool is_message_box(HWND window);
std::wstring message_box_title(HWND box);
std::wstring message_box_text(HWND box);
bool dismiss_message_box(HWND box, DWORD timeout_ms = 20000);
// Wine under Xvfb waits 2 s whenever a window it manages is hidden; windows of this exe (by file name;
// this program when empty) are left unmanaged. The program draws its own frame, so nothing is lost.
void unmanaged_windows(std::string exe = std::string());
bool is_open_file_dialog(HWND window);
// Types the path into the open-file dialog and presses its OK button.
void answer_open_file_dialog(HWND dialog, const std::string& path);
void press_button(HWND dialog, int id);

// Real input through SendInput: the system moves the cursor and hit-tests for the button presses, as
// for a user's mouse. Points are in the window's client coordinates. False when the cursor did not get
// there (or the input was refused).
bool move_cursor_to(HWND window, int x, int y);
bool press_left_button();
bool release_left_button();
