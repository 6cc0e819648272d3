/*
 * Draws the parts of a command bar control shown as a list entry: its icon, its caption and what
 * stands to the right of it. The icon functions choose a size, decide whether an icon shows and
 * paint its disabled or hot state; the caption function works apart from them and takes its
 * colours from the caller's COMMAND_LIST_LOOK. Nothing is kept here between calls: settings come
 * from the paint manager and the command bars' options, and a disabled image made on demand is
 * held by the icon.
 */
#include "toolkit/themes/DAVThemeHelpers.h"

#include <algorithm>

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPCommandBarsOptions.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPGlyphFont.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/commandbars/CXTPPaintManager.h"

namespace DAVThemeHelpers {

CSize CommandListIconSize(CXTPPaintManager* pPaintManager, CXTPCommandBars* pCommandBars)
{
    if (pCommandBars != nullptr && pCommandBars->GetCommandBarsOptions() != nullptr) {
        const CSize szOption = pCommandBars->GetCommandBarsOptions()->szIcons;
        // Both sides must be positive for the option to count: 24 x 0 is passed over and the
        // automatic size is used.
        if (szOption.cx > 0 && szOption.cy > 0)
            return szOption;
    }
    return pPaintManager->GetAutoIconSize(FALSE);
}

BOOL IsCommandListIconShown(const CXTPControl* pControl)
{
    const int nStyle = pControl->GetStyle();
    return nStyle == CXTPControl::xtpButtonIcon || nStyle == CXTPControl::xtpButtonIconAndCaption ||
           (nStyle == CXTPControl::xtpButtonAutomatic && pControl->GetType() != CXTPControl::xtpControlPopup);
}

void DrawDisabledIcon(CXTPPaintManager* pPaintManager, CDC* pDC, CXTPImageManagerIcon* pImage, CPoint pt, CSize sz)
{
    // An icon that already has a disabled image keeps it; the gradient is used only to fill the
    // gap.
    if (pPaintManager->m_arrIconOptions[kGenerateDisabledIcons] && !pImage->HasDisabledIcon()) {
        const CXTPPaintManagerColorGradient& grc = pPaintManager->m_grcDisabledIcon;
        pImage->CreateDisabledIcon(grc.clrFirst, grc.clrSecond);
    }
    pImage->DrawImage(pDC, pt, pImage->GetDisabledIcon(), sz);
}

void DrawHotIcon(CXTPPaintManager* pPaintManager, CDC* pDC, CXTPImageManagerIcon* pImage, CPoint pt, CSize sz)
{
    if (pPaintManager->m_arrIconOptions[kIconShadow] && !pImage->GetShadowIcon().IsEmpty()) {
        // The shadow goes down first so that the icon covers it. At 96 DPI it lies one pixel right
        // of and below pt, the icon one pixel left of and above it.
        const CSize szOffset(ScaleX(1), ScaleY(1));
        pImage->DrawImage(pDC, pt + szOffset, pImage->GetShadowIcon(), sz);
        pImage->DrawImage(pDC, pt - szOffset, pImage->GetHotIcon(), sz);
    } else {
        pImage->DrawImage(pDC, pt, pImage->GetHotIcon(), sz);
    }
}

void DrawCommandListCaption(CXTPPaintManager* pPaintManager, CDC* pDC, CXTPControl* pControl, CRect rc, CRect rcText,
                            const COMMAND_LIST_LOOK& look)
{
    CString strCaption = pControl->GetCaption();
    // The mnemonic marks must go before the text is measured, or the box of a combo or edit
    // control would start too far right.
    strCaption.Remove(L'&');
    CXTPFontDC font(pDC, pPaintManager->GetRegularFont(), look.clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const int nType = pControl->GetType();

    if (IsPopupControl(nType)) {
        // A square as wide as the entry is high: at 96 DPI an entry 22 high leaves a 14 x 14 arrow
        // after the margins.
        CRect rcArrow(rc.right - rc.Height(), rc.top, rc.right, rc.bottom);
        rcArrow.DeflateRect(ScaleX(4), ScaleY(4));
        if (!rcArrow.IsRectEmpty())
            DAVGetGlyphFont()->DrawGlyph(pDC, 49, rcArrow, look.clrText);
        if (nType == CXTPControl::xtpControlSplitButtonPopup) {
            const int x = rc.right - ScaleX(20);
            if (rc.Height() > 2)
                pDC->FillSolidRect(x, rc.top + 1, 1, rc.Height() - 2, look.clrDivider);
            rcText.right = x;
        }
    } else if (nType == CXTPControl::xtpControlComboBox || nType == CXTPControl::xtpControlEdit) {
        // An empty caption is measured as one blank, so the box still starts a little in from the
        // text's left edge.
        const int nCaption = pDC->GetTextExtent(strCaption.IsEmpty() ? CString(L" ") : strCaption).cx;
        const CRect rcBox(rcText.left + nCaption + ScaleX(5), rc.top + ScaleY(2), rc.right - ScaleX(2),
                          rc.bottom - ScaleY(2));
        if (!rcBox.IsRectEmpty()) {
            pPaintManager->Rectangle(pDC, rcBox, look.nBoxFrame, COLOR_WINDOW);
            if (nType == CXTPControl::xtpControlComboBox) {
                const int nButton = pDC->GetTextExtent(L"X", 1).cy + ScaleX(2);
                // In a box narrower than the button, the button shrinks to the box instead of
                // reaching out over the caption.
                CRect rcButton(std::max(rcBox.left, rcBox.right - nButton), rcBox.top, rcBox.right, rcBox.bottom);
                if (look.drawSelectedButton) {
                    look.drawSelectedButton(rcButton);
                } else {
                    CRect rcFace = rcButton;
                    rcFace.DeflateRect(2, 2);
                    if (!rcFace.IsRectEmpty())
                        pDC->FillSolidRect(&rcFace, pPaintManager->GetColor(COLOR_BTNFACE));
                }
                rcButton.DeflateRect(1, 1);
                pPaintManager->DrawDownArrowGlyph(pDC, rcButton, look.clrBoxArrow);
            }
            rcText.right = rcBox.left;
        }
    }
    pDC->DrawText(strCaption, &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SetBkMode(nOldMode);
}

} // namespace DAVThemeHelpers
