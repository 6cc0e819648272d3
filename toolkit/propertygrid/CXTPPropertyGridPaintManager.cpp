/*
 * Draws a property grid: its rows, the help and verb panels under them, in-place buttons, check
 * marks and list entries. RefreshMetrics loads colours and visual styles and, when asked, creates
 * hidden controls that lend their look. The Resolve methods then prefer an item's own colour or
 * font to the shared defaults in m_pMetrics. PaintRow drives the drawing of one row and
 * PaintPanels that of the area below. Derived themes call the base RefreshMetrics first and then
 * replace what differs.
 */
#include "toolkit/propertygrid/CXTPPropertyGridPaintManager.h"

#include <algorithm>

#include <vssym32.h>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CWinApp.h"
#include "toolkit/foundation/CXTPBufferDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPGlyphFont.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/foundation/CXTPSystemVersion.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"
#include "toolkit/markup/DAVMarkup.h"
#include "toolkit/propertygrid/CXTPButton.h"
#include "toolkit/propertygrid/CXTPButtonTheme.h"
#include "toolkit/propertygrid/CXTPComboBox.h"
#include "toolkit/propertygrid/CXTPComboBoxTheme.h"
#include "toolkit/propertygrid/CXTPPropertyGrid.h"
#include "toolkit/propertygrid/CXTPPropertyGridInplaceButton.h"
#include "toolkit/propertygrid/CXTPPropertyGridInplaceButtons.h"
#include "toolkit/propertygrid/CXTPPropertyGridItem.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemConstraint.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemConstraints.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemMetrics.h"
#include "toolkit/propertygrid/CXTPPropertyGridVerb.h"
#include "toolkit/propertygrid/CXTPPropertyGridVerbs.h"
#include "toolkit/propertygrid/CXTPPropertyGridView.h"
#include "toolkit/propertygrid/GridDpi.h"

namespace {

using GridDpi::sx;
using GridDpi::sy;

// Goes through the toolkit's colour manager, so it also takes the toolkit's own indexes, such as
// 50, besides the COLOR_ constants.
COLORREF SysColor(int n)
{
    return DAVGetColorManager()->GetColor(n);
}

void FillRect(CDC* pDC, int l, int t, int r, int b, COLORREF clr)
{
    CRect rc(l, t, r, b);
    pDC->FillSolidRect(&rc, clr);
}

// The off-screen copy of an area that a visual style or a hidden control
// draws into, copied back when it goes.
class CAreaCopy
{
public:
    // Copies the present pixels in first, so whatever the drawing leaves untouched, such as the
    // corners of a rounded button, goes back as it was.
    CAreaCopy(CDC* pDC, const CRect& rc) : m_pDC(pDC), m_rc(rc)
    {
        m_hDC = ::CreateCompatibleDC(pDC->GetSafeHdc());
        // A width or height of 0 would make Windows return a monochrome 1 by 1 bitmap, hence the
        // minimum of 1.
        m_hBitmap = ::CreateCompatibleBitmap(pDC->GetSafeHdc(), std::max(1, rc.Width()), std::max(1, rc.Height()));
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
        ::BitBlt(m_hDC, 0, 0, rc.Width(), rc.Height(), pDC->GetSafeHdc(), rc.left, rc.top, SRCCOPY);
        m_dc.Attach(m_hDC);
    }
    // Copies the result back, then undoes the constructor in reverse: the old bitmap is selected
    // again before the new one is deleted, because a bitmap still selected into a DC cannot be
    // deleted.
    ~CAreaCopy()
    {
        // The handle is taken from m_dc first, since it is deleted here and must not be deleted a
        // second time by the wrapper.
        m_dc.Detach();
        ::BitBlt(m_pDC->GetSafeHdc(), m_rc.left, m_rc.top, m_rc.Width(), m_rc.Height(), m_hDC, 0, 0, SRCCOPY);
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hDC);
    }
    // A second copy of this object would draw back and delete the same handles again.
    CAreaCopy(const CAreaCopy&) = delete;
    CAreaCopy& operator=(const CAreaCopy&) = delete;

    CDC* DC() { return &m_dc; }

private:
    // Not owned; the target DC has to outlive this object, because the destructor draws into it.
    CDC* m_pDC;
    CRect m_rc;
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
    CDC m_dc;
};

} // namespace

// Creates the theme wrappers and the shared metrics but loads no colours and opens no themes; that
// is left to RefreshMetrics. The reference to the new metrics belongs to this object.
CXTPPropertyGridPaintManager::CXTPPropertyGridPaintManager(CXTPPropertyGrid* pGrid)
    : m_themeTree(new CXTPWinThemeWrapper(FALSE)), m_themeButton(new CXTPWinThemeWrapper(FALSE)),
      m_themeCombo(new CXTPWinThemeWrapper(FALSE)), m_nSplitterHeight(sy(3)), m_nHelpHeight(sy(58)),
      m_nVerbsHeight(sy(25)), m_pGrid(pGrid), m_pMetrics(new CXTPPropertyGridItemMetrics(this))
{}

CXTPPropertyGridPaintManager::~CXTPPropertyGridPaintManager()
{
    // The pointer is null when DetachItemMetrics has handed the metrics to someone else.
    if (m_pMetrics != nullptr)
        m_pMetrics->InternalRelease();
    delete m_themeTree;
    delete m_themeButton;
    delete m_themeCombo;
    for (CWnd* pWnd : {static_cast<CWnd*>(m_pHiddenCheckBox), static_cast<CWnd*>(m_pHiddenCombo),
                       static_cast<CWnd*>(m_pHiddenButton)}) {
        // A control may never have been created, or its window may already have gone with the
        // grid's window, so both are tested before it is destroyed.
        if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
            pWnd->DestroyWindow();
    }
    delete m_pHiddenCheckBox;
    delete m_pHiddenCombo;
    delete m_pHiddenButton;
}

// Hands the metrics and their reference to the caller. The paint and colour methods use m_pMetrics
// without testing it, so SetItemMetrics has to supply another object before the next drawing or
// refresh.
CXTPPropertyGridItemMetrics* CXTPPropertyGridPaintManager::DetachItemMetrics()
{
    CXTPPropertyGridItemMetrics* pMetrics = m_pMetrics;
    m_pMetrics = nullptr;
    return pMetrics;
}

// Takes over the caller's reference and releases the one held so far. This lets metrics move from
// one paint manager to the next when the theme changes.
void CXTPPropertyGridPaintManager::SetItemMetrics(CXTPPropertyGridItemMetrics* pMetrics)
{
    // Passing the current object again must do nothing: releasing it first could destroy the very
    // object about to be stored.
    if (pMetrics == nullptr || pMetrics == m_pMetrics)
        return;
    if (m_pMetrics != nullptr)
        m_pMetrics->InternalRelease();
    m_pMetrics = pMetrics;
    // The metrics may come from another paint manager, so their back pointer is redirected to this
    // one.
    m_pMetrics->m_pPaintManager = this;
}

// Gives the item's own overrides for its caption or value part. Null means there are none, and
// callers then use the defaults.
CXTPPropertyGridItemMetrics* CXTPPropertyGridPaintManager::ItemMetrics(CXTPPropertyGridItem* pItem, BOOL bValuePart)
{
    return pItem != nullptr ? pItem->GetItemMetrics(bValuePart, FALSE) : nullptr;
}

// Picks the first that applies: the item's own colour, the category colour, the read-only colour,
// the normal colour. A read-only category therefore shows the category colour, and an own colour
// hides the read-only look.
COLORREF CXTPPropertyGridPaintManager::ResolveTextColor(CXTPPropertyGridItem* pItem, BOOL bValuePart)
{
    if (pItem == nullptr)
        return m_pMetrics->m_clrFore;
    CXTPPropertyGridItemMetrics* pMetrics = ItemMetrics(pItem, bValuePart);
    if (pMetrics != nullptr && IsColorSet(pMetrics->m_clrFore))
        return pMetrics->m_clrFore;
    if (pItem->IsCategory())
        return m_pMetrics->m_clrCategoryFore;
    if (pItem->IsReadOnly())
        return m_pMetrics->m_clrReadOnlyFore;
    return m_pMetrics->m_clrFore;
}

// A null item is allowed here, since ItemMetrics then gives null and the default background is
// used.
COLORREF CXTPPropertyGridPaintManager::ResolveBackColor(CXTPPropertyGridItem* pItem, BOOL bValuePart)
{
    CXTPPropertyGridItemMetrics* pMetrics = ItemMetrics(pItem, bValuePart);
    if (pMetrics != nullptr && IsColorSet(pMetrics->m_clrBack))
        return pMetrics->m_clrBack;
    return m_pMetrics->m_clrBack;
}

