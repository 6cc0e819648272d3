#include "toolkit/commandbars/CXTPControlEditCtrl.h"

#include "toolkit/commandbars/CXTPControlEdit.h"

IMPLEMENT_DYNAMIC(CXTPControlEditCtrl, CXTPControlBarEditCtrl)

CXTPControl* CXTPControlEditCtrl::GetOwner() const { return m_pControl; }
CHARFORMAT2W CXTPControlEditCtrl::GetOwnerCharFormat() { return m_pControl->GetEditCharFormat(); }
void CXTPControlEditCtrl::OwnerSetFocus(CWnd* pOldWnd) { m_pControl->OnSetFocus(pOldWnd); }
void CXTPControlEditCtrl::OwnerKillFocus() { m_pControl->OnKillFocus(); }
void CXTPControlEditCtrl::OwnerCacheText() { m_pControl->GetEditWindowText(); }
void CXTPControlEditCtrl::OwnerMarkTextStale() { m_pControl->MarkTextStale(); }
void CXTPControlEditCtrl::OwnerEditChanged() { m_pControl->OnEditChanged(); }
