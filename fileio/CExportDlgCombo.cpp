/*
 * Paints one entry of an owner-drawn list: the background in the colour of its selection state,
 * then the entry's text over it, on the device context that Windows passes in.
 */
#include "fileio/CExportDlgCombo.h"

#include "platform/classlib/CDC.h"

void CExportDlgCombo::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // An empty list is drawn with item -1, which has no text to fetch.
    if (static_cast<int>(lpDrawItemStruct->itemID) < 0)
        return;
    CDC dc;
    dc.Attach(lpDrawItemStruct->hDC);
    const bool selected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    CRect rect(lpDrawItemStruct->rcItem);
    dc.FillSolidRect(&rect, selected ? RGB(64, 64, 160) : RGB(255, 255, 255));
    dc.SetTextColor(selected ? RGB(255, 255, 225) : RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    CString text;
    GetLBText(static_cast<int>(lpDrawItemStruct->itemID), text);
    rect.left += 1;
    dc.DrawText(text, &rect, DT_SINGLELINE | DT_VCENTER);
    dc.Detach();
}