// An item's own normal font comes first and is used as it is, so it also replaces the bold of a
// category or a changed value. Without one, the shared bold or normal font is chosen.
HFONT CXTPPropertyGridPaintManager::ResolveFont(CXTPPropertyGridItem* pItem, BOOL bValuePart)
{
    if (pItem == nullptr)
        return static_cast<HFONT>(m_pMetrics->m_xtpFontNormal.GetSafeHandle());
    CXTPPropertyGridItemMetrics* pMetrics = ItemMetrics(pItem, bValuePart);
    if (pMetrics != nullptr && pMetrics->m_xtpFontNormal.GetSafeHandle() != nullptr)
        return static_cast<HFONT>(pMetrics->m_xtpFontNormal.GetSafeHandle());
    // Only the value part turns bold for a changed item; its caption keeps the normal font.
    const BOOL bBoldChanged =
        bValuePart && m_pGrid != nullptr && m_pGrid->m_bHighlightChangedItems && pItem->DiffersFromDefault();
    if (pItem->IsCategory() || bBoldChanged)
        return static_cast<HFONT>(m_pMetrics->m_xtpFontBold.GetSafeHandle());
    return static_cast<HFONT>(m_pMetrics->m_xtpFontNormal.GetSafeHandle());
}

// Looks up the icon by the image number in the item's own metrics. Null stands for no overrides,
// image number -1, no grid or no image store; callers then neither draw nor leave room.
CXTPImageManagerIcon* CXTPPropertyGridPaintManager::ItemIcon(CXTPPropertyGridItem* pItem, BOOL bValuePart)
{
    CXTPPropertyGridItemMetrics* pMetrics = ItemMetrics(pItem, bValuePart);
    if (pMetrics == nullptr || pMetrics->m_nImage == -1 || m_pGrid == nullptr || m_pGrid->GetImageStore() == nullptr)
        return nullptr;
    return m_pGrid->GetImageStore()->GetImage(static_cast<UINT>(pMetrics->m_nImage));
}

// Adds the same icon width and gap that DrawItemIcon uses to move the text. Change both together,
// or measured and drawn widths will differ.
void CXTPPropertyGridPaintManager::AddValueIconWidth(CXTPPropertyGridItem* pItem, int& nWidth)
{
    if (CXTPImageManagerIcon* pIcon = ItemIcon(pItem, TRUE))
        nWidth += pIcon->GetWidth() + sx(4);
}

void CXTPPropertyGridPaintManager::AddCaptionIconWidth(CXTPPropertyGridItem* pItem, int& nWidth)
{
    if (CXTPImageManagerIcon* pIcon = ItemIcon(pItem, FALSE))
        nWidth += pIcon->GetWidth() + sx(4);
}

// Draws the icon at the left edge and moves rc.left past it, so the caller can place its text in
// what remains.
void CXTPPropertyGridPaintManager::DrawItemIcon(CDC* pDC, CXTPImageManagerIcon* pIcon, CRect& rc)
{
    if (pIcon == nullptr)
        return;
    // An icon taller than the row is reduced to the row's height, while its width stays. In a row
    // from 0 to 18, a 16 high icon starts at (0 + 18 - 16) / 2 = 1 and a 32 high one at 0.
    const int cy = std::min(pIcon->GetHeight(), rc.Height());
    pIcon->Draw(pDC, CPoint(rc.left, (rc.top + rc.bottom - cy) / 2), CSize(pIcon->GetWidth(), cy));
    rc.left += pIcon->GetWidth() + sx(4);
}

void CXTPPropertyGridPaintManager::MeasureRow(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (m_pGrid == nullptr)
        return;
    CXTPPropertyGridView& view = m_pGrid->GetGridView();
    // Row heights are left to the items only in a list box whose rows may vary; otherwise the
    // struct is returned untouched.
    if (view.GetSafeHwnd() == nullptr || (view.GetStyle() & LBS_OWNERDRAWVARIABLE) == 0)
        return;
    auto* pItem = reinterpret_cast<CXTPPropertyGridItem*>(lpMeasureItemStruct->itemData);
    if (pItem != nullptr)
        pItem->OnMeasureRow(lpMeasureItemStruct);
}

void CXTPPropertyGridPaintManager::PaintViewBackground(CDC* pDC)
{
    if (m_pGrid == nullptr)
        return;
    CRect rc;
    m_pGrid->GetGridView().GetClientRect(&rc);
    pDC->FillSolidRect(&rc, m_pMetrics->m_clrBack);
}

// Finds the strip above the help panel or above the verbs panel. With a client height of 400, help
// 58, verbs 25 and splitters of 3, the help splitter spans 339 to 342. The verbs panel then ends
// at 339, so its splitter spans 311 to 314.
CRect CXTPPropertyGridPaintManager::GetSplitterRect(CRect rcClient, BOOL bHelp) const
{
    if (bHelp)
        return CRect(rcClient.left, rcClient.bottom - m_nHelpHeight - m_nSplitterHeight, rcClient.right,
                     rcClient.bottom - m_nHelpHeight);
    // The verbs panel sits on top of the help panel, so a visible help panel and its splitter are
    // taken off first. PaintPanels makes the same cut.
    if (m_pGrid != nullptr && m_pGrid->IsHelpVisible())
        rcClient.bottom -= m_nHelpHeight + m_nSplitterHeight;
    return CRect(rcClient.left, rcClient.bottom - m_nVerbsHeight - m_nSplitterHeight, rcClient.right,
                 rcClient.bottom - m_nVerbsHeight);
}

// Paints the whole client area, then works upwards from the bottom: the help panel with caption
// and description, then the verbs panel. rcClient shrinks as each area is used up.
void CXTPPropertyGridPaintManager::PaintPanels(CDC* pDC)
{
    if (m_pGrid == nullptr || m_pGrid->GetSafeHwnd() == nullptr)
        return;
    CRect rcClient;
    m_pGrid->GetClientRect(&rcClient);
    HBRUSH hBrush = nullptr;
    // While the face is the plain button colour, the parent is asked for its brush, so the grid
    // blends into a parent that paints its own background. A theme with a different face skips
    // this.
    if (static_cast<COLORREF>(m_clrFace) == SysColor(COLOR_BTNFACE)) {
        HWND hParent = ::GetParent(m_pGrid->GetSafeHwnd());
        if (hParent != nullptr)
            hBrush = reinterpret_cast<HBRUSH>(::SendMessageW(hParent, WM_CTLCOLORSTATIC,
                                                             reinterpret_cast<WPARAM>(pDC->GetSafeHdc()),
                                                             reinterpret_cast<LPARAM>(m_pGrid->GetSafeHwnd())));
    }
    // Without a parent, or when it returns no brush, the face colour is used.
    if (hBrush != nullptr)
        ::FillRect(pDC->GetSafeHdc(), &rcClient, hBrush);
    else
        pDC->FillSolidRect(&rcClient, m_clrFace);
    pDC->SetBkMode(TRANSPARENT);

    if (m_pGrid->IsHelpVisible()) {
        CRect rcHelp = rcClient;
        rcHelp.top = rcHelp.bottom - m_nHelpHeight;
        pDC->FillSolidRect(&rcHelp, m_pMetrics->m_clrHelpBack);
        PaintPanelFrame(pDC, rcHelp, 2);
        HGDIOBJ hOld = pDC->SelectObject(m_pMetrics->m_xtpFontBold.GetSafeHandle());
        CXTPPropertyGridItem* pItem = m_pGrid->GetCurrentItem();
        if (pItem != nullptr) {
            pDC->SetTextColor(m_pMetrics->m_clrHelpFore);
            CRect rcCaption(rcHelp.left + 2 * sx(3), rcHelp.top + sy(3), rcHelp.right - 2 * sx(3),
                            rcHelp.bottom - sy(3));
            int nCaptionHeight = 0;
            if (pItem->GetCaptionMarkup() != nullptr) {
                // The huge limits leave the markup unconstrained, so it reports its natural size.
                const SIZE sz = DAVMarkupMeasureElement(pItem->GetCaptionMarkup(), 0x7FFFFFFF, 0x7FFFFFFF);
                CRect rcMarkup(rcCaption.left, rcCaption.top, rcCaption.left + sz.cx, rcCaption.top + sz.cy);
                DAVMarkupRenderElement(pItem->GetCaptionMarkup(), pDC->GetSafeHdc(), &rcMarkup);
                nCaptionHeight = sz.cy;
            } else {
                const CString strCaption = pItem->CopyCaption();
                // The measuring call works on a copy, so its changes to the rectangle do not
                // narrow the one used for drawing.
                CRect rcMeasure = rcCaption;
                nCaptionHeight = pDC->DrawText(strCaption, &rcMeasure, 0xC20);
                pDC->DrawText(strCaption, &rcCaption, 0x820);
            }
            const CString strDescription = pItem->CopyDescription();
            if (!strDescription.IsEmpty()) {
                pDC->SelectObject(m_pMetrics->m_xtpFontNormal.GetSafeHandle());
                // Starts below the measured caption: sy(3) above the caption and sy(3) between the
                // two make up the 2 * sy(3).
                CRect rcDescription(rcHelp.left + 2 * sx(3), rcHelp.top + nCaptionHeight + 2 * sy(3),
                                    rcHelp.right - sx(3), rcHelp.bottom - sy(3));
                pDC->DrawText(strDescription, &rcDescription, 0x810);
            }
        }
        // The old object goes back whichever font was selected last, bold for the caption or
        // normal for the description.
        pDC->SelectObject(hOld);
        PaintSplitter(pDC, TRUE);
        // Moves the bottom up, so the verbs panel below lands above the help splitter.
        rcClient.bottom -= m_nSplitterHeight + m_nHelpHeight;
    }
    if (m_pGrid->IsVerbsVisible()) {
        CRect rcVerbs = rcClient;
        rcVerbs.top = rcVerbs.bottom - m_nVerbsHeight;
        pDC->FillSolidRect(&rcVerbs, m_pMetrics->m_clrHelpBack);
        PaintPanelFrame(pDC, rcVerbs, 0);
        PaintSplitter(pDC, FALSE);
        // The point (0, 0) tells PaintVerbs to paint instead of testing for a hit.
        PaintVerbs(pDC, rcVerbs, CPoint(0, 0));
    }
}

