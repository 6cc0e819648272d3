/*
 * Draws a push button, check box, radio button or group box through an exchangeable theme object
 * while the system button procedure keeps handling input. Messages that change the look update the
 * button's own state, let the system process them and then invalidate; painting asks the current
 * theme to draw, and the theme reads the state back through the getters. Push-like buttons keep
 * their check state here, the other kinds in the system control. Mouse, keyboard and BM_SETSTATE
 * presses can all end in the same drop-down notification to the parent.
 */
#include "toolkit/propertygrid/CXTPButton.h"

#include <new>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CPaintDC.h"
#include "toolkit/foundation/CXTPBufferDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/foundation/CXTPToolTipContext.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"
#include "toolkit/propertygrid/CXTPButtonTheme.h"
#include "toolkit/propertygrid/CXTPButtonThemeFlat.h"
#include "toolkit/propertygrid/CXTPButtonThemeOffice2000.h"
#include "toolkit/propertygrid/CXTPButtonThemeOffice2003.h"
#include "toolkit/propertygrid/CXTPButtonThemeOffice2013.h"
#include "toolkit/propertygrid/CXTPButtonThemeOfficeXP.h"
#include "toolkit/propertygrid/CXTPButtonThemeResource.h"
#include "toolkit/propertygrid/CXTPButtonThemeUltraFlat.h"
#include "toolkit/propertygrid/CXTPButtonThemeVisualStudio2012.h"
#include "toolkit/propertygrid/CXTPButtonThemeVisualStudio2015.h"

namespace {

// Gives each theme class a creator with one common signature, so that the table can hold plain
// function pointers. A failed allocation yields null instead of an exception, and SetTheme then
// returns FALSE.
template <class Theme>
CXTPButtonTheme* Make()
{
    return new (std::nothrow) Theme;
}

// Make can only call a default constructor; the light and dark looks share one class and differ in
// its argument, so each needs a creator of its own.
CXTPButtonTheme* MakeVisualStudio2012Light()
{
    return new (std::nothrow) CXTPButtonThemeVisualStudio2012(TRUE);
}

CXTPButtonTheme* MakeVisualStudio2012Dark()
{
    return new (std::nothrow) CXTPButtonThemeVisualStudio2012(FALSE);
}

// The looks by theme id; every other id gets the base look.
struct ThemeFactory
{
    int nTheme;
    CXTPButtonTheme* (*pfnCreate)();
};

const ThemeFactory kThemeFactories[] = {
    {CXTPControlTheme::xtpControlThemeFlat, &Make<CXTPButtonThemeFlat>},
    {CXTPControlTheme::xtpControlThemeUltraFlat, &Make<CXTPButtonThemeUltraFlat>},
    {CXTPControlTheme::xtpControlThemeOffice2000, &Make<CXTPButtonThemeOffice2000>},
    {CXTPControlTheme::xtpControlThemeOfficeXP, &Make<CXTPButtonThemeOfficeXP>},
    {CXTPControlTheme::xtpControlThemeOffice2003, &Make<CXTPButtonThemeOffice2003>},
    {CXTPControlTheme::xtpControlThemeResource, &Make<CXTPButtonThemeResource>},
    {CXTPControlTheme::xtpControlThemeOffice2013, &Make<CXTPButtonThemeOffice2013>},
    {CXTPControlTheme::xtpControlThemeVisualStudio2012Light, &MakeVisualStudio2012Light},
    {CXTPControlTheme::xtpControlThemeVisualStudio2012Dark, &MakeVisualStudio2012Dark},
    {CXTPControlTheme::xtpControlThemeVisualStudio2015, &Make<CXTPButtonThemeVisualStudio2015>},
};

// Searches the table from the top and takes the first row with the id. An id without a row is no
// error: it gets the plain CXTPButtonTheme.
CXTPButtonTheme* CreateButtonTheme(int nTheme)
{
    for (const ThemeFactory& factory : kThemeFactories) {
        if (factory.nTheme == nTheme)
            return factory.pfnCreate();
    }
    return Make<CXTPButtonTheme>();
}

BOOL IsVisualStyleTheme(int nTheme)
{
    return nTheme == CXTPControlTheme::xtpControlThemeDefault || nTheme == CXTPControlTheme::xtpControlThemeDefault2;
}

} // namespace

IMPLEMENT_DYNAMIC(CXTPButton, CButton)

