#pragma once
#include <windows.h>

#include "platform/classlib/CPoint.h"
#include "platform/classlib/CString.h"
#include "platform/classlib/CWnd.h"

class CDrawObject;
class CZelkoraDoc;
class CZelkoraView;

// The body window of the Timeline pane and its link to the active canvas
// view and document. For now it keeps what the main frame hands it (view,
// document, current frame, play marker, selected track, message line); the
// strip, tool bar, scene tabs and commands come with the timeline pane.
class CPaneTimelie : public CWnd
{
public:
    enum { kControlId = 12348 };

    CPaneTimelie();
    ~CPaneTimelie() override;

    // Creates the window (a child "STATIC", no caption, empty rectangle)
    // when there is none yet; returns this pane.
    CPaneTimelie* CreatePaneWindow(CWnd* pParent);

    // A null document detaches the view as well.
    void SetDocument(CZelkoraView* pView, CZelkoraDoc* pDoc, int nFrame);
    CZelkoraView* GetView() const { return m_pView; }
    CZelkoraDoc* GetDocument() const { return m_pDoc; }
    int GetCurrentFrame() const { return m_nCurrentFrame; }
    int GetPlayMarker() const { return m_nPlayMarker; }
    void SetPlayMarkers(int nMarker, int nFrame);
    void SelectTrackByObject(CDrawObject* pObject) { m_pSelectedObject = pObject; }
    CDrawObject* GetSelectedTrackObject() const { return m_pSelectedObject; }
    void SetMessage(LPCTSTR lpszText) { m_strMessage = lpszText != nullptr ? lpszText : L""; }
    CString GetMessage() const { return m_strMessage; }
    // A wheel message the frame passes on; TRUE when the strip took it (the
    // pane is visible and the screen point lies over it).
    BOOL RouteMouseWheel(UINT nFlags, short zDelta, CPoint ptScreen);

protected:
    CZelkoraDoc* m_pDoc = nullptr;
    CZelkoraView* m_pView = nullptr;
    int m_nCurrentFrame = 0;
    int m_nPlayMarker = -1;
    CDrawObject* m_pSelectedObject = nullptr;
    CString m_strMessage;
};
