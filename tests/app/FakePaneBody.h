#pragma once
#include "platform/classlib/CView.h"
#include "platform/classlib/CWnd.h"

class CDrawObject;

// A pane body of the fake hosts: a plain child window that records what the
// shell hands it.
class FakePaneBody : public CWnd
{
public:
    CView* m_view = nullptr;
    CDrawObject* m_object = nullptr;
    int m_page = 0;

    static FakePaneBody* Of(CWnd* wnd) { return dynamic_cast<FakePaneBody*>(wnd); }
    static bool Create(CWnd* body, CWnd* parent)
    {
        return Of(body) != nullptr &&
               body->CreateEx(0, L"STATIC", L"", WS_CHILD | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), parent, 0) != FALSE;
    }
};
