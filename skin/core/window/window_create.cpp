// Creating a skinned top-level window, its class, the modal loop, and two input services of the window
// procedure: the input-method composition window and mouse tracking.
#include "skin/core/startup/globals.h"
#include "skin/core/render/picture_loader.h"
#include "skin/core/startup/skin_kit.h"
#include "skin/core/window/window_args.h"

#include <imm.h>
#include <ole2.h>

#include <cstring>

// Enters a function 5 bytes in, past its hot-patch prologue, with the frame that prologue builds. The
// first argument is the entry; the function's own twelve follow and it pops them itself.
asm(R"(
    .text
    .globl _enter_past_prologue@52
_enter_past_prologue@52:
    popl %eax
    popl %ecx
    pushl %eax
    pushl %ebp
    movl %esp, %ebp
    jmp *%ecx
)");
// Makes a new window and brings it under a SkinWindow. create_skin_window registers the class,
// works out styles and position, creates the window through call_create_window_ex, disables the
// owner if asked, and passes the handle to attach_skin. The caller's routine runs once the skin is
// in place. A modal call then stays in run_modal_loop, which watches the object's hwnd through a
// pointer and ends when on_destroy clears it. place_ime_window and track_mouse work on a window
// that is already running.
extern "C" HWND __stdcall enter_past_prologue(void* entry, DWORD ex_style, LPCSTR class_name, LPCSTR title,
                                              DWORD style, int x, int y, int width, int height, HWND parent,
                                              HMENU menu, HINSTANCE instance, LPVOID parameter);

namespace {

constexpr const char* default_class_name = "Dovane Window";
constexpr const char* host_class_name = "AtlAxWin";

using CreateWindowExFunction = HWND(WINAPI*)(DWORD, LPCSTR, LPCSTR, DWORD, int, int, int, int, HWND, HMENU,
                                             HINSTANCE, LPVOID);
using AtlAxGetControlFunction = HRESULT(WINAPI*)(HWND, IUnknown**);

// The lookup runs once, on first use, and a failed one is remembered too; callers have to test the
// pointer for null.
AtlAxGetControlFunction atl_get_control() {
    static const SystemEntry entry = resolve_system_function("atl.dll", "AtlAxGetControl", false);
    return reinterpret_cast<AtlAxGetControlFunction>(entry.address);
}

// The stored bytes replace the SDK's identifier only if they are exactly the size of an IID; any
// other length is ignored, which keeps the copy in bounds.
IID in_place_active_object_id() {
    IID id = IID_IOleInPlaceActiveObject;
    if (in_place_active_object_iid.size() == sizeof id)
        std::memcpy(&id, in_place_active_object_iid.data(), sizeof id);
    return id;
}

// WS_EX_WINDOWEDGE does not last: adjust_styles clears it when attach_skin runs.
DWORD created_ex_style(std::uint32_t options) {
    DWORD style = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
    if (has_option(options, SkinWindowOption::ToolWindow))
        style |= WS_EX_TOOLWINDOW;
    if (has_option(options, SkinWindowOption::ControlParent))
        style |= WS_EX_CONTROLPARENT;
    return style;
}

DWORD created_style(const SkinWindow& window, std::uint32_t options) {
    DWORD style = has_option(options, SkinWindowOption::PlainStyle) ? WS_CLIPSIBLINGS : 0x84CF0000u;
    // ControlParent windows go without WS_CLIPCHILDREN, in line with adjust_styles, which removes
    // that bit from an existing window for the same option.
    if (!has_option(options, SkinWindowOption::ControlParent))
        style |= WS_CLIPCHILDREN;
    if (window.can_minimise)
        style |= WS_MINIMIZEBOX;
    if (window.can_maximise)
        style |= WS_MAXIMIZEBOX;
    return style;
}

} // namespace

// Returns the module handle whether or not registration succeeded, because the creation call must
// name the module the class belongs to. The name is needed only during the call, so a temporary
// string will do.
HINSTANCE register_skin_class(WNDPROC window_proc, const std::string& class_name) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    // Without CS_DBLCLKS the window would get no double-click messages; the two redraw bits
    // repaint all of it when its size changes.
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = window_proc ? window_proc : DefWindowProcA;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszMenuName = "";
    wc.lpszClassName = class_name.c_str();
    RegisterClassExA(&wc); // a class registered before stays as it is
    return instance;
}