BEGIN_MESSAGE_MAP(CXTPButton, CButton)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClientMessage)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCodeMessage)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_ENABLE()
    ON_WM_CAPTURECHANGED()
    ON_MESSAGE(BM_SETSTYLE, OnSetStyle)
    ON_MESSAGE(BM_SETCHECK, OnSetCheck)
    ON_MESSAGE(BM_SETSTATE, OnSetState)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_UPDATEUISTATE, OnUpdateUIState)
    ON_MESSAGE(CXTPControlTheme::kMsgSetControlTheme, OnSetControlTheme)
END_MESSAGE_MAP()

BEGIN_INTERFACE_MAP(CXTPButton, CButton)
    INTERFACE_PART(CXTPButton, IID_IXTPCmdTargetProvider, CmdTargetProvider)
END_INTERFACE_MAP()

CXTPButton::CXTPButton()
    : m_nBorderGap(DAVGetDpiHelper()->ScaleX(4)), m_nImageGap(DAVGetDpiHelper()->ScaleX(3)),
      m_pToolTipContext(new CXTPToolTipContext)
{
    // Runs last because the theme receives this button to refresh its metrics and may read the
    // gaps set above. There is no window yet, so nothing is invalidated.
    SetTheme(CXTPControlTheme::xtpControlThemeDefault);
}

CXTPButton::~CXTPButton()
{
    // The window goes first, while everything its messages reach still exists.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    CXTPControlTheme::Replace(m_pTheme, nullptr);
    // Passes FALSE because there is nothing left to repaint; the call only drops the image
    // reference.
    ReplaceImage(nullptr, FALSE);
    if (m_pToolTipContext != nullptr)
        m_pToolTipContext->InternalRelease();
    m_pToolTipContext = nullptr;
}

// State read by the themes.

int CXTPButton::GetPressedState() const
{
    return m_nPushedState;
}

// Mouse capture counts as hot as well, so a button held down keeps its hot look while the mouse is
// dragged outside it, although TrackHot has cleared m_bHot by then.
BOOL CXTPButton::IsHot() const
{
    return m_bHot || (m_hWnd != nullptr && ::GetCapture() == m_hWnd);
}

// The system keeps no check state for ordinary push buttons, so push-like kinds answer from
// m_nOwnCheck, which SetChecked and OnSetCheck fill.
int CXTPButton::GetCheckState() const
{
    return IsPushLike() ? m_nOwnCheck : static_cast<int>(SendMessage(BM_GETCHECK));
}

BOOL CXTPButton::IsPushLike() const
{
    const UINT nKind = GetButtonKind();
    return nKind == BS_PUSHBUTTON || nKind == BS_DEFPUSHBUTTON || nKind == BS_OWNERDRAW ||
           (GetStyle() & BS_PUSHLIKE) != 0;
}

DWORD CXTPButton::GetCaptionAlignment() const
{
    const DWORD dwStyle = GetStyle();
    // BS_CENTER is BS_LEFT and BS_RIGHT together, and BS_VCENTER is BS_TOP and BS_BOTTOM together,
    // so each serves as the mask of its direction. A check box with no alignment bits gets BS_LEFT
    // and BS_VCENTER, a push button BS_CENTER and BS_VCENTER.
    DWORD dwHorizontal = dwStyle & BS_CENTER;
    DWORD dwVertical = dwStyle & BS_VCENTER;
    if (dwHorizontal == 0)
        dwHorizontal = IsPushLike() ? BS_CENTER : BS_LEFT;
    if (dwVertical == 0)
        dwVertical = BS_VCENTER;
    return dwHorizontal | dwVertical;
}

DWORD CXTPButton::GetImagePlacement() const
{
    return m_dwImageAlignment;
}

CSize CXTPButton::GetImageExtent() const
{
    if (m_pImage == nullptr)
        return CSize(0, 0);
    const CSize szImage = m_pImage->GetExtent();
    return m_bDpiImageScaling ? DAVGetDpiHelper()->ScaleSize(szImage) : szImage;
}

BOOL CXTPButton::IsDpiImageScalingEnabled() const
{
    return m_bDpiImageScaling;
}

void CXTPButton::EnableDpiImageScaling(BOOL bEnable)
{
    m_bDpiImageScaling = bEnable;
}

CRect CXTPButton::GetFaceRect() const
{
    CRect rc(0, 0, 0, 0);
    if (m_hWnd != nullptr)
        GetClientRect(&rc);
    return rc;
}

