/*
 * Stores image managers in an archive, on the clipboard and in an INI file, loads them again and
 * compares the result by bytes or by drawn pixels. One helper builds the expected archive bytes by
 * hand, so the format itself is pinned down and not just the round trip. Two others fill a manager
 * with a fixed sample and check that sample after loading. Damaged or foreign data must add no
 * icon set, and ids for new icons must continue after the highest one stored.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/classlib/AfxOle.h"
#include "platform/classlib/CArchiveException.h"
#include "platform/classlib/COleDataObject.h"
#include "platform/classlib/CWnd.h"
#include "tests/support/MemoryPicture.h"
#include "tests/toolkit/foundation/ImageTestSupport.h"
#include "tests/toolkit/foundation/PropExchangeTestSupport.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPPropExchangeIniFile.h"
#include "toolkit/foundation/CXTPPropExchangeSection.h"

namespace {
// The archive form of one set: id 5, one icon of width 1 holding a 1 x 1
// opaque pixel, with the check text given.
Bytes OneSetArchive(const wchar_t* pszCheckSum)
{
    Bytes bytes = {0x01, 0x00}; // one set (compact count)
    Append(bytes, Le32(5)); // Id
    // This is how the class library stores a wide string: a three byte marker, then the length in
    // characters, not bytes. One length byte is enough for the 21 characters used here.
    Append(bytes, {0xFF, 0xFE, 0xFF, BYTE(std::wcslen(pszCheckSum))});
    for (const wchar_t* p = pszCheckSum; *p; p++)
        Append(bytes, {BYTE(*p), BYTE(*p >> 8)}); // CheckSum
    Append(bytes, {0x01, 0x00}); // one icon
    Append(bytes, Le32(1)); // Width
    Append(bytes, Le32(1)); // Data: height
    Append(bytes, Le32(42)); // schema
    Append(bytes, AlphaRecord({{3, 2, 1, 255}})); // colour DIB, premultiplied
    // One zero for the mask and two for each of the four empty pictures: 1 + 4 * 2 = 9.
    for (int i = 0; i < 9; i++)
        Append(bytes, Le32(0)); // mask, then four empty pictures
    return bytes;
}

// The sample mixes an alpha bitmap with a masked icon, gives one command two widths, and uses an
// id above the first custom id, 68267, so that loading has to move the id counter.
void FillSample(CXTPImageManager& manager)
{
    // Pixels are given as blue, green, red, alpha, so this is opaque red.
    CXTPImageManagerIconImage red(MakeSolidAlphaBitmap(16, 16, {0, 0, 255, 255}));
    CXTPImageManagerIconImage masked(
        MakeMaskedIcon(32, 32, [](int x, int) { return x < 16 ? RGB(0, 128, 0) : COLORREF(-1); }), TRUE);
    CXTPImageManagerIconImage hot(MakeSolidAlphaBitmap(16, 16, {255, 0, 0, 128}));
    manager.SetIcon(red, 1);
    manager.SetIcon(masked, 1);
    manager.SetIcon(red, 70000);
    // The hot picture has to follow the normal one: SetIcon refuses a state picture for a command
    // that has no icon set yet.
    manager.SetIcon(hot, 70000, CSize(16, 16), CXTPImageManager::xtpImageHot);
}

COLORREF DrawnPixel(CXTPImageManager& manager, UINT nCommand, int nWidth, int x, int y, int nState = 0)
{
    CXTPImageManagerIcon* pIcon = manager.GetImage(nCommand, nWidth);
    if (pIcon == nullptr)
        return COLORREF(-1);
    MemoryPicture pic(32, 32);
    // Draws the picture of the given state directly, so the result does not depend on how Draw
    // would choose one.
    pIcon->DrawImage(&pic.m_dc, CPoint(0, 0), pIcon->GetIcon(nState));
    return pic.m_dc.GetPixel(x, y);
}

void ExpectSample(CXTPImageManager& manager)
{
    // A failed ASSERT leaves this helper but not the calling test.
    ASSERT_EQ(manager.GetImages()->GetCount(), 2);
    EXPECT_TRUE(manager.Lookup(1, 16));
    EXPECT_TRUE(manager.Lookup(1, 32));
    EXPECT_EQ(DrawnPixel(manager, 1, 16, 5, 5), RGB(255, 0, 0));
    EXPECT_EQ(DrawnPixel(manager, 1, 32, 5, 5), RGB(0, 128, 0));
    EXPECT_EQ(DrawnPixel(manager, 1, 32, 25, 5), RGB(255, 255, 255));
    // Blue at alpha 128 over white: red and green keep 255 - 128 = 127, and blue is 128 + 127 =
    // 255.
    EXPECT_EQ(DrawnPixel(manager, 70000, 16, 5, 5, CXTPImageManager::xtpImageHot), RGB(127, 127, 255));
}

} // namespace

TEST(CXTPImageManagerPersistTest, ArchiveFormIsWrittenByteForByte)
{
    CXTPImageManager manager;
    CXTPImageManagerIconImage pixel(MakeSolidAlphaBitmap(1, 1, {3, 2, 1, 255}));
    ASSERT_TRUE(manager.SetIcon(pixel, 5));
    const Bytes bytes = StoreBytes([&](CArchive& ar) { manager.Serialize(ar); });
    // Comparing with bytes built by hand catches a format change that storing and loading would
    // both follow.
    EXPECT_EQ(bytes, OneSetArchive(L"CXTPImageManagerIcons"));

    CXTPImageManager loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_NE(loaded.GetImage(5, 1), nullptr);
    EXPECT_EQ(loaded.GetImage(5, 1)->GetHeight(), 1);
    EXPECT_EQ(DrawnPixel(loaded, 5, 1, 0, 0), RGB(1, 2, 3));
}

TEST(CXTPImageManagerPersistTest, ManagerRoundTripsThroughAnArchive)
{
    CXTPImageManager manager;
    FillSample(manager);
    const Bytes bytes = StoreBytes([&](CArchive& ar) { manager.Serialize(ar); });
    // Storing changes the manager too, not just loading.
    EXPECT_EQ(manager.GetNextCustomID(), 70000u); // raised by the stored id

    CXTPImageManager loaded;
    CXTPImageManagerIconImage stale(MakeSolidAlphaBitmap(8, 8, {1, 1, 1, 255}));
    loaded.SetIcon(stale, 99);
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetIconSet(99), nullptr); // loading starts from nothing
    ExpectSample(loaded);
    EXPECT_EQ(loaded.GetNextCustomID(), 70000u);
    // The counter holds the last id in use, and AddCustomIcon moves it on before using it: 70000
    // gives 70001.
    EXPECT_EQ(loaded.AddCustomIcon(stale), 70001u);
}

TEST(CXTPImageManagerPersistTest, AnotherCheckSumIsABadClass)
{
    CXTPImageManager manager;
    int nCause = -1;
    try {
        // The text differs in its last letter but not in length, so the rest of the record still
        // lines up and the comparison of the text alone has to reject it.
        LoadBytes(OneSetArchive(L"CXTPImageManagerIconz"), [&](CArchive& ar) { manager.Serialize(ar); });
    } catch (CArchiveException* e) {
        nCause = e->m_cause;
        // The exception is thrown as a pointer, so the handler has to free it.
        e->Delete();
    }
    EXPECT_EQ(nCause, CArchiveException::badClass);
    // The id stands before the check text in the archive, so it has been read by the time loading
    // fails, and still no set may remain.
    EXPECT_EQ(manager.GetIconSet(5), nullptr);
}

TEST(CXTPImageManagerPersistTest, IconSetsTravelThroughTheClipboard)
{
    ASSERT_TRUE(AfxOleInit());
    // The clipboard needs a real owner window: after OpenClipboard with no window, EmptyClipboard
    // leaves it without an owner and SetClipboardData fails.
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
    CXTPImageManager manager;
    FillSample(manager);
    const UINT cf = CXTPImageManager::GetClipboardFormat();
    WCHAR szName[64] = {};
    ::GetClipboardFormatNameW(cf, szName, 64);
    EXPECT_STREQ(szName, L"Drovel ToolBar Image");

    ASSERT_TRUE(::OpenClipboard(owner.m_hWnd));
    ::EmptyClipboard();
    // CopyToClipboard expects the clipboard to be open and emptied already; the caller also closes
    // it.
    manager.CopyToClipboard(1);
    ::CloseClipboard();
    const Bytes expected = StoreBytes([&](CArchive& ar) { manager.SerializeIconSet(1, ar); });
    EXPECT_EQ(ReadClipboardBlock(cf), expected);

    // One set's exchange without the set count and "Id".
    CXTPImageManager single;
    CXTPImageManagerIconImage pixel(MakeSolidAlphaBitmap(1, 1, {3, 2, 1, 255}));
    ASSERT_TRUE(single.SetIcon(pixel, 5));
    ASSERT_TRUE(::OpenClipboard(owner.m_hWnd));
    ::EmptyClipboard();
    single.CopyToClipboard(5);
    ::CloseClipboard();
    const Bytes whole = OneSetArchive(L"CXTPImageManagerIcons");
    // Skips the first 6 bytes: 2 for the set count and 4 for the id.
    EXPECT_EQ(ReadClipboardBlock(cf), Bytes(whole.begin() + 6, whole.end()));

    ASSERT_TRUE(::OpenClipboard(owner.m_hWnd));
    ::EmptyClipboard();
    // The one pixel set has replaced the sample on the clipboard, so it is copied again for the
    // paste.
    manager.CopyToClipboard(1);
    ::CloseClipboard();

    CXTPImageManager target;
    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    // Pasting does not restore the old command 1; the set gets the next custom id of the target,
    // the first one for a new manager.
    const UINT nCommand = target.PasteFromClipboard(&data);
    EXPECT_EQ(nCommand, 68267u);
    EXPECT_EQ(DrawnPixel(target, nCommand, 16, 5, 5), RGB(255, 0, 0));
    EXPECT_EQ(DrawnPixel(target, nCommand, 32, 5, 5), RGB(0, 128, 0));
    data.Release();

    // Junk answers 0, adds nothing and uses up an id.
    ASSERT_TRUE(::OpenClipboard(owner.m_hWnd));
    ::EmptyClipboard();
    // The 7 bytes are two for the count, four letters and the closing zero of the literal. The
    // system owns the block once SetClipboardData accepts it, so it is not freed here.
    HGLOBAL hJunk = ::GlobalAlloc(GMEM_MOVEABLE, 7);
    std::memcpy(::GlobalLock(hJunk), "\x01\x00junk", 7);
    ::GlobalUnlock(hJunk);
    ::SetClipboardData(cf, hJunk);
    ::CloseClipboard();
    COleDataObject junk;
    ASSERT_TRUE(junk.AttachClipboard());
    EXPECT_EQ(target.PasteFromClipboard(&junk), 0u);
    EXPECT_EQ(target.GetIconSet(nCommand + 1), nullptr);
    EXPECT_EQ(target.GetNextCustomID(), nCommand + 1);
    junk.Release();

    // Without the format: 0, and no id is used.
    ASSERT_TRUE(::OpenClipboard(owner.m_hWnd));
    ::EmptyClipboard();
    ::CloseClipboard();
    COleDataObject empty;
    ASSERT_TRUE(empty.AttachClipboard());
    EXPECT_EQ(target.PasteFromClipboard(&empty), 0u);
    EXPECT_EQ(target.GetNextCustomID(), nCommand + 1);
}

TEST(CXTPImageManagerPersistTest, StoredCountsBeyondTheSetsPresentEndAtTheLastOne)
{
    WCHAR szTemp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, szTemp);
    // A file left by an interrupted run would mix its entries with the new ones, so it is deleted
    // first.
    const CString strFile = CString(szTemp) + L"PantelloIconCounts.ini";
    ::DeleteFileW(strFile);
    CXTPImageManager manager;
    FillSample(manager);
    {
        // FALSE stores and TRUE, further down, loads. The block closes the exchange before the
        // counts are overwritten.
        CXTPPropExchangeIniFile* pPX = new CXTPPropExchangeIniFile(FALSE, nullptr, L"Icons");
        pPX->AssignFile(strFile);
        CXTPPropExchangeSection px(pPX);
        manager.DoPropExchange(px);
    }
    // Counts no settings file of the program holds: the loops end at the
    // first set or icon that is not there.
    ::WritePrivateProfileStringW(L"Icons", L"Count", L"2147483647", strFile);
    ::WritePrivateProfileStringW(L"Icons\\IconSet0", L"Count", L"2147483647", strFile);
    CXTPImageManager loaded;
    {
        CXTPPropExchangeIniFile* pPX = new CXTPPropExchangeIniFile(TRUE, nullptr, L"Icons");
        pPX->AssignFile(strFile);
        CXTPPropExchangeSection px(pPX);
        loaded.DoPropExchange(px);
    }
    // The sample must come back unchanged, with two sets, although both stored counts are the
    // largest int.
    ExpectSample(loaded);
    ::DeleteFileW(strFile);
}
