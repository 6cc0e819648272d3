/*
 * An owner-drawn popup that answers the messages of the system tooltip control. It keeps its own
 * list of tools; RelayEvent finds the one under the cursor and either waits on the initial timer
 * or calls ShowTool at once. ShowTool is the single path for showing and hiding: it measures the
 * tip, places it on the monitor, notifies the tool's window, and installs or removes the mouse
 * hook. Painting uses m_toolCurrent, a copy of the shown tool, so that tool can be deleted from
 * the list without leaving a dangling pointer. GetTipSize and DrawContent lay out the same parts
 * and have to be changed together.
 */
#include "toolkit/foundation/CXTPToolTipContextToolTip.h"

#include <algorithm>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CPaintDC.h"
#include "toolkit/foundation/CXTPClientRect.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/foundation/CXTPMultiMonitor.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "toolkit/foundation/CXTPSystemVersion.h"
#include "toolkit/foundation/CXTPToolTipContext.h"

namespace {

// A deletion asked for while its tool was being shown, done later.
constexpr UINT kMsgDeferredDelTool = WM_APP + 0x2A4;

// One mouse hook serves the whole process. The handle and its owner are set together in
// InstallHook and cleared together in RemoveHook.
HHOOK g_hMouseHook = nullptr;
CXTPToolTipContextToolTip* g_pHookOwner = nullptr;

int ScaleX(int n)
{
    return DAVGetDpiHelper()->ScaleX(n);
}

int ScaleY(int n)
{
    return DAVGetDpiHelper()->ScaleY(n);
}

BOOL IsMouseButtonDown()
{
    return (::GetKeyState(VK_LBUTTON) & 0x8000) != 0 || (::GetKeyState(VK_RBUTTON) & 0x8000) != 0 ||
           (::GetKeyState(VK_MBUTTON) & 0x8000) != 0;
}

BOOL IsLayoutRTL(HWND hWnd)
{
    return hWnd != nullptr && (::GetWindowLongPtrW(hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
}

} // namespace

// Maximum width, margins, colours and fonts have no handler here: this window reads them from
// m_pContext when it measures or paints, so a changed value counts from the next tip on.
BEGIN_MESSAGE_MAP(CXTPToolTipContextToolTip, CWnd)
    ON_MESSAGE(TTM_ACTIVATE, OnActivate)
    ON_MESSAGE(TTM_ADDTOOLW, OnAddTool)
    ON_MESSAGE(TTM_DELTOOLW, OnDelTool)
    ON_MESSAGE(kMsgDeferredDelTool, OnDeferredDelTool)
    ON_MESSAGE(TTM_UPDATETIPTEXTW, OnUpdateTipText)
    ON_MESSAGE(TTM_SETTITLEW, OnSetTitle)
    ON_MESSAGE(TTM_SETDELAYTIME, OnSetDelayTime)
    ON_MESSAGE(TTM_RELAYEVENT, OnRelayEvent)
    ON_MESSAGE(TTM_WINDOWFROMPOINT, OnWindowFromPoint)
    ON_MESSAGE(CXTPToolTipContext::kMsgSetImage, OnSetImage)
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
    ON_WM_ERASEBKGND()
    ON_WM_NCHITTEST()
    ON_WM_MOUSEACTIVATE()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CXTPToolTipContextToolTip::CXTPToolTipContextToolTip(CXTPToolTipContext* pContext) : m_pContext(pContext) {}

// OnDestroy already empties the list when a window existed; the loop covers an object that
// received tools but has no window any more or never had one.
CXTPToolTipContextToolTip::~CXTPToolTipContextToolTip()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    RemoveHook();
    for (INT_PTR i = 0; i < m_arrTools.GetSize(); ++i)
        delete m_arrTools[i];
    m_arrTools.RemoveAll();
}

BOOL CXTPToolTipContextToolTip::Create(CWnd* pParent, DWORD dwStyle)
{
    UINT nClassStyle = CS_SAVEBITS | CS_OWNDC;
    // The drop shadow class style exists from Windows XP on, and a context can refuse it with
    // xtpToolTipNoShadow. As a class style it is part of the registration and cannot be left to
    // the window's own style.
    if (DAVGetSystemVersion()->IsWinXPOrGreater() && (dwStyle & CXTPToolTipContext::xtpToolTipNoShadow) == 0)
        nClassStyle |= CS_DROPSHADOW;
    LPCTSTR lpszClass = AfxRegisterWndClass(nClassStyle, ::LoadCursorW(nullptr, IDC_ARROW), nullptr);
    if (!CreateEx(WS_EX_TOOLWINDOW, lpszClass, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, pParent != nullptr ? pParent->GetSafeHwnd() : nullptr, nullptr))
        return FALSE;
    SetOwner(pParent);
    return TRUE;
}

CXTPToolTipContextToolTip* CXTPToolTipContextToolTip::GetHookOwner()
{
    return g_pHookOwner;
}

// Works in screen coordinates. The tip does not find itself here, because its answer of
// HTTRANSPARENT makes Windows look at the window beneath it.
HWND CXTPToolTipContextToolTip::WindowFromPoint(POINT pt)
{
    HWND hWnd = ::WindowFromPoint(pt);
    if (hWnd != nullptr && (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD) != 0 &&
        ::SendMessageW(hWnd, CXTPToolTipContext::kMsgTransparentChild, 0, 0) == 1)
        hWnd = ::GetParent(hWnd);
    return hWnd;
}

// Measures how far the visible cursor reaches below its hot spot, so that the tip starts just
// under it. If no cursor or no mask can be read, the fixed 21 is used.
int CXTPToolTipContextToolTip::GetCursorOffset()
{
    ICONINFO info = {};
    HCURSOR hCursor = ::GetCursor();
    if (hCursor == nullptr || !::GetIconInfo(hCursor, &info))
        return 21;
    int nOffset = 21;
    BITMAP bm = {};
    WORD words[128];
    // Words that are not read stay all ones, which in the first half of a mask means transparent.
    std::fill(std::begin(words), std::end(words), WORD(0xFFFF));
    if (info.hbmMask != nullptr && ::GetObjectW(info.hbmMask, sizeof(bm), &bm) != 0 && bm.bmWidth > 0 &&
        ::GetBitmapBits(info.hbmMask, sizeof(words), words) > 0) {
        // A monochrome cursor has no colour bitmap; its mask is twice as high, with the AND half
        // above the XOR half. Only the first half is searched for drawn pixels.
        const BOOL bMonochrome = info.hbmColor == nullptr;
        const int nWords = bm.bmWidth * bm.bmHeight / 16;
        const int nAndWords = bMonochrome ? nWords / 2 : nWords;
        int i = nAndWords >= 128 ? 126 : nAndWords - 1;
        // Searches upwards from the end for the last word that draws something. In the AND mask a
        // 0 bit is opaque; where all bits are 1, a set bit in the XOR half still inverts the
        // screen and so counts as visible.
        for (; i >= 0; --i) {
            if (words[i] != 0xFFFF)
                break;
            const int nXor = i + nAndWords;
            if (bMonochrome && nXor < 128 && words[nXor] != 0)
                break;
        }
        // Each word covers 16 pixels. For a cursor 32 wide a row takes 2 words, so a last hit at i
        // = 37 gives 38 * 16 / 32 = 19 rows, less the hot spot's height.
        nOffset = (i + 1) * 16 / bm.bmWidth - static_cast<int>(info.yHotspot);
    }
    // GetIconInfo creates both bitmaps for the caller, so they must be deleted here or each shown
    // tip would leak them.
    if (info.hbmMask != nullptr)
        ::DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr)
        ::DeleteObject(info.hbmColor);
    return nOffset;
}

