/*
 * Lets the user pick a screen colour by copying a small block around the pointer into a memory
 * bitmap and reading one pixel or a mean from it. OnInitDialog restores the settings, takes the
 * capture and builds the screen and sample DCs, which has to happen before SampleAt can work.
 * Mouse moves outside the dialog then drive SampleAt, which stores the colour and invalidates, and
 * OnPaint shows the colour and the copied block. The system may take the capture away while the
 * dialog is dragged, so several handlers take it back.
 */
#include "controls/CColorPickDlg.h"

#include <algorithm>
#include <cwchar>

#include "controls/CMemDC2.h"
#include "controls/ControlResources.h"
#include "core/CSettings.h"
#include "platform/classlib/CPaintDC.h"
#include "platform/classlib/DDX.h"
#include "resources/Resource.h"

namespace {

const wchar_t kSection[] = L"ColorPick";
const int kSample = 10;

void SunkenFrame(CDC* pDC, CRect rc, bool bRaised)
{
    // With bRaised false the dark lines are at the top and left and the frame looks sunk; true
    // swaps the two colours.
    const COLORREF clrDark = RGB(128, 128, 128), clrLight = RGB(255, 255, 255);
    pDC->Draw3dRect(rc, bRaised ? clrLight : clrDark, bRaised ? clrDark : clrLight);
}

} // namespace

BEGIN_MESSAGE_MAP(CColorPickDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_NCLBUTTONUP()
    ON_WM_MOVE()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CColorPickDlg::CColorPickDlg(CWnd* pParent) : CDialog(IDD_COLOR_PICK, pParent)
{
    // The swatch control's cross-hair doubles as the picker cursor.
    m_hPickerCursor = LoadControlCursor(IDC_CURSOR_FIELD);
    m_hOwnCursor = LoadControlCursor(IDC_CURSOR_COLORPICK);
    m_labelFont.CreateFont(-9, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FF_SWISS, L"Arial");
}

CColorPickDlg::~CColorPickDlg()
{
    // GDI does not delete a bitmap that is still selected into a DC, so the original one goes back
    // in first.
    if (m_sampleDC.m_hDC != nullptr && m_hOldSampleBitmap != nullptr)
        ::SelectObject(m_sampleDC.m_hDC, m_hOldSampleBitmap);
    m_sampleBitmap.DeleteObject();
    m_sampleDC.DeleteDC();
    m_screenDC.DeleteDC();
    for (HCURSOR hCursor : {m_hPickerCursor, m_hOwnCursor}) {
        if (hCursor != nullptr)
            ::DestroyCursor(hCursor);
    }
}

void CColorPickDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COLORPICK_OLD, m_oldFrame);
    DDX_Control(pDX, IDC_COLORPICK_NEW, m_newFrame);
    DDX_Control(pDX, IDC_COLORPICK_AVERAGE, m_averageFrame);
}

