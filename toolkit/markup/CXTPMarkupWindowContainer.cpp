/*
 * Keeps a native window in step with a markup element. SetChild records the window and its size,
 * MeasureOverride reports that size to the layout, and OnRender moves the window to the rectangle
 * the layout arrived at. OnRenderSkipped hides it when the element is not drawn, and the next
 * OnRender shows it again.
 */
#include "toolkit/markup/CXTPMarkupWindowContainer.h"

#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupDrawingContext.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupWindowContainer::s_pMarkupType = new CXTPMarkupType(
    L"WindowContainer", L"CXTPMarkupWindowContainer", &MarkupCreateObject<CXTPMarkupWindowContainer>,
    [] { return CXTPMarkupFrameworkElement::s_pMarkupType; }, nullptr);

BEGIN_DISPATCH_MAP(CXTPMarkupWindowContainer, CXTPMarkupFrameworkElement)
    DISP_PROPERTY_GET_ID(L"Child", 500, OleGetChild)
    DISP_PROPERTY_PUT_ID(L"Child", 500, OleSetChild)
END_DISPATCH_MAP()

CXTPMarkupType* CXTPMarkupWindowContainer::GetType() const
{
    return s_pMarkupType;
}

void CXTPMarkupWindowContainer::SetChild(HWND hWnd)
{
    m_hWndChild = hWnd;
    // With a null handle the rectangle stays zero, so the element takes no room.
    RECT rc = {0, 0, 0, 0};
    if (hWnd != nullptr)
        ::GetWindowRect(hWnd, &rc);
    // GetWindowRect gives screen coordinates, so only the differences matter: (100, 200) to (180,
    // 224) is 80 by 24. The size is read once, and later resizing of the window is not noticed
    // here.
    m_szChild = SIZE{rc.right - rc.left, rc.bottom - rc.top};
    InvalidateMeasure();
    InvalidateVisual();
}

SIZE CXTPMarkupWindowContainer::MeasureOverride(CXTPMarkupDrawingContext* /*pDC*/, SIZE /*szAvailable*/)
{
    return m_szChild;
}

void CXTPMarkupWindowContainer::OnRender(CXTPMarkupDrawingContext* pDC)
{
    if (m_hWndChild == nullptr)
        return;
    CXTPMarkupContext* pContext = GetMarkupContext();
    const CRect rc = pContext != nullptr ? pContext->GetClientBoundingRect(this) : GetBoundRect();
    // SWP_SHOWWINDOW undoes the hiding done in OnRenderSkipped; the other flags keep stacking
    // order and activation as they are.
    const UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER;
    HDWP hDWP = pDC->GetDeferWindowPos();
    // DeferWindowPos may return a different handle, so its result has to go back to the drawing
    // context for the next window in the batch.
    if (hDWP != nullptr)
        pDC->SetDeferWindowPos(::DeferWindowPos(hDWP, m_hWndChild, nullptr, rc.left, rc.top, rc.Width(), rc.Height(), nFlags));
    else
        ::SetWindowPos(m_hWndChild, nullptr, rc.left, rc.top, rc.Width(), rc.Height(), nFlags);
}

void CXTPMarkupWindowContainer::OnRenderSkipped(CXTPMarkupDrawingContext* pDC)
{
    if (m_hWndChild != nullptr) {
        ::SetWindowPos(m_hWndChild, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW | SWP_NOOWNERZORDER);
    }
    // The base class passes the notice on to the visual children.
    CXTPMarkupFrameworkElement::OnRenderSkipped(pDC);
}

long CXTPMarkupWindowContainer::OleGetChild()
{
    return static_cast<long>(reinterpret_cast<LONG_PTR>(m_hWndChild));
}

void CXTPMarkupWindowContainer::OleSetChild(long nWindow)
{
    // Window handles fit in 32 bits, also in a 64-bit process.
    SetChild(reinterpret_cast<HWND>(static_cast<LONG_PTR>(nWindow)));
}