// Returns the first match, still owned by the list, and sets pIndex only when something is found.
CXTPToolTipContextToolTip::TOOLITEM* CXTPToolTipContextToolTip::FindTool(HWND hWnd, UINT_PTR uId, INT_PTR* pIndex)
{
    for (INT_PTR i = 0; i < m_arrTools.GetSize(); ++i) {
        if (m_arrTools[i]->hwnd == hWnd && m_arrTools[i]->uId == uId) {
            if (pIndex != nullptr)
                *pIndex = i;
            return m_arrTools[i];
        }
    }
    return nullptr;
}

// The tool under the cursor, or null while a mouse button is held. Where tools overlap, the one
// added first wins.
CXTPToolTipContextToolTip::TOOLITEM* CXTPToolTipContextToolTip::ToolFromPoint()
{
    if (IsMouseButtonDown())
        return nullptr;
    POINT pt = {};
    ::GetCursorPos(&pt);
    HWND hWndUnder = WindowFromPoint(pt);
    for (INT_PTR i = 0; i < m_arrTools.GetSize(); ++i) {
        TOOLITEM* pTool = m_arrTools[i];
        // The window of a tool may be destroyed before the tool is removed, so such entries are
        // passed over.
        if (!::IsWindow(pTool->hwnd))
            continue;
        // With TTF_IDISHWND the id is itself a window handle, and that window's whole area is the
        // tool. Otherwise the rectangle is in client coordinates and is mapped to the screen.
        const BOOL bIsHwnd = (pTool->uFlags & TTF_IDISHWND) != 0;
        CRect rc;
        if (bIsHwnd) {
            ::GetWindowRect(reinterpret_cast<HWND>(pTool->uId), &rc);
        } else {
            rc = pTool->rect;
            ::MapWindowPoints(pTool->hwnd, nullptr, reinterpret_cast<LPPOINT>(&rc), 2);
        }
        if (!rc.PtInRect(pt))
            continue;
        // A rectangle tool counts only while its own window is the one under the cursor, so a
        // window lying over it hides it. A tool that is itself a window is not put to this test.
        if (bIsHwnd || pTool->hwnd == hWndUnder)
            return pTool;
    }
    return nullptr;
}

