#pragma once
// Loading and releasing the component's image lists (the globals component_image_lists and
// style_image_lists). A list whose entry is missing stays empty, and its painters draw nothing.
#include "skin/core/startup/globals.h"

#include <cstddef>
#include <vector>

// The package entry of style list index (0 to 18) in the plain or the Metro look: the first ten take
// "_Metro" in the Metro look, imagelist_Edit_Light_Metro has an entry in that look only (null in the
// plain one), and the nine scroll-bar lists are the same in both.
const char* style_image_list_entry(std::size_t index, bool metro);

// Each of the 28 lists from its entry of the open package.
void load_component_image_lists(SkinPackage& package);
// Opens skin_package from package_bytes_copy when it is closed, loads the 19 style lists of the look
// metro_look selects, then closes the package.
void load_style_image_lists();
// Disposes the style lists except imagelist_Button_Hover, and closes the package when it is open.
void release_style_image_lists();
// Disposes the 28 lists and imagelist_Button_Hover.
void release_component_image_lists();

// Decodes the given lists on a worker thread, so that a first frame drawn meanwhile finds them ready
// (a painter that gets there first decodes or waits, as ImageList does for any two users). The lists
// must live until finish_image_lists_ahead; a second call while a worker runs does nothing.
void decode_image_lists_ahead(std::vector<const ImageList*> lists);
// Waits for that worker; skin_kit_shutdown calls it before the lists and GDI+ go.
void finish_image_lists_ahead();
