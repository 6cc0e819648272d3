/*
 * Supplies fixed default tables for active and inactive captions and lets ReadColors put the
 * section's entries over them. The third hot colour is -1 in both tables, so the hot background
 * takes the first one, for example RGB(82, 176, 239) when active.
 */
#include "toolkit/docking/CXTPDockingPaneColorSet2012.h"

void CXTPDockingPaneColorSet2012::ReloadMetrics(LPCWSTR lpszSection)
{
    static const Defaults kInactive = {RGB(155, 159, 184),
                                       RGB(246, 246, 246),
                                       RGB(68, 68, 68),
                                       RGB(239, 239, 242),
                                       RGB(153, 153, 153),
                                       RGB(30, 30, 30),
                                       {RGB(247, 247, 249), RGB(13, 13, 13), COLORREF(-1)},
                                       {RGB(14, 97, 152), RGB(255, 255, 255), RGB(14, 97, 152)}};
    static const Defaults kActive = {RGB(0, 122, 204),
                                     RGB(246, 246, 246),
                                     RGB(255, 255, 255),
                                     RGB(0, 122, 204),
                                     RGB(89, 168, 222),
                                     RGB(255, 255, 255),
                                     {RGB(82, 176, 239), RGB(255, 255, 255), COLORREF(-1)},
                                     {RGB(14, 97, 152), RGB(255, 255, 255), RGB(14, 97, 152)}};
    // A null section name gets the inactive table, since IsActiveSection answers FALSE for it.
    ReadColors(lpszSection, IsActiveSection(lpszSection) ? kActive : kInactive);
}
