/*
 * Freezes a monitor, or a given picture centred on grey, into a 32-bit snapshot and cuts a
 * rectangle or a window out of it. Run takes the snapshot before the dialog opens, so the dialog
 * is not in it. Mouse moves reach MovePoint, clicks and Enter reach Click, and OnPaint shows the
 * snapshot with the overlay on top. CaptureSelection copies the chosen pixels into m_resultBitmap,
 * which TakeResult hands to the caller. Points and rectangles are in snapshot coordinates; adding
 * the corner of m_monitor turns them into screen coordinates.
 */
#include "animexport/CCaptureDlg.h"

#include <algorithm>
#include <cstring>

#include "imaging/GaussianBlur2.h"
#include "platform/classlib/AfxResources.h"
#include "resources/Resource.h"

namespace {

constexpr int kCrossArm = 20;
constexpr int kCursorArea = 40;
constexpr COLORREF kRed = RGB(255, 0, 0);

// data is the vector SystemMonitors passes in. TRUE goes back even when a monitor gives no
// information, because FALSE would end the enumeration.
BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data)
{
    MONITORINFOEXW info = {};
    info.cbSize = sizeof(info);
    if (::GetMonitorInfoW(monitor, &info)) {
        auto* list = reinterpret_cast<std::vector<CCaptureDlg::Monitor>*>(data);
        list->push_back({CRect(info.rcMonitor), CString(info.szDevice)});
    }
    return TRUE;
}

std::vector<CCaptureDlg::Monitor> SystemMonitors()
{
    std::vector<CCaptureDlg::Monitor> list;
    ::EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&list));
    return list;
}

// The negative height puts row 0 at the top, and 32 bits a pixel leave no padding between rows, so
// pixel (x, y) is bits[y * width + x]. The pixels belong to the bitmap and are gone once it is
// deleted; the caller owns the bitmap, which is null on failure.
HBITMAP NewTopDownDib(int width, int height, DWORD** bits)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    *bits = static_cast<DWORD*>(pixels);
    return bitmap;
}

// Right and bottom are exclusive: (30, 50) and (10, 80) give 10, 50, 30, 80, which is 20 wide and
// 30 high.
CRect Normalized(CPoint a, CPoint b)
{
    return CRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

} // namespace

