#pragma once
// The control host: a child window of the ActiveX host class "AtlAxWin" inside a drawn list border,
// with two drawn scroll bars when asked. A companion object of the caller's takes the child window and
// hears from the host's scroll bars; the window never owns it.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

class SkinWindow;

// The style word of a control host.
enum class HostStyle : std::int32_t {
    ScrollBars = 0x1,    // room for scroll bars at the right and bottom
    OwnScrollBars = 0x2, // the hosted control keeps its own; the window draws none
};

inline bool has_host_style(std::int32_t style, HostStyle bit) {
    return (style & static_cast<std::int32_t>(bit)) != 0;
}

// Supplied by the caller. The operations stand in the order in which the host's table holds them.
class HostCompanion {
  public:
    virtual ~HostCompanion() = default;
    // Takes the child window of the host at index; nonzero when accepted.
    virtual std::int32_t attach(SkinWindow& window, HWND child, std::int32_t index,
                                const std::string& text) = 0;
    // A host's scroll bar moved: its kind code, the event code (value changed), its index, the pointer
    // (window coordinates, or 0, 0 for an arrow), the new value, the part, and the window it belongs to.
    virtual std::int32_t on_scroll(std::int32_t kind, std::int32_t event, std::int32_t index, std::int32_t x,
                                   std::int32_t y, std::int32_t value, std::int32_t part,
                                   SkinWindow& window) = 0;
    // 0 when the companion is free to take a host.
    virtual std::int32_t in_use() = 0;
    // The hosted control is to hide its own scroll bars.
    virtual void hide_own_scroll_bars() = 0;
};

struct BrowserHostArgs {
    HWND parent = nullptr;              // the child window's parent
    HostCompanion* companion = nullptr; // not owned; required
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;              // at least 44
    std::int32_t height = 0;             // at least 86
    std::optional<std::int32_t> style;   // HostStyle bits; 2
    std::optional<std::string> text;     // handed to the companion; empty
    std::optional<std::int32_t> visible; // 1
    std::optional<std::int32_t> disabled;
};
