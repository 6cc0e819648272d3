/*
 * Turns mouse input into edits for the selector tool, and into a zoom rectangle for the zoom tool.
 * A selector press picks the object, makes it active and stores the handle hit and the grab
 * offset; moves read that state to shift the object, stretch a pending box or turn an effect dial.
 * The release applies the pending box, records keyframes for the lane the drag chose and saves a
 * checkpoint, but only if something changed. Two pure helpers turn a mouse position around a
 * centre into a clamped dial value. Press, move and release depend on running in that order, since
 * they share the anchor, the handle and the moved flags.
 */
#include "view/CZelkoraView.h"

#include "resources/Resource.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "controls/CSliderEmbDlg.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CClientDC.h"
#include "view/CViewHost.h"

namespace {

const double kPi = 3.14159265358979323846;
// A selector drag starts once the object would move further than this.
const int kMoveThreshold = 4;
// A drag that leaves the window by more than this puts the object back.
const int kEscapeDistance = 110;

CPoint OuterCentre(const CDrawObject* object)
{
    return object->GetOuterRect().CenterPoint();
}

} // namespace

// ------------------------------------------------------------ dials

double CZelkoraView::AngleDial(POINT centre, POINT mouse, double maximum, double start, double span)
{
    // Screen y grows downwards, so theta is 90 straight below the centre and -90 straight above
    // it.
    const double theta =
        std::atan2(static_cast<double>(mouse.y - centre.y), static_cast<double>(mouse.x - centre.x)) * 180.0 / kPi;
    // f is the number of degrees past the start of the dial. With start 90, span 90 and maximum
    // 100, a mouse straight below gives 0, one at 45 degrees down and right gives f = 45 and so
    // 50, and one straight to the right gives 100.
    int f = 180 - static_cast<int>(theta) - static_cast<int>(start);
    const int d = static_cast<int>(span);
    if (f < 0)
        f = 0;
    // Outside the arc the value sticks to the nearer end: with a span of 90, f = 300 is 60 degrees
    // from the start and becomes 0, while f = 120 is 30 past the end and becomes 90. An f of 360
    // or more is left for the modulo below, which a negative start needs: start -45 with theta
    // -170 gives 395, which wraps to 35.
    if (d < f && f < 360)
        f = 360 - f < f - d ? 0 : d;
    // Must come before the division by d.
    if (d <= 0)
        return 0;
    const double value = ((f + 360) % 360) / static_cast<double>(d) * maximum;
    return std::clamp(value, 0.0, maximum);
}

// Offsets count as positive to the left of and above the centre. The value is 0 at ox or oy and
// reaches the maximum a further rx or ry out; a radius of 0 switches that axis off and avoids
// dividing by it. With oy 50, ry 100 and maximum 20, a mouse 100 above the centre gives (100 - 50)
// / 100 * 20 = 10.
double CZelkoraView::LinearDial(POINT centre, POINT mouse, double maximum, double ox, double oy, double rx, double ry)
{
    const double gx = rx != 0 ? ((centre.x - mouse.x) - ox) / rx * maximum : 0;
    const double gy = ry != 0 ? ((centre.y - mouse.y) - oy) / ry * maximum : 0;
    double value = gy;
    // When both axes contribute, the value is the length of the two combined; otherwise the one
    // that is not zero decides.
    if (gx != 0 && gy != 0)
        value = std::sqrt(gx * gx + gy * gy);
    else if (gx != 0)
        value = gx;
    return std::clamp(value, 0.0, maximum);
}

// Modal. The caller's value is written only on OK, so a cancelled popup leaves it as it was.
BOOL CZelkoraView::RunSliderPopup(int& value, UINT bitmapId)
{
    CSliderEmbDlg dialog(this);
    dialog.m_nValue = value;
    dialog.SetBackground(bitmapId);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    value = dialog.m_nValue;
    return TRUE;
}

// ------------------------------------------------------------ press

