#pragma once
#include <functional>
#include <vector>

#include "controls/CBubble.h"
#include "controls/CColorWheelTarget.h"
#include "document/CKeyFR.h"
#include "document/DocumentHint.h"
#include "geometry/CCanvasTarget.h"
#include "imaging/PixelTarget.h"
#include "objects/CStyleFields.h"
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"
#include "platform/classlib/COleDataSource.h"
#include "platform/classlib/COleDropTarget.h"
#include "view/CDEDropTarget.h"
#include "view/CObjectDetail.h"
#include "view/CViewHost.h"
#include "view/CursorChoice.h"
#include "view/SelectionHandle.h"
#include "view/ToolMode.h"
#include "view/ZoomView.h"

class CBezierItem;
class CColorWheelDlg;
class CDocumentHintData;
class CDrawObject;
class CGroup;
class CHistoryThumbnail;
class CLiquifyPanel;
class CRulerBar;
class CViewRecorder;
class CXRAYLayers;
class CMDIFrameWnd;
class CXTPTabClientWnd;
class CZelkoraDoc;

// The canvas view: the one view of the document template, made by the child
// frame for each open project. It shows the document's canvas at a zoom
// factor, composites the objects and takes every mouse, keyboard, timer and
// command message of the canvas. This class holds the view's state, its
// lifecycle (construction, initial update, activation, update hints, size)
// and the entry points the document, frames and panes call.
//
// Update hints: the document's (DocumentHint.h); 0 the selection is void,
// 10 the selection stays, 100 the document was replaced (sizes and zoom
// again), the others ask the view for one thing and leave the rest as is.
//
// Every view timer is one-shot: 10 post-load rebuild and 18 the frame size
// question of a fresh document (both 200 ms), 15 and 16 playback, 17 scrub.
class CZelkoraView : public ZoomView, public CColorWheelTarget, public CCanvasTarget
{
    DECLARE_DYNCREATE(CZelkoraView)
public:
    CZelkoraView();
    ~CZelkoraView() override;

    CZelkoraDoc* GetDocument() const;

    enum { kCursorCount = 23 };
    enum Hint : LPARAM {
        hintVoidSelection = static_cast<LPARAM>(DocumentHint::VoidSelection),
        hintKeepSelection = static_cast<LPARAM>(DocumentHint::KeepSelection),
        hintReplaced = static_cast<LPARAM>(DocumentHint::Replaced)
    };
    enum Timer {
        timerPostLoad = 10,
        timerPlayStep = 15,
        timerPlayReturn = 16,
        timerScrub = 17,
        timerAskFrameSize = 18
    };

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

