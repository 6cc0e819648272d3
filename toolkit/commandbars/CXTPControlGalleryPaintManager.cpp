/*
 * Draws the parts of a gallery in the look of the command-bar paint manager that owns this object.
 * Fonts, table colours, item backgrounds and text colours go through small helpers that ask the
 * owner and mostly fall back to system or process-wide values when there is none. DrawGalleryItem
 * picks one of several layouts from the item's markup, image and caption and the gallery's style,
 * and the two background and text helpers are virtual so that a theme can change the look without
 * repeating the layouts. The device context's text colour and background mode are put back after
 * labels and items.
 */
#include "toolkit/commandbars/CXTPControlGalleryPaintManager.h"

#include <algorithm>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CFont.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControlGallery.h"
#include "toolkit/commandbars/CXTPControlGalleryItem.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPGlyphFont.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/markup/CXTPMarkupUIElement.h"
#include "toolkit/markup/DAVMarkup.h"

namespace {

int ScaleX(int n)
{
    return DAVGetDpiHelper()->ScaleX(n);
}

int ScaleY(int n)
{
    return DAVGetDpiHelper()->ScaleY(n);
}

// The gallery's bar types for item backs and text colours.
constexpr int kBarNormal = CXTPCommandBar::xtpBarTypeNormal;
constexpr int kBarPopup = CXTPCommandBar::xtpBarTypePopup;

// Glyphs of the scroll column.
constexpr WCHAR kGlyphUp = 50;
constexpr WCHAR kGlyphDown = 51;
constexpr WCHAR kGlyphMore = 67;

} // namespace

// Only the three sizes are set here; m_clrBorder stays 0 until RefreshMetrics has run with an
// owner.
CXTPControlGalleryPaintManager::CXTPControlGalleryPaintManager(CXTPPaintManager* pPaintManager)
    : m_cyPopupUp(ScaleY(19)), m_cyPopupDown(ScaleY(19)), m_cxPopup(ScaleX(16)), m_pPaintManager(pPaintManager)
{}

void CXTPControlGalleryPaintManager::RefreshMetrics()
{
    // Sizes are stored already scaled, so this must run again when the DPI changes; otherwise the
    // scroll buttons keep their old heights.
    m_cyPopupUp = ScaleY(19);
    m_cyPopupDown = ScaleY(19);
    m_cxPopup = ScaleX(16);
    if (m_pPaintManager != nullptr)
        m_clrBorder = m_pPaintManager->GetColor(52);
}

CFont* CXTPControlGalleryPaintManager::GetRegularFont() const
{
    if (m_pPaintManager != nullptr)
        return m_pPaintManager->GetRegularFont();
    return CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
}

CFont* CXTPControlGalleryPaintManager::GetBoldFont() const
{
    // Without an owner, bold text uses the same stock font as regular text, so label captions do
    // not stand out by weight.
    if (m_pPaintManager != nullptr)
        return m_pPaintManager->GetRegularBoldFont();
    return CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
}

COLORREF CXTPControlGalleryPaintManager::GetTableColor(int nIndex) const
{
    return m_pPaintManager != nullptr ? m_pPaintManager->GetColor(nIndex) : DAVGetColorManager()->GetColor(nIndex);
}

void CXTPControlGalleryPaintManager::DrawItemBackground(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected,
                                                        BOOL bPressed, BOOL bChecked, int nBarType)
{
    // Without an owner no background is painted, and the item appears over whatever the gallery
    // has already drawn.
    if (m_pPaintManager != nullptr)
        m_pPaintManager->DrawRectangle(pDC, rc, bEnabled, bSelected, bPressed, bChecked, nBarType);
}

