/*
 * Checks the values CXTPResourceImages reads from INI text, the images it loads and caches, its
 * draw buffer and its load notifications. The fixture gives each test a fresh object filled from
 * the TEST.INI of the running executable, so the literals expected here must match that INI. Some
 * tests then replace the content through LoadIni, SetHandle or ParseIniText. The last test is
 * different: it works on the shared object behind the DAVIni functions and has to put it back
 * afterwards.
 */
#include <gtest/gtest.h>

#include "toolkit/foundation/CXTPNotifyConnection.h"
#include "toolkit/foundation/CXTPNotifySink.h"
#include "toolkit/foundation/CXTPNotifySinkClassDelegate.h"
#include "toolkit/foundation/CXTPResourceImage.h"
#include "toolkit/foundation/CXTPResourceImages.h"

namespace {

class CXTPResourceImagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pImages = new CXTPResourceImages;
        // If this assertion fails, the test body is skipped but TearDown still runs, so the object
        // is released either way.
        ASSERT_TRUE(m_pImages->SetHandle(::GetModuleHandleW(nullptr), L"TEST.INI"));
    }
    void TearDown() override { m_pImages->InternalRelease(); }

    CXTPResourceImages* m_pImages = nullptr;
};

struct ColorCase
{
    LPCWSTR lpszSection;
    LPCWSTR lpszKey;
    COLORREF clrExpected;
};

// Keeps the codes in order of arrival, so a test can check both how many notifications came and
// which.
class StyleListener
{
public:
    void OnStyle(DWORD dwCode, WPARAM, LPARAM) { m_nCodes.push_back(dwCode); }
    std::vector<DWORD> m_nCodes;
};

} // namespace

TEST_F(CXTPResourceImagesTest, ColourValues)
{
    // The default differs from every value the INI entries give, so a fallback is told apart from
    // a parsed colour. It is expected only where the key or section is missing: "None" and "Two"
    // exist and give -1 and black instead. 300 becomes 300 - 256 = 44.
    const COLORREF clrDef = RGB(1, 1, 1);
    const ColorCase cases[] = {
        {L"Colors", L"Back", RGB(44, 0, 0)}, // 300 taken modulo 256
        {L"Colors", L"None", COLORREF(-1)},  {L"Colors", L"Two", RGB(0, 0, 0)}, // unparsable
        {L"colors", L"TEXT", RGB(1, 2, 3)}, // case-insensitive
        {L"Colors", L"Missing", clrDef},     {L"NoSection", L"Back", clrDef},
    };
    for (const ColorCase& c : cases)
        EXPECT_EQ(c.clrExpected, m_pImages->GetImageColor(c.lpszSection, c.lpszKey, clrDef)) << c.lpszKey;
}

TEST_F(CXTPResourceImagesTest, OtherValueKinds)
{
    EXPECT_EQ(CRect(1, 2, 3, 4), m_pImages->GetImageRect(L"Metrics", L"Margins", CRect(9, 9, 9, 9)));
    // A value that is present but unusable gives zeros; the caller's default is returned only for
    // an absent key. BadSize follows the same rule.
    EXPECT_EQ(CRect(0, 0, 0, 0), m_pImages->GetImageRect(L"Metrics", L"BadRect", CRect(9, 9, 9, 9)));
    EXPECT_EQ(CRect(9, 9, 9, 9), m_pImages->GetImageRect(L"Metrics", L"Nothing", CRect(9, 9, 9, 9)));
    EXPECT_EQ(CSize(16, 15), m_pImages->GetImageSize(L"Metrics", L"Size", CSize(5, 5)));
    EXPECT_EQ(CSize(0, 0), m_pImages->GetImageSize(L"Metrics", L"BadSize", CSize(5, 5)));
    EXPECT_EQ(42, m_pImages->GetImageInt(L"Metrics", L"Count", 0));
    EXPECT_EQ(-3, m_pImages->GetImageInt(L"Metrics", L"Nothing", -3));
    EXPECT_EQ(CString(L"abc def"), m_pImages->GetImageString(L"Metrics", L"Word", L"x"));
    EXPECT_EQ(CString(L"x"), m_pImages->GetImageString(L"Metrics", L"Nothing", L"x"));
}