// Fetches a callback text from the tool's window once and stores it in the tool. Later calls
// return the stored text, until TTM_UPDATETIPTEXTW sets the callback marker again.
CString CXTPToolTipContextToolTip::GetToolText(TOOLITEM* pTool)
{
    if (pTool == nullptr)
        return CString();
    if (pTool->bCallback && ::IsWindow(pTool->hwnd)) {
        NMTTDISPINFOW info = {};
        info.hdr.hwndFrom = m_hWnd;
        info.hdr.idFrom = pTool->uId;
        info.hdr.code = TTN_GETDISPINFOW;
        info.uFlags = pTool->uFlags;
        // The owner may write into this buffer, point lpszText at its own string, or put a string
        // id there; the branches below tell the last case apart by a value of at most 0xFFFF.
        info.lpszText = info.szText;
        ::SendMessageW(pTool->hwnd, WM_NOTIFY, pTool->uId, reinterpret_cast<LPARAM>(&info));
        CString strText;
        if (reinterpret_cast<ULONG_PTR>(info.lpszText) > 0xFFFF) {
            strText = info.lpszText;
        } else if (info.lpszText != nullptr) {
            const UINT nID = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(info.lpszText));
            if (info.hinst != nullptr)
                CXTPResourceManager::LoadStringFromModule(info.hinst, nID, strText);
            else
                strText = DAVGetResourceManager()->LoadString(nID);
        }
        if ((m_pContext->GetToolTipStyle() & TTS_NOPREFIX) == 0)
            CXTPDrawHelpers::StripMnemonics(strText);
        pTool->strText = strText;
        pTool->bCallback = FALSE;
    }
    return pTool->strText;
}

// Decides what a mouse event changes: nothing, a wait before a new tip, or a call of ShowTool.
// Events are ignored while the window is inactive, as are messages other than client and
// non-client mouse messages.
void CXTPToolTipContextToolTip::RelayEvent(const MSG* pMsg)
{
    if (!m_bActive || pMsg == nullptr)
        return;
    const UINT message = pMsg->message;
    if (!((message >= WM_MOUSEFIRST && message <= 0x20D) ||
          (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK)))
        return;
    TOOLITEM* pTool = ToolFromPoint();
    if (message == WM_LBUTTONDOWN) {
        m_toolClicked = pTool != nullptr ? *pTool : TOOLITEM();
        pTool = nullptr;
    } else if (pTool != nullptr && pTool->IsSame(m_toolClicked)) {
        // A tool equal to m_toolClicked counts as no tool at all. ShowTool forgets that mark as
        // soon as it shows a tip.
        pTool = nullptr;
    }
    // The initial delay runs for one particular tool. If the cursor is now over another tool or
    // none, the wait is dropped and has to start afresh.
    if (m_nPendingTimer != 0 && !(pTool != nullptr && pTool->IsSame(m_toolPending))) {
        KillTimer(kTimerInitial);
        m_nPendingTimer = 0;
        m_toolPending = TOOLITEM();
    }
    if (pTool != nullptr ? pTool->IsSame(m_toolCurrent) : m_toolCurrent.IsEmpty())
        return;
    // Soon after a change the next tip comes at once. With a reshow delay of 100 and a last change
    // at tick 5000, an event at 5060 shows the tool directly, while one at 5100 starts the initial
    // delay. A reshow delay of 0 or less means waiting every time. The unsigned subtraction stays
    // right when the tick counter wraps.
    if (pTool != nullptr && ::GetTickCount() - m_dwLastChange >= static_cast<DWORD>(std::max(m_nReshowDelay, 0))) {
        // Further moves over the same pending tool leave the timer running; restarting it would
        // keep the tip away while the mouse moves.
        if (!pTool->IsSame(m_toolPending)) {
            m_toolPending = *pTool;
            m_nPendingTimer = SetTimer(kTimerInitial, static_cast<UINT>(std::max(m_nInitialDelay, 0)));
        }
        return;
    }
    ShowTool(pTool);
}

CSize CXTPToolTipContextToolTip::GetIconSize() const
{
    if (m_pImage == nullptr)
        return CSize(0, 0);
    CSize sz(m_pImage->GetWidth(), m_pImage->GetHeight());
    if (m_pContext->IsScaleIcons())
        sz = CSize(ScaleX(sz.cx), ScaleY(sz.cy));
    return sz;
}

