/*
 * Carries out the view's commands for choosing a tool, stepping through objects, the export crop,
 * zooming and the render mode. A tool command typically switches its fly-out button, goes through
 * SelectToolMode, which drops the running gesture before the new mode is stored, and then sets
 * selection, cursor and hint to suit the tool. Zoom requests become a whole percentage from 50 to
 * 800 before ZoomPercent gets them. Zoom and render mode changes delete the shared canvas cache
 * and mark it invalid in one go. While the liquify window is open, the zoom tool and the original
 * size command act on its panel, and zooming in or out by a step does nothing.
 */
#include "view/CZelkoraView.h"

#include "resources/Resource.h"

#include <climits>
#include <cmath>
#include <cwctype>

#include "core/CSettings.h"
#include "core/CUserPrompt.h"
#include "document/CFrameHost.h"
#include "document/CZelkoraDoc.h"
#include "geometry/CBezierItem.h"
#include "objects/CDrawObject.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlComboBox.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/commandbars/DAV_CONTROL_NOTIFY.h"
#include "toolkit/docking/CXTPDockingPaneLayout.h"
#include "toolkit/docking/CXTPDockingPaneManager.h"
#include "view/CLibraryPanesHost.h"
#include "view/CLiquifyPanel.h"
#include "view/CViewHost.h"
#include "view/CXRAYLayers.h"

namespace {

// The fly-out tool bars and the tools each offers.
struct FlyoutGroup
{
    int group;
    // A group with fewer than four tools leaves the remaining slots zero, and the lookup skips
    // those so that command 0 belongs to no group.
    int commands[4];
};
const FlyoutGroup kFlyoutGroups[] = {
    {IDR_FLYOUT_ELLIPSE, {ID_TOOL_ELLIPSE, ID_TOOL_TORROID}},
    {IDR_FLYOUT_BRUSH, {ID_TOOL_PAINT_ON_OBJECT, ID_TOOL_PAINT_ON_TRANSPARENCY}},
    {IDR_FLYOUT_RECTANGLE, {ID_TOOL_RECTANGLE, ID_TOOL_ROUNDED_RECTANGLE, ID_TOOL_RECTANGULAR_FRAME}},
    {IDR_FLYOUT_PATH, {ID_TOOL_CURVE, ID_TOOL_PENCIL, ID_TOOL_SMOOTH_PENCIL, ID_TOOL_ADD_POINT}},
    {IDR_FLYOUT_ARROW, {ID_TOOL_ARROW_LINE, ID_TOOL_MOUSE_CURSOR}},
    {IDR_FLYOUT_EFFECT, {ID_TOOL_SPARKLE, ID_TOOL_LENS_FLARE, ID_TOOL_PUSH_BACK}},
};

constexpr int kMinZoomPercent = 50;
constexpr int kMaxZoomPercent = 800;

// Clamped before any conversion, so that no factor can overflow it.
int ClampZoomPercent(double percent)
{
    // The negated test also catches NaN, which fails every comparison and would otherwise reach
    // the cast below. It comes out as 50.
    if (!(percent >= kMinZoomPercent))
        return kMinZoomPercent;
    if (percent > kMaxZoomPercent)
        return kMaxZoomPercent;
    // The fraction is cut off, not rounded: 149.9 gives 149.
    return static_cast<int>(percent);
}

const wchar_t kCurveHint[] = L"Options: SHIFT - Draw Straight Line, DOUBLECLICK - Finish drawing.";

} // namespace

// ------------------------------------------------------------ fly-out buttons

int CZelkoraView::FlyoutGroupOf(int commandId)
{
    // A command outside every group gives 0, so SyncFlyoutButton passes over ordinary split
    // buttons when it compares the result with a real group.
    for (const FlyoutGroup& group : kFlyoutGroups)
        for (int command : group.commands)
            if (command != 0 && command == commandId)
                return group.group;
    return 0;
}