// An owner spanning 100 to 900 and a width of 400 give x = 100 + 400 - 200 = 300. A null or dead
// owner falls back to the primary screen. The result can be negative when the window is larger
// than what it is centred on.
POINT centre_on_owner(std::int32_t width, std::int32_t height, HWND owner) {
    RECT rect{};
    if (owner && IsWindow(owner) && GetWindowRect(owner, &rect))
        return POINT{rect.left + (rect.right - rect.left) / 2 - width / 2,
                     rect.top + (rect.bottom - rect.top) / 2 - height / 2};
    return POINT{GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2,
                 GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2};
}

// Three ways in: past the prologue, at the resolved address, or through the imported
// CreateWindowExA when nothing was resolved. The first passes thirteen 4-byte arguments, the 52 in
// the assembler symbol, so that symbol must change with the parameter list.
HWND call_create_window_ex(const SystemEntry& entry, const CreateWindowCall& c) {
    if (entry && entry.past_prologue)
        return enter_past_prologue(entry.address, c.ex_style, c.class_name, c.title, c.style, c.x, c.y,
                                   c.width, c.height, c.parent, c.menu, c.instance, c.parameter);
    CreateWindowExFunction create =
        entry ? reinterpret_cast<CreateWindowExFunction>(entry.address) : &CreateWindowExA;
    return create(c.ex_style, c.class_name, c.title, c.style, c.x, c.y, c.width, c.height, c.parent, c.menu,
                  c.instance, c.parameter);
}

// Offers a keyboard message to the ActiveX control whose ATL host window contains the target. It
// climbs from the target through its parents and stops at the first host, even if that host has no
// usable control.
void translate_hosted_control_key(const MSG& message) {
    if (message.message < WM_KEYDOWN || message.message > WM_SYSDEADCHAR)
        return;
    for (HWND window = message.hwnd; window; window = GetParent(window)) {
        // Zeroed so that a failed GetClassNameA leaves an empty name, which does not match the
        // host class.
        char class_name[260] = {};
        GetClassNameA(window, class_name, sizeof class_name);
        if (std::strcmp(class_name, host_class_name) != 0)
            continue;
        AtlAxGetControlFunction get_control = atl_get_control();
        IUnknown* control = nullptr;
        if (get_control && SUCCEEDED(get_control(window, &control)) && control) {
            // Both AtlAxGetControl and QueryInterface hand out a counted reference, so each
            // pointer gets its own Release below.
            IOleInPlaceActiveObject* active = nullptr;
            const IID id = in_place_active_object_id();
            if (SUCCEEDED(control->QueryInterface(id, reinterpret_cast<void**>(&active))) && active) {
                MSG copy = message;
                active->TranslateAccelerator(&copy);
                active->Release();
            }
            control->Release();
        }
        return;
    }
}

// Returns the wParam of the last message fetched. Both pointers must stay valid for the whole
// loop, since dispatching a message can change what they point to.
WPARAM run_modal_loop(HWND hwnd, HWND* watched_hwnd, HWND* owner, const ModalLoopArgs& args) {
    MSG message{};
    while (*watched_hwnd) {
        // Peeking leaves the message in the queue. When there is none, going back to the loop test
        // after the wait checks the window again before anything is fetched.
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            WaitMessage(); // sleep until the thread has input instead of spinning
            continue;
        }
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0) {
            // A quit belongs to the caller's loop: hand it on and stop.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        // GetMessageA reports an error as -1, which a plain truth test would take for a message.
        if (got == -1)
            break;
        if (args.translate_hosted_keys)
            translate_hosted_control_key(message);
        // IsDialogMessageA translates and dispatches what it handles, so such a message must not
        // be dispatched a second time.
        if (!(args.dialog_messages && IsDialogMessageA(hwnd, &message))) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    // reenable_owner is set only if this object disabled the owner, so an owner that was disabled
    // beforehand stays that way.
    if (*owner && args.reenable_owner) {
        EnableWindow(*owner, TRUE);
        *owner = nullptr;
    }
    return message.wParam;
}