void CZelkoraView::SelectorButtonDown(UINT nFlags, CPoint point)
{
    CZelkoraDoc* document = GetDocument();
    // Several selected objects: a press inside them drags or toggles.
    if (MultiSelectionButtonDown(nFlags, point))
        return;

    // (The export-crop handles and the guidelines take the press here,
    // before any object is picked.)
    if (CropHandleButtonDown(point) || GuidelineButtonDown(point))
        return;

    CDrawObject* active = m_activeObject;
    // Tested against the object that was active before this press; the handle that drives the drag
    // is tested again once the new selection is set.
    const int handle = HitTestHandle(point);
    CDrawObject* w = document->ObjectAtPoint(point, (nFlags & MK_CONTROL) != 0, TRUE);
    // The active object's handles win over the objects above them.
    if (active != nullptr && w != nullptr && w != active && handle != kNoHandle)
        w = active;
    // An object a command just selected stays selected for the next click
    // inside it, even when others lie above it there.
    if (m_keepNewSelection) {
        // Good for one press only, whether or not that press lands inside the object.
        m_keepNewSelection = FALSE;
        if (active != nullptr && active->GetOuterRect().PtInRect(point))
            w = active;
    }

    if (w != nullptr && w != active && m_hWnd != nullptr) {
        CClientDC dc(this);
        OnPrepareDC(&dc);
        // A pen of width 0 draws one pixel wide at any zoom, and the null brush leaves the picked
        // object's inside unpainted.
        CPen pen(PS_SOLID, 0, RGB(160, 160, 160));
        CPen* oldPen = dc.SelectObject(&pen);
        CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
        const CRect r = w->GetUpdateRect();
        dc.Rectangle(&r);
        // The pen is destroyed before the device context, so it has to be deselected first.
        dc.SelectObject(oldBrush);
        dc.SelectObject(oldPen);
    }

    if (active != nullptr) {
        const CRect outer = active->GetOuterRect();
        m_activeOuterOrigin = POINT{outer.left, outer.top};
        const CRect repaint = active->GetUpdateRect();
        // Another flag that lasts for one press: anywhere in the active object's repaint area
        // keeps it selected, with no handle needed.
        if (m_reselectOnce) {
            if (repaint.PtInRect(point))
                w = active;
            m_reselectOnce = 0;
        } else if (repaint.PtInRect(point) && handle != kNoHandle) {
            // Unlike the earlier handle test, this also holds when no object was found under the
            // point.
            w = active;
        }
        // Keeps the old selection's area, so that the union made further down covers both the old
        // and the new object.
        if (w != nullptr)
            m_prevBounds = repaint;
    }

    if (w == nullptr) {
        EmptyPointButtonDown(nFlags, point);
        return;
    }

    if ((nFlags & MK_SHIFT) != 0) {
        // The active object joins the list before the clicked one is toggled. With A active, a
        // Shift click on B puts A in the list and then toggles B. A Shift click on A alone leaves
        // an empty list empty and goes on as a plain press.
        if (active != nullptr && active != w && m_multiSelection.Find(active) == nullptr)
            m_multiSelection.AddTail(active);
        if (!m_multiSelection.IsEmpty()) {
            ToggleMultiSelection(w);
            return;
        }
    }

    m_activeObject = w;
    m_activeEffectKind = w->DropType;
    OnSelectionChanged();
    SyncTimelineSelection();
    InvalidateObjectArea(w);

    // The active object may have just changed, so the earlier result can't be reused here.
    m_pressedHandle = HitTestHandle(point);
    // These two handles open a slider instead of starting a drag, so this path returns before the
    // mouse is captured.
    if (m_pressedHandle == kHandleSharpen || m_pressedHandle == kHandleDetail) {
        int& amount = m_pressedHandle == kHandleSharpen ? w->LayerSharpen : w->LayerDetail;
        // The popup works on a copy; the object's field changes, clamped to 0 to 100, only after
        // OK.
        int value = amount;
        if (RunSliderPopup(value, m_pressedHandle == kHandleSharpen ? 266 : 710)) {
            amount = std::clamp(value, 0, 100);
            w->RenderStub(0, nullptr, 0);
            InvalidateObjectArea(w);
        }
        m_pressedHandle = kNoHandle;
        return;
    }

    BeginToolCapture();
    const CRect outer = w->GetOuterRect();
    // Where the object goes back to if the drag leaves the window too far.
    m_savedOuterRect = outer;
    // Storing the grab offset stops the object jumping to the pointer. With the left edge at 100
    // and a press at 130 the anchor is 30, so a mouse at 150 asks for a left edge of 120.
    m_dragAnchor = CPoint(point.x - outer.left, point.y - outer.top);
    const CRect repaint = w->AddShadowExtent(w->GetUpdateRect());
    m_prevBounds.UnionRect(&m_prevBounds, &repaint);
    // Tells the first move that there is no outline or band on screen to draw over yet.
    m_firstMove = 1;
    if (m_pressedHandle != kNoHandle)
        m_dragRect = RECT{point.x, point.y, point.x, point.y};
    // For handles on the right or bottom, the offset is taken from that edge instead, so that
    // mouse minus anchor gives the edge's new position: right edge 300, press at 303, mouse at 353
    // gives 350.
    switch (m_pressedHandle) {
    case kHandleBottomLeft:
    case kHandleBottomMiddle:
        m_dragAnchor.y = point.y - outer.bottom;
        break;
    case kHandleBottomRight:
        m_dragAnchor = CPoint(point.x - outer.right, point.y - outer.bottom);
        break;
    case kHandleTopRight:
    case kHandleRightMiddle:
        m_dragAnchor.x = point.x - outer.right;
        break;
    case kHandleExtra0:
    case kHandleExtra1:
    case kHandleExtra2:
        // With the press point itself as anchor, the difference is the distance travelled since
        // the press.
        m_dragAnchor = point;
        break;
    default:
        break;
    }
    const CRect box = w->GetBoxRect(false);
    ShowRectStatus(&box);
}