// Goes through all bars without stopping at the first match, since a group's button can sit on
// more than one. Icon and command id both change, so the next click on the button runs the tool
// chosen last.
void CZelkoraView::SyncFlyoutButton(int group, int commandId)
{
    CXTPCommandBars* bars = CViewHost::Current().GetCommandBars();
    if (bars == nullptr)
        return;
    for (int i = 0; i < bars->GetCount(); ++i) {
        CXTPToolBar* bar = bars->GetAt(i);
        if (bar == nullptr)
            continue;
        for (int j = 0; j < bar->GetControlCount(); ++j) {
            CXTPControl* control = bar->GetControl(j);
            // Found by what it shows now, so a button already switched to
            // another member of the group follows too.
            if (control == nullptr || control->GetType() != CXTPControl::xtpControlSplitButtonPopup ||
                FlyoutGroupOf(control->GetID()) != group)
                continue;
            // The bar is redrawn only for a different icon; choosing the same tool again costs no
            // repaint.
            if (control->GetIconId() != commandId) {
                control->SetIconId(commandId);
                control->RedrawParent();
            }
            control->SetID(commandId);
        }
    }
}

// ------------------------------------------------------------ shared steps

void CZelkoraView::SelectToolMode(ToolMode mode)
{
    // A half-drawn path of the old tool is dropped, not finished.
    AbandonToolGesture();
    // Stored only after the gesture is abandoned, so AbandonToolGesture still runs with the old
    // tool's mode. The sub-mode starts from 0 for every tool.
    m_toolMode = mode;
    m_toolSubMode = 0;
    // The depth strip belongs to the selector: another tool hides it.
    PlaceXrayStrip(1);
}

// The list owns its points. Each one is taken out before it is deleted, so the list at no time
// holds a pointer to a freed point.
void CZelkoraView::ClearPointList()
{
    while (!m_pointList.IsEmpty())
        delete m_pointList.RemoveHead();
}

void CZelkoraView::DrawHandlesNow()
{
    if (m_hWnd == nullptr)
        return;
    CClientDC dc(this);
    // This DC doesn't come from the paint cycle, so the view has to set its origin and mapping
    // here, or the handles would be drawn at unscrolled positions.
    OnPrepareDC(&dc);
    DrawHandles(&dc);
}

// Both ways return only after the command's handler has finished, so calls can be made one after
// the other. Without a window no message can be sent, and the command goes straight into the
// routing instead.
void CZelkoraView::RunViewCommand(UINT id)
{
    if (m_hWnd != nullptr)
        SendMessage(WM_COMMAND, id, 0);
    else
        OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
}

// ------------------------------------------------------------ tool commands

void CZelkoraView::OnObjectSelector()
{
    // Leaves the running tool through EndTool and not through SelectToolMode, whose
    // PlaceXrayStrip(1) call hides the depth strip.
    AbandonToolGesture();
    EndTool();
    CloseLiquify();
}

void CZelkoraView::OnZoomTool()
{
    if (m_liquifyWnd != nullptr) {
        // The liquify window has a preview of its own to zoom.
        if (CLiquifyPanel* liquify = GetLiquifyPanel())
            liquify->SetPreviewZoomTool();
        // The canvas keeps its own tool, and a half-done gesture, in this case.
        return;
    }
    SelectToolMode(ToolMode::Zoom);
    RefreshCursor();
}

void CZelkoraView::OnAddRectangle()
{
    SyncFlyoutButton(IDR_FLYOUT_RECTANGLE, ID_TOOL_RECTANGLE);
    SelectToolMode(ToolMode::AddRectangle);
    RefreshCursor();
}

void CZelkoraView::OnAddEllipse()
{
    SyncFlyoutButton(IDR_FLYOUT_ELLIPSE, ID_TOOL_ELLIPSE);
    SelectToolMode(ToolMode::AddEllipse);
    RefreshCursor();
    DeselectAll();
}

void CZelkoraView::OnInertTool()
{
    SelectToolMode(ToolMode::Inert);
    RefreshCursor();
}

void CZelkoraView::OnShapeTool()
{
    SelectToolMode(ToolMode::Shape);
    RefreshCursor();
    SetSelection(m_activeObject);
    if (m_xray != nullptr)
        m_xray->ShowAt(0, 0, 0, 0);
    ShowToolHint(L"Select and move points, CTRL - Select control handle, DEL - delete point.");
    DeselectAll();
}

