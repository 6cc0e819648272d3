/*
 * Drives one tooltip window from the messages of its owner window. FilterToolTipMessage is the
 * entry point: it drops or cancels on clicks and keys, creates the tooltip window when needed,
 * asks the owner which tool lies under the cursor, and compares the answer with m_lastInfo. A
 * changed tool is added with its title and image, the window is activated, the old tool is
 * removed, and the event is relayed so that the window can time and show the tip. The settings
 * live in the context and are sent by SetUpToolTip to each new window; a change of style destroys
 * the window, and the next tracked message builds another.
 */
#include "toolkit/foundation/CXTPToolTipContext.h"

#include <cstdlib>
#include <cwchar>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "toolkit/foundation/CXTPSystemVersion.h"
#include "toolkit/foundation/CHTMLToolTip.h"
#include "toolkit/foundation/CLunaToolTip.h"
#include "toolkit/foundation/CMarkupToolTip.h"
#include "toolkit/foundation/COffice2013ToolTip.h"
#include "toolkit/foundation/COfficeToolTip.h"
#include "toolkit/foundation/CRichEditToolTip.h"
#include "toolkit/foundation/CXTPToolTipContextToolTip.h"
#include "toolkit/foundation/DAVGetNonClientMetrics.h"

namespace {

// Tells the heap copies of a hit test from the two other values lpszText can hold, the callback
// marker and a string id. Those are not addresses of text, so reading, editing or freeing them
// would crash.
BOOL IsHeapText(LPCWSTR lpszText)
{
    return lpszText != nullptr && lpszText != LPSTR_TEXTCALLBACKW && !IS_INTRESOURCE(lpszText);
}

BOOL IsMouseButtonDown()
{
    return (::GetKeyState(VK_LBUTTON) & 0x8000) != 0 || (::GetKeyState(VK_RBUTTON) & 0x8000) != 0 ||
           (::GetKeyState(VK_MBUTTON) & 0x8000) != 0;
}

// The key range runs from WM_KEYFIRST to WM_UNICHAR and so takes in key releases and system keys
// as well as presses. Button releases are left out, because FilterToolTipMessage treats them as a
// chance to show a tip again.
BOOL IsCancelMessage(UINT message)
{
    if (message >= WM_KEYFIRST && message <= WM_UNICHAR)
        return TRUE;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK:
        return TRUE;
    default:
        return FALSE;
    }
}

