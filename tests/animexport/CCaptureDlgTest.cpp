/*
 * Drives the screen picker in three ways: by calling its point and click methods directly on a
 * crop image, by giving it a preset rectangle that needs no mouse, and by sending window messages
 * to the shown picker. In each case the selection goes into m_result and the picked pixels come
 * out as a bitmap, which TakePixels copies and frees. The tests use the real screen and cursor, so
 * they need a desktop, and the one that replaces the monitor list has to put back both the list
 * and the cursor for the tests after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "animexport/CCaptureDlg.h"
#include "tests/support/ModalStep.h"
#include "tests/animexport/PlaceImage.h"

namespace {

struct Pixels
{
    int width = 0;
    int height = 0;
    std::vector<DWORD> bits;
    // The fourth byte of a 32-bit pixel carries no colour and is masked off. Despite the type, red
    // is in the high byte, the reverse of what RGB() builds.
    COLORREF At(int x, int y) const { return bits[static_cast<size_t>(y) * width + x] & 0xFFFFFF; }
};

// The picked bitmap's pixels (0x00RRGGBB), taken over from the picker.
Pixels TakePixels(CCaptureDlg& picker)
{
    Pixels pixels;
    HBITMAP bitmap = picker.TakeResult();
    // No bitmap gives a width of 0, which is how the cancelled cases are recognised.
    if (bitmap == nullptr)
        return pixels;
    DIBSECTION section = {};
    ::GetObjectW(bitmap, sizeof(section), &section);
    pixels.width = section.dsBm.bmWidth;
    pixels.height = section.dsBm.bmHeight;
    const auto* bits = static_cast<const DWORD*>(section.dsBm.bmBits);
    // The pixels belong to the bitmap, so they are copied before it is deleted; TakeResult leaves
    // that deletion to the caller.
    pixels.bits.assign(bits, bits + static_cast<size_t>(pixels.width) * pixels.height);
    ::DeleteObject(bitmap);
    return pixels;
}

// A picker in crop mode over a place image, its snapshot made.
struct CropPicker
{
    // The picker gets a bare pointer into this vector, so the vector is declared first and is
    // destroyed after the picker.
    std::vector<BYTE> image = PlaceImage(60, 40);
    CCaptureDlg picker;
    CropPicker()
    {
        picker.m_image = image.data();
        picker.m_imageWidth = 60;
        picker.m_imageHeight = 40;
        EXPECT_TRUE(picker.TakeSnapshot());
    }
    CPoint Origin() const { return picker.ImageRect().TopLeft(); }
};

} // namespace

TEST(CaptureDlg, CropModeCentresTheImageOnGrey)
{
    CropPicker crop;
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    EXPECT_EQ(screenWidth, crop.picker.SnapshotWidth());
    // On a 1920 x 1080 screen the 60 x 40 image lies at (930, 520) to (990, 560).
    EXPECT_EQ(CRect((screenWidth - 60) / 2, (screenHeight - 40) / 2, (screenWidth - 60) / 2 + 60,
                    (screenHeight - 40) / 2 + 40),
              crop.picker.ImageRect());
    EXPECT_EQ(0x808080u, crop.picker.SnapshotPixel(0, 0));
    const CPoint o = crop.Origin();
    // A place image's pixel tells where it came from: red is its x, green its y and blue 7, so (5,
    // 3) reads 0x050307.
    EXPECT_EQ(0x050307u, crop.picker.SnapshotPixel(o.x + 5, o.y + 3));
}

// Click, move, click from either corner picks the same rectangle and pixels.
TEST(CaptureDlg, PicksTheSameInBothDragDirections)
{
    struct Case
    {
        CPoint from, to;
    };
    const Case cases[] = {{{10, 5}, {30, 25}}, {{30, 25}, {10, 5}}, {{30, 5}, {10, 25}}};
    for (const Case& c : cases) {
        CropPicker crop;
        const CPoint o = crop.Origin();
        // Click takes the point that MovePoint set last, so each move must come before its click.
        crop.picker.MovePoint(o + c.from);
        crop.picker.Click();
        EXPECT_TRUE(crop.picker.IsDragging());
        crop.picker.MovePoint(o + c.to);
        crop.picker.Click();
        // Whichever corner came first, the rectangle is put in order; the third case drags along
        // the other diagonal, where only x has to be swapped.
        EXPECT_EQ(CRect(o.x + 10, o.y + 5, o.x + 30, o.y + 25), crop.picker.m_result);
        const Pixels pixels = TakePixels(crop.picker);
        ASSERT_EQ(20, pixels.width);
        ASSERT_EQ(20, pixels.height);
        EXPECT_EQ(0x0A0507u, pixels.At(0, 0));
        // Right and bottom edges are left out: the last pixel is (10 + 19, 5 + 19) = (29, 24), or
        // 0x1D and 0x18.
        EXPECT_EQ(0x1D1807u, pixels.At(19, 19));
    }
}

// In crop mode the points cannot leave the image, so the pick is part of it.
TEST(CaptureDlg, CropModeKeepsThePointsOnTheImage)
{
    CropPicker crop;
    const CPoint o = crop.Origin();
    crop.picker.MovePoint(CPoint(0, 0));
    EXPECT_EQ(o, crop.picker.FirstPoint());
    crop.picker.Click();
    crop.picker.MovePoint(CPoint(crop.picker.SnapshotWidth() - 1, crop.picker.SnapshotHeight() - 1));
    // Points are held to the last pixel, (59, 39), not to the edge at (60, 40). As the end point
    // itself is left out, the largest pick by mouse is 59 x 39.
    EXPECT_EQ(o + CPoint(59, 39), crop.picker.SecondPoint());
    EXPECT_TRUE(crop.picker.CaptureSelection());
    const Pixels pixels = TakePixels(crop.picker);
    ASSERT_EQ(59, pixels.width);
    ASSERT_EQ(39, pixels.height);
    EXPECT_EQ(0x000007u, pixels.At(0, 0));
    EXPECT_EQ(0x3A2607u, pixels.At(58, 38));
}

// A pick that lies wholly outside the picture ends with Cancel and no picture;
// one that reaches over the edge keeps what is on the picture.
TEST(CaptureDlg, PresetRectanglesOutsideThePictureCancel)
{
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    struct Case
    {
        CRect preset;
        INT_PTR result;
        int width;
    };
    // The third rectangle is 30 wide with 10 columns left of the picture, so 20 remain. The fourth
    // has its corners reversed and is put in order before it is used.
    const Case cases[] = {
        {CRect(-100, -100, -10, -10), IDCANCEL, 0},
        {CRect(screenWidth + 5, 0, screenWidth + 50, 40), IDCANCEL, 0},
        {CRect(-10, 0, 20, 40), IDOK, 20},
        {CRect(20, 40, 0, 0), IDOK, 20},
    };
    for (const Case& c : cases) {
        CCaptureDlg picker;
        picker.m_preset = c.preset;
        EXPECT_EQ(c.result, picker.Run()) << c.preset.left;
        EXPECT_EQ(nullptr, picker.m_hWnd);
        const Pixels pixels = TakePixels(picker);
        EXPECT_EQ(c.width, pixels.width);
    }
}

// A preset rectangle is read from the screen at once, without a window.
TEST(CaptureDlg, APresetRectangleCapturesTheScreenAtOnce)
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = ::DefWindowProcW;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hbrBackground = ::CreateSolidBrush(RGB(200, 30, 60));
    windowClass.lpszClassName = L"CaptureDlgTestTarget";
    ::RegisterClassW(&windowClass);
    HWND target =
        ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"CaptureDlgTestTarget", L"", WS_POPUP | WS_VISIBLE, 100,
                          120, 64, 48, nullptr, nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(nullptr, target);
    ::UpdateWindow(target);
    // The window reaches the screen when the display gets to it: a bound of time, not of attempts.
    COLORREF seen = 0;
    const ULONGLONG end = ::GetTickCount64() + 30000;
    // Every pass needs a new picker, since a run reads the screen once; starting from black makes
    // sure there is at least one pass.
    while (seen != 0xC81E3Cu && ::GetTickCount64() < end) {
        CCaptureDlg picker;
        // Lies inside the window, which covers (100, 120) to (164, 168), so the 40 x 30 pick holds
        // nothing but its background.
        picker.m_preset.SetRect(110, 130, 150, 160);
        ASSERT_EQ(IDOK, picker.Run());
        EXPECT_EQ(CRect(110, 130, 150, 160), picker.m_result);
        const Pixels pixels = TakePixels(picker);
        ASSERT_EQ(40, pixels.width);
        ASSERT_EQ(30, pixels.height);
        seen = pixels.At(20, 15);
        if (seen != 0xC81E3Cu)
            ::Sleep(20);
    }
    EXPECT_EQ(0xC81E3Cu, seen);
    ::DestroyWindow(target);
    ::DeleteObject(windowClass.hbrBackground);
}

// With several monitors the picture is the monitor under the cursor.
TEST(CaptureDlg, SeveralMonitorsPictureTheOneUnderTheCursor)
{
    // The list is shared by all pickers, so it stays replaced until it is set back to nullptr
    // below. The two made-up monitors lie side by side and differ in size, so the snapshot's size
    // shows which one was taken.
    CCaptureDlg::ListMonitors = [] {
        return std::vector<CCaptureDlg::Monitor>{{CRect(0, 0, 200, 150), L"\\\\.\\DISPLAY1"},
                                                 {CRect(200, 0, 320, 100), L"\\\\.\\DISPLAY2"}};
    };
    POINT old = {};
    ::GetCursorPos(&old);
    struct Case
    {
        POINT cursor;
        CRect monitor;
    };
    // The second monitor comes first, so a picker that just took the first entry would fail.
    const Case cases[] = {{{250, 50}, CRect(200, 0, 320, 100)}, {{10, 10}, CRect(0, 0, 200, 150)}};
    for (const Case& c : cases) {
        ::SetCursorPos(c.cursor.x, c.cursor.y);
        CCaptureDlg picker;
        ASSERT_TRUE(picker.TakeSnapshot());
        EXPECT_EQ(c.monitor, picker.MonitorRect());
        EXPECT_EQ(c.monitor.Width(), picker.SnapshotWidth());
        EXPECT_EQ(c.monitor.Height(), picker.SnapshotHeight());
    }
    CCaptureDlg::ListMonitors = nullptr;
    ::SetCursorPos(old.x, old.y);
}

// The shown picker takes the mouse: a click, a move and a click end it with
// OK; Escape ends it with Cancel.
TEST(CaptureDlg, TheShownPickerEndsByClicksOrEscape)
{
    struct Case
    {
        bool escape;
        INT_PTR result;
    };
    for (const Case c : {Case{false, IDOK}, Case{true, IDCANCEL}}) {
        CCaptureDlg picker;
        // Neither IDOK nor IDCANCEL is 0, so a run that never returned a result cannot pass.
        INT_PTR result = 0;
        RunWithModalStep([&] { result = picker.Run(); },
                         [&] {
                             HWND window = picker.m_hWnd;
                             ASSERT_NE(nullptr, window);
                             EXPECT_TRUE(::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
                             // Escape is posted, so it passes through the picker's message loop;
                             // the mouse messages are sent and reach the window procedure
                             // directly, each handled before the next.
                             if (c.escape) {
                                 ::PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
                                 return;
                             }
                             ::SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(30, 40));
                             ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 40));
                             ::SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(80, 60));
                             ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(80, 60));
                         });
        EXPECT_EQ(c.result, result);
        if (!c.escape) {
            // Without a crop image the client points sent above are also the picture's points, so
            // the rectangle comes back without an offset.
            EXPECT_EQ(CRect(30, 40, 80, 60), picker.m_result);
            EXPECT_EQ(50, TakePixels(picker).width);
        }
    }
}