// Moves from the current tip to pTool, where null means hide. A tool without text measures 0 by 0
// and is handled like null. The new state is stored at the end, after the notifications have gone
// out.
void CXTPToolTipContextToolTip::ShowTool(TOOLITEM* pTool)
{
    if (pTool != nullptr ? pTool->IsSame(m_toolCurrent) : m_toolCurrent.IsEmpty())
        return;
    // Measuring and TTN_SHOW both send messages to the tool's window, which may answer by deleting
    // the tool. The id set here makes OnDelTool postpone that until this method is done.
    m_nShowingId = pTool != nullptr ? pTool->uId : static_cast<UINT_PTR>(-1);
    const CSize sz = pTool != nullptr ? GetTipSize(pTool) : CSize(0, 0);
    // The copy is made after GetTipSize because measuring is what fetches a callback text; an
    // earlier copy would be painted without it.
    const TOOLITEM tool = (sz.cx != 0 || sz.cy != 0) && pTool != nullptr ? *pTool : TOOLITEM();
    if (tool.IsEmpty() && m_toolCurrent.IsEmpty()) {
        // A tool with nothing to show while nothing is shown changes nothing.
        m_nShowingId = static_cast<UINT_PTR>(-1);
        return;
    }

    // Hidden before anything changes, so the old content never shows at the new place or size.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_bCornerRegion) {
        // The old region was cut for the old size and would clip a larger tip.
        SetWindowRgn(nullptr, FALSE);
        m_bCornerRegion = FALSE;
    }

    if (!tool.IsEmpty()) {
        POINT ptCursor = {};
        ::GetCursorPos(&ptCursor);
        CRect rcTip;
        if (tool.rcPlacement.IsRectEmpty()) {
            // Without a placement rectangle the tip hangs from the cursor. With one, its left edge
            // follows the tool and its top the lower edge of the placement.
            rcTip = CRect(CPoint(ptCursor.x, ptCursor.y + GetCursorOffset()), sz);
            if (IsLayoutRTL(tool.hwnd))
                rcTip.OffsetRect(-sz.cx, 0);
        } else {
            POINT ptTip = {tool.rect.left, tool.rcPlacement.bottom};
            ::ClientToScreen(tool.hwnd, &ptTip);
            rcTip = CRect(ptTip, sz);
        }
        const CRect rcWork = DAVGetMultiMonitor()->GetWorkAreaFromPoint(ptCursor);
        // The right edge is corrected before the left, so a tip wider than the work area still
        // shows its beginning.
        if (rcTip.right > rcWork.right - 4)
            rcTip.OffsetRect(rcWork.right - 4 - rcTip.right, 0);
        if (rcTip.left < rcWork.left)
            rcTip.OffsetRect(rcWork.left - rcTip.left, 0);
        // A tip too low is moved above the cursor instead of up by the overlap, so it does not
        // cover the cursor. With the cursor at y = 1000, a work area ending at 1040 and a tip from
        // 1020 to 1080, the shift is 1000 - 3 - 1080 = -83, which gives 937 to 997.
        if (rcTip.bottom > rcWork.bottom - 4)
            rcTip.OffsetRect(0, ptCursor.y - 3 - rcTip.bottom);

        // The final position and size are set before TTN_SHOW goes out, while the window is still
        // hidden.
        SetWindowPos(&CWnd::wndTop, rcTip.left, rcTip.top, rcTip.Width(), rcTip.Height(), SWP_NOACTIVATE);
        NMHDR hdr = {m_hWnd, tool.uId, TTN_SHOW};
        ::SendMessageW(tool.hwnd, WM_NOTIFY, tool.uId, reinterpret_cast<LPARAM>(&hdr));
        if ((GetStyle() & CXTPToolTipContext::xtpToolTipOfficeLook) != 0) {
            const int w = rcTip.Width();
            const int h = rcTip.Height();
            // Three strips leave out one pixel at each corner: for a width of 100 the first and
            // last rows cover x = 1 to 98, and the rows between them the full width.
            HRGN hRgn = ::CreateRectRgn(1, 0, w - 1, 1);
            HRGN hMiddle = ::CreateRectRgn(0, 1, w, h - 1);
            HRGN hBottom = ::CreateRectRgn(1, h - 1, w - 1, h);
            ::CombineRgn(hRgn, hRgn, hMiddle, RGN_OR);
            ::CombineRgn(hRgn, hRgn, hBottom, RGN_OR);
            ::DeleteObject(hMiddle);
            ::DeleteObject(hBottom);
            // Windows owns the region from here on, so hRgn is not deleted, unlike the two that
            // were only merged into it.
            SetWindowRgn(hRgn, FALSE);
            m_bCornerRegion = TRUE;
        }
        ShowWindow(SW_SHOWNA);
        Invalidate(FALSE);
        InstallHook();
        m_toolClicked = TOOLITEM();
        // A delay of 0 or less starts no timer.
        if (m_nAutoPopDelay > 0)
            m_nAutoPopTimer = SetTimer(kTimerAutoPop, static_cast<UINT>(m_nAutoPopDelay));
    } else {
        RemoveHook();
        m_toolPending = TOOLITEM();
        KillTimer(kTimerAutoPop);
        m_nAutoPopTimer = 0;
    }

    // Invalidate has only marked the window; painting comes later and reads this copy.
    m_toolCurrent = tool;
    m_dwLastChange = ::GetTickCount();
    OnShowChanged(!tool.IsEmpty());
    m_nShowingId = static_cast<UINT_PTR>(-1);
}