// ------------------------------------------------------------ move

void CZelkoraView::SelectorMouseMove(UINT nFlags, CPoint point, CPoint client)
{
    (void)nFlags;
    CDrawObject* object = m_activeObject;
    CZelkoraDoc* document = GetDocument();
    if (object == nullptr || document == nullptr)
        return;
    // S and U are where the grabbed corner or edge should now be; W and X are where the object's
    // left and top are at present.
    const int S = point.x - m_dragAnchor.x;
    const int U = point.y - m_dragAnchor.y;
    const CRect outer = object->GetOuterRect();
    const int W = outer.left;
    const int X = outer.top;
    // Objects that draw quickly are redrawn during the drag; slower ones show an outline only.
    const bool live = m_drawTime < 100;

    // The gradient state shows the transparency handles in place of the others.
    if (m_toolSubMode == 1 && m_pressedHandle >= kHandleExtra0 && m_pressedHandle <= kHandleExtra2) {
        GradientHandleDrag(point);
        return;
    }

    // Applies to whole-object moves, not to handles. It tests the client position because the
    // window rectangle is in client units: in a window 800 wide, x from -110 to 909 still counts
    // as inside.
    if (m_pressedHandle == kNoHandle && m_hWnd != nullptr && !m_savedOuterRect.IsRectEmpty()) {
        CRect area;
        GetClientRect(&area);
        area.InflateRect(kEscapeDistance, kEscapeDistance);
        if (!area.PtInRect(client)) {
            object->MoveTo(m_savedOuterRect.left, m_savedOuterRect.top);
            EndToolCapture();
            Invalidate(TRUE);
            return;
        }
    }

    // Once the object has moved, the threshold no longer applies, so small steps and moves back
    // towards the start are followed. Before that, an offset of 4 does nothing and 5 starts the
    // move.
    const bool pastThreshold = m_moved || std::abs(S - W) > kMoveThreshold || std::abs(U - X) > kMoveThreshold;

    // Ray effects are handled completely here and return, so the grid, guides and axis locks
    // further down don't affect them.
    if (object->IsRayEffect()) {
        const CPoint c = OuterCentre(object);
        const int width = outer.Width();
        bool valueChanged = false;
        switch (m_pressedHandle) {
        case kNoHandle:
            if ((S != W || U != X) && pastThreshold) {
                // Stays set during the drag; the release resets it to 0.
                object->LensFlareFrame = 1;
                object->MoveTo(S, U);
                m_moved = 1;
                m_keyLane = 0;
            }
            break;
        case kRaysSizeAngle: {
            const double dx = point.x - c.x;
            const double dy = point.y - c.y;
            // Not wrapped to one turn: right gives 360, below 270, above 450. With the mouse 30
            // right and 40 below the centre, the angle is 360 - 53 = 307 and the box is 100 by 100
            // around the same centre. The minimum of 40 keeps the box at least 80 wide.
            object->DropAngle = 360 - static_cast<int>(std::atan2(dy, dx) * 180.0 / kPi);
            const int half = std::max(40, static_cast<int>(std::sqrt(dx * dx + dy * dy)));
            object->SetPendingRect(c.x - half, c.y - half, 2 * half, 2 * half);
            object->ApplyPendingRect();
            // The box is applied here during the drag, so the release takes the lane from this
            // field for ray effects: 0 for a move, 1 for size and angle, 5 for the other dials.
            m_keyLane = 1;
            valueChanged = true;
            break;
        }
        case kRaysCount:
            object->DropOffset = static_cast<int>(AngleDial(c, point, 100, 90, 90));
            m_keyLane = 5;
            valueChanged = true;
            break;
        case kRaysBlur:
            // Vertical dial: with a width of 200 it reads 0 at 50 above the centre and the full 20
            // at 150 above.
            object->DropWidthExact = LinearDial(c, point, 20, 0, width / 4, 0, width / 2);
            m_keyLane = 5;
            valueChanged = true;
            break;
        case kRaysIntensity:
            // The same dial turned sideways, measured to the left of the centre and reaching 255.
            object->DropIntensity = static_cast<int>(LinearDial(c, point, 255, width / 4, 0, width / 2, 0));
            m_keyLane = 5;
            valueChanged = true;
            break;
        default:
            break;
        }
        if (valueChanged) {
            m_moved = 1;
            object->LensFlareFrame = 1;
            if (object->IsSparkle())
                object->RenderStub(0, nullptr, 0);
        }
        if (m_hWnd != nullptr)
            Invalidate(TRUE);
        return;
    }

    if (m_pressedHandle == kNoHandle) {
        if (!pastThreshold) {
            LiveRedraw();
            return;
        }
        CClientDC dc(this);
        OnPrepareDC(&dc);
        // The outline is drawn over at the old place before the object moves and drawn again
        // afterwards, so MoveTo must stay between the two calls.
        if (!m_firstMove && !live)
            DrawPathOutline(&dc, object);
        m_firstMove = 0;
        const bool lockX = object->ViewFlag1 != 0;
        const bool lockY = object->ViewFlag2 != 0;
        m_hotHandle = lockX || lockY ? kHandleMovingLocked : (live ? kNoHandle : kHandleMoving);
        RefreshCursor();
        // A locked axis keeps its present position and skips both kinds of snapping.
        int x = lockX ? W : S;
        int y = lockY ? X : U;
        const int margin = object->GetOutlineMargin();
        if (m_snapToGrid) {
            if (!lockX)
                x = SnapToGrid(x) - margin;
            if (!lockY)
                y = SnapToGrid(y) - margin;
        }
        // Runs after the grid, so a guide has the last word on the position.
        if (document->SnapToGuides) {
            if (!lockX)
                x = document->SnapToVertGuides(x, margin, outer.Width());
            if (!lockY)
                y = document->SnapToHorzGuides(y, margin, outer.Height());
        }
        if (object->IsLensFlare())
            object->LensFlareFrame = 1;
        object->MoveTo(x, y);
        m_moved = 1;
        if (!live)
            DrawPathOutline(&dc, object);
        LiveRedraw();
        const CRect box = object->GetBoxRect(false);
        ShowRectStatus(&box);
        return;
    }

    // A range test, so it relies on the eight sizing handles having consecutive values from top
    // left to left middle.
    if (m_pressedHandle >= kHandleTopLeft && m_pressedHandle <= kHandleLeftMiddle) {
        const int L = outer.left, T = outer.top, R = outer.right, B = outer.bottom;
        // Height over width, used by the corner handles to keep the proportions; a zero width
        // falls back to 1 rather than dividing by it.
        const double a = outer.Width() != 0 ? static_cast<double>(outer.Height()) / outer.Width() : 1.0;
        const bool lockX = object->ViewFlag1 != 0;
        const bool lockY = object->ViewFlag2 != 0;
        const int margin = object->GetOutlineMargin();
        // The one corner drag that may change the proportions. It uses the pointer position
        // without grid or guides.
        const bool free3 = m_pressedHandle == kHandleBottomRight && IsFreeFormResize();
        auto snapLow = [&](int v, bool vertical) {
            if (m_snapToGrid)
                v = SnapToGrid(v) - margin;
            if (document->SnapToGuides)
                v = vertical ? document->SnapToHorzGuides(v, margin, outer.Height())
                             : document->SnapToVertGuides(v, margin, outer.Width());
            return v;
        };
        // The margin is added for a right or bottom edge and subtracted for a left or top one: at
        // grid position 100 with margin 5, a right edge goes to 105 and a left edge to 95.
        auto snapHigh = [&](int v, bool vertical) {
            if (m_snapToGrid)
                v = SnapToGrid(v) + margin;
            if (document->SnapToGuides)
                v = vertical ? document->SnapToHorzGuides(v, -margin, 0) : document->SnapToVertGuides(v, -margin, 0);
            return v;
        };
        int s = S, u = U;
        if (!free3) {
            const bool leftEdge = m_pressedHandle == kHandleTopLeft || m_pressedHandle == kHandleBottomLeft ||
                                  m_pressedHandle == kHandleLeftMiddle;
            const bool topEdge = m_pressedHandle == kHandleTopMiddle;
            if (!lockX)
                s = leftEdge ? snapLow(S, false) : snapHigh(S, false);
            if (!lockY)
                u = topEdge ? snapLow(U, true) : snapHigh(U, true);
        }
        // On a locked axis the dragged edge is put back where it is, so the size along that axis
        // comes out unchanged.
        if (lockX)
            s = m_pressedHandle == kHandleTopLeft || m_pressedHandle == kHandleBottomLeft ||
                        m_pressedHandle == kHandleLeftMiddle
                    ? L
                    : R;
        if (lockY)
            u = m_pressedHandle == kHandleTopMiddle ? T : B;
        int x = L, y = T, width = outer.Width(), height = outer.Height();
        // The edge opposite the handle stays fixed. Corners take their height from the width: a
        // box of 200 by 100 whose right edge goes out by 40 becomes 240 by 120. Only the top and
        // bottom middle handles use u.
        switch (m_pressedHandle) {
        case kHandleTopLeft:
            x = s;
            width = R - s;
            height = static_cast<int>((R - s) * a);
            y = B - height;
            break;
        case kHandleBottomLeft:
            x = s;
            width = R - s;
            height = static_cast<int>((width == 0 ? 1 : width) * a);
            break;
        case kHandleBottomRight:
            width = s - L;
            height = free3 ? U - T : static_cast<int>((s - L) * a);
            break;
        case kHandleTopRight:
            width = s - L;
            height = static_cast<int>((s - L) * a);
            y = B - height;
            break;
        case kHandleTopMiddle:
            y = u;
            height = B - u;
            break;
        case kHandleRightMiddle:
            width = s - L;
            break;
        case kHandleBottomMiddle:
            height = u - T;
            break;
        case kHandleLeftMiddle:
            x = s;
            width = R - s;
            break;
        default:
            break;
        }
        // Only a pending box; the release is what applies it to the object.
        object->SetPendingRect(x, y, width, height);
        m_moved = 1;
        CClientDC dc(this);
        OnPrepareDC(&dc);
        if (!m_firstMove)
            DrawRubberBand(&dc, m_dragRect);
        m_firstMove = 0;
        CRect band(x, y, x + width, y + height);
        // An edge dragged past its opposite gives a negative width or height, so the band is put
        // in order before it is drawn.
        band.NormalizeRect();
        m_dragRect = band;
        DrawRubberBand(&dc, m_dragRect);
        const CRect box = object->GetBoxRect(true);
        ShowRectStatus(&box);
        return;
    }

    if (object->IsLens() && m_pressedHandle >= kHandleExtra0 && m_pressedHandle <= kHandleExtra3) {
        const CPoint c = OuterCentre(object);
        switch (m_pressedHandle) {
        case kHandleExtra0:
            // Runs from down and right (0) to up and right (100); straight to the right gives 50.
            object->DropOffset = static_cast<int>(AngleDial(c, point, 100, 135, 90));
            break;
        case kHandleExtra1:
            // Runs from up and left, through left, to down and left, so straight left gives half
            // of the maximum.
            object->DropWidthExact = AngleDial(c, point, object->DropType <= EFF_MAGNIFREV ? 6 : 20, -45, 90);
            break;
        case kHandleExtra2:
            // With a height of 200 the radius is 70: 10 above the centre gives 0, 45 above gives
            // 127 and 80 above gives 255.
            object->DropIntensity = static_cast<int>(LinearDial(c, point, 255, 0, 10, 0, outer.Height() / 2 - 30));
            break;
        case kHandleExtra3:
            // A full turn that starts at the left and grows through the bottom: straight below
            // gives 90.
            object->DropAngle = static_cast<int>(AngleDial(c, point, 360, 0, 360));
            break;
        default:
            break;
        }
        m_keyLane = 5;
        m_moved = 1;
        object->LensFlareFrame = 1;
        if (m_hWnd != nullptr)
            Invalidate(TRUE);
    }
}

