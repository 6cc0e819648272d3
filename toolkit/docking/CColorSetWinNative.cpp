/*
 * Draws tabs, page backgrounds and navigate buttons with the Windows theme API, and hands over to
 * the default set when no theme is open. ReloadMetrics opens the two theme handles and copies
 * theme colours into the shared colour fields, so it has to run before any themed painting. Each
 * paint method then tests the handles it needs. PaintTabFace chooses part and state, draws top
 * tabs directly, and sends the other positions through PaintTurnedPart, which turns an upright
 * picture pixel by pixel.
 */
#include "toolkit/docking/CColorSetWinNative.h"

#include <vector>

#include <vssym32.h>

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabManagerNavigateButton.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPImageManager.h"

CColorSetWinNative::CColorSetWinNative() : m_themeTab(FALSE), m_themeToolbar(FALSE) {}

BOOL CColorSetWinNative::UsesVisualStyle() const
{
    // The TAB theme alone decides this; methods that draw with the TOOLBAR theme test that handle
    // as well.
    return m_themeTab.GetThemeHandle() != nullptr;
}

void CColorSetWinNative::ReloadMetrics()
{
    // The base call comes first so that every colour the theme fails to supply below keeps its
    // default value.
    CXTPTabColorSetDefault::ReloadMetrics();
    m_themeTab.OpenThemeData(nullptr, L"TAB");
    m_themeToolbar.OpenThemeData(nullptr, L"TOOLBAR");
    if (!UsesVisualStyle())
        return;

    m_clrRaisedEdgeLight.SetStandardValue(COLORREF(-1));
    m_clrRaisedEdgeShadow.SetStandardValue(COLORREF(-1));
    m_clrRaisedEdgeDark.SetStandardValue(COLORREF(-1));
    COLORREF clr = 0;
    if (SUCCEEDED(m_themeTab.GetThemeColor(TABP_PANE, 0, TMT_FILLCOLORHINT, &clr)))
        m_clrPaneFace.SetStandardValue(clr);
    if (SUCCEEDED(m_themeTab.GetThemeColor(TABP_TOPTABITEM, TIS_NORMAL, TMT_TEXTCOLOR, &clr)))
        m_clrText.SetStandardValue(clr);
    if (SUCCEEDED(m_themeTab.GetThemeColor(TABP_TOPTABITEM, TIS_SELECTED, TMT_TEXTCOLOR, &clr)))
        m_clrTextSelected.SetStandardValue(clr);
    // A theme without a hot text colour falls back to the normal text colour, which by now may
    // itself come from the theme.
    if (SUCCEEDED(m_themeTab.GetThemeColor(TABP_TOPTABITEM, TIS_HOT, TMT_TEXTCOLOR, &clr)))
        m_clrTextHighlighted.SetStandardValue(clr);
    else
        m_clrTextHighlighted.SetStandardValue(m_clrText);
    m_clrTextSelectedHighlighted.SetStandardValue(m_clrText);
}

COLORREF CColorSetWinNative::PaintPageBackground(CDC* pDC, CXTPTabManager* pTabManager, CRect rc)
{
    if (!UsesVisualStyle())
        return CXTPTabColorSetDefault::PaintPageBackground(pDC, pTabManager, rc);
    const int nPosition = pTabManager->GetPosition();
    // Moves the far edge out by one pixel for bottom and right strips only. The rectangle is a
    // copy, so the caller's is unchanged.
    if (nPosition == CXTPTabManager::davTabPositionBottom)
        rc.bottom++;
    else if (nPosition == CXTPTabManager::davTabPositionRight)
        rc.right++;
    m_themeTab.DrawThemeBackground(pDC->m_hDC, TABP_PANE, 0, &rc, nullptr);
    return m_clrPaneFace;
}

void CColorSetWinNative::PaintStateTab(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem)
{
    if (!UsesVisualStyle() || m_themeToolbar.GetThemeHandle() == nullptr) {
        CXTPTabColorSetDefault::PaintStateTab(pDC, rc, pItem);
        return;
    }
    // Only the selected tab gets a button background; for the others nothing is drawn here, not
    // even when highlighted.
    if (pItem->IsSelected())
        m_themeToolbar.DrawThemeBackground(pDC->m_hDC, TP_BUTTON, pItem->IsHighlighted() ? TS_HOTCHECKED : TS_CHECKED,
                                           &rc, nullptr);
}

