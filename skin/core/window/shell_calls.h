#pragma once
// The few shell32 functions the component calls (drops and the tray icon), found at their first call:
// importing shell32 would load it, and what it loads, before every start (about 20 ms under Wine), for
// calls most runs never make. Without shell32 each call fails as the real one does with bad input.
#include <windows.h>

#include <shellapi.h>

UINT shell_drag_query_file(HDROP drop, UINT index, LPSTR name, UINT size); // DragQueryFileA
BOOL shell_drag_query_point(HDROP drop, POINT* point);                     // DragQueryPoint
void shell_drag_finish(HDROP drop);                                        // DragFinish
BOOL shell_notify_icon(DWORD message, NOTIFYICONDATAA* data);              // Shell_NotifyIconA