// ------------------------------------------------------------ release

void CZelkoraView::SelectorButtonUp(UINT, CPoint)
{
    CDrawObject* object = m_activeObject;
    CZelkoraDoc* document = GetDocument();
    // Done before the null checks, so the capture ends even when there is no object left to
    // finish.
    EndToolCapture();
    if (object == nullptr || document == nullptr)
        return;
    object->LensFlareFrame = 0;
    // Sizing to the pending box renders the object at its new size.
    const BOOL resized = object->ApplyPendingRect();
    if (object->IsLensFlare() && m_pressedHandle > 1)
        object->LensFlareDirty = 1;
    // Skipped after a resize, which has already rendered the object.
    if (m_toolSubMode == 1 && m_pressedHandle >= kHandleExtra0 && !resized)
        object->RenderStub(0, nullptr, 0);

    if (!document->PackageEditor)
        document->RefreshXRayObjects();
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
    m_prevBounds = object->GetUpdateRect();
    ShowObjectHint();

    // Lane 1 for a resize, 0 for a move, -1 for neither. Effect handles and ray effects use the
    // lane their drag stored; a plain click may find an old value there, but nothing is recorded
    // unless something changed.
    int lane = resized ? 1 : (m_moved ? 0 : -1);
    if ((object->DropType > NO_EFFECT && m_pressedHandle >= kHandleExtra0) || object->IsRayEffect())
        lane = m_keyLane;
    const bool changed = resized || m_moved;
    if (changed && lane >= 0)
        RecordSelectionKeyframes(lane, 0);
    // A click that only selects leaves no checkpoint behind.
    if (!changed) {
        OnSelectionChanged();
        return;
    }
    // Comes after the keyframes are recorded, so the saved state is taken with them in place.
    SaveStandardCheckpoint();
    OnSelectionChanged();
    RefreshCursor();
}

