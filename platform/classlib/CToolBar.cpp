/*
 * Runs a toolbar window on the system toolbar control. LoadToolBar reads button ids and image size
 * from a resource, then goes through SetSizes, SetButtons and LoadBitmap in that order, because
 * the image size set first is what SetBitmap divides the strip by. OnUpdateCmdUI walks the buttons
 * and sends their commands through a CToolCmdUI, whose overrides turn the handler's answers into
 * messages to the control. Button state lives in the control; the object keeps the sizes, the bar
 * style and the image bitmap it owns.
 */
#include "platform/classlib/CToolBar.h"

#include <algorithm>
#include <vector>

#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/CFrameWnd.h"

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {
// The toolbar resource as it is stored.
struct TOOLBAR_RESOURCE_HEADER
{
    WORD wVersion;
    WORD wWidth;
    WORD wHeight;
    WORD wItemCount;
};

// Updates one button of a toolbar through the command routing.
class CToolCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        // The message identifies the button by command id, not by position, hence m_nID.
        HWND hWnd = m_pOther->GetSafeHwnd();
        ::SendMessageW(hWnd, TB_ENABLEBUTTON, m_nID, MAKELPARAM(bOn ? TRUE : FALSE, 0));
    }
    // The three values need two messages: 1 gives checked, 2 gives indeterminate, and 0 clears
    // both.
    void SetCheck(int nCheck) override
    {
        HWND hWnd = m_pOther->GetSafeHwnd();
        ::SendMessageW(hWnd, TB_CHECKBUTTON, m_nID, MAKELPARAM(nCheck == 1 ? TRUE : FALSE, 0));
        ::SendMessageW(hWnd, TB_INDETERMINATE, m_nID, MAKELPARAM(nCheck == 2 ? TRUE : FALSE, 0));
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    // Buttons here show images only, so text meant for a menu item with the same command is
    // dropped.
    void SetText(LPCTSTR) override {}
};
} // namespace

CToolBar::~CToolBar()
{
    // The window goes first because the control still draws from the bitmap that is deleted next.
    DestroyWindow();
    if (m_hbmImageWell != nullptr)
        ::DeleteObject(m_hbmImageWell);
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, CRect(1, 3, 1, 3), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    AfxInitCommonControls(ICC_BAR_CLASSES);
    SetBorders(rcBorders.left, rcBorders.top, rcBorders.right, rcBorders.bottom);
    // The bar keeps the CBRS_ bits; the window gets the rest. The frame's
    // layout places the bar, not the control itself.
    m_dwStyle = dwStyle & CBRS_ALL;
    DWORD dwWndStyle =
        (dwStyle & ~CBRS_ALL) | dwCtrlStyle | CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE;
    // The bar flag is not a window style, so it is translated into the control's own tooltip bit.
    if (dwStyle & CBRS_TOOLTIPS)
        dwWndStyle |= TBSTYLE_TOOLTIPS;
    if (!CWnd::Create(TOOLBARCLASSNAMEW, nullptr, dwWndStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    // The control must know the structure size before any button is added.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // Sends sizes that may have been set before there was a window; SetSizes merely stored them
    // then.
    SetSizes(m_sizeButton, m_sizeImage);
    return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    if (m_hWnd == nullptr)
        return;
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(sizeImage.cx, sizeImage.cy));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(sizeButton.cx, sizeButton.cy));
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    if (m_hWnd == nullptr || nIDCount < 0 || (nIDCount > 0 && lpIDArray == nullptr))
        return FALSE;
    // Deleting index 0 shifts the rest down, so this repeats until the bar is empty.
    while (GetCount() > 0)
        SendMessage(TB_DELETEBUTTON, 0, 0);
    int nImage = 0;
    for (int i = 0; i < nIDCount; ++i) {
        TBBUTTON button = {};
        if (lpIDArray[i] == ID_SEPARATOR) {
            button.fsStyle = TBSTYLE_SEP;
        } else {
            button.idCommand = static_cast<int>(lpIDArray[i]);
            // Separators use up no image: ids 100, ID_SEPARATOR, 101 get image 0, none, and image
            // 1.
            button.iBitmap = nImage++;
            button.fsState = TBSTATE_ENABLED;
            button.fsStyle = TBSTYLE_BUTTON;
        }
        if (!SendMessage(TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button)))
            return FALSE;
    }
    return TRUE;
}

