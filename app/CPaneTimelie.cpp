#include "app/CPaneTimelie.h"

CPaneTimelie::CPaneTimelie() = default;

CPaneTimelie::~CPaneTimelie()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

CPaneTimelie* CPaneTimelie::CreatePaneWindow(CWnd* pParent)
{
    if (m_hWnd == nullptr)
        CreateEx(0, L"STATIC", L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pParent,
                 kControlId);
    return this;
}

void CPaneTimelie::SetDocument(CZelkoraView* pView, CZelkoraDoc* pDoc, int nFrame)
{
    m_pDoc = pDoc;
    m_pView = pDoc != nullptr ? pView : nullptr;
    if (pDoc != nullptr && nFrame >= 0)
        m_nCurrentFrame = nFrame;
    if (pDoc == nullptr) {
        m_nCurrentFrame = 0;
        m_pSelectedObject = nullptr;
    }
}

void CPaneTimelie::SetPlayMarkers(int nMarker, int nFrame)
{
    m_nPlayMarker = nMarker;
    m_nCurrentFrame = nFrame;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

BOOL CPaneTimelie::RouteMouseWheel(UINT /*nFlags*/, short /*zDelta*/, CPoint ptScreen)
{
    if (m_hWnd == nullptr || !IsWindowVisible())
        return FALSE;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // The strip fills the pane; its scrolling comes with the timeline pane.
    return rcWindow.PtInRect(ptScreen);
}
