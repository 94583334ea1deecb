#include "skin/core/startup/kit_prefetch.h"

#include "skin/core/render/faded_background.h"
#include "skin/core/render/picture_loader.h"
#include "skin/core/startup/gdiplus_session.h"
#include "skin/core/startup/builtin_skin.h"
#include "skin/core/startup/ui_font.h"

#include <memory>
#include <system_error>
#include <thread>

namespace {

struct PendingPrefetch {
    std::thread worker;
    std::thread package_worker; // started later, by start_package_prefetch
    bool package_wanted = false;
    std::optional<SIZE> first_window_size;
    ULONG_PTR token = 0; // the worker's own GDI+ session
    KitPrefetch result;
};

// Never destroyed when nobody takes it: a program that ends before skin_kit_init leaves the workers to
// the process's end instead of terminating on a joinable thread.
PendingPrefetch* pending = nullptr;

void prepare(PendingPrefetch& work) {
    work.token = gdiplus_start();
    if (work.token == 0)
        return;
    work.result.ui_font = choose_ui_font();
    work.result.background.load_from_bytes(work.result.background_bytes);
    if (work.first_window_size && !work.result.background.empty()) {
        // The very build the first draw would do (covering), so that the kit can take its bitmap.
        FadedBackground faded;
        faded.build_later(work.result.background);
        faded.covering(work.first_window_size->cx, work.first_window_size->cy);
        work.result.faded = std::move(faded.replace());
    }
    for (DecodedPicture& picture : work.result.pictures)
        picture.bitmap = decode_picture_bytes(picture.bytes);
}

void open_package(KitPrefetch& result) {
    SkinPackage package;
    if (package.load(result.package_bytes))
        result.package = std::move(package);
}

} // namespace

void skin_kit_prefetch(KitPrefetchRequest request) {
    if (pending)
        return;
    auto work = std::make_unique<PendingPrefetch>();
    work->result.background_bytes = std::move(request.background);
    for (std::vector<std::uint8_t>& bytes : request.pictures)
        work->result.pictures.push_back({std::move(bytes), {}});
    work->first_window_size = request.first_window_size;
    work->package_wanted = request.builtin_package;
    PendingPrefetch* raw = work.get();
    try {
        work->worker = std::thread([raw] { prepare(*raw); });
    } catch (const std::system_error&) {
        return; // no thread: skin_kit_init does all of it itself
    }
    pending = work.release();
}

void start_package_prefetch() {
    if (!pending || !pending->package_wanted || pending->package_worker.joinable())
        return;
    pending->package_wanted = false;
    pending->result.package_bytes = builtin_skin_package_bytes();
    KitPrefetch* result = &pending->result;
    try {
        pending->package_worker = std::thread([result] { open_package(*result); });
    } catch (const std::system_error&) {
        pending->result.package_bytes.clear(); // skin_kit_init opens it itself
    }
}

namespace {

// The pending work, its workers finished; null when there is none.
std::unique_ptr<PendingPrefetch> finish_workers() {
    std::unique_ptr<PendingPrefetch> work(pending);
    pending = nullptr;
    if (!work)
        return work;
    work->worker.join();
    if (work->package_worker.joinable())
        work->package_worker.join();
    return work;
}

} // namespace

std::optional<KitPrefetch> take_kit_prefetch() {
    std::unique_ptr<PendingPrefetch> work = finish_workers();
    if (!work || work->token == 0)
        return std::nullopt;
    KitPrefetch result = std::move(work->result);
    // The caller's session keeps GDI+ up; the objects made under this one stay valid.
    gdiplus_stop(work->token);
    return result;
}

void drop_kit_prefetch() {
    std::unique_ptr<PendingPrefetch> work = finish_workers();
    if (!work)
        return;
    { KitPrefetch released = std::move(work->result); }
    gdiplus_stop(work->token);
}