// Every reference to the tool is cleared before the record is freed: a shown tip is hidden, the
// click mark dropped and a running initial delay stopped. A tool that is not in the list is
// ignored, which a postponed deletion relies on.
void CXTPToolTipContextToolTip::DeleteTool(HWND hWnd, UINT_PTR uId)
{
    INT_PTR nIndex = -1;
    TOOLITEM* pTool = FindTool(hWnd, uId, &nIndex);
    if (pTool == nullptr)
        return;
    if (pTool->IsSame(m_toolCurrent))
        ShowTool(nullptr);
    if (pTool->IsSame(m_toolClicked))
        m_toolClicked = TOOLITEM();
    if (pTool->IsSame(m_toolPending)) {
        KillTimer(kTimerInitial);
        m_nPendingTimer = 0;
        m_toolPending = TOOLITEM();
    }
    m_arrTools.RemoveAt(nIndex);
    delete pTool;
}

// Lets a tip disappear when the mouse goes to a window that relays nothing to it. If the cursor is
// over a window other than the tool's, a mouse move is made up and passed to RelayEvent, which
// then finds another tool or none.
LRESULT CALLBACK CXTPToolTipContextToolTip::MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    // Copied first, because RelayEvent can end in RemoveHook, which clears the global before the
    // next hook is called.
    HHOOK hHook = g_hMouseHook;
    CXTPToolTipContextToolTip* pTip = g_pHookOwner;
    if (nCode == HC_ACTION && pTip != nullptr && !pTip->m_toolCurrent.IsEmpty()) {
        const MOUSEHOOKSTRUCT* pInfo = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        HWND hWndUnder = WindowFromPoint(pInfo->pt);
        if (hWndUnder != pTip->m_toolCurrent.hwnd) {
            MSG msg = {};
            msg.hwnd = hWndUnder;
            msg.message = WM_MOUSEMOVE;
            msg.pt = pInfo->pt;
            msg.lParam = MAKELPARAM(pInfo->pt.x, pInfo->pt.y);
            pTip->RelayEvent(&msg);
        }
    }
    return ::CallNextHookEx(hHook, nCode, wParam, lParam);
}

void CXTPToolTipContextToolTip::InstallHook()
{
    // An installed hook stays with its owner, so a second tip shown meanwhile runs without one.
    if (g_hMouseHook != nullptr)
        return;
    g_hMouseHook = ::SetWindowsHookExW(WH_MOUSE, MouseHookProc, nullptr, ::GetCurrentThreadId());
    if (g_hMouseHook != nullptr)
        g_pHookOwner = this;
}

void CXTPToolTipContextToolTip::RemoveHook()
{
    // A tip that does not own the hook must not remove it, since another tip may be depending on
    // it.
    if (g_pHookOwner != this || g_hMouseHook == nullptr)
        return;
    ::UnhookWindowsHookEx(g_hMouseHook);
    g_hMouseHook = nullptr;
    g_pHookOwner = nullptr;
}

// Switching on only sets the flag, and the next relayed event starts the wait. Switching off also
// drops a pending tool and hides the tip.
LRESULT CXTPToolTipContextToolTip::OnActivate(WPARAM wParam, LPARAM)
{
    m_bActive = wParam != 0;
    if (!m_bActive) {
        KillTimer(kTimerInitial);
        m_nPendingTimer = 0;
        m_toolPending = TOOLITEM();
        ShowTool(nullptr);
    }
    return 0;
}

void CXTPToolTipContextToolTip::SetToolText(TOOLITEM* pTool, HINSTANCE hInstance, LPCWSTR lpszText)
{
    // A string id is loaded, never read as text.
    pTool->strText.Empty();
    if (lpszText != nullptr && IS_INTRESOURCE(lpszText)) {
        const UINT nID = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszText));
        if (hInstance != nullptr)
            CXTPResourceManager::LoadStringFromModule(hInstance, nID, pTool->strText);
        else
            pTool->strText = DAVGetResourceManager()->LoadString(nID);
    } else if (lpszText != nullptr)
        pTool->strText = lpszText;
}

// Copies all it needs, because the sender may free the text and the record as soon as the message
// returns. Duplicates are not looked for: a second tool with the same window and id is added, but
// FindTool goes on returning the first.
LRESULT CXTPToolTipContextToolTip::OnAddTool(WPARAM, LPARAM lParam)
{
    const TOOLINFOW* pInfo = reinterpret_cast<const TOOLINFOW*>(lParam);
    if (pInfo == nullptr)
        return 0;
    TOOLITEM* pTool = new TOOLITEM;
    pTool->uFlags = pInfo->uFlags;
    pTool->hwnd = pInfo->hwnd;
    pTool->uId = pInfo->uId;
    pTool->rect = pInfo->rect;
    pTool->hInstance = pInfo->hinst;
    if (pInfo->lpszText == LPSTR_TEXTCALLBACKW)
        pTool->bCallback = TRUE;
    else
        SetToolText(pTool, pInfo->hinst, pInfo->lpszText);
    // The extra record belongs to the sender too, so its rectangle is copied. lParam is read as
    // such a record only when the size covers that field.
    if (pInfo->cbSize >= TTTOOLINFOW_V2_SIZE && pInfo->lParam != 0)
        pTool->rcPlacement = reinterpret_cast<const DAV_TOOLINFO_EXTRA*>(pInfo->lParam)->rcPlacement;
    m_arrTools.Add(pTool);
    return 1;
}

