#pragma once
// The message box's codes: button sets and icons read from a flags word that uses the platform's
// message-box values, the results (the platform's button identifiers minus one), the option word, the
// animation styles, the draw stages and the events a caller's routines receive.
#include <cstdint>
#include <string>
#include <vector>

enum class MsgBoxType : std::uint32_t {
    Ok = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
};

enum class MsgBoxIcon : std::uint32_t {
    None = 0,
    Error = 16,
    Question = 32,
    Warning = 48,
    Information = 64,
};

enum class MsgBoxResult : std::int32_t {
    Ok = 0,
    Cancel = 1,
    Abort = 2,
    Retry = 3,
    Ignore = 4,
    Yes = 5,
    No = 6,
};

enum class MsgBoxOption : std::uint32_t {
    BackgroundPicture = 0x4, // the background picture is drawn translucent
    CheckBox = 0x8,
    SlowTimer = 0x80, // show and hide frames every 16 ms instead of 14
    HideButtons = 0x100,
    ToolWindow = 0x200,
    Modeless = 0x400,
    Topmost = 0x800,
    BottomRight = 0x1000,
    KeepOwnerEnabled = 0x2000,
    NoFocus = 0x4000,
};
// Whether the word contains all bits of the option.
inline bool has_option(std::uint32_t word, MsgBoxOption option) {
    const auto bits = static_cast<std::uint32_t>(option);
    return (word & bits) == bits;
}

enum class MsgBoxAnimation : std::int32_t {
    Fade = 1,
    Zoom = 2,
    ZoomDefault = 3,
    FromTop = 4,
    FromLeft = 5,
    FromRight = 6,
    FromBottom = 7,
    Turn = 8,
    TurnReverse = 10,
};

enum class MsgBoxDrawStage : std::int32_t {
    Clip = 1,
    Size = 2,
    Clipped = 3,
    Background = 4,
    AfterBackground = 5,
    Frame = 6,
    AfterFrame = 7,
    Overlay = 8,
    AfterOverlay = 9,
    Items = 10,
    AfterItems = 11,
    Icon = 12,
    AfterIcon = 13,
    End = 14,
};

enum class MsgBoxEvent : std::int32_t {
    Shown = 1,
    Closed = 2,
    CloseRequested = 3, // a non-zero result cancels the close
    FocusChanged = 4,   // a non-zero result skips the push
    BeforeBeep = 5,     // a non-zero result silences the sound
};

// Composite sets are tested before their parts (3, 5, 2, 1, 4); none matching is Ok.
MsgBoxType msgbox_type_of(std::uint32_t flags);
// 0x30 before 0x10, then 0x20, then 0x40.
MsgBoxIcon msgbox_icon_of(std::uint32_t flags);
// The captions of a set, the first the rightmost button.
std::vector<std::string> msgbox_button_texts(MsgBoxType type);
// The answer for the item that closed the box: a button index, or anything else (the close button, an
// error code) giving the set's fallback.
MsgBoxResult msgbox_result_of(MsgBoxType type, std::int32_t item_index);

// The title a box shows when it is given an empty one.
inline constexpr const char* msgbox_default_title = "Dovane Group";
// The title of a box asked for without one.
inline constexpr const char* msgbox_untitled_title = "信息:";
