/*
 * Replaces a set of the Office 2013 theme's painters in its constructor and overrides the drawing
 * that differs: button rectangles, check boxes, split buttons, some text colours and the gripper.
 * Colours come from the inherited colour set members, such as m_csToolbar and m_csCheckMark, so
 * nothing is cached here. Most button drawing ends in the DrawRectangle overload that takes a bar
 * position, which handles open popups itself and passes the rest to the base. SetAccentColor
 * relies on the frame and status bar painters the constructor installed.
 */
#include "toolkit/themes/CXTPCommandBarsVisualStudio2015Theme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CControlButtonExpand.h"
#include "toolkit/commandbars/CControlButtonHide.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlGalleryVisualStudio2015Theme.h"
#include "toolkit/foundation/CXTPClientRect.h"
#include "toolkit/themes/CXTPFrameThemeVisualStudio2015.h"
#include "toolkit/themes/CXTPMessageBarThemeVisualStudio2015.h"
#include "toolkit/themes/CXTPProgressThemeVisualStudio2015.h"
#include "toolkit/themes/CXTPScrollBarThemeVisualStudio2015.h"
#include "toolkit/themes/CXTPSliderThemeVisualStudio2015.h"
#include "toolkit/themes/CXTPStatusBarThemeVisualStudio2015.h"
#include "toolkit/themes/DAVThemeHelpers.h"

using namespace DAVThemeHelpers;

IMPLEMENT_DYNAMIC(CXTPCommandBarsVisualStudio2015Theme, CXTPCommandBarsOffice2013Theme)

namespace {

constexpr COLORREF kNone = COLORREF(-1);

} // namespace

CXTPCommandBarsVisualStudio2015Theme::CXTPCommandBarsVisualStudio2015Theme()
{
    // SetAccentColor casts the frame and status bar painters to the classes installed here without
    // a check, so replacing either with another type means changing that method too.
    InstallFramePainter(new CXTPFrameThemeVisualStudio2015(this));
    delete m_pProgressPaintManager;
    // Cleared before the new painter is built so that a throwing constructor leaves null rather
    // than a freed pointer; the other members deleted directly follow the same pattern.
    m_pProgressPaintManager = nullptr;
    m_pProgressPaintManager = new CXTPProgressThemeVisualStudio2015(this);
    DeletePainter(xtpPainterSlider, m_pSliderPaintManager);
    m_pSliderPaintManager = static_cast<CXTPSliderPaintManager*>(new CXTPSliderThemeVisualStudio2015(this));
    delete m_pMessageBarPaintManager;
    m_pMessageBarPaintManager = nullptr;
    m_pMessageBarPaintManager = new CXTPMessageBarThemeVisualStudio2015(this);
    DeletePainter(xtpPainterStatusBar, m_pStatusBarPaintManager);
    m_pStatusBarPaintManager = static_cast<CXTPStatusBarPaintManager*>(new CXTPStatusBarThemeVisualStudio2015(this));
    InstallRibbonPainter(xtpRibbonVisualStudio2015);
    delete m_pGalleryPaintManager;
    m_pGalleryPaintManager = nullptr;
    m_pGalleryPaintManager = new CXTPControlGalleryVisualStudio2015Theme(this);
    delete m_pScrollBarPaintManager;
    m_pScrollBarPaintManager = nullptr;
    m_pScrollBarPaintManager = new CXTPScrollBarThemeVisualStudio2015();
}

void CXTPCommandBarsVisualStudio2015Theme::SetAccentColor(COLORREF clr)
{
    // A missing painter is skipped, and the other one still receives the colour.
    if (auto* pFrame = static_cast<CXTPFrameThemeVisualStudio2015*>(GetFramePainter()))
        pFrame->SetAccentColor(clr);
    if (auto* pStatusBar = static_cast<CXTPStatusBarThemeVisualStudio2015*>(GetStatusBarPainter()))
        pStatusBar->SetAccentColor(clr);
}

void CXTPCommandBarsVisualStudio2015Theme::DrawCheckMarkBox(CDC* pDC, CRect rc, COLORREF clrFrame, COLORREF clrFill)
{
    if (pDC == nullptr)
        return;
    // With a scale of 1, a 20 by 20 rectangle is framed at 2 to 18 and at 3 to 17, then filled
    // from 4 to 16. The rectangle shrinks on each pass even when clrFrame is kNone, so the fill
    // keeps its size.
    rc.DeflateRect(ScaleX(2), ScaleY(2));
    for (int i = 0; i < 2; ++i) {
        if (clrFrame != kNone)
            pDC->Draw3dRect(&rc, clrFrame, clrFrame);
        rc.DeflateRect(1, 1);
    }
    if (clrFill != kNone && !rc.IsRectEmpty())
        pDC->FillSolidRect(&rc, clrFill);
}