LRESULT CXTPToolTipContextToolTip::OnDelTool(WPARAM, LPARAM lParam)
{
    const TOOLINFOW* pInfo = reinterpret_cast<const TOOLINFOW*>(lParam);
    if (pInfo == nullptr)
        return 0;
    // The tool is being shown further up the call stack, where ShowTool still uses it. Window and
    // id are posted by value, since pInfo will no longer be valid when the message is handled.
    if (pInfo->uId == m_nShowingId && m_nShowingId != static_cast<UINT_PTR>(-1)) {
        PostMessage(kMsgDeferredDelTool, reinterpret_cast<WPARAM>(pInfo->hwnd), static_cast<LPARAM>(pInfo->uId));
        return 0;
    }
    DeleteTool(pInfo->hwnd, pInfo->uId);
    return 0;
}

LRESULT CXTPToolTipContextToolTip::OnDeferredDelTool(WPARAM wParam, LPARAM lParam)
{
    DeleteTool(reinterpret_cast<HWND>(wParam), static_cast<UINT_PTR>(lParam));
    return 0;
}

// Changes the tool in the list but not m_toolCurrent, so a tip already on screen keeps its text
// until it is shown again.
LRESULT CXTPToolTipContextToolTip::OnUpdateTipText(WPARAM, LPARAM lParam)
{
    const TOOLINFOW* pInfo = reinterpret_cast<const TOOLINFOW*>(lParam);
    TOOLITEM* pTool = pInfo != nullptr ? FindTool(pInfo->hwnd, pInfo->uId) : nullptr;
    if (pTool == nullptr)
        return 0;
    pTool->bCallback = pInfo->lpszText == LPSTR_TEXTCALLBACKW;
    if (!pTool->bCallback)
        SetToolText(pTool, pInfo->hinst, pInfo->lpszText);
    return 0;
}

// The title applies to the whole window and to whichever tool is shown next; a null pointer clears
// it. The icon number in wParam is not used.
LRESULT CXTPToolTipContextToolTip::OnSetTitle(WPARAM, LPARAM lParam)
{
    m_strTitle = lParam != 0 ? reinterpret_cast<LPCWSTR>(lParam) : L"";
    return 1;
}

LRESULT CXTPToolTipContextToolTip::OnSetDelayTime(WPARAM wParam, LPARAM lParam)
{
    // The delay is read as a signed 16-bit number, so -1 arrives as -1 and the longest delay is
    // 32767 milliseconds.
    const int nTime = static_cast<short>(LOWORD(lParam));
    switch (wParam) {
    case TTDT_RESHOW:
        m_nReshowDelay = nTime;
        break;
    case TTDT_AUTOPOP:
        m_nAutoPopDelay = nTime;
        break;
    case TTDT_INITIAL:
        m_nInitialDelay = nTime;
        break;
    default:
        break;
    }
    return 0;
}

LRESULT CXTPToolTipContextToolTip::OnRelayEvent(WPARAM, LPARAM lParam)
{
    RelayEvent(reinterpret_cast<const MSG*>(lParam));
    return 0;
}

LRESULT CXTPToolTipContextToolTip::OnWindowFromPoint(WPARAM, LPARAM lParam)
{
    const POINT* pPoint = reinterpret_cast<const POINT*>(lParam);
    return pPoint != nullptr ? reinterpret_cast<LRESULT>(WindowFromPoint(*pPoint)) : 0;
}

LRESULT CXTPToolTipContextToolTip::OnSetImage(WPARAM, LPARAM lParam)
{
    // Only the pointer is kept. The icon must outlive its use here, until another image is set or
    // the window is destroyed.
    m_pImage = reinterpret_cast<CXTPImageManagerIcon*>(lParam);
    return 0;
}

// Common to WM_PAINT and WM_PRINTCLIENT. The background goes first because it covers the whole
// client area and also sets a text colour.
void CXTPToolTipContextToolTip::Paint(CDC* pDC)
{
    const CRect rc = CXTPClientRect(this);
    DrawBackground(pDC, &m_toolCurrent, rc);
    pDC->SetTextColor(m_pContext->GetTipTextColor());
    pDC->SetBkMode(TRANSPARENT);
    CXTPFontDC font(pDC, m_pContext->GetFont());
    DrawContent(pDC, &m_toolCurrent, rc);
}

