#pragma once
// A form window: a top-level window built from a description of its controls at their design places,
// delivering its created, will-be-destroyed and list double-click events, with a modal loop.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

enum class FormControlKind { ListBox, Label };

struct FormControl {
    FormControlKind kind;
    int x, y, width, height;
    std::function<void()> double_click; // list boxes only; may be empty
};

struct FormEvents {
    std::function<void()> created; // after every control exists, before the window is shown
    std::function<void()> closing; // before the window is destroyed, so clean-up on WM_DESTROY still runs
    // WM_COMMAND from children that are not part of the design (control id, notification code).
    std::function<void(int id, int code)> command;
    // After the window and its children are gone (WM_NCDESTROY), past whatever a subclass released on
    // WM_DESTROY: the place to shut down what that clean-up still needed.
    std::function<void()> destroyed;
    // Once the window is shown and its first paint is done, before a modal loop starts.
    std::function<void()> shown;
};

struct FormDesign {
    std::string caption;
    int x, y, width, height;
    std::vector<FormControl> controls;
};

class FormWindow {
  public:
    FormWindow(FormDesign design, FormEvents events);
    ~FormWindow();
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    HWND handle() const { return window_; }
    // The control's window, by its place in the design; null before creation.
    HWND control(size_t index) const {
        return index < control_windows_.size() ? control_windows_[index] : nullptr;
    }

    // Creates the window and its controls, delivers the created event and shows the window. Modal: also
    // disables the parent and runs the message loop until the window is destroyed. False when the window
    // cannot be created. As in a dialog, the keyboard is with a control whenever the window is active: the
    // one that had it last, else the first list box.
    bool open(HWND parent, bool modal);

  private:
    static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam);
    void on_command(WPARAM wparam);
    bool on_activate(WPARAM wparam);
    HWND focus_target() const;
    void on_close();
    void create_controls();
    void run_modal_loop();

    FormDesign design_;
    FormEvents events_;
    HWND window_ = nullptr;
    HFONT font_ = nullptr; // owned; the controls' font
    std::vector<HWND> control_windows_;
    HWND focus_control_ = nullptr; // the control that had the keyboard last; not owned
    bool closing_delivered_ = false;
};

// The layer's name for opening a form: parent may be null.
inline bool open_form_window(FormWindow& window, HWND parent, bool modal) {
    return window.open(parent, modal);
}
