#pragma once
#include "controls/CBubble.h"
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"
#include "platform/classlib/COleDataSource.h"
#include "platform/classlib/COleDropTarget.h"
#include "view/ZoomView.h"

class CBezierItem;
class CColorWheelDlg;
class CDrawObject;
class CRecordDlg;
class CRulerBar;
class CZelkoraDoc;

// The canvas view: the one view of the document template, made by the child
// frame for each open project. It shows the document's canvas at a zoom
// factor, composites the objects and takes every mouse, keyboard, timer and
// command message of the canvas. This class holds the view's state, its
// lifecycle (construction, initial update, activation, update hints, size)
// and the entry points the document, frames and panes call.
//
// Update hints: 0 the selection is void, 10 the selection stays, 100 the
// document was replaced (sizes and zoom again).
//
// Every view timer is one-shot: 10 post-load rebuild and 18 the frame size
// question of a fresh document (both 200 ms), 15 and 16 playback, 17 scrub.
class CZelkoraView : public ZoomView
{
    DECLARE_DYNCREATE(CZelkoraView)
public:
    CZelkoraView();
    ~CZelkoraView() override;

    CZelkoraDoc* GetDocument() const;

    enum { kCursorCount = 23 };
    enum Hint { hintVoidSelection = 0, hintKeepSelection = 10, hintReplaced = 100 };
    enum Timer { timerPostLoad = 10, timerPlayStep = 15, timerPlayReturn = 16, timerScrub = 17, timerAskFrameSize = 18 };

    // Entry points of the document, frames and panes.
    void OnCanvasSizeChanged();
    void UpdateZoomSizes();
    void ShowCanvasSizeStatus();
    // "%d x %d", or the name of a well-known video frame size.
    static CString CanvasSizeText(int width, int height);
    void RemoveObject(CDrawObject* object);
    BOOL IsInDocument(CDrawObject* object) const;
    void DeleteSceneFromTab(int sceneIndex);
    // On destruction: deselects and hands the panes to another canvas view.
    int DetachFromPanes();

    // Filled by the later canvas operations; empty here.
    void OnSelectionChanged();
    void ShowColorWheel(bool show);
    void GoToFrame(int frame, int scrubbing);
    void PlaybackStep();
    void PlaybackReturn();
    void OnPostLoadTimer();
    void OnAskFrameSizeTimer();
    void CreateXRayStrip();
    void PrintCanvas(CDC* pDC);
    // Message 0x7F7 of the main frame: the captured-text command (33133).
    void OnMessage7F7();
    // Recorder hot keys 33380 and 33381, passed to the recorder when one is open.
    void OnRecorderHotKey(UINT id);

    // The selection becomes one object (or none).
    void SetSelection(CDrawObject* object);

    // Repaints the view at once, then draws the object over the canvas.
    void DrawPreviewObject(CDrawObject* object);
    // A text object of one glyph at size 160, centred on the canvas and
    // turned into a plain path object named "Glyph". FALSE when no text
    // object can be made of it; nothing is added then.
    BOOL InsertGlyph(const LOGFONTW& font, const CString& text);

    // Framework.
    void OnInitialUpdate() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE) override;
    void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CView* pView) override;
    void OnZoomChanged() override {}
    void OnZoomLimit(bool, float) override {}

    // Tools.
    int m_toolMode;
    int m_toolSubMode;
    int m_hotHandle;
    RECT m_handleRects[16];
    int m_lightIndex;
    int m_selectedNode;
    CTypedPtrList<CObList, CBezierItem*> m_pointList;
    LOGFONTW m_textFont;
    int m_roundRadius;
    int m_toolParams[3];

    // Selection.
    CDrawObject* m_activeObject;
    CTypedPtrList<CObList, CDrawObject*> m_multiSelection;
    void* m_selectionGroup;

    // Rendering.
    CBitmap* m_canvasCache;
    int m_cacheSize[2];
    int m_cacheInvalid;
    CDrawObject* m_lastActiveDrawn;
    double m_drawTime;
    int m_wireframe;
    BYTE m_lensesOff;
    BYTE m_onionSkin;
    int m_snapToGrid;
    int m_showSafeArea;
    int m_showTimecode;
    int m_matteBorders;
    CFont m_labelFont;
    CPen m_guidePen;
    CPen m_altGuidePen;
    RECT m_cropHandleRects[2];
    int m_cropFrameShown;
    RECT m_overlayDirty;

    // Playback.
    int m_currentFrame;
    int m_realTimePlayback;
    int m_playing;
    int m_playFrame;

    // Windows.
    CColorWheelDlg* m_colorWheel;
    int m_colorWheelShown;
    int m_colorWheelHold;
    CWnd* m_liquifyWnd;
    CWnd* m_previewWnd;
    CWnd* m_xray;
    CBubble m_bubble;
    COleDropTarget m_dropTarget;
    BOOL m_dropTargetRegistered;
    // Data sources for dragging objects out, made when a drag starts.
    COleDataSource* m_dragSource;
    COleDataSource* m_dragSourceGroup;
    CImageList m_imageList;
    CRecordDlg* m_recorder;
    CRulerBar* m_ruler;

    // Cursors, in the order the tool modes pick them.
    static const UINT s_cursorIds[kCursorCount];
    HCURSOR m_cursors[kCursorCount];

    // Capture history (nothing fills it).
    CPtrArray m_captureHistory;
    POINT m_hoverPoint;

protected:
    void OnDraw(CDC* pDC) override;
    // Canvas units to device pixels, then invalidated with erase.
    void InvalidateCanvasRect(const CRect& rect);

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()
};