void CXTPToolTipContextToolTip::OnPaint()
{
    CPaintDC dc(this);
    Paint(&dc);
}

LRESULT CXTPToolTipContextToolTip::OnPrintClient(CDC* pDC, UINT)
{
    if (pDC != nullptr)
        Paint(pDC);
    return 1;
}

BOOL CXTPToolTipContextToolTip::OnEraseBkgnd(CDC*)
{
    // Paint fills the whole client area, so erasing beforehand would only make the tip flicker.
    return TRUE;
}

LRESULT CXTPToolTipContextToolTip::OnNcHitTest(CPoint)
{
    // Windows then looks for a window of the same thread beneath the tip, so the tip does not
    // block the mouse for the tool it explains.
    return HTTRANSPARENT;
}

int CXTPToolTipContextToolTip::OnMouseActivate(CWnd*, UINT, UINT)
{
    return MA_NOACTIVATE;
}

void CXTPToolTipContextToolTip::OnMouseMove(UINT, CPoint)
{
    ShowTool(nullptr);
}

void CXTPToolTipContextToolTip::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTimerInitial) {
        // Windows timers repeat until stopped, and this one is meant to fire once.
        KillTimer(kTimerInitial);
        m_nPendingTimer = 0;
        if (!m_toolPending.IsEmpty()) {
            TOOLITEM* pTool = ToolFromPoint();
            const TOOLITEM pending = m_toolPending;
            m_toolPending = TOOLITEM();
            // The cursor may have moved on without a relayed event, so the tip appears only if the
            // tool it waited for is still under the mouse.
            if (pTool != nullptr && pTool->IsSame(pending))
                ShowTool(pTool);
        }
        return;
    }
    if (nIDEvent == kTimerAutoPop) {
        KillTimer(kTimerAutoPop);
        m_nAutoPopTimer = 0;
        // Going inactive, and not merely hiding, keeps the tip from coming back with the next
        // mouse move. It takes a TTM_ACTIVATE with a nonzero wParam to allow tips again.
        OnActivate(FALSE, 0);
        return;
    }
    CWnd::OnTimer(nIDEvent);
}

// Returns the object to an empty, inactive state and gives up the hook, so that later mouse
// messages no longer reach a tip without a window.
void CXTPToolTipContextToolTip::OnDestroy()
{
    KillTimer(kTimerInitial);
    KillTimer(kTimerAutoPop);
    m_nPendingTimer = 0;
    m_toolCurrent = TOOLITEM();
    m_toolClicked = TOOLITEM();
    m_toolPending = TOOLITEM();
    for (INT_PTR i = 0; i < m_arrTools.GetSize(); ++i)
        delete m_arrTools[i];
    m_arrTools.RemoveAll();
    m_strTitle.Empty();
    m_pImage = nullptr;
    m_bActive = FALSE;
    RemoveHook();
    CWnd::OnDestroy();
}

void CXTPToolTipContextToolTip::DrawBackground(CDC* pDC, TOOLITEM*, CRect rc)
{
    m_pContext->DrawBackground(pDC, rc);
}

CRect CXTPToolTipContextToolTip::GetContentRect(CRect rcClient) const
{
    const CRect rcMargin = m_pContext->GetMargin();
    rcClient.DeflateRect(rcMargin.left, rcMargin.top, rcMargin.right, rcMargin.bottom);
    // The margin and a scaled gap of 3 come off each side. GetFrameExtra adds the same amounts up
    // for the size, so a change to one must be made in the other.
    rcClient.DeflateRect(ScaleX(3), ScaleY(3));
    return rcClient;
}

CSize CXTPToolTipContextToolTip::GetFrameExtra() const
{
    const CRect rcMargin = m_pContext->GetMargin();
    return CSize(rcMargin.left + rcMargin.right + ScaleX(3) * 2, rcMargin.top + rcMargin.bottom + ScaleY(3) * 2);
}

int CXTPToolTipContextToolTip::GetMaxTipWidth() const
{
    const int nMaxWidth = m_pContext->GetMaxTipWidth();
    return nMaxWidth == -1 ? ::GetSystemMetrics(SM_CXSCREEN) : nMaxWidth;
}

BOOL CXTPToolTipContextToolTip::IsToolRTL(const TOOLITEM* pTool)
{
    return pTool != nullptr && IsLayoutRTL(pTool->hwnd);
}

