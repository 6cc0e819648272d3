/*
 * Draws and sizes the check boxes of the toolbars list to suit the active visual style. OpenTheme
 * settles the box size and whether a theme handle stays open; that handle then decides how
 * DrawCheckBox paints, and the size feeds UpdateItemHeight. The setup runs when the window is
 * attached, and WindowProc repeats the relevant part on font and theme messages.
 */
#include "toolkit/commandbars/CXTPCustomizeToolbarsPageCheckListBox.h"

#include <vssym32.h>

#include <algorithm>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"

CXTPCustomizeToolbarsPageCheckListBox::CXTPCustomizeToolbarsPageCheckListBox()
    : m_themeHelper(FALSE), m_sizeCheck(13, 13)
{}

void CXTPCustomizeToolbarsPageCheckListBox::OpenTheme()
{
    m_sizeCheck = CSize(13, 13);
    m_themeHelper.OpenThemeData(m_hWnd, L"BUTTON");
    SIZE size = {};
    if (m_themeHelper.IsAppThemeActive() &&
        SUCCEEDED(m_themeHelper.GetThemePartSize(nullptr, BP_CHECKBOX, CBS_UNCHECKEDNORMAL, nullptr, TS_TRUE, &size)) &&
        size.cx > 0 && size.cy > 0) {
        // The handle stays open only when a usable size was obtained, so themed drawing never
        // pairs with the fallback size.
        m_sizeCheck = CSize(size.cx, size.cy);
    } else {
        m_themeHelper.CloseThemeData();
    }
}

void CXTPCustomizeToolbarsPageCheckListBox::UpdateItemHeight()
{
    const DWORD dwStyle = GetStyle();
    // Both styles are required; any other kind of list keeps its own item height.
    if ((dwStyle & (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS)) != (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS))
        return;
    CClientDC dc(this);
    // WM_GETFONT gives null when the control uses the system font; the selection then fails and
    // the DC's default font is measured.
    HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    TEXTMETRIC tm = {};
    ::GetTextMetricsW(dc.GetSafeHdc(), &tm);
    ::SelectObject(dc.GetSafeHdc(), hOldFont);
    // With a 13 pixel box, a 15 pixel font gives 16 and a 20 pixel font gives 20.
    SetItemHeight(0, static_cast<UINT>(std::max(static_cast<int>(tm.tmHeight), static_cast<int>(m_sizeCheck.cy) + 3)));
}

void CXTPCustomizeToolbarsPageCheckListBox::PreSubclassWindow()
{
    CCheckListBox::PreSubclassWindow();
    // The theme comes first because the item height depends on the box size it sets.
    OpenTheme();
    UpdateItemHeight();
}

LRESULT CXTPCustomizeToolbarsPageCheckListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The base must store the new font before UpdateItemHeight asks for it with WM_GETFONT.
    const LRESULT lResult = CCheckListBox::WindowProc(message, wParam, lParam);
    if (message == WM_SETFONT)
        UpdateItemHeight();
    else if (message == WM_THEMECHANGED)
        OpenTheme();
    return lResult;
}

void CXTPCustomizeToolbarsPageCheckListBox::DrawCheckBox(CDC* pDC, const CRect& rcBox, int nCheck)
{
    if (m_themeHelper.GetThemeHandle() != nullptr) {
        // Any nonzero state, including an indeterminate one, is drawn as checked.
        m_themeHelper.DrawThemeBackground(pDC->GetSafeHdc(), BP_CHECKBOX,
                                          nCheck != 0 ? CBS_CHECKEDNORMAL : CBS_UNCHECKEDNORMAL, &rcBox, nullptr);
        return;
    }
    CCheckListBox::DrawCheckBox(pDC, rcBox, nCheck);
}