// The copy comes from malloc through _wcsdup and must be released with free, not delete.
LPWSTR HeapCopy(LPCWSTR lpsz)
{
    return lpsz != nullptr ? _wcsdup(lpsz) : nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(CXTPToolTipContext::CStandardToolTip, CToolTipCtrl)
    ON_MESSAGE(TTM_WINDOWFROMPOINT, OnWindowFromPoint)
END_MESSAGE_MAP()

LRESULT CXTPToolTipContext::CStandardToolTip::OnWindowFromPoint(WPARAM, LPARAM)
{
    // Default lets the system control work out the window first; the result is replaced only when
    // that window is a child that answers 1. The owner then sees the mouse over itself rather than
    // over the child, so its own tools still match.
    HWND hWnd = reinterpret_cast<HWND>(Default());
    if (hWnd != nullptr && (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD) != 0 &&
        ::SendMessageW(hWnd, kMsgTransparentChild, 0, 0) == 1)
        hWnd = ::GetParent(hWnd);
    return reinterpret_cast<LRESULT>(hWnd);
}

CXTPToolTipContext::CXTPToolTipContext()
    : m_dwComCtlVersion(DAVGetSystemVersion()->GetComCtlVersion()), m_nMaxTipWidth(::GetSystemMetrics(SM_CXSCREEN) / 2)
{
    // Both fonts start from the status bar font and differ only in weight, so a bold title and its
    // text keep the same face and size.
    NONCLIENTMETRICS ncm = DAVGetNonClientMetrics();
    LOGFONT lf = ncm.lfStatusFont;
    lf.lfCharSet = DAVGetResourceManager()->GetFontCharset();
    lf.lfWeight = FW_NORMAL;
    m_fntNormal.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    m_fntBold.CreateFontIndirect(&lf);
}

CXTPToolTipContext::~CXTPToolTipContext()
{
    DestroyToolTip();
}

CFont* CXTPToolTipContext::GetFont() const
{
    return static_cast<CFont*>(m_fntNormal.GetGdiObject());
}

CFont* CXTPToolTipContext::GetBoldFont() const
{
    return static_cast<CFont*>(m_fntBold.GetGdiObject());
}

// The window goes before the object that wraps it. Clearing m_lastInfo matters as much: with the
// old tool still recorded, FilterToolTipMessage would take it for unchanged and never add it to
// the next window.
void CXTPToolTipContext::DestroyToolTip()
{
    if (m_pToolTip == nullptr)
        return;
    if (m_pToolTip->GetSafeHwnd() != nullptr)
        m_pToolTip->DestroyWindow();
    delete m_pToolTip;
    m_pToolTip = nullptr;
    m_lastInfo = TOOLINFOW{};
}

void CXTPToolTipContext::SetStyle(int nStyle)
{
    if (nStyle == m_nStyle)
        return;
    // A refused balloon leaves the previous style and the current window untouched.
    if (nStyle == xtpToolTipBalloon && !IsBalloonStyleSupported())
        return;
    // The window's class and style bits are fixed when it is created, so a new style needs a new
    // window. The bits below are switched on for their own style and off for the others, which
    // also overrides what ModifyToolTipStyle set for them.
    m_nStyle = nStyle;
    DestroyToolTip();
    if (nStyle == xtpToolTipOwnerDrawn)
        m_dwToolTipStyle |= xtpToolTipLightBorder | xtpToolTipNoShadow;
    else
        m_dwToolTipStyle &= ~static_cast<DWORD>(xtpToolTipLightBorder | xtpToolTipNoShadow);
    if (nStyle == xtpToolTipOffice)
        m_dwToolTipStyle |= xtpToolTipOfficeLook;
    else
        m_dwToolTipStyle &= ~static_cast<DWORD>(xtpToolTipOfficeLook);
    if (nStyle == xtpToolTipOffice2013)
        m_dwToolTipStyle |= xtpToolTipOffice2013Look;
    else
        m_dwToolTipStyle &= ~static_cast<DWORD>(xtpToolTipOffice2013Look);
}

void CXTPToolTipContext::ModifyToolTipStyle(DWORD dwRemove, DWORD dwAdd)
{
    // Removal comes before addition, so a bit named in both arguments ends up set.
    const DWORD dwStyle = (m_dwToolTipStyle & ~dwRemove) | dwAdd;
    if (dwStyle == m_dwToolTipStyle)
        return;
    m_dwToolTipStyle = dwStyle;
    DestroyToolTip();
}

void CXTPToolTipContext::ShowTitleAndDescription(BOOL bShowTitle, int nTitleIcon)
{
    m_bShowTitle = bShowTitle;
    m_nTitleIcon = nTitleIcon;
}

void CXTPToolTipContext::ShowImage(BOOL bShowImages, int nIconIdOffset, int nIconWidth)
{
    m_bShowImages = bShowImages;
    m_nIconIdOffset = nIconIdOffset;
    m_nIconWidth = nIconWidth;
}

void CXTPToolTipContext::SetDelayTime(DWORD dwDuration, int nTime)
{
    switch (dwDuration) {
    case TTDT_INITIAL:
        m_nInitialDelay = nTime;
        break;
    case TTDT_RESHOW:
        m_nReshowDelay = nTime;
        break;
    case TTDT_AUTOPOP:
        m_nAutoPopDelay = nTime;
        break;
    default:
        return;
    }
    // The value is kept for later windows and also sent to a live one. A value of -1 is only
    // stored: the present window keeps its delay, and the next one starts with its own default.
    if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr && nTime != -1)
        m_pToolTip->SendMessage(TTM_SETDELAYTIME, dwDuration, MAKELPARAM(nTime, 0));
}

COLORREF CXTPToolTipContext::GetTipBackColor() const
{
    return m_clrBack != COLORREF(-1) ? m_clrBack : DAVGetColorManager()->GetColor(24);
}

