#include "toolkit/propertygrid/CXTPPropertyGridInplaceList.h"

#include <algorithm>

#include "toolkit/propertygrid/CXTPPropertyGridItem.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemConstraints.h"
#include "toolkit/propertygrid/CXTPPropertyGridView.h"

IMPLEMENT_DYNAMIC(CXTPPropertyGridInplaceList, CListBox)

CXTPPropertyGridInplaceList::~CXTPPropertyGridInplaceList()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

void CXTPPropertyGridInplaceList::OpenForItem(CXTPPropertyGridItem* pItem, const CRect& rcRow)
{
    CloseList();
    CXTPPropertyGridView* pView = pItem->GetGridView();
    if (pView == nullptr || pView->GetSafeHwnd() == nullptr)
        return;
    CXTPPropertyGridItemConstraints* pConstraints = pItem->GetConstraints();
    const int nRows = std::max(1, std::min(pConstraints->GetCount(), pItem->GetDropDownItemCount()));
    CRect rc = rcRow;
    rc.left = pView->GetDividerX();
    ::MapWindowPoints(pView->GetSafeHwnd(), HWND_DESKTOP, reinterpret_cast<LPPOINT>(&rc), 2);
    const int cyRow = std::max(1, pView->GetDefaultRowHeight());
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"LISTBOX", L"",
                  WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, rc.left, rc.bottom,
                  rc.Width(), nRows * cyRow + 2, pView->GetSafeHwnd(), nullptr))
        return;
    m_pItem = pItem;
    for (int i = 0; i < pConstraints->GetCount(); ++i)
        AddString(pConstraints->GetCaptionAt(i));
    SetCurSel(pConstraints->IndexOfCaption(pItem->GetValueText()));
    ShowWindow(SW_SHOWNOACTIVATE);
}

void CXTPPropertyGridInplaceList::CloseList()
{
    m_pItem = nullptr;
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}
