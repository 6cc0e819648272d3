#pragma once
#include <windows.h>
#include "platform/classlib/CWnd.h"
#include "toolkit/foundation/CXTPFont.h"

class CXTPPropertyGridItem;
class CXTPPropertyGridView;

// The popup that shows the whole text of a cut-off caption or value right
// over it, in the font of that cell.
class CXTPPropertyGridToolTip : public CWnd
{
public:
    CXTPPropertyGridToolTip() = default;
    ~CXTPPropertyGridToolTip() override;

    void CreateTipWindow(CXTPPropertyGridView* pOwner);
    // Without bShow the window goes (made again on the next show).
    void ShowTip(BOOL bShow, CXTPPropertyGridItem* pItem = nullptr, BOOL bValueFont = FALSE);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    CXTPPropertyGridView* m_pGrid = nullptr;
    CXTPFont m_fnt;
};