COLORREF CXTPControlGalleryPaintManager::GetItemTextColor(BOOL bEnabled, BOOL bSelected, BOOL bPressed, BOOL bChecked,
                                                          int nBarType)
{
    // The system colours distinguish only enabled from disabled; selection, press and check have
    // no effect in this case.
    if (m_pPaintManager == nullptr)
        return ::GetSysColor(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    return m_pPaintManager->GetRectangleTextColor(bSelected, bPressed, bEnabled, bChecked, FALSE, nBarType,
                                                  CXTPCommandBar::xtpBarPopup);
}

void CXTPControlGalleryPaintManager::FillGallery(CDC* pDC, CXTPControlGallery* pGallery, CRect rc)
{
    if (pDC == nullptr || pGallery == nullptr)
        return;
    if (!pGallery->IsTransparent())
        pDC->FillSolidRect(&rc, GetTableColor(41));
    // The frame comes after the fill, which covers the same rectangle and would otherwise erase
    // it. A transparent gallery skips the fill but can still have a frame.
    if (pGallery->IsShowBorders())
        pDC->Draw3dRect(&rc, m_clrBorder, m_clrBorder);
    if (pGallery->IsSeparatorBelow())
        pDC->FillSolidRect(rc.left, rc.bottom - ScaleY(2), rc.Width(), ScaleY(1), GetTableColor(39));
}

void CXTPControlGalleryPaintManager::DrawGalleryLabel(CDC* pDC, CXTPControlGalleryItem* pLabel, CRect rc)
{
    if (pDC == nullptr || pLabel == nullptr)
        return;
    pDC->FillSolidRect(&rc, GetTableColor(56));
    // The bottom line is painted over the fill just made, so the two must stay in this order.
    pDC->FillSolidRect(rc.left, rc.bottom - ScaleY(1), rc.Width(), ScaleY(1), GetTableColor(52));
    // The font stays selected for the lifetime of this object, which lasts until the function
    // ends.
    CXTPFontDC font(pDC, GetBoldFont());
    const COLORREF clrOld = pDC->SetTextColor(GetTableColor(44));
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rcText(rc.left + ScaleX(10), rc.top, rc.right - ScaleX(10), rc.bottom);
    pDC->DrawText(pLabel->GetCaption(), &rcText, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}

void CXTPControlGalleryPaintManager::DrawItemImage(CDC* pDC, CXTPControlGalleryItem* pItem, CPoint pt, BOOL bEnabled)
{
    CXTPImageManagerIcon* pImage = pItem->GetImage();
    if (pImage == nullptr)
        return;
    // Image sizes are scaled from 96 DPI. DrawGalleryItem computes the same size to place the
    // image, so both must change together or images will sit off centre.
    const CSize sz(ScaleX(pImage->GetWidth()), ScaleY(pImage->GetHeight()));
    if (bEnabled)
        pImage->Draw(pDC, pt, sz);
    else
        pImage->DrawImage(pDC, pt, pImage->GetDisabledIcon(), sz);
}

void CXTPControlGalleryPaintManager::DrawGalleryItem(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected, BOOL bPressed,
                                                     BOOL bChecked, CXTPControlGalleryItem* pItem,
                                                     CXTPControlGallery* pGallery)
{
    if (pDC == nullptr || pItem == nullptr || pGallery == nullptr)
        return;
    // From here to the end there is no early return, so the saved mode and colour are restored
    // whichever layout is taken.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOldText = pDC->GetTextColor();

    CXTPMarkupUIElement* pMarkup = pItem->GetMarkupElement();
    CXTPImageManagerIcon* pImage = pItem->GetImage();
    const int nStyle = pGallery->GetStyle();
    // These are the styles that show a caption next to an image. In other styles an item that has
    // an image shows only the image, even when its caption is set.
    const BOOL bTextStyle = nStyle == 3 || nStyle == 4 || nStyle == 5;
    const CString strCaption = pItem->GetCaption();

    // The order of the tests matters: markup wins over everything, then come image alone, image
    // above text (style 4) and image beside text (3 and 5). An item without an image ends in the
    // caption-only layout whatever the style.
    if (pMarkup != nullptr) {
        // An item spanning the whole row is drawn as a list (menu) item.
        const int nBarType = pItem->GetSize().cx == 0 ? kBarPopup : kBarNormal;
        DrawItemBackground(pDC, rc, bEnabled, bSelected, bPressed, bChecked, nBarType);
        // In a popup row the press affects the background but not the text colour.
        const COLORREF clrText =
            GetItemTextColor(bEnabled, bSelected, nBarType == kBarPopup ? FALSE : bPressed, bChecked, nBarType);
        CFont* pFont = GetRegularFont();
        // Set again on every draw because the text colour depends on the item's current state; it
        // must come before the rendering below.
        DAVMarkupSetDefaultFont(DAVMarkupElementContext(pMarkup), static_cast<HFONT>(pFont->GetSafeHandle()), clrText);
        CRect rcMarkup = rc;
        rcMarkup.DeflateRect(ScaleX(3), ScaleY(3));
        DAVMarkupRenderElement(pMarkup, pDC->m_hDC, &rcMarkup);
    } else if (pImage != nullptr && (strCaption.IsEmpty() || !bTextStyle)) {
        DrawItemBackground(pDC, rc, bEnabled, bSelected, bPressed, bChecked, kBarNormal);
        const CSize sz(ScaleX(pImage->GetWidth()), ScaleY(pImage->GetHeight()));
        // Centred both ways: at 96 DPI a 16 by 16 image in a 40 by 40 cell starts 12 pixels from
        // the left and top.
        DrawItemImage(pDC, pItem, CPoint(rc.left + (rc.Width() - sz.cx) / 2, rc.top + (rc.Height() - sz.cy) / 2),
                      bEnabled);
    } else if (pImage != nullptr && nStyle == 4) {
        DrawItemBackground(pDC, rc, bEnabled, bSelected, bPressed, bChecked, kBarNormal);
        const CSize sz(ScaleX(pImage->GetWidth()), ScaleY(pImage->GetHeight()));
        // The image hangs from the top rather than being centred, which leaves the remaining
        // height for the caption. With rc.top at 0 and an image 32 high at 96 DPI, the image
        // starts at 2 and the text at 2 + 32 + 4 = 38.
        const CPoint pt(rc.left + (rc.Width() - sz.cx) / 2, rc.top + ScaleY(2));
        DrawItemImage(pDC, pItem, pt, bEnabled);
        CXTPFontDC font(pDC, GetRegularFont());
        pDC->SetTextColor(GetItemTextColor(bEnabled, bSelected, FALSE, FALSE, kBarPopup));
        CRect rcText(rc.left, pt.y + sz.cy + ScaleY(4), rc.right, rc.bottom);
        pDC->DrawText(strCaption, &rcText, DT_CENTER | DT_NOPREFIX | DT_WORDBREAK);
    } else if (pImage != nullptr) {
        // Styles 3 and 5: an image column, the text beside it.
        const CSize sz(ScaleX(pImage->GetWidth()), ScaleY(pImage->GetHeight()));
        // The column is at least as wide as the cell is high, so a small image gets a square cell.
        // At 96 DPI a row 24 high with a 16-pixel image gives max(16, 24 - 4) = 20.
        const int nColumn = std::max(static_cast<int>(sz.cx), static_cast<int>(rc.Height()) - 2 * ScaleY(2));
        // The row background leaves out press and check; a checked item is marked by a second
        // background around the image only.
        DrawItemBackground(pDC, rc, bEnabled, bSelected, FALSE, FALSE, kBarPopup);
        const CRect rcCell(rc.left + ScaleX(2), rc.top + ScaleY(2), rc.left + ScaleX(2) + nColumn,
                           rc.bottom - ScaleY(2));
        if (bChecked)
            DrawItemBackground(pDC, rcCell, bEnabled, FALSE, FALSE, TRUE, kBarPopup);
        pDC->SetTextColor(GetItemTextColor(bEnabled, bSelected, FALSE, FALSE, kBarPopup));
        DrawItemImage(pDC, pItem,
                      CPoint(rcCell.left + (rcCell.Width() - sz.cx) / 2, rc.top + (rc.Height() - sz.cy) / 2), bEnabled);
        // A third of the image width serves as the gap to the text. In the 24-high row with a
        // 16-pixel image the text starts at 20 + 5 + 2 = 27, while the image cell ends at 22.
        CRect rcText(rc.left + nColumn + sz.cx / 3 + ScaleX(2), rc.top, rc.right, rc.bottom);
        if (nStyle == 5) {
            rcText.top += ScaleY(2);
            {
                // The inner scope releases the bold font before the regular one is selected, so
                // each font object restores what it found.
                CXTPFontDC font(pDC, GetBoldFont());
                pDC->DrawText(strCaption, &rcText, DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE);
            }
            CXTPFontDC font(pDC, GetRegularFont());
            // Only the height of the measured text is used, to move down by one line. It is taken
            // with the regular font already selected, so with a line height of 13 the description
            // starts at 2 + 13 = 15 below the row's top.
            rcText.top += pDC->GetTextExtent(L"XXX", 3).cy;
            pDC->DrawText(pItem->GetDescription(), &rcText, DT_NOPREFIX | DT_WORDBREAK);
        } else {
            CXTPFontDC font(pDC, GetRegularFont());
            pDC->DrawText(strCaption, &rcText, DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
        }
    } else {
        // A caption-only row shows its check across the whole width, having no image cell to mark,
        // and it ignores the press.
        DrawItemBackground(pDC, rc, bEnabled, bSelected, FALSE, bChecked, kBarPopup);
        pDC->SetTextColor(GetItemTextColor(bEnabled, bSelected, FALSE, bChecked, kBarPopup));
        CXTPFontDC font(pDC, GetRegularFont());
        CRect rcText(rc.left + ScaleX(3), rc.top, rc.right, rc.bottom);
        pDC->DrawText(strCaption, &rcText, DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
    }
    pDC->SetTextColor(clrOldText);
    pDC->SetBkMode(nOldMode);
}

void CXTPControlGalleryPaintManager::DrawScrollButtons(CDC* pDC, CXTPControlGallery* pGallery)
{
    if (pDC == nullptr || pGallery == nullptr)
        return;
    // An empty rectangle means there is no scroll column to draw.
    const CRect rcColumn = pGallery->GetScrollRect();
    if (rcColumn.IsRectEmpty())
        return;
    pDC->FillSolidRect(&rcColumn, GetTableColor(30));

    struct SCROLLBUTTON
    {
        CRect rc;
        int nHit;
        WCHAR chGlyph;
        BOOL bCanScroll;
        int nGlyphInset;
    };
    // The first two buttons have fixed heights and the third takes what is left. At 96 DPI a
    // column from 0 to 60 is split into 0 to 19, 19 to 38 and 38 to 60.
    const int yDown = rcColumn.top + m_cyPopupUp;
    const int yMore = yDown + m_cyPopupDown;
    // Each row holds a button's area, hit code, glyph, scroll condition and glyph inset. The last
    // button has TRUE as its condition, so it stays usable when the gallery can scroll neither
    // way.
    const SCROLLBUTTON buttons[] = {
        {CRect(rcColumn.left, rcColumn.top, rcColumn.right, yDown), CXTPScrollBase::xtpHitUpArrow, kGlyphUp,
         pGallery->CanScrollUp(), 2},
        {CRect(rcColumn.left, yDown, rcColumn.right, yMore), CXTPScrollBase::xtpHitDownArrow, kGlyphDown,
         pGallery->CanScrollDown(), 2},
        {CRect(rcColumn.left, yMore, rcColumn.right, rcColumn.bottom), CXTPScrollBase::xtpHitEndZone, kGlyphMore, TRUE,
         3},
    };
    const BOOL bGalleryEnabled = pGallery->GetEnabled();
    for (const SCROLLBUTTON& button : buttons) {
        const BOOL bEnabled = bGalleryEnabled && button.bCanScroll;
        // Pressed and hot exclude each other, and a disabled button is neither, even with the
        // mouse on it.
        const BOOL bPressed = bEnabled && pGallery->IsPartPressed(button.nHit);
        const BOOL bHot = bEnabled && !bPressed && pGallery->IsPartHot(button.nHit);
        if (m_pPaintManager != nullptr)
            m_pPaintManager->DrawRectangle(pDC, button.rc, bHot || bPressed, bPressed, bEnabled, FALSE, FALSE,
                                           kBarNormal, CXTPCommandBar::xtpBarPopup);
        // The glyph is drawn after the button's rectangle so that it is not covered, and it is
        // still drawn when there is no owner to supply a rectangle.
        CRect rcGlyph = button.rc;
        rcGlyph.DeflateRect(ScaleX(button.nGlyphInset), ScaleY(button.nGlyphInset));
        DAVGetGlyphFont()->DrawGlyph(pDC, button.chGlyph, rcGlyph,
                                     GetItemTextColor(bEnabled, bHot || bPressed, bPressed, FALSE, kBarNormal));
    }
}