void CZelkoraView::OnAddRoundRect()
{
    SyncFlyoutButton(IDR_FLYOUT_RECTANGLE, ID_TOOL_ROUNDED_RECTANGLE);
    SelectToolMode(ToolMode::AddRoundedRectangle);
    RefreshCursor();
    DeselectAll();
    ShowToolHint(L"During drawing press lef or right arrow on keyboard to change roundness.");
}

void CZelkoraView::OnAddPointToPath()
{
    SyncFlyoutButton(IDR_FLYOUT_PATH, ID_TOOL_ADD_POINT);
    SelectToolMode(ToolMode::AddPointToPath);
    RefreshCursor();
    SetSelection(m_activeObject);
    DeselectAll();
    LPCTSTR hint = L"Select Path or Polynome";
    // A text path fails the first test even if it is a polynome, and gets the path hint only if
    // IsBezier accepts it; otherwise the general hint stays. The test comes after DeselectAll, so
    // the hint fits the object that is still active by then.
    if (m_activeObject != nullptr) {
        if (m_activeObject->IsPolynome() && !m_activeObject->IsTextPath())
            hint = L"Add point to the Polynome. SHIFT - insert island";
        else if (m_activeObject->IsBezier())
            hint = L"Add point to the existing Path";
    }
    ShowToolHint(hint);
}

void CZelkoraView::OnAddCurve()
{
    SyncFlyoutButton(IDR_FLYOUT_PATH, ID_TOOL_CURVE);
    SelectToolMode(ToolMode::AddCurve);
    m_activeObject = nullptr;
    SetSelection(nullptr);
    DeselectAll();
    // Emptied so that the new curve can't begin with points left from an earlier one. The polyline
    // and both pencils do the same.
    ClearPointList();
    ShowToolHint(kCurveHint);
}

void CZelkoraView::OnRotateTool()
{
    SelectToolMode(ToolMode::Rotate);
    m_activeObject = nullptr;
    SetSelection(nullptr);
}

void CZelkoraView::OnAddStar()
{
    SelectToolMode(ToolMode::AddStar);
    SetSelection(m_activeObject);
    ShowToolHint(L"During drawing press keyboard arrows to change star parameters.");
}

void CZelkoraView::OnInsertBitmap()
{
    SelectToolMode(ToolMode::InsertBitmap);
    if (CZelkoraDoc* document = GetDocument())
        document->SubpictureEdit = 0;
    m_activeObject = nullptr;
    SetSelection(nullptr);
}

// Works as a switch: the same command given again ends the tool. OnPaintOpaque and
// OnPickTransparentColor behave likewise.
void CZelkoraView::OnPaintTransparency()
{
    if (m_toolMode == ToolMode::PaintTransparency)
        EndTool();
    else
        SelectToolMode(ToolMode::PaintTransparency);
}

void CZelkoraView::OnTextureTransform()
{
    SelectToolMode(ToolMode::TextureTransform);
    SetSelection(m_activeObject);
    // Puts the handles on the screen at once; this handler asks for no repaint itself that would
    // bring them up.
    DrawHandlesNow();
    ShowToolHint(L"SHIFT - Angle only, CTRL - Size only, ALT - also Bitmap Layer.");
}

void CZelkoraView::OnPencil()
{
    SyncFlyoutButton(IDR_FLYOUT_PATH, ID_TOOL_PENCIL);
    SelectToolMode(ToolMode::Pencil);
    m_activeObject = nullptr;
    SetSelection(nullptr);
    RefreshCursor();
    ClearPointList();
}

void CZelkoraView::OnSkewTool()
{
    SelectToolMode(ToolMode::Skew);
    // The rectangle is shared between tools, so the one from an earlier drag is cleared before
    // this tool starts.
    m_dragRect = RECT{0, 0, 0, 0};
    SetSelection(m_activeObject);
    DeselectAll();
}

void CZelkoraView::OnAddText()
{
    SelectToolMode(ToolMode::AddText);
    m_activeObject = nullptr;
    m_dragRect = RECT{0, 0, 0, 0};
    SetSelection(nullptr);
}

void CZelkoraView::OnPickTransparentColor()
{
    // The test comes before any change of mode, so without an active object the current tool
    // simply goes on.
    if (m_activeObject == nullptr)
        return;
    if (m_toolMode == ToolMode::PickTransparentColor) {
        EndTool();
    } else {
        SelectToolMode(ToolMode::PickTransparentColor);
        RefreshCursor();
    }
    ShowToolHint(L"Click on image to add transparency (CTRL - transparent color on whole image).");
}

