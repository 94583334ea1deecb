/*
 * Checks the shared base of the GDI+ wrappers (ownership of one native object, moving, borrowing
 * and a last status per thread) through two small wrappers defined here, then the text, GUID and
 * late-binding helpers. A wrapper call returns success or a value, and last_gdip_status tells why
 * it failed. Deleting an empty wrapper returns false but leaves that status alone, so an earlier
 * failure can still be read.
 */
#include "gdip/base/gdip_object.h"
#include "tests/gdip/gdiplus_session.h"

#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <thread>

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

// A minimal wrapper built only from the shared patterns, so the model is tested apart from any class.
class TestMatrix : public GdipOwned<GpMatrix, GdipDeleteMatrix> {
  public:
    // The creation patterns take the flat function and its leading arguments. The address for the
    // new native object is the function's last parameter, so it does not appear in the calls here.
    bool create() { return create_with(GdipCreateMatrix); }
    bool create_elements(float m11, float m12, float m21, float m22, float dx, float dy) {
        return create_with(GdipCreateMatrix2, m11, m12, m21, m22, dx, dy);
    }
    bool delete_matrix() { return delete_native(); }
    // FALSE can mean either that the matrix is not the identity or that the read failed; only
    // last_gdip_status tells the two apart.
    BOOL is_identity() const { return read_value(GdipIsMatrixIdentity, native()); }
    bool clone_matrix(TestMatrix& out) const { return clone_into(out, GdipCloneMatrix, native()); }
    // Supplies the two steps that transform_about_point combines: moving by a distance, and
    // scaling about the origin. Both pass on the order they are given and return the raw status,
    // so the helper can record a failure.
    bool scale_at(float sx, float sy, const PointF& at, std::optional<MatrixOrder> order = std::nullopt) {
        return transform_about_point(
            at, order,
            [&](float dx, float dy, MatrixOrder o) { return GdipTranslateMatrix(native(), dx, dy, o); },
            [&](MatrixOrder o) { return GdipScaleMatrix(native(), sx, sy, o); });
    }
    // The point is taken by value and transformed in place, so the caller's point does not change.
    PointF map(PointF p) const {
        GdipTransformMatrixPoints(native(), &p, 1);
        return p;
    }
};

class TestBitmap : public GdipOwned<GpImage, GdipDisposeImage> {
  public:
    bool create(int w, int h) {
        // Written through the bitmap level, released through the image level: one pointer serves both.
        GpBitmap* out = nullptr;
        // A null pixel pointer makes GDI+ allocate the pixels itself, and the stride of 0 goes
        // with that.
        const GpStatus status = GdipCreateBitmapFromScan0(w, h, 0, PixelFormat32bppARGB, nullptr, &out);
        // The handle is stored before the status is looked at. Because out starts as null, a
        // failed call that writes nothing leaves the wrapper empty.
        set_native_handle(out);
        return store_gdip_status(status);
    }
};

TEST(GdipObjectModel, DeletingNothingReturnsFalseAndKeepsTheLastStatus) {
    TestBitmap failed;
    EXPECT_FALSE(failed.create(0, 0)); // GDI+ refuses an empty bitmap
    const GpStatus earlier = last_gdip_status();
    // The test needs a failure on record here: with Ok it could not tell a kept status from one
    // overwritten by a success.
    ASSERT_NE(earlier, Ok);
    EXPECT_TRUE(failed.empty()) << "a failed create leaves what GDI+ wrote: nothing";

    TestMatrix never_created;
    EXPECT_FALSE(never_created.delete_matrix());
    EXPECT_EQ(last_gdip_status(), earlier);
}

TEST(GdipObjectModel, DeleteTwiceIsTrueThenFalse) {
    TestMatrix m;
    ASSERT_TRUE(m.create());
    EXPECT_FALSE(m.empty());
    EXPECT_TRUE(m.delete_matrix());
    EXPECT_TRUE(m.empty());
    EXPECT_FALSE(m.delete_matrix());
}

TEST(GdipObjectModel, ReadValueAndCloneInto) {
    TestMatrix m;
    ASSERT_TRUE(m.create_elements(2, 0, 0, 2, 0, 0));
    EXPECT_EQ(m.is_identity(), FALSE);

    TestMatrix copy;
    ASSERT_TRUE(m.clone_matrix(copy));
    ASSERT_FALSE(copy.empty());
    EXPECT_NE(copy.native_handle(), m.native_handle());
    // The clone carries the factor of 2 as well: 3 x 2 = 6.
    EXPECT_FLOAT_EQ(copy.map({3, 4}).X, 6);

    // A failed read returns 0 and records the failure.
    TestMatrix empty;
    EXPECT_EQ(empty.is_identity(), FALSE);
    EXPECT_EQ(last_gdip_status(), InvalidParameter);
}

