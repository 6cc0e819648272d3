/*
 * Provides a button that looks different inside the system menu than elsewhere. GetSize and Draw
 * both ask IsSystemPopupButton on each call, so moving the button to another bar changes its look
 * without further steps.
 */
#include "toolkit/ribbon/CXTPRibbonControlSystemPopupBarButton.h"

#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/ribbon/CXTPRibbonPaintManager.h"
#include "toolkit/ribbon/CXTPRibbonSystemPopupBar.h"

IMPLEMENT_SERIAL(CXTPRibbonControlSystemPopupBarButton, CXTPControlButton, 42 | VERSIONABLE_SCHEMA)

BOOL CXTPRibbonControlSystemPopupBarButton::IsSystemPopupButton() const
{
    return m_pParent != nullptr && m_pParent->IsKindOf(RUNTIME_CLASS(CXTPRibbonSystemPopupBar));
}

CSize CXTPRibbonControlSystemPopupBarButton::GetSize(CDC* pDC)
{
    if (!IsSystemPopupButton())
        return CXTPControlButton::GetSize(pDC);
    // The parent is known to exist here, because IsSystemPopupButton is false without one. The
    // paint manager's toolbar routine is called for the size it returns.
    return m_pParent->GetPaintManager()->DrawToolBarControl(pDC, this, FALSE);
}

void CXTPRibbonControlSystemPopupBarButton::Draw(CDC* pDC)
{
    CXTPRibbonPaintManager* pRibbonPaintManager =
        IsSystemPopupButton() ? m_pParent->GetPaintManager()->GetRibbonPainter() : nullptr;
    // Outside the system menu, or when the paint manager has no ribbon painter, the ordinary
    // button drawing steps in.
    if (pRibbonPaintManager != nullptr)
        pRibbonPaintManager->DrawSystemPopupBarButton(pDC, this);
    else
        CXTPControlButton::Draw(pDC);
}

CSize CXTPRibbonControlSystemPopupBarButton::GetButtonSize() const
{
    return DAVGetDpiHelper()->ScaleSize(CSize(22, 22));
}

CSize CXTPRibbonControlSystemPopupBarButton::GetIconSize() const
{
    return CSize(16, 16);
}

CXTPControl* CXTPRibbonControlSystemPopupBarButton::Clone(BOOL bRecursive)
{
    // The class has no state of its own, so the inherited Copy is enough.
    auto* pClone = new CXTPRibbonControlSystemPopupBarButton();
    pClone->Copy(this, bRecursive);
    return pClone;
}