void CXTPPropertyGridPaintManager::PaintSplitter(CDC* pDC, BOOL bHelp)
{
    if (!m_bDrawSplitters || m_pGrid == nullptr || m_pGrid->GetSafeHwnd() == nullptr)
        return;
    CRect rcClient;
    m_pGrid->GetClientRect(&rcClient);
    const CRect rc = GetSplitterRect(rcClient, bHelp);
    // A theme that sets no splitter colour gets the button face.
    const COLORREF clrSplitter =
        IsColorSet(m_clrSplitter) ? static_cast<COLORREF>(m_clrSplitter) : SysColor(COLOR_BTNFACE);
    const int nStyle = m_pGrid->GetBorderStyle();
    // Border styles 1 and 3 fill the whole strip. Other styles draw only its top pixel row, and
    // style 2 adds the side lines, so that the outer border runs on past the splitter.
    if (nStyle == 1 || nStyle == 3) {
        pDC->FillSolidRect(&rc, clrSplitter);
    } else {
        FillRect(pDC, rc.left, rc.top, rc.right, rc.top + 1, clrSplitter);
        if (nStyle == 2) {
            FillRect(pDC, rc.left, rc.top, rc.left + 1, rc.bottom, m_clrShadow);
            FillRect(pDC, rc.right - 1, rc.top, rc.right, rc.bottom, m_clrShadow);
        }
    }
}

// Draws the border of one area in the grid's border style. nPart is 2 for the help panel and 0 for
// the verbs panel, and 1 is a further case; it matters only for style 2 with painted splitters.
// DeflateByFrame has to allow for the same thickness.
void CXTPPropertyGridPaintManager::PaintPanelFrame(CDC* pDC, CRect rc, int nPart)
{
    if (pDC == nullptr || m_pGrid == nullptr)
        return;
    switch (m_pGrid->GetBorderStyle()) {
    case 1:
        // A thicker border is built from one-pixel frames, each drawn just inside the one before.
        for (int i = 0; i < sx(1); ++i) {
            pDC->Draw3dRect(&rc, SysColor(COLOR_WINDOWFRAME), SysColor(COLOR_WINDOWFRAME));
            rc.DeflateRect(1, 1);
        }
        break;
    case 2: {
        COLORREF clrTop = m_clrShadow;
        COLORREF clrBottom = m_clrShadow;
        // With painted splitters, an edge next to a splitter takes the background colour of its
        // area and so disappears. The help panel loses its top line, part 1 its bottom line, and
        // the verbs panel both.
        if (m_bDrawSplitters) {
            if (nPart == 1) {
                clrBottom = m_pMetrics->m_clrBack;
            } else if (nPart == 2) {
                clrTop = m_pMetrics->m_clrHelpBack;
            } else {
                clrTop = clrBottom = m_pMetrics->m_clrHelpBack;
            }
        }
        FillRect(pDC, rc.left, rc.top, rc.right, rc.top + sy(1), clrTop);
        FillRect(pDC, rc.left, rc.bottom - sy(1), rc.right, rc.bottom, clrBottom);
        // The side lines are drawn last and over the full height, so they also cover the ends of
        // the top and bottom edges.
        FillRect(pDC, rc.left, rc.top, rc.left + sx(1), rc.bottom, m_clrShadow);
        FillRect(pDC, rc.right - sx(1), rc.top, rc.right, rc.bottom, m_clrShadow);
        break;
    }
    // Style 3 is two nested rings, shadow and highlight outside and dark shadow and face inside,
    // which gives a sunken look.
    case 3:
        for (int i = 0; i < sx(1); ++i) {
            pDC->Draw3dRect(&rc, SysColor(COLOR_BTNSHADOW), SysColor(COLOR_BTNHIGHLIGHT));
            rc.DeflateRect(1, 1);
        }
        for (int i = 0; i < sx(1); ++i) {
            pDC->Draw3dRect(&rc, SysColor(COLOR_3DDKSHADOW), SysColor(COLOR_BTNFACE));
            rc.DeflateRect(1, 1);
        }
        break;
    default:
        break;
    }
}

// Removes the space PaintPanelFrame uses: one line for styles 1 and 2, two for the double ring of
// style 3, none otherwise.
void CXTPPropertyGridPaintManager::DeflateByFrame(CRect& rc)
{
    const int nStyle = m_pGrid != nullptr ? m_pGrid->GetBorderStyle() : 0;
    if (nStyle == 1 || nStyle == 2)
        rc.DeflateRect(sx(1), sy(1));
    else if (nStyle == 3)
        rc.DeflateRect(2 * sx(1), 2 * sy(1));
}

// Focus in a direct child of the view, or in a popup owned by it, counts as the view's own.
// Otherwise the selected row would lose its highlight as soon as such a window took the focus.
BOOL CXTPPropertyGridPaintManager::HasViewFocus(HWND hWndView) const
{
    HWND hFocus = ::GetFocus();
    if (hFocus == nullptr)
        return FALSE;
    return hFocus == hWndView || ::GetParent(hFocus) == hWndView || ::GetWindow(hFocus, GW_OWNER) == hWndView;
}