BOOL CColorPickDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The default -1 stands for no saved position; if either value is -1 the dialog stays where it
    // was created.
    const int x = CSettings::GetInt(kSection, L"X", -1);
    const int y = CSettings::GetInt(kSection, L"Y", -1);
    m_nAverage = CSettings::GetInt(kSection, L"Aver", 3);
    // The value indexes the label table in OnPaint and sets the square read by SampleAt, so
    // anything outside 0 to 3 is replaced.
    if (m_nAverage < 0 || m_nAverage > 3)
        m_nAverage = 3;
    // On a screen 1920 pixels wide, a saved X of 3000 becomes 1820 and one of -50 becomes 0.
    if (x != -1 && y != -1) {
        // A position beyond the current screen is pulled back onto it.
        const int cx = std::max(0, std::min(x, ::GetSystemMetrics(SM_CXSCREEN) - 100));
        const int cy = std::max(0, std::min(y, ::GetSystemMetrics(SM_CYSCREEN) - 100));
        SetWindowPos(nullptr, cx, cy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_nCaptionHeight = ::GetSystemMetrics(SM_CYSMCAPTION);
    SetCapture();
    m_screenDC.CreateDC(L"DISPLAY", nullptr, nullptr, nullptr);
    m_sampleDC.CreateCompatibleDC(&m_screenDC);
    // The bitmap is made compatible with the screen and not with m_sampleDC, because a new memory
    // DC holds a monochrome bitmap and the sample would lose its colours.
    m_sampleBitmap.CreateCompatibleBitmap(&m_screenDC, kSample, kSample);
    m_hOldSampleBitmap = ::SelectObject(m_sampleDC.m_hDC, m_sampleBitmap.m_hObject);
    if (!m_strTitle.IsEmpty())
        SetWindowText(m_strTitle);
    return TRUE;
}

BOOL CColorPickDlg::DestroyWindow()
{
    // The settings are written before the base call, while the window still has a rectangle to
    // read.
    if (m_hWnd != nullptr) {
        CRect rc;
        GetWindowRect(&rc);
        CSettings::WriteInt(kSection, L"X", rc.left);
        CSettings::WriteInt(kSection, L"Y", rc.top);
        CSettings::WriteInt(kSection, L"Aver", m_nAverage);
    }
    return CDialog::DestroyWindow();
}

void CColorPickDlg::SampleAt(CPoint pt)
{
    if (m_sampleDC.m_hDC == nullptr)
        return;
    // The pixel at pt lands at (5, 5) of the 10 x 10 block.
    m_sampleDC.BitBlt(0, 0, kSample, kSample, &m_screenDC, pt.x - 5, pt.y - 5, SRCCOPY);
    if (m_nAverage == 0) {
        m_clrNew = m_sampleDC.GetPixel(5, 5);
    } else {
        // For m_nAverage 3, n is 7 and x and y run from 2 to 8, which stays inside the block. Each
        // sum is divided by 49 and the fraction dropped.
        const int n = 2 * m_nAverage + 1;
        int r = 0, g = 0, b = 0;
        for (int y = 5 - n / 2; y < 5 - n / 2 + n; ++y) {
            for (int x = 5 - n / 2; x < 5 - n / 2 + n; ++x) {
                const COLORREF c = m_sampleDC.GetPixel(x, y);
                r += GetRValue(c);
                g += GetGValue(c);
                b += GetBValue(c);
            }
        }
        m_clrNew = RGB(r / (n * n), g / (n * n), b / (n * n));
    }
    Invalidate(FALSE);
    SetPickCursor();
}

void CColorPickDlg::SetPickCursor()
{
    HCURSOR hCursor = m_bOverDialog ? m_hOwnCursor : m_hPickerCursor;
    if (hCursor != nullptr)
        ::SetCursor(hCursor);
}

CRect CColorPickDlg::FrameRect(const CStatic& frame) const
{
    CRect rc;
    if (frame.m_hWnd == nullptr)
        return rc;
    frame.GetWindowRect(&rc);
    ScreenToClient(&rc);
    return rc;
}

// Input. The capture makes every mouse message arrive here.

void CColorPickDlg::OnMouseMove(UINT, CPoint point)
{
    CRect rc;
    GetClientRect(&rc);
    // The caption has negative y in client coordinates; with a caption height of 20, y = -5 still
    // counts as over the dialog.
    rc.top -= m_nCaptionHeight;
    const BYTE bWasOver = m_bOverDialog;
    // The flag is set before SampleAt, which chooses the cursor by it.
    m_bOverDialog = rc.PtInRect(point) ? TRUE : FALSE;
    if (!m_bOverDialog) {
        CPoint pt = point;
        ClientToScreen(&pt);
        SampleAt(pt);
    }
    // Windows sends no WM_SETCURSOR while the mouse is captured, so the cursor is changed here.
    // Entering the dialog takes no sample, which would otherwise have done it.
    if (m_bOverDialog != bWasOver)
        SetPickCursor();
    Default();
}

void CColorPickDlg::OnLButtonDown(UINT, CPoint point)
{
    CPoint pt = point;
    ClientToScreen(&pt);
    m_ptLastClick = pt;
    CRect rcWindow, rcClient;
    GetWindowRect(&rcWindow);
    GetClientRect(&rcClient);
    ClientToScreen(&rcClient);
    if (rcWindow.PtInRect(pt) && pt.y < rcClient.top) {
        // Let the system move the dialog by its caption; the capture comes
        // back when the button is released or the dialog moved.
        ::ReleaseCapture();
        // The message is posted, so this handler has returned before the system starts its move
        // loop.
        PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pt.x, pt.y));
        return;
    }
    if (FrameRect(m_averageFrame).PtInRect(point)) {
        // The size goes 0, 1, 2, 3 and back to 0. The shown colour keeps its value until the next
        // sample.
        m_nAverage = (m_nAverage + 1) % 4;
        Invalidate(FALSE);
        return;
    }
    if (rcWindow.PtInRect(pt))
        return;
    // The press was outside the dialog. It takes no sample of its own, so the result is the colour
    // from the last mouse move.
    Default();
    EndDialog(IDOK);
}

