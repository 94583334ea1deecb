#pragma once
// Buffers sized by a number the caller gives: one too large to allocate is a refusal (OutOfMemory),
// never an exception escaping a wrapper.

#include "gdip/base/gdip_object.h"

#include <exception>
#include <vector>

template <class T> bool assign_or_refuse(std::vector<T>& out, size_t count, const T& zero) {
    try {
        out.assign(count, zero);
        return true;
    } catch (const std::exception&) {
        out.clear();
        set_last_gdip_status(Gdiplus::OutOfMemory);
        return false;
    }
}