CString CXTPButton::GetCaptionText() const
{
    CString strText;
    if (m_hWnd != nullptr)
        GetWindowText(strText);
    return strText;
}

COLORREF CXTPButton::GetOwnTextColor() const
{
    const int nTheme = m_pTheme != nullptr ? m_pTheme->GetThemeId() : -1;
    if (m_pTheme == nullptr || nTheme == CXTPControlTheme::xtpControlThemeUltraFlat ||
        nTheme == CXTPControlTheme::xtpControlThemeOffice2000 || nTheme == CXTPControlTheme::xtpControlThemeResource)
        return ::GetSysColor(COLOR_BTNTEXT);
    // This value is no real colour; it says that the button has none of its own under the current
    // theme.
    return COLORREF(-1);
}

COLORREF CXTPButton::GetFaceColor() const
{
    return ::GetSysColor(COLOR_BTNFACE);
}

CSize CXTPButton::GetGlyphSize(BOOL bCheckBox) const
{
    // The fallback is a square of 13 units scaled for the DPI. It stands whenever visual styles
    // are off, the theme does not draw with them, there is no window, or the part size query
    // fails.
    CSize size(DAVGetDpiHelper()->ScaleX(13), DAVGetDpiHelper()->ScaleY(13));
    if (!m_bUseVisualStyle || m_pTheme == nullptr || !m_pTheme->IsStyleDrawn(this) || m_hWnd == nullptr)
        return size;
    RECT rc = GetFaceRect();
    SIZE szPart = {};
    HDC hDC = ::GetDC(m_hWnd);
    if (SUCCEEDED(m_pTheme->GetVisualStyle()->GetThemePartSize(hDC, bCheckBox ? 3 : 2, 1, &rc, TS_TRUE, &szPart)))
        size = szPart;
    ::ReleaseDC(m_hWnd, hDC);
    return size;
}

// Images.

void CXTPButton::PaintImage(CDC* pDC, const CRect& rc)
{
    if (m_pImage == nullptr)
        return;
    CXTPImageManagerIconImage* pImage = &m_pImage->GetIcon();
    const BOOL bPressed = m_nPushedState != xtpPushUp;
    const BOOL bChecked = GetCheckState() != 0;
    if (!IsWindowEnabled()) {
        CXTPImageManagerIconImage& disabled = m_pImage->GetDisabledIcon(TRUE);
        // Without a disabled picture the normal one set above is drawn.
        if (!disabled.IsEmpty())
            pImage = &disabled;
    } else if (IsHot() || bPressed || bChecked) {
        // Checked wins over pressed, and pressed over hot: a checked button under the mouse shows
        // the checked picture even while it is held down.
        pImage = bChecked   ? &m_pImage->GetCheckedIcon()
                 : bPressed ? &m_pImage->GetPressedIcon()
                            : &m_pImage->GetHotIcon();
    }
    m_pImage->DrawImage(pDC, rc.TopLeft(), *pImage, rc.Size());
}

void CXTPButton::ReplaceImage(CXTPImageManagerIcon* pImage, BOOL bRedraw)
{
    if (m_pImage != nullptr)
        m_pImage->InternalRelease();
    // The pointer is stored without an AddRef, so the button takes over the caller's reference.
    // Because the old image is released first, passing the image already held needs an extra
    // reference from the caller.
    m_pImage = pImage;
    if (bRedraw && m_hWnd != nullptr)
        Invalidate();
}

// The icon and bitmap overloads end here. An empty normal image returns FALSE and leaves the
// current image alone; an empty hot image is simply not set.
BOOL CXTPButton::AssignIcon(CSize size, const CXTPImageManagerIconImage& imgNormal,
                            const CXTPImageManagerIconImage& imgHot, BOOL bRedraw)
{
    if (imgNormal.IsEmpty())
        return FALSE;
    // One zero side is enough to ignore the whole size: (16, 0) with a 32 by 32 picture gives an
    // image of 32 by 32.
    const CSize szIcon = size.cx == 0 || size.cy == 0 ? imgNormal.GetExtent() : size;
    CXTPImageManagerIcon* pImage = new CXTPImageManagerIcon(0, szIcon.cx, szIcon.cy);
    pImage->SetIcon(imgNormal);
    if (!imgHot.IsEmpty())
        pImage->SetHotIcon(imgHot);
    ReplaceImage(pImage, bRedraw);
    return TRUE;
}

