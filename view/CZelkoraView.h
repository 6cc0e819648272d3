#pragma once
#include <vector>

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
    // Capture hot keys 1005 to 1009 (CZelkoraViewCapture.cpp): region, window,
    // whole screen, last rectangle, restore the main window.
    void OnCaptureHotKey(UINT id);
    // Minimises the main window, without activating another, before a capture.
    void MinimizeForCapture();
    // Gives the colour wheel a colour when it exists.
    void SetColorWheelColor(COLORREF color);

    // The selection becomes one object (or none).
    void SetSelection(CDrawObject* object);

    // Repaints the view at once, then draws the object over the canvas.
    void DrawPreviewObject(CDrawObject* object);
    // A text object of one glyph at size 160, centred on the canvas and
    // turned into a plain path object named "Glyph". FALSE when no text
    // object can be made of it; nothing is added then.
    BOOL InsertGlyph(const LOGFONTW& font, const CString& text);

    // Render pass (CZelkoraViewDraw.cpp).
    // The parts of one canvas draw, each on a DC that maps canvas units. The
    // guides, grid and safe area without a DC draw on an own client DC.
    void DrawCanvasOutline(CDC* pDC);
    void DrawObjects(CDC* pDC, const CRect& area, BOOL rebuild);
    void DrawFrameBorder(CDC* pDC);
    void DrawCropFrame(CDC* pDC);
    void DrawMatteBorders(CDC* pDC);
    void DrawGuidesAndGrid();
    void DrawGuidesAndGrid(CDC* pDC);
    void DrawSafeArea();
    void DrawSafeArea(CDC* pDC);
    void DrawTimecode(CDC* pDC);
    // " hh:mm:ss;ff " of a frame at a frame rate.
    static CString TimecodeText(int frame, int frameRate);
    // The client area in canvas units.
    CRect GetVisibleCanvasRect();
    // One object onto the off-screen picture; a push-back object whose
    // picture no longer fits its box is rendered again first.
    virtual void DrawCanvasObject(CDC* pDC, CDrawObject* object);
    // The millisecond clock the draw time is measured with.
    virtual DWORD GetDrawClock() const;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    // Where the cache's first pixel lies on the canvas.
    CPoint m_cacheOrigin{0, 0};

    // Selection and tool overlays (CZelkoraViewOverlays.cpp).
    // Slots of m_handleRects, in canvas units. The mouse code's handle
    // numbers 1 to 8 are slots 0 to 7 and 11 to 17 are slots 8 to 14 (the
    // seven tool hit rectangles); every draw of the handles lays them out anew.
    enum HandleSlot {
        slotHandle0 = 0,        // handles 0 to 7: the selection frame's corners and middles, or a tool's handles
        slotLayerBox1 = 8,      // the paint layer's first small box
        slotToolHit12 = 9,      // laid out by no overlay; stays empty
        slotLayerBox2 = 10,     // the paint layer's second small box
        slotExtra0 = 11,        // extras 0 to 3: lens and gradient handles
        slotHandleBounds = 15,  // union of the multi-selection's handles or of the node markers
        kHandleSlotCount = 16
    };
    void DrawHandles(CDC* pDC);
    void EnterLightsMode(int light);
    // The frame of one object; rect in canvas units, drawn in device pixels.
    void DrawSelectionFrame(CDC* dc, CDrawObject* object, const RECT& rect, int number, bool handles, bool middles);
    void DrawMultiSelection(CDC* dc);
    void DrawNodeHandles(CDC* dc, bool outlineVariant);
    void DrawBezierHandles(CDC* dc, bool handles);
    void DrawSkewHandles(CDC* dc);
    void DrawTextureHandles(CDC* dc);
    void DrawLightsHandles(CDC* dc, CDrawObject* object);
    void DrawGradientHandles(CDC* dc);
    void DrawPerspectiveHandles(CDC* dc);
    void DrawObjectCropHandles(CDC* dc);
    void DrawSqueezeHandles(CDC* dc);
    void DrawRaysHandles(CDC* dc);
    void DrawLensHandles(CDC* dc);
    // Gauges of the effect handles; each marker's hit rectangle goes to slot.
    void DrawArcGauge(CDC* dc, POINT centre, int radius, double value, double range, double start, double sweep,
                      bool ticks, COLORREF marker, int slot, LPCTSTR label);
    void DrawLinearGauge(CDC* dc, POINT point, double value, double range, int a, int b, int c, int e,
                         COLORREF marker, int slot, LPCTSTR label);
    void DrawGaugeMarker(CDC* dc, POINT point, COLORREF colour, int slot);
    // "%s %d" with a value of 0 or more, else the text alone.
    void DrawHandleLabel(CDC* dc, LPCTSTR text, POINT point, int value);
    // (The skew tool's four offsets are m_dragRect's left, top, right and
    // bottom: top dx, right dy, bottom dx, left dy.)

    // Drag feedback figures (CZelkoraViewFeedback.cpp). Each is drawn with
    // R2_NOTXORPEN, so that drawing it again erases it.
    void DrawRubberBand(CDC* dc, const RECT& rect);
    void DrawHoverOutline(CDC* dc, CDrawObject* object);
    // On a client DC of its own, in device pixels.
    void DrawHoverOutlineDevice(CDrawObject* object);
    void DrawPathOutline(CDC* dc, CDrawObject* object);
    void DrawMultiDragOutline(CDC* dc, int x, int y);
    void DrawRotatedOutline(CDC* dc, CDrawObject* object, int angle, double cx, double cy, bool marker);
    void DrawMultiRotateOutline(CDC* dc, int angle);
    void DrawBezierInProgress(CDC* dc, POINT mouse, bool dragging);
    // The points DrawBezierInProgress hands to PolyBezier.
    static std::vector<POINT> BezierInProgressPoints(const std::vector<POINT>& points, POINT mouse, bool dragging);
    void DrawPolylineInProgress(CDC* dc);
    void DrawArrowLineInProgress(CDC* dc, POINT mouse);
    void DrawArrowHead(CDC* dc, POINT mouse);
    // On a client DC of its own; an index past the end draws nothing.
    void DrawGuideHighlight(int index, bool vertical);
    // The arrow line's clicks: the count is the feedback's stage.
    int m_clickCount = 0;
    POINT m_clickPoints[3]{};
    // Pivot of a multi-selection's rotation.
    double m_rotateCentre[2]{};

    // Rulers' geometry.
    // The canvas rectangle (left and top: the canvas origin in screen
    // pixels; width and height in canvas units), the marked range in canvas
    // units with its colour, the zoom and the rulers' colour scheme. A given
    // ruler becomes the one told about mouse moves.
    void GetRulerGeometry(RECT& canvasRect, RECT& highlight, double& zoom, COLORREF& color, CRulerBar* ruler,
                          int& mode);
    // A ruler hands a new guideline drag over: 1 vertical (tool mode 25),
    // 0 horizontal (tool mode 26).
    void BeginGuidelineDrag(int vertical);
    // The rectangle being drawn (rubber band) or the dragged selection's
    // outline, in canvas units; the skew tool keeps its offsets in it.
    RECT m_dragRect{};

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
