#pragma once
#include "skin/core/window/skin_item.h"

// The bounding rectangle of a and b into result; returns 1.
int union_rect_into(const ItemRect& a, const ItemRect& b, ItemRect& result);
