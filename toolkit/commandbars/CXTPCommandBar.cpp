#include "toolkit/commandbars/CXTPCommandBar.h"

#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/foundation/CXTPDpiHelper.h"

IMPLEMENT_DYNAMIC(CXTPCommandBar, CWnd)

CXTPCommandBar::CXTPCommandBar() = default;

CXTPCommandBar::~CXTPCommandBar()
{
    RemoveAll();
    SetPaintManager(nullptr);
}

void CXTPCommandBar::SetPaintManager(CXTPPaintManager* pPaintManager)
{
    if (m_pPaintManager != nullptr) {
        CXTPPaintManager* pOld = m_pPaintManager;
        m_pPaintManager = nullptr;
        pOld->Unsubscribe(this);
        pOld->InternalRelease();
    }
    m_pPaintManager = pPaintManager;
    if (pPaintManager != nullptr) {
        pPaintManager->Subscribe(this);
        pPaintManager->RefreshMetrics();
    }
}

void CXTPCommandBar::OnPaintManagerDestroyed(CXTPPaintManager* pPaintManager)
{
    if (pPaintManager != m_pPaintManager)
        return;
    pPaintManager->Unsubscribe(this);
    m_pPaintManager = nullptr;
}

CSize CXTPCommandBar::GetButtonSize() const
{
    if (m_szButton.cx != 0 || m_szButton.cy != 0)
        return m_szButton;
    const CSize szIcon = GetIconSize();
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    return CSize(szIcon.cx + pDpi->ScaleX(6), szIcon.cy + pDpi->ScaleY(6));
}

CXTPControl* CXTPCommandBar::AddControl(CXTPControl* pControl)
{
    if (pControl == nullptr)
        return nullptr;
    pControl->InternalAddRef();
    pControl->SetParent(this);
    m_arrControls.Add(pControl);
    DelayLayout();
    return pControl;
}

void CXTPCommandBar::RemoveAll()
{
    for (INT_PTR i = 0; i < m_arrControls.GetSize(); ++i) {
        m_arrControls[i]->SetParent(nullptr);
        m_arrControls[i]->InternalRelease();
    }
    m_arrControls.RemoveAll();
}
