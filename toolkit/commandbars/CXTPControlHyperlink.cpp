/*
 * Draws a caption as a link and opens the address kept in the tooltip text when it is executed.
 * Clicks lead to OnExecute unless customize mode turns them into a drag, and OnExecute calls
 * either an installed opener or the shell. GetSize and Draw take their font from the same helper,
 * so the measured size fits the drawn text.
 */
#include "toolkit/commandbars/CXTPControlHyperlink.h"

#include <shellapi.h>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CFont.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/commandbars/CXTPPaintManager.h"

IMPLEMENT_SERIAL(CXTPControlHyperlink, CXTPControl, 42 | VERSIONABLE_SCHEMA)

namespace {

CXTPControlHyperlink::PFNSHELLEXECUTE& ShellExecuteHook()
{
    // One opener is shared by all hyperlink controls; null means that the shell's own function is
    // used.
    static CXTPControlHyperlink::PFNSHELLEXECUTE s_pfn = nullptr;
    return s_pfn;
}

} // namespace

CXTPControlHyperlink::PFNSHELLEXECUTE CXTPControlHyperlink::SetShellExecute(PFNSHELLEXECUTE pfnShellExecute)
{
    const PFNSHELLEXECUTE pfnPrevious = ShellExecuteHook();
    ShellExecuteHook() = pfnShellExecute;
    return pfnPrevious;
}

CXTPControlHyperlink::CXTPControlHyperlink()
{
    m_nType = xtpControlError;
    m_hCursor = ::LoadCursorW(nullptr, IDC_HAND);
}

CFont* CXTPControlHyperlink::GetTextFont() const
{
    if (m_pParent == nullptr)
        return CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    return m_pParent->GetPaintManager()->GetRegularFont();
}

COLORREF CXTPControlHyperlink::GetTextColor() const
{
    // Disabled is tested before hot, so a disabled link stays grey when selected.
    if (!GetEnabled())
        return ::GetSysColor(COLOR_GRAYTEXT);
    return GetSelected() ? RGB(255, 0, 0) : RGB(0, 0, 255);
}

CSize CXTPControlHyperlink::GetSize(CDC* pDC)
{
    CXTPFontDC font(pDC, GetTextFont());
    return pDC->GetTextExtent(GetCaption());
}

void CXTPControlHyperlink::Draw(CDC* pDC)
{
    CXTPFontDC font(pDC, GetTextFont());
    const int nMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(GetTextColor());
    CRect rc(m_rcControl);
    // DT_NOPREFIX shows ampersands literally, which matches GetTextExtent in GetSize, where they
    // count as ordinary characters.
    pDC->DrawText(GetCaption(), &rc, DT_SINGLELINE | DT_NOPREFIX);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nMode);
}

void CXTPControlHyperlink::OnMouseMove(CPoint /*point*/)
{
    if (m_hCursor != nullptr)
        ::SetCursor(m_hCursor);
}

void CXTPControlHyperlink::OnClick(BOOL bKeyboard, CPoint pt)
{
    // Only mouse clicks can start a customize drag; a keyboard click goes on to execute.
    if (!bKeyboard && IsCustomizeMode() && IsCustomizeMovable()) {
        OnCustomizeMouseDown(pt);
        return;
    }
    OnExecute();
}

void CXTPControlHyperlink::OnExecute()
{
    const CString strAddress = GetTooltip();
    // Without tooltip text there is no address, so executing does nothing.
    if (strAddress.IsEmpty())
        return;
    const PFNSHELLEXECUTE pfnShellExecute = ShellExecuteHook() != nullptr ? ShellExecuteHook() : &::ShellExecuteW;
    pfnShellExecute(nullptr, L"open", strAddress, nullptr, nullptr, SW_SHOWNORMAL);
}
