#pragma once
// A press on a caption that may become a move of the window. The system's move loop starts only once
// the pointer has left the drag rectangle around the press with the button held, as DragDetect decides;
// a plain click moves nothing. Started from the press itself, the loop outlives a quick release: under
// a window manager the move it hands over is still running after the button is up, and the window
// follows the pointer with no button held.
#include <windows.h>

class CaptionDrag {
  public:
    // The left button went down at this point of the screen: the window takes the mouse until the
    // button is up or the pointer leaves the drag rectangle.
    void press(HWND window, POINT screen_point);
    // A mouse move; button_held as the move's message says (MK_LBUTTON). Starts the system's move by the
    // caption once the pointer has left the drag rectangle; the window first follows the pointer that far, so
    // it moves by the pointer's whole distance. True when the move was started (it has ended when this
    // returns without a window manager; with one, the window manager runs it).
    bool track(HWND window, POINT screen_point, bool button_held);
    // The button is up, or the mouse went elsewhere: no move comes of the press.
    void cancel(HWND window);
    bool pending() const { return pending_; }

  private:
    bool pending_ = false;
    POINT origin_{};
};

// Outside the rectangle of the system's drag metrics centred on the press (the rule DragDetect uses).
bool left_drag_rectangle(POINT origin, POINT point);