TEST_F(CXTPResourceImagesTest, LinesThatAreNotValues)
{
    // Before any section, without a key or without '=': ignored.
    EXPECT_EQ(CString(), m_pImages->GetImageValue(L"", L"Orphan"));
    EXPECT_EQ(CString(), m_pImages->GetImageValue(L"Metrics", L""));
    EXPECT_EQ(CString(), m_pImages->GetImageValue(L"Metrics", L"NoEquals"));
    // A comment after the value is cut; lower-case names set the premultiply flag.
    EXPECT_EQ(CString(L"1"), m_pImages->GetImageValue(L"Global", L"PremultiplyImages"));
    EXPECT_TRUE(m_pImages->IsPremultiplyImages());
    // The last line has no carriage return and still counts.
    EXPECT_EQ(7, m_pImages->GetImageInt(L"Last", L"Tail", 0));
}

TEST_F(CXTPResourceImagesTest, ParsesTextWithoutLineEndOrSections)
{
    // A lone carriage return ends the section line, the spaces around '=' are dropped, and the
    // last line needs no ending.
    const char text[] = "[A]\rK=1\r\nL = 2";
    // A failed load drops the values read in SetUp, so the numbers found below can come only from
    // the parsed text.
    m_pImages->LoadIni(L"MISSING.INI");
    EXPECT_FALSE(m_pImages->IsValid());
    // The parser is given a length, and the minus one keeps the literal's terminating null out of
    // the text.
    m_pImages->ParseIniText(text, sizeof(text) - 1);
    EXPECT_EQ(1, m_pImages->GetImageInt(L"a", L"k", 0));
    EXPECT_EQ(2, m_pImages->GetImageInt(L"A", L"L", 0));
    // K stands before any section here, so it isn't stored, not even under the empty section name,
    // and the default 0 comes back.
    m_pImages->ParseIniText("K=3\r\n", 5);
    EXPECT_EQ(0, m_pImages->GetImageInt(L"", L"K", 0));
}

TEST_F(CXTPResourceImagesTest, HashOfSectionAndKey)
{
    // h = h * 33 + upper-case character, over "Ab" then "c".
    const UINT nExpected = ((static_cast<UINT>('A') * 33) + 'B') * 33 + 'C';
    // In numbers: 65 * 33 + 66 = 2211, then 2211 * 33 + 67 = 73030. Nothing separates section from
    // key, so "a" with "bC" works out to the same value.
    EXPECT_EQ(nExpected, CXTPResourceImages::HashKey(L"ab", L"C"));
}

TEST_F(CXTPResourceImagesTest, MissingIniAndSecondIni)
{
    EXPECT_FALSE(m_pImages->LoadIni(L"NO.SUCH.INI"));
    // The name is kept although the load failed, with its dots turned into underscores.
    EXPECT_EQ(CString(L"NO_SUCH_INI"), m_pImages->GetIniName());
    EXPECT_FALSE(m_pImages->IsValid());
    // Count was 42 after SetUp; the failed load has removed it, so the default is returned.
    EXPECT_EQ(5, m_pImages->GetImageInt(L"Metrics", L"Count", 5));

    EXPECT_TRUE(m_pImages->SetHandle(::GetModuleHandleW(nullptr), L"TEST.INI", L"TEST2.INI"));
    EXPECT_EQ(42, m_pImages->GetImageInt(L"Metrics", L"Count", 0));
    EXPECT_EQ(9, m_pImages->GetImageInt(L"Second", L"Value", 0));
    // An absent second INI doesn't make the call fail; the first one decides the result.
    EXPECT_TRUE(m_pImages->SetHandle(::GetModuleHandleW(nullptr), L"TEST.INI", L"ABSENT.INI"));
}

