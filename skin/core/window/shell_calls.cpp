/*
 * Wraps shell32 functions so that each is looked up at its first call and its address kept in a
 * local static. A failed lookup is kept too, so it is not tried again, and the wrapper then
 * returns 0 or FALSE, or does nothing.
 */
#include "skin/core/window/shell_calls.h"

namespace {

HMODULE shell32() {
    static const HMODULE module = LoadLibraryA("shell32.dll"); // kept until the process ends
    return module;
}

// shell32's export; null when either is missing.
template <typename Function> Function shell_function(const char* name) {
    HMODULE module = shell32();
    // The step through void* avoids a direct cast between unrelated function pointer types.
    return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                  : nullptr;
}

} // namespace

UINT shell_drag_query_file(HDROP drop, UINT index, LPSTR name, UINT size) {
    // decltype uses the declaration for its type only, so naming the function here creates no
    // import of it.
    static const auto call = shell_function<decltype(&DragQueryFileA)>("DragQueryFileA");
    return call ? call(drop, index, name, size) : 0;
}

BOOL shell_drag_query_point(HDROP drop, POINT* point) {
    static const auto call = shell_function<decltype(&DragQueryPoint)>("DragQueryPoint");
    return call ? call(drop, point) : FALSE;
}

void shell_drag_finish(HDROP drop) {
    static const auto call = shell_function<decltype(&DragFinish)>("DragFinish");
    if (call)
        call(drop);
}

BOOL shell_notify_icon(DWORD message, NOTIFYICONDATAA* data) {
    static const auto call = shell_function<decltype(&Shell_NotifyIconA)>("Shell_NotifyIconA");
    return call ? call(message, data) : FALSE;
}