// Draws one list row from its owner-draw data. A category gets a band with its caption across the
// row. Any other item gets the value cell first, then the caption background, the indent strips,
// the lines, the caption text and the buttons. The separator and the expand glyph come last, on
// top of both kinds.
void CXTPPropertyGridPaintManager::PaintRow(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    auto* pItem = reinterpret_cast<CXTPPropertyGridItem*>(lpDrawItemStruct->itemData);
    CXTPPropertyGridView* pView = pItem != nullptr ? pItem->GetGridView() : nullptr;
    if (pItem == nullptr || pView == nullptr)
        return;
    const CRect rcRow = lpDrawItemStruct->rcItem;
    CXTPBufferDC dc(lpDrawItemStruct->hDC, rcRow);
    CXTPPropertyGridItemMetrics* pMetrics = m_pMetrics;
    // Kept free at the bottom of the row for the grid line; text and cells end above it.
    const int nLine = m_nLineWidth;

    dc.SelectObject(ResolveFont(pItem, TRUE));
    dc.FillSolidRect(&rcRow, ResolveBackColor(pItem, FALSE));
    dc.SetBkMode(TRANSPARENT);

    CRect rcCaption(rcRow.left, rcRow.top, rcRow.left + pView->GetDividerX(), rcRow.bottom);

    if (pItem->IsCategory()) {
        PaintCategoryBand(&dc, pItem, rcRow);
        dc.SelectObject(ResolveFont(pItem, FALSE));
        dc.SetTextColor(ResolveTextColor(pItem, FALSE));
        // The indent is counted from 0, not from the row's left edge. If sx(14) is 14 and sx(3) is
        // 3, a category at indent 0 starts its text at 17 and one at indent 1 at 31.
        CRect rcText(sx(14) * (pItem->GetIndent() + 1) + sx(3), rcRow.top, rcRow.right, rcRow.bottom - nLine);
        DrawItemIcon(&dc, ItemIcon(pItem, FALSE), rcText);
        CSize szExtent;
        if (pItem->GetCaptionMarkup() != nullptr) {
            // The default font and colour are set on the grid's markup context before this caption
            // is rendered, because the last row may have left its own there.
            DAVMarkupSetDefaultFont(m_pGrid != nullptr ? m_pGrid->GetMarkupContext() : nullptr,
                                    ResolveFont(pItem, FALSE), ResolveTextColor(pItem, FALSE));
            DAVMarkupRenderElement(pItem->GetCaptionMarkup(), dc.GetSafeHdc(), &rcText);
            szExtent = DAVMarkupMeasureElement(pItem->GetCaptionMarkup(), 0x7FFFFFFF, 0x7FFFFFFF);
        } else {
            const CString strCaption = pItem->CopyCaption();
            dc.DrawText(strCaption, &rcText, 0x824);
            // Measured on a copy, so rcText keeps its width; the extent sizes the focus rectangle
            // to the caption, not to the row.
            CRect rcMeasure = rcText;
            dc.DrawText(strCaption, &rcMeasure, 0xC24);
            szExtent = CSize(rcMeasure.Width(), rcMeasure.Height());
        }
        if ((lpDrawItemStruct->itemState & ODS_FOCUS) != 0) {
            dc.SetTextColor(RGB(0, 0, 0));
            CRect rcFocus(rcText.left - sx(3), rcText.top + sy(1), rcText.left + szExtent.cx + sx(3),
                          rcText.bottom - sy(1));
            dc.DrawFocusRect(&rcFocus);
        }
        // rcText.left has moved past the icon by now, so left-aligned buttons are placed from
        // there.
        PaintInplaceButtons(&dc, lpDrawItemStruct, pItem, rcText);
    } else {
        PaintValueCell(&dc, pItem, CRect(rcCaption.right, rcRow.top, rcRow.right, rcRow.bottom - nLine));
        // Painting the value cell changes the text colour, so the caption's colour and font are
        // selected only afterwards.
        dc.SetTextColor(ResolveTextColor(pItem, FALSE));
        dc.SelectObject(ResolveFont(pItem, FALSE));
        if ((lpDrawItemStruct->itemState & ODS_SELECTED) != 0) {
            // The full highlight shows only while the view has the focus. Without it, the selected
            // row keeps its text colour on a background in the line colour.
            if (HasViewFocus(pView->GetSafeHwnd())) {
                dc.FillSolidRect(&rcCaption, m_clrHighlight);
                dc.SetTextColor(m_clrHighlightText);
            } else {
                dc.FillSolidRect(&rcCaption, pMetrics->m_clrLine);
            }
        }
        // Each category above the item gets a strip at its own indent, which joins up with its
        // band. The strips come after the selection fill, so the highlight does not cover them. If
        // sx(14) is 14, a category at indent 1 has its strip at 14 to 28.
        for (CXTPPropertyGridItem* pAncestor = pItem->GetParentItem(); pAncestor != nullptr;
             pAncestor = pAncestor->GetParentItem()) {
            if (pAncestor->IsCategory()) {
                const int x = rcRow.left + pAncestor->GetIndent() * sx(14);
                FillRect(&dc, x, rcRow.top, x + sx(14), rcRow.bottom, pMetrics->m_clrLine);
            }
        }
        // This pen draws the line under the row and the divider between caption and value. LineTo
        // leaves out its end point, so the divider stops just above the bottom line.
        HPEN hPen = ::CreatePen(PS_SOLID, 1, pMetrics->m_clrLine);
        HGDIOBJ hOldPen = dc.SelectObject(hPen);
        ::MoveToEx(dc.GetSafeHdc(), 0, rcRow.bottom - nLine, nullptr);
        ::LineTo(dc.GetSafeHdc(), rcRow.right, rcRow.bottom - nLine);
        ::MoveToEx(dc.GetSafeHdc(), rcCaption.right, rcRow.top, nullptr);
        ::LineTo(dc.GetSafeHdc(), rcCaption.right, rcRow.bottom - nLine);
        // A pen still selected into a DC cannot be deleted, so the old one goes back first.
        dc.SelectObject(hOldPen);
        ::DeleteObject(hPen);
        // The caption follows the strips and lines, which would otherwise cover its text.
        PaintCaptionCell(&dc, pItem, rcCaption);
        PaintInplaceButtons(&dc, lpDrawItemStruct, pItem, CRect(rcCaption.right, rcRow.top, rcRow.right, rcRow.bottom));
    }

    // When a category comes next, the grid line under this row is overpainted in the separator
    // colour, starting at that category's indent. A theme without a separator colour uses the face
    // colour.
    CXTPPropertyGridItem* pNext = pView->GetItemAt(static_cast<int>(lpDrawItemStruct->itemID) + 1);
    if (pNext != nullptr && pNext->IsCategory() && pNext->IsVisible()) {
        const COLORREF clrSeparator = IsColorSet(m_clrCategorySeparator) ? static_cast<COLORREF>(m_clrCategorySeparator)
                                                                         : static_cast<COLORREF>(m_clrFace);
        const int x = pNext->GetIndent() * sx(14);
        FillRect(&dc, x, rcRow.bottom - nLine, x + rcRow.Width(), rcRow.bottom, clrSeparator);
    }
    if (pItem->HasShownChildren()) {
        // In an ordinary row the glyph is clipped to the caption cell, so a deep indent or a
        // narrow caption column cannot push it into the value. A category has no divider and needs
        // no clip.
        if (!pItem->IsCategory()) {
            ::SaveDC(dc.GetSafeHdc());
            ::IntersectClipRect(dc.GetSafeHdc(), rcCaption.left, rcCaption.top, rcCaption.right, rcCaption.bottom);
            PaintExpandGlyph(&dc, pItem, rcCaption);
            ::RestoreDC(dc.GetSafeHdc(), -1);
        } else {
            PaintExpandGlyph(&dc, pItem, rcCaption);
        }
    }
}

// Lets a derived theme draw the standard row and then add to it. On TRUE, row holds the item, the
// view, the DC and the rectangle; on FALSE there is no view and the last two are not set.
BOOL CXTPPropertyGridPaintManager::PaintCommonRow(LPDRAWITEMSTRUCT lpDrawItemStruct, RowOverlay& row)
{
    // The qualified name always runs this class's version; a virtual call from an overriding
    // PaintRow would come straight back here.
    CXTPPropertyGridPaintManager::PaintRow(lpDrawItemStruct);
    row.pItem = reinterpret_cast<CXTPPropertyGridItem*>(lpDrawItemStruct->itemData);
    row.pView = row.pItem != nullptr ? row.pItem->GetGridView() : nullptr;
    if (row.pView == nullptr)
        return FALSE;
    // FromHandle gives a temporary wrapper, so row.pDC is good only while this row is being drawn.
    row.pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    row.rc = lpDrawItemStruct->rcItem;
    return TRUE;
}

// Reads the colours from the "PropertyGrid" section, with the given default for each key. Only
// standard values are written, so custom colours set by the program are kept. It has to follow the
// base RefreshMetrics, which writes most of the same slots.
void CXTPPropertyGridPaintManager::LoadIniColors(const IniColorDefaults& defaults)
{
    const LPCTSTR kSection = L"PropertyGrid";
    CXTPPropertyGridItemMetrics* pMetrics = m_pMetrics;
    pMetrics->m_clrBack.SetStandardValue(DAVIniColor(kSection, L"Back", defaults.clrBack));
    pMetrics->m_clrHelpBack.SetStandardValue(DAVIniColor(kSection, L"BackHelp", defaults.clrBackHelp));
    m_clrHighlight.SetStandardValue(DAVIniColor(kSection, L"BackHighlight", defaults.clrBackHighlight));
    m_clrListBack.SetStandardValue(DAVIniColor(kSection, L"BackNonHighlight", defaults.clrBackNonHighlight));
    pMetrics->m_clrFore.SetStandardValue(DAVIniColor(kSection, L"Text", defaults.clrText));
    pMetrics->m_clrHelpFore.SetStandardValue(DAVIniColor(kSection, L"TextHelp", defaults.clrTextHelp));
    pMetrics->m_clrVerbFace.SetStandardValue(DAVIniColor(kSection, L"TextVerb", defaults.clrTextVerb));
    pMetrics->m_clrCategoryFore.SetStandardValue(DAVIniColor(kSection, L"TextCategory", defaults.clrTextCategory));
    pMetrics->m_clrReadOnlyFore.SetStandardValue(DAVIniColor(kSection, L"TextReadOnly", defaults.clrTextReadOnly));
    m_clrHighlightText.SetStandardValue(DAVIniColor(kSection, L"TextHighlight", defaults.clrTextHighlight));
    m_clrListText.SetStandardValue(DAVIniColor(kSection, L"TextNonHighlight", defaults.clrTextNonHighlight));
    m_clrFace.SetStandardValue(DAVIniColor(kSection, L"AreaFill", defaults.clrAreaFill));
    pMetrics->m_clrLine.SetStandardValue(DAVIniColor(kSection, L"Grid", defaults.clrGrid));
    m_clrShadow.SetStandardValue(DAVIniColor(kSection, L"Border", defaults.clrBorder));
    m_clrCategorySeparator.SetStandardValue(DAVIniColor(kSection, L"Separator", defaults.clrSeparator));
    m_clrSplitter.SetStandardValue(DAVIniColor(kSection, L"Splitter", defaults.clrSplitter));
}

