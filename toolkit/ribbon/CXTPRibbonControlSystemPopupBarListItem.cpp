/*
 * Implements an entry of a list in the system menu, with a fixed size and content laid out from
 * left to right. Draw paints the background and sets the text colour, then DrawContent adds icon,
 * number and caption, each moving x on for the next. DrawContent takes its area as a parameter so
 * that a derived entry can keep part of the row for itself.
 */
#include "toolkit/ribbon/CXTPRibbonControlSystemPopupBarListItem.h"

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"

IMPLEMENT_SERIAL(CXTPRibbonControlSystemPopupBarListItem, CXTPControlButton, 42 | VERSIONABLE_SCHEMA)

CXTPRibbonControlSystemPopupBarListItem::CXTPRibbonControlSystemPopupBarListItem()
{
    m_nWidth = DAVGetDpiHelper()->ScaleX(300);
    m_nHeight = DAVGetDpiHelper()->ScaleY(21);
}

CSize CXTPRibbonControlSystemPopupBarListItem::GetSize(CDC* /*pDC*/)
{
    return CSize(m_nWidth, m_nHeight);
}

void CXTPRibbonControlSystemPopupBarListItem::Draw(CDC* pDC)
{
    CXTPPaintManager* pPaintManager = m_pParent != nullptr ? m_pParent->GetPaintManager() : DAVGetPaintManager();
    if (pPaintManager == nullptr)
        return;
    // The background comes first, as the transparent text is drawn over it.
    pPaintManager->DrawControlEntry(pDC, this);
    pDC->SetTextColor(pPaintManager->GetControlTextColor(this));
    pDC->SetBkMode(TRANSPARENT);
    DrawContent(pDC, m_rcControl);
}

void CXTPRibbonControlSystemPopupBarListItem::DrawContent(CDC* pDC, CRect rcText)
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    int x = rcText.left + pDpi->ScaleX(7);

    // An entry without an icon id or picture reserves no space, so its text starts at the left
    // margin.
    CXTPImageManagerIcon* pIcon = GetIconId() > 0 ? GetImage(16) : nullptr;
    if (pIcon != nullptr) {
        const CSize szIcon = pDpi->ScaleSize(pIcon->GetExtent());
        pIcon->Draw(pDC, CPoint(x, rcText.top + (rcText.Height() - szIcon.cy) / 2), szIcon);
        x += szIcon.cx + pDpi->ScaleX(4);
    }

    CString strCaption = GetCaption();
    if (m_bNumberPrefix) {
        // "&1 Report" is split into "&1", drawn with its access key underlined, and "Report". The
        // length is tested before the characters are read. "&10 Report" has no blank at index 2
        // and stays whole.
        if (strCaption.GetLength() > 2 && strCaption[0] == L'&' && strCaption[2] == L' ') {
            CRect rcNumber(x, rcText.top, rcText.right, rcText.bottom);
            pDC->DrawText(strCaption.Left(2), &rcNumber, DT_SINGLELINE | DT_VCENTER);
            strCaption = strCaption.Mid(3);
        }
        // The column is skipped even if the caption has no number, which keeps the captions of
        // such a list aligned. It is one digit plus 7 scaled pixels wide.
        x += pDC->GetTextExtent(L"0", 1).cx + pDpi->ScaleX(7);
    }

    CRect rcCaption(x, rcText.top, rcText.right, rcText.bottom);
    pDC->DrawText(strCaption, &rcCaption, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
}

void CXTPRibbonControlSystemPopupBarListItem::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    CXTPControlButton::Copy(pControl, bRecursive);
    // Only a source of this class has the prefix setting; with others the current value remains.
    if (auto* pSource = dynamic_cast<CXTPRibbonControlSystemPopupBarListItem*>(pControl))
        m_bNumberPrefix = pSource->m_bNumberPrefix;
}

CXTPControl* CXTPRibbonControlSystemPopupBarListItem::Clone(BOOL bRecursive)
{
    auto* pClone = new CXTPRibbonControlSystemPopupBarListItem();
    pClone->Copy(this, bRecursive);
    return pClone;
}
