/*
 * Gives a navigator its starting margins: three dialog units, none above the buttons, and a
 * two-pixel page inset.
 */
#include "toolkit/foundation/CXTPPropertyPageNavigator.h"

#include "toolkit/foundation/CXTPDrawHelpers.h"

CXTPPropertyPageNavigator::CXTPPropertyPageNavigator()
{
    const CSize sz = CXTPDrawHelpers::DlgUnitsToPixels(3, 3);
    m_rcNavigatorMargins.SetRect(sz.cx, sz.cy, sz.cx, sz.cy);
    m_rcButtonMargins.SetRect(sz.cx, 0, sz.cx, sz.cy);
    m_rcPageInset.SetRect(2, 2, 2, 2);
}