TEST(GdipObjectModel, MovingHandsOverTheNativeObjectOnce) {
    TestMatrix a;
    ASSERT_TRUE(a.create());
    // The address is kept because a is empty after the move; comparing it shows that the same
    // native object travels from a to b to c and is not copied.
    void* native = a.native_handle();

    TestMatrix b(std::move(a));
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(b.native_handle(), native);

    TestMatrix c;
    ASSERT_TRUE(c.create());
    c = std::move(b); // c's own matrix is deleted, b's moves in
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(c.native_handle(), native);
    EXPECT_TRUE(c.delete_matrix()) << "the moved matrix is still alive";
}

TEST(GdipObjectModel, BorrowingLendsWithoutDeleting) {
    TestMatrix owner;
    ASSERT_TRUE(owner.create_elements(1, 0, 0, 1, 5, 0));
    {
        // The borrower sees the same native matrix, so (1, 1) maps to 1 + 5 = 6 through either.
        // The inner block ends its life before the owner is used again.
        GdipBorrowed<TestMatrix> lent(owner);
        EXPECT_EQ(lent->native_handle(), owner.native_handle());
        EXPECT_FLOAT_EQ(lent->map({1, 1}).X, 6);
    }
    EXPECT_FLOAT_EQ(owner.map({1, 1}).X, 6) << "the owner's matrix survives the borrower";
    EXPECT_TRUE(owner.delete_matrix());
}

// The start-up workers call wrappers while the user-interface thread draws: a status one thread stored
// is never the one another thread reads back.
TEST(GdipObjectModel, EachThreadKeepsItsOwnLastStatus) {
    // A failed read puts a known failure on this thread before the worker starts, so a status
    // leaking in either direction would be visible.
    TestMatrix unmade;
    EXPECT_EQ(unmade.is_identity(), FALSE);
    ASSERT_EQ(last_gdip_status(), InvalidParameter);

    // The promises force one order: the worker succeeds, this thread checks, the worker fails,
    // this thread succeeds, the worker checks. Without them the calls could run in an order that
    // hides a shared status.
    std::promise<void> worker_succeeded, main_checked, worker_failed, main_succeeded;
    GpStatus worker_at_start = GenericError, worker_at_end = GenericError;
    std::thread worker([&] {
        // Read before the worker makes any wrapper call, so it shows the status a new thread
        // starts with.
        worker_at_start = last_gdip_status();
        TestMatrix m;
        EXPECT_TRUE(m.create());
        worker_succeeded.set_value();
        main_checked.get_future().wait();
        TestBitmap failed;
        EXPECT_FALSE(failed.create(0, 0));
        worker_failed.set_value();
        main_succeeded.get_future().wait();
        worker_at_end = last_gdip_status();
    });
    worker_succeeded.get_future().wait();
    // This must stay an EXPECT: a failing ASSERT would return while the worker is still joinable,
    // and destroying such a thread object ends the program.
    EXPECT_EQ(last_gdip_status(), InvalidParameter) << "the worker's success reached this thread";
    main_checked.set_value();
    worker_failed.get_future().wait();
    TestMatrix made;
    EXPECT_TRUE(made.create());
    main_succeeded.set_value();
    // The worker writes both status variables, so they may only be read after the join.
    worker.join();
    EXPECT_EQ(worker_at_start, Ok) << "a new thread starts with no failure of another's";
    EXPECT_EQ(worker_at_end, InvalidParameter) << "this thread's success reached the worker";
    EXPECT_EQ(last_gdip_status(), Ok);
}

