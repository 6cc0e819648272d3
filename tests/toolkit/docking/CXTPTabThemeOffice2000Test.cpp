#include <gtest/gtest.h>

#include "tests/toolkit/docking/SlantColours.h"
#include "toolkit/docking/CXTPTabThemeOffice2000.h"

// The selected tab grows by two pixels and joins the page; bottom tabs keep
// the dark edge on their far side, outside the rectangle.
TEST(CXTPTabThemeOffice2000Test, RaisedTabsAtTopAndBottom)
{
    for (int nPosition : {CXTPTabManager::davTabPositionTop, CXTPTabManager::davTabPositionBottom}) {
        SCOPED_TRACE(nPosition);
        PaintStrip strip;
        strip.GetPaintManager()->SetPosition(nPosition);
        CXTPTabPaintManagerColorSet* c = PaintDistinctStrip(strip, 0);
        const CRect rc = strip.GetItem(1)->GetRect();
        const CRect rcN = strip.GetItem(2)->GetRect();
        const int x = rc.left + 3, xN = rcN.left + 3;
        if (nPosition == CXTPTabManager::davTabPositionTop) {
            ExpectPixels(strip, {
                                    {x, rc.top - 2, c->m_clrRaisedEdgeLight}, // grown top edge
                                    {rc.left - 2, rc.top + 4, c->m_clrRaisedEdgeLight},
                                    {rc.right + 1, rc.top + 4, c->m_clrRaisedEdgeDark},
                                    {rc.right, rc.top + 4, c->m_clrRaisedEdgeShadow},
                                    {x, rc.bottom - 1, c->m_clrButtonSelected}, // joined to the page
                                    {xN, rcN.top, c->m_clrRaisedEdgeLight}, // a normal tab keeps its size
                                    {rcN.right - 1, rcN.top + 4, c->m_clrRaisedEdgeDark},
                                });
        } else {
            ExpectPixels(strip, {
                                    {x, rc.bottom + 2, c->m_clrRaisedEdgeDark}, // far edge outside the grown tab
                                    {rc.left - 2, rc.top + 4, c->m_clrRaisedEdgeLight},
                                    {rc.right + 1, rc.top + 4, c->m_clrRaisedEdgeDark},
                                    {x, rc.top - 1, c->m_clrButtonSelected}, // erased inside the header side
                                    {xN, rcN.bottom, c->m_clrRaisedEdgeDark},
                                });
        }
    }
}