BOOL CXTPButton::AssignIcon(CSize size, LPCTSTR lpszNormal, LPCTSTR lpszHot, BOOL bRedraw)
{
    CXTPImageManagerIconImage imgNormal;
    CXTPImageManagerIconImage imgHot;
    if (lpszNormal == nullptr || !imgNormal.LoadIcon(lpszNormal, size))
        return FALSE;
    // Both pictures are loaded before anything is replaced, so a hot icon that fails to load
    // leaves the button with its old image.
    if (lpszHot != nullptr && !imgHot.LoadIcon(lpszHot, size))
        return FALSE;
    return AssignIcon(size, imgNormal, imgHot, bRedraw);
}

BOOL CXTPButton::AssignIcon(CSize size, UINT nNormalID, UINT nHotID, BOOL bRedraw)
{
    // Resource ids are 16 bits wide, hence LOWORD. A hot id of 0 becomes a null name, which means
    // no hot icon.
    return AssignIcon(size, MAKEINTRESOURCEW(LOWORD(nNormalID)),
                      nHotID != 0 ? MAKEINTRESOURCEW(LOWORD(nHotID)) : static_cast<LPCTSTR>(nullptr), bRedraw);
}

// An icon handle brought to the size (the original goes); unchanged for a zero size.
static HICON SizedIcon(HICON hIcon, CSize size)
{
    if (hIcon == nullptr || size.cx == 0 || size.cy == 0)
        return hIcon;
    ICONINFO info = {};
    if (!::GetIconInfo(hIcon, &info))
        return hIcon;
    BITMAP bm = {};
    ::GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(bm), &bm);
    // An icon without a colour bitmap stacks its two masks in one bitmap, so a mask 64 rows high
    // belongs to an icon 32 rows high.
    const int cy = info.hbmColor != nullptr ? bm.bmHeight : bm.bmHeight / 2;
    // GetIconInfo creates both bitmaps for the caller, so they must be deleted here or each call
    // would leak GDI objects.
    if (info.hbmColor != nullptr)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
        ::DeleteObject(info.hbmMask);
    if (bm.bmWidth == size.cx && cy == size.cy)
        return hIcon;
    // The flag destroys the original once the copy exists, so only the returned handle may be used
    // from here on. When copying fails, the original is returned in its old size.
    HICON hSized = static_cast<HICON>(::CopyImage(hIcon, IMAGE_ICON, size.cx, size.cy, LR_COPYDELETEORG));
    return hSized != nullptr ? hSized : hIcon;
}

BOOL CXTPButton::AssignIcon(CSize size, HICON hNormal, HICON hHot, BOOL bRedraw)
{
    // Resizing can destroy the handle passed in, so the caller must not go on using its own
    // copies.
    hNormal = SizedIcon(hNormal, size);
    hHot = SizedIcon(hHot, size);
    const CXTPImageManagerIconImage imgNormal(hNormal, FALSE);
    const CXTPImageManagerIconImage imgHot(hHot, FALSE);
    return AssignIcon(size, imgNormal, imgHot, bRedraw);
}

BOOL CXTPButton::AssignBitmap(CSize size, UINT nBitmapID, BOOL bRedraw)
{
    BOOL bAlpha = FALSE;
    HBITMAP hBitmap = CXTPImageManagerIcon::LoadBitmapFromResource(MAKEINTRESOURCEW(LOWORD(nBitmapID)), &bAlpha);
    if (hBitmap == nullptr)
        return FALSE;
    CXTPImageManagerIconImage image;
    // A bitmap with an alpha channel is handed to the image as it is. Any other is first turned
    // into an icon, after which the bitmap is no longer needed and is deleted.
    if (bAlpha) {
        image.SetBitmap(hBitmap);
    } else {
        HICON hIcon = CXTPDrawHelpers::CreateIconFromBitmap(hBitmap);
        ::DeleteObject(hBitmap);
        if (hIcon == nullptr)
            return FALSE;
        image.Attach(hIcon);
    }
    return AssignIcon(size, image, CXTPImageManagerIconImage(), bRedraw);
}

// Themes.

void CXTPButton::SetTheme(CXTPButtonTheme* pTheme)
{
    CXTPControlTheme::Replace(m_pTheme, pTheme);
    m_bUseVisualStyle = pTheme->GetThemeId() == CXTPControlTheme::xtpControlThemeDefault;
    pTheme->RefreshMetrics(this);
    if (m_hWnd != nullptr)
        Invalidate();
}