void CXTPCommandBarsVisualStudio2015Theme::DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed,
                                                         BOOL bEnabled, BOOL bChecked, BOOL bPopuped, int nBarType,
                                                         int nBarPosition)
{
    // An enabled control with an open popup takes the pushed colours of its bar type's button set,
    // whatever its selected, pressed or checked state. Menu bars are left to the base.
    if (bEnabled && bPopuped && nBarType != CXTPCommandBar::xtpBarTypeMenuBar) {
        const CXTPColorSetStateButton& set = GetButtonSet(nBarType);
        RectangleRGB(pDC, rc, set.m_clrButtonBorderPushed, set.m_clrButtonBackPushed);
        return;
    }
    CXTPCommandBarsOffice2013Theme::DrawRectangle(pDC, rc, bSelected, bPressed, bEnabled, bChecked, bPopuped, nBarType,
                                                  nBarPosition);
}

// Beware of the argument order: this overload takes enabled, selected, pressed, while the other
// takes selected, pressed, enabled. All are BOOL, so a mix-up compiles without an error.
void CXTPCommandBarsVisualStudio2015Theme::DrawRectangle(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected,
                                                         BOOL bPressed, BOOL bChecked, int nBarType)
{
    // Handles each popup bar state except enabled and pressed without being selected, which goes
    // on to the other overload. The checked state plays no part in this branch.
    if (nBarType == CXTPCommandBar::xtpBarTypePopup && (bSelected || !bPressed || !bEnabled)) {
        using State = CXTPColorSetStateComboBox;
        // Disabled and normal items use one colour for both border and fill, so no border shows.
        if (!bEnabled)
            RectangleRGB(pDC, rc, m_csComboBox.m_clrBack[State::xtpStateDisabled],
                         m_csComboBox.m_clrBack[State::xtpStateDisabled]);
        else if (bSelected && bPressed)
            RectangleRGB(pDC, rc, m_csToolbar.m_clrButtonBorderPushed, m_csToolbar.m_clrButtonBackPushed);
        else if (bSelected)
            RectangleRGB(pDC, rc, m_csToolbar.m_clrButtonBorderHighlight, m_csToolbar.m_clrButtonBackHighlight);
        else
            RectangleRGB(pDC, rc, m_csComboBox.m_clrBack[State::xtpStateNormal],
                         m_csComboBox.m_clrBack[State::xtpStateNormal]);
        return;
    }
    // Reorders the flags for the other overload. Passing FALSE for bPopuped keeps its open-popup
    // branch from being taken.
    DrawRectangle(pDC, rc, bSelected, bPressed, bEnabled, bChecked, FALSE, nBarType, CXTPCommandBar::xtpBarPopup);
}

void CXTPCommandBarsVisualStudio2015Theme::DrawCheckedFrame(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed,
                                                            BOOL bEnabled, BOOL bChecked, BOOL bPopuped, int nBarType,
                                                            int nBarPosition, int nId)
{
    // Only a checked item with nId 0 gets the check box; one with a nonzero id is drawn as an
    // ordinary button rectangle.
    if (!bChecked || nId != 0) {
        DrawRectangle(pDC, rc, bSelected, bPressed, bEnabled, bChecked, bPopuped, nBarType, nBarPosition);
        return;
    }
    // Offsets part of the inset in DrawCheckMarkBox: at a scale of 1 the box ends up one pixel
    // inside the original rectangle instead of two.
    rc.InflateRect(1, 1);
    const CXTPColorSetStateCheckMark& set = m_csCheckMark;
    // The mark colour also serves as the box frame. An enabled item that is pressed but not
    // selected matches no case and draws nothing.
    if (!bEnabled)
        DrawCheckMarkBox(pDC, rc, set.m_clrMarkDisabled, set.m_clrBackDisabled);
    else if (bSelected && bPressed)
        DrawCheckMarkBox(pDC, rc, set.m_clrMarkPushed, set.m_clrBackPushed);
    else if (bSelected)
        DrawCheckMarkBox(pDC, rc, set.m_clrMarkHighlight, set.m_clrBackHighlight);
    else if (!bPressed)
        DrawCheckMarkBox(pDC, rc, set.m_clrMark, set.m_clrBack);
}

