/*
 * Supplies fixed default tables for active and inactive captions and lets ReadColors put the
 * section's entries over them. The gripper is -1 in both tables, so its default follows the
 * caption colour as it was finally read: RGB(43, 87, 154) for an active caption, or whatever
 * CaptionColor the section gives.
 */
#include "toolkit/docking/CXTPDockingPaneColorSet2013.h"

void CXTPDockingPaneColorSet2013::ReloadMetrics(LPCWSTR lpszSection)
{
    static const Defaults kInactive = {RGB(212, 212, 212),
                                       RGB(255, 255, 255),
                                       RGB(43, 87, 154),
                                       RGB(255, 255, 255),
                                       COLORREF(-1),
                                       RGB(68, 68, 68),
                                       {RGB(213, 225, 242), RGB(62, 109, 181), RGB(213, 225, 242)},
                                       {RGB(163, 189, 227), RGB(25, 71, 138), RGB(163, 189, 227)}};
    static const Defaults kActive = {RGB(43, 87, 154),
                                     RGB(255, 255, 255),
                                     RGB(255, 255, 255),
                                     RGB(43, 87, 154),
                                     COLORREF(-1),
                                     RGB(255, 255, 255),
                                     {RGB(213, 225, 242), RGB(62, 109, 181), RGB(213, 225, 242)},
                                     {RGB(163, 189, 227), RGB(25, 71, 138), RGB(163, 189, 227)}};
    ReadColors(lpszSection, IsActiveSection(lpszSection) ? kActive : kInactive);
}
