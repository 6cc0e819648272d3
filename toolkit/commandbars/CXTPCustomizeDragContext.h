#pragma once
#include <windows.h>

#include "platform/classlib/AfxOle.h"
#include "platform/classlib/CArray.h"

class CWnd;
class CXTPCommandBar;
class CXTPCommandBars;
class CXTPControl;

// The customize-mode drag and drop of controls between bars. So far the
// bars that register as drop targets and the customize sheet window; the
// drag itself comes with the customize issue.
class CXTPCustomizeDragContext
{
public:
    explicit CXTPCustomizeDragContext(CXTPCommandBars* pCommandBars);
    CXTPCustomizeDragContext(const CXTPCustomizeDragContext&) = delete;
    CXTPCustomizeDragContext& operator=(const CXTPCustomizeDragContext&) = delete;

    void Register(CXTPCommandBar* pBar);
    void Unregister(CXTPCommandBar* pBar);
    BOOL IsRegistered(const CXTPCommandBar* pBar) const;
    // Drop effects of a drag.
    enum { davDropNone = 0, davDropCopy = 1, davDropMove = 2, davDropCancel = 5 };
    // Runs a drag of pControl while the button is held. No bar accepts
    // drops yet (the drop targets come with the customize drag issue):
    // release after a move answers davDropNone, else davDropCancel.
    DROPEFFECT DoDragDrop(CXTPControl* pControl, BOOL bCopyOnly);
    // The customize sheet while it is open, else null.
    CWnd* GetSheet() const { return m_pSheet; }
    void SetSheet(CWnd* pSheet) { m_pSheet = pSheet; }

private:
    CXTPCommandBars* m_pCommandBars;
    CWnd* m_pSheet = nullptr;
    CArray<CXTPCommandBar*, CXTPCommandBar*> m_arrTargets;
};
