/*
 * Plays the object behind a control host: a test sets the answers, passes the companion on through
 * host_at and later reads back what the host asked. Other calls go by name into one list and
 * scroll events with their values into another, so the order between the two lists is not
 * recorded. The pointers kept are borrowed and must not be followed once their window or companion
 * is gone.
 */
#pragma once
// A companion for control hosts that answers as it is told and records what the host asks of it.
#include "skin/controls/add/browser_host.h"
#include "skin/core/window/skin_window.h"

#include <cstdint>
#include <string>
#include <vector>

// The companion pointer tells reports apart when several companions are in use.
struct ScrollReport {
    const HostCompanion* companion;
    std::int32_t kind, event, index, x, y, value, part;
    const SkinWindow* window;
};

class TestCompanion : public HostCompanion {
  public:
    std::int32_t busy = 0;    // what in_use answers
    std::int32_t accepts = 1; // what attach answers
    std::vector<std::string> calls;
    const SkinWindow* attached_window = nullptr;
    HWND attached_child = nullptr;
    std::int32_t attached_index = 0;
    std::string attached_text;
    std::vector<ScrollReport> reports;

    std::int32_t attach(SkinWindow& window, HWND child, std::int32_t index,
                        const std::string& text) override {
        // Everything is recorded before the answer is given, so a refused attach leaves its
        // details behind too.
        calls.push_back("attach");
        attached_window = &window;
        attached_child = child;
        attached_index = index;
        attached_text = text;
        return accepts;
    }
    std::int32_t on_scroll(std::int32_t kind, std::int32_t event, std::int32_t index, std::int32_t x,
                           std::int32_t y, std::int32_t value, std::int32_t part,
                           SkinWindow& window) override {
        reports.push_back(ScrollReport{this, kind, event, index, x, y, value, part, &window});
        return 0;
    }
    std::int32_t in_use() override {
        calls.push_back("in_use");
        return busy;
    }
    void hide_own_scroll_bars() override { calls.push_back("hide_own_scroll_bars"); }
};

inline BrowserHostArgs host_at(HostCompanion* companion, HWND parent, int x, int y, int width, int height,
                               std::int32_t style = 2) {
    BrowserHostArgs args;
    args.parent = parent;
    args.companion = companion;
    args.x = x;
    args.y = y;
    args.width = width;
    args.height = height;
    args.style = style;
    return args;
}

// The child window's place in its parent's client area.
inline RECT child_place(HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    // A RECT is laid out as two POINTs, hence the count of 2. The null source window means that
    // the coordinates start out as screen coordinates.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}
