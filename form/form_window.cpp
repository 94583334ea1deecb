/*
 * Builds a top-level window with list boxes and labels from a design and turns its messages into
 * callbacks. Opening creates the window, then its controls, then runs the created and shown
 * handlers; a modal open also pumps messages until the window is gone. The window procedure finds
 * the object through the window's user data. The stored window handle is the state the steps
 * share: it is set during creation and cleared on WM_NCDESTROY, which is what ends the modal loop.
 */
#include "form/form_window.h"

#include "form/runtime.h"

namespace {

constexpr char kFormClass[] = "QuillonForm";
constexpr int kFirstControlId = 1000;

// The flag is set only when registration succeeds, so a failed attempt is repeated at the next
// open. After a success, proc is ignored.
void register_form_class(WNDPROC proc) {
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    // A system colour is passed in place of a brush as its index plus one, which keeps index 0
    // apart from a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kFormClass;
    registered = RegisterClassA(&wc) != 0;
}

HFONT create_message_font() {
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return CreateFontIndirectA(&metrics.lfMessageFont);
    return nullptr;
}

} // namespace

FormWindow::FormWindow(FormDesign design, FormEvents events)
    : design_(std::move(design)), events_(std::move(events)) {}

// DestroyWindow sends WM_NCDESTROY before it returns, so the destroyed handler runs here while the
// members still exist; the closing handler does not, as no WM_CLOSE is involved. The font goes
// last because the controls use it until they are gone.
FormWindow::~FormWindow() {
    if (window_)
        DestroyWindow(window_);
    if (font_)
        DeleteObject(font_);
}

bool FormWindow::open(HWND parent, bool modal) {
    if (window_)
        return false;
    register_form_class(window_proc);
    // Passing this as the creation parameter lets window_proc set window_ during WM_NCCREATE, so
    // create_controls can use it as the parent.
    HWND created = CreateWindowExA(0, kFormClass, design_.caption.c_str(),
                                   WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN,
                                   design_.x, design_.y, design_.width, design_.height, parent, nullptr,
                                   GetModuleHandleA(nullptr), this);
    if (!created)
        return false;
    create_controls();
    if (events_.created)
        events_.created();
    if (!window_) // the created handler may have closed it
        return true;
    if (!IsWindowVisible(window_))
        ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
    if (events_.shown)
        events_.shown();
    if (modal) {
        // A parent that was already disabled, say by an outer modal form, stays disabled
        // afterwards.
        bool reenable = parent && IsWindowEnabled(parent);
        if (reenable)
            EnableWindow(parent, FALSE);
        run_modal_loop();
        if (reenable)
            EnableWindow(parent, TRUE);
    }
    return true;
}

void FormWindow::create_controls() {
    font_ = create_message_font();
    for (size_t i = 0; i < design_.controls.size(); ++i) {
        const FormControl& c = design_.controls[i];
        const char* cls = c.kind == FormControlKind::ListBox ? "LISTBOX" : "STATIC";
        DWORD style = WS_CHILD | WS_VISIBLE;
        DWORD ex_style = 0;
        if (c.kind == FormControlKind::ListBox) {
            style |= LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL;
            ex_style = WS_EX_CLIENTEDGE;
        } else {
            style |= SS_GRAYRECT;
        }
        // The id is 1000 plus the design index: index 2 gets 1002, and on_command subtracts 1000
        // to reach index 2 again.
        HWND control = CreateWindowExA(ex_style, cls, "", style, c.x, c.y, c.width, c.height, window_,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + i)),
                                       GetModuleHandleA(nullptr), nullptr);
        if (control && font_)
            SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        // A failed creation is stored as null too; skipping it would shift later handles away from
        // their design indices.
        control_windows_.push_back(control);
    }
}

// Messages for the thread's other windows are served here as well. Since window_ is tested after
// each dispatch, destroying the form ends the loop without waiting for another message.
void FormWindow::run_modal_loop() {
    MSG msg;
    while (window_) {
        BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == -1)
            break;
        if (got == 0) { // keep the quit request for the loop that owns it
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

LRESULT CALLBACK FormWindow::window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTA*>(lparam)->lpCreateParams);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->window_ = window;
        note_form_window_created();
    }
    // Messages that arrive before WM_NCCREATE or after WM_NCDESTROY find no object here and get
    // the default handling.
    auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcA(window, message, wparam, lparam);
    return self->handle_message(message, wparam, lparam);
}

LRESULT FormWindow::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
    // Copied because WM_NCDESTROY clears window_ before the default procedure needs the handle.
    HWND window = window_;
    switch (message) {
    case WM_COMMAND:
        on_command(wparam);
        return 0;
    case WM_ACTIVATE:
        if (on_activate(wparam))
            return 0;
        break;
    case WM_CLOSE:
        on_close();
        return 0;
    case WM_NCDESTROY: {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        window_ = nullptr;
        control_windows_.clear();
        focus_control_ = nullptr;
        note_form_window_destroyed();
        const LRESULT result = DefWindowProcA(window, message, wparam, lparam);
        if (events_.destroyed)
            events_.destroyed();
        return result;
    }
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

void FormWindow::on_command(WPARAM wparam) {
    // An id below 1000 wraps round: 5 - 1000 is -995, a huge size_t, so one comparison sends ids
    // on both sides of the design's range to the command handler.
    size_t index = LOWORD(wparam) - kFirstControlId;
    if (index >= design_.controls.size()) {
        if (events_.command)
            events_.command(LOWORD(wparam), HIWORD(wparam));
        return;
    }
    if (HIWORD(wparam) == LBN_SETFOCUS && design_.controls[index].kind == FormControlKind::ListBox)
        focus_control_ = control(index);
    if (HIWORD(wparam) == LBN_DBLCLK && design_.controls[index].double_click)
        design_.controls[index].double_click();
}

// The system's default gives the keyboard to the window itself, where no control sees a key.
bool FormWindow::on_activate(WPARAM wparam) {
    if (LOWORD(wparam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(window_, focus))
            focus_control_ = focus;
        return false;
    }
    if (HIWORD(wparam)) // minimised: nothing to type into
        return false;
    HWND target = focus_target();
    if (!target)
        return false;
    SetFocus(target);
    return true;
}

// The remembered control may since have been destroyed, hidden or disabled, so it passes the same
// test as the list boxes. On null, on_activate leaves the message to the default.
HWND FormWindow::focus_target() const {
    auto takes_keys = [this](HWND control) {
        return control && IsWindow(control) && IsChild(window_, control) && IsWindowVisible(control) &&
               IsWindowEnabled(control);
    };
    if (takes_keys(focus_control_))
        return focus_control_;
    for (size_t i = 0; i < design_.controls.size(); ++i)
        if (design_.controls[i].kind == FormControlKind::ListBox && takes_keys(control(i)))
            return control(i);
    return nullptr;
}

void FormWindow::on_close() {
    if (!closing_delivered_) {
        // Set before the handler runs, so a handler that closes the form again gets no second
        // event; the check of window_ below covers a window the handler has already destroyed.
        closing_delivered_ = true;
        if (events_.closing)
            events_.closing();
    }
    if (window_)
        DestroyWindow(window_);
}