void CZelkoraView::OnPaintOpaque()
{
    if (m_toolMode == ToolMode::PaintOpaque)
        EndTool();
    else
        SelectToolMode(ToolMode::PaintOpaque);
}

void CZelkoraView::OnAddArrowLine()
{
    SyncFlyoutButton(IDR_FLYOUT_ARROW, ID_TOOL_ARROW_LINE);
    SelectToolMode(ToolMode::AddArrowLine);
    RefreshCursor();
    DeselectAll();
    // BeginCropTool uses the same count and points. Both are reset, or clicks made while cropping
    // would count towards the arrow line.
    m_clickCount = 0;
    for (POINT& point : m_clickPoints)
        point = POINT{0, 0};
}

void CZelkoraView::OnPerspectiveTool()
{
    // Perspective needs an object to work on; without one the current tool and its gesture are
    // left alone.
    if (m_activeObject == nullptr)
        return;
    SelectToolMode(ToolMode::Perspective);
    SetSelection(m_activeObject);
    DrawHandlesNow();
    OnSelectionChanged();
}

void CZelkoraView::OnAddTorus()
{
    SyncFlyoutButton(IDR_FLYOUT_ELLIPSE, ID_TOOL_TORROID);
    SelectToolMode(ToolMode::AddTorus);
    EndToolCapture();
    RefreshCursor();
    DeselectAll();
}

void CZelkoraView::OnAddRectFrame()
{
    SyncFlyoutButton(IDR_FLYOUT_RECTANGLE, ID_TOOL_RECTANGULAR_FRAME);
    SelectToolMode(ToolMode::AddRectFrame);
    EndToolCapture();
    RefreshCursor();
    DeselectAll();
}

void CZelkoraView::OnAddPolyline()
{
    SelectToolMode(ToolMode::AddPolyline);
    m_activeObject = nullptr;
    SetSelection(nullptr);
    DeselectAll();
    ClearPointList();
    ShowToolHint(kCurveHint);
}

void CZelkoraView::OnAddMouseCursor()
{
    SyncFlyoutButton(IDR_FLYOUT_ARROW, ID_TOOL_MOUSE_CURSOR);
    SelectToolMode(ToolMode::AddMouseCursor);
    EndToolCapture();
    RefreshCursor();
    DeselectAll();
}

void CZelkoraView::OnAddSparkle()
{
    SyncFlyoutButton(IDR_FLYOUT_EFFECT, ID_TOOL_SPARKLE);
    SelectToolMode(ToolMode::AddSparkle);
    if (CZelkoraDoc* document = GetDocument())
        document->SubpictureEdit = 0;
    RefreshCursor();
}

void CZelkoraView::OnAddLensFlare()
{
    SyncFlyoutButton(IDR_FLYOUT_EFFECT, ID_TOOL_LENS_FLARE);
    SelectToolMode(ToolMode::AddLensFlare);
    if (CZelkoraDoc* document = GetDocument())
        document->SubpictureEdit = 0;
    RefreshCursor();
}

void CZelkoraView::OnAddPushBack()
{
    SyncFlyoutButton(IDR_FLYOUT_EFFECT, ID_TOOL_PUSH_BACK);
    SelectToolMode(ToolMode::AddPushBack);
    if (CZelkoraDoc* document = GetDocument())
        document->SubpictureEdit = 0;
    RefreshCursor();
}

// Crop and squeeze start in the same way and differ only in the mode stored. The earlier clicks
// are forgotten before the first new one can arrive, and only the repaint depends on a window.
void CZelkoraView::BeginCropTool(ToolMode mode)
{
    SelectToolMode(mode);
    EndToolCapture();
    RefreshCursor();
    m_clickCount = 0;
    for (POINT& point : m_clickPoints)
        point = POINT{0, 0};
    ShowToolHint(L"Crop Object");
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
    OnSelectionChanged();
}

void CZelkoraView::OnCropObject()
{
    BeginCropTool(ToolMode::CropObject);
}

void CZelkoraView::OnSqueezeObject()
{
    BeginCropTool(ToolMode::Squeeze);
}

