// CXTPCommandBars: keyboard tips. A bar's tips are created by the bar,
// lettered here so that every tip gets a unique text, placed against their
// anchors and shown; typed letters are matched by the tracking bar.
#include "toolkit/commandbars/CXTPCommandBars.h"

#include <algorithm>

#include "platform/classlib/CClientDC.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBarKeyboardTip.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPShortcutManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPToolTipContext.h"

namespace {

// The letter a caption offers: its "&" mnemonic, else its first character.
CString FirstLetter(const CString& strCaption)
{
    BOOL bExplicit = FALSE;
    // No usable letter (0) becomes an empty text; such a tip stays in the array but is left out of
    // the grouping in ShowKeyboardTips.
    const WCHAR ch = CXTPCommandBar::GetAccessKeyChar(strCaption, bExplicit);
    return ch != 0 ? CString(ch) : CString();
}

// The second character of a tip in a group sharing its first one.
WCHAR ChooseSecondChar(const CXTPCommandBarKeyboardTip* pTip, const CString& strUsed, int& nCounter)
{
    // Three tries, in order: the start of a later word, the first free caption character, then a
    // digit. With strUsed "& ", the captions "Find" and "Find Next" both start with F: the first
    // has no space and takes i, giving "Fi"; the second takes N after its space, giving "FN".
    const CString& strCaption = pTip->m_strCaption;
    const int nLength = strCaption.GetLength();
    for (int i = 0; i + 1 < nLength; i++) {
        if (strCaption[i] == L' ' && strUsed.Find(strCaption[i + 1]) < 0)
            return strCaption[i + 1];
    }
    int nStart = 0;
    if (nLength > 0 && strCaption[0] == L'&')
        nStart = 1;
    if (nStart < nLength && !pTip->m_strTip.IsEmpty() && strCaption[nStart] == pTip->m_strTip[0])
        nStart++;
    for (int i = nStart; i < nLength; i++) {
        if (strUsed.Find(strCaption[i]) < 0)
            return strCaption[i];
    }
    // Reached when the caption has no free character left. Two captions "A" have nothing after
    // their first letter and become "A1" and "A2", as the caller keeps nCounter for the whole
    // group.
    CString strCounter;
    strCounter.Format(L"%d", nCounter++);
    return strCounter[0];
}

} // namespace

void CXTPCommandBars::HideKeyboardTips()
{
    if (m_arrKeyboardTips.GetSize() == 0)
        return;
    for (INT_PTR i = 0; i < m_arrKeyboardTips.GetSize(); i++) {
        CXTPCommandBarKeyboardTip* pTip = m_arrKeyboardTips[i];
        // A tip that is invisible or whose window could not be created has no handle, yet its
        // object is still owned by this array and must be deleted.
        if (pTip->GetSafeHwnd() != nullptr)
            pTip->DestroyWindow();
        delete pTip;
    }
    m_arrKeyboardTips.RemoveAll();
    m_pKeyboardTipsBar = nullptr;
    m_nKeyboardMode = 0;
    m_nKeyboardTipsTyped = 0;
}

void CXTPCommandBars::RemoveKeyboardTip(int nIndex)
{
    CXTPCommandBarKeyboardTip* pTip = GetKeyboardTip(nIndex);
    if (pTip == nullptr)
        return;
    m_arrKeyboardTips.RemoveAt(nIndex);
    if (pTip->GetSafeHwnd() != nullptr)
        pTip->DestroyWindow();
    delete pTip;
}

int CXTPCommandBars::GetKeyboardTipsLevel(CXTPCommandBar* pBar) const
{
    return pBar != nullptr && pBar == m_pKeyboardTipsBar && m_nKeyboardMode > 0 ? m_nKeyboardMode : 0;
}

void CXTPCommandBars::CreateKeyboardTips(CXTPCommandBar* pBar)
{
    if (pBar != nullptr)
        pBar->CreateKeyboardTips();
}

