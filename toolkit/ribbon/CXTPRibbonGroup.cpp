#include "toolkit/ribbon/CXTPRibbonGroup.h"

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"
#include "toolkit/ribbon/CXTPRibbonGroups.h"
#include "toolkit/ribbon/CXTPRibbonPaintManager.h"
#include "toolkit/ribbon/CXTPRibbonTab.h"

IMPLEMENT_DYNCREATE(CXTPRibbonGroup, CXTPCmdTarget)

CXTPRibbonGroup::~CXTPRibbonGroup()
{
    RemoveAll();
}

void CXTPRibbonGroup::Copy(CXTPRibbonGroup* pOther)
{
    if (pOther == nullptr || pOther == this)
        return;
    m_nId = pOther->m_nId;
    m_nIconId = pOther->m_nIconId;
    m_bShowOptionButton = pOther->m_bShowOptionButton;
    m_strCaption = pOther->m_strCaption;
    m_bControlsGrouping = pOther->m_bControlsGrouping;
    m_bControlsCentering = pOther->m_bControlsCentering;
    m_bEqualizeEditWidths = pOther->m_bEqualizeEditWidths;
    m_bVisible = pOther->m_bVisible;
    m_nAllowReduce = pOther->m_nAllowReduce;
    RemoveAll();
    for (int i = 0; i < pOther->GetCount(); i++) {
        if (CXTPControl* pControl = InsertControl(pOther->GetAt(i), i, TRUE))
            pControl->SetHideFlags(pControl->GetHideFlags() & ~CXTPRibbonBar::davHideNotSelectedTab);
    }
}

void CXTPRibbonGroup::Draw(CDC* pDC, CRect rcClipBox)
{
    if (m_pRibbonBar != nullptr) {
        if (CXTPRibbonPaintManager* pPaintManager = m_pRibbonBar->GetRibbonPaintManager())
            pPaintManager->DrawGroup(pDC, this);
    }
    for (int i = 0; i < GetCount(); i++) {
        CXTPControl* pControl = m_arrControls[i];
        CRect rcCommon;
        if (pControl->IsVisible() && rcCommon.IntersectRect(rcClipBox, pControl->GetRect()))
            pControl->Draw(pDC);
    }
}

void CXTPRibbonGroup::OnRemoved()
{
    RemoveAll();
    if (m_pRibbonBar != nullptr && m_pRibbonBar->GetHotGroup() == this)
        m_pRibbonBar->SetHotGroup(nullptr);
}

BOOL CXTPRibbonGroup::OnCmdMsg(UINT nId, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nId == 1 && nCode == -2) {
        if (m_pRibbonBar != nullptr && m_pRibbonBar->GetSafeHwnd() != nullptr)
            m_pRibbonBar->Redraw(nullptr, FALSE);
        return TRUE;
    }
    return CXTPCmdTarget::OnCmdMsg(nId, nCode, pExtra, pHandlerInfo);
}

int CXTPRibbonGroup::GetControlsEnd() const
{
    for (int i = GetCount() - 1; i >= 0; i--) {
        if (m_arrControls[i]->GetControls() != nullptr)
            return m_arrControls[i]->GetIndex() + 1;
    }
    return -1;
}

CXTPControl* CXTPRibbonGroup::InsertControl(CXTPControl* pControl, int nIndex, BOOL bRecursive)
{
    if (pControl == nullptr || m_pParent == nullptr)
        return nullptr;
    if (nIndex < 0 || nIndex > GetCount())
        nIndex = GetCount();
    CObject* pObject = pControl->GetRuntimeClass()->CreateObject();
    auto* pNew = dynamic_cast<CXTPControl*>(pObject);
    if (pNew == nullptr) {
        delete pObject;
        return nullptr;
    }
    int nBefore = -1;
    if (nIndex < GetCount())
        nBefore = m_arrControls[nIndex]->GetIndex();
    else
        nBefore = GetControlsEnd();
    m_pParent->GetControls()->InsertAt(pNew, nBefore);
    m_arrControls.InsertAt(nIndex, pNew);
    pNew->InternalAddRef();
    pNew->Copy(pControl, bRecursive);
    pNew->SetRibbonGroup(this);
    if (!IsVisible())
        pNew->SetHideFlags(pNew->GetHideFlags() | CXTPRibbonBar::davHideNotSelectedTab);
    return pNew;
}

CXTPControl* CXTPRibbonGroup::Add(int nType, int nId)
{
    if (m_pParent == nullptr)
        return nullptr;
    CXTPControls* pControls = m_pParent->GetControls();
    CXTPControl* pControl = pControls->Add(nType, nId, nullptr, GetControlsEnd());
    if (pControl == nullptr)
        return nullptr;
    m_arrControls.Add(pControl);
    pControl->InternalAddRef();
    pControl->SetRibbonGroup(this);
    if (!IsVisible())
        pControl->SetHideFlags(pControl->GetHideFlags() | CXTPRibbonBar::davHideNotSelectedTab);
    return pControl;
}

void CXTPRibbonGroup::RemoveControl(CXTPControl* pControl)
{
    for (int i = 0; i < GetCount(); i++) {
        if (m_arrControls[i] == pControl) {
            RemoveAt(i);
            return;
        }
    }
}

void CXTPRibbonGroup::RemoveAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    CXTPControl* pControl = m_arrControls[nIndex];
    pControl->SetRibbonGroup(nullptr);
    m_arrControls.RemoveAt(nIndex);
    if (CXTPControls* pControls = pControl->GetControls())
        pControls->Remove(pControl);
    pControl->InternalRelease();
}

void CXTPRibbonGroup::RemoveAll()
{
    for (int i = GetCount() - 1; i >= 0; i--)
        RemoveAt(i);
}

int CXTPRibbonGroup::IndexOf(CXTPControl* pControl) const
{
    if (pControl == nullptr || pControl->GetRibbonGroup() != this)
        return -1;
    for (int i = 0; i < GetCount(); i++) {
        if (m_arrControls[i] == pControl)
            return i;
    }
    return -1;
}

BOOL CXTPRibbonGroup::IsVisible() const
{
    if (m_pRibbonBar == nullptr || m_pParent != static_cast<CXTPCommandBar*>(m_pRibbonBar))
        return m_bVisible;
    return m_bVisible && GetTab() != nullptr && m_pRibbonBar->GetSelectedTab() == GetTab();
}

BOOL CXTPRibbonGroup::IsHighlighted() const
{
    return m_pRibbonBar != nullptr && m_pRibbonBar->GetHotGroup() == this;
}

CRect CXTPRibbonGroup::GetCaptionRect() const
{
    CRect rc = m_rcGroup;
    const int nCaption =
        m_pRibbonBar != nullptr && m_pRibbonBar->GetRibbonPaintManager() != nullptr
            ? m_pRibbonBar->GetRibbonPaintManager()->GetGroupCaptionHeight()
            : 0;
    rc.top = rc.bottom - nCaption;
    return rc;
}

CXTPRibbonTab* CXTPRibbonGroup::GetTab() const
{
    return m_pGroups != nullptr ? m_pGroups->GetParentTab() : nullptr;
}
