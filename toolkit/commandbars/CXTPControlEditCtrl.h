#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControlBarEditCtrl.h"

class CXTPControlEdit;

// The edit window of an edit box on a bar.
class CXTPControlEditCtrl : public CXTPControlBarEditCtrl
{
    DECLARE_DYNAMIC(CXTPControlEditCtrl)
public:
    CXTPControlEditCtrl() = default;

    CXTPControlEdit* GetOwnerControl() const { return m_pControl; }
    void SetOwnerControl(CXTPControlEdit* pControl);

protected:
    CXTPControlEdit* m_pControl = nullptr;
};