void CXTPCommandBars::ShowKeyboardTips(CXTPCommandBar* pBar, int nLevel)
{
    // Runs before the checks, so a call with tips switched off or without a usable bar still
    // removes the tips on display.
    HideKeyboardTips();
    if (!m_pOptions->bShowKeyboardTips || pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    m_pToolTipContext->CancelToolTips();
    pBar->UpdateWindow();
    m_pKeyboardTipsBar = pBar;
    m_nKeyboardMode = nLevel;
    m_nKeyboardTipsTyped = 0;
    CreateKeyboardTips(pBar);
    if (m_arrKeyboardTips.GetSize() == 0) {
        // The mode may stay: GetKeyboardTipsLevel also compares the bar and so returns 0 once this
        // pointer is null.
        m_pKeyboardTipsBar = nullptr;
        return;
    }

    // First letters: explicit texts stay, tips without a caption go.
    for (int i = GetKeyboardTipCount() - 1; i >= 0; i--) {
        // Walks backwards because RemoveKeyboardTip closes the gap in the array; going up would
        // skip the entry that follows a removed one.
        CXTPCommandBarKeyboardTip* pTip = m_arrKeyboardTips[i];
        if (!pTip->m_strTip.IsEmpty()) {
            pTip->m_bExplicit = TRUE;
        } else if (pTip->m_strCaption.IsEmpty()) {
            RemoveKeyboardTip(i);
        } else {
            pTip->m_strTip = !pTip->m_strPrefix.IsEmpty() ? pTip->m_strPrefix : FirstLetter(pTip->m_strCaption);
        }
    }

    // Tips sharing a first character get a second one each.
    const int nCount = GetKeyboardTipCount();
    // Later members of a group come round again as f, but by then their texts have two characters
    // and are left alone.
    for (int f = 0; f < nCount; f++) {
        const CString strFirst = m_arrKeyboardTips[f]->m_strTip;
        if (strFirst.IsEmpty())
            continue;
        CArray<CXTPCommandBarKeyboardTip*, CXTPCommandBarKeyboardTip*> group;
        // An ampersand or a space counts as taken from the start, so neither becomes a second
        // character.
        CString strUsed(L"& ");
        for (int j = f; j < nCount; j++) {
            CXTPCommandBarKeyboardTip* pTip = m_arrKeyboardTips[j];
            if (pTip->m_strTip.IsEmpty() || pTip->m_strTip[0] != strFirst[0])
                continue;
            group.Add(pTip);
            if (j > f && pTip->m_strTip.GetLength() == 2)
                strUsed += pTip->m_strTip[1];
        }
        if (group.GetSize() <= 1)
            continue;
        int nCounter = 1;
        for (INT_PTR k = 0; k < group.GetSize(); k++) {
            CXTPCommandBarKeyboardTip* pTip = group[k];
            // Longer texts, such as a two-letter prefix, stay whole; the second letters of later
            // ones were put into strUsed above so new choices avoid them.
            if (pTip->m_strTip.GetLength() > 1)
                continue;
            const WCHAR ch = ChooseSecondChar(pTip, strUsed, nCounter);
            strUsed += ch;
            pTip->m_strTip += ch;
        }
    }

    // Placement in the regular font, then the windows.
    CXTPPaintManager* pPaintManager = GetPaintManager();
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const BOOL bRTL = IsLayoutRTL();
    CClientDC dc(pBar);
    CXTPFontDC font(&dc, pPaintManager->GetRegularFont());
    for (int i = 0; i < GetKeyboardTipCount(); i++) {
        CXTPCommandBarKeyboardTip* pTip = m_arrKeyboardTips[i];
        if (!pTip->m_bVisible)
            continue;
        const CSize szText = dc.GetTextExtent(pTip->m_strTip, pTip->m_strTip.GetLength());
        // Text size plus a margin, with a minimum. Without DPI scaling a text of 8 by 12 gives 14
        // by 14, raised to 16 by 15.
        const int cy = std::max(static_cast<int>(szText.cy) + pDpi->ScaleY(2), pDpi->ScaleY(15));
        const int cx = std::max(static_cast<int>(szText.cx) + pDpi->ScaleX(6), pDpi->ScaleX(16));
        // Anchors of controls are in the bar's client coordinates and need converting, since popup
        // windows are placed in screen coordinates; other anchors are used as they stand.
        CPoint pt = pTip->m_pt;
        if (pTip->m_pTarget != nullptr && pTip->m_pTarget->IsKindOf(RUNTIME_CLASS(CXTPControl)))
            pBar->ClientToScreen(&pt);
        // Centring wins over right alignment, and a right-to-left layout lets uncentred tips
        // extend to the left. For pt.x 100 and cx 16 the left edge is 92 centred, 84 right-aligned
        // and 100 otherwise.
        const int nLeft = (pTip->m_nAlign & CXTPCommandBarKeyboardTip::davTipAlignCenterX)           ? pt.x - cx / 2
                          : ((pTip->m_nAlign & CXTPCommandBarKeyboardTip::davTipAlignRight) || bRTL) ? pt.x - cx
                                                                                                     : pt.x;
        const int nTop = (pTip->m_nAlign & CXTPCommandBarKeyboardTip::davTipAlignCenterY)  ? pt.y - cy / 2
                         : (pTip->m_nAlign & CXTPCommandBarKeyboardTip::davTipAlignBottom) ? pt.y - cy
                                                                                           : pt.y;
        const CRect rc(nLeft, nTop, nLeft + cx, nTop + cy);

        const BOOL bLayered = !pTip->m_bEnabled && pPaintManager->m_pfnSetLayeredWindowAttributes != nullptr;
        if (!pTip->CreateEx(WS_EX_TOOLWINDOW | (bLayered ? WS_EX_LAYERED : 0), AfxRegisterWndClass(CS_SAVEBITS), L"",
                            WS_POPUP, rc, pBar, 0))
            continue;
        // The painter reads the text and the enabled state off the window.
        pTip->SetWindowText(pTip->m_strTip);
        if (!pTip->m_bEnabled)
            pTip->EnableWindow(FALSE);
        pTip->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOACTIVATE | SWP_NOOWNERZORDER);
        pPaintManager->DrawKeyTip(nullptr, pTip, TRUE);
        // A layered window stays invisible until its attributes are set; 150 of 255 gives the
        // translucency.
        if (bLayered)
            pPaintManager->m_pfnSetLayeredWindowAttributes(pTip->m_hWnd, 0, 150, LWA_ALPHA);
    }
    // A separate pass, so the windows appear after all of them have been placed and drawn.
    for (int i = 0; i < GetKeyboardTipCount(); i++) {
        CXTPCommandBarKeyboardTip* pTip = m_arrKeyboardTips[i];
        if (pTip->m_bVisible && pTip->GetSafeHwnd() != nullptr)
            pTip->SetWindowPos(
                nullptr, 0, 0, 0, 0,
                SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_SHOWWINDOW);
    }
}
