#pragma once
#include <functional>
#include <vector>

#include "controls/CBubble.h"
#include "document/CKeyFR.h"
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"
#include "platform/classlib/COleDataSource.h"
#include "platform/classlib/COleDropTarget.h"
#include "view/ZoomView.h"

class CBezierItem;
class CColorWheelDlg;
class CDrawObject;
class CGroup;
class CHistoryThumbnail;
class CRecordDlg;
class CRulerBar;
class CZelkoraApp;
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

    // ---- timeline, playback, timers and keys (CZelkoraViewPlayback.cpp, CZelkoraViewTimers.cpp)
    void GoToFrame(int frame, int scrubbing);
    void ScrubToFrame(int frame, int value);
    void TogglePlayback(int frame, int returnToStart);
    void StopPlayback();
    void PlaybackStep();
    void PlaybackReturn();
    void SelectTrackObject(int trackId);
    void SwitchSceneFromTab(int sceneIndex);
    void AddSceneFromTab();
    void RefreshAfterArrange();
    void DeleteKeyframe(int trackId, int frame, int lane);
    void DeleteKeyframes(const CKeyFRArray& keys);
    void DeleteKeyframesInRange(int firstFrame, int lastFrame, int trackId, int currentFrame, int lane);
    void ResetAnimationVisibility();
    void RebuildPackageObjects();
    void OnPostLoadTimer();
    void OnAskFrameSizeTimer();
    // Space plays from frame 0, Ctrl+Space from the timeline cursor and back;
    // arrows while a rounded rectangle or star is drawn pass untouched.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The clocks playback runs on (milliseconds since 1970, and the tick
    // count) and the arming of a view timer: seams for tests.
    virtual long long GetWallClockMs() const;
    virtual DWORD GetTickClock() const;
    virtual void ArmTimer(UINT_PTR id, UINT elapse);
    virtual void DisarmTimer(UINT_PTR id);
    // Timers 1 to 4 and any other unnamed id: the screen captures.
    void RunCaptureTimer(UINT_PTR id);
    // After a scene change: frame 0, timeline, properties, redraw, zoom 100 %.
    void ShowSceneFromStart();
    // The modifier keys ForwardShortcutToView reads (a seam for tests).
    static inline SHORT(WINAPI* s_shortcutKeyState)(int key) = ::GetAsyncKeyState;
    int m_playStartFrame = 0;
    int m_playEndFrame = 0;
    int m_playReturnToStart = 0;
    long long m_playStartTime = 0;
    // ---- end of timeline, playback, timers and keys
    // ---- timeline pane services (CZelkoraViewAnimation.cpp)
    void RemoveAnimationData(int trackId);
    void LockTrackObject(int objectId);
    // Ghost Last Visible Frame (timeline command 33391).
    int m_ghostLastFrame = 0;
    // ---- animated texture (CZelkoraViewTexture.cpp)
    void EditAnimatedTexture(int trackId);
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

    // Repaints the view at once, then draws the object over the canvas.
    void DrawPreviewObject(CDrawObject* object);
    void PumpPendingMessages();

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
    // The members' repaint areas with their shadows, united, 4 units larger.
    CRect GetMultiSelectionRect() const;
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

    // The pen of one overlay or feedback figure, with no brush, selected in a
    // saved DC state that is restored when it ends; inverting unless told to
    // keep the DC's own mix.
    class OverlayPen
    {
    public:
        enum Raster { invert, keep };
        OverlayPen(HDC dc, int style, COLORREF colour, Raster raster = invert);
        ~OverlayPen();
        OverlayPen(const OverlayPen&) = delete;
        OverlayPen& operator=(const OverlayPen&) = delete;

    private:
        HDC m_dc;
        HPEN m_pen;
        int m_state;
    };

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

    // Tool modes and mouse dispatch (CZelkoraViewMouse.cpp).
    // Handles: 1 to 4 the corners (top-left, bottom-left, bottom-right,
    // top-right), 5 to 8 the edge middles (top, right, bottom, left), 11 to 17
    // the tool and effect handles; 9 and 10 mark a move (free or locked).
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void EndTool();
    void CancelTool(int subMode);
    void ReleaseToolCapture();
    void InvalidateObjectArea(CDrawObject* object);
    void InvalidateLogicalRect(const CRect& rect);
    CPoint LogicalToDevicePoint(CPoint point);
    CRect LogicalToDeviceRect(CRect rect);
    CPoint DeviceToLogicalPoint(CPoint point);
    void LiveRedraw();
    void ShowObjectHint();
    void FlashObjectOutline(CDrawObject* object);
    // Close the liquify window of mode 37; each does nothing without it.
    void CancelLiquify();
    void CloseLiquify();
    void RemoveLiquify();
    void EndLiquify(bool onlyWhileShown);
    void CenterBlueprintCommand();
    void OpenAnimationSizeForNewDocument();
    int HitTestHandle(CPoint point) const;
    // The resource id of the cursor the mode shows: 0 the system arrow, -1
    // the base window's own processing, -2 leave the cursor as it is.
    int ChooseCursorId() const;
    void RefreshCursor();
    // The three snapping rules in their order; the edge rule is optional.
    int SnapToCanvasEdgeX(int x) const;
    int SnapToCanvasEdgeY(int y) const;
    int SnapToGrid(int v) const;
    CPoint SnapPoint(CPoint point, bool edges, bool grid, bool guides, int guideOffset, int extentX, int extentY);
    // Kind 2 with the animation flag, else 0.
    void SaveStandardCheckpoint();
    BOOL IsDrawingDocument() const;
    void BeginToolCapture();
    void EndToolCapture();
    // The application's free-form resize option or Ctrl.
    BOOL IsFreeFormResize() const;
    // Per-family handlers of the dispatch.
    void SelectorButtonDown(UINT nFlags, CPoint point);
    void SelectorMouseMove(UINT nFlags, CPoint point, CPoint client);
    void SelectorButtonUp(UINT nFlags, CPoint point);
    void SelectorDoubleClick(UINT nFlags, CPoint point);
    void ZoomToolButtonDown(CPoint point);
    void ZoomToolButtonUp(UINT nFlags, CPoint point);
    void RubberBandMove(UINT nFlags, CPoint point);
    void ShapeButtonDown(UINT nFlags, CPoint point);
    void ShapeButtonUp(UINT nFlags, CPoint point);
    void DrawShapeFeedback(CDC* dc);
    // The slider pop-up of handles 11 and 13; FALSE when it was cancelled.
    virtual BOOL RunSliderPopup(int& value, UINT bitmapId);
    // The angle and linear dials of the effect handles.
    static double AngleDial(POINT centre, POINT mouse, double maximum, double start, double span);
    static double LinearDial(POINT centre, POINT mouse, double maximum, double ox, double oy, double rx, double ry);
    int m_captured = 0;
    CPoint m_dragAnchor{0, 0};
    int m_pressedHandle = 0;
    int m_firstMove = 0;
    int m_moved = 0;
    int m_keyLane = 0;
    CRect m_savedOuterRect{0, 0, 0, 0};
    CRect m_invalidAccum{0, 0, 0, 0};
    CRect m_prevBounds{0, 0, 0, 0};
    int m_suppressContextMenu = 0;
    POINT m_pathStart{0, 0};
    int m_pathClosing = 0;
    int m_brushRadius = 8;
    int m_brushStrength = 128;
    BYTE m_reselectOnce = 0;
    int m_activeEffectKind = 0;
    POINT m_activeOuterOrigin{0, 0};
    CRect m_frameOuterRect{0, 0, 0, 0};

    // Selection management and status texts (CZelkoraViewSelection.cpp).
    // Every selection change goes through SetSelection (or the several-objects
    // ending) and ends in OnSelectionChanged, which tells the panes.
    void SetSelection(CDrawObject* object);
    void OnSelectionChanged();
    // The floating colour wheel, 150 x 200 at the client area's bottom right.
    void ShowColorWheel(bool show);
    void SetMultiSelection(const CTypedPtrList<CObList, CDrawObject*>& list);
    void DeselectAll();
    // Clears the group and the list without repainting anything.
    void ClearMultiSelection();
    void SelectObjectList(const CTypedPtrList<CObList, CDrawObject*>& list);
    // The rubber band, in canvas units, normalised.
    void SelectObjectsInRect(const CRect& rect);
    // Only when the object is still in the document (after undo and redo).
    void ReselectObject(CDrawObject* object);
    void SyncTimelineSelection();
    void UpdatePropertiesPane();
    void RefreshObject(CDrawObject* object);
    void InvalidateCanvas();
    // Object data in the object-list form (int count, then each object's
    // record). A read error ends the reading and keeps what was read.
    void DropObjectsAt(HGLOBAL data, CPoint point);
    void InsertObjectFile(const CString& path, CPoint point, int pixels);
    void DuplicateSelection();
    // Status pane 1: "RGB (%d,%d,%d)", nothing for -1; the rectangle, or
    // empty for none.
    void ShowColorStatus(COLORREF color);
    void ShowRectStatus(const RECT* rect);
    void NotifyDocumentReset() {}
    // The capture-history entry of exactly this file name, or none.
    CHistoryThumbnail* FindHistoryThumbnail(const CString& fileName) const;
    // The union of the selected objects' boxes (use box) or repaint
    // rectangles, with their shadows; repaint rectangles grow by 4.
    void GetSelectionBounds(CRect& rect, BOOL useBox);
    void MoveSelectionBy(int dx, int dy);
    // Several objects selected: none active, their area repainted and
    // " %d objects selected" in pane 0.
    void ShowSeveralSelected();
    // The effect kind of the active object when it was selected.
    int m_selectionKind = 0;

    // Object creation by the drawing tools and file insertion (CZelkoraViewCreate.cpp).
    // Each tool's finished gesture; rectangles in canvas units.
    void CreateRectangleObject(const CRect& rect);
    void CreateRoundRectObject(const CRect& rect);
    void CreateStarObject(const CRect& rect);
    void CreateFrameObject(const CRect& outer, const CRect& inner);
    void CreateTorusObject(const CRect& outer, const CRect& inner);
    // The ellipse (3), sparkle (34), lens-flare (35) and push-back (36) tools.
    void CreateEllipseToolObject(int mode, const CRect& rect);
    void CreateFreePathObject(BOOL closed);
    void CreatePathObject(BOOL closed);
    void CreateArrowObject();
    void CreateTextObject(CPoint point);
    void InsertCursorObject(CPoint point);
    // Files: an empty path lets the user pick one; centre 1 places the
    // result in the middle of the visible area, 0 at point.
    void InsertFile(CPoint point, const CString& path, int centre);
    void InsertAnimatedGif(const CString& path);
    void InsertFBFObject(const CString& path, int flag);
    void InsertImageFile(const CString& path);
    // A text object of one glyph at size 160, centred on the canvas and
    // turned into a plain path object named "Glyph". FALSE when no text
    // object can be made of it; nothing is added then.
    BOOL InsertGlyph(const LOGFONTW& font, const CString& text);
    // Vector imports; they read nothing yet and report 0 objects.
    void ImportSvg(const CString& path);
    void ImportMetafile(const CString& path, int mode, int reserved, int width, int packageSize);
    // Timeline: lanes 0 to 5, 100 all.
    void AddSelectionToTimeline(int frame, int lane);
    int EnsureTrackAndRecordKeyframe(CDrawObject* object, int frame, int lane);
    void RecordSelectionKeyframes(int lane, int flag);
    void RecordObjectKeyframe(CDrawObject* object, int frame, int lane, int flag);
    void AddFBFKeyframes(CDrawObject* object, int flag);
    // The object selector's group and toggle selection.
    int SelectGroupMembers(CGroup* group);
    void ToggleMultiSelection(CDrawObject* object);
    // The main frame's timeline cursor (the current frame without one), its
    // message line, and the modal import dialogs (metafile, glyph map): seams for tests.
    virtual int GetTimelineFrame();
    virtual void SetTimelineMessage(LPCTSTR text);
    virtual INT_PTR RunImportDialog(CDialog& dialog);
    // Steps shared by the creations: a failed object leaves the document
    // again; a complete one gets the checkpoint, the selection and a repaint.
    void DiscardNewObject(CDrawObject* object);
    CDrawObject* InsertImageObject(CZelkoraApp* app, const CString& path);
    void FinishNewObject(CDrawObject* object);
    void ApplyShapeDefaults(CDrawObject* object) const;
    // TRUE when the object got a new track (recorded into all lanes).
    BOOL RecordIntoNewOrOwnTrack(CDrawObject* object, int frame, int lane);
    CRect MultiSelectionArea();
    // Tool defaults of new objects.
    int m_newLineWidth = 6;
    COLORREF m_newFillColor = RGB(255, 0, 0);
    int m_textBold = 0;
    int m_textItalic = 0;
    double m_textSize = 20.0;
    int m_textAlign = 0;
    COLORREF m_textColor = RGB(0, 0, 0);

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

    // Capture history (nothing fills it); the view owns the entries.
    CTypedPtrArray<CPtrArray, CHistoryThumbnail*> m_captureHistory;
    POINT m_hoverPoint;

protected:
    void OnDraw(CDC* pDC) override;
    // Canvas units to device pixels, then invalidated with erase.
    void InvalidateCanvasRect(const CRect& rect);

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()
};

// A floating library window's key filter passes the main frame's shortcuts
// on to the canvas view: TRUE when the message went to the target's filter,
// whose answer is then in *result.
BOOL ForwardShortcutToView(BOOL* result, MSG* message, CWnd* target);
