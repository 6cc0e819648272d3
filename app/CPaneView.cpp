#include "app/CPaneView.h"

CPaneView::CPaneView() = default;

CPaneView::~CPaneView()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

CPaneView* CPaneView::CreatePaneWindow(CWnd* pParent)
{
    if (m_hWnd == nullptr)
        CreateEx(0, L"STATIC", L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pParent, 0);
    return this;
}

void CPaneView::ShowProperties(CDrawObject* pObject, int nPage)
{
    m_pShownObject = pObject;
    m_currentPage = nPage != 0 ? nPage : 5;
}