void CColorPickDlg::OnRButtonDown(UINT, CPoint)
{
    // There is no position test, so a right press over the dialog cancels as well.
    Default();
    EndDialog(IDCANCEL);
}

void CColorPickDlg::OnLButtonUp(UINT, CPoint)
{
    // Without the capture, moves and clicks outside the dialog would go to other windows and
    // picking would stop.
    SetCapture();
    Default();
}

void CColorPickDlg::OnNcLButtonUp(UINT, CPoint)
{
    SetCapture();
    Default();
}

void CColorPickDlg::OnMove(int, int)
{
    Default();
    SetCapture();
}

BOOL CColorPickDlg::OnSetCursor(CWnd*, UINT, UINT)
{
    SetPickCursor();
    // TRUE ends the handling of the message, so the default cursor is not put back.
    return TRUE;
}

// Painting.

BOOL CColorPickDlg::OnEraseBkgnd(CDC*)
{
    return FALSE;
}

void CColorPickDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    // Declared after dc, the memory DC is destroyed before it, while the paint DC is still valid.
    CMemDC2 mem(&dc, &rc);
    mem.FillSolidRect(rc, RGB(224, 224, 224));
    HGDIOBJ hOldFont = ::SelectObject(mem.m_hDC, m_labelFont.m_hObject);
    ::SetBkMode(mem.m_hDC, TRANSPARENT);
    ::SetTextColor(mem.m_hDC, RGB(0, 0, 0));

    const CRect rcOld = FrameRect(m_oldFrame), rcNew = FrameRect(m_newFrame);
    mem.FillSolidRect(rcOld, m_clrOld);
    SunkenFrame(&mem, rcOld, false);
    mem.FillSolidRect(rcNew, m_clrNew);
    SunkenFrame(&mem, rcNew, false);
    wchar_t text[40];
    swprintf(text, 40, L"%d,%d,%d", GetRValue(m_clrNew), GetGValue(m_clrNew), GetBValue(m_clrNew));
    // The text area is 20 pixels wider on each side than the frame, to give room for values as
    // long as 255,255,255.
    CRect rcText(rcNew.left - 20, rcNew.bottom, rcNew.right + 20, rcNew.bottom + 14);
    ::DrawTextW(mem.m_hDC, text, -1, &rcText, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);

    CRect rcAverage = FrameRect(m_averageFrame);
    SunkenFrame(&mem, rcAverage, true);
    static const wchar_t* const kLabels[] = {L"Pixel\n1 x 1", L"Average\n3 x 3", L"Average\n5 x 5", L"Average\n7 x 7"};
    CRect rcInner = rcAverage;
    rcInner.DeflateRect(2, 2);
    CRect rcLabel = rcInner;
    rcLabel.top += 6;
    ::DrawTextW(mem.m_hDC, kLabels[m_nAverage], -1, &rcLabel, DT_CENTER | DT_NOPREFIX);
    // The block is centred: with an inner width of 50 it starts 20 pixels from the left.
    const int x = rcInner.left + (rcInner.Width() - kSample) / 2;
    const int y = rcInner.bottom - 4 - kSample;
    if (m_sampleDC.m_hDC != nullptr)
        mem.BitBlt(x, y, kSample, kSample, &m_sampleDC, 0, 0, SRCCOPY);
    SunkenFrame(&mem, CRect(x - 1, y - 1, x + kSample + 2, y + kSample + 2), true);
    ::SelectObject(mem.m_hDC, hOldFont);
}
