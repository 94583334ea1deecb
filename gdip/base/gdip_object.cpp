/*
 * Holds the non-template part of the wrapper model: the per-thread last status, conversions
 * between ANSI, UTF-16 and GUID texts, run-time lookup of GDI+ functions, and transforms about a
 * point. The conversions and the lookup leave the last status untouched, so they can run between a
 * flat call and the reading of its result.
 */
#include "gdip/base/gdip_object.h"

#include <cstring>

namespace {
thread_local Gdiplus::GpStatus g_last_status = Gdiplus::Ok;
}

Gdiplus::GpStatus last_gdip_status() {
    return g_last_status;
}

void set_last_gdip_status(Gdiplus::GpStatus status) {
    g_last_status = status;
}

bool store_gdip_status(Gdiplus::GpStatus status) {
    g_last_status = status;
    return status == Gdiplus::Ok;
}

// Memory from here must go back through gdip_free, since it comes from GDI+'s own allocator.
void* GdipObject::gdip_alloc(size_t size) {
    return Gdiplus::DllExports::GdipAlloc(size);
}

void GdipObject::gdip_free(void* pointer) {
    Gdiplus::DllExports::GdipFree(pointer);
}

std::wstring utf16_from_ansi(const std::string& text) {
    if (text.empty())
        return {};
    // With an explicit length the count has no terminator in it. A failed conversion gives 0 units
    // and so an empty text.
    const int units = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(units > 0 ? units : 0), L'\0');
    if (units > 0)
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), units);
    // Text with an embedded zero ends there, as it would in a C string.
    out.resize(wcslen(out.c_str()));
    return out;
}

std::wstring utf16_from_bytes(const std::vector<uint8_t>& utf16) {
    std::wstring out;
    out.reserve(utf16.size() / 2);
    // Units are read low byte first, and an odd last byte is dropped: 41 00 42 gives "A".
    for (size_t i = 0; i + 1 < utf16.size(); i += 2) {
        const wchar_t unit = static_cast<wchar_t>(utf16[i] | (utf16[i + 1] << 8));
        if (unit == L'\0')
            break;
        out.push_back(unit);
    }
    return out;
}

std::vector<uint8_t> utf16_to_bytes(const std::wstring& text) {
    // The extra zeroed unit is the terminator, so an empty text still yields two bytes.
    std::vector<uint8_t> out((text.size() + 1) * sizeof(wchar_t), 0);
    std::memcpy(out.data(), text.data(), text.size() * sizeof(wchar_t));
    return out;
}

std::vector<uint8_t> ansi_to_utf16(const char* text) {
    if (!text)
        return {};
    return utf16_to_bytes(utf16_from_ansi(text));
}

std::string utf16_to_ansi(const wchar_t* text) {
    if (!text)
        return {};
    // Length -1 makes the count include the terminator, which the resize below takes off again.
    const int bytes = WideCharToMultiByte(CP_OEMCP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return {};
    std::string out(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_OEMCP, 0, text, -1, out.data(), bytes, nullptr, nullptr);
    out.resize(std::strlen(out.c_str()));
    return out;
}

std::string guid_to_text(const GUID& guid) {
    // A GUID text has 38 characters with its braces, plus the terminator.
    wchar_t buffer[39] = {};
    StringFromGUID2(guid, buffer, 39);
    return utf16_to_ansi(buffer);
}

GUID text_to_guid(const std::string& text) {
    GUID guid{};
    std::wstring utf16 = utf16_from_ansi(text);
    // The result is reset on failure, so nothing the call may have left in it gets out.
    if (FAILED(CLSIDFromString(utf16.data(), &guid)))
        guid = GUID{};
    return guid;
}

FARPROC gdiplus_function_address(const char* name) {
    // A module already loaded is used without adding a reference. One loaded here is not released,
    // which keeps the returned addresses valid.
    HMODULE module = GetModuleHandleA("gdiplus.dll");
    if (!module)
        module = LoadLibraryA("gdiplus.dll");
    FARPROC address = module ? GetProcAddress(module, name) : nullptr;
    return is_unimplemented_stub(reinterpret_cast<const void*>(address)) ? nullptr : address;
}

bool transform_about_point(
    const Gdiplus::PointF& at, std::optional<Gdiplus::MatrixOrder> order,
    const std::function<Gdiplus::GpStatus(float, float, Gdiplus::MatrixOrder)>& translate,
    const std::function<Gdiplus::GpStatus(Gdiplus::MatrixOrder)>& transform) {
    const Gdiplus::MatrixOrder o = order.value_or(Gdiplus::MatrixOrderPrepend);
    // Prepended steps apply last-given first, so both orders end up moving the point to the origin,
    // transforming there and moving it back.
    const float sign = o == Gdiplus::MatrixOrderPrepend ? 1.0f : -1.0f;
    // For the point (10, 20), Prepend moves by (10, 20) first and (-10, -20) last; Append swaps
    // the two. If this first move fails, nothing has changed and there is nothing to undo.
    const Gdiplus::GpStatus moved = translate(sign * at.X, sign * at.Y, o);
    if (moved != Gdiplus::Ok)
        return store_gdip_status(moved);
    // A failed transform must not read as success, nor leave the object moved: the move back still runs,
    // but the first failure is what is reported.
    const Gdiplus::GpStatus transformed = transform(o);
    const Gdiplus::GpStatus back = translate(-sign * at.X, -sign * at.Y, o);
    return store_gdip_status(transformed != Gdiplus::Ok ? transformed : back);
}
