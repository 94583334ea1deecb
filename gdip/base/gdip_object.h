#pragma once
// The shared model of the GDI+ wrappers: one native object per wrapper, the calling thread's last status,
// and the few call patterns (create, delete, clone into, read one value, transform about a point) that
// every wrapper method is built from, so each method stays one flat call.
//
// Ownership: wrappers are move-only. An owning wrapper (GdipOwned) deletes its native object when it is
// destroyed or assigned over; GdipNative wrappers (font families, collections) never delete on their own.
// To lend a native object to a temporary wrapper without handing over ownership, use GdipBorrowed.

#include "gdip/base/gdiplus_api.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// The status of the most recent flat call made by any wrapper on the calling thread (Ok = 0 at a thread's
// start). The start-up workers decode and measure on threads of their own while the user-interface
// thread draws, so each thread keeps its own value: a worker's failure never shows up as the result of
// a call on another thread.
Gdiplus::GpStatus last_gdip_status();
// Wrappers that refuse an argument themselves (no flat call) record the status they would have got.
void set_last_gdip_status(Gdiplus::GpStatus status);
// Records status as the last one; true when it is Ok.
bool store_gdip_status(Gdiplus::GpStatus status);

// ANSI (CP_ACP) text to zero-terminated UTF-16 as bytes; null gives an empty array, "" the terminator alone.
std::vector<uint8_t> ansi_to_utf16(const char* text);
// Zero-terminated UTF-16 to text in the OEM code page (texts coming back from GDI+ use it).
std::string utf16_to_ansi(const wchar_t* text);
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case.
std::string guid_to_text(const GUID& guid);
// A text that is no GUID gives the all-zero GUID.
GUID text_to_guid(const std::string& text);

// The UTF-16 form handed to GDI+: from ANSI text, or from a byte array of UTF-16 (the _w operations),
// which is cut at its first terminator and always terminated, so GDI+ never reads past the array.
std::wstring utf16_from_ansi(const std::string& text);
std::wstring utf16_from_bytes(const std::vector<uint8_t>& utf16);
std::vector<uint8_t> utf16_to_bytes(const std::wstring& text);

// Flat functions that are looked up at run time instead of imported: some gdiplus.dll builds (Wine's)
// do not export them, or export only a stub that aborts the process when called, and MinGW's import
// library lacks some GDI+ 1.1 ones. An import of a missing function stops the whole program from
// loading. These are all of them.
inline constexpr const char* kLateBoundGdiplusFunctions[] = {
    "GdipFontCollectionEnumerable",
    "GdipFontCollectionEnumerate",
    "GdipSetImageAttributesICMMode",
    "GdipSetPenUnit",
    "GdipBitmapApplyEffect",
    "GdipGetEncoderParameterList",
    "GdipEnumerateMetafileDestPoint",
    "GdipEnumerateMetafileDestPointI",
    "GdipEnumerateMetafileDestPoints",
    "GdipEnumerateMetafileDestPointsI",
    "GdipEnumerateMetafileDestRect",
    "GdipEnumerateMetafileDestRectI",
    "GdipEnumerateMetafileSrcRectDestPoint",
    "GdipEnumerateMetafileSrcRectDestPointI",
    "GdipEnumerateMetafileSrcRectDestPoints",
    "GdipEnumerateMetafileSrcRectDestPointsI",
    "GdipEnumerateMetafileSrcRectDestRect",
    "GdipEnumerateMetafileSrcRectDestRectI",
};

// True when code is an export that Wine's winebuild generated as a stub for an unimplemented function:
// optional nop padding, then "sub esp, 12; mov dword [esp+4], name; mov dword [esp], dll; call ...",
// which raises a non-continuable exception.
inline bool is_unimplemented_stub(const void* code) {
    const auto* p = static_cast<const unsigned char*>(code);
    if (!p)
        return false;
    for (int i = 0; i < 16 && *p == 0x90; ++i)
        ++p;
    static const unsigned char kStub[] = {0x83, 0xEC, 0x0C, 0xC7, 0x44, 0x24, 0x04};
    for (unsigned char b : kStub)
        if (*p++ != b)
            return false;
    return p[4] == 0xC7 && p[5] == 0x04 && p[6] == 0x24;
}

// The export's address, or null when gdiplus.dll does not export it or exports only a stub.
FARPROC gdiplus_function_address(const char* name);
// Usage: gdiplus_function<decltype(&Gdiplus::DllExports::GdipX)>("GdipX"); null when not callable, and
// callers then report NotImplemented.
template <class Fn> Fn gdiplus_function(const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(gdiplus_function_address(name)));
}

// Calls a run-time flat function by name, or reports NotImplemented when it is not callable.
template <class Fn, class... A> Gdiplus::GpStatus call_gdiplus_function(const char* name, A&&... args) {
    const Fn fn = gdiplus_function<Fn>(name);
    return fn ? fn(std::forward<A>(args)...) : Gdiplus::NotImplemented;
}

namespace gdip_detail {
// The pointee type of a flat function's last parameter: the out parameter of creates and getters.
template <class F> struct out_param;
template <class... P> struct out_param<Gdiplus::GpStatus(WINGDIPAPI*)(P...)> {
    using type = std::remove_pointer_t<std::tuple_element_t<sizeof...(P) - 1, std::tuple<P...>>>;
};
template <class F> using out_param_t = typename out_param<F>::type;
} // namespace gdip_detail