BOOL CToolBar::LoadToolBar(LPCTSTR lpszResourceName)
{
    if (m_hWnd == nullptr || lpszResourceName == nullptr)
        return FALSE;
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_TOOLBAR);
    HRSRC hRsrc = ::FindResourceW(hInst, lpszResourceName, RT_TOOLBAR);
    if (hRsrc == nullptr)
        return FALSE;
    DWORD cbSize = ::SizeofResource(hInst, hRsrc);
    HGLOBAL hGlobal = ::LoadResource(hInst, hRsrc);
    const BYTE* pData = hGlobal != nullptr ? static_cast<const BYTE*>(::LockResource(hGlobal)) : nullptr;
    if (pData == nullptr || cbSize < sizeof(TOOLBAR_RESOURCE_HEADER))
        return FALSE;
    TOOLBAR_RESOURCE_HEADER header;
    ::CopyMemory(&header, pData, sizeof(header));
    // The ids must lie inside the resource.
    if (header.wVersion != 1 || header.wItemCount > (cbSize - sizeof(header)) / sizeof(WORD))
        return FALSE;
    std::vector<UINT> ids(header.wItemCount);
    for (WORD i = 0; i < header.wItemCount; ++i) {
        WORD wID = 0;
        ::CopyMemory(&wID, pData + sizeof(header) + i * sizeof(WORD), sizeof(WORD));
        ids[i] = wID;
    }
    // A 16 by 15 image gives a 23 by 22 button.
    SetSizes(CSize(header.wWidth + 7, header.wHeight + 7), CSize(header.wWidth, header.wHeight));
    if (!SetButtons(ids.data(), static_cast<int>(ids.size())))
        return FALSE;
    return LoadBitmap(lpszResourceName);
}

BOOL CToolBar::LoadBitmap(LPCTSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_BITMAP);
    HBITMAP hbm = static_cast<HBITMAP>(
        ::LoadImageW(hInst, lpszResourceName, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS));
    if (hbm == nullptr)
        return FALSE;
    // SetBitmap takes ownership only when it succeeds, so a refused bitmap is freed here.
    if (!SetBitmap(hbm)) {
        ::DeleteObject(hbm);
        return FALSE;
    }
    return TRUE;
}

BOOL CToolBar::SetBitmap(HBITMAP hbmImageWell)
{
    if (m_hWnd == nullptr || hbmImageWell == nullptr)
        return FALSE;
    BITMAP bm = {};
    // A zero image width would make the divisions below fail.
    if (::GetObjectW(hbmImageWell, sizeof(bm), &bm) == 0 || m_sizeImage.cx <= 0)
        return FALSE;
    TBADDBITMAP add = {nullptr, reinterpret_cast<UINT_PTR>(hbmImageWell)};
    if (m_hbmImageWell == nullptr) {
        if (SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(bm.bmWidth / m_sizeImage.cx),
                        reinterpret_cast<LPARAM>(&add)) == -1)
            return FALSE;
    } else {
        // Replacing keeps the button image indexes valid, and the old bitmap is deleted only after
        // the control has let go of it.
        TBREPLACEBITMAP replace = {nullptr, reinterpret_cast<UINT_PTR>(m_hbmImageWell), nullptr,
                                   reinterpret_cast<UINT_PTR>(hbmImageWell), bm.bmWidth / m_sizeImage.cx};
        if (!SendMessage(TB_REPLACEBITMAP, 0, reinterpret_cast<LPARAM>(&replace)))
            return FALSE;
        ::DeleteObject(m_hbmImageWell);
    }
    m_hbmImageWell = hbmImageWell;
    return TRUE;
}