void CXTPPropertyGridPaintManager::PaintCategoryBand(CDC* pDC, CXTPPropertyGridItem* /*pItem*/, CRect rc)
{
    // Uses the line colour, the same as the strips PaintRow draws beside the category's children,
    // so they form one area.
    pDC->FillSolidRect(&rc, m_pMetrics->m_clrLine);
}

void CXTPPropertyGridPaintManager::PaintCaptionCell(CDC* pDC, CXTPPropertyGridItem* pItem, CRect rc)
{
    // Replaces the left edge with the indent. If sx(14) is 14 and sx(3) is 3, a category at indent
    // 0 and an ordinary item at indent 1 both start at 17, so their texts line up.
    rc.left = sx(14) * (pItem->GetIndent() + (pItem->IsCategory() ? 1 : 0)) + sx(3);
    rc.right -= sx(1);
    rc.bottom -= m_nLineWidth;
    DrawItemIcon(pDC, ItemIcon(pItem, FALSE), rc);
    if (pItem->GetCaptionMarkup() != nullptr) {
        // The colour is read from the DC rather than resolved again, so the markup of a
        // highlighted row gets the highlight text colour.
        DAVMarkupSetDefaultFont(m_pGrid != nullptr ? m_pGrid->GetMarkupContext() : nullptr, ResolveFont(pItem, FALSE),
                                ::GetTextColor(pDC->GetSafeHdc()));
        DAVMarkupMeasureElement(pItem->GetCaptionMarkup(), 0x7FFFFFFF, 0x7FFFFFFF);
        DAVMarkupRenderElement(pItem->GetCaptionMarkup(), pDC->GetSafeHdc(), &rc);
        return;
    }
    CXTPPropertyGridItemMetrics* pMetrics = ItemMetrics(pItem, FALSE);
    const UINT nFormat = pMetrics != nullptr ? pMetrics->m_uDrawTextFormat : 0x24;
    pDC->DrawText(pItem->CopyCaption(), &rc, nFormat | 0x800);
}

// Fills the value part and draws its content by the first way that applies: value markup, the
// item's own OnDrawValue, or icon and text. Space for left-aligned buttons is set aside before any
// of them.
void CXTPPropertyGridPaintManager::PaintValueCell(CDC* pDC, CXTPPropertyGridItem* pItem, CRect rc)
{
    pDC->SetTextColor(ResolveTextColor(pItem, TRUE));
    pDC->FillSolidRect(&rc, ResolveBackColor(pItem, TRUE));
    rc.left += sx(4);
    CXTPPropertyGridInplaceButtons* pButtons = pItem->GetInplaceButtons();
    for (int i = 0; pButtons != nullptr && i < pButtons->GetCount(); ++i) {
        CXTPPropertyGridInplaceButton* pButton = pButtons->GetAt(i);
        // Alignment bit 2 marks a right-aligned button. Only the others move the start of the
        // value, and only while they are shown.
        if (pItem->IsInplaceButtonShown(pButton) && (pButton->GetAlignment() & 2) == 0)
            rc.left += pButton->MeasureWidth();
    }
    if (CXTPMarkupUIElement* pMarkup = pItem->GetValueMarkup()) {
        const SIZE sz = DAVMarkupMeasureElement(pMarkup, rc.Width(), rc.Height());
        // The height is at least that of the cell, so markup shorter than the row still gets the
        // full height to arrange itself in.
        CRect rcMarkup(rc.left, rc.top, rc.left + sz.cx, rc.top + std::max(rc.Height(), static_cast<int>(sz.cy)));
        DAVMarkupRenderElement(pMarkup, pDC->GetSafeHdc(), &rcMarkup);
        return;
    }
    // TRUE means the item has drawn the whole value, icon included.
    if (pItem->OnDrawValue(pDC, rc))
        return;
    DrawItemIcon(pDC, ItemIcon(pItem, TRUE), rc);
    rc.DeflateRect(0, 1);
    CXTPPropertyGridItemMetrics* pMetrics = ItemMetrics(pItem, TRUE);
    UINT nFormat = pMetrics != nullptr ? pMetrics->m_uDrawTextFormat : 0x24;
    // A value of two or more lines swaps one format bit for another and keeps the rest of the
    // item's format.
    if (pItem->GetMultiLinesCount() >= 2)
        nFormat = (nFormat & ~0x20u) | 0x10u;
    pDC->DrawText(pItem->GetDisplayText(), &rc, nFormat | 0x800);
}

// Places the glyph in the indent column of the item, centred on the row. If the scaled sizes equal
// their arguments, a row from 0 to 18 at indent 0 gives x = 14 / 2 - 5 = 2 and y = 9 - 4 = 5, so
// the box is 2 to 11 by 5 to 14.
CRect CXTPPropertyGridPaintManager::GlyphBox(CXTPPropertyGridItem* pItem, const CRect& rc)
{
    CRect rcGlyph(CPoint(sx(14) / 2 - sx(5), (rc.top + rc.bottom) / 2 - sy(4)), CSize(sx(9), sy(9)));
    // An ordinary item puts its glyph one column further left than a category of the same indent.
    // At indent 1 the category moves by one column and the item by none.
    if (pItem->GetIndent() > 0)
        rcGlyph.OffsetRect(sx(14) * (pItem->IsCategory() ? pItem->GetIndent() : pItem->GetIndent() - 1), 0);
    return rcGlyph;
}

void CXTPPropertyGridPaintManager::PaintTriangleGlyph(CDC* pDC, CXTPPropertyGridItem* pItem, const CRect& rc,
                                                      COLORREF clrExpanded, COLORREF clrOutline, COLORREF clrFill)
{
    if (!pItem->IsExpandable())
        return;
    const CRect rcGlyph = GlyphBox(pItem, rc);
    const CPoint ptAnchor(rcGlyph.right - sx(6), rcGlyph.top);
    // The open arrow uses one colour for outline and fill, while the closed one gets an outline
    // and a separate fill.
    if (pItem->IsExpanded())
        CXTPDrawHelpers::DrawExpandArrow(pDC, ptAnchor, TRUE, clrExpanded, clrExpanded);
    else
        CXTPDrawHelpers::DrawExpandArrow(pDC, ptAnchor, FALSE, clrOutline, clrFill);
}

void CXTPPropertyGridPaintManager::PaintExpandGlyph(CDC* pDC, CXTPPropertyGridItem* pItem, CRect rc)
{
    if (!pItem->IsExpandable())
        return;
    CRect rcGlyph = GlyphBox(pItem, rc);
    // The tree glyph of the visual style is used only in the themed style and with its theme open.
    // Otherwise a box is drawn by hand with a font glyph inside.
    if (m_nControlStyle == xtpGridControlsThemed && m_themeTree->IsAppThemeReady()) {
        m_themeTree->DrawThemeBackground(pDC->GetSafeHdc(), TVP_GLYPH, pItem->IsExpanded() ? GLPS_OPENED : GLPS_CLOSED,
                                         &rcGlyph, nullptr);
        return;
    }
    // A category keeps its band colour behind the box; an ordinary item gets the row background.
    if (!pItem->IsCategory())
        pDC->FillSolidRect(&rcGlyph, m_pMetrics->m_clrBack);
    pDC->Draw3dRect(&rcGlyph, m_pMetrics->m_clrFore, m_pMetrics->m_clrFore);
    DAVGetGlyphFont()->DrawGlyph(pDC, pItem->IsExpanded() ? 76 : 75, rcGlyph, m_pMetrics->m_clrFore);
}

