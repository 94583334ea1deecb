#pragma once
// Object arguments that any wrapper of the right native kind may fill, so these classes need not know
// the classes that own graphics, images and custom caps. An empty wrapper passes none.

#include "gdip/base/gdip_object.h"

using GdipGraphicsObject = GdipNative<Gdiplus::GpGraphics>;
using GdipImageObject = GdipNative<Gdiplus::GpImage>;
using GdipCustomLineCapObject = GdipNative<Gdiplus::GpCustomLineCap>;
using GdipFontFamilyObject = GdipNative<Gdiplus::GpFontFamily>;
