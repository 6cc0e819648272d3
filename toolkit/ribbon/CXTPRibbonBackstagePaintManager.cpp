/*
 * Scales the column's metrics at each request, so the members stay in 96-DPI units and a theme can
 * overwrite them with plain numbers. Heights and vertical gaps use the vertical scale, while
 * margin, indent and image gap use the horizontal one.
 */
#include "toolkit/ribbon/CXTPRibbonBackstagePaintManager.h"

#include "toolkit/foundation/CXTPDpiHelper.h"

int CXTPRibbonBackstagePaintManager::GetCommandHeight() const
{
    return DAVGetDpiHelper()->ScaleY(m_nCommandHeight);
}

int CXTPRibbonBackstagePaintManager::GetTabHeight() const
{
    return DAVGetDpiHelper()->ScaleY(m_nTabHeight);
}

int CXTPRibbonBackstagePaintManager::GetMenuMargin() const
{
    return DAVGetDpiHelper()->ScaleX(m_nMenuMargin);
}

int CXTPRibbonBackstagePaintManager::GetCommandGap() const
{
    return DAVGetDpiHelper()->ScaleY(m_nCommandGap);
}

int CXTPRibbonBackstagePaintManager::GetTabGap() const
{
    return DAVGetDpiHelper()->ScaleY(m_nTabGap);
}

int CXTPRibbonBackstagePaintManager::GetTextIndent() const
{
    return DAVGetDpiHelper()->ScaleX(m_nTextIndent);
}

int CXTPRibbonBackstagePaintManager::GetImageGap() const
{
    return DAVGetDpiHelper()->ScaleX(m_nImageGap);
}

int CXTPRibbonBackstagePaintManager::GetSeparatorHeight() const
{
    // The default 0 stays 0, and the view's layout then gives separators no row.
    return DAVGetDpiHelper()->ScaleY(m_nSeparatorHeight);
}