// Lays out and paints the buttons of an editable item, giving each its rectangle as it goes. With
// no draw struct, all of them are painted; otherwise the row state, the grid's setting or the
// button's own setting decides.
void CXTPPropertyGridPaintManager::PaintInplaceButtons(CDC* pDC, LPDRAWITEMSTRUCT lpDrawItemStruct,
                                                       CXTPPropertyGridItem* pItem, CRect rc)
{
    if (!pItem->IsEditable())
        return;
    CXTPPropertyGridInplaceButtons* pButtons = pItem->GetInplaceButtons();
    if (pButtons == nullptr)
        return;
    const BOOL bShowAlways = m_pGrid != nullptr && m_pGrid->m_bShowInplaceButtonsAlways;
    int nRight = rc.right;
    int nLeft = rc.left + sx(2);
    // Runs from the last button to the first, so the last right-aligned one touches the right
    // edge. With a right edge of 200, a first button 20 wide and a last one 16 wide, the last
    // takes 184 to 200 and the first 164 to 184.
    for (int i = pButtons->GetCount() - 1; i >= 0; --i) {
        CXTPPropertyGridInplaceButton* pButton = pButtons->GetAt(i);
        const BOOL bPaint = lpDrawItemStruct == nullptr || (lpDrawItemStruct->itemState & 0x11) != 0 || bShowAlways ||
                            pButton->IsAlwaysShown();
        // A button that is not painted takes up no room, so the others close the gap.
        if (!bPaint)
            continue;
        const int nWidth = pButton->MeasureWidth();
        CRect rcButton;
        if ((pButton->GetAlignment() & 2) != 0) {
            rcButton = CRect(nRight - nWidth, rc.top, nRight, rc.bottom);
            nRight -= nWidth;
        } else {
            rcButton = CRect(nLeft, rc.top, nLeft + nWidth, rc.bottom);
            nLeft += nWidth;
        }
        pButton->PaintAt(pDC, rcButton);
    }
}

// Paints a button in two steps, first the face for its style and state, then the content: icon,
// caption or expand glyph. The face branch also settles clrText, which the content uses. A combo
// button has its arrow drawn with the face and gets no content.
void CXTPPropertyGridPaintManager::PaintInplaceButton(CDC* pDC, CXTPPropertyGridInplaceButton* pButton)
{
    const CRect rc = pButton->GetRect();
    CXTPPropertyGridItem* pItem = pButton->GetItem();
    const BOOL bEnabled = pButton->GetEnabled();
    const BOOL bHot = pButton->IsHotButton();
    const BOOL bPressed = pButton->IsPressedButton();
    const BOOL bFocused = pButton->IsFocusedButton();
    const BOOL bCombo = pButton->GetID() == CXTPPropertyGridInplaceButton::kComboButton;
    COLORREF clrText = SysColor(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);

    // A hyperlink has no face, only a text colour, and so leaves the cell background visible.
    if (pButton->IsHyperlink()) {
        clrText = bEnabled ? static_cast<COLORREF>(m_pMetrics->m_clrVerbFace) : SysColor(COLOR_GRAYTEXT);
    } else if (m_nControlStyle != xtpGridControlsThemed || !m_themeButton->IsAppThemeReady() ||
               !m_themeCombo->IsAppThemeReady()) {
        if (m_nControlStyle == xtpGridControlsFlat) {
            // Pressed counts only together with hot, here and in the branches below. Moving the
            // pointer off a held button makes it look released.
            const int nFill = bPressed && bHot ? 33 : (bHot ? 31 : 30);
            const COLORREF clrFrame =
                bPressed && bHot ? SysColor(50) : (bHot ? SysColor(32) : SysColor(COLOR_BTNSHADOW));
            pDC->FillSolidRect(&rc, SysColor(nFill));
            pDC->Draw3dRect(&rc, clrFrame, clrFrame);
        } else {
            pDC->FillSolidRect(&rc, SysColor(COLOR_BTNFACE));
            if (bPressed && bHot) {
                pDC->Draw3dRect(&rc, SysColor(COLOR_BTNSHADOW), SysColor(COLOR_BTNSHADOW));
            } else {
                // The raised look takes two nested frames, light at the top left and dark at the
                // bottom right.
                CRect rcEdge = rc;
                pDC->Draw3dRect(&rcEdge, SysColor(COLOR_BTNFACE), SysColor(COLOR_3DDKSHADOW));
                rcEdge.DeflateRect(1, 1);
                pDC->Draw3dRect(&rcEdge, SysColor(COLOR_WINDOW), SysColor(COLOR_BTNSHADOW));
            }
        }
        // The hand-drawn faces carry no arrow, unlike the themed drop-down part, so it is added
        // here.
        if (bCombo) {
            CRect rcGlyph = rc;
            rcGlyph.DeflateRect(sx(2), sy(2));
            DAVGetGlyphFont()->DrawGlyph(pDC, 51, rcGlyph, clrText);
        }
    } else if (m_bUseHiddenControls) {
        PaintThemedButton(pDC, pButton);
        // Read after the hidden button has been drawn, so the caption follows the text colour of
        // that button's theme.
        if (m_pHiddenButton != nullptr && m_pHiddenButton->GetTheme() != nullptr)
            clrText = m_pHiddenButton->GetTheme()->m_crText;
    } else {
        // Theme parts may have transparent pixels, such as the rounded corners of a push button,
        // so the row background is laid down first.
        pDC->FillSolidRect(&rc, m_pMetrics->m_clrBack);
        if (bCombo) {
            const int nState =
                !bEnabled ? CBXS_DISABLED : (bPressed && bHot ? CBXS_PRESSED : (bHot ? CBXS_HOT : CBXS_NORMAL));
            m_themeCombo->DrawThemeBackground(pDC->GetSafeHdc(), CP_DROPDOWNBUTTON, nState, &rc, nullptr);
        } else {
            // Disabled wins over pressed, pressed over hot and hot over focused; the defaulted
            // look appears only when none of the others applies.
            const int nState =
                !bEnabled
                    ? PBS_DISABLED
                    : (bPressed && bHot ? PBS_PRESSED : (bHot ? PBS_HOT : (bFocused ? PBS_DEFAULTED : PBS_NORMAL)));
            m_themeButton->DrawThemeBackground(pDC->GetSafeHdc(), BP_PUSHBUTTON, nState, &rc, nullptr);
        }
    }

    if (!bCombo) {
        CXTPImageManagerIcon* pIcon = pButton->GetButtonIcon();
        const CString strCaption = pButton->GetCaption();
        // Only one content is drawn: an icon hides the caption, and the expand glyph appears only
        // for a button with neither.
        if (pIcon != nullptr) {
            pIcon->Draw(pDC, CPoint((rc.left + rc.right - pIcon->GetWidth()) / 2,
                                    (rc.top + rc.bottom - pIcon->GetHeight()) / 2));
        } else if (!strCaption.IsEmpty()) {
            HGDIOBJ hFont = nullptr;
            // A hyperlink is always underlined. Other buttons take the item's value font only when
            // the grid asks for it and the button has an item.
            if (pButton->IsHyperlink())
                hFont = m_pMetrics->m_xtpFontUnderline.GetSafeHandle();
            else if (m_pGrid != nullptr && m_pGrid->m_bUseValueFontForButtons && pItem != nullptr)
                hFont = ResolveFont(pItem, TRUE);
            else
                hFont = m_pMetrics->m_xtpFontNormal.GetSafeHandle();
            HGDIOBJ hOld = pDC->SelectObject(hFont);
            pDC->SetBkMode(TRANSPARENT);
            pDC->SetTextColor(clrText);
            CRect rcText = rc;
            pDC->DrawText(strCaption, &rcText, 0x825);
            pDC->SelectObject(hOld);
        } else if (pButton->GetID() == CXTPPropertyGridInplaceButton::kExpandButton) {
            CRect rcGlyph = rc;
            rcGlyph.DeflateRect(sx(2), sy(2));
            DAVGetGlyphFont()->DrawGlyph(pDC, 77, rcGlyph, clrText);
        }
    }
    // Drawn last, inside the edge, so neither face nor caption covers it. The colours are set anew
    // because drawing the caption may have changed them.
    if (bFocused) {
        pDC->SetTextColor(SysColor(COLOR_BTNTEXT));
        pDC->SetBkColor(SysColor(COLOR_BTNFACE));
        CRect rcFocus = rc;
        rcFocus.DeflateRect(sx(2), sy(2));
        pDC->DrawFocusRect(&rcFocus);
    }
}

// Borrows the look of a hidden combo box or button. One control serves all in-place buttons, so
// its state is set from the given button before each drawing; a state left out here would carry
// over from the button drawn before.
void CXTPPropertyGridPaintManager::PaintThemedButton(CDC* pDC, CXTPPropertyGridInplaceButton* pButton)
{
    const CRect rc = pButton->GetRect();
    // The copy goes back to pDC when this goes out of scope, on the early returns too, where the
    // pixels are unchanged.
    CAreaCopy copy(pDC, rc);
    // The copy has its origin at 0, 0, so drawing into it uses this rectangle and not the button's
    // place in the row.
    const CRect rcCopy(0, 0, rc.Width(), rc.Height());
    if (pButton->GetID() == CXTPPropertyGridInplaceButton::kComboButton) {
        if (m_pHiddenCombo == nullptr || m_pHiddenCombo->GetTheme() == nullptr)
            return;
        m_pHiddenCombo->EnableWindow(pButton->GetEnabled());
        m_pHiddenCombo->SetHot(pButton->IsHotButton());
        m_pHiddenCombo->GetTheme()->DrawButtonFace(copy.DC(), m_pHiddenCombo, rcCopy);
        m_pHiddenCombo->GetTheme()->DrawButtonArrow(copy.DC(), m_pHiddenCombo, rcCopy);
        return;
    }
    if (m_pHiddenButton == nullptr || m_pHiddenButton->GetTheme() == nullptr)
        return;
    // DrawButton takes no rectangle, so the control itself is given the button's size. FALSE
    // avoids a repaint of the window.
    m_pHiddenButton->MoveWindow(&rc, FALSE);
    m_pHiddenButton->EnableWindow(pButton->GetEnabled());
    m_pHiddenButton->SetHot(pButton->IsHotButton());
    // Sets only the pressed look of the control; no click is reported to its parent.
    m_pHiddenButton->SendMessage(BM_SETSTATE, pButton->IsPressedButton());
    m_pHiddenButton->GetTheme()->DrawButton(copy.DC(), m_pHiddenButton);
}