COLORREF CXTPToolTipContext::GetTipTextColor() const
{
    // A colour set by the caller wins over both defaults. COLORREF(-1) marks the colour as unset.
    if (m_clrText != COLORREF(-1))
        return m_clrText;
    return (m_dwToolTipStyle & xtpToolTipOfficeLook) ? RGB(0x4C, 0x4C, 0x4C) : DAVGetColorManager()->GetColor(23);
}

void CXTPToolTipContext::DrawBackground(CDC* pDC, CRect rc)
{
    if (pDC == nullptr)
        return;
    pDC->FillSolidRect(&rc, GetTipBackColor());
    const COLORREF clrTopLeft =
        (m_dwToolTipStyle & xtpToolTipLightBorder) ? ::GetSysColor(COLOR_BTNFACE) : RGB(0, 0, 0);
    pDC->Draw3dRect(&rc, clrTopLeft, RGB(0, 0, 0));
    // The text colour stays selected in the device context after this returns, so text drawn next
    // uses it.
    pDC->SetTextColor(GetTipTextColor());
}

// Deactivates the window without destroying it or forgetting the tool. While the cursor stays on
// that tool FilterToolTipMessage only relays events, so the tip stays away until another tool, or
// the same one with a new rectangle, is added and activates the window again.
void CXTPToolTipContext::CancelToolTips()
{
    if (m_pToolTip != nullptr && ::IsWindow(m_pToolTip->GetSafeHwnd()))
        m_pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
}

void CXTPToolTipContext::FillInToolInfo(TOOLINFOW* pToolInfo, HWND hWndOwner, CRect rc, UINT_PTR nId, LPCWSTR lpszText)
{
    // A record smaller than the first version of the structure may lack the fields written below,
    // so it is left alone.
    if (pToolInfo == nullptr || pToolInfo->cbSize < TTTOOLINFOW_V1_SIZE)
        return;
    pToolInfo->hwnd = hWndOwner;
    pToolInfo->uId = nId;
    pToolInfo->rect = rc;
    // A null text becomes an empty heap copy. An earlier lpszText is overwritten, not freed, so
    // the record should not already own one.
    pToolInfo->lpszText = HeapCopy(lpszText != nullptr ? lpszText : L"");
}

void CXTPToolTipContext::FillInToolInfoEx(TOOLINFOW* pToolInfo, HWND hWndOwner, CRect rc, UINT_PTR nId,
                                          LPCWSTR lpszText, LPCWSTR lpszTitle, LPCWSTR lpszDescription,
                                          CXTPImageManager* pImageManager)
{
    FillInToolInfo(pToolInfo, hWndOwner, rc, nId, lpszText);
    // The extra data is reachable only through lParam, which must point to a DAV_TOOLINFO_EXTRA. A
    // caller that wants only text passes the smaller size or a zero lParam and gets just the basic
    // fields.
    if (pToolInfo == nullptr || pToolInfo->cbSize < TTTOOLINFOW_V2_SIZE || pToolInfo->lParam == 0)
        return;
    DAV_TOOLINFO_EXTRA* pExtra = reinterpret_cast<DAV_TOOLINFO_EXTRA*>(pToolInfo->lParam);
    if (lpszTitle != nullptr && *lpszTitle != 0 && lpszDescription != nullptr && *lpszDescription != 0) {
        pExtra->lpszDescription = HeapCopy(lpszDescription);
        pExtra->lpszTitle = HeapCopy(lpszTitle);
    }
    // Only the pointer is stored; the manager stays the property of the caller.
    pExtra->pImageManager = pImageManager;
}

void CXTPToolTipContext::StripEllipsis(LPWSTR lpsz)
{
    if (lpsz == nullptr)
        return;
    const size_t nLength = wcslen(lpsz);
    // Cuts the text in place: "Open..." has 7 characters, so the terminator goes to index 4 and
    // leaves "Open". A text of just "..." has 3 and is kept, as cutting it would leave nothing.
    if (nLength >= 4 && wcscmp(lpsz + nLength - 3, L"...") == 0)
        lpsz[nLength - 3] = 0;
}

INT_PTR CXTPToolTipContext::HitTestTool(CWnd* pOwner, CPoint point, TOOLINFOW* pToolInfo)
{
    return pOwner != nullptr ? pOwner->OnToolHitTest(point, pToolInfo) : -1;
}

