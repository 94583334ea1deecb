#pragma once
// The one place that brings in the GDI+ flat interface; every wrapper includes this first.

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