BEGIN_MESSAGE_MAP(CCaptureDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONDBLCLK()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CCaptureDlg::CCaptureDlg(CWnd* parent) : CDialog(IDD, parent) {}

CCaptureDlg::~CCaptureDlg()
{
    FreeSnapshot();
    if (m_resultBitmap != nullptr)
        ::DeleteObject(m_resultBitmap);
}

void CCaptureDlg::FreeSnapshot()
{
    if (m_snapshot != nullptr)
        ::DeleteObject(m_snapshot);
    // m_bits points into the bitmap just deleted, so it is cleared together with it; the zero size
    // makes later range checks fail.
    m_snapshot = nullptr;
    m_bits = nullptr;
    m_width = m_height = 0;
}

BOOL CCaptureDlg::AllocateSnapshot(int width, int height)
{
    FreeSnapshot();
    if (width <= 0 || height <= 0)
        return FALSE;
    m_snapshot = NewTopDownDib(width, height, &m_bits);
    if (m_snapshot == nullptr)
        return FALSE;
    m_width = width;
    m_height = height;
    return TRUE;
}

COLORREF CCaptureDlg::SnapshotPixel(int x, int y) const
{
    if (m_bits == nullptr || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return m_bits[static_cast<size_t>(y) * m_width + x] & 0xFFFFFF;
}

BOOL CCaptureDlg::TakeSnapshot()
{
    // Windows that were closing before the capture are gone first; timers
    // wait, so that no other work starts in between.
    MSG msg;
    auto next = [&msg] {
        return ::PeekMessageW(&msg, nullptr, 0, WM_TIMER - 1, PM_REMOVE) ||
               ::PeekMessageW(&msg, nullptr, WM_TIMER + 1, 0xFFFF, PM_REMOVE);
    };
    while (next()) {
        // PM_REMOVE has taken the quit message out of the queue, so it is posted again for the
        // outer message loop.
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    // A given picture replaces the screen. It is centred, and one larger than the screen is cut on
    // both sides: 2500 pixels on a 1920 screen give left = -290, so the loops start at x = 0 with
    // picture column 290.
    if (m_image != nullptr) {
        if (m_imageWidth <= 0 || m_imageHeight <= 0 || !AllocateSnapshot(screenWidth, screenHeight))
            return FALSE;
        m_monitor.SetRect(0, 0, screenWidth, screenHeight);
        std::fill(m_bits, m_bits + static_cast<size_t>(m_width) * m_height, 0x808080u);
        const int left = (screenWidth - m_imageWidth) / 2;
        const int top = (screenHeight - m_imageHeight) / 2;
        m_imageRect.SetRect(left, top, left + m_imageWidth, top + m_imageHeight);
        for (int y = std::max(0, top); y < std::min(m_height, top + m_imageHeight); ++y) {
            // Picture rows are three bytes a pixel with no padding; the first byte goes into bits
            // 16 to 23, where a DIB keeps red.
            const BYTE* row = m_image + static_cast<size_t>(y - top) * m_imageWidth * 3;
            for (int x = std::max(0, left); x < std::min(m_width, left + m_imageWidth); ++x) {
                const BYTE* p = row + static_cast<size_t>(x - left) * 3;
                m_bits[static_cast<size_t>(y) * m_width + x] = (DWORD(p[0]) << 16) | (DWORD(p[1]) << 8) | p[2];
            }
        }
        m_first = m_second = m_imageRect.TopLeft();
        return TRUE;
    }
    // ListMonitors, when set, takes the place of the system's list. m_device stays empty with one
    // monitor or when the cursor is on none of them; OnInitDialog reads it to decide whether to
    // enable the parent window again.
    const std::vector<Monitor> monitors = ListMonitors ? ListMonitors() : SystemMonitors();
    m_monitor.SetRect(0, 0, screenWidth, screenHeight);
    m_device.Empty();
    if (monitors.size() > 1) {
        POINT cursor = {};
        ::GetCursorPos(&cursor);
        for (const Monitor& monitor : monitors) {
            if (monitor.rect.PtInRect(cursor)) {
                m_monitor = monitor.rect;
                m_device = monitor.device;
                break;
            }
        }
    }
    if (!AllocateSnapshot(m_monitor.Width(), m_monitor.Height()))
        return FALSE;
    HDC screen = ::GetDC(nullptr);
    if (screen == nullptr) {
        FreeSnapshot();
        return FALSE;
    }
    CopyScreen(screen);
    ::ReleaseDC(nullptr, screen);
    // A screen copy leaves the mouse cursor out, so it is drawn in afterwards.
    if (m_cursor)
        DrawCursorIntoSnapshot();
    m_imageRect.SetRect(0, 0, m_width, m_height);
    return TRUE;
}

// On a scaled display the source is given in physical pixels: with 2880 physical and 1920 logical,
// x = 100 becomes 100 * 2880 / 1920 = 150. GdiFlush completes the pending drawing before the
// pixels are read through m_bits.
void CCaptureDlg::CopyScreen(HDC screen)
{
    HDC memory = ::CreateCompatibleDC(screen);
    if (memory == nullptr)
        return;
    HGDIOBJ old = ::SelectObject(memory, m_snapshot);
    // A display scaled by the system shows fewer logical pixels than it has.
    const int physical = ::GetDeviceCaps(screen, DESKTOPHORZRES);
    const int logical = ::GetDeviceCaps(screen, HORZRES);
    if (physical > logical && logical > 0) {
        const int physicalHeight = ::GetDeviceCaps(screen, DESKTOPVERTRES);
        ::SetStretchBltMode(memory, HALFTONE);
        ::StretchBlt(memory, 0, 0, m_width, m_height, screen, m_monitor.left * physical / logical,
                     m_monitor.top * physical / logical, m_width * physical / logical,
                     m_height * physicalHeight / std::max(1, ::GetDeviceCaps(screen, VERTRES)), SRCCOPY);
    } else {
        ::BitBlt(memory, 0, 0, m_width, m_height, screen, m_monitor.left, m_monitor.top, SRCCOPY);
    }
    ::GdiFlush();
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
}

void CCaptureDlg::DrawCursorIntoSnapshot()
{
    CURSORINFO info = {};
    info.cbSize = sizeof(info);
    if (!::GetCursorInfo(&info) || info.hCursor == nullptr || !(info.flags & CURSOR_SHOWING))
        return;
    ICONINFO icon = {};
    if (!::GetIconInfo(info.hCursor, &icon))
        return;
    // GetIconInfo hands over new bitmaps that must be deleted; only the hotspot is used. A cursor
    // without colour has no hbmColor.
    if (icon.hbmMask != nullptr)
        ::DeleteObject(icon.hbmMask);
    if (icon.hbmColor != nullptr)
        ::DeleteObject(icon.hbmColor);
    // The hotspot, not the corner, lies at the reported position: with the pointer at 500, a
    // monitor starting at 0 and a hotspot of 10, drawing starts at 490.
    const CPoint at(info.ptScreenPos.x - m_monitor.left - static_cast<int>(icon.xHotspot),
                    info.ptScreenPos.y - m_monitor.top - static_cast<int>(icon.yHotspot));
    HDC memory = ::CreateCompatibleDC(nullptr);
    if (memory == nullptr)
        return;
    HGDIOBJ old = ::SelectObject(memory, m_snapshot);
    if (m_cursorShadow || m_cursorGlow) {
        // The cursor's coverage, found by drawing it over the sampled area,
        // shades the area under it before it is drawn at its place.
        const CRect area = CRect(at, CSize(kCursorArea, kCursorArea)) & CRect(0, 0, m_width, m_height);
        if (!area.IsRectEmpty()) {
            // Keeps the pixels from before the trial drawing: the comparison finds the cursor's
            // shape through them, and the blend below rebuilds the area from them, which also
            // wipes the trial cursor there.
            std::vector<DWORD> sample(static_cast<size_t>(area.Width()) * area.Height());
            for (int y = 0; y < area.Height(); ++y)
                std::memcpy(&sample[static_cast<size_t>(y) * area.Width()],
                            m_bits + static_cast<size_t>(area.top + y) * m_width + area.left, area.Width() * 4);
            const int offset = m_cursorShadow ? 2 : 0;
            ::DrawIconEx(memory, at.x + offset, at.y + offset, info.hCursor, 0, 0, 0, nullptr, DI_NORMAL);
            ::GdiFlush();
            std::vector<BYTE> mask(sample.size());
            for (int y = 0; y < area.Height(); ++y)
                for (int x = 0; x < area.Width(); ++x) {
                    const size_t i = static_cast<size_t>(y) * area.Width() + x;
                    // Inverted: the blur counts outside samples as white, that is uncovered.
                    mask[i] =
                        m_bits[static_cast<size_t>(area.top + y) * m_width + area.left + x] != sample[i] ? 0 : 255;
                }
            GaussianBlur2().BlurPlane(mask.data(), area.Width(), area.Height(), 1.8);
            const int shade[3] = {m_cursorShadow ? 64 : 255, 64, 64};
            for (int y = 0; y < area.Height(); ++y)
                for (int x = 0; x < area.Width(); ++x) {
                    const size_t i = static_cast<size_t>(y) * area.Width() + x;
                    // Turns the blurred mask back into coverage, 0 to 255. A glow triples values
                    // under 245 to strengthen its soft edge: 50 becomes 150, and 100 stops at 255.
                    int c = 255 - mask[i];
                    if (m_cursorGlow && c < 245)
                        c = std::min(255, c * 3);
                    const DWORD s = sample[i];
                    const int channels[3] = {int((s >> 16) & 0xFF), int((s >> 8) & 0xFF), int(s & 0xFF)};
                    DWORD out = 0;
                    // Mixes by coverage: a channel of 200 with c = 100 and shade 64 gives (200 *
                    // 155 + 100 * 64) / 256 = 146.
                    for (int k = 0; k < 3; ++k)
                        out = (out << 8) | static_cast<DWORD>((channels[k] * (255 - c) + c * shade[k]) / 256);
                    m_bits[static_cast<size_t>(area.top + y) * m_width + area.left + x] = out;
                }
        }
    }
    ::DrawIconEx(memory, at.x, at.y, info.hCursor, 0, 0, 0, nullptr, DI_NORMAL);
    ::GdiFlush();
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
}

INT_PTR CCaptureDlg::Run()
{
    // A preset rectangle is cut out without showing the dialog. m_modal is not set on this path,
    // so EndWith does not try to end a dialog that is not running.
    if (m_preset.left != m_preset.right) {
        if (!TakeSnapshot())
            return IDCANCEL;
        m_first = m_preset.TopLeft();
        m_second = m_preset.BottomRight();
        m_dragging = TRUE;
        return CaptureSelection() ? IDOK : IDCANCEL;
    }
    if (!TakeSnapshot())
        return IDCANCEL;
    m_modal = TRUE;
    const INT_PTR result = DoModal();
    m_modal = FALSE;
    return result;
}

// Ownership goes to the caller, who must delete the bitmap; a second call gives null until another
// capture.
HBITMAP CCaptureDlg::TakeResult()
{
    HBITMAP result = m_resultBitmap;
    m_resultBitmap = nullptr;
    return result;
}

BOOL CCaptureDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_snapshot == nullptr && !TakeSnapshot()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, m_monitor.left, m_monitor.top, m_monitor.Width(), m_monitor.Height(),
                   SWP_SHOWWINDOW);
    if (m_windowMode) {
        SetWindowText(L"Capture");
        ::SetForegroundWindow(m_hWnd);
    }
    // With several monitors the program stays usable on the others.
    if (!m_device.IsEmpty() && m_pParentWnd != nullptr && m_pParentWnd->m_hWnd != nullptr)
        ::EnableWindow(m_pParentWnd->m_hWnd, TRUE);
    return TRUE;
}

// Only a given picture limits the point. The right and bottom edges are exclusive, so with a
// picture from 560 to 1360 an x of 1400 becomes 1359. std::max keeps the upper limit from falling
// below the lower one, which std::clamp does not allow.
CPoint CCaptureDlg::ClampToImage(CPoint point) const
{
    if (m_image == nullptr)
        return point;
    point.x = std::clamp(point.x, m_imageRect.left, std::max(m_imageRect.left, m_imageRect.right - 1));
    point.y = std::clamp(point.y, m_imageRect.top, std::max(m_imageRect.top, m_imageRect.bottom - 1));
    return point;
}

// Before the first click the pointer carries the first corner, after it the second; in window mode
// it picks the window below instead. Without a window handle only the state changes.
void CCaptureDlg::MovePoint(CPoint point)
{
    if (m_windowMode) {
        PickWindowAt(point);
    } else if (!m_dragging) {
        m_first = ClampToImage(point);
    } else {
        m_second = ClampToImage(point);
    }
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

// The first click fixes m_first and starts the rectangle at zero size; the next one captures. A
// second click on the same spot leaves an empty rectangle, which CaptureSelection answers with
// IDCANCEL. Window mode needs a single click.
void CCaptureDlg::Click()
{
    if (m_windowMode || m_dragging) {
        CaptureSelection();
        return;
    }
    m_dragging = TRUE;
    m_second = m_first;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CCaptureDlg::ToggleZoom()
{
    m_zoom = m_zoom ? 0 : 1;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CCaptureDlg::PickWindowAt(CPoint point)
{
    const CPoint screenPoint = point + m_monitor.TopLeft();
    HWND found = nullptr;
    // Goes from the topmost window down, so the first hit is the one in front. The dialog itself
    // is skipped because it covers the monitor.
    for (HWND top = ::GetTopWindow(nullptr); top != nullptr; top = ::GetWindow(top, GW_HWNDNEXT)) {
        if (top == m_hWnd || !::IsWindowVisible(top))
            continue;
        RECT rect;
        if (::GetWindowRect(top, &rect) && ::PtInRect(&rect, screenPoint)) {
            found = top;
            break;
        }
    }
    // Down to the deepest visible child under the point.
    while (found != nullptr) {
        // Each level needs the point in its own client coordinates. The call returns the window
        // itself when no child is hit, and that ends the descent.
        POINT client = screenPoint;
        ::ScreenToClient(found, &client);
        HWND child = ::ChildWindowFromPointEx(found, client, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        if (child == nullptr || child == found)
            break;
        found = child;
    }
    if (found == nullptr) {
        m_windowRect.SetRectEmpty();
        m_windowText.Empty();
        return;
    }
    CRect rect;
    ::GetWindowRect(found, &rect);
    rect.OffsetRect(-m_monitor.left, -m_monitor.top);
    m_windowRect = rect;
    // The text is asked for with a limit of 500 milliseconds, so a hung window cannot block the
    // picking; the text stays empty then.
    wchar_t text[1024] = {};
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutW(found, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 500, &copied);
    m_windowText = text;
}

void CCaptureDlg::EndWith(int result)
{
    if (m_modal && m_hWnd != nullptr)
        EndDialog(result);
}

BOOL CCaptureDlg::CaptureSelection()
{
    CRect pick = m_windowMode ? m_windowRect : Normalized(m_first, m_second);
    pick.NormalizeRect();
    // m_result keeps the selection as it was before the cut to the snapshot: a window from -5 to
    // 95 gives a result 100 wide but a bitmap 95 wide.
    m_result = pick;
    pick.left = std::max(pick.left, 0L);
    pick.top = std::max(pick.top, 0L);
    pick.right = std::min<LONG>(pick.right, m_width);
    pick.bottom = std::min<LONG>(pick.bottom, m_height);
    if (m_bits == nullptr || pick.Width() <= 0 || pick.Height() <= 0) {
        EndWith(IDCANCEL);
        return FALSE;
    }
    DWORD* bits = nullptr;
    HBITMAP bitmap = NewTopDownDib(pick.Width(), pick.Height(), &bits);
    if (bitmap == nullptr) {
        EndWith(IDCANCEL);
        return FALSE;
    }
    for (int y = 0; y < pick.Height(); ++y)
        std::memcpy(bits + static_cast<size_t>(y) * pick.Width(),
                    m_bits + static_cast<size_t>(pick.top + y) * m_width + pick.left,
                    static_cast<size_t>(pick.Width()) * 4);
    if (m_resultBitmap != nullptr)
        ::DeleteObject(m_resultBitmap);
    m_resultBitmap = bitmap;
    EndWith(IDOK);
    return TRUE;
}

void CCaptureDlg::OnOK()
{
    // Enter picks like a click.
    Click();
}

void CCaptureDlg::OnCancel()
{
    EndDialog(IDCANCEL);
}

// Keys are taken before the dialog can use them for moving between controls. The arrows move the
// real mouse cursor by one pixel, and the mouse message that follows brings the new point to
// MovePoint.
BOOL CCaptureDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        POINT cursor = {};
        ::GetCursorPos(&cursor);
        switch (pMsg->wParam) {
        case VK_RETURN:
            Click();
            return TRUE;
        case VK_ESCAPE:
            EndDialog(IDCANCEL);
            return TRUE;
        case 'Z':
            if (!m_windowMode)
                ToggleZoom();
            return TRUE;
        case VK_LEFT:
            ::SetCursorPos(std::max(0L, cursor.x - 1), cursor.y);
            return TRUE;
        case VK_RIGHT:
            ::SetCursorPos(cursor.x + 1, cursor.y);
            return TRUE;
        case VK_UP:
            ::SetCursorPos(cursor.x, std::max(0L, cursor.y - 1));
            return TRUE;
        case VK_DOWN:
            ::SetCursorPos(cursor.x, cursor.y + 1);
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CCaptureDlg::OnMouseMove(UINT, CPoint point)
{
    MovePoint(point);
}

void CCaptureDlg::OnLButtonDown(UINT, CPoint)
{
    Click();
}

void CCaptureDlg::OnRButtonDown(UINT, CPoint)
{
    if (!m_windowMode)
        ToggleZoom();
}

// The second press of a quick pair arrives as a double click, so it must toggle too or that press
// would be lost.
void CCaptureDlg::OnRButtonDblClk(UINT, CPoint)
{
    if (!m_windowMode)
        ToggleZoom();
}

// Zoom goes before dragging in the choice. The system cross stands in when the resource is
// missing, and TRUE stops the default handling from setting another cursor.
BOOL CCaptureDlg::OnSetCursor(CWnd*, UINT, UINT)
{
    const int id = m_zoom ? IDC_CURSOR_CAPTURE_ZOOM : (m_dragging ? IDC_CURSOR_CAPTURE_DRAG : IDC_CURSOR_CAPTURE);
    HCURSOR cursor = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
    ::SetCursor(cursor != nullptr ? cursor : ::LoadCursorW(nullptr, IDC_CROSS));
    return TRUE;
}

BOOL CCaptureDlg::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// Snapshot and overlay are put together in a memory bitmap and copied over in one go, so no
// half-drawn state shows. BeginPaint and EndPaint run even when the buffer cannot be made, since
// without them WM_PAINT would come again and again.
void CCaptureDlg::OnPaint()
{
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    HDC buffer = ::CreateCompatibleDC(dc);
    HBITMAP canvas = ::CreateCompatibleBitmap(dc, std::max(1, m_width), std::max(1, m_height));
    if (buffer != nullptr && canvas != nullptr) {
        HGDIOBJ oldCanvas = ::SelectObject(buffer, canvas);
        HDC source = ::CreateCompatibleDC(dc);
        HGDIOBJ oldSource = ::SelectObject(source, m_snapshot);
        ::BitBlt(buffer, 0, 0, m_width, m_height, source, 0, 0, SRCCOPY);
        ::SelectObject(source, oldSource);
        ::DeleteDC(source);
        DrawOverlay(buffer);
        ::BitBlt(dc, 0, 0, m_width, m_height, buffer, 0, 0, SRCCOPY);
        ::SelectObject(buffer, oldCanvas);
    }
    if (canvas != nullptr)
        ::DeleteObject(canvas);
    if (buffer != nullptr)
        ::DeleteDC(buffer);
    ::EndPaint(m_hWnd, &paint);
}

void CCaptureDlg::DrawOverlay(HDC dc) const
{
    if (m_windowMode) {
        if (m_windowRect.IsRectEmpty())
            return;
        if (m_shade) {
            // The areas around the picked window under a checker of the highlight colour.
            const WORD rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
            // A one-bit pattern takes the text colour for its 0 bits and the background colour for
            // its 1 bits. ANDed onto the picture, half the pixels turn black and the others keep
            // only the bits they share with the highlight colour.
            HBITMAP pattern = ::CreateBitmap(8, 8, 1, 1, rows);
            HBRUSH checker = ::CreatePatternBrush(pattern);
            ::SetTextColor(dc, ::GetSysColor(COLOR_HIGHLIGHT));
            ::SetBkColor(dc, RGB(0, 0, 0));
            // The areas above and below span the full width, those at the sides only the window's
            // height, so the corners are not darkened twice.
            const CRect around[4] = {CRect(0, 0, m_width, m_windowRect.top),
                                     CRect(0, m_windowRect.bottom, m_width, m_height),
                                     CRect(0, m_windowRect.top, m_windowRect.left, m_windowRect.bottom),
                                     CRect(m_windowRect.right, m_windowRect.top, m_width, m_windowRect.bottom)};
            HGDIOBJ oldBrush = ::SelectObject(dc, checker);
            for (const CRect& rect : around)
                if (!rect.IsRectEmpty())
                    ::PatBlt(dc, rect.left, rect.top, rect.Width(), rect.Height(), 0x00A000C9 /* PATAND */);
            ::SelectObject(dc, oldBrush);
            ::DeleteObject(checker);
            ::DeleteObject(pattern);
        }
        // The pen is 3 wide and centred on its line, so the rectangle is drawn one pixel further
        // in to stay within the window's edges.
        HPEN pen = ::CreatePen(PS_SOLID, 3, kRed);
        HGDIOBJ oldPen = ::SelectObject(dc, pen);
        HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(dc, m_windowRect.left + 1, m_windowRect.top + 1, m_windowRect.right - 1, m_windowRect.bottom - 1);
        ::SelectObject(dc, oldBrush);
        ::SelectObject(dc, oldPen);
        ::DeleteObject(pen);
        return;
    }
    HPEN pen = ::CreatePen(PS_SOLID, 1, kRed);
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    // LineTo leaves out its end point, hence the + 1 for arms of equal length: 20 pixels each way
    // and the centre.
    if (!m_dragging) {
        ::MoveToEx(dc, m_first.x - kCrossArm, m_first.y, nullptr);
        ::LineTo(dc, m_first.x + kCrossArm + 1, m_first.y);
        ::MoveToEx(dc, m_first.x, m_first.y - kCrossArm, nullptr);
        ::LineTo(dc, m_first.x, m_first.y + kCrossArm + 1);
    } else {
        // This mode makes the frame depend on what lies below: the red pen gives red on white and
        // cyan on black.
        const int oldRop = ::SetROP2(dc, R2_NOTXORPEN);
        HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
        const CRect pick = Normalized(m_first, m_second);
        ::Rectangle(dc, pick.left, pick.top, pick.right + 1, pick.bottom + 1);
        ::SelectObject(dc, oldBrush);
        ::SetROP2(dc, oldRop);
    }
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
    const CPoint current = m_dragging ? m_second : m_first;
    if (m_zoom)
        DrawMagnifier(dc, current);
    HFONT font = ::CreateFontW(-10, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    const CRect pick = Normalized(m_first, m_second);
    if (m_dragging && pick.Width() > 0 && pick.Height() > 0) {
        CString label;
        label.Format(L" %d x %d ", pick.Width(), pick.Height());
        SIZE size = {};
        ::GetTextExtentPoint32W(dc, label, label.GetLength(), &size);
        const int below = m_second.y + (m_zoom ? kZoomSize * 3 / 2 + 4 : 4);
        CRect box(m_second.x - size.cx - 2, below, m_second.x, below + size.cy + 2);
        HBRUSH frame = ::CreateSolidBrush(RGB(64, 64, 64));
        ::FillRect(dc, &box, frame);
        ::DeleteObject(frame);
        ::SetTextColor(dc, RGB(0, 0, 0));
        ::SetBkColor(dc, RGB(255, 255, 224));
        ::SetBkMode(dc, OPAQUE);
        ::TextOutW(dc, box.left + 1, box.top + 1, label, label.GetLength());
    }
    if (m_image != nullptr) {
        const CString hint =
            L"Right Click (or Z key) - Zoom ON/OFF    Fine Adjustment - use Arrow keys/Enter     Esc - Cancel";
        ::SetTextColor(dc, RGB(255, 255, 255));
        ::SetBkMode(dc, TRANSPARENT);
        ::TextOutW(dc, 4, m_height - 16, hint, hint.GetLength());
    }
    ::SelectObject(dc, oldFont);
    ::DeleteObject(font);
}

void CCaptureDlg::DrawMagnifier(HDC dc, CPoint at) const
{
    // A square of kZoomSize snapshot pixels with the point in its middle is stretched to three
    // times its side.
    const int half = kZoomSize / 2;
    const int shift = m_dragging ? 1 : -1;
    const CRect target(at.x + shift, at.y + shift, at.x + shift + kZoomSize * 3, at.y + shift + kZoomSize * 3);
    HDC source = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(source, m_snapshot);
    ::StretchBlt(dc, target.left, target.top, target.Width(), target.Height(), source, at.x - half, at.y - half,
                 kZoomSize, kZoomSize, SRCCOPY);
    ::SelectObject(source, old);
    ::DeleteDC(source);
    HPEN pen = ::CreatePen(PS_SOLID, 1, kRed);
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    const CPoint centre = target.CenterPoint();
    // Three lines side by side make the cross as thick as one magnified pixel.
    for (int d = -1; d <= 1; ++d) {
        ::MoveToEx(dc, centre.x - kCrossArm, centre.y + d, nullptr);
        ::LineTo(dc, centre.x + kCrossArm, centre.y + d);
        ::MoveToEx(dc, centre.x + d, centre.y - kCrossArm, nullptr);
        ::LineTo(dc, centre.x + d, centre.y + kCrossArm);
    }
    // Lines towards the other point show which corner is being set.
    if (m_dragging) {
        const int dx = m_first.x < at.x ? -1 : 1;
        const int dy = m_first.y < at.y ? -1 : 1;
        ::MoveToEx(dc, centre.x, centre.y, nullptr);
        ::LineTo(dc, centre.x + dx * kZoomSize * 3 / 2, centre.y);
        ::MoveToEx(dc, centre.x, centre.y, nullptr);
        ::LineTo(dc, centre.x, centre.y + dy * kZoomSize * 3 / 2);
    }
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
    HBRUSH black = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
    ::FrameRect(dc, &target, black);
}
