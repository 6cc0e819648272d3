/*
 * Lets the user drag one object's transparency value between 0 and 255 and see the result on the
 * canvas. Slider messages go through OnHScroll to ApplyPosition, which writes the object at once
 * and leaves the rendering to Preview, either directly or through a one-shot timer. The object and
 * the view are borrowed pointers, and either may be null.
 */
#include "commands/CTranspAdjDlg.h"

#include "objects/CDrawObject.h"
#include "resources/Resource.h"
#include "view/CZelkoraView.h"

BEGIN_MESSAGE_MAP(CTranspAdjDlg, CDialog)
    ON_WM_HSCROLL()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CTranspAdjDlg::CTranspAdjDlg(CDrawObject* object, CZelkoraView* view)
    : CDialog(static_cast<UINT>(IDD), view), m_object(object), m_view(view)
{}

void CTranspAdjDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TRANSPARENCY_SLIDER, m_slider);
}

BOOL CTranspAdjDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_slider.m_nMin = 0;
    m_slider.m_nMax = 255;
    m_slider.SetValue(m_object != nullptr ? m_object->TransparencyValue : 0);
    return TRUE;
}

void CTranspAdjDlg::OnHScroll(UINT nSBCode, UINT, CScrollBar*)
{
    ApplyPosition(m_slider.GetValue(), nSBCode);
}

void CTranspAdjDlg::ApplyPosition(int position, UINT code)
{
    if (m_object == nullptr)
        return;
    m_object->TransparencyValue = position;
    // Each step drops the pending preview, so a drag renders only after 100 ms of rest or at its
    // end.
    if (m_hWnd != nullptr)
        KillTimer(kPreviewTimer);
    if (code == SB_ENDSCROLL || m_hWnd == nullptr)
        Preview();
    else
        SetTimer(kPreviewTimer, kPreviewDelay, nullptr);
}

void CTranspAdjDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kPreviewTimer)
        return;
    KillTimer(kPreviewTimer);
    Preview();
}

void CTranspAdjDlg::Preview()
{
    if (m_object == nullptr)
        return;
    m_object->Render(0, nullptr, 0);
    if (m_view != nullptr && m_view->m_hWnd != nullptr) {
        m_view->InvalidateObjectArea(m_object);
        m_view->UpdateWindow();
    }
}