    void GoToFrame(int frame, int scrubbing);
    void ScrubToFrame(int frame, int value);
    void TogglePlayback(int frame, int returnToStart);
    void StopPlayback();
    void PlaybackTick();
    void ReturnToPlaybackStart();
    void SelectTrackObject(int trackId);
    void SwitchScene(int sceneIndex);
    void AddScene();
    void ReloadSceneAfterArrange();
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
    // The modifier keys ForwardShortcutToView reads (a seam for tests): as
    // they were when the key message was sent, since on a busy machine Ctrl
    // may be up again before a Ctrl+N is read.
    static inline SHORT(WINAPI* s_shortcutKeyState)(int key) = ::GetKeyState;
    int m_playStartFrame = 0;
    int m_playEndFrame = 0;
    int m_playReturnToStart = 0;
    long long m_playStartTime = 0;
    // ---- timeline pane services (CZelkoraViewAnimation.cpp)
    void RemoveAnimationData(int trackId);
    // After objects went: drops the tracks nothing carries any more, shows
    // what the animation no longer hides and refreshes the timeline.
    void PurgeTracksAndRefresh();
    // The active object draws itself from the timeline cursor over 15 frames.
    void AnimateCompletion();
    // The object's completion from 0 at the timeline cursor to 1000 fifteen
    // frames later, shown at the end; FALSE when it has no track (outside an
    // animation or in a package editor).
    BOOL AddCompletionAnimation(CDrawObject* object);
    // ---- properties pane changes (CZelkoraViewProperties.cpp)
    // A finished change of the pane's object: written into the active object
    // (all items of the page) or into each selected one (the changed items),
    // then undo, repaint and the page's lane recorded.
    void ApplyPropertyChange(CDrawObject* object);
    // The pane writes its items into one object; FALSE when nothing was written.
    BOOL ApplyPropertiesToObject(CDrawObject* object, BOOL wholePage, int& pageSwitch, int& page);
    // Frees every picture of the capture history and empties it (CZelkoraViewCapture.cpp).
    void FreeCaptureHistory();
    // The timeline's lock on the canvas: selects the track's object and runs
    // Lock Object on it.
    void ToggleTrackObjectLock(int trackId);
    // Ghost Last Visible Frame (timeline command ID_TIMELINE_GHOST_LAST_FRAME).
    int m_ghostLastFrame = 0;
    // ---- animated texture (CZelkoraViewTexture.cpp)
    void EditAnimatedTexture(int trackId);
    // The active object, then the multi-selection in document order, rendered
    // into one new bitmap object named "Bitmap" at their bounds; with remove
    // the rendered objects leave the document. Null when nothing was made.
    CDrawObject* SelectionToBitmap(BOOL remove, BOOL checkpoint);
    // The first selected object laid along the second one's path: modes 0 to
    // 2 stretch it outside, on and inside the path, 3 to 5 repeat it.
    void FitSelectionToPath(int mode);
    // ---- printing (CZelkoraViewPrint.cpp)
    // The printing draw: the canvas (or, after Enhanced Print, "print.png")
    // placed on the page by the print layout.
    void PrintCanvas(CDC* pDC);
    BOOL MakeCanvasBitmap(CBitmap& bitmap);
    static BOOL MakeBitmapFromRGB(const BYTE* pixels, int width, int height, CBitmap& bitmap);
    void StretchDrawCanvas(CDC* pDC, const CRect& rect);
    static void StretchDrawRGB(const BYTE* pixels, int width, int height, CDC* pDC, const CRect& rect);
    // The file Enhanced Print renders into, in the per-user Temp folder.
    static CString GetPrintFilePath();
    // The device's raster capabilities; a test replaces them.
    static int GetRasterCaps(CDC* pDC);
    static inline std::function<int(CDC*)> s_rasterCapsSeam;
    // Enhanced Print's own layout (not saved), texture option and
    // Mega-Render index, and the mark that the next printing draw prints
    // "print.png".
    PrintLayout m_printLayout{0, 300, 4.0, 3.0};
    int m_printTexture = 1;
    int m_printMegaIndex = 0;
    int m_enhancedPrintPending = 0;
    // Smooths channels 0, 1 and 2 of every pixel in place (bytesPerPixel is
    // the step between two samples of one channel); FALSE, and nothing
    // touched, when the threshold is 0 or less or there is no picture (or
    // none the memory holds planes for).
    static BOOL WaveletSmooth(BYTE* pixels, int width, int height, double threshold, int bytesPerPixel);
    // One smoothed line: out[x] = (2 in[x] + in[x - hole] + in[x + hole]) / 4,
    // mirrored at both ends; in's samples lie stride apart.
    static void AtrousLine(float* out, const float* in, int stride, int length, int hole);

protected:
    // Object > Draw Signature: the strokes drawn in the signature dialog
    // become one stroke-only path named "Signature", at most 400 pixels
    // wide at the canvas's top left, with the writing animation on request.
    afx_msg void OnDrawSignature();
    // Print, Print Preview and Enhanced Print (CZelkoraViewPrint.cpp).
    afx_msg void OnPrintCommand();
    afx_msg void OnPrintPreviewCommand();
    afx_msg void OnEnhancedPrint();

private:
    // Editing mode, zoom sizes from the canvas, zoom 1:1.
    void PrepareForPrinting();
    // The main frame's tabs, detached while the preview shows.
    void ReattachTabs();
    CXTPTabClientWnd* m_detachedTabs = nullptr;
    CMDIFrameWnd* m_detachedTabsFrame = nullptr;

public:
    // Message 0x7F7 of the main frame: the captured-text command (ID_CAPTURE_TEXT_FROM_CONTROL).
    void OnMessage7F7();
    // Recorder hot keys ID_RECORDER_START and ID_RECORDER_STOP, passed to the recorder when one is open.
    void OnRecorderHotKey(UINT id);
    // Animation > Screen Recorder: opens the view's recorder, or shows it again.
    afx_msg void OnScreenRecorder();
    // The closed recorder's frames into a frame-by-frame file and an object;
    // the recorder is deleted.
    void FinishRecording();
    // Destroys the recorder's window and deletes it, when there is one.
    void DeleteRecorder();
    // Posted by a closing recorder, so that it is deleted outside its own handlers.
    enum { kFinishRecordingMessage = WM_APP + 0x52 };
    afx_msg LRESULT OnFinishRecordingMessage(WPARAM, LPARAM);
    // Capture hot keys 1005 to 1009 (CZelkoraViewCapture.cpp): region, window,
    // whole screen, last rectangle, restore the main window.
    void OnCaptureHotKey(UINT id);
    // Minimises the main window, without activating another, before a capture.
    void MinimizeForCapture();
    // Gives the colour wheel a colour when it exists.
    void SetColorWheelColor(COLORREF color);

    // Repaints the view at once, then draws the object over the canvas.
    void DrawPreviewObject(CDrawObject* object) override;
    void PumpPendingMessages();

