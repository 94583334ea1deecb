// Fails loudly when Wine runs without the Chinese code page: every text of the tool would be garbage.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

TEST(RunEnvironment, CodePagesAre936) {
    EXPECT_EQ(GetACP(), 936u) << "run Wine with LANG=zh_CN.UTF-8 (scripts/wine-env.sh does)";
    EXPECT_EQ(GetOEMCP(), 936u);
}

TEST(RunEnvironment, ChineseLiteralRoundTrips) {
    const std::string gbk = "添加"; // compiled to GBK bytes
    ASSERT_EQ(gbk, std::string("\xCC\xED\xBC\xD3"));
    wchar_t wide[8] = {};
    int n =
        MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, gbk.data(), static_cast<int>(gbk.size()), wide, 8);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(wide[0], L'\x6DFB');
    EXPECT_EQ(wide[1], L'\x52A0');
    char back[8] = {};
    int m = WideCharToMultiByte(CP_ACP, 0, wide, n, back, sizeof back, nullptr, nullptr);
    EXPECT_EQ(std::string(back, m), gbk);
}