class GdipObject {
  public:
    GdipObject(const GdipObject&) = delete;
    GdipObject& operator=(const GdipObject&) = delete;
    virtual ~GdipObject() = default;

    // The native object, null when there is none.
    void* native_handle() const noexcept { return handle_; }
    // Makes the wrapper stand for h (or none); the object held before is neither deleted nor copied.
    void set_native_handle(void* h) noexcept { handle_ = h; }
    // Gives up the native object without deleting it.
    void* detach() noexcept { return std::exchange(handle_, nullptr); }
    bool empty() const noexcept { return handle_ == nullptr; }

    static void* gdip_alloc(size_t size);
    static void gdip_free(void* pointer);

  protected:
    GdipObject() = default;
    GdipObject(GdipObject&& other) noexcept : handle_(other.detach()) {}
    GdipObject& operator=(GdipObject&& other) noexcept {
        handle_ = other.detach();
        return *this;
    }

    // Create: fn(args..., &out) makes a native object; the wrapper takes whatever fn left in out, even
    // after a failure; true when the status is Ok. An object held before is not deleted.
    template <class F, class... A> bool create_with(F fn, A&&... args) {
        gdip_detail::out_param_t<F> out{};
        const Gdiplus::GpStatus status = fn(std::forward<A>(args)..., &out);
        set_native_handle(out);
        return store_gdip_status(status);
    }

    // Delete: false without a call when there is nothing; otherwise the wrapper is empty afterwards
    // whatever fn returns.
    template <class Native> bool delete_with(Gdiplus::GpStatus(WINGDIPAPI* fn)(Native*)) {
        if (!handle_)
            return false;
        const Gdiplus::GpStatus status = fn(static_cast<Native*>(handle_));
        handle_ = nullptr;
        return store_gdip_status(status);
    }

  private:
    void* handle_ = nullptr;
};

// Clone into: fn(args..., &out) yields a new native object that target stands for from then on; the
// object target held before is not deleted. After a failure target is left as it was.
template <class F, class... A> bool clone_into(GdipObject& target, F fn, A&&... args) {
    gdip_detail::out_param_t<F> out{};
    const Gdiplus::GpStatus status = fn(std::forward<A>(args)..., &out);
    if (status == Gdiplus::Ok)
        target.set_native_handle(out);
    return store_gdip_status(status);
}

// Read one value: fn(args..., &value) with value starting at 0, so a failed call reads as 0.
template <class F, class... A> gdip_detail::out_param_t<F> read_value(F fn, A&&... args) {
    gdip_detail::out_param_t<F> value{};
    store_gdip_status(fn(std::forward<A>(args)..., &value));
    return value;
}

// Transform about a point (the _at operations): with order Prepend (also when omitted) translate to the
// point, transform, translate back; with Append the other way round, each step with that order. The result
// and the last status are those of the first step that failed; once the first move went through, the move
// back always runs, so a failure never leaves the object moved.
bool transform_about_point(
    const Gdiplus::PointF& at, std::optional<Gdiplus::MatrixOrder> order,
    const std::function<Gdiplus::GpStatus(float, float, Gdiplus::MatrixOrder)>& translate,
    const std::function<Gdiplus::GpStatus(Gdiplus::MatrixOrder)>& transform);

// A wrapper whose native object has type Native. Object arguments of other wrappers take this type, so
// a method can accept any wrapper of the right native kind.
template <class Native> class GdipNative : public GdipObject {
  public:
    using native_type = Native;
    GdipNative() = default;
    GdipNative(GdipNative&&) noexcept = default;
    GdipNative& operator=(GdipNative&&) noexcept = default;

    Native* native() const noexcept { return static_cast<Native*>(native_handle()); }
};

// The native pointer of an object argument; null for an empty object or none given.
template <class Native> Native* native_of(const GdipNative<Native>& object) {
    return object.native();
}
template <class Native> Native* native_of(const GdipNative<Native>* object) {
    return object ? object->native() : nullptr;
}

// An owning wrapper: the native object is deleted with Delete when the wrapper is destroyed or another
// object is moved into it.
template <class Native, Gdiplus::GpStatus(WINGDIPAPI* Delete)(Native*)>
class GdipOwned : public GdipNative<Native> {
  public:
    GdipOwned() = default;
    GdipOwned(GdipOwned&&) noexcept = default;
    GdipOwned& operator=(GdipOwned&& other) noexcept {
        if (this != &other) {
            delete_native();
            this->set_native_handle(other.detach());
        }
        return *this;
    }
    ~GdipOwned() override { delete_native(); }

  protected:
    bool delete_native() { return this->delete_with(Delete); }
};

// Lends a native object to a temporary wrapper of class T and takes it back when it goes, so the
// wrapper's destruction deletes nothing.
template <class T> class GdipBorrowed {
  public:
    explicit GdipBorrowed(void* native) { object_.set_native_handle(native); }
    explicit GdipBorrowed(const GdipObject& owner) : GdipBorrowed(owner.native_handle()) {}
    GdipBorrowed(const GdipBorrowed&) = delete;
    GdipBorrowed& operator=(const GdipBorrowed&) = delete;
    ~GdipBorrowed() { object_.detach(); }

    T& operator*() noexcept { return object_; }
    T* operator->() noexcept { return &object_; }
    T& get() noexcept { return object_; }

  private:
    T object_;
};