    // Render pass (CZelkoraViewDraw.cpp).
    // The parts of one canvas draw, each on a DC that maps canvas units. The
    // guides, grid and safe area without a DC draw on an own client DC.
    void DrawCanvasOutline(CDC* pDC);
    // Objects that put pixels into compose are drawn; area is the picture's.
    void DrawObjects(CDC* pDC, const CRect& area, const CRect& compose, BOOL rebuild);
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
    // The off-screen picture, kept between draws of one size: a new one per
    // draw costs the system a fresh page for every page of it.
    CBitmap m_drawPicture;
    CSize m_drawPictureSize{0, 0};
    // The device context the off-screen picture is drawn through, kept too:
    // each new one costs the window system a round trip. Busy while a draw
    // uses it, so that a draw inside a draw makes one of its own.
    CDC m_drawDC;
    bool m_drawDCBusy = false;
    // The off-screen picture's pixels while a draw mixes the objects' pictures
    // into them, with the canvas point of its first pixel; invalid otherwise.
    PixelTarget m_drawTarget;
    CPoint m_drawTargetOrigin{0, 0};
    // Objects drawn into the pixels that wait to be mixed in together: a run
    // of them is mixed band by band on several threads, in their order.
    std::vector<CDrawObject*> m_pendingPixels;
    // Background the band threads write first, in the picture's pixels, and
    // the pixel they write.
    CRect m_pendingFill;
    DWORD m_pendingFillPixel = 0;
    // Mixes them; present, when given, is called with each finished run of
    // whole rows (picture pixels) in order, and the rows it was given come
    // back.
    CRect MixPendingPixels(const std::function<void(const CRect&)>* present = nullptr);
    // Huge objects' visible parts at the detail the zoom needs.
    CObjectDetail m_objectDetail;