int CToolBar::GetCount() const
{
    return m_hWnd != nullptr ? static_cast<int>(::SendMessageW(m_hWnd, TB_BUTTONCOUNT, 0, 0)) : 0;
}

// A missing window or a bad index also yields ID_SEPARATOR, which makes UpdateButtons skip it.
UINT CToolBar::GetItemID(int nIndex) const
{
    TBBUTTON button = {};
    if (m_hWnd == nullptr ||
        !::SendMessageW(m_hWnd, TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&button)))
        return ID_SEPARATOR;
    return (button.fsStyle & TBSTYLE_SEP) ? ID_SEPARATOR : static_cast<UINT>(button.idCommand);
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    if (m_hWnd == nullptr)
        return -1;
    return static_cast<int>(::SendMessageW(m_hWnd, TB_COMMANDTOINDEX, nIDFind, 0));
}

// Empties the rectangle first, so a failed query counts as zero size in CalcFixedLayout.
void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    ::SetRectEmpty(lpRect);
    if (m_hWnd != nullptr)
        ::SendMessageW(m_hWnd, TB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect));
}

BOOL CToolBar::GetButton(int nIndex, TBBUTTON& button) const
{
    return m_hWnd != nullptr &&
           ::SendMessageW(m_hWnd, TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&button));
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    TBBUTTON button = {};
    return GetButton(nIndex, button) ? button.fsStyle : 0;
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    TBBUTTONINFOW info = {};
    info.cbSize = sizeof(info);
    // TBIF_BYINDEX makes the control read the first parameter as a position instead of a command
    // id.
    info.dwMask = TBIF_STYLE | TBIF_BYINDEX;
    info.fsStyle = static_cast<BYTE>(nStyle);
    SendMessage(TB_SETBUTTONINFOW, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&info));
}

UINT CToolBar::GetButtonState(int nIndex) const
{
    TBBUTTON button = {};
    return GetButton(nIndex, button) ? button.fsState : 0;
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // One row (or column) of buttons inside the bar's borders.
    CSize sizeItems(0, 0);
    int nCount = GetCount();
    for (int i = 0; i < nCount; ++i) {
        CRect rect;
        GetItemRect(i, &rect);
        if (bHorz) {
            // Sizes add up along the bar and the largest counts across it: three 23 by 22 buttons
            // in a row give 69 by 22.
            sizeItems.cx += rect.Width();
            sizeItems.cy = std::max<LONG>(sizeItems.cy, rect.Height());
        } else {
            sizeItems.cy += rect.Height();
            sizeItems.cx = std::max<LONG>(sizeItems.cx, rect.Width());
        }
    }
    if (nCount == 0)
        sizeItems = m_sizeButton;
    // Insetting an empty rectangle gives negative sizes, so subtracting them adds the borders: 1
    // on the left and right makes the width -2, and 69 - (-2) = 71.
    CRect rectInside(0, 0, 0, 0);
    CalcInsideRect(rectInside, bHorz);
    CSize size(sizeItems.cx - rectInside.Width(), sizeItems.cy - rectInside.Height());
    if (bStretch) {
        if (bHorz)
            size.cx = 32767;
        else
            size.cy = 32767;
    }
    return size;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    UpdateButtons(pTarget, bDisableIfNoHndler);
}

void CToolBar::UpdateButtons(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    // One object serves the whole loop; the index and id are set anew for each button before
    // DoUpdate.
    CToolCmdUI state;
    state.m_pOther = this;
    int nCount = GetCount();
    state.m_nIndexMax = static_cast<UINT>(nCount);
    for (int i = 0; i < nCount; ++i) {
        UINT nID = GetItemID(i);
        if (nID == ID_SEPARATOR)
            continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = nID;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

void CToolBar::OnPaint()
{
    // The system control paints its buttons itself.
    Default();
}

BOOL CToolBar::OnEraseBkgnd(CDC*)
{
    // Default passes on the message being handled with its original parameters, so the CDC is not
    // needed.
    return static_cast<BOOL>(Default());
}
