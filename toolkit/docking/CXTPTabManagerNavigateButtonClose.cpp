/*
 * Close buttons for a strip and for a single tab, which share one glyph and one tooltip. The tab
 * variant differs only in carrying its item.
 */
#include "toolkit/docking/CXTPTabManagerNavigateButtonClose.h"

#include "resources/Resource.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPGlyphFont.h"
#include "toolkit/foundation/CXTPResourceManager.h"

CXTPTabManager::CNavigateButtonClose::CNavigateButtonClose(CXTPTabManager* pManager, int nFlags)
    : CXTPTabManagerNavigateButton(pManager, davTabNavigateButtonClose, nFlags)
{
    // Loaded once here, since unlike the arrows' tooltip it does not depend on the strip's
    // position.
    m_strToolTip = DAVGetResourceManager()->LoadString(XTP_IDS_TABNAVIGATEBUTTON_CLOSE);
}

void CXTPTabManager::CNavigateButtonClose::PaintGlyph(CDC* pDC, CRect rc, COLORREF clr, BOOL bEnabled)
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    rc.DeflateRect(pDpi->ScaleX(1), pDpi->ScaleY(1));
    DAVGetGlyphFont()->DrawGlyph(pDC, 43, rc, bEnabled ? clr : DAVGetColorManager()->GetColor(COLOR_GRAYTEXT));
}

CXTPTabManager::CNavigateButtonTabClose::CNavigateButtonTabClose(CXTPTabManagerItem* pItem, int nFlags)
    : CNavigateButtonClose(pItem->GetTabManager(), nFlags)
{
    // A non-null item is what makes IsStripButton answer FALSE for this button.
    m_pItem = pItem;
}