    // Selection and tool overlays (CZelkoraViewOverlays.cpp).
    // Slots of m_handleRects, in canvas units. The mouse code's handle
    // numbers 1 to 8 are slots 0 to 7 and 11 to 17 are slots 8 to 14 (the
    // seven tool hit rectangles); every draw of the handles lays them out anew.
    enum HandleSlot {
        slotHandle0 = 0, // handles 0 to 7: the selection frame's corners and middles, or a tool's handles
        slotSharpen = 8, // the paint layer's first small box: the sharpen slider
        slotLamp = 9, // laid out by no overlay; stays empty
        slotDetail = 10, // the paint layer's second small box: the detail slider
        slotExtra0 = 11, // extras 0 to 3: lens and gradient handles
        slotHandleBounds = 15, // union of the multi-selection's handles or of the node markers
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
    void DrawLinearGauge(CDC* dc, POINT point, double value, double range, int a, int b, int c, int e, COLORREF marker,
                         int slot, LPCTSTR label);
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
    // Esc drops and Return finishes a multi-click gesture in progress.
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // Another window took the mouse: a gesture that needs it cannot go on.
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnCancelMode();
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
    // A tool's or the selection's hint in status pane 0.
    void ShowToolHint(LPCTSTR text);
    void FlashObjectOutline(CDrawObject* object);
    // Close the liquify window of mode 37; each does nothing without it.
    void CancelLiquify();
    void CloseLiquify();
    void RemoveLiquify();
    void EndLiquify(bool onlyWhileShown);
    // The panel's object is about to be deleted: the panel closes as a
    // cancel does, while the object still lives, with no undo step.
    void DropLiquify();
    void DestroyLiquifyPanel();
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
    // Kind 2 with the animation flag, else 0. Neither checkpoint takes a
    // step (nor marks the document changed) when the objects are as the
    // newest snapshot holds them.
    void SaveStandardCheckpoint();
    // The object commands' checkpoint: kind 2 in an animation document, else 0.
    void SaveCommandCheckpoint();
    BOOL IsDrawingDocument() const;
    void BeginToolCapture();
    void EndToolCapture();
    // Set while EndToolCapture gives the mouse back, so that the capture
    // change it causes is not taken for a loss.
    bool m_releasingCapture = false;
    // The multi-click tools (8, 14, 23, 30, 31, 32, 41): they hold the mouse
    // between clicks or for a whole stroke.
    bool IsGestureMode() const;
    // The torus and rectangular frame: the outer outline, then the hole.
    bool IsFrameTool() const;
    // Drops the gesture in progress of such a tool without making anything:
    // its feedback erased, its points and clicks cleared, the mouse released.
    // The tool stays chosen. False when nothing was in progress.
    bool AbandonToolGesture();
    // A press outside the client area while such a tool holds the mouse
    // (menu bar, palette, other windows) drops the gesture and goes on to the
    // window under the pointer; true when it did.
    bool AbandonOnOutsidePress(UINT message, UINT nFlags, CPoint client);
    void PassPressOn(UINT message, UINT nFlags, CPoint client);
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
    // The rectangle normalised and, with Shift, made a square from its top-left.
    static CRect NormalizedSquare(CRect rect, UINT nFlags);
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
    // What the last arrow-key nudge moved or resized: further nudges of the
    // same objects, the same way, join its undo step.
    std::vector<CDrawObject*> m_nudgeRunTargets;
    BOOL m_nudgeRunResize = FALSE;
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
    // Puts the wheel back at the bottom right, after a resize or a scroll.
    void PlaceColorWheel();
    void OnScrolled() override;
    void SetMultiSelection(const CTypedPtrList<CObList, CDrawObject*>& list);
    void DeselectAll();
    // Clears the group and the list without repainting anything.
    void ClearMultiSelection();
    void SelectObjectList(const CTypedPtrList<CObList, CDrawObject*>& list);
    // The rubber band, in canvas units, normalised.
    void SelectObjectsInRect(const CRect& rect);
    // Only when the object is still in the document (after undo and redo).
    void ReselectObject(CDrawObject* object);
    // The objects are about to be deleted (DocumentHint::ObjectsGoing): the
    // liquify panel on one of them closes and every pointer to them goes,
    // from the selection, the tools, the drawing and the properties pane.
    void LetGoOfObjects(const CTypedPtrList<CObList, CDrawObject*>& going);
    void SyncTimelineSelection();
    void UpdatePropertiesPane();
    void RefreshObject(CDrawObject* object);
    void InvalidateCanvas();
    // Object data in the object-list form (int count, then each object's
    // record). A read error ends the reading and keeps what was read.
    void DropObjectsAt(HGLOBAL data, CPoint point);
    void InsertObjectFile(const CString& path, CPoint point, int pixels);
    // ---- drag and drop
    // The objects of an object file dropped at a client point.
    void DropObjectFileAt(const CString& path, CPoint point) { InsertObjectFile(path, point, 1); }
    // One file dropped from Explorer, inserted by its ending or, failing
    // that, by what the imaging library makes of its content.
    void DropFile(const CString& path);
    // The "RUZOVODODE" clipboard and drag format.
    static UINT ObjectClipFormat();
    BOOL IsEditingMode() const;
    // Something to drag out: objects while editing, else a captured image.
    BOOL HasDragContent() const;
    // ---- end drag and drop
    void DuplicateSelection();
    // The objects of a library file put into the picture where they were
    // stored: one becomes the selection, several are selected and grouped.
    void InsertLibraryObjects(const CString& path);
    // A library item's thumbnail of one object (white, or the grey
    // checkerboard for styles) and of the multi-selection's extent with the
    // objects of a list; an imaging error is shown by its text.
    void RenderLibraryThumbnail(CDrawObject* object, const CString& path, BOOL checker);
    void RenderLibraryThumbnailMulti(const CTypedPtrList<CObList, CDrawObject*>& list, const CString& path);
    // A clicked style of the Quick Palette: a paint-style preset (tab 6) goes
    // onto every object; another tab's style onto the selection, or, with
    // nothing selected, becomes the look of new objects or new text.
    void ApplyLibraryStyle(const CString& path, int tabId, int cellIndex);
    void ApplyStyleFields(CDrawObject& target, const CDrawObject& scratch, int tabId);
    void TakeStyleAsDefault(const CString& path, int tabId);
    void ApplyPaintStylePreset(const CString& path, int cellIndex);
    void ReportStyleMissingTextures();
    CStyleDefaults m_objectStyleDefaults;
    CStyleDefaults m_textStyleDefaults;
    void ReportThumbnailError(UINT32 code);
    // Objects of the object-list form appended to the document as Paste and
    // Duplicate take them: identities reset, a read error ends the reading.
    std::vector<CDrawObject*> ReadObjectStream(CArchive& ar);
    // A picked capture as a new bitmap object centred on the canvas, also put
    // on the clipboard; 1 when placed, 0 when no object could be made of it.
    int PlaceCapturedBitmap(HBITMAP bitmap);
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
    void CreateEllipseToolObject(ToolMode mode, const CRect& rect);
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
    BOOL InsertGlyph(const LOGFONTW& font, const CString& text) override;
    // Every shape of an SVG drawing as a path object, the new objects grouped
    // and selected. No undo checkpoint.
    void ImportSVGPaths(const CString& path);
    // A vector file read into objects `size` pixels wide (below 30: the
    // canvas width; scale 0: 1000); result type 1 packs them into one
    // package, 2 groups them. No undo checkpoint.
    void ImportVectorFile(const CString& path, int resultType, int svg, int size, int scale);
    // The imported objects selected and grouped.
    void GroupImported(const CObList& made);
    // The cached composite dropped and everything redrawn.
    void FinishImport();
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
    CDrawObject* InsertImageObject(const CString& path, CString& lastPath);
    void FinishNewObject(CDrawObject* object);
    void ApplyShapeDefaults(CDrawObject* object) const;
    // TRUE when the object got a new track (recorded into all lanes).
    BOOL RecordIntoNewOrOwnTrack(CDrawObject* object, int frame, int lane);
    CRect MultiSelectionArea();
    // Selects the object when the document still holds it (the next click
    // inside it keeps it), else clears the selection.
    void SelectIfPresent(CDrawObject* object);
    // Every object stores its present look and shows look `index`.
    void ShowSubpictureAll(int index);
    // Button flags of the object, its area repainted, then the checkpoint.
    void SetObjectButtonMode(int look, CDrawObject* object, int state1, int state2, int single);
    // Set when an object is selected from a command: the next click inside
    // the active object keeps it instead of picking what lies under it.
    BOOL m_keepNewSelection = FALSE;
    // Tool defaults of new objects.
    int m_newLineWidth = 6;
    COLORREF m_newFillColor = RGB(255, 0, 0);
    int m_textBold = 0;
    int m_textItalic = 0;
    double m_textSize = 20.0;
    int m_textAlign = 0;
    COLORREF m_textColor = RGB(0, 0, 0);

