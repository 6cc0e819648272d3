/*
 * Draws bar backgrounds, item frames, split buttons, list items and captions with plain fills in
 * colours from the paint manager's table. The functions are static and keep no state: colours, row
 * height and the basic drawing calls all come from the paint manager passed in, which must not be
 * null. The device context is checked before drawing. Some functions also return a size, which
 * lets a caller measure without painting.
 */
#include "toolkit/themes/CXTPThemePlainDrawing.h"

#include <algorithm>

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/foundation/CXTPClientRect.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/foundation/CXTPPaintManager.h"

void CXTPThemePlainDrawing::DrawSplitButtonBack(CXTPPaintManager* pPaintManager, CDC* pDC, CXTPControl* pControl,
                                                CRect rc)
{
    if (pDC == nullptr || pControl == nullptr)
        return;
    // A control without a parent bar is drawn as if it sat on a normal bar at the top.
    CXTPCommandBar* pBar = pControl->GetParent();
    const int nBarType = pBar != nullptr ? pBar->GetType() : CXTPCommandBar::xtpBarTypeNormal;
    const int nBarPosition = pBar != nullptr ? pBar->GetPosition() : CXTPCommandBar::xtpBarTop;
    pPaintManager->DrawRectangle(pDC, rc, pControl->GetSelected() != 0, pControl->GetPressed(),
                                 pControl->GetEnabled() != 0, pControl->GetChecked() != 0, pControl->GetPopuped(),
                                 nBarType, nBarPosition);
    // The drop-down part is whatever the command part leaves on the right: with rc from 0 to 40
    // and a command part ending at 28, the arrow is centred in 28 to 40. When nothing is left, no
    // arrow is drawn.
    const CRect rcCommand = pPaintManager->GetSplitButtonCommandRect(pControl);
    const CRect rcDrop(rcCommand.right, rc.top, rc.right, rc.bottom);
    if (rcDrop.Width() > 0)
        pPaintManager->DrawDropDownArrow(pDC, pControl, rcDrop.CenterPoint(), pControl->GetSelected() != 0,
                                         pControl->GetPopuped(), pControl->GetEnabled() != 0, FALSE);
}

CSize CXTPThemePlainDrawing::DrawCommandListItem(CXTPPaintManager* pPaintManager, CDC* pDC, CXTPControl* pControl,
                                                 CRect rc, BOOL bSelected, BOOL bDraw)
{
    if (pDC == nullptr || pControl == nullptr)
        return CSize(0, 0);
    const CString strCaption = pControl->GetCaption();
    // An empty caption is measured as one blank, so the item is still sized from a real character.
    const CSize szText = pDC->GetTextExtent(strCaption.IsEmpty() ? CString(L" ") : strCaption);
    const int nRow = pPaintManager->GetRowHeight();
    if (bDraw) {
        pDC->FillSolidRect(&rc, pPaintManager->GetColor(bSelected ? 13 : 5));
        const COLORREF clrOld = pDC->SetTextColor(pPaintManager->GetColor(bSelected ? 14 : 8));
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        CRect rcText = rc;
        rcText.left += nRow;
        pDC->DrawText(strCaption, &rcText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        // The context belongs to the caller, so its background mode and text colour are put back.
        pDC->SetBkMode(nOldMode);
        pDC->SetTextColor(clrOld);
    }
    // One row height is the indent of the text and a second is spare room on the right. With rows
    // of 22 and a text of 60 by 13, the item is 104 by 22; a text taller than the row raises the
    // height.
    return CSize(szText.cx + 2 * nRow, std::max(nRow, static_cast<int>(szText.cy)));
}

void CXTPThemePlainDrawing::FillBarBackground(CXTPPaintManager* pPaintManager, CDC* pDC, CXTPCommandBar* pBar)
{
    if (pDC != nullptr && pBar != nullptr)
        pDC->FillSolidRect(CXTPClientRect(pBar), pPaintManager->GetColor(15));
}

COLORREF CXTPThemePlainDrawing::GetRectangleTextColor(CXTPPaintManager* pPaintManager, BOOL bSelected, BOOL,
                                                      BOOL bEnabled, BOOL, BOOL, int nBarType, int)
{
    // Disabled wins over selected, so a disabled popup item keeps the disabled colour under the
    // mouse.
    if (!bEnabled)
        return pPaintManager->GetColor(17);
    if (bSelected && nBarType == CXTPCommandBar::xtpBarTypePopup)
        return pPaintManager->GetColor(14);
    return pPaintManager->GetColor(18);
}

void CXTPThemePlainDrawing::DrawRectangle(CXTPPaintManager* pPaintManager, CDC* pDC, CRect rc, BOOL bSelected,
                                          BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped, int nBarType,
                                          int)
{
    if (pDC == nullptr)
        return;
    // On popup bars only the selection shows; pressed, checked and enabled are ignored.
    if (nBarType == CXTPCommandBar::xtpBarTypePopup) {
        if (bSelected)
            pPaintManager->Rectangle(pDC, rc, -1, 13);
        return;
    }
    // A disabled item that is checked goes on, so that its check state stays visible.
    if (!bEnabled && !bChecked)
        return;
    if (bChecked)
        pPaintManager->Rectangle(pDC, rc, -1, 41);
    // The same two edge colours serve both looks: pressed, open or checked items use them in one
    // order, and an item that is only selected uses them swapped. The fill above must come first,
    // or it would cover the edge.
    if (bPressed || bPopuped || bChecked)
        pPaintManager->Draw3dRect(pDC, rc, 16, 20);
    else if (bSelected)
        pPaintManager->Draw3dRect(pDC, rc, 20, 16);
}

CSize CXTPThemePlainDrawing::DrawBarGripper(CXTPPaintManager* pPaintManager, CDC* pDC, CXTPCommandBar* pBar,
                                            BOOL bDraw)
{
    // Only a floating bar has a caption to draw; elsewhere the zero size reserves no room.
    if (pBar != nullptr && pBar->GetPosition() == CXTPCommandBar::xtpBarFloating)
        return pPaintManager->DrawFloatingCaption(pDC, pBar, bDraw);
    return CSize(0, 0);
}

CSize CXTPThemePlainDrawing::DrawPopupCaptionBand(CXTPPaintManager* pPaintManager, CDC* pDC, CRect rc, BOOL bActive,
                                                  BOOL bDraw)
{
    if (bDraw && pDC != nullptr)
        pPaintManager->Rectangle(pDC, rc, 16, bActive ? 16 : 15);
    // The height is returned whether or not anything was drawn, so a call with bDraw off is a pure
    // measurement.
    return CSize(0, pPaintManager->GetRowHeight());
}

void CXTPThemePlainDrawing::DrawResizeGripper(CXTPPaintManager* pPaintManager, CDC* pDC, CRect rc)
{
    if (pDC != nullptr)
        pPaintManager->Rectangle(pDC, rc, 16, 15);
}

void CXTPThemePlainDrawing::DrawControlImage(CDC* pDC, CPoint pt, CSize sz, CXTPImageManagerIcon* pImage,
                                             BOOL bEnabled)
{
    if (pDC == nullptr || pImage == nullptr)
        return;
    pImage->DrawImage(pDC, pt, bEnabled ? pImage->GetIcon() : pImage->GetDisabledIcon(), sz);
}