BOOL CXTPButton::SetTheme(int nTheme)
{
    CXTPControlTheme::Replace(m_pTheme, CreateButtonTheme(nTheme));
    // Set before the metrics are refreshed, because GetGlyphSize reads this flag and a theme may
    // ask for the glyph size while it measures.
    m_bUseVisualStyle = IsVisualStyleTheme(nTheme);
    RefreshMetrics();
    return m_pTheme != nullptr;
}

void CXTPButton::RefreshMetrics()
{
    if (m_pTheme != nullptr)
        m_pTheme->RefreshMetrics(this);
    if (m_hWnd != nullptr)
        Invalidate();
}

// Does nothing here; OnSetText calls it once the new text is stored and before the repaint is
// requested.
void CXTPButton::OnCaptionChanged() {}

void CXTPButton::SetChecked(int nState)
{
    // For a check box or radio button the message comes back through OnSetCheck, which lets the
    // system store the state and then repaints. A push-like button needs only its own field.
    if (!IsPushLike()) {
        SendMessage(BM_SETCHECK, static_cast<WPARAM>(nState));
        return;
    }
    m_nOwnCheck = nState;
    if (m_hWnd != nullptr)
        Invalidate();
}

// Drop-down clicks.

void CXTPButton::NotifyDropDown()
{
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent != nullptr)
        ::SendMessageW(hParent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), kDropDownCode),
                       reinterpret_cast<LPARAM>(m_hWnd));
}

// The notification is sent, not posted, so the parent's handler runs to its end inside this call
// while the button shows its drop-down state. The handler may destroy the window, hence the check
// afterwards, but not this object, whose members are still written.
void CXTPButton::RunDropDown()
{
    m_nPushedState = xtpPushDropDown;
    Invalidate();
    NotifyDropDown();
    m_nPushedState = xtpPushUp;
    if (m_hWnd != nullptr)
        Invalidate();
}

// Decides for both key messages; bChar is TRUE for WM_CHAR and FALSE for WM_KEYDOWN. With
// xtpDropDownArrow, Enter is held back on WM_KEYDOWN and opens the drop-down on WM_CHAR; with
// xtpDropDownSplit, both go to the system. The range test relies on the order of the style values.
BOOL CXTPButton::IsDropDownKey(UINT nChar, BOOL bChar) const
{
    if (m_nDropDownStyle < xtpDropDownArrow || m_nDropDownStyle > xtpDropDownNoArrow)
        return FALSE;
    if (nChar == VK_SPACE)
        return TRUE;
    if (nChar != VK_RETURN)
        return FALSE;
    if (bChar)
        return m_nDropDownStyle == xtpDropDownArrow || m_nDropDownStyle == xtpDropDownArrowRight;
    return m_nDropDownStyle != xtpDropDownSplit;
}

// Painting.

void CXTPButton::DrawThroughTheme(CDC* pDC)
{
    if (m_pTheme != nullptr)
        m_pTheme->DrawButton(pDC, this);
}

void CXTPButton::PaintInto(CDC* pDC)
{
    HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    // A real group box is drawn straight into the target without buffer or background fill, so
    // that whatever lies inside its frame is not painted over.
    if (GetButtonKind() == BS_GROUPBOX && !IsPushLike()) {
        HGDIOBJ hOldFont = hFont != nullptr ? pDC->SelectObject(hFont) : nullptr;
        pDC->SetBkColor(::GetSysColor(COLOR_BTNFACE));
        pDC->SetBkMode(TRANSPARENT);
        DrawThroughTheme(pDC);
        if (hOldFont != nullptr)
            pDC->SelectObject(hOldFont);
        return;
    }
    const CRect rc = GetFaceRect();
    CXTPBufferDC dcBuffer(pDC->m_hDC, rc);
    HBRUSH hBrush = nullptr;
    HWND hParent = ::GetParent(m_hWnd);
    // The parent picks the background as it would for a system button. It receives the buffer's
    // DC, so colours it sets there apply to the theme's drawing; the brush stays the parent's and
    // is not deleted here.
    if (hParent != nullptr)
        hBrush = reinterpret_cast<HBRUSH>(::SendMessageW(
            hParent, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dcBuffer.m_hDC), reinterpret_cast<LPARAM>(m_hWnd)));
    ::FillRect(dcBuffer.m_hDC, &rc, hBrush != nullptr ? hBrush : ::GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ hOldFont = hFont != nullptr ? dcBuffer.SelectObject(hFont) : nullptr;
    dcBuffer.SetBkMode(TRANSPARENT);
    DrawThroughTheme(&dcBuffer);
    // The font belongs to the control, so it must be out of the DC before the buffer goes.
    if (hOldFont != nullptr)
        dcBuffer.SelectObject(hOldFont);
}