    // Every split button of the main frame's tool bars that shows a member
    // of the fly-out group (the fly-out tool bar's id) shows and runs the
    // command from now on.
    static void SyncFlyoutButton(int group, int commandId);
    // The fly-out group a command belongs to, or 0.
    static int FlyoutGroupOf(int commandId);
    // Zoom In and Zoom Out steps from a factor, in percent, within 50..800.
    static int ZoomInPercent(double scale);
    static int ZoomOutPercent(double scale);
    // The zoom combo's text as percent: trailing blanks and "%" cut, leading
    // digits read, within 50..800.
    static int ParseZoomText(const CString& text);
    // Tool commands.
    afx_msg void OnObjectSelector();
    afx_msg void OnZoomTool();
    afx_msg void OnAddRectangle();
    afx_msg void OnAddEllipse();
    afx_msg void OnInertTool();
    afx_msg void OnShapeTool();
    afx_msg void OnAddRoundRect();
    afx_msg void OnAddPointToPath();
    afx_msg void OnAddCurve();
    afx_msg void OnRotateTool();
    afx_msg void OnAddStar();
    afx_msg void OnInsertBitmap();
    afx_msg void OnPaintTransparency();
    afx_msg void OnTextureTransform();
    afx_msg void OnPencil();
    afx_msg void OnSkewTool();
    afx_msg void OnAddText();
    afx_msg void OnPickTransparentColor();
    afx_msg void OnPaintOpaque();
    afx_msg void OnAddArrowLine();
    afx_msg void OnPerspectiveTool();
    afx_msg void OnAddTorus();
    afx_msg void OnAddRectFrame();
    afx_msg void OnAddPolyline();
    afx_msg void OnAddMouseCursor();
    afx_msg void OnAddSparkle();
    afx_msg void OnAddLensFlare();
    afx_msg void OnAddPushBack();
    afx_msg void OnCropObject();
    afx_msg void OnSqueezeObject();
    afx_msg void OnSmoothPencil();
    afx_msg void OnPaintOnTransparency();
    // Selection and node commands.
    afx_msg void OnNextObject();
    afx_msg void OnPreviousObject();
    afx_msg void OnPaintNewBitmap();
    afx_msg void OnDeleteNode();
    afx_msg void OnSharpNode();
    afx_msg void OnSmoothNode();
    afx_msg void OnCreateAnimatedTexture();
    afx_msg void OnAutoCaptureKeys();
    afx_msg void OnChangeFrameSize();
    afx_msg void OnAnimationMode();
    afx_msg void OnAnimateCompletion();
    afx_msg void OnBigTimecode();
    // Export crop and view settings.
    afx_msg void OnExportCrop();
    afx_msg void OnExportCanvas();
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    afx_msg void OnOriginalSize();
    afx_msg void OnFullRender();
    afx_msg void OnLensesOff();
    afx_msg void OnWireframe();
    afx_msg void OnShowTimeline();
    afx_msg void OnSafeArea();
    afx_msg void OnSlices();
    afx_msg void OnBrowseObjects();
    afx_msg void OnResetLayout();
    afx_msg void OnZoomComboExecute(NMHDR* notify, LRESULT* result);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    // Gradient handles of a "Linear.tmb", "Radial.tmb" or "Bilinear.tmb" texture.
    void BeginGradientEdit();
    // The document's Edit Guidelines & Grid command.
    void EditGuidelines();
    // Paste, then Trim Canvas.
    void PasteAndTrimCanvas();
    // The Reset Layout question (IDYES or IDNO): a seam for tests.
    virtual int AskResetLayout();
    // A command through the view's routing (to the document when the view has no handler).
    void RunViewCommand(UINT id);
    // The shared steps of the tool commands.
    void SelectToolMode(ToolMode mode);
    void ClearPointList();
    void DrawHandlesNow();
    void ApplyZoomPercent(int percent);
    void SetRenderMode(int lensesOff, int wireframe);
    // Crop Object (39) and Squeeze (40).
    void BeginCropTool(ToolMode mode);
    int m_showSlices = 0;

    afx_msg void OnEditUndo();
    // Nudge (move) and keyboard resize of the selection; Ctrl steps by the grid.
    afx_msg void OnObjectNudge(UINT id);
    // The view's own commands, then the canvas commands its host knows (their
    // rows run them and set their items), then the document's.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Runs a canvas command on this view without asking its item: false when
    // the host knows no command of that id.
    bool RunCanvasCommand(UINT id);
    afx_msg void OnEditRedo();
    // Delete: the liquify panel, the timeline's keyframes when it was pressed
    // last, the selection in the selector or the selected node in node editing.
    afx_msg void OnObjectDelete();
    // The selection cleared and a snapshot of the document restored.
    void StepUndoList(bool redo);
    // FALSE when the user kept an animated object.
    BOOL DeleteSelectedObjects();
    void DeleteSelectedNode();
    // The colour wheel's colour for the selection, recorded in its colour lane.
    void ApplyWheelColor(COLORREF color) override;
    // Every selected object takes the fill colour, with a checkpoint; FALSE
    // without a selection.
    BOOL SetSelectionFillColor(COLORREF color);