// Returns a window that the caller owns, or null when creation fails, in which case the object is
// already deleted. A style without a case of its own gets the system control, with the balloon bit
// added for the balloon style.
CWnd* CXTPToolTipContext::CreateToolTip(CWnd* pParent)
{
    // TTS_NOPREFIX is given to the window whatever m_dwToolTipStyle holds. When the context's own
    // style lacks that bit, FilterToolTipMessage strips the ampersands before the text gets here.
    const DWORD dwStyle = m_dwToolTipStyle | TTS_ALWAYSTIP | TTS_NOPREFIX;
    CXTPToolTipContextToolTip* pTip = nullptr;
    switch (m_nStyle) {
    case xtpToolTipOwnerDrawn:
        pTip = new CXTPToolTipContextToolTip(this);
        break;
    case xtpToolTipRTF:
        pTip = new CRichEditToolTip(this);
        break;
    case xtpToolTipLuna:
        pTip = new CLunaToolTip(this);
        break;
    case xtpToolTipOffice:
        pTip = new COfficeToolTip(this);
        break;
    case xtpToolTipHTML:
        pTip = new CHTMLToolTip(this);
        break;
    case xtpToolTipMarkup:
        pTip = new CMarkupToolTip(this);
        break;
    case xtpToolTipOffice2013:
        pTip = new COffice2013ToolTip(this);
        break;
    default:
        break;
    }
    if (pTip != nullptr) {
        if (!pTip->Create(pParent, dwStyle)) {
            delete pTip;
            return nullptr;
        }
        return pTip;
    }
    CStandardToolTip* pStandard = new CStandardToolTip;
    if (!pStandard->Create(pParent, dwStyle | (m_nStyle == xtpToolTipBalloon ? TTS_BALLOON : 0))) {
        delete pStandard;
        return nullptr;
    }
    return pStandard;
}

// Sends the stored settings to a window just made; m_pToolTip must not be null. Colours and delays
// still at -1 are not sent, so the window's own values stay in force.
void CXTPToolTipContext::SetUpToolTip()
{
    m_pToolTip->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_fntNormal.GetSafeHandle()), TRUE);
    m_pToolTip->SendMessage(TTM_SETMAXTIPWIDTH, 0, m_nMaxTipWidth);
    RECT rcMargin = m_rcMargin;
    m_pToolTip->SendMessage(TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&rcMargin));
    if (m_clrBack != COLORREF(-1))
        m_pToolTip->SendMessage(TTM_SETTIPBKCOLOR, m_clrBack);
    if (m_clrText != COLORREF(-1))
        m_pToolTip->SendMessage(TTM_SETTIPTEXTCOLOR, m_clrText);
    if (m_nReshowDelay != -1)
        m_pToolTip->SendMessage(TTM_SETDELAYTIME, TTDT_RESHOW, MAKELPARAM(m_nReshowDelay, 0));
    if (m_nInitialDelay != -1)
        m_pToolTip->SendMessage(TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(m_nInitialDelay, 0));
    if (m_nAutoPopDelay != -1)
        m_pToolTip->SendMessage(TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(m_nAutoPopDelay, 0));
    // The window starts inactive, so nothing can appear before a tool has been added and
    // FilterToolTipMessage has decided that it may show.
    m_pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
}

void CXTPToolTipContext::RelayEvent(const MSG& msg)
{
    MSG relay = msg;
    POINT ptScreen = msg.pt;
    // The tooltip itself is asked for the window under the cursor, so the rule for transparent
    // children applies. The relayed message then names that window, which may differ from the one
    // that received the message.
    HWND hWndUnder =
        reinterpret_cast<HWND>(m_pToolTip->SendMessage(TTM_WINDOWFROMPOINT, 0, reinterpret_cast<LPARAM>(&ptScreen)));
    POINT pt = msg.pt;
    // Client mouse messages carry client coordinates in lParam, so the cursor position is
    // converted for them. The others, such as WM_NCMOUSEMOVE, keep screen coordinates.
    if (msg.message >= WM_MOUSEFIRST && msg.message <= 0x20D && hWndUnder != nullptr)
        ::ScreenToClient(hWndUnder, &pt);
    relay.hwnd = hWndUnder;
    relay.lParam = MAKELPARAM(pt.x, pt.y);
    m_pToolTip->SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relay));
}

