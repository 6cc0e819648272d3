/*
 * Sets the typed owner pointer and the base class's entry together, so both agree.
 */
#include "toolkit/commandbars/CXTPControlEditCtrl.h"

#include "toolkit/commandbars/CXTPControlEdit.h"

IMPLEMENT_DYNAMIC(CXTPControlEditCtrl, CXTPControlBarEditCtrl)

void CXTPControlEditCtrl::SetOwnerControl(CXTPControlEdit* pControl)
{
    m_pControl = pControl;
    SetEntry(pControl);
}