void CZelkoraView::OnSmoothPencil()
{
    SyncFlyoutButton(IDR_FLYOUT_PATH, ID_TOOL_SMOOTH_PENCIL);
    SelectToolMode(ToolMode::SmoothPencil);
    m_activeObject = nullptr;
    SetSelection(nullptr);
    RefreshCursor();
    ClearPointList();
}

void CZelkoraView::OnPaintOnTransparency()
{
    SyncFlyoutButton(IDR_FLYOUT_BRUSH, ID_TOOL_PAINT_ON_TRANSPARENCY);
}

// ------------------------------------------------------------ selection and node commands

void CZelkoraView::OnNextObject()
{
    const CZelkoraDoc* document = GetDocument();
    // The document pointer is used below without a test of its own, so IsInDocument has to fail
    // when there is no document as well as when no object is active.
    if (!IsInDocument(m_activeObject))
        return;
    SetSelection(document->GetNextObject(m_activeObject));
}

void CZelkoraView::OnPreviousObject()
{
    const CZelkoraDoc* document = GetDocument();
    if (!IsInDocument(m_activeObject))
        return;
    SetSelection(document->GetPreviousObject(m_activeObject));
}

void CZelkoraView::OnPaintNewBitmap()
{
    ClearMultiSelection();
    SetSelection(nullptr);
}

void CZelkoraView::OnDeleteNode()
{
    // Shares the command that deletes objects, so a change to that command's handler also affects
    // deleting nodes.
    RunViewCommand(ID_OBJECT_DELETE);
}

void CZelkoraView::OnSharpNode()
{
    SetSelectedNodeSharp(1);
}

void CZelkoraView::OnSmoothNode()
{
    SetSelectedNodeSharp(0);
}

void CZelkoraView::OnCreateAnimatedTexture()
{
    EditAnimatedTexture(0);
}

void CZelkoraView::BeginGradientEdit()
{
    if (m_activeObject == nullptr)
        return;
    // Only these three textures can be edited as gradients. The comparison is case-sensitive, so a
    // name such as "linear.tmb" is turned down, and the current tool keeps running because the
    // mode hasn't been touched yet.
    const CString& texture = m_activeObject->sTextureName;
    if (texture != L"Linear.tmb" && texture != L"Radial.tmb" && texture != L"Bilinear.tmb")
        return;
    SelectToolMode(ToolMode::Gradient);
    SetSelection(m_activeObject);
    DrawHandlesNow();
    OnSelectionChanged();
}

void CZelkoraView::EditGuidelines()
{
    RunViewCommand(ID_EDIT_GUIDELINES);
}

void CZelkoraView::PasteAndTrimCanvas()
{
    // The order matters: the paste has been handled completely before the trim command is sent, so
    // the trim already finds the pasted content.
    RunViewCommand(ID_EDIT_PASTE);
    RunViewCommand(ID_OBJECT_TRIM_CANVAS);
}

// ------------------------------------------------------------ export crop