    CPoint GetBlueprintPos() const;
    // Moves the blueprint and redraws the canvas without its cached composite.
    void SetBlueprintPos(int x, int y);
    // After the canvas changed size: status, scroll sizes, the selection
    // cleared, the cached composite dropped, the zoom applied again.
    void AfterCanvasResize();

    // Edit Inside: the selected package, or the package of the selected
    // clone, opens in a package editor (a document of its own).
    afx_msg void OnEditInside();

    // Add to PDF, Start New PDF and Save PDF do nothing without a document;
    // Manage PDF Pages opens the PDF Pages dialog.
    afx_msg void OnAddToPdf();
    afx_msg void OnStartNewPdf();
    afx_msg void OnSavePdf();
    afx_msg void OnManagePdfPages();

    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    // The menu the right button shows now: the node menu in node editing,
    // the texture and perspective menus in their tools, else the object
    // menu; the frame-by-frame menu for such an object in every mode.
    UINT GetContextMenuId() const;
    // Shows a popup of the main frame's command bars and answers the chosen
    // command (0 for none); a seam for tests.
    virtual UINT TrackViewPopupMenu(CMenu* popup, UINT flags, int x, int y, CWnd* owner);
    // Object > Liquify (ID_OBJECT_LIQUIFY): opens the liquify panel over the view, or
    // closes an open one without applying it.
    afx_msg void OnObjectLiquify();
    // Esc (ID_TOOL_CANCEL): cancels an open liquify panel, else drops a
    // drawing gesture in progress.
    afx_msg void OnLiquifyEscape();
    // Paint On Object (ID_TOOL_PAINT_ON_OBJECT) and Edit Lights (ID_TOOL_EDIT_LIGHTS): apply an open panel.
    afx_msg void OnLiquifyApplyCommand();
    void OpenLiquify();
    // Both scroll bars on (back to the canvas's needs) or off for good.
    void ShowScrollBars(bool show);
    // The open liquify panel, or none.
    CLiquifyPanel* GetLiquifyPanel() const;
    // Set while the liquify panel covers the view.
    int m_liquifyEditing = 0;

