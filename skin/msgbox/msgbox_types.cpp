/*
 * Decodes a flags word into a button set and an icon, and maps the item that closed the box to an
 * answer. Both decoders take the first candidate whose bits are all present, so list order
 * decides. Captions and answers come from one table.
 */
#include "skin/msgbox/msgbox_types.h"

#include <array>

namespace {

bool contains(std::uint32_t word, std::uint32_t bits) {
    return (word & bits) == bits;
}

// captions[k] and results[k] describe the same button, so both lists need the same length and
// order.
struct ButtonSet {
    MsgBoxType type;
    std::vector<std::string> captions;
    std::vector<MsgBoxResult> results; // by item index 1..n
    MsgBoxResult fallback;
};

const std::array<ButtonSet, 6>& button_sets() {
    using R = MsgBoxResult;
    static const std::array<ButtonSet, 6> sets = {{
        {MsgBoxType::YesNoCancel, {"取消", "否", "是"}, {R::Cancel, R::No, R::Yes}, R::Cancel},
        {MsgBoxType::RetryCancel, {"取消", "重试"}, {R::Cancel, R::Retry}, R::Cancel},
        {MsgBoxType::AbortRetryIgnore, {"忽略", "重试", "终止"}, {R::Ignore, R::Retry, R::Abort}, R::Cancel},
        {MsgBoxType::OkCancel, {"取消", "确定"}, {R::Cancel, R::Ok}, R::Cancel},
        {MsgBoxType::YesNo, {"否", "是"}, {R::No, R::Yes}, R::Cancel},
        {MsgBoxType::Ok, {"确定"}, {R::Ok}, R::Ok},
    }};
    return sets;
}

const ButtonSet& set_of(MsgBoxType type) {
    for (const ButtonSet& set : button_sets())
        if (set.type == type)
            return set;
    // A type outside the table gets the last row, so Ok has to stay last.
    return button_sets().back();
}

} // namespace

MsgBoxType msgbox_type_of(std::uint32_t flags) {
    // A word of 0x33 holds the bits of 1, 2 and 3; testing 3 first gives YesNoCancel.
    for (MsgBoxType type : {MsgBoxType::YesNoCancel, MsgBoxType::RetryCancel, MsgBoxType::AbortRetryIgnore,
                            MsgBoxType::OkCancel, MsgBoxType::YesNo})
        if (contains(flags, static_cast<std::uint32_t>(type)))
            return type;
    return MsgBoxType::Ok;
}

MsgBoxIcon msgbox_icon_of(std::uint32_t flags) {
    for (MsgBoxIcon icon :
         {MsgBoxIcon::Warning, MsgBoxIcon::Error, MsgBoxIcon::Question, MsgBoxIcon::Information})
        if (contains(flags, static_cast<std::uint32_t>(icon)))
            return icon;
    return MsgBoxIcon::None;
}

std::vector<std::string> msgbox_button_texts(MsgBoxType type) {
    return set_of(type).captions;
}

MsgBoxResult msgbox_result_of(MsgBoxType type, std::int32_t item_index) {
    const ButtonSet& set = set_of(type);
    // For YesNo, index 2 reads results[1], Yes; 0 or 3 falls through to Cancel.
    if (item_index >= 1 && static_cast<std::size_t>(item_index) <= set.results.size())
        return set.results[static_cast<std::size_t>(item_index) - 1];
    return set.fallback;
}
