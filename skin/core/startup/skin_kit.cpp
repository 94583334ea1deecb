/*
 * Brings the component's shared state up and down around one GDI+ session. skin_kit_init starts
 * GDI+, takes over whatever was prepared ahead for the same input, makes the rest itself, and
 * loads the image lists and cursors last. skin_kit_shutdown releases the pictures and lists before
 * it stops GDI+, because they must not outlive the session. Both go by kit_initialised, so a
 * second start or an early stop returns a code instead of repeating the work.
 */
#include "skin/core/startup/skin_kit.h"

#include "skin/core/render/background_image.h"
#include "skin/core/render/colour.h"
#include "skin/core/render/picture_loader.h"
#include "skin/core/startup/builtin_skin.h"
#include "skin/core/startup/cursor_table.h"
#include "skin/core/startup/gdiplus_session.h"
#include "skin/core/startup/image_lists.h"
#include "skin/core/startup/kit_prefetch.h"
#include "skin/core/startup/os_version.h"
#include "skin/core/startup/ui_font.h"

int kit_initialised = 0;
ULONG_PTR gdiplus_token = 0;
ULONG_PTR gdiplus_token_copy = 0;
int ui_font_needs_grid_fit = 0;
ThemeColours theme_colours;
int background_ready_flag = 0;
int hover_time_ms = 0;
int os_version_code = 0;

namespace {

// GDI+ goes down with a failed initialisation, and the package is closed again, so that a later
// attempt starts from the same state as the first.
int fail_init(int code) {
    if (skin_package.is_open())
        skin_package.close();
    gdiplus_stop(gdiplus_token);
    gdiplus_token = 0;
    return code;
}

int result(SkinKitResult code) {
    return static_cast<int>(code);
}

} // namespace

// COLORREF has red in its low byte and ARGB has blue there, hence the conversions around each
// helper. The inverse is taken from the contrast colour, not from the average.
ThemeColours theme_colours_of(const GdipBitmap& background) {
    ThemeColours colours;
    colours.average = image_average_colour(background);
    colours.contrast = colorref_to_argb(contrast_colour(argb_to_colorref(colours.average)));
    colours.inverse = colorref_to_argb(inverse_colour(argb_to_colorref(colours.contrast)));
    return colours;
}

int skin_kit_init(const std::optional<std::vector<std::uint8_t>>& background_arg,
                  const std::optional<std::vector<std::uint8_t>>& package_arg) {
    const std::vector<std::uint8_t> background =
        background_arg ? *background_arg : builtin_default_background_bytes();
    const std::vector<std::uint8_t> package = package_arg ? *package_arg : builtin_skin_package_bytes();
    if (kit_initialised)
        return result(SkinKitResult::AlreadyInitialised);

    gdiplus_token = gdiplus_start();
    gdiplus_token_copy = gdiplus_token;
    if (gdiplus_token == 0) {
        drop_kit_prefetch(); // nothing else would end the workers or their GDI+ session
        return result(SkinKitResult::GdiplusFailed);
    }
    // Comes after gdiplus_start because taking ends the worker's GDI+ session; the kit's own
    // session must be up by then to keep the prepared bitmaps valid.
    std::optional<KitPrefetch> ahead = take_kit_prefetch();
    // Its pictures go before GDI+ does.
    auto fail = [&ahead](int code) {
        ahead.reset();
        return fail_init(code);
    };
    // A prepared package counts only when its bytes equal the wanted ones; otherwise the wanted
    // package is loaded here, and a failure returns the package's own error code.
    if (ahead && ahead->package && ahead->package_bytes == package) {
        skin_package = std::move(*ahead->package);
    } else if (!skin_package.load(package)) {
        return fail(static_cast<int>(skin_package.last_error()));
    }

    // When prepared work exists its answer is final: an empty one fails the start without a second
    // search.
    const std::optional<std::string> face = ahead ? ahead->ui_font : choose_ui_font();
    if (!face)
        return fail(result(SkinKitResult::NoUsableFont));
    ui_font_name = *face;
    ui_font_needs_grid_fit = font_needs_grid_fit(ui_font_name) ? 1 : 0;

    const bool background_ahead = ahead && ahead->background_bytes == background;
    if (background_ahead) {
        default_background.dispose_image();
        default_background = std::move(ahead->background);
    } else {
        default_background.load_from_bytes(background);
    }
    if (default_background.empty())
        return fail(result(SkinKitResult::BackgroundUnusable));
    theme_colours = theme_colours_of(default_background);
    faded_background.build_later(default_background); // at the first draw, as large as it reads
    // The prepared faded copy was made from the prepared background, so it is handed over only
    // when that background is the one in use.
    if (background_ahead)
        faded_background.take_built(std::move(ahead->faded));

    background_ready_flag = 1;
    hover_time_ms = 1000;
    os_version_code = read_os_version_code();
    // load_style_image_lists picks the look by metro_look and reopens a closed package from
    // package_bytes_copy, so both are set before it runs.
    metro_look = 0;
    package_bytes_copy = package;
    skin_package.set_reserved_value(0);

    if (ahead)
        keep_decoded_pictures(std::move(ahead->pictures));
    // Needs the package open, so it must come before load_style_image_lists, which closes it.
    load_component_image_lists(skin_package);
    load_cursor_table();
    load_style_image_lists();
    // Set only after every step has succeeded, so a shutdown after a failed start finds nothing to
    // release and returns NotInitialised.
    kit_initialised = 1;
    return result(SkinKitResult::Ok);
}

int skin_kit_shutdown() {
    finish_image_lists_ahead(); // also after a failed init, whose caller may have asked for it
    if (!kit_initialised)
        return result(SkinKitResult::NotInitialised);
    // imagelist_Button_Hover survives this call and goes with the next one.
    release_style_image_lists();
    release_component_image_lists();
    release_decoded_pictures();
    faded_background.dispose_image();
    default_background.dispose_image();
    for (CursorEntry& entry : cursor_table)
        free_cursor_entry(entry);
    // A completed start leaves the package closed, so this matters only if it was opened again
    // later.
    if (skin_package.is_open())
        skin_package.close();
    if (gdiplus_token == 0)
        return result(SkinKitResult::NotInitialised);
    gdiplus_stop(gdiplus_token);
    gdiplus_token = 0;
    kit_initialised = 0;
    return result(SkinKitResult::Ok);
}