// Callers must tell three results apart: null if creation failed, a window_result code cast to a
// handle if the object could not be used, or the new window. After a modal run the returned handle
// may no longer name a window.
HWND SkinWindow::create_skin_window(const CreateWindowArgs& args) {
    const std::uint32_t options = args.options.value_or(default_create_options);
    GdipBitmap icon = args.icon_bytes ? load_picture_from_bytes(*args.icon_bytes) : GdipBitmap();
    GdipBitmap second =
        args.second_icon_bytes ? load_picture_from_bytes(*args.second_icon_bytes) : GdipBitmap();

    if (!thunk_page)
        return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window_result_no_thunk));
    if (IsWindow(hwnd) || timer_ids[2] != 0)
        return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window_result_in_use));

    const std::string class_name =
        args.class_name && !args.class_name->empty() ? *args.class_name : std::string(default_class_name);
    HINSTANCE instance = register_skin_class(class_window_proc_stub, class_name);

    POINT position{args.x.value_or(0), args.y.value_or(0)};
    HWND owner_window = args.owner.value_or(nullptr);
    if (has_option(options, SkinWindowOption::Centre))
        position = centre_on_owner(args.width, args.height, owner_window);
    // A stale owner handle is replaced by null, and the window is then created without an owner.
    owner = IsWindow(owner_window) ? owner_window : nullptr;
    owner_disabled = 0;

    const std::string title = args.title.value_or(std::string());
    // The call holds bare pointers into class_name and title, so both strings have to outlive it.
    CreateWindowCall call;
    call.ex_style = created_ex_style(options);
    call.class_name = class_name.c_str();
    call.title = title.c_str();
    call.style = created_style(*this, options);
    call.x = position.x;
    call.y = position.y;
    call.width = args.width;
    call.height = args.height;
    call.parent = owner;
    call.instance = instance;
    HWND created = call_create_window_ex(create_window_entry, call);
    if (!created)
        return nullptr;
    // Changing the bits alone does not recompute the frame; attach_skin requests that once it
    // finds client and outer size different.
    clear_window_style(created, WS_CAPTION);

    // owner_disabled records that the change was made here; the modal loop relies on it to decide
    // whether to enable the owner again.
    if (!has_option(options, SkinWindowOption::OwnerStaysEnabled) && owner && IsWindowEnabled(owner)) {
        owner_disabled = 1;
        EnableWindow(owner, FALSE);
    }

    AttachSkinArgs attach;
    attach.options = options;
    attach.title = title;
    attach.font_size = args.font_size.value_or(0);
    attach.text_colour = args.text_colour.value_or(0);
    attach.use_theme_text_colour = !args.text_colour;
    attach.effect_colour = args.effect_colour.value_or(0);
    attach.use_theme_effect_colour = !args.effect_colour;
    attach.text_style = args.text_style.value_or(0);
    attach.icon_image = icon.image();
    attach.second_image = second.image();
    attach.draw_hook = args.draw_hook.value_or(0);
    attach.keep_styles = true;
    attach_skin(created, attach);
    adopt_decoded_icons(*this, icon, second);
    if (buffer_bitmap.empty())
        render_window(0, 0);

    // Has to come before the modal loop, which returns only after the window is gone or the loop
    // is broken off. An address of 0 means no routine.
    call_handler1(args.created_routine.value_or(0), reinterpret_cast<std::uintptr_t>(created));

    if (args.modal) {
        ModalLoopArgs loop;
        loop.translate_hosted_keys = true;
        loop.reenable_owner = owner_disabled != 0;
        run_modal_loop(created, &hwnd, &owner, loop);
    }
    return created;
}

void SkinWindow::place_ime_window(HWND window) {
    HIMC context = ImmGetContext(window);
    if (!context)
        return;
    if (HWND ime = ImmGetDefaultIMEWnd(window)) {
        COMPOSITIONFORM form{};
        // The current form is read first so that only the position changes and the remaining
        // fields go back as they were.
        SendMessageA(ime, WM_IME_CONTROL, IMC_GETCOMPOSITIONWINDOW, reinterpret_cast<LPARAM>(&form));
        POINT caret{};
        if (GetCaretPos(&caret)) {
            form.ptCurrentPos = caret;
            // For a focused edit item, y becomes the item's top plus the caret height: top 40 and
            // height 16 give 56. The x stays that of the system caret.
            if (const SkinItem* edit = item_at(focused_item); edit && edit->kind == ItemKind::Edit)
                form.ptCurrentPos.y = edit->inner_rect.y + edit->edit_state.caret.height;
        }
        SendMessageA(ime, WM_IME_CONTROL, IMC_SETCOMPOSITIONWINDOW, reinterpret_cast<LPARAM>(&form));
    }
    ImmReleaseContext(window, context);
}

// The system drops a tracking request once it has delivered the hover or leave message, so this
// must be called again for the next one.
void SkinWindow::track_mouse() {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_HOVER | TME_LEAVE;
    track.hwndTrack = hwnd;
    track.dwHoverTime = static_cast<DWORD>(hover_time_ms);
    TrackMouseEvent(&track);
}