void CZelkoraView::OnExportCrop()
{
    CloseLiquify();
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    // A fixed animation frame keeps its crop.
    if (document->FixedFrameSize && document->ExportCrop) {
        if (m_hWnd != nullptr)
            Invalidate();
        return;
    }
    // With a fixed frame size the crop can still be switched on here, but the test above keeps it
    // from being switched off again.
    document->ExportCrop = document->ExportCrop ? 0 : 1;
    m_cropFrameShown = document->ExportCrop;
    // Only the right and bottom edges decide whether a rectangle exists. Switching on with (0, 0,
    // 0, 0) starts the crop tool, while (0, 0, 640, 480) is taken over as it is and the selector
    // comes back. Switching off leaves FrameRect alone, so the next switch on finds it again.
    if (document->ExportCrop && document->FrameRect.right == 0 && document->FrameRect.bottom == 0) {
        // No rectangle yet: the user draws one.
        SelectToolMode(ToolMode::ExportCrop);
        return;
    }
    SelectToolMode(ToolMode::Selector);
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

void CZelkoraView::OnExportCanvas()
{
    CloseLiquify();
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    document->CanvasCrop = document->CanvasCrop ? 0 : 1;
    m_cropFrameShown = document->CanvasCrop;
    // Unlike OnExportCrop, switching on starts the crop tool even if a rectangle exists already.
    if (document->CanvasCrop) {
        SelectToolMode(ToolMode::ExportCrop);
        return;
    }
    const CSize canvas = document->GetCanvasSize();
    // Switching off sets the frame back to the whole canvas. OnExportCrop reads the same rectangle
    // and will then use the full canvas without asking the user to draw one.
    document->FrameRect.SetRect(0, 0, canvas.cx, canvas.cy);
    document->CanvasCrop = 0;
    SelectToolMode(ToolMode::Selector);
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

// ------------------------------------------------------------ zoom

int CZelkoraView::ZoomInPercent(double scale)
{
    // Rounding to the nearest tenth first puts each step on a multiple of ten and hides the
    // inexactness of a stored scale. For example, 1.0 gives 10 tenths and 110 percent, and 1.26
    // gives 13 tenths and 140 percent.
    const double tenths = std::floor(scale * 10.0 + 0.5);
    return ClampZoomPercent((tenths + 1.0) * 10.0);
}

// Mirrors ZoomInPercent: 1.26 is rounded to 13 tenths and gives 120 percent. At 0.5 the step would
// lead to 40, which the clamp turns back into 50.
int CZelkoraView::ZoomOutPercent(double scale)
{
    const double tenths = std::floor(scale * 10.0 + 0.5);
    return ClampZoomPercent(tenths * 10.0 - 10.0);
}

// Takes whatever the user typed and still returns a usable zoom: "150 %" gives 150, "125.9" gives
// 125 because reading stops at the point, and empty text, letters or a negative number give the
// minimum of 50.
int CZelkoraView::ParseZoomText(const CString& text)
{
    const wchar_t* begin = static_cast<LPCTSTR>(text);
    const wchar_t* end = begin + text.GetLength();
    // Blanks go first, since a blank after the percent sign, as in "150% ", would keep the sign
    // from being found.
    while (end > begin && std::iswspace(end[-1]))
        --end;
    while (end > begin && end[-1] == L'%')
        --end;
    // Leading blanks, a sign and the digits, as _wtoi reads them; a long
    // run of digits saturates instead of overflowing.
    const wchar_t* p = begin;
    while (p < end && std::iswspace(*p))
        ++p;
    bool negative = false;
    if (p < end && (*p == L'-' || *p == L'+'))
        negative = *p++ == L'-';
    long long value = 0;
    // Once the value has reached INT_MAX further digits are read but no longer added. It can pass
    // that limit by one digit at most, which fits easily into a long long, and the clamp then
    // makes it 800.
    for (; p < end && *p >= L'0' && *p <= L'9'; ++p)
        if (value < INT_MAX)
            value = value * 10 + (*p - L'0');
    return ClampZoomPercent(static_cast<double>(negative ? -value : value));
}

void CZelkoraView::ApplyZoomPercent(int percent)
{
    // The cached picture was made for the old scale, so it goes before the zoom changes. The
    // pointer is cleared at once because other handlers delete it too.
    m_cacheInvalid = 1;
    delete m_canvasCache;
    m_canvasCache = nullptr;
    ZoomPercent(percent);
    // The combo box shows the scale ZoomPercent actually left behind, which need not equal the
    // percentage asked for.
    CViewHost::Current().UpdateZoomCombo(static_cast<double>(m_zoomScale));
}

void CZelkoraView::OnZoomIn()
{
    if (m_liquifyWnd != nullptr)
        return;
    ApplyZoomPercent(ZoomInPercent(m_zoomScale));
}

void CZelkoraView::OnZoomOut()
{
    if (m_liquifyWnd != nullptr)
        return;
    ApplyZoomPercent(ZoomOutPercent(m_zoomScale));
}

void CZelkoraView::OnOriginalSize()
{
    if (m_liquifyWnd != nullptr) {
        if (CLiquifyPanel* liquify = GetLiquifyPanel())
            liquify->ResetPreviewZoom();
        return;
    }
    ApplyZoomPercent(100);
}

void CZelkoraView::OnZoomComboExecute(NMHDR* notify, LRESULT* result)
{
    const DAV_CONTROL_NOTIFY* execute = reinterpret_cast<const DAV_CONTROL_NOTIFY*>(notify);
    // Only the control type check makes the cast to a combo box below valid.
    if (execute == nullptr || execute->pControl == nullptr ||
        execute->pControl->GetType() != CXTPControl::xtpControlComboBox)
        return;
    CXTPControlComboBox* combo = static_cast<CXTPControlComboBox*>(execute->pControl);
    const int percent = ParseZoomText(combo->GetEditText());
    m_cacheInvalid = 1;
    delete m_canvasCache;
    m_canvasCache = nullptr;
    // The combo box isn't updated on this path, as the number came from it. The canvas is zoomed
    // even while the liquify window is open, and the panel gets the same zoom as a factor: 150
    // becomes 1.5.
    ZoomPercent(percent);
    if (m_liquifyWnd != nullptr)
        if (CLiquifyPanel* liquify = GetLiquifyPanel())
            liquify->SetPreviewZoom(percent / 100.0);
    // Marks the notification as handled.
    if (result != nullptr)
        *result = 1;
}

void CZelkoraView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // The end of scrolling is reported once, when the user lets go, so the full redraw with a
    // fresh cache is asked for once and not at each step of a drag. OnVScroll follows the same
    // rule.
    if (nSBCode == SB_ENDSCROLL) {
        m_cacheInvalid = 1;
        Invalidate(TRUE);
    }
    ZoomView::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CZelkoraView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (nSBCode == SB_ENDSCROLL) {
        m_cacheInvalid = 1;
        Invalidate(TRUE);
    }
    ZoomView::OnVScroll(nSBCode, nPos, pScrollBar);
}

// ------------------------------------------------------------ view settings

void CZelkoraView::SetRenderMode(int lensesOff, int wireframe)
{
    // A negative value means "keep the lens setting"; the wireframe flag, in contrast, is
    // overwritten on every call.
    if (lensesOff >= 0)
        m_lensesOff = static_cast<BYTE>(lensesOff);
    m_wireframe = wireframe;
    delete m_canvasCache;
    m_canvasCache = nullptr;
    m_cacheInvalid = 1;
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

void CZelkoraView::OnFullRender()
{
    SetRenderMode(0, 0);
}

void CZelkoraView::OnLensesOff()
{
    SetRenderMode(1, 0);
}

void CZelkoraView::OnWireframe()
{
    // The lenses stay as they are.
    SetRenderMode(-1, 1);
}

void CZelkoraView::OnShowTimeline()
{
    // Passing this test is also what allows the document to be used below without a null check.
    if (!IsDrawingDocument())
        return;
    CZelkoraDoc* document = GetDocument();
    if (!document->AnimationMode)
        document->EditAnimationSize();
    // Reached whatever came of EditAnimationSize: the pane is shown even if animation mode is
    // still off.
    CFrameHost::Current().ShowTimelinePane();
}

void CZelkoraView::OnSafeArea()
{
    m_showSafeArea = m_showSafeArea ? 0 : 1;
    // Saved immediately, while the slices switch below lasts only as long as the view.
    CSettings::WriteInt(L"Settings", L"SafeArea", m_showSafeArea);
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

void CZelkoraView::OnSlices()
{
    m_showSlices = m_showSlices ? 0 : 1;
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

void CZelkoraView::OnBrowseObjects()
{
    CLibraryPanesHost::Current().BrowseObjectLibrary();
}

int CZelkoraView::AskResetLayout()
{
    return CUserPrompt::Ask(
        L"This will reset the position of the floating toolbars to the default.\n"
        L"This can come handy if you think you may 'lost' some of the toolbars..:-)\n"
        L"Do you want to continue?",
        MB_YESNO);
}

void CZelkoraView::OnResetLayout()
{
    // Anything but Yes leaves the layout alone, including closing the box.
    if (AskResetLayout() != IDYES)
        return;
    CXTPDockingPaneManager* manager = CViewHost::Current().GetDockingPaneManager();
    if (manager == nullptr)
        return;
    CXTPDockingPaneLayout* layout = manager->CreateLayout();
    if (layout == nullptr)
        return;
    // A missing or damaged layout leaves the panes as they are.
    if (layout->Load(L"DefaultLayout"))
        manager->SetLayout(layout);
    // Gives back the reference obtained from CreateLayout whether or not loading worked. The
    // returns above have nothing to release yet.
    layout->InternalRelease();
}
