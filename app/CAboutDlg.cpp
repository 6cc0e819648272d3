#include "app/CAboutDlg.h"

#include "resources/Resource.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    if (GetDlgItem(IDC_ABOUT_LINK) != nullptr)
        DDX_Control(pDX, IDC_ABOUT_LINK, m_link);
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_picture.LoadBitmap(IDB_ABOUT)) {
        BITMAP info = {};
        m_picture.GetBitmap(&info);
        m_pictureSize = CSize(info.bmWidth, info.bmHeight);
        SetWindowPos(nullptr, 0, 0, info.bmWidth, info.bmHeight + kVersionStrip,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

BOOL CAboutDlg::OnEraseBkgnd(CDC* /*pDC*/)
{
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
    dc.SelectObject(oldFont);
}

void CAboutDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    CDialog::OnLButtonDown(nFlags, point);
    ::ReleaseCapture();
    EndDialog(IDOK);
}