// Draws a check mark or a radio mark from the same hidden check box. Size, checked state and
// enabled state go to the control first, because the theme's draw methods are passed only the DC
// and the control.
void CXTPPropertyGridPaintManager::PaintThemedCheckBox(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bChecked, BOOL bRadio)
{
    if (m_pHiddenCheckBox == nullptr || m_pHiddenCheckBox->GetTheme() == nullptr)
        return;
    m_pHiddenCheckBox->MoveWindow(&rc, FALSE);
    m_pHiddenCheckBox->SetChecked(bChecked ? BST_CHECKED : BST_UNCHECKED);
    m_pHiddenCheckBox->EnableWindow(bEnabled);
    CAreaCopy copy(pDC, rc);
    if (bRadio)
        m_pHiddenCheckBox->GetTheme()->DrawRadioGlyph(copy.DC(), m_pHiddenCheckBox);
    else
        m_pHiddenCheckBox->GetTheme()->DrawCheckGlyph(copy.DC(), m_pHiddenCheckBox);
}

// Chooses one of three ways: the classic frame control without visual styles, the hidden check box
// when the theme uses hidden controls, or the visual style part. PaintRadioButton makes the same
// choice and should be kept in step.
void CXTPPropertyGridPaintManager::PaintCheckBox(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bChecked)
{
    if (m_nControlStyle != xtpGridControlsThemed || !m_themeButton->IsAppThemeReady()) {
        UINT nState = DFCS_BUTTONCHECK | (bChecked ? DFCS_CHECKED : 0) | (bEnabled ? 0 : DFCS_INACTIVE);
        ::DrawFrameControl(pDC->GetSafeHdc(), &rc, DFC_BUTTON, nState);
    } else if (m_bUseHiddenControls) {
        PaintThemedCheckBox(pDC, rc, bEnabled, bChecked, FALSE);
    } else {
        const int nState = bChecked ? (bEnabled ? CBS_CHECKEDNORMAL : CBS_CHECKEDDISABLED)
                                    : (bEnabled ? CBS_UNCHECKEDNORMAL : CBS_UNCHECKEDDISABLED);
        m_themeButton->DrawThemeBackground(pDC->GetSafeHdc(), BP_CHECKBOX, nState, &rc, nullptr);
    }
}

void CXTPPropertyGridPaintManager::PaintRadioButton(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bChecked)
{
    if (m_nControlStyle != xtpGridControlsThemed || !m_themeButton->IsAppThemeReady()) {
        UINT nState = DFCS_BUTTONRADIO | (bChecked ? DFCS_CHECKED : 0) | (bEnabled ? 0 : DFCS_INACTIVE);
        ::DrawFrameControl(pDC->GetSafeHdc(), &rc, DFC_BUTTON, nState);
    } else if (m_bUseHiddenControls) {
        PaintThemedCheckBox(pDC, rc, bEnabled, bChecked, TRUE);
    } else {
        // Checked and enabled together pick one of four states; hot and pressed looks are not used
        // for this mark.
        const int nState = bChecked ? (bEnabled ? RBS_CHECKEDNORMAL : RBS_CHECKEDDISABLED)
                                    : (bEnabled ? RBS_UNCHECKEDNORMAL : RBS_UNCHECKEDDISABLED);
        m_themeButton->DrawThemeBackground(pDC->GetSafeHdc(), BP_RADIOBUTTON, nState, &rc, nullptr);
    }
}

void CXTPPropertyGridPaintManager::PaintBoolCheck(CDC* pDC, CXTPPropertyGridItem* pItem)
{
    CRect rcValue;
    pItem->GetEditRect(rcValue);
    const int nMid = (rcValue.top + rcValue.bottom) / 2;
    // Width and height are built from the same scaled parts, 6 and 7, so the box stays square
    // where both axes scale alike. With unscaled sizes, a value cell from 100 and from 0 to 18
    // gives mid 9 and a box of 102 to 115 by 3 to 16.
    CRect rcBox(rcValue.left + sx(2), nMid - sy(6), rcValue.left + sx(7) + sx(6) + sx(2), nMid + sy(7));
    // A yes/no item lists its true text first among its constraints.
    const BOOL bChecked = pItem->GetConstraints()->IndexOfCaption(pItem->GetValueText()) == 0;
    PaintCheckBox(pDC, rcBox, !pItem->IsReadOnly(), bChecked);
}

// Draws one line of the drop-down list: background, optional icon, then the text in the space
// left.
void CXTPPropertyGridPaintManager::PaintListEntry(CDC* pDC, CXTPPropertyGridItemConstraint* pConstraint, CRect rc,
                                                  BOOL bSelected)
{
    pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrBack = bSelected ? static_cast<COLORREF>(m_clrHighlight) : static_cast<COLORREF>(m_clrListBack);
    const COLORREF clrText =
        bSelected ? static_cast<COLORREF>(m_clrHighlightText) : static_cast<COLORREF>(m_clrListText);
    pDC->FillSolidRect(&rc, clrBack);
    // A disabled entry stays grey even when selected; only its background shows the selection.
    pDC->SetTextColor(pConstraint->m_bEnabled ? clrText : ::GetSysColor(COLOR_GRAYTEXT));
    CRect rcText(rc.left + sx(2), rc.top, rc.right - sx(2), rc.bottom);
    if (CXTPImageManagerIcon* pIcon = pConstraint->GetIcon()) {
        const int cy = std::min(pIcon->GetHeight(), rc.Height());
        pIcon->Draw(pDC, CPoint(rcText.left, (rc.top + rc.bottom - cy) / 2), CSize(pIcon->GetWidth(), cy));
        rcText.left += pIcon->GetWidth() + sx(4);
    }
    pDC->DrawText(pConstraint->m_strConstraint, &rcText, 0x824);
}