void CXTPToolTipContext::FilterToolTipMessage(CWnd* pOwner, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr)
        return;
    MSG msg = {};
    msg.hwnd = pOwner->m_hWnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    ::GetCursorPos(&msg.pt);

    // The key state covers every message; the button flags in wParam are read only for
    // WM_MOUSEMOVE, where they have that meaning.
    const BOOL bButtonDown =
        IsMouseButtonDown() || (message == WM_MOUSEMOVE && (wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) != 0);
    const BOOL bTracked = message == WM_MOUSEMOVE || message == WM_LBUTTONUP || message == WM_RBUTTONUP ||
                          message == WM_MBUTTONUP || message == WM_NCMOUSEMOVE || message == WM_NCMOUSELEAVE;
    // A move with a button held is dropped without hiding anything, since WM_MOUSEMOVE is no
    // cancel message. The press before it has already cancelled the tip.
    if (!bTracked || bButtonDown) {
        if (IsCancelMessage(message))
            CancelToolTips();
        return;
    }

    const BOOL bActive = CXTPDrawHelpers::IsTopParentActive(pOwner->m_hWnd);
    // A visible tip is put away once the owner's top window is no longer active, unless the last
    // tool carries kToolAlwaysShow.
    if (m_pToolTip != nullptr && ::IsWindow(m_pToolTip->GetSafeHwnd()) && m_pToolTip->IsWindowVisible() && !bActive &&
        (m_lastInfo.uFlags & kToolAlwaysShow) == 0) {
        m_pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
        return;
    }

    HWND hParent = pOwner->m_hWnd;
    // Climbs to the first window that is not a child, because Windows makes a top-level window the
    // owner of a popup. The same handle is what the test of an existing tooltip compares with.
    while ((::GetWindowLongPtrW(hParent, GWL_STYLE) & WS_CHILD) != 0 && ::GetParent(hParent) != nullptr)
        hParent = ::GetParent(hParent);
    if (m_pToolTip != nullptr) {
        HWND hTip = m_pToolTip->GetSafeHwnd();
        if (hTip != nullptr) {
            HWND hTipOwner = ::GetWindow(hTip, GW_OWNER);
            // When the owner has moved under another top window the old tooltip is destroyed here.
            // It may also be gone already, and either way only the object is left to delete, with
            // m_lastInfo cleared so that the tool is added to the new window.
            if ((hTipOwner != nullptr ? hTipOwner : ::GetParent(hTip)) != hParent)
                m_pToolTip->DestroyWindow();
        }
        if (m_pToolTip->GetSafeHwnd() == nullptr) {
            delete m_pToolTip;
            m_pToolTip = nullptr;
            m_lastInfo = TOOLINFOW{};
        }
    }
    if (m_pToolTip == nullptr) {
        m_pToolTip = CreateToolTip(CWnd::FromHandle(hParent));
        if (m_pToolTip == nullptr)
            return;
        SetUpToolTip();
    }

    // This record lives on the stack and ti.lParam points to it, so the pointer is good only until
    // this method returns.
    DAV_TOOLINFO_EXTRA extra = {};
    TOOLINFOW ti = {};
    const BOOL bExtended = m_bShowTitle || m_bShowImages;
    // The larger size tells the hit test that it may fill in the extra data; with the smaller one
    // FillInToolInfoEx stops after the plain text.
    ti.cbSize = bExtended ? TTTOOLINFOW_V2_SIZE : TTTOOLINFOW_V1_SIZE;
    if (bExtended)
        ti.lParam = reinterpret_cast<LPARAM>(&extra);
    CPoint point = msg.pt;
    pOwner->ScreenToClient(&point);
    const INT_PTR nId = HitTestTool(pOwner, point, &ti);

    if (m_bShowTitle && extra.lpszTitle != nullptr && extra.lpszDescription != nullptr &&
        wcscmp(extra.lpszTitle, extra.lpszDescription) == 0) {
        // A description that only repeats the title is dropped. The title then also stays unused
        // below, and the tip shows its plain text once instead of the same words twice.
        free(extra.lpszDescription);
        extra.lpszDescription = nullptr;
    }
    LPWSTR lpszText = IsHeapText(ti.lpszText) ? ti.lpszText : nullptr;
    if ((m_dwToolTipStyle & TTS_NOPREFIX) == 0) {
        CXTPDrawHelpers::StripMnemonics(lpszText);
        CXTPDrawHelpers::StripMnemonics(extra.lpszTitle);
    }
    if (m_bStripEllipsis) {
        StripEllipsis(lpszText);
        StripEllipsis(extra.lpszTitle);
    }

    // A tool is known by window and id, and its rectangle shows whether it has moved. If all three
    // match, nothing is added again and the event is just relayed.
    const BOOL bSameTool = ti.hwnd == m_lastInfo.hwnd && ti.uId == m_lastInfo.uId;
    if (bSameTool && ::EqualRect(&ti.rect, &m_lastInfo.rect)) {
        if (nId != -1)
            RelayEvent(msg);
    } else {
        // A moved tool is removed before it is added again, because both records have the same
        // window and id and TTM_DELTOOLW could not tell them apart.
        if (bSameTool && m_lastInfo.hwnd != nullptr)
            m_pToolTip->SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&m_lastInfo));
        if (nId == -1) {
            m_pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
        } else {
            TOOLINFOW tiAdd = ti;
            // Clears the two top bits, one of them kToolAlwaysShow, so that the control does not
            // receive the toolkit's flag. The local ti keeps it for the activation test below and
            // for m_lastInfo.
            tiAdd.uFlags &= 0x3FFFFFFF;
            m_pToolTip->SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tiAdd));
            // The rich text, HTML and markup tips get no title. The standard control gets one only
            // above 0x5004F, which is 5.79, so from 5.80 on.
            const BOOL bTitleKind = m_nStyle != xtpToolTipRTF && m_nStyle != xtpToolTipHTML &&
                                    m_nStyle != xtpToolTipMarkup &&
                                    (m_nStyle != xtpToolTipStandard || m_dwComCtlVersion > 0x5004F);
            if (bTitleKind) {
                if (m_bShowTitle && extra.lpszTitle != nullptr && extra.lpszDescription != nullptr) {
                    m_pToolTip->SendMessage(TTM_SETTITLEW, static_cast<WPARAM>(m_nTitleIcon),
                                            reinterpret_cast<LPARAM>(extra.lpszTitle));
                    // With a title showing, the description takes the place of the text the tool
                    // was added with.
                    tiAdd.lpszText = extra.lpszDescription;
                    m_pToolTip->SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tiAdd));
                } else {
                    // The title belongs to the window and not to the tool, so it has to be cleared
                    // or the previous tool's title would stay.
                    m_pToolTip->SendMessage(TTM_SETTITLEW, 0, 0);
                }
            }
            if (m_bShowImages) {
                CXTPImageManagerIcon* pIcon =
                    extra.pImageManager != nullptr
                        ? extra.pImageManager->GetImage(static_cast<UINT>(nId + m_nIconIdOffset), m_nIconWidth)
                        : nullptr;
                // Sent even when the icon is null, which removes the image of the previous tool.
                m_pToolTip->SendMessage(kMsgSetImage, 0, reinterpret_cast<LPARAM>(pIcon));
            }
            // Activation waits until text, title and image are in place, because the size of the
            // tip depends on them. The window is then raised without taking the activation from
            // the owner.
            if ((ti.uFlags & kToolAlwaysShow) != 0 || bActive) {
                m_pToolTip->SendMessage(TTM_ACTIVATE, TRUE);
                m_pToolTip->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            }
        }
        // A different old tool goes only after the new one is in. Deleting it hides its tip and
        // stamps the time of the change, so with a positive reshow delay the owner-drawn window
        // can show the new tip on the relay that follows instead of waiting out the initial delay.
        if (!bSameTool && m_lastInfo.hwnd != nullptr)
            m_pToolTip->SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&m_lastInfo));
        RelayEvent(msg);
    }

    // Keeps the identity, rectangle and flags for the next message. The two pointers are cleared
    // because the text is freed just below and lParam points into this stack frame.
    m_lastInfo = ti;
    m_lastInfo.lpszText = nullptr;
    m_lastInfo.lParam = 0;
    free(lpszText);
    free(extra.lpszTitle);
    free(extra.lpszDescription);
}
