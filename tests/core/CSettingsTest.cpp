/*
 * Checks that settings survive a write and read through the registry, and that a value of another
 * type yields the caller's default. Some values are read or written with the registry functions
 * directly, so that the storage format is tested too and not just that CSettings agrees with
 * itself.
 */
#include <gtest/gtest.h>

#include "core/CSettings.h"

namespace {

const wchar_t kSection[] = L"CoreSettingsTest";

class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override { Delete(); }
    void TearDown() override { Delete(); }
    // Runs before each test as well as after, so values left by an interrupted run can't spoil the
    // defaults. The result is ignored because the key may not exist yet.
    static void Delete() { ::RegDeleteKeyW(HKEY_CURRENT_USER, CString(CSettings::kKey) + kSection); }
};

TEST_F(SettingsTest, ValuesRoundTripUnderTheProgramKey)
{
    EXPECT_EQ(17, CSettings::GetInt(kSection, L"Number", 17));
    EXPECT_EQ(L"fallback", CSettings::GetString(kSection, L"Text", L"fallback"));
    EXPECT_EQ(L"", CSettings::GetString(kSection, L"Text", nullptr));

    ASSERT_TRUE(CSettings::WriteInt(kSection, L"Number", -5));
    ASSERT_TRUE(CSettings::WriteString(kSection, L"Text", L"DejaVu Sans"));
    ASSERT_TRUE(CSettings::WriteString(kSection, L"Empty", nullptr));
    EXPECT_EQ(-5, CSettings::GetInt(kSection, L"Number", 17));
    EXPECT_EQ(L"DejaVu Sans", CSettings::GetString(kSection, L"Text", L"fallback"));
    // A null string is stored as an empty value, which counts as present, so the fallback isn't
    // used.
    EXPECT_EQ(L"", CSettings::GetString(kSection, L"Empty", L"fallback"));

    // The values are where other programs (and older versions) look for them.
    DWORD number = 0, size = sizeof(number);
    EXPECT_EQ(ERROR_SUCCESS, ::RegGetValueW(HKEY_CURRENT_USER, L"Software\\Halvoren\\Quorvix\\CoreSettingsTest",
                                            L"Number", RRF_RT_REG_DWORD, nullptr, &number, &size));
    // The registry holds the sign as a plain 32-bit pattern: -5 is stored as 0xFFFFFFFB.
    EXPECT_EQ(static_cast<DWORD>(-5), number);
    wchar_t text[32] = {};
    // The size is in bytes and is overwritten by each query, so it must be set again.
    size = sizeof(text);
    EXPECT_EQ(ERROR_SUCCESS, ::RegGetValueW(HKEY_CURRENT_USER, L"Software\\Halvoren\\Quorvix\\CoreSettingsTest",
                                            L"Text", RRF_RT_REG_SZ, nullptr, text, &size));
    EXPECT_STREQ(L"DejaVu Sans", text);
}

TEST_F(SettingsTest, AValueOfTheOtherTypeCountsAsAbsent)
{
    ASSERT_TRUE(CSettings::WriteInt(kSection, L"Number", 4));
    ASSERT_TRUE(CSettings::WriteString(kSection, L"Text", L"7"));
    EXPECT_EQ(3, CSettings::GetInt(kSection, L"Text", 3));
    EXPECT_EQ(L"x", CSettings::GetString(kSection, L"Number", L"x"));

    // A binary value of DWORD size is not a number either.
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              ::RegOpenKeyExW(HKEY_CURRENT_USER, CString(CSettings::kKey) + kSection, 0, KEY_WRITE, &key));
    const DWORD raw = 9;
    ::RegSetValueExW(key, L"Binary", 0, REG_BINARY, reinterpret_cast<const BYTE*>(&raw), sizeof(raw));
    ::RegCloseKey(key);
    EXPECT_EQ(1, CSettings::GetInt(kSection, L"Binary", 1));
}

} // namespace