// Lays the verbs out as a comma-separated, wrapping line of links, and either paints them or finds
// the one under pt. Both modes run the same layout, so a click meets what was drawn. Returns the
// index of the verb hit, or -1 when painting or when nothing was hit.
int CXTPPropertyGridPaintManager::PaintVerbs(CDC* pDC, CRect rc, CPoint pt)
{
    if (m_pGrid == nullptr)
        return -1;
    CXTPPropertyGridVerbs* pVerbs = m_pGrid->GetVerbs();
    // The point (0, 0) means paint, so that one point cannot be tested for a hit.
    const BOOL bHitTest = pt.x != 0 || pt.y != 0;
    const BOOL bFocused = ::GetFocus() == m_pGrid->GetSafeHwnd();
    HGDIOBJ hOldFont = pDC->SelectObject(m_pMetrics->m_xtpFontUnderline.GetSafeHandle());
    CRect rcInner(rc.left + sx(6), rc.top + sy(4), rc.right - sx(6), rc.bottom - sy(4));
    const int nLineHeight = pDC->GetTextExtent(L"XXX", 3).cy;
    const int nEnd = rcInner.Width();
    int x = rcInner.left;
    int y = rcInner.top;
    int nResult = -1;

    // Emits one piece; TRUE when a hit test found its verb.
    auto emit = [&](CXTPPropertyGridVerb* pVerb, const CString& strPiece, int nWidth) {
        // Clipped to the inner area, so a piece that is too wide or too low neither paints nor
        // reacts outside the panel.
        CRect rcPiece(x, y, std::min(x + nWidth, static_cast<int>(rcInner.right)),
                      std::min(y + nLineHeight, static_cast<int>(rcInner.bottom)));
        // A hit test leaves here, before anything is drawn and before the verb's stored rectangle
        // is touched.
        if (bHitTest)
            return rcPiece.PtInRect(pt) != FALSE;
        // A verb that wraps calls this once for each piece, so the rectangle of its last painted
        // piece is the one kept.
        pVerb->m_rcPart = rcPiece;
        pDC->SetTextColor(m_pMetrics->m_clrVerbFace);
        CRect rcText = rcPiece;
        pDC->DrawText(strPiece, &rcText, 0x820);
        if (pVerb->GetIndex() == m_pGrid->m_nFocusedVerb && bFocused) {
            pDC->SetTextColor(m_pMetrics->m_clrHelpBack);
            pDC->SetBkColor(RGB(0, 0, 0));
            rcPiece.bottom += 1;
            pDC->DrawFocusRect(&rcPiece);
        }
        return false;
    };

    BOOL bStop = FALSE;
    for (int i = 0; i < pVerbs->GetCount() && !bStop; ++i) {
        CXTPPropertyGridVerb* pVerb = pVerbs->GetAt(i);
        CString strText = pVerb->GetCaption();
        // Each pass places the whole remaining text, places a first piece and keeps the rest, or
        // moves to the next line and tries again.
        while (!strText.IsEmpty()) {
            const int nWidth = pDC->GetTextExtent(strText, strText.GetLength()).cx;
            if (x + nWidth < nEnd) {
                if (emit(pVerb, strText, nWidth)) {
                    nResult = i;
                    bStop = TRUE;
                }
                x += nWidth;
                break;
            }
            const int nLength = strText.GetLength();
            // Estimates how many characters fit, going by the average width. For 20 characters 200
            // wide and 95 of room, 95 * 19 / 200 gives 9.
            const int k = nWidth > 0 ? (nEnd - x) * (nLength - 1) / nWidth : 0;
            // When not even one character fits on an empty line, a new line would not help, and
            // the loop would never end without this stop.
            if (k < 1 && x == rcInner.left) {
                bStop = TRUE;
                break;
            }
            int nBreak = -1;
            // Looks back from the estimate for the last blank, comma or hyphen. The search stops
            // at index 1, so a break character in first place does not count.
            for (int j = std::min(k, nLength - 1); j >= 1; --j) {
                const WCHAR ch = strText[j];
                if (ch == L' ' || ch == L',' || ch == L'-') {
                    nBreak = j;
                    break;
                }
            }
            int nCut;
            if (nBreak < 1) {
                // With no place to break, the text moves to a fresh line before being cut inside a
                // word; the continue measures it again there.
                if (x != rcInner.left) {
                    x = rcInner.left;
                    y += nLineHeight;
                    if (y >= rcInner.bottom) {
                        bStop = TRUE;
                        break;
                    }
                    continue;
                }
                // Already at the start of a line, so the word is cut at the estimate, which is at
                // least 1 here.
                nCut = k;
            } else {
                // The break character stays at the end of the upper piece: "Add item" broken at
                // index 3 gives "Add " and "item".
                nCut = nBreak + 1;
            }
            const CString strPiece = strText.Left(nCut);
            if (emit(pVerb, strPiece, pDC->GetTextExtent(strPiece, strPiece.GetLength()).cx)) {
                nResult = i;
                bStop = TRUE;
                break;
            }
            x = rcInner.left;
            y += nLineHeight;
            // The panel does not scroll; text that would begin below its inner area is dropped,
            // and the layout ends.
            if (y >= rcInner.bottom) {
                bStop = TRUE;
                break;
            }
            strText = strText.Mid(nCut);
        }
        // No comma follows the last verb. After a stop, this continue also leads to the loop's own
        // test, which ends it.
        if (bStop || i == pVerbs->GetCount() - 1 || y >= rcInner.bottom)
            continue;
        // A hit test skips the drawing but still moves x by the comma's width below, or later
        // verbs would be tested in the wrong place.
        if (!bHitTest) {
            pDC->SelectObject(m_pMetrics->m_xtpFontNormal.GetSafeHandle());
            pDC->SetTextColor(m_pMetrics->m_clrHelpFore);
            CRect rcComma(x, y, x + sx(8), std::min(y + nLineHeight, static_cast<int>(rcInner.bottom)));
            pDC->DrawText(L",", 1, &rcComma, 0x820);
            // The verbs are measured and drawn in the underlined font, so it has to be back before
            // the next verb.
            pDC->SelectObject(m_pMetrics->m_xtpFontUnderline.GetSafeHandle());
        }
        x += sx(8);
    }
    pDC->SelectObject(hOldFont);
    return nResult;
}

// Loads the defaults all themes start from: system colours, visual styles and the line width. It
// can run again after a change of system settings, since it overwrites standard values only and
// creates the hidden controls just once.
void CXTPPropertyGridPaintManager::RefreshMetrics()
{
    DAVRefreshSystemColors(FALSE);
    m_clrHighlight.SetStandardValue(SysColor(COLOR_HIGHLIGHT));
    m_clrHighlightText.SetStandardValue(SysColor(COLOR_HIGHLIGHTTEXT));
    m_clrListBack.SetStandardValue(SysColor(COLOR_WINDOW));
    m_clrListText.SetStandardValue(::GetSysColor(COLOR_WINDOWTEXT));
    m_clrFace.SetStandardValue(SysColor(COLOR_BTNFACE));
    m_clrShadow.SetStandardValue(SysColor(COLOR_BTNSHADOW));

    // Takes the face set above, so the help panel matches the area around it; the face has to be
    // set first.
    m_pMetrics->m_clrHelpBack.SetStandardValue(m_clrFace);
    m_pMetrics->m_clrHelpFore.SetStandardValue(SysColor(COLOR_BTNTEXT));
    m_pMetrics->m_clrLine.SetStandardValue(::GetSysColor(COLOR_SCROLLBAR));
    m_pMetrics->m_clrCategoryFore.SetStandardValue(SysColor(COLOR_GRAYTEXT));
    m_pMetrics->m_clrBack.SetStandardValue(SysColor(COLOR_WINDOW));
    m_pMetrics->m_clrFore.SetStandardValue(SysColor(COLOR_WINDOWTEXT));
    m_pMetrics->m_clrReadOnlyFore.SetStandardValue(SysColor(COLOR_GRAYTEXT));

    CWnd* pMainWnd = AfxGetMainWnd();
    // The themes are opened for the main window, or for a null handle when there is none.
    HWND hMain = pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr;
    m_themeTree->OpenThemeData(hMain, L"TREEVIEW");
    m_themeButton->OpenThemeData(hMain, L"BUTTON");
    m_themeCombo->OpenThemeData(hMain, L"COMBOBOX");

    // The fixed link blue is used from Windows Vista on with visual styles active; otherwise links
    // take the caption colour. The button theme has to be open before this test.
    const BOOL bModernLinks = DAVGetSystemVersion()->IsWinVistaOrGreater() && m_themeButton->IsAppThemed();
    m_pMetrics->m_clrVerbFace.SetStandardValue(bModernLinks ? RGB(0, 102, 204) : SysColor(COLOR_ACTIVECAPTION));
    m_nLineWidth = 1;

    // Derived constructors set the flag after this class's constructor has run, and the controls
    // need the grid's window as parent. They are therefore created here, at the first refresh that
    // finds both, and the null check box shows it has not been done yet.
    if (m_bUseHiddenControls && m_pHiddenCheckBox == nullptr && m_pGrid != nullptr &&
        m_pGrid->GetSafeHwnd() != nullptr) {
        const CRect rcEmpty;
        m_pHiddenCheckBox = new CXTPButton;
        // The three controls are never shown; they exist only so that their themes can draw with
        // them. The paint manager deletes them in its destructor.
        m_pHiddenCheckBox->Create(L"", WS_CHILD | BS_AUTOCHECKBOX, rcEmpty, m_pGrid, 1);
        m_pHiddenCheckBox->ShowWindow(SW_HIDE);
        m_pHiddenCombo = new CXTPComboBox;
        m_pHiddenCombo->Create(WS_CHILD, rcEmpty, m_pGrid, 2);
        m_pHiddenCombo->ShowWindow(SW_HIDE);
        m_pHiddenButton = new CXTPButton;
        m_pHiddenButton->Create(L"", WS_CHILD, rcEmpty, m_pGrid, 3);
        m_pHiddenButton->SetFlatStyle(TRUE);
        m_pHiddenButton->Invalidate();
    }
}

// Gives all three hidden controls the same theme. It does nothing until they exist, so derived
// themes call it after the base RefreshMetrics and again on each refresh.
void CXTPPropertyGridPaintManager::SetHiddenControlsTheme(int nTheme)
{
    if (!m_bUseHiddenControls || m_pHiddenButton == nullptr || m_pHiddenCheckBox == nullptr ||
        m_pHiddenCombo == nullptr)
        return;
    m_pHiddenButton->SetTheme(nTheme);
    m_pHiddenCheckBox->SetTheme(nTheme);
    m_pHiddenCombo->SetTheme(nTheme);
}