// Claims the background is erased without touching it. PaintInto fills the whole face of
// everything but a group box, so erasing first would only cause flicker.
BOOL CXTPButton::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

void CXTPButton::OnPaint()
{
    CPaintDC dc(this);
    PaintInto(&dc);
}

LRESULT CXTPButton::OnPrintClientMessage(WPARAM wParam, LPARAM lParam)
{
    // Only a request for the client area is drawn here, by the same path as WM_PAINT but into the
    // caller's DC.
    if ((lParam & PRF_CLIENT) == 0)
        return Default();
    PaintInto(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 1;
}

// Messages.

BOOL CXTPButton::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Metrics are renewed before the message goes on, so the repaint that follows already uses the
    // new system settings.
    if (message == WM_SETTINGCHANGE || message == WM_SYSCOLORCHANGE)
        RefreshMetrics();
    if (m_pToolTipContext != nullptr)
        m_pToolTipContext->FilterToolTipMessage(this, message, wParam, lParam);
    return CButton::OnWndMsg(message, wParam, lParam, pResult);
}

INT_PTR CXTPButton::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    if (m_strTooltip.IsEmpty())
        return -1;
    CRect rc = GetFaceRect();
    // The tool area is a little smaller than the face: with a margin of 2, a button of 100 by 30
    // answers for x from 2 to 97 and y from 2 to 27. Elsewhere, -1 means no tool.
    rc.DeflateRect(DAVGetDpiHelper()->ScaleX(2), DAVGetDpiHelper()->ScaleY(2));
    if (!rc.PtInRect(point))
        return -1;
    CXTPToolTipContext::FillInToolInfoEx(pTI, m_hWnd, rc, 1, m_strTooltip, GetCaptionText(), m_strTooltip, nullptr);
    return 1;
}

void CXTPButton::TrackHot(CPoint point)
{
    const BOOL bHot = GetFaceRect().PtInRect(point);
    // Mouse moves arrive in great numbers; only a real change of state repaints.
    if (bHot == m_bHot)
        return;
    m_bHot = bHot;
    Invalidate();
    if (bHot) {
        // A leave request is used up once WM_MOUSELEAVE is delivered, so it is made anew each time
        // the mouse enters.
        TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        ::TrackMouseEvent(&tme);
    }
}

void CXTPButton::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    if (GetButtonKind() == BS_GROUPBOX)
        return;
    Default();
    TrackHot(point);
}

void CXTPButton::OnMouseLeave()
{
    if (GetButtonKind() == BS_GROUPBOX)
        return;
    Default();
    // The face starts at (0, 0), so this point is outside it for any size and clears the hot
    // state.
    TrackHot(CPoint(-1, -1));
}

void CXTPButton::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (m_nDropDownStyle == xtpDropDownSplit) {
        CRect rcArrow = GetFaceRect();
        // The arrow zone is the border gap plus 16 scaled units at the right edge. With a gap of 4
        // and no scaling, a button 100 wide drops down for x from 80 to 99. Such a click skips the
        // system's handling, so it does not press the button.
        rcArrow.left = rcArrow.right - m_nBorderGap - DAVGetDpiHelper()->ScaleX(16);
        if (rcArrow.PtInRect(point)) {
            RunDropDown();
            return;
        }
    }
    Default();
}

void CXTPButton::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    // A drop-down key is swallowed here so that the system does not start a press of its own;
    // OnChar acts on the character that follows.
    if (!IsDropDownKey(nChar, FALSE))
        Default();
}

void CXTPButton::OnChar(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    if (IsDropDownKey(nChar, TRUE))
        RunDropDown();
    else
        Default();
}

