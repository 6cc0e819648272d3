/*
 * Creates fonts from equal and differing descriptions and checks that equal ones share one GDI
 * font, which lives until its last user lets go. Sharing shows as equal handles, lifetime through
 * GetObjectType, and the keys held through the cache's count. The last test uses a cache of its
 * own, so that it can destroy the cache while fonts still hold its entries.
 */
#include <gtest/gtest.h>

#include <memory>

#include "toolkit/foundation/CXTPFont.h"
#include "toolkit/foundation/CXTPFontCache.h"

namespace {

LOGFONT MakeLogFont(const wchar_t* lpszFace, int nHeight = -13)
{
    // Zeroed so that two descriptions differ only in the face and height passed in.
    LOGFONT lf = {};
    lf.lfHeight = nHeight;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    ::lstrcpynW(lf.lfFaceName, lpszFace, LF_FACESIZE);
    return lf;
}

BOOL IsLiveObject(HGDIOBJ hObject)
{
    return hObject != nullptr && ::GetObjectType(hObject) != 0;
}

// A font that takes an entry of a cache of the test's own.
class TestFont : public CXTPFont
{
public:
    // Makes SetReference callable from a test.
    void Take(CXTPCachedGdiObjectReferenceBase* pReference) { SetReference(pReference); }
};

} // namespace

TEST(CXTPFontTest, FaceNamesDifferingInCaseShareOneFont)
{
    // The count is taken as a base because this cache is shared with the other tests.
    const INT_PTR nBefore = DAVGetFontCache()->GetCount();
    const LOGFONT upper = MakeLogFont(L"DejaVu Sans");
    const LOGFONT lower = MakeLogFont(L"dejavu SANS");
    // Held by pointer so that each user can be ended separately within the test.
    auto first = std::make_unique<CXTPFont>();
    auto second = std::make_unique<CXTPFont>();
    ASSERT_TRUE(first->CreateFontIndirect(&upper));
    ASSERT_TRUE(second->CreateFontIndirect(&lower));
    HGDIOBJ hFont = first->GetSafeHandle();
    EXPECT_EQ(hFont, second->GetSafeHandle());
    EXPECT_EQ(first->GetDescriptor(), second->GetDescriptor());
    // The stored face name is in lower case, whichever spelling came first, which lets both
    // spellings match one key.
    EXPECT_STREQ(L"dejavu sans", static_cast<const XTPLOGFONTDESCRIPTOR*>(first->GetDescriptor())->lf.lfFaceName);
    EXPECT_EQ(nBefore + 1, DAVGetFontCache()->GetCount());

    LOGFONT read = {};
    EXPECT_EQ(int(sizeof(LOGFONT)), first->GetLogFont(&read));
    EXPECT_EQ(-13, read.lfHeight);

    // One user gone: still valid for the other.
    first.reset();
    EXPECT_TRUE(IsLiveObject(hFont));
    EXPECT_EQ(hFont, second->GetSafeHandle());
    // Both gone: the font is deleted and its key removed.
    second.reset();
    EXPECT_FALSE(IsLiveObject(hFont));
    EXPECT_EQ(nBefore, DAVGetFontCache()->GetCount());
}

TEST(CXTPFontTest, RecreatingTheSameFontKeepsItsHandle)
{
    const LOGFONT lf = MakeLogFont(L"DejaVu Sans", -20);
    CXTPFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    HGDIOBJ hFont = font.GetSafeHandle();
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    EXPECT_EQ(hFont, font.GetSafeHandle());
    EXPECT_TRUE(IsLiveObject(hFont));

    // The same description through CreateFont shares it too.
    CXTPFont other;
    // The arguments repeat the fields of lf, zeros included; only the case of the face differs.
    ASSERT_TRUE(other.CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"DEJAVU SANS"));
    EXPECT_EQ(hFont, other.GetSafeHandle());

    // A null description fails but still drops the font held before, so handle and descriptor
    // become null.
    EXPECT_FALSE(font.CreateFontIndirect(nullptr));
    EXPECT_EQ(nullptr, font.GetSafeHandle());
    EXPECT_EQ(nullptr, font.GetDescriptor());
    EXPECT_TRUE(IsLiveObject(hFont)); // the other user still holds it
    // Succeeds although font holds nothing by now.
    EXPECT_TRUE(font.DeleteObject());
}

TEST(CXTPFontTest, PointFontsAreMeasuredOnTheScreen)
{
    CXTPFont font;
    ASSERT_TRUE(font.CreatePointFont(120, L"DejaVu Sans"));
    LOGFONT lf = {};
    ASSERT_EQ(int(sizeof(LOGFONT)), font.GetLogFont(&lf));
    HDC hScreen = ::GetDC(nullptr);
    // Point sizes come in tenths, and an inch has 720 tenths of a point: at 96 dpi, 96 * 120 / 720
    // = 16, so lfHeight is -16.
    const int nExpected = -(::GetDeviceCaps(hScreen, LOGPIXELSY) * 120 / 720);
    ::ReleaseDC(nullptr, hScreen);
    EXPECT_EQ(nExpected, lf.lfHeight);
    EXPECT_EQ(DEFAULT_CHARSET, lf.lfCharSet);
}

TEST(CXTPFontTest, FontsOutliveTheirCache)
{
    auto cache = std::make_unique<CXTPFontCache>();
    const LOGFONT lf = MakeLogFont(L"DejaVu Sans", -31);
    TestFont font;
    font.Take(cache->Lookup(&lf));
    TestFont sharing;
    sharing.Take(cache->Lookup(&lf));
    HGDIOBJ hFont = font.GetSafeHandle();
    ASSERT_TRUE(IsLiveObject(hFont));
    EXPECT_EQ(hFont, sharing.GetSafeHandle());

    cache.reset(); // as at process exit: entries are left to their users
    EXPECT_TRUE(IsLiveObject(hFont));
    // With two users on the entry, the first DeleteObject only gives up a share; the second one
    // deletes the GDI font.
    EXPECT_TRUE(sharing.DeleteObject());
    EXPECT_TRUE(IsLiveObject(hFont));
    EXPECT_TRUE(font.DeleteObject());
    EXPECT_FALSE(IsLiveObject(hFont));
}