TEST(GdipObjectModel, TransformAboutAPointKeepsThePointFixed) {
    // The matrix starts as a translation by (3, 0). Prepended, the scale about (10, 10) acts first, so
    // (10, 10) only takes the translation; appended, it acts last, so whatever lands on (10, 10) stays.
    const struct {
        // With the last row: (8, 10) is moved to (11, 10), one unit right of the centre, and the
        // scale of 2 makes that two units, giving (12, 10).
        std::optional<MatrixOrder> order;
        PointF in, out;
    } cases[] = {
        {std::nullopt, {10, 10}, {13, 10}},
        {MatrixOrderPrepend, {10, 10}, {13, 10}},
        {MatrixOrderAppend, {7, 10}, {10, 10}},
        {MatrixOrderAppend, {8, 10}, {12, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order ? static_cast<int>(*c.order) : -1);
        TestMatrix m;
        ASSERT_TRUE(m.create_elements(1, 0, 0, 1, 3, 0));
        ASSERT_TRUE(m.scale_at(2, 2, {10, 10}, c.order));
        const PointF p = m.map(c.in);
        EXPECT_FLOAT_EQ(p.X, c.out.X);
        EXPECT_FLOAT_EQ(p.Y, c.out.Y);
    }
}

TEST(TextConversion, AnsiToUtf16) {
    // Null gives no bytes at all, while an empty string still gives its two-byte terminator. Each
    // unit is stored low byte first.
    EXPECT_TRUE(ansi_to_utf16(nullptr).empty());
    EXPECT_EQ(ansi_to_utf16(""), (std::vector<uint8_t>{0, 0}));
    EXPECT_EQ(ansi_to_utf16("abc"), (std::vector<uint8_t>{0x61, 0, 0x62, 0, 0x63, 0, 0, 0}));
    // "中文" in code page 936 (sources are compiled to it): U+4E2D U+6587.
    EXPECT_EQ(ansi_to_utf16("中文"), (std::vector<uint8_t>{0x2D, 0x4E, 0x87, 0x65, 0, 0}));
}

TEST(TextConversion, Utf16RoundTripsAndIsAlwaysTerminated) {
    EXPECT_EQ(utf16_to_ansi(L"abc"), "abc");
    EXPECT_EQ(utf16_to_ansi(L""), "");
    EXPECT_EQ(utf16_to_ansi(nullptr), "");
    const std::vector<uint8_t> bytes = ansi_to_utf16("中文 abc");
    EXPECT_EQ(utf16_to_ansi(utf16_from_bytes(bytes).c_str()), "中文 abc");
    // A byte array without a terminator (or with an odd byte) is cut, never read past.
    EXPECT_EQ(utf16_from_bytes({0x61, 0, 0x62}), L"a");
    // Reading stops at the first zero unit, so the bytes after it are ignored even though they
    // form a full character.
    EXPECT_EQ(utf16_from_bytes({0x61, 0, 0, 0, 0x62, 0}), L"a");
    EXPECT_EQ(utf16_from_bytes({}), L"");
}

TEST(GuidConversion, TextAndBack) {
    const GUID png = text_to_guid("{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}");
    // Data1 is the first group of the text and Data4[7] its last two digits, so these checks cover
    // both ends of the parse.
    EXPECT_EQ(png.Data1, 0xB96B3CAFu);
    EXPECT_EQ(png.Data4[7], 0x2E);
    EXPECT_EQ(guid_to_text(png), "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}");
    // Lower-case input parses; output is always upper-case.
    EXPECT_EQ(guid_to_text(text_to_guid("{b96b3caf-0728-11d3-9d7b-0000f81ef32e}")),
              "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}");

    const GUID zero{};
    EXPECT_EQ(guid_to_text(zero), "{00000000-0000-0000-0000-000000000000}");
    // Text that is empty, cut short or without its braces yields the all-zero GUID, which is the
    // only sign of failure checked here.
    for (const char* bad : {"", "abc", "{B96B3CAF-0728-11D3-9D7B}", "B96B3CAF-0728-11D3-9D7B-0000F81EF32E"}) {
        SCOPED_TRACE(bad);
        const GUID g = text_to_guid(bad);
        EXPECT_EQ(std::memcmp(&g, &zero, sizeof g), 0);
    }
}

TEST(LateBinding, RecognisesUnimplementedStubs) {
    // The check receives a pointer and no length, so a row must hold as many bytes as the check
    // reads before it decides. The first two rows differ only in the padding at the front, which
    // must not affect the answer.
    const struct {
        std::vector<uint8_t> code;
        bool stub;
    } cases[] = {
        // nop padding, sub esp,12; mov [esp+4],imm32; mov [esp],imm32; call
        {{0x90, 0x90, 0x90, 0x83, 0xEC, 0x0C, 0xC7, 0x44, 0x24, 0x04, 1,
          2,    3,    4,    0xC7, 0x04, 0x24, 5,    6,    7,    8,    0xE8},
         true},
        {{0x83, 0xEC, 0x0C, 0xC7, 0x44, 0x24, 0x04, 1, 2, 3, 4, 0xC7, 0x04, 0x24, 5, 6, 7, 8, 0xE8}, true},
        // an ordinary prologue
        {{0x55, 0x89, 0xE5, 0x53, 0x83, 0xE4, 0xF0, 0x83, 0xEC, 0x20, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        // the first half of the stub only
        {{0x83, 0xEC, 0x0C, 0xC7, 0x44, 0x24, 0x04, 1, 2, 3, 4, 0x90, 0x90, 0x90, 0, 0, 0, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(is_unimplemented_stub(c.code.data()), c.stub);
    EXPECT_FALSE(is_unimplemented_stub(nullptr));
    // A real, working export must not be taken for a stub.
    EXPECT_FALSE(
        is_unimplemented_stub(reinterpret_cast<const void*>(gdiplus_function_address("GdipCreateMatrix"))));
}

TEST(LateBinding, ResolvesExportsAndReportsMissingOnesAsNull) {
    EXPECT_NE(gdiplus_function_address("GdipCreateMatrix"), nullptr);
    EXPECT_EQ(gdiplus_function_address("GdipNoSuchFunction"), nullptr);
    using Fn = decltype(&GdipCreateMatrix);
    // Fn is the exact pointer type of the declared function, calling convention included, so the
    // call by name passes its arguments just as a direct call would.
    GpMatrix* m = nullptr;
    EXPECT_EQ(call_gdiplus_function<Fn>("GdipCreateMatrix", &m), Ok);
    // The matrix was made through the looked-up address and is freed by the directly linked
    // function, which works because both belong to the same library.
    EXPECT_EQ(GdipDeleteMatrix(m), Ok);
    // A missing export comes back as a status and not as a call through a null pointer, so callers
    // can treat it like any other failed operation.
    EXPECT_EQ(call_gdiplus_function<Fn>("GdipNoSuchFunction", &m), NotImplemented);
}

} // namespace
