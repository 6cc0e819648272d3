/*
 * Paints a dark patterned header with its tabs, captions and navigate buttons. The constructor
 * builds the pattern brush once, ReloadMetrics lays fixed colours over the Visual Studio 2008
 * refresh, and the paint methods draw on both. A selected tab's look depends on whether its strip
 * is active and on m_bGradientTabs and m_bFlatSelected. If the brush can't be made, the strip is
 * filled with the header colour instead.
 */
#include "toolkit/docking/CXTPTabColorSetVisualStudio2010.h"

#include <cstring>

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabManagerNavigateButton.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPSystemVersion.h"

namespace {

// Blue-grey 0x00RRGGBB pixels of the 4x4 header pattern, rows in memory order.
constexpr DWORD kDark = 0x00293956; // RGB(41, 57, 86)
constexpr DWORD kMid = 0x002D3F5C; // RGB(45, 63, 92)
constexpr DWORD kLight = 0x0035496A; // RGB(53, 73, 106)
// Blue sits in the low byte here, as a 32-bit DIB expects, while RGB() puts red there, so the two
// forms can't be swapped. Each dark dot has a light one in the same column of the next row, and
// the second pair sits two columns further along.
const DWORD kPattern[16] = {kDark, kMid, kMid,  kMid, kLight, kMid, kMid,   kMid,
                            kMid,  kMid, kDark, kMid, kMid,   kMid, kLight, kMid};

} // namespace

CXTPTabColorSetVisualStudio2010::CXTPTabColorSetVisualStudio2010(BOOL bFlatSelected) : m_bFlatSelected(bFlatSelected)
{
    LPBYTE pBits = nullptr;
    HDC hDC = ::GetDC(nullptr);
    HBITMAP hBitmap = CXTPImageManager::Create32BitDIBSection(hDC, 4, 4, &pBits);
    ::ReleaseDC(nullptr, hDC);
    // Returning here leaves m_brushHeader empty, which HasHeaderBrush reports and
    // PaintStripBackground allows for.
    if (hBitmap == nullptr || pBits == nullptr)
        return;
    // Copies 16 DWORDs, 64 bytes, which is the size of a 4x4 bitmap at 32 bits a pixel.
    std::memcpy(pBits, kPattern, sizeof(kPattern));
    m_bmpHeader.Attach(hBitmap);
    m_brushHeader.CreatePatternBrush(&m_bmpHeader);
}

CXTPTabColorSetVisualStudio2010::~CXTPTabColorSetVisualStudio2010()
{
    // The brush goes first because it was made from the bitmap.
    m_brushHeader.DeleteObject();
    m_bmpHeader.DeleteObject();
}

void CXTPTabColorSetVisualStudio2010::ReloadMetrics()
{
    CXTPTabColorSetVisualStudio2008::ReloadMetrics();
    m_bHasHeaderPattern = TRUE;
    m_clrTextSelected.SetStandardValue(RGB(0, 0, 0));
    m_clrTextHighlighted.SetStandardValue(RGB(255, 255, 255));
    m_clrText.SetStandardValue(RGB(255, 255, 255));
    m_clrTextSelectedHighlighted.SetStandardValue(RGB(206, 212, 221));
    m_clrTextDisabled.SetStandardValue(RGB(206, 212, 221));
    m_clrButton.SetStandardValue(RGB(74, 93, 128));
    // Replaces the choice the base refresh made from the system theme. In this class the flag
    // governs the half-tab fade and the shades set further down.
    m_bGradientTabs = DAVGetSystemVersion()->IsWinVistaOrGreater();
    m_clrButtonSelected.SetStandardValue(RGB(255, 232, 166));
    m_clrButtonPressed.SetStandardValue(RGB(255, 232, 166));
    m_clrButtonHighlighted.SetStandardValue(RGB(95, 107, 117));
    m_clrButtonSelectedHighlighted.SetStandardValue(RGB(74, 93, 128));
    m_clrHeaderFace.SetStandardValue(RGB(45, 63, 92));
    m_clrAutoHideFace.SetStandardValue(RGB(45, 63, 92));
    m_clrFrameBorder.SetStandardValue(RGB(47, 65, 95));
    m_clrNavigateButtonBorder.SetCustomValue(RGB(229, 195, 101));
    m_clrSlantTabOutlineSelected.SetStandardValue(RGB(47, 65, 95));
    m_clrSlantTabOutline.SetStandardValue(RGB(155, 167, 183));
    m_clrSlantTabInnerShadow.SetStandardValue(RGB(41, 58, 86));
    m_clrSlantTabInnerLight.SetStandardValue(RGB(41, 58, 86));
    m_clrHotTabBorder.SetStandardValue(RGB(155, 167, 183));
    // Without gradients some faces take other shades, for example RGB(57, 81, 115) instead of
    // RGB(74, 93, 128) for a plain tab.
    if (!m_bGradientTabs) {
        m_clrButtonHighlighted.SetStandardValue(RGB(74, 93, 115));
        m_clrButton.SetStandardValue(RGB(57, 81, 115));
        m_clrButtonSelected.SetStandardValue(RGB(255, 243, 206));
    }
    // Comes last so that white wins over both yellows set above.
    if (m_bFlatSelected)
        m_clrButtonSelected.SetStandardValue(RGB(255, 255, 255));
}

