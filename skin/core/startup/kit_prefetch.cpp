#include "skin/core/startup/kit_prefetch.h"

#include "skin/core/render/picture_loader.h"
#include "skin/core/startup/gdiplus_session.h"
#include "skin/core/startup/ui_font.h"

#include <memory>
#include <system_error>
#include <thread>

namespace {

struct PendingPrefetch {
    std::thread worker;
    ULONG_PTR token = 0; // the worker's own GDI+ session
    KitPrefetch result;
};

// Never destroyed when nobody takes it: a program that ends before skin_kit_init leaves the worker to
// the process's end instead of terminating on a joinable thread.
PendingPrefetch* pending = nullptr;

void prepare(PendingPrefetch& work) {
    work.token = gdiplus_start();
    if (work.token == 0)
        return;
    work.result.ui_font = choose_ui_font();
    work.result.background.load_from_bytes(work.result.background_bytes);
    for (DecodedPicture& picture : work.result.pictures)
        picture.bitmap = decode_picture_bytes(picture.bytes);
}

} // namespace

void skin_kit_prefetch(std::vector<std::uint8_t> background,
                       std::vector<std::vector<std::uint8_t>> pictures) {
    if (pending)
        return;
    auto work = std::make_unique<PendingPrefetch>();
    work->result.background_bytes = std::move(background);
    for (std::vector<std::uint8_t>& bytes : pictures)
        work->result.pictures.push_back({std::move(bytes), {}});
    PendingPrefetch* raw = work.get();
    try {
        work->worker = std::thread([raw] { prepare(*raw); });
    } catch (const std::system_error&) {
        return; // no thread: skin_kit_init does all of it itself
    }
    pending = work.release();
}

std::optional<KitPrefetch> take_kit_prefetch() {
    if (!pending)
        return std::nullopt;
    std::unique_ptr<PendingPrefetch> work(pending);
    pending = nullptr;
    work->worker.join();
    if (work->token == 0)
        return std::nullopt;
    KitPrefetch result = std::move(work->result);
    // The caller's session keeps GDI+ up; the objects made under this one stay valid.
    gdiplus_stop(work->token);
    return result;
}