LRESULT CXTPButton::OnGetDlgCodeMessage(WPARAM /*wParam*/, LPARAM lParam)
{
    LRESULT lResult = Default();
    const MSG* pMsg = reinterpret_cast<const MSG*>(lParam);
    // The dialog manager passes a message only when it asks about a particular key; without one,
    // the system's answer stands.
    if (pMsg == nullptr || m_nDropDownStyle < xtpDropDownArrow || m_nDropDownStyle > xtpDropDownNoArrow)
        return lResult;
    if (pMsg->message == WM_CHAR && pMsg->wParam == VK_SPACE)
        lResult |= DLGC_WANTCHARS;
    // Without this answer a dialog would use Enter for its default button and the drop-down would
    // never see the key.
    if ((m_nDropDownStyle == xtpDropDownArrow || m_nDropDownStyle == xtpDropDownArrowRight) &&
        (pMsg->message == WM_KEYDOWN || pMsg->message == WM_CHAR) && pMsg->wParam == VK_RETURN)
        lResult |= DLGC_WANTALLKEYS;
    return lResult;
}

void CXTPButton::OnSetFocus(CWnd* /*pOldWnd*/)
{
    Default();
    // The system button can draw itself while it handles the focus change, so the themed look is
    // painted over it at once instead of at the next idle moment.
    Invalidate();
    UpdateWindow();
}

void CXTPButton::OnKillFocus(CWnd* /*pNewWnd*/)
{
    Default();
    Invalidate();
    UpdateWindow();
}

void CXTPButton::OnEnable(BOOL /*bEnable*/)
{
    Invalidate();
    UpdateWindow();
}

void CXTPButton::OnCaptureChanged(CWnd* /*pWnd*/)
{
    Default();
    Invalidate();
    UpdateWindow();
}

LRESULT CXTPButton::OnSetStyle(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    const LRESULT lResult = Default();
    Invalidate();
    UpdateWindow();
    return lResult;
}

LRESULT CXTPButton::OnSetCheck(WPARAM wParam, LPARAM /*lParam*/)
{
    Default();
    // Only BST_CHECKED counts; BST_INDETERMINATE is stored as 0.
    m_nOwnCheck = wParam == BST_CHECKED;
    Invalidate();
    return 0;
}

// The system button paints directly when its state or text changes. Taking WS_VISIBLE away during
// the call suppresses that drawing, so the old system look does not flash up; callers invalidate
// afterwards.
LRESULT CXTPButton::DefWindowProcHidden(UINT message, WPARAM wParam, LPARAM lParam)
{
    const DWORD dwStyle = GetStyle();
    const BOOL bVisible = (dwStyle & WS_VISIBLE) != 0;
    if (bVisible)
        ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(dwStyle & ~WS_VISIBLE));
    const LRESULT lResult = DefWindowProc(message, wParam, lParam);
    // The style is read again rather than restored from dwStyle, so that other style bits changed
    // during the call survive.
    if (bVisible)
        ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(GetStyle() | WS_VISIBLE));
    return lResult;
}

LRESULT CXTPButton::OnSetState(WPARAM wParam, LPARAM lParam)
{
    // "Became pressed" is judged on the system's own state, so that a press
    // held down (or repeated while the mouse moves) drops down only once.
    const BOOL bWasDown = (DefWindowProc(BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
    DefWindowProcHidden(BM_SETSTATE, wParam, lParam);
    // While the parent handles the notification, presses and releases still reach the system's
    // state but must not overwrite the drop-down look; RunDropDown resets it.
    if (m_nPushedState == xtpPushDropDown)
        return 0;
    m_nPushedState = wParam != 0 ? xtpPushDown : xtpPushUp;
    Invalidate();
    if (wParam != 0 && !bWasDown && IsPushLike() &&
        (m_nDropDownStyle == xtpDropDownArrow || m_nDropDownStyle == xtpDropDownArrowRight ||
         m_nDropDownStyle == xtpDropDownNoArrow))
        RunDropDown();
    return 0;
}

LRESULT CXTPButton::OnSetText(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = DefWindowProcHidden(WM_SETTEXT, wParam, lParam);
    OnCaptionChanged();
    Invalidate();
    return lResult;
}

LRESULT CXTPButton::OnUpdateUIState(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = DefWindowProc(WM_UPDATEUISTATE, wParam, lParam);
    // Focus and mnemonic cues may have been switched on or off, and the theme has to draw them
    // anew.
    Invalidate();
    return lResult;
}

LRESULT CXTPButton::OnSetControlTheme(WPARAM wParam, LPARAM /*lParam*/)
{
    SetTheme(static_cast<int>(wParam));
    return 0;
}
