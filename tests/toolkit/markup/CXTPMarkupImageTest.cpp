/*
 * Checks how the markup image element and the GDI+ image behind it find, size, draw and animate
 * pictures. A source string names a file, a resource or an icon number of the context's image
 * manager. The element loads its picture while it is measured, so sizes are read after a measure.
 * Animation runs on timers, whose messages the test thread has to pump. Truncated files, a thread
 * without a timer map and property data that is too short are tried as well.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestDib.h"
#include "tests/toolkit/foundation/ImageTestSupport.h"
#include "tests/toolkit/markup/MarkupRecordingDispatch.h"
#include "tests/toolkit/markup/TestImageSite.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/markup/CMarkupImageTimerMaps.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupDrawingContext.h"
#include "toolkit/markup/CXTPMarkupGdiPlus.h"
#include "toolkit/markup/CXTPMarkupGdiPlusImage.h"
#include "toolkit/markup/CXTPMarkupImage.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/DAVMarkup.h"

namespace {

// A 1 x 1 GIF of two frames, red then blue, with the given delays in
// hundredths of a second.
std::vector<BYTE> TwoFrameGif(WORD nDelay1, WORD nDelay2)
{
    std::vector<BYTE> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF};
    const WORD delays[] = {nDelay1, nDelay2};
    // LZW codes at 3 bits: clear, the colour index, end.
    const BYTE codes[] = {0x44, 0x4C};
    for (int i = 0; i < 2; ++i) {
        // The delay is stored low byte first: 5 is written as 5, 0 and 300 as 44, 1.
        gif.insert(gif.end(), {0x21, 0xF9, 4, 0x04, LOBYTE(delays[i]), HIBYTE(delays[i]), 0, 0});
        gif.insert(gif.end(), {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0});
        gif.insert(gif.end(), {2, 2, codes[i], 0x01, 0});
    }
    gif.push_back(0x3B);
    return gif;
}

// The 6 x 3 red PNG of the test resource, as a file.
std::vector<BYTE> RedPng()
{
    // A null module means the running program, so the PNG has to be linked into the test
    // executable.
    HRSRC hResource = ::FindResourceW(nullptr, MAKEINTRESOURCEW(201), L"PNG");
    const auto* pBytes = static_cast<const BYTE*>(::LockResource(::LoadResource(nullptr, hResource)));
    // The resource memory belongs to the module and must not be written to. The copy lets callers
    // cut it or change its bytes.
    return std::vector<BYTE>(pBytes, pBytes + ::SizeofResource(nullptr, hResource));
}

std::wstring FileUrl(const CString& strPath)
{
    // The path is appended as it is, with its backslashes and without escaping.
    return L"file://" + std::wstring(strPath.GetString());
}

// Pumps this thread's messages until the predicate holds or 30 s pass.
template <class F>
bool PumpUntil(F done)
{
    const ULONGLONG nEnd = ::GetTickCount64() + 30000;
    // The wait ends after 10 ms even without a message, so a predicate that changes on its own is
    // still noticed. Timer messages are delivered only by the dispatch in this loop, so an
    // animation test that merely slept would see no new frame.
    while (!done() && ::GetTickCount64() < nEnd) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
    }
    // Asks once more, so that a change brought by the last batch of messages counts even when the
    // time is up.
    return done();
}

// Gives each test a context with known icons and one image element that has no parent and no
// source yet.
class MarkupImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pContext = DAVMarkupCreateContext(nullptr, FALSE);
        // Icons 12 (20 x 20), 7 (100 x 50) and 8 (70000 x 1) of the context's own manager.
        auto* pManager = new CXTPImageManager();
        CXTPImageManagerIconImage square(MakeSolidAlphaBitmap(20, 20, {0, 0, 255, 255}));
        CXTPImageManagerIconImage wide(MakeSolidAlphaBitmap(100, 50, {0, 0, 255, 255}));
        CXTPImageManagerIconImage line(MakeSolidAlphaBitmap(70000, 1, {0, 0, 255, 255}));
        pManager->SetIcon(square, 12);
        pManager->SetIcon(wide, 7);
        pManager->SetIcon(line, 8);
        m_pContext->SetImageManager(pManager);
        // The context holds a reference of its own by now, so the creator's one is dropped.
        pManager->InternalRelease();
        m_pImage = static_cast<CXTPMarkupImage*>(m_pContext->CreateMarkupObject(CXTPMarkupImage::s_pMarkupType));
    }
    void TearDown() override
    {
        // The image goes before the context that created it.
        m_pImage->Release();
        DAVMarkupReleaseContext(&m_pContext);
    }

    SIZE Measure(SIZE szAvailable)
    {
        // Measuring needs no device handle, so the drawing context is made from the markup context
        // alone.
        CXTPMarkupDrawingContext dc(m_pContext);
        m_pImage->Measure(&dc, szAvailable);
        return m_pImage->GetDesiredSize();
    }

    CXTPMarkupContext* m_pContext = nullptr;
    CXTPMarkupImage* m_pImage = nullptr;
};

} // namespace

// One element is reused for all sources and both devices, so each row also checks that the picture
// before it is gone: source 13 must give 0 x 0 right after icon 12 gave 20 x 20.
TEST_F(MarkupImageTest, SourcesLoadOnBothDevices)
{
    const CString strIcons = WriteTempFile(L"MarkupImageIcons.ico",
                                           MakeIco({{16, 0xFF00FF00}, {32, 0xFF0000FF}}));
    const CString strPng = WriteTempFile(L"MarkupImageRed.png", RedPng());
    std::vector<BYTE> png = RedPng();
    // Keeps only the first 30 bytes. The copy is taken before the width is overwritten below, so
    // being cut short is its only defect.
    const CString strCut = WriteTempFile(L"MarkupImageCut.png", std::vector<BYTE>(png.begin(), png.begin() + 30));
    // The header says 0 x 3.
    png[19] = 0;
    const CString strZero = WriteTempFile(L"MarkupImageZero.png", png);
    const CString strEmpty = WriteTempFile(L"MarkupImageEmpty.png", {});
    struct Case
    {
        std::wstring strSource;
        int nWidth; // the width offered
        // The desired size on each device; a cx of -1 marks a size that is not checked there.
        SIZE szGdi, szGdiPlus;
    };
    // A source that cannot be loaded measures 0 x 0, whether the icon number is unknown, the
    // resource or file is missing, or the file is damaged. The icon file holds a 16 and a 32 pixel
    // image, so the offered width alone decides between its two rows.
    const Case cases[] = {
        {L"res://#201", 100, {6, 3}, {6, 3}},
        {FileUrl(strPng), 100, {6, 3}, {6, 3}},
        // The icon file's image for the width, on the device that picks one.
        {FileUrl(strIcons), 16, {16, 16}, {-1, -1}},
        {FileUrl(strIcons), 32, {32, 32}, {-1, -1}},
        {L"12", 100, {20, 20}, {20, 20}},
        {L"13", 100, {0, 0}, {0, 0}},
        {L"res://#999", 100, {0, 0}, {0, 0}},
        {L"res://#", 100, {0, 0}, {0, 0}},
        {L"file://C:\\no\\such\\picture.png", 100, {0, 0}, {0, 0}},
        {FileUrl(strCut), 100, {0, 0}, {0, 0}},
        {FileUrl(strZero), 100, {0, 0}, {0, 0}},
        {FileUrl(strEmpty), 100, {0, 0}, {0, 0}},
        {L"", 100, {0, 0}, {0, 0}},
    };
    for (BOOL bGdiPlus : {FALSE, TRUE}) {
        m_pContext->EnableGdiPlus(bGdiPlus);
        for (const Case& c : cases) {
            const int n = static_cast<int>(&c - cases);
            m_pImage->SetSource(c.strSource.c_str());
            const SIZE sz = Measure(SIZE{c.nWidth, 100});
            const SIZE szExpected = bGdiPlus ? c.szGdiPlus : c.szGdi;
            if (szExpected.cx >= 0) {
                EXPECT_EQ(szExpected.cx, sz.cx) << n << " GDI+ " << bGdiPlus;
                EXPECT_EQ(szExpected.cy, sz.cy) << n << " GDI+ " << bGdiPlus;
            }
        }
    }
    // The files have to last through both passes, as the second device loads them again.
    for (const CString& strPath : {strIcons, strPng, strCut, strZero, strEmpty})
        ::DeleteFileW(strPath);
}

TEST_F(MarkupImageTest, StretchFitsThePictureIntoItsRoom)
{
    struct Case
    {
        int nStretch;
        SIZE szAvailable, szExpected;
    };
    // Stands for a side without a limit.
    const LONG kHuge = 0x7FFFFFFF;
    // The picture is 100 x 50. In 300 x 300 Uniform takes the smaller factor, 300 / 100 = 3, and
    // gives 300 x 150; UniformToFill takes the larger, 300 / 50 = 6, and gives 600 x 300. An
    // unlimited side sets no factor: in 50 x kHuge even Fill scales both sides by 0.5 to 50 x 25,
    // and with both sides unlimited the picture keeps its own size.
    const Case cases[] = {
        {CXTPMarkupImage::stretchUniform, {300, 300}, {300, 150}},
        {CXTPMarkupImage::stretchUniformToFill, {300, 300}, {600, 300}},
        {CXTPMarkupImage::stretchFill, {300, 300}, {300, 300}},
        {CXTPMarkupImage::stretchNone, {300, 300}, {100, 50}},
        {CXTPMarkupImage::stretchUniform, {kHuge, 100}, {200, 100}},
        {CXTPMarkupImage::stretchFill, {50, kHuge}, {50, 25}},
        {CXTPMarkupImage::stretchFill, {kHuge, kHuge}, {100, 50}},
        {CXTPMarkupImage::stretchUniformToFill, {30000, 1}, {30000, 15000}},
        {CXTPMarkupImage::stretchUniform, {0, 0}, {0, 0}},
    };
    m_pImage->SetSource(L"7");
    for (const Case& c : cases) {
        const int n = static_cast<int>(&c - cases);
        m_pImage->SetStretch(c.nStretch);
        // The layout keeps the desired size inside the room; the picture's own
        // size shows in the arranged render size.
        const SIZE sz = Measure(c.szAvailable);
        // UniformToFill in 300 x 300 reports a desired width of 300, although the picture is 600
        // wide.
        EXPECT_EQ(std::min(c.szExpected.cx, c.szAvailable.cx), sz.cx) << n;
        EXPECT_EQ(std::min(c.szExpected.cy, c.szAvailable.cy), sz.cy) << n;
        // Unlimited sides are cut to 100000 to make a real rectangle. The L suffix is needed
        // because std::min takes two arguments of one type and LONG is a long.
        m_pImage->Arrange(RECT{0, 0, std::min(c.szAvailable.cx, 100000L), std::min(c.szAvailable.cy, 100000L)});
        EXPECT_EQ(c.szExpected.cx, m_pImage->GetRenderSize().cx) << n;
        EXPECT_EQ(c.szExpected.cy, m_pImage->GetRenderSize().cy) << n;
    }
    // Measuring again in the same room keeps the picture; a new source drops
    // it at once (the measure the change asks for loads the new one).
    CXTPMarkupDeviceDependentImage* pLoaded = m_pImage->GetDeviceImage();
    ASSERT_NE(nullptr, pLoaded);
    // The last row offered 0 x 0 too, so the room is unchanged and the same picture object must
    // come back.
    Measure(SIZE{0, 0});
    EXPECT_EQ(pLoaded, m_pImage->GetDeviceImage());
    m_pImage->SetSource(L"12");
    ASSERT_NE(nullptr, m_pImage->GetDeviceImage());
    EXPECT_EQ(20, m_pImage->GetDeviceImage()->GetSize().cx);
    m_pImage->SetStretch(CXTPMarkupImage::stretchNone);
    EXPECT_EQ(20, Measure(SIZE{100, 100}).cx);

    // A stretch past the layout's range stops at its unbounded extent.
    m_pImage->SetSource(L"8");
    m_pImage->SetStretch(CXTPMarkupImage::stretchUniform);
    // The icon is 70000 x 1, so a height of 32000 asks for a width of 70000 * 32000 =
    // 2,240,000,000, more than a LONG can hold. The width is capped while the height keeps its
    // full 32000.
    Measure(SIZE{kHuge, 32000});
    m_pImage->Arrange(RECT{0, 0, 100000, 32000});
    EXPECT_EQ(0x3FFFFFFF, m_pImage->GetRenderSize().cx);
    EXPECT_EQ(32000, m_pImage->GetRenderSize().cy);

    // Automation: Source 500 and Stretch 501.
    VARIANT arg;
    arg.vt = VT_BSTR;
    arg.bstrVal = ::SysAllocString(L"7");
    ASSERT_EQ(S_OK, MarkupInvokeByName(m_pImage->GetIDispatch(FALSE), L"Source", DISPATCH_PROPERTYPUT, &arg, 1, nullptr));
    ::VariantClear(&arg);
    // The argument string is already freed, so a right answer shows that the image keeps its own
    // copy.
    EXPECT_STREQ(L"7", m_pImage->GetSource());
    VARIANT result;
    ASSERT_EQ(S_OK,
              MarkupInvokeByName(m_pImage->GetIDispatch(FALSE), L"Source", DISPATCH_PROPERTYGET, nullptr, 0, &result));
    // The returned string belongs to the caller, which is why the variant is cleared after the
    // check.
    EXPECT_STREQ(L"7", result.bstrVal);
    ::VariantClear(&result);
    arg.vt = VT_I4;
    arg.lVal = CXTPMarkupImage::stretchFill;
    ASSERT_EQ(S_OK, MarkupInvokeByName(m_pImage->GetIDispatch(FALSE), L"Stretch", DISPATCH_PROPERTYPUT, &arg, 1, nullptr));
    EXPECT_EQ(CXTPMarkupImage::stretchFill, m_pImage->GetStretch());
}

TEST_F(MarkupImageTest, ImagesFromMarkupDrawOnBothDevices)
{
    for (BOOL bGdiPlus : {FALSE, TRUE}) {
        m_pContext->EnableGdiPlus(bGdiPlus);
        // The picture is 6 x 3 and the room 30 x 30. Without Fill it would stay in the top left
        // corner, and both pixels checked below would still be white.
        CXTPMarkupUIElement* pRoot = DAVMarkupParseText(
            m_pContext, L"<Image Source='res://#201' Stretch='Fill' HorizontalAlignment='Left' VerticalAlignment='Top'/>");
        ASSERT_NE(nullptr, pRoot);
        EXPECT_EQ(CXTPMarkupImage::stretchFill, static_cast<CXTPMarkupImage*>(pRoot)->GetStretch());
        TestDib dib(30, 30);
        const RECT rc = {0, 0, 30, 30};
        ::FillRect(dib.dc, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        DAVMarkupRenderElement(pRoot, dib.dc, &rc);
        // Inside the picture, away from the edges a smoothing stretch blends.
        EXPECT_EQ(RGB(255, 0, 0), dib.At(15, 15)) << bGdiPlus;
        EXPECT_EQ(RGB(255, 0, 0), dib.At(8, 12)) << bGdiPlus;
        DAVMarkupReleaseElement(&pRoot);
    }
}

// Renders, pumps until the timer has moved on and renders again; red must have given way to blue.
TEST_F(MarkupImageTest, AnAnimatedImageRepaintsItsNextFrame)
{
    const CString strGif = WriteTempFile(L"MarkupImageElement.gif", TwoFrameGif(5, 5));
    const std::wstring markup = L"<Image Stretch='Fill' Source='" + FileUrl(strGif) + L"'/>";
    CXTPMarkupUIElement* pRoot = DAVMarkupParseText(m_pContext, markup.c_str());
    ASSERT_NE(nullptr, pRoot);
    TestDib dib(10, 10);
    const RECT rc = {0, 0, 10, 10};
    // Stretching one pixel blends with the white around it: compare channels.
    const auto render = [&] {
        ::FillRect(dib.dc, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        DAVMarkupRenderElement(pRoot, dib.dc, &rc);
        return dib.At(5, 5);
    };
    const COLORREF clrFirst = render();
    // Blending with white raises the weaker channel too, so the test asks for a lead of more than
    // 40, not for a pure colour.
    EXPECT_GT(GetRValue(clrFirst), GetBValue(clrFirst) + 40) << std::hex << clrFirst;
    // The frame index exists on the GDI+ image class, so the test stops if the element loaded its
    // picture through another one.
    auto* pImage = dynamic_cast<CXTPMarkupGdiPlusImage*>(static_cast<CXTPMarkupImage*>(pRoot)->GetDeviceImage());
    ASSERT_NE(nullptr, pImage);
    // The index names the frame that comes next: it is 1 while red is shown and goes back to 0
    // once blue has taken over. Nothing is pumped between this and the render, so blue stays.
    ASSERT_TRUE(PumpUntil([&] { return pImage->GetCurrentFrame() == 0; }));
    const COLORREF clrSecond = render();
    EXPECT_GT(GetBValue(clrSecond), GetRValue(clrSecond) + 40) << std::hex << clrSecond;
    DAVMarkupReleaseElement(&pRoot);
    ::DeleteFileW(strGif);
}

TEST(MarkupGdiPlusImageTest, TwoFramesAdvanceAfterTheirDelays)
{
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, FALSE);
    struct Case
    {
        WORD nDelay1, nDelay2;
        UINT nFirstWait, nSecondWait; // milliseconds
    };
    // Delays are in hundredths of a second and waits in milliseconds, so 5 becomes 50 and 10
    // becomes 100. A delay of 0 is replaced by a wait of 100, which keeps such a picture from
    // changing without pause.
    const Case cases[] = {{5, 10, 50, 100}, {0, 0, 100, 100}};
    for (const Case& c : cases) {
        const int n = static_cast<int>(&c - cases);
        const CString strGif = WriteTempFile(L"MarkupImageTwoFrames.gif", TwoFrameGif(c.nDelay1, c.nDelay2));
        // The site is declared before the image that points to it, so it is destroyed after it.
        TestImageSite site(pContext);
        CXTPMarkupGdiPlusImage image(CXTPMarkupGdiPlus::Instance(), &site);
        ASSERT_TRUE(image.Load(FileUrl(strGif).c_str(), 0)) << n;
        EXPECT_EQ(1, image.GetSize().cx);
        EXPECT_EQ(2u, image.GetFrameCount()) << n;
        // The first frame is shown and the second is timed.
        EXPECT_EQ(1, site.m_nChanges) << n;
        EXPECT_EQ(1u, image.GetCurrentFrame()) << n;
        EXPECT_NE(0u, image.GetTimerId()) << n;
        EXPECT_EQ(c.nFirstWait, image.GetTimerDelay()) << n;
        EXPECT_EQ(&image, CMarkupImageTimerMaps::Lookup(image.GetTimerId())) << n;

        // Counts changes up from the one made by Load. The second change shows frame 1, sets the
        // index back to 0 and waits for that frame's own delay; the third shows frame 0 again.
        ASSERT_TRUE(PumpUntil([&] { return site.m_nChanges >= 2; })) << n;
        EXPECT_EQ(0u, image.GetCurrentFrame()) << n;
        EXPECT_EQ(c.nSecondWait, image.GetTimerDelay()) << n;
        ASSERT_TRUE(PumpUntil([&] { return site.m_nChanges >= 3; })) << n;
        EXPECT_EQ(1u, image.GetCurrentFrame()) << n;

        // Loading again stops the animation: the timer is gone from the map.
        const UINT_PTR nTimer = image.GetTimerId();
        // A load that returns false still ends the running animation and resets the timer id, so
        // the old id had to be saved first for the lookup.
        EXPECT_FALSE(image.Load(L"", 0));
        EXPECT_EQ(0u, image.GetTimerId());
        EXPECT_EQ(nullptr, CMarkupImageTimerMaps::Lookup(nTimer));
        ::DeleteFileW(strGif);
    }
    DAVMarkupReleaseContext(&pContext);
}

TEST(MarkupGdiPlusImageTest, BrokenPicturesAndMissingMapsLoadSafely)
{
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, FALSE);
    // Every cut of the GIF and of the PNG loads or fails without harm.
    const std::vector<std::vector<BYTE>> pictures = {TwoFrameGif(5, 5), RedPng()};
    for (const auto& picture : pictures) {
        // Runs from an empty file up to one byte short of the whole picture.
        for (size_t nCut = 0; nCut < picture.size(); ++nCut) {
            const CString strPath = WriteTempFile(L"MarkupImageCut.bin",
                                                  std::vector<BYTE>(picture.begin(), picture.begin() + nCut));
            TestImageSite site(pContext);
            CXTPMarkupGdiPlusImage image(CXTPMarkupGdiPlus::Instance(), &site);
            // Either outcome is accepted. A cut that does load must still report a positive width
            // and no more than the two frames the GIF has.
            if (image.Load(FileUrl(strPath).c_str(), 0)) {
                EXPECT_GT(image.GetSize().cx, 0) << nCut;
                EXPECT_LE(image.GetFrameCount(), 2u) << nCut;
            }
            ::DeleteFileW(strPath);
        }
    }

    // A thread that cannot have a timer map shows the first frame and stands still.
    const CString strGif = WriteTempFile(L"MarkupImageStill.gif", TwoFrameGif(5, 5));
    // The switch is set on this thread and takes effect on the worker, so it is shared by the
    // whole process and has to be turned off again for later tests.
    CMarkupImageTimerMaps::SimulateNoThreadSlot(TRUE);
    BOOL bLoaded = FALSE;
    int nChanges = 0;
    // Starts at 1 so that the 0 expected later can only come from the worker.
    UINT_PTR nTimer = 1;
    // A new thread has not used a timer map yet. It only stores its results, and the checks run
    // here after it ends.
    std::thread worker([&] {
        TestImageSite site(pContext);
        CXTPMarkupGdiPlusImage image(CXTPMarkupGdiPlus::Instance(), &site);
        bLoaded = image.Load(FileUrl(strGif).c_str(), 0);
        nChanges = site.m_nChanges;
        nTimer = image.GetTimerId();
    });
    // The lambda writes to locals by reference, so they may be read only after the join.
    worker.join();
    CMarkupImageTimerMaps::SimulateNoThreadSlot(FALSE);
    EXPECT_TRUE(bLoaded);
    EXPECT_EQ(1, nChanges);
    EXPECT_EQ(0u, nTimer);
    ::DeleteFileW(strGif);
    DAVMarkupReleaseContext(&pContext);
}

// Feeds hand-made property items to the delay reader and changes the type and length to see when
// it refuses to read.
TEST(MarkupGdiPlusImageTest, FrameDelaysAreReadOnlyInsideTheItem)
{
    const UINT32 values[] = {7, 9};
    // The item's value pointer is not const, hence the cast; the test itself only has the values
    // read.
    CXTPMarkupGdiPlus::GpPropertyItem item = {0x5100, 4, 4, const_cast<UINT32*>(values)};
    struct Case
    {
        WORD nType;
        ULONG nLength;
        UINT nFrame, nExpected;
    };
    // A frame's value is 4 bytes and must end within the length: 8 bytes hold frames 0 and 1, 4
    // bytes only frame 0, and 3 bytes none. An item of a type other than 4 gives 0 whatever its
    // length.
    const Case cases[] = {
        {4, 8, 0, 7}, {4, 8, 1, 9}, {4, 4, 1, 0}, {4, 4, 5, 0}, {4, 3, 0, 0}, {3, 8, 0, 0},
    };
    for (const Case& c : cases) {
        item.type = c.nType;
        item.length = c.nLength;
        EXPECT_EQ(c.nExpected, CXTPMarkupGdiPlusImage::GetFrameDelay(&item, c.nFrame)) << &c - cases;
    }
    // A picture without the property has no item to pass, and null counts as a delay of 0.
    EXPECT_EQ(0u, CXTPMarkupGdiPlusImage::GetFrameDelay(nullptr, 0));
}
