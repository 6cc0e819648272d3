/*
 * Paints an edit control's buddy button in two layers, the theme's rectangle and then the icon
 * centred over it. A button whose icon cannot be found still shows its background.
 */
#include "toolkit/themes/DAVDrawEditBuddyButton.h"

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControlEdit.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/commandbars/CXTPPaintManager.h"

void DAVDrawEditBuddyButton(CXTPPaintManager* pPaintManager, CDC* pDC, CXTPControlEdit* pEdit)
{
    // An id of 0 or less means there is no button; the cast to UINT below relies on this check.
    if (pPaintManager == nullptr || pDC == nullptr || pEdit == nullptr || pEdit->GetBuddyButtonId() <= 0)
        return;
    const CRect rcBuddy = pEdit->GetBuddyButtonRect();
    const int nSelected = pEdit->GetSelected();
    const BOOL bEnabled = pEdit->GetEnabled() != 0;
    pPaintManager->DrawRectangle(pDC, rcBuddy, nSelected == 6, pEdit->GetPressed() == 6, bEnabled, FALSE, FALSE,
                                 CXTPCommandBar::xtpBarTypeNormal, CXTPCommandBar::xtpBarTop);
    CXTPImageManager* pImageManager = pEdit->GetImageManager();
    CXTPImageManagerIcon* pImage =
        pImageManager != nullptr ? pImageManager->GetImage(static_cast<UINT>(pEdit->GetBuddyButtonId()), 16) : nullptr;
    if (pImage == nullptr)
        return;
    // The size is settled before centring, so a scaled icon stays in the middle: around a centre
    // of (50, 11), 16 pixels start at (42, 3).
    const int nSize = pPaintManager->IsDpiToolbarIconScalingEnabled(pEdit) ? DAVGetDpiHelper()->ScaleX(16) : 16;
    const CPoint ptCentre = rcBuddy.CenterPoint();
    const CPoint pt(ptCentre.x - nSize / 2, ptCentre.y - nSize / 2);
    // Disabled is tested first, so a disabled button never shows the hot image even in sub-state
    // 6.
    CXTPImageManagerIconImage& image = !bEnabled        ? pImage->GetDisabledIcon()
                                       : nSelected == 6 ? pImage->GetHotIcon()
                                                        : pImage->GetIcon();
    pImage->DrawImage(pDC, pt, image, CSize(nSize, nSize));
}
