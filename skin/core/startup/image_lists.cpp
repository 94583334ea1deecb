#include "skin/core/startup/image_lists.h"

#include "skin/core/startup/globals.h"

#include <exception>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The first ten style lists have a look of their own; the scroll-bar lists follow.
constexpr std::size_t looked_style_lists = 10;

// Never destroyed while it runs: a process that ends without a shutdown leaves it to the process's end
// instead of terminating on a joinable thread.
std::thread* decoding_worker = nullptr;

// A present entry replaces what the list held; a missing one leaves it as it was.
void load_list(SkinPackage& package, const char* entry, ImageList& list) {
    std::vector<std::uint8_t> bytes;
    if (entry != nullptr && package.get_value_by_name(entry, bytes))
        list.set_entry(std::move(bytes));
}

} // namespace

const char* style_image_list_entry(std::size_t index, bool metro) {
    static const auto metro_names = [] {
        std::vector<std::string> names;
        for (const ImageListGlobal& list : style_image_lists)
            names.push_back(list.name + std::string("_Metro"));
        return names;
    }();
    if (index >= style_image_lists.size())
        return nullptr;
    const ImageListGlobal& list = style_image_lists[index];
    if (list.list == &imagelist_Edit_Light_Metro)
        return metro ? list.name : nullptr;
    if (index >= looked_style_lists || !metro)
        return list.name;
    return metro_names[index].c_str();
}

void load_component_image_lists(SkinPackage& package) {
    for (const ImageListGlobal& list : component_image_lists)
        load_list(package, list.name, *list.list);
}

void load_style_image_lists() {
    if (!skin_package.is_open())
        skin_package.load(package_bytes_copy);
    for (std::size_t i = 0; i < style_image_lists.size(); ++i)
        load_list(skin_package, style_image_list_entry(i, metro_look != 0), *style_image_lists[i].list);
    if (skin_package.is_open())
        skin_package.close();
}

void release_style_image_lists() {
    for (const ImageListGlobal& list : style_image_lists)
        if (list.list != &imagelist_Button_Hover)
            list.list->dispose();
    if (skin_package.is_open())
        skin_package.close();
}

void release_component_image_lists() {
    for (const ImageListGlobal& list : component_image_lists)
        list.list->dispose();
    imagelist_Button_Hover.dispose();
}

void decode_image_lists_ahead(std::vector<const ImageList*> lists) {
    if (decoding_worker)
        return;
    try {
        decoding_worker = new std::thread([lists = std::move(lists)] {
            for (const ImageList* list : lists)
                list->get();
        });
    } catch (const std::exception&) {
        decoding_worker = nullptr; // the painters decode them as they come
    }
}

void finish_image_lists_ahead() {
    if (!decoding_worker)
        return;
    decoding_worker->join();
    delete decoding_worker;
    decoding_worker = nullptr;
}