void CXTPTabColorSetVisualStudio2010::ApplyCaptionColor(CDC* pDC, CXTPTabManagerItem* pItem)
{
    CXTPTabManager* pTabManager = pItem->GetTabManager();
    const BOOL bActive = pTabManager == nullptr || pTabManager->IsActive();
    COLORREF clr = m_clrText;
    // The order of the tests is the priority: disabled, then selected, then hot. A selected tab in
    // an inactive strip gets the pale text, because PaintTabFace gives the light face to an active
    // selection only.
    if (!pItem->IsEnabled())
        clr = m_clrTextDisabled;
    else if (pItem->IsSelected())
        clr = bActive ? m_clrTextSelected : m_clrTextSelectedHighlighted;
    else if (pItem->IsHighlighted())
        clr = m_clrTextHighlighted;
    pDC->SetTextColor(clr);
}

void CXTPTabColorSetVisualStudio2010::PaintStripBackground(CDC* pDC, CXTPTabManager*, CRect rc)
{
    // The refresh sets the header face to RGB(45, 63, 92), the pattern's middle tone, so the solid
    // fallback stays close to the pattern.
    if (HasHeaderBrush())
        pDC->FillRect(&rc, CBrush::FromHandle(static_cast<HBRUSH>(m_brushHeader.GetSafeHandle())));
    else
        pDC->FillSolidRect(&rc, m_clrHeaderFace.clrSecond);
}

COLORREF CXTPTabColorSetVisualStudio2010::PaintTabFace(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem)
{
    CXTPTabManager* pTabManager = pItem->GetTabManager();
    const int nPosition = pTabManager != nullptr ? pTabManager->GetPosition() : 0;
    // A selected tab in an inactive strip skips this branch and is handled below as a hot or
    // ordinary tab.
    if (pItem->IsSelected() && (pTabManager == nullptr || pTabManager->IsActive())) {
        pDC->FillSolidRect(&rc, m_clrButtonSelected);
        if (m_bGradientTabs && !m_bFlatSelected) {
            // The fade covers just the half on the side named by the strip's position. At the
            // bottom, a tab 21 pixels high keeps 11 rows of plain fill and fades the lowest 10.
            CRect rcHalf = rc;
            switch (nPosition) {
            case CXTPTabManager::davTabPositionLeft:
                rcHalf.right = rc.left + rc.Width() / 2;
                break;
            case CXTPTabManager::davTabPositionBottom:
                rcHalf.top = rc.bottom - rc.Height() / 2;
                break;
            case CXTPTabManager::davTabPositionRight:
                rcHalf.left = rc.right - rc.Width() / 2;
                break;
            default:
                rcHalf.bottom = rc.top + rc.Height() / 2;
                break;
            }
            FillTwoColour(pDC, rcHalf, RGB(255, 252, 242), RGB(255, 243, 207), nPosition);
        }
        return m_clrButtonHighlighted;
    }
    // A hot tab fades whatever m_bGradientTabs says.
    if (pItem->IsHighlighted()) {
        FillTwoColour(pDC, rc, RGB(109, 117, 118), m_clrButtonHighlighted, nPosition);
        return m_clrButtonHighlighted;
    }
    const COLORREF clr = GetTabFaceColor(pItem);
    pDC->FillSolidRect(&rc, clr);
    return clr;
}

void CXTPTabColorSetVisualStudio2010::PaintNavigateButton(CDC* pDC, CXTPTabManagerNavigateButton* pButton, CRect rc)
{
    const BOOL bEnabled = pButton->IsEnabled();
    const BOOL bPressed = bEnabled && pButton->IsPressed();
    const BOOL bHot = bEnabled && pButton->IsHot();
    // This pale default serves strip buttons and buttons on a hot, unselected tab. The tests below
    // pick a darker glyph for a selected or a quiet tab.
    COLORREF clrGlyph = RGB(206, 212, 221);
    if (!pButton->IsStripButton()) {
        if (pButton->IsOwnerTabSelected())
            clrGlyph = RGB(117, 99, 61);
        else if (!pButton->IsOwnerTabHot())
            clrGlyph = RGB(41, 56, 82);
    }
    if (bPressed || bHot) {
        // Pressed and hot together give the yellow. Either one alone gives the near-white fill, as
        // when a button is still pressed but no longer hot.
        pDC->FillSolidRect(&rc, bPressed && bHot ? RGB(255, 232, 166) : RGB(255, 252, 244));
        pDC->Draw3dRect(&rc, m_clrNavigateButtonBorder, m_clrNavigateButtonBorder);
        clrGlyph = RGB(0, 0, 0);
    }
    pButton->PaintGlyph(pDC, rc, clrGlyph, bEnabled);
}
