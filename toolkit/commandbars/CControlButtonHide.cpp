/*
 * Draws the button through the paint manager and, when clicked, hides the parent if that is a
 * toolbar.
 */
#include "toolkit/commandbars/CControlButtonHide.h"

#include "toolkit/commandbars/CXTPToolBar.h"

IMPLEMENT_DYNCREATE(CControlButtonHide, CXTPControlButton)

CControlButtonHide::CControlButtonHide()
{
    m_dwFlags = davControlNoUpdate | davControlNoMovable | davControlNoKeyboard;
}

CSize CControlButtonHide::GetSize(CDC* /*pDC*/)
{
    // The size is whatever rectangle the button was last given.
    return m_rcControl.Size();
}

void CControlButtonHide::Draw(CDC* pDC)
{
    if (m_pParent != nullptr)
        m_pParent->GetPaintManager()->DrawSpecialControl(pDC, CXTPPaintManager::xtpButtonHideFloating, this, m_pParent,
                                                         TRUE, nullptr);
}

void CControlButtonHide::OnExecute()
{
    // The bar is made invisible, not destroyed; other kinds of bar ignore the click.
    if (m_pParent != nullptr && m_pParent->IsKindOf(RUNTIME_CLASS(CXTPToolBar)))
        m_pParent->SetVisible(FALSE);
}