// ------------------------------------------------------------ double click

void CZelkoraView::SelectorDoubleClick(UINT, CPoint point)
{
    CZelkoraDoc* document = GetDocument();
    CDrawObject* object = document->ObjectAtPoint(point, FALSE, FALSE);
    if (object == nullptr)
        return;
    if (object->HasText()) {
        // Taken before rescaling, because the text may change size or be removed and its old area
        // still has to be repainted.
        const CRect before = object->AddShadowExtent(object->GetUpdateRect());
        if (object->RescaleText(true, 10)) {
            // The view's text settings take over the object's, so they match the text just
            // rescaled.
            m_textFont = object->Font;
            m_textSize = object->FontSize;
            m_textBold = object->TextBold;
            m_textItalic = object->TextItalic;
            m_textAlign = object->TextAlign;
            SaveStandardCheckpoint();
            InvalidateObjectArea(object);
        } else {
            // A failed rescale removes the object, so it must not be used after this point.
            RemoveObject(object);
            OnSelectionChanged();
        }
        InvalidateLogicalRect(before);
        return;
    }
    if (object->IsBitmap()) {
        // Packages and linked bitmaps pass on to the edit-inside command, which SendMessage runs
        // before returning; other bitmaps ignore the double click.
        if ((object->IsPackage() || object->LinkSource > 0) && m_hWnd != nullptr)
            SendMessage(WM_COMMAND, ID_OBJECT_EDIT_INSIDE, 0);
        return;
    }
    m_activeObject = object;
    m_toolMode = ToolMode::Shape;
    m_toolSubMode = 0;
    PlaceXrayStrip(0);
}

