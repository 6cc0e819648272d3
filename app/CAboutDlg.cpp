/*
 * Sizes a dialog around a bitmap and its child controls, then paints everything except those
 * controls itself. OnInitDialog loads the bitmap and records its size first, because FitToContents
 * derives the control shift and the window size from it. OnPaint later draws the same bitmap at
 * the client origin and the version text in the strip that FitToContents reserved at the bottom.
 */
#include "app/CAboutDlg.h"

#include <algorithm>

#include "resources/Resource.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The link is bound only when the template holds it, so a dialog without that control still
    // completes its data exchange.
    if (GetDlgItem(IDC_ABOUT_LINK) != nullptr)
        DDX_Control(pDX, IDC_ABOUT_LINK, m_link);
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // If the bitmap fails to load, the size stays 0 x 0: the layout then follows the controls
    // alone and OnPaint skips the picture.
    if (m_picture.LoadBitmap(IDB_ABOUT)) {
        BITMAP info = {};
        m_picture.GetBitmap(&info);
        m_pictureSize = CSize(info.bmWidth, info.bmHeight);
    }
    FitToContents();
    return TRUE;
}

void CAboutDlg::FitToContents()
{
    CRect controls;
    controls.SetRectEmpty();
    for (CWnd* child = GetWindow(GW_CHILD); child != nullptr; child = child->GetNextWindow()) {
        CRect rect;
        child->GetWindowRect(&rect);
        ScreenToClient(&rect);
        // UnionRect ignores an empty rectangle, so the first child replaces the empty start value
        // instead of being joined with the point (0, 0).
        controls.UnionRect(&controls, &rect);
    }
    // The texts and buttons start below the picture rather than over it.
    const int shift =
        controls.IsRectEmpty() ? 0 : std::max(0, static_cast<int>(m_pictureSize.cy + kMargin - controls.top));
    // With a picture 200 high and the topmost control at 20, the shift is 200 + 8 - 20 = 188,
    // which puts that control at 208. Controls already low enough stay where they are.
    if (shift > 0) {
        for (CWnd* child = GetWindow(GW_CHILD); child != nullptr; child = child->GetNextWindow()) {
            CRect rect;
            child->GetWindowRect(&rect);
            ScreenToClient(&rect);
            child->SetWindowPos(nullptr, rect.left, rect.top + shift, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        controls.OffsetRect(0, shift);
    }
    const int width = std::max(static_cast<int>(m_pictureSize.cx),
                               controls.IsRectEmpty() ? 0 : static_cast<int>(controls.right) + kMargin);
    const int height = std::max(static_cast<int>(m_pictureSize.cy),
                                controls.IsRectEmpty() ? 0 : static_cast<int>(controls.bottom) + kMargin);
    // This is the client size; the adjustment adds the borders and caption for the current styles.
    // It can make left and top negative, which is why the outer size is read through Width() and
    // Height().
    CRect window(0, 0, width, height + kVersionStrip);
    ::AdjustWindowRectEx(&window, static_cast<DWORD>(GetStyle()), FALSE, static_cast<DWORD>(GetExStyle()));
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HBRUSH CAboutDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The texts sit on the dialog's white face.
    if (nCtlColor == CTLCOLOR_STATIC || nCtlColor == CTLCOLOR_DLG) {
        pDC->SetBkColor(RGB(255, 255, 255));
        return static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

BOOL CAboutDlg::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Reporting the background as erased avoids flicker, since OnPaint fills the whole client area
    // anyway.
    return TRUE;
}

void CAboutDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, RGB(255, 255, 255));
    if (m_picture.GetSafeHandle() != nullptr) {
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap* old = memory.SelectObject(&m_picture);
        dc.BitBlt(0, 0, m_pictureSize.cx, m_pictureSize.cy, &memory, 0, 0, SRCCOPY);
        // The bitmap must leave the memory DC before that DC is destroyed, so that the next paint
        // can select it again.
        memory.SelectObject(old);
    }
    CFont font;
    font.CreateFont(9, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Arial");
    CFont* oldFont = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0x80, 0x80, 0x80));
    CRect strip(5, client.bottom - kVersionStrip, 100, client.bottom);
    dc.DrawText(L"1.0", &strip, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    // As the later local, font is destroyed before dc, so it has to be deselected first.
    dc.SelectObject(oldFont);
}

void CAboutDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    CDialog::OnLButtonDown(nFlags, point);
    ::ReleaseCapture();
    EndDialog(IDOK);
}