    // The update handlers only read state; a command whose handler has not
    // landed yet stays disabled whatever its rule says.
    static BOOL IsCommandPending(UINT id);
    // Lets tests read a rule without the pending gate.
    BOOL m_pendingGateOff = FALSE;
    // The capture commands' marks: minimise before capture (ID_CAPTURE_MINIMIZE), region
    // (ID_CAPTURE_REGION) and window (ID_CAPTURE_WINDOW) captures, and the History view (ID_CAPTURE_HISTORY).
    int m_minimizeBeforeCapture = 0;
    int m_captureRegionMark = 0;
    int m_captureWindowMark = 0;
    int m_historyShown = 0;
    // Tool buttons.
    afx_msg void OnUpdateToolMode(CCmdUI* pCmdUI);
    afx_msg void OnUpdateObjectSelector(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomTool(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditLights(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePaintTransparency(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePaintOpaque(CCmdUI* pCmdUI);
    afx_msg void OnUpdateTextureTool(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePerspectiveTool(CCmdUI* pCmdUI);
    afx_msg void OnUpdateLiquify(CCmdUI* pCmdUI);
    afx_msg void OnUpdateCropObject(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSqueeze(CCmdUI* pCmdUI);
    afx_msg void OnUpdateExportCrop(CCmdUI* pCmdUI);
    afx_msg void OnUpdateExportCanvas(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePickTransparent(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePaintOnTransparency(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePaintNewBitmap(CCmdUI* pCmdUI);
    // Check marks of the document and view.
    afx_msg void OnUpdateAutoCaptureKeys(CCmdUI* pCmdUI);
    afx_msg void OnUpdateChangeFrameSize(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAnimationMode(CCmdUI* pCmdUI);
    afx_msg void OnUpdateShowTimeline(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePackageEditor(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRenderMode(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSafeArea(CCmdUI* pCmdUI);
    afx_msg void OnUpdateBigTimecode(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSlices(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNodeCommand(CCmdUI* pCmdUI);
    afx_msg void OnUpdateUndo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRedo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomCombo(CCmdUI* pCmdUI);
    // Object commands of the view: an enable only.
    afx_msg void OnUpdateNeedsActive(CCmdUI* pCmdUI);
    afx_msg void OnUpdateTextPathObject(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditInside(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDelete(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAlwaysOn(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAlwaysOff(CCmdUI* pCmdUI);
    // Enables the item, then closes it again while its command is pending.
    void EnableCommand(CCmdUI* pCmdUI, BOOL enable);
    void GatePendingCommand(CCmdUI* pCmdUI);

    // ---- multi-selection, rubber band and group drag (CZelkoraViewMulti.cpp)
    void RubberSelectMove(UINT nFlags, CPoint point);
    void RubberSelectButtonUp(UINT nFlags, CPoint point);
    void SelectionDragMove(UINT nFlags, CPoint point, CPoint client);
    void SelectionDragButtonUp(UINT nFlags, CPoint point);
    // The multi-selection's extent in doubles (boxes pushed out by shadows); FALSE when empty.
    BOOL GetObjectsExtent(double& left, double& top, double& right, double& bottom);
    CDrawObject* GetSelectedAt(int index) const;
    BOOL IsInMultiSelection(CDrawObject* object) const;
    void ResizeSelectionToRect(const CRect& rect);
    // Whole degrees about a pivot; a missing coordinate is the extent's centre.
    void RotateSelection(int angle, const double* centreX, const double* centreY);
    void NudgeSelection(int dx, int dy, BOOL resize);
    // One undo step for a run of nudges of the same objects.
    void SaveNudgeCheckpoint(BOOL resize);
    // The selector's press while several objects are selected; TRUE when it
    // took the press.
    BOOL MultiSelectionButtonDown(UINT nFlags, CPoint point);
    // The selector's press where no object was found: a group or the rubber band.
    void EmptyPointButtonDown(UINT nFlags, CPoint point);
    // Mode 20 from the press point, around the selection bounds.
    void BeginSelectionDrag(CPoint point);
    // The selected objects in document order, as the object-list form
    // (int count, then each object's record) in a shared global block.
    HGLOBAL MakeSelectionData();
    void DragSelectionOut();
    // Runs the system's drag of the data (a modal loop): a seam for tests.
    virtual DROPEFFECT StartObjectDrag(COleDataSource& source);
    // Per side: m_dragRect minus the union of the selected boxes at the press.
    CRect m_dragOffsets{0, 0, 0, 0};
    // The dragged outline (m_dragRect's size) with its top-left at (x, y):
    // grid-rounded less an inset, then against the guidelines.
    RECT SnapSelectionOutline(int x, int y, int gridInset);

    // ---- path drawing tools: modes 8, 14, 23, 32, 41 (CZelkoraViewPaths.cpp)
    void PathToolButtonDown(UINT nFlags, CPoint point);
    void PathToolMouseMove(UINT nFlags, CPoint point, CPoint client);
    void PathToolButtonUp(UINT nFlags, CPoint point);
    void PathToolDoubleClick(UINT nFlags, CPoint point);
    void PathToolRButtonDown(UINT nFlags, CPoint point);
    // The last record becomes the point and the record two before it the
    // point mirrored through the anchor between them: a smooth, symmetric node.
    void SetSmoothHandles(CPoint point);
    // Within 3 units of m_pathStart on both axes.
    bool IsNearPathStart(CPoint point) const;
    // The tool's inverting feedback; hiding draws exactly what was shown.
    void ShowPathFeedback(CPoint point, bool dragging);
    void HidePathFeedback();
    void FinishOpenPath();
    void FinishArrowLine();
    // The path-family part of AbandonToolGesture.
    bool AbandonPathGesture();
    // Return: a curve, poly-line or arrow line in progress ends as on a
    // double click.
    void FinishPathGesture();
    bool m_pathFeedbackShown = false;
    bool m_pathFeedbackDragging = false;
    CPoint m_pathFeedbackPoint{0, 0};
    // The path feedback at a point, which also becomes the anchor and the status rectangle's corner.
    void FollowPathPoint(CPoint point, bool dragging);

    // ---- node editing tools: modes 5, 7 (CZelkoraViewNodes.cpp)
    void NodeToolButtonDown(UINT nFlags, CPoint point);
    void NodeToolMouseMove(UINT nFlags, CPoint point, CPoint client);
    void NodeToolButtonUp(UINT nFlags, CPoint point);
    void NodeToolRButtonDown(UINT nFlags, CPoint point);
    // Sharp (1) or smooth (0) selected node; only in mode 5 with a selected node.
    void SetSelectedNodeSharp(int sharp);
    // The Shape tool's press; without a drag only the node is picked.
    void ShapeToolPress(UINT nFlags, CPoint point, bool drag);
    void AddPointButtonDown(UINT nFlags, CPoint point);
    // Draws or erases the active object's node handles on a client DC.
    void ToggleNodeHandles();
    // Set by the first move of a press that changes the point.
    int m_nodeMoved = 0;

    // ---- rotate and skew tools: modes 9, 15 (CZelkoraViewRotate.cpp)
    void RotateToolButtonDown(UINT nFlags, CPoint point);
    void RotateToolMouseMove(UINT nFlags, CPoint point, CPoint client);
    void RotateToolButtonUp(UINT nFlags, CPoint point);
    // Degrees of a point about a pivot: 0 straight above, 180 straight below.
    static double PointAngle(double x, double y, double cx, double cy);
    void SkewToolButtonDown(UINT nFlags, CPoint point);
    void SkewToolMouseMove(UINT nFlags, CPoint point);
    void SkewToolButtonUp(UINT nFlags, CPoint point);
    // Draws or erases the rotate drag's outline at m_rotateAngle.
    void ToggleRotateOutline(bool marker);
    void ToggleSkewHandles();
    // The angle of the current rotate drag in whole degrees.
    int m_rotateAngle = 0;

    // ---- effect editing tools: modes 27, 28, 29, 39, 40 (CZelkoraViewEffects.cpp)
    void EffectToolButtonDown(UINT nFlags, CPoint point);
    void EffectToolMouseMove(UINT nFlags, CPoint point, CPoint client);
    void EffectToolButtonUp(UINT nFlags, CPoint point);
    void EffectToolRButtonDown(UINT nFlags, CPoint point);
    // Drags handle 14 (start), 15 (end) or 16 (width) of the active object's
    // transparency gradient to the point; mode 28 and the selector's gradient state.
    void GradientHandleDrag(CPoint point);
    // The object whose lights are edited: the active one, else the first selected.
    CDrawObject* GetLightsObject() const;
    // Perspective corners at the press, laid out as the object's own (x of
    // top-left, top-right, bottom-left, bottom-right, then y of the same).
    float m_savedCorners[8] = {0, 1, 0, 1, 0, 0, 1, 1};

    // ---- bitmap paint, colour transparency and texture transform: modes 12, 13, 21, 22 (CZelkoraViewPaint.cpp)
    void PaintToolButtonDown(UINT nFlags, CPoint point);
    void PaintToolMouseMove(UINT nFlags, CPoint point, CPoint client);
    void PaintToolButtonUp(UINT nFlags, CPoint point);
    // Texture handle 1 to 4 under a point (the higher number wins), else 0.
    int TextureHandleAt(CPoint point) const;
    void DragTextureHandle(UINT nFlags, CPoint point);
    // Colour tolerance of the Color Transparency tool.
    int m_pickTolerance = 10;
    // The texture handle whose bubble was shown last.
    int m_textureHoverHandle = 0;

    void CreateXRayStrip();
    // Shows the depth strip beside an active push-back object while the
    // selector is idle; hides it otherwise or when 'allow' is 0.
    void PlaceXrayStrip(int allow);
    // The strip's report of the cell chosen at the button's release.
    void OnXrayCellChosen(int index);

    // ---- export crop and place inside: modes 18, 19, 38 (CZelkoraViewCrop.cpp)
    void CropToolButtonDown(UINT nFlags, CPoint point);
    void CropToolMouseMove(UINT nFlags, CPoint point, CPoint client);
    void CropToolButtonUp(UINT nFlags, CPoint point);
    void CropToolRButtonDown(UINT nFlags, CPoint point);
    // The selector's press on an export-crop handle starts mode 19; TRUE when taken.
    BOOL CropHandleButtonDown(CPoint point);
    // The source keeps its place; the target gets its picture as bitmap layer.
    void PlaceObjectInside(CDrawObject* source, CDrawObject* target);
    void PlaceSelectionInside(CDrawObject* target);
    // A rectangle under one unit: no crop, or the whole canvas in an animation.
    void ClearExportCrop();
    // The object highlighted as the place-inside drop target.
    CDrawObject* m_placeTarget = nullptr;
    // The colour wheel's state before a crop drag hid it.
    int m_cropWheelShown = 0;
    // A list of objects rendered into the target's own picture, shown as its bitmap layer.
    void RenderIntoBitmapLayer(CDrawObject* target, const CTypedPtrList<CObList, CDrawObject*>& list);
    void FinishPlaceInside();

    // ---- guideline dragging: modes 25, 26 (CZelkoraViewGuides.cpp)
    void GuideDragMouseMove(UINT nFlags, CPoint point, CPoint client);
    void GuideDragButtonUp(UINT nFlags, CPoint point, CPoint client);
    // The selector's press on an unlocked guideline starts mode 25 or 26; TRUE when taken.
    BOOL GuidelineButtonDown(CPoint point);
    int m_guideIndex = 0;
    int m_guideOrigin = 0;
    BYTE m_guideFirstMove = 0;

    // Framework.
    void OnInitialUpdate() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    // A hint that asks for one thing: true when it was one and was done.
    bool TakeRequestHint(DocumentHint hint, const CDocumentHintData* data);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE) override;
    void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CView* pView) override;
    void OnZoomChanged() override {}
    void OnZoomLimit(bool, float) override {}

    // Tools.
    ToolMode m_toolMode;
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
    CXRAYLayers* m_xray;
    CBubble m_bubble;
    CDEDropTarget m_dropTarget{*this};
    BOOL m_dropTargetRegistered;
    // Data sources for dragging objects out, made when a drag starts.
    COleDataSource* m_dragSource;
    COleDataSource* m_dragSourceGroup;
    CImageList m_imageList;
    CViewRecorder* m_recorder;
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
    afx_msg void OnDropFiles(HDROP hDropInfo);
    DECLARE_MESSAGE_MAP()
};

// A floating library window's key filter passes the main frame's shortcuts
// on to the canvas view: TRUE when the message is such a shortcut and went
// to the target's filter (none without a target), whose answer is then in
// *result; a FALSE answer lets the message go on to the main frame.
BOOL ForwardShortcutToView(BOOL* result, MSG* message, CWnd* target);