COLORREF CColorSetWinNative::PaintTabFace(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem)
{
    CXTPTabManager* pTabManager = pItem->GetTabManager();
    if (!UsesVisualStyle() || pTabManager == nullptr)
        return CXTPTabColorSetDefault::PaintTabFace(pDC, rc, pItem);

    const BOOL bSelected = pItem->IsSelected();
    int nPart = TABP_TOPTABITEM;
    // The first tab takes the left-edge part whether selected or not, and also when it is the only
    // tab. The last tab takes the right-edge part only while unselected; when selected it uses the
    // middle part.
    if (pItem->GetIndex() == 0)
        nPart = TABP_TOPTABITEMLEFTEDGE;
    else if (!bSelected && pItem->GetIndex() == pTabManager->GetItemCount() - 1)
        nPart = TABP_TOPTABITEMRIGHTEDGE;
    // Selection wins over highlighting, so a selected tab under the mouse is still drawn as
    // selected.
    const int nState = bSelected ? TIS_SELECTED : pItem->IsHighlighted() ? TIS_HOT : TIS_NORMAL;

    const int nPosition = pTabManager->GetPosition();
    switch (nPosition) {
    case CXTPTabManager::davTabPositionLeft:
        rc.InflateRect(1, 1, bSelected ? 1 : 0, 1);
        break;
    case CXTPTabManager::davTabPositionBottom:
        rc.InflateRect(1, 0, 1, 2);
        break;
    case CXTPTabManager::davTabPositionRight:
        rc.InflateRect(0, 1, 2, 1);
        break;
    default:
        // Tabs grow beyond their own rectangle, and a selected top tab reaches two pixels further
        // down. For example, (10, 5, 60, 25) becomes (9, 4, 61, 27) when selected and (9, 4, 61,
        // 25) otherwise.
        rc.InflateRect(1, 1, 1, bSelected ? 2 : 0);
        m_themeTab.DrawThemeBackground(pDC->m_hDC, nPart, nState, &rc, nullptr);
        return COLORREF(-1);
    }
    PaintTurnedPart(pDC, rc, nPart, nState, nPosition);
    // Themed drawing has no single face colour to report, so -1 is returned in place of the colour
    // the default set would give.
    return COLORREF(-1);
}