// The full window size for a tool, or 0 by 0 when it has no text, even if a title is set. The
// steps follow DrawContent part by part.
CSize CXTPToolTipContextToolTip::GetTipSize(TOOLITEM* pTool)
{
    const CString strText = GetToolText(pTool);
    if (strText.IsEmpty())
        return CSize(0, 0);
    CClientDC dc(this);
    const int nMaxWidth = GetMaxTipWidth();
    const int nExtraX = GetFrameExtra().cx;
    const int nExtraY = GetFrameExtra().cy;

    const BOOL bTitle = !m_strTitle.IsEmpty();
    CSize szTitle(0, 0);
    if (bTitle) {
        CXTPFontDC font(&dc, m_pContext->GetBoldFont());
        CRect rcTitle(0, 0, 0, 0);
        dc.DrawText(m_strTitle, &rcTitle, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_SINGLELINE);
        // The 4 covers the title's inset of 2 on each side. Of the 20 added to its height,
        // DrawContent uses 12 above the text and the rest stays free at the bottom.
        szTitle = CSize(rcTitle.Width() + ScaleX(4), rcTitle.Height() + ScaleY(10) * 2);
    }

    const CSize szIcon = GetIconSize();
    int nIconExtra = 0;
    if (m_pImage != nullptr) {
        // An icon higher than 16 unscaled pixels stands beside the text. A smaller one shares the
        // title's line if there is a title, and otherwise goes before the text.
        if (m_pImage->GetHeight() > 16)
            nIconExtra = ScaleX(5) + szIcon.cx;
        else if (bTitle)
            szTitle.cx += ScaleX(1) + szIcon.cx;
        else
            nIconExtra = ScaleX(3) + szIcon.cx;
    }

    CXTPFontDC font(&dc, m_pContext->GetFont());
    int nRight = nMaxWidth - nExtraX;
    // The text under a title is indented by 10 and 15. At unscaled size, a maximum of 500 with a
    // frame of 6 leaves 494, so the text wraps at 469.
    if (bTitle)
        nRight = std::max(nRight, static_cast<int>(szTitle.cx)) - ScaleX(10) - ScaleX(15);
    CRect rcText(0, 0, std::max(nRight, 1), 0);
    dc.DrawText(strText, &rcText, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK);

    // The icon's width is added after wrapping, so the icon does not narrow the lines.
    CSize sz(rcText.Width() + nIconExtra, std::max(rcText.Height(), static_cast<int>(szIcon.cy)));
    if (bTitle) {
        // The wider of the two parts decides. A title part of 84 over text 100 wide gives max(84,
        // 100 + 25) = 125, to which the frame is added.
        sz.cx = std::max(static_cast<int>(szTitle.cx), static_cast<int>(sz.cx) + ScaleX(15) + ScaleX(10));
        sz.cy += szTitle.cy;
    }
    return CSize(sz.cx + nExtraX, sz.cy + nExtraY);
}

// Draws the parts in the places GetTipSize reserved. When the tool's window has a right-to-left
// layout, the icon moves to the right edge, the text is aligned right, and the indents of 10 and
// 15 change sides.
void CXTPToolTipContextToolTip::DrawContent(CDC* pDC, TOOLITEM* pTool, CRect rc)
{
    if (pDC == nullptr || pTool == nullptr || pTool->IsEmpty())
        return;
    rc = GetContentRect(rc);
    const BOOL bRTL = IsLayoutRTL(pTool->hwnd);
    const UINT nRTLFlags = bRTL ? DT_RTLREADING | DT_RIGHT : 0;
    const BOOL bTitle = !m_strTitle.IsEmpty();
    const CSize szIcon = GetIconSize();
    const BOOL bLargeIcon = m_pImage != nullptr && m_pImage->GetHeight() > 16;

    CRect rcTitle(rc.left + ScaleX(2), rc.top + ScaleY(2), rc.right - ScaleX(2), rc.bottom);
    CRect rcText = rc;
    if (m_pImage != nullptr && !bLargeIcon) {
        const CPoint pt(bRTL ? rc.right - szIcon.cx : rc.left, rc.top);
        m_pImage->Draw(pDC, pt, szIcon);
        const int nShift = (bTitle ? ScaleX(1) : ScaleX(3)) + szIcon.cx;
        // Only the line that shares its space with the small icon gives way to it: the title if
        // there is one, otherwise the text.
        CRect& rcShift = bTitle ? rcTitle : rcText;
        if (bRTL)
            rcShift.right -= nShift;
        else
            rcShift.left += nShift;
    }
    if (bTitle) {
        CXTPFontDC font(pDC, m_pContext->GetBoldFont());
        pDC->DrawText(m_strTitle, &rcTitle, DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS | nRTLFlags);
        rcText.top += pDC->GetTextExtent(m_strTitle).cy + ScaleY(12);
        rcText.left += ScaleX(bRTL ? 15 : 10);
        rcText.right -= ScaleX(bRTL ? 10 : 15);
    }
    // Drawn after the title has moved rcText down, so a large icon lines up with the text and not
    // with the title.
    if (bLargeIcon) {
        const CPoint pt(bRTL ? rcText.right - szIcon.cx : rcText.left, rcText.top);
        m_pImage->Draw(pDC, pt, szIcon);
        if (bRTL)
            rcText.right -= ScaleX(5) + szIcon.cx;
        else
            rcText.left += ScaleX(5) + szIcon.cx;
    }
    pDC->DrawText(pTool->strText, &rcText, DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK | nRTLFlags);
}
