#pragma once
#include <windows.h>

#include "platform/classlib/CWnd.h"

class CDrawObject;

// The body window of the Properties pane. For now only its window; the
// page buttons and the property dialog come with the properties pane.
class CPaneView : public CWnd
{
public:
    CPaneView();
    ~CPaneView() override;

    // Creates the window (a child "STATIC", no caption, empty rectangle,
    // id 0) when there is none yet; returns this pane.
    CPaneView* CreatePaneWindow(CWnd* pParent);

    // The rest comes with the properties pane.
    // Shows the object (none for no object) on a page: 1 Transparency,
    // 2 Bevel, 3 Shadow Effect, 4 Gradient, 5 Blending Mode (also for 0),
    // 6 Lens Effects, 8 Paint Style Pen, 9 Paint Style Fill.
    void ShowProperties(CDrawObject* pObject, int nPage);
    int GetCurrentPage() const { return m_currentPage; }
    CDrawObject* GetShownObject() const { return m_pShownObject; }

protected:
    // No page until the first command or ShowProperties.
    int m_currentPage = 0;
    CDrawObject* m_pShownObject = nullptr;
};