void CXTPCommandBarsVisualStudio2015Theme::DrawSplitButtonBack(CDC* pDC, CXTPControl* pControl, CRect rc)
{
    if (pDC == nullptr || pControl == nullptr || rc.IsRectEmpty() || pControl->GetParent() == nullptr)
        return;
    if (pControl->GetStyle() == CXTPControl::xtpButtonIconAndCaptionBelow) {
        // Names the Office XP class directly, so any Office 2013 handling in between is bypassed.
        CXTPCommandBarsOfficeXPTheme::DrawSplitButtonBack(pDC, pControl, rc);
        return;
    }
    const int nEnabled = pControl->GetEnabled();
    // The value 4 counts as disabled although it is nonzero.
    const BOOL bEnabled = nEnabled != 0 && nEnabled != 4;
    const BOOL bSelected = pControl->GetSelected();
    const BOOL bPressed = pControl->GetPressed();
    const BOOL bPopuped = pControl->GetPopuped();
    const int nChecked = pControl->GetChecked();
    CXTPCommandBar* pBar = pControl->GetParent();
    DrawRectangle(pDC, rc, bSelected, bPressed, bEnabled, nChecked, bPopuped, pBar->GetType(), pBar->GetPosition());
    const int nDropDown = m_nSplitButtonDropDownWidth;
    // The divider appears only on a checked button that is highlighted but neither pressed nor
    // open. It stands just left of the drop-down part: with a right edge of 40 and a width of 12
    // it is at x 27, while the arrow is centred at x 34.
    if (bEnabled && bSelected && nChecked && !bPressed && !bPopuped)
        pDC->FillSolidRect(rc.right - nDropDown - 1, rc.top, 1, rc.Height(),
                           m_csToolbar.m_clrButtonBorderCheckedHighlight);
    DrawDropDownArrow(pDC, pControl, CPoint(rc.right - nDropDown / 2, rc.CenterPoint().y), bSelected, bPopuped,
                      bEnabled, FALSE);
}

COLORREF CXTPCommandBarsVisualStudio2015Theme::GetControlTextColor(CXTPControl* pControl)
{
    if (pControl != nullptr) {
        const int nId = pControl->GetID();
        // These ids take the toolbar highlight text colour both when open and when selected; the
        // hide button changes only while pressed. In other states, and for a null control, the
        // base decides.
        if ((nId == CControlButtonExpand::kIdAddRemove || nId == CControlButtonExpand::kId) &&
            (pControl->GetPopuped() || pControl->GetSelected()))
            return m_csToolbar.m_clrButtonTextHighlight;
        if (nId == CControlButtonHide::kId && pControl->GetPressed())
            return m_csToolbar.m_clrButtonTextPushed;
    }
    return CXTPCommandBarsOffice2013Theme::GetControlTextColor(pControl);
}

CSize CXTPCommandBarsVisualStudio2015Theme::DrawBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw)
{
    if (pBar == nullptr)
        return CSize(0, 0);
    const int nPosition = pBar->GetPosition();
    if (nPosition != CXTPCommandBar::xtpBarTop && nPosition != CXTPCommandBar::xtpBarBottom)
        return CXTPCommandBarsOfficeXPTheme::DrawBarGripper(pDC, pBar, bDraw);
    if (bDraw && pDC != nullptr) {
        const CRect rc = CXTPClientRect(pBar);
        const COLORREF clr = GetColor(38);
        // The middle column is shifted down by half the spacing of the outer pair's trim, two
        // units at both ends, so it stays centred between them.
        DrawGripperDots(pDC, rc.left + ScaleX(10), rc.top + ScaleY(5), rc.bottom - ScaleY(3), clr, TRUE);
        DrawGripperDots(pDC, rc.left + ScaleX(12), rc.top + ScaleY(7), rc.bottom - ScaleY(5), clr, TRUE);
        DrawGripperDots(pDC, rc.left + ScaleX(14), rc.top + ScaleY(5), rc.bottom - ScaleY(3), clr, TRUE);
    }
    // The width is the same whether drawing or measuring, so layout and painting agree.
    return CSize(ScaleX(20), 0);
}