// ------------------------------------------------------------ zoom tool

void CZelkoraView::ZoomToolButtonDown(CPoint point)
{
    BeginToolCapture();
    RefreshCursor();
    // Starts as an empty rectangle at the press point, so a click without a drag stays too small
    // to zoom.
    m_dragRect = RECT{point.x, point.y, point.x, point.y};
    const CRect status(m_dragRect);
    ShowRectStatus(&status);
}

void CZelkoraView::ZoomToolButtonUp(UINT, CPoint)
{
    // A release without a captured press skips the zoom but still ends the tool.
    if (m_captured) {
        EndToolCapture();
        if (m_hWnd != nullptr) {
            CClientDC dc(this);
            OnPrepareDC(&dc);
            // Draws over the band at its last position before the rectangle is reordered.
            DrawRubberBand(&dc, m_dragRect);
        }
        CRect rect(m_dragRect);
        rect.NormalizeRect();
        m_dragRect = rect;
        // Dropped even if no zoom follows; setting the pointer to null keeps later code from using
        // the deleted cache.
        delete m_canvasCache;
        m_canvasCache = nullptr;
        // Both sides must exceed 1, so a click or a drag along a straight line doesn't zoom.
        if (rect.Width() > 1 && rect.Height() > 1) {
            ZoomInRect(rect);
            if (m_liquifyWnd == nullptr)
                CViewHost::Current().UpdateZoomCombo(static_cast<double>(m_zoomScale));
        }
    }
    EndTool();
}