TEST_F(CXTPResourceImagesTest, LoadsCachedImagesByNameOrAlias)
{
    CXTPResourceImage* pImage = m_pImages->LoadImage(L"FoundationStyle.png");
    ASSERT_NE(nullptr, pImage);
    // The same pointer comes back, so the second call is served from the cache.
    EXPECT_EQ(pImage, m_pImages->LoadImage(L"FoundationStyle.png"));
    EXPECT_EQ(CSize(30, 60), pImage->GetExtent());
    EXPECT_TRUE(pImage->IsAlphaImage());
    // Premultiplied at load: the half-transparent blue state holds 128.
    EXPECT_TRUE(pImage->IsPremultiplied());
    const DWORD dwBlue = pImage->GetPixels()[0]; // bottom row
    EXPECT_EQ(0x80u, dwBlue >> 24);
    // Full blue at alpha 128 is stored as 128; without premultiplying, this byte would be 0xFF.
    EXPECT_EQ(0x80u, dwBlue & 0xFF);

    CXTPResourceImage* pAlias = m_pImages->LoadImage(L"Alias");
    ASSERT_NE(nullptr, pAlias);
    EXPECT_EQ(CSize(30, 60), pAlias->GetExtent());
    EXPECT_EQ(nullptr, m_pImages->LoadImage(L"Absent.png"));
    EXPECT_EQ(nullptr, m_pImages->LoadImage(nullptr));
}

TEST_F(CXTPResourceImagesTest, DrawBufferGrowsToPowersOfTwo)
{
    LPDWORD pBits = nullptr;
    int nSide = 0;
    HBITMAP hFirst = m_pImages->GetDrawBuffer(33, 10, &pBits, &nSide);
    ASSERT_NE(nullptr, hFirst);
    EXPECT_EQ(64, nSide);
    EXPECT_NE(nullptr, pBits);
    // The buffer is square, with a side that is the larger dimension rounded up to a power of two:
    // 33 gives 64. A 16 x 64 request still fits, so the same bitmap is returned, while 65 forces
    // 128.
    EXPECT_EQ(hFirst, m_pImages->GetDrawBuffer(16, 64, &pBits, &nSide));
    m_pImages->GetDrawBuffer(65, 3, &pBits, &nSide);
    EXPECT_EQ(128, nSide);
}

TEST_F(CXTPResourceImagesTest, ListenersHearEveryLoadOnceTheConnectionExists)
{
    m_pImages->LoadIni(L"TEST.INI"); // no connection yet: nothing to send
    StyleListener listener;
    CXTPNotifySink sink;
    sink.Advise(m_pImages->GetConnection(), CXTPResourceImages::xtpNotifyStyleLoaded,
                new CXTPNotifySinkClassDelegate<StyleListener>(&listener, &StyleListener::OnStyle));
    m_pImages->LoadIni(L"TEST.INI");
    m_pImages->LoadIni(L"NONE.INI");
    // Two codes for three loads: the one before GetConnection was not sent, and NONE.INI is
    // announced just as TEST.INI is.
    EXPECT_EQ((std::vector<DWORD>{10575, 10575}), listener.m_nCodes);
    // The delegate points at the local listener while m_pImages lives on until TearDown, so the
    // subscription ends here.
    sink.UnadviseAll();
}

TEST(DAVIniTest, DefaultsUntilANamedIniIsLoaded)
{
    CXTPResourceImages* pImages = DAVGetResourceImages();
    // Made with the default INI: no name, so every value is the default.
    pImages->LoadIni(nullptr);
    EXPECT_TRUE(pImages->GetIniName().IsEmpty());
    EXPECT_EQ(5, DAVIniInt(L"Metrics", L"Count", 5));

    pImages->LoadIni(L"TEST.INI");
    EXPECT_EQ(42, DAVIniInt(L"Metrics", L"Count", 5));
    EXPECT_EQ(RGB(44, 0, 0), DAVIniColor(L"Colors", L"Back", 0));
    EXPECT_EQ(CRect(1, 2, 3, 4), DAVIniRect(L"Metrics", L"Margins", CRect()));
    EXPECT_EQ(CSize(16, 15), DAVIniSize(L"Metrics", L"Size", CSize()));
    EXPECT_EQ(CString(L"abc def"), DAVIniString(L"Metrics", L"Word", L""));
    // The object is shared by the whole process; clearing it lets later tests see defaults again.
    pImages->LoadIni(nullptr);
}
