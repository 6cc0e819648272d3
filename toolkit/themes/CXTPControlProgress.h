#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPProgressBase.h"

class CXTPPaintManager;

// A progress bar on a command bar: 100 px wide by default, as high as its
// painter's bar unless given a height. Its range and position are saved
// with the bar and copied with the control.
class CXTPControlProgress : public CXTPControl, public CXTPProgressBase
{
    DECLARE_SERIAL(CXTPControlProgress)
public:
    CXTPControlProgress();

    CRect GetProgressRect() override { return GetRect(); }
    void RedrawProgress() override { RedrawParent(FALSE); }
    CXTPProgressPaintManager* GetProgressPaintManager() override;

    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void DoPropExchange(CXTPPropExchange* pPX) override;
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;
    CXTPControl* Clone(BOOL bRecursive = FALSE) override;

private:
    CXTPPaintManager* GetOwnerPaintManager() const;
};
