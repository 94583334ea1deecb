#pragma once
// The arguments of SkinWindow's two message-box operations.
#include <cstdint>
#include <optional>
#include <string>

struct MessageBoxArgs {
    std::string text;
    std::optional<std::uint32_t> flags;          // MsgBoxType in the low bits, MsgBoxIcon; none: 0
    std::optional<std::string> title;            // none: empty, which the box shows as "Dovane Group"
    std::optional<std::int32_t> animation_style; // none: MsgBoxAnimation::ZoomDefault
    std::optional<std::int32_t> centre;          // lowest bit 1: the message centred; none: left-aligned
};

struct MessageBoxExArgs {
    std::string text;
    std::uint32_t flags = 0;
    std::string title;
    std::optional<std::string> check_box_text; // none: no check box
    std::int32_t* checked = nullptr;           // receives the check box's final state
    std::optional<std::int32_t> animation_style;
    std::optional<std::int32_t> centre;
};