void CColorSetWinNative::PaintTurnedPart(CDC* pDC, CRect rc, int nPart, int nState, int nPosition)
{
    const BOOL bAcross =
        nPosition == CXTPTabManager::davTabPositionLeft || nPosition == CXTPTabManager::davTabPositionRight;
    // The upright picture: the strip runs along its width.
    const int cx = bAcross ? rc.Height() : rc.Width();
    // For a left or right strip the sides are swapped: a tab 20 wide and 60 high is first drawn as
    // a picture 60 wide and 20 high.
    const int cy = bAcross ? rc.Width() : rc.Height();
    if (cx <= 0 || cy <= 0)
        return;

    LPBYTE pUprightBits = nullptr;
    HBITMAP hUpright = CXTPImageManager::Create32BitDIBSection(pDC->m_hDC, cx, cy, &pUprightBits);
    LPBYTE pTurnedBits = nullptr;
    HBITMAP hTurned = CXTPImageManager::Create32BitDIBSection(pDC->m_hDC, rc.Width(), rc.Height(), &pTurnedBits);
    // If either bitmap could not be created, nothing is drawn, but the one that exists is still
    // deleted below.
    if (hUpright != nullptr && hTurned != nullptr && pUprightBits != nullptr && pTurnedBits != nullptr) {
        HDC hMemDC = ::CreateCompatibleDC(pDC->m_hDC);
        HGDIOBJ hOld = ::SelectObject(hMemDC, hUpright);
        const RECT rcUpright = {0, 0, cx, cy};
        ::SetBkColor(hMemDC, DAVGetColorManager()->GetColor(COLOR_BTNFACE));
        ::ExtTextOutW(hMemDC, 0, 0, ETO_OPAQUE, &rcUpright, nullptr, 0, nullptr);
        // The bitmap was filled with the button face colour first, so transparent parts of the
        // theme picture show that colour.
        m_themeTab.DrawThemeBackground(hMemDC, nPart, nState, &rcUpright, nullptr);
        ::GdiFlush();
        ::SelectObject(hMemDC, hOld);
        ::DeleteDC(hMemDC);

        // Both bitmaps are bottom-up: row r of memory is picture row (height - 1 - r).
        const DWORD* pSrc = reinterpret_cast<const DWORD*>(pUprightBits);
        // The pixels may be read directly only because GdiFlush has completed the batched drawing
        // above.
        DWORD* pDst = reinterpret_cast<DWORD*>(pTurnedBits);
        const int nWidth = rc.Width();
        const int nHeight = rc.Height();
        for (int y = 0; y < cy; y++) {
            for (int x = 0; x < cx; x++) {
                int tx = x, ty = y;
                // Left tabs are turned so that the picture's top edge faces left and its left end
                // points down. With cx = 60 and cy = 20, pixel (0, 0) goes to (0, 59).
                if (nPosition == CXTPTabManager::davTabPositionLeft) {
                    tx = y;
                    ty = cx - 1 - x;
                } else if (nPosition == CXTPTabManager::davTabPositionRight) {
                    // Right tabs turn the other way, with the top edge facing right: in the same
                    // example pixel (0, 0) goes to (19, 0).
                    tx = cy - 1 - y;
                    ty = x;
                } else {
                    // Bottom tabs are mirrored top to bottom rather than rotated, so left and
                    // right stay in place.
                    ty = cy - 1 - y;
                }
                pDst[(nHeight - 1 - ty) * nWidth + tx] = pSrc[(cy - 1 - y) * cx + x];
            }
        }
        ::DrawStateW(pDC->m_hDC, nullptr, nullptr, reinterpret_cast<LPARAM>(hTurned), 0, rc.left, rc.top, nWidth,
                     nHeight, DST_BITMAP);
    }
    if (hUpright != nullptr)
        ::DeleteObject(hUpright);
    if (hTurned != nullptr)
        ::DeleteObject(hTurned);
}

void CColorSetWinNative::ClipPageCorner(CDC* pDC, CRect rc, CXTPTabManager* pTabManager)
{
    if (!UsesVisualStyle())
        return;
    // Takes a single corner pixel out of the clip region, so later drawing in this DC leaves it
    // alone. For a page (0, 0, 100, 50) that is pixel (0, 48) with a bottom strip, (98, 0) with a
    // right strip and (0, 0) otherwise.
    switch (pTabManager->GetPosition()) {
    case CXTPTabManager::davTabPositionBottom:
        pDC->ExcludeClipRect(rc.left, rc.bottom - 2, rc.left + 1, rc.bottom - 1);
        break;
    case CXTPTabManager::davTabPositionRight:
        pDC->ExcludeClipRect(rc.right - 2, rc.top, rc.right - 1, rc.top + 1);
        break;
    default:
        pDC->ExcludeClipRect(rc.left, rc.top, rc.left + 1, rc.top + 1);
        break;
    }
}

void CColorSetWinNative::PaintNavigateButton(CDC* pDC, CXTPTabManagerNavigateButton* pButton, CRect rc)
{
    if (!UsesVisualStyle() || m_themeToolbar.GetThemeHandle() == nullptr) {
        CXTPTabColorSetDefault::PaintNavigateButton(pDC, pButton, rc);
        return;
    }
    const BOOL bEnabled = pButton->IsEnabled();
    // A disabled button keeps the normal background even when pressed or hot; only PaintGlyph is
    // told that it is disabled.
    int nState = TS_NORMAL;
    if (bEnabled && pButton->IsPressed())
        nState = TS_PRESSED;
    else if (bEnabled && pButton->IsHot())
        nState = TS_HOT;
    m_themeToolbar.DrawThemeBackground(pDC->m_hDC, TP_BUTTON, nState, &rc, nullptr);
    pButton->PaintGlyph(pDC, rc, DAVGetColorManager()->GetColor(COLOR_BTNTEXT), bEnabled);
}
