/*
 * Lets the system paint and run a combo box, and lays a theme's frame and colours over it. A theme
 * id is looked up in a table to make the theme object, which then supplies metrics, colours and
 * drawing until it is replaced. Created and subclassed windows reach InitControl by different
 * routes, and there the edit child is attached to m_pEdit. Mouse and focus handlers keep the hot
 * and focus flags, treating combo and edit as one, and ask for a repaint when these change. The
 * theme can be null after a failed allocation, so its users check for that.
 */
#include "toolkit/propertygrid/CXTPComboBox.h"

#include <new>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CPaintDC.h"
#include "toolkit/foundation/CXTPBufferDC.h"
#include "toolkit/foundation/CXTPClientRect.h"
#include "toolkit/foundation/CXTPWindowRect.h"
#include "toolkit/propertygrid/CXTPComboBoxEditCtrl.h"
#include "toolkit/propertygrid/CXTPComboBoxTheme.h"
#include "toolkit/propertygrid/CXTPComboBoxThemeDefault.h"
#include "toolkit/propertygrid/CXTPComboBoxThemeOffice2000.h"
#include "toolkit/propertygrid/CXTPComboBoxThemeOffice2003.h"
#include "toolkit/propertygrid/CXTPComboBoxThemeOffice2013.h"
#include "toolkit/propertygrid/CXTPComboBoxThemeOfficeXPFlat.h"
#include "toolkit/propertygrid/CXTPComboBoxThemeResource.h"
#include "toolkit/propertygrid/CXTPComboBoxThemeVisualStudio.h"
#include "toolkit/propertygrid/CXTPComboBoxThemeVisualStudio2010.h"
#include "toolkit/propertygrid/CXTPComboBoxThemeVisualStudio2012.h"
#include "toolkit/propertygrid/CXTPComboBoxThemeVisualStudio2015.h"

namespace {

// The id goes unused; the parameter is there so that the function fits pfnCreate. Like the other
// makers, this returns null when memory runs out.
template <class Theme>
CXTPComboBoxTheme* Make(int /*nTheme*/)
{
    return new (std::nothrow) Theme;
}

CXTPComboBoxTheme* MakeOfficeXPFlat(int nTheme)
{
    return new (std::nothrow) CXTPComboBoxThemeOfficeXPFlat(nTheme);
}

CXTPComboBoxTheme* MakeVisualStudio2012(int nTheme)
{
    // One class serves both 2012 looks: the flag is true for Light and false for Dark.
    return new (std::nothrow)
        CXTPComboBoxThemeVisualStudio2012(nTheme == CXTPControlTheme::xtpControlThemeVisualStudio2012Light);
}

// The looks by theme id; every other id gets the frame-less base.
struct ThemeFactory
{
    int nTheme;
    CXTPComboBoxTheme* (*pfnCreate)(int nTheme);
};

const ThemeFactory kThemeFactories[] = {
    {CXTPControlTheme::xtpControlThemeDefault, &Make<CXTPComboBoxThemeDefault>},
    {CXTPControlTheme::xtpControlThemeDefault2, &Make<CXTPComboBoxThemeDefault>},
    {CXTPControlTheme::xtpControlThemeFlat, &MakeOfficeXPFlat},
    {CXTPControlTheme::xtpControlThemeUltraFlat, &MakeOfficeXPFlat},
    {CXTPControlTheme::xtpControlThemeOfficeXP, &MakeOfficeXPFlat},
    {CXTPControlTheme::xtpControlThemeOffice2000, &Make<CXTPComboBoxThemeOffice2000>},
    {CXTPControlTheme::xtpControlThemeOffice2003, &Make<CXTPComboBoxThemeOffice2003>},
    {CXTPControlTheme::xtpControlThemeResource, &Make<CXTPComboBoxThemeResource>},
    {CXTPControlTheme::xtpControlThemeVisualStudio, &Make<CXTPComboBoxThemeVisualStudio>},
    {CXTPControlTheme::xtpControlThemeVisualStudio2, &Make<CXTPComboBoxThemeVisualStudio>},
    {CXTPControlTheme::xtpControlThemeVisualStudio2010, &Make<CXTPComboBoxThemeVisualStudio2010>},
    {CXTPControlTheme::xtpControlThemeOffice2013, &Make<CXTPComboBoxThemeOffice2013>},
    {CXTPControlTheme::xtpControlThemeVisualStudio2012Light, &MakeVisualStudio2012},
    {CXTPControlTheme::xtpControlThemeVisualStudio2012Dark, &MakeVisualStudio2012},
    {CXTPControlTheme::xtpControlThemeVisualStudio2015, &Make<CXTPComboBoxThemeVisualStudio2015>},
};

CXTPComboBoxTheme* CreateComboBoxTheme(int nTheme)
{
    for (const ThemeFactory& factory : kThemeFactories) {
        if (factory.nTheme == nTheme)
            return factory.pfnCreate(nTheme);
    }
    return Make<CXTPComboBoxTheme>(nTheme);
}

BOOL IsSimple(DWORD dwStyle)
{
    // The low two bits hold one number, not separate flags: simple is 1, drop-down 2, drop-down
    // list 3. Testing the simple bit alone would also match a drop-down list.
    return (dwStyle & 3) == CBS_SIMPLE;
}

} // namespace

IMPLEMENT_DYNAMIC(CXTPComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CXTPComboBox, CComboBox)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_CTLCOLOR()
    ON_WM_CTLCOLOR_REFLECT()
    ON_CONTROL_REFLECT_EX(CBN_DROPDOWN, OnDropDown)
    ON_CONTROL_REFLECT_EX(CBN_CLOSEUP, OnCloseUp)
    ON_MESSAGE(CXTPControlTheme::kMsgSetControlTheme, OnSetControlTheme)
END_MESSAGE_MAP()

CXTPComboBox::CXTPComboBox() : m_pEdit(new CXTPComboBoxEditCtrl(this))
{
    // There is no window yet, which is why the theme setters test m_hWnd before they repaint.
    // m_pEdit likewise has no window until InitControl.
    SetTheme(CXTPControlTheme::xtpControlThemeDefault);
}

CXTPComboBox::~CXTPComboBox()
{
    // The window (and with it the edit's) goes first, while its messages
    // still reach a whole combo.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    // Theme and edit object go only after the window, since messages sent while it is destroyed
    // may still use them.
    CXTPControlTheme::Replace(m_pTheme, nullptr);
    delete m_pEdit;
}

void CXTPComboBox::TrackLeaveOf(HWND hWnd)
{
    TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, hWnd, HOVER_DEFAULT};
    ::TrackMouseEvent(&tme);
}

// Themes.

void CXTPComboBox::SetTheme(CXTPComboBoxTheme* pTheme)
{
    // The theme must not be null: unlike the overload taking an id, this one uses it at once.
    CXTPControlTheme::Replace(m_pTheme, pTheme);
    m_bUseVisualStyle = pTheme->GetThemeId() == CXTPControlTheme::xtpControlThemeDefault;
    pTheme->RefreshMetrics(this);
    if (m_hWnd != nullptr)
        Invalidate();
}

BOOL CXTPComboBox::SetTheme(int nTheme)
{
    CXTPControlTheme::Replace(m_pTheme, CreateComboBoxTheme(nTheme));
    m_bUseVisualStyle =
        nTheme == CXTPControlTheme::xtpControlThemeDefault || nTheme == CXTPControlTheme::xtpControlThemeDefault2;
    RefreshMetrics();
    if (m_hWnd != nullptr)
        Invalidate();
    // FALSE means the theme could not be allocated. The combo then has no theme and is painted by
    // the system alone.
    return m_pTheme != nullptr;
}

void CXTPComboBox::SetCustomBackColor(COLORREF clr)
{
    // The colour is kept in the theme object, so a later change of theme drops it.
    if (m_pTheme != nullptr)
        m_pTheme->m_crBack.SetCustomValue(clr);
}

void CXTPComboBox::SetCustomTextColor(COLORREF clr)
{
    if (m_pTheme != nullptr)
        m_pTheme->m_crText.SetCustomValue(clr);
}

void CXTPComboBox::RefreshMetrics()
{
    if (m_pTheme != nullptr)
        m_pTheme->RefreshMetrics(this);
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CXTPComboBox::InitControl()
{
    RefreshMetrics();
    Invalidate();
    // A drop-down list has no edit, so nothing is found and m_pEdit stays without a window. The
    // second test keeps an edit that is already attached from being subclassed again.
    HWND hEdit = ::GetDlgItem(m_hWnd, kEditID);
    if (hEdit != nullptr && m_pEdit->m_hWnd == nullptr)
        m_pEdit->SubclassWindow(hEdit);
}

BOOL CXTPComboBox::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CComboBox::PreCreateWindow(cs))
        return FALSE;
    // PreCreateWindow runs only for windows created through this class. PreSubclassWindow comes
    // before WM_CREATE is handled, when the edit does not exist yet, so the setup is left to
    // OnCreate. A combo that is attached to an existing window keeps the flag and is set up in
    // PreSubclassWindow.
    m_bInitOnSubclass = FALSE;
    return TRUE;
}

void CXTPComboBox::PreSubclassWindow()
{
    CComboBox::PreSubclassWindow();
    if (m_bInitOnSubclass)
        InitControl();
}

int CXTPComboBox::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The base call comes first because the system makes the edit while it handles WM_CREATE, and
    // InitControl looks for that edit.
    if (CComboBox::OnCreate(lpCreateStruct) == -1)
        return -1;
    InitControl();
    return 0;
}

BOOL CXTPComboBox::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP) {
        const WPARAM nKey = pMsg->wParam;
        // CB_GETEDITSEL fails on a drop-down list, so the keys of a combo without an edit take the
        // normal route.
        if (nKey != VK_TAB && nKey != VK_RETURN && nKey != VK_ESCAPE && SendMessage(CB_GETEDITSEL) != CB_ERR) {
            ::TranslateMessage(pMsg);
            ::DispatchMessageW(pMsg);
            // The message has already been dispatched; TRUE keeps the caller from handling it a
            // second time.
            return TRUE;
        }
    }
    return CComboBox::PreTranslateMessage(pMsg);
}

// Hot and focus.

void CXTPComboBox::SetHot(BOOL bHot)
{
    // Mouse moves call this over and over; without the early return each would repaint and ask for
    // tracking again.
    if (bHot == m_bHot)
        return;
    m_bHot = bHot;
    RedrawFocusChange();
    // A leave request is used up once WM_MOUSELEAVE arrives, so every change to hot makes a new
    // one.
    if (bHot)
        TrackLeaveOf(m_hWnd);
    RefreshMetrics();
}

void CXTPComboBox::RedrawFocusChange()
{
    // Both the system's styled frame and the themes' frames show hot and focus.
    if (m_hWnd != nullptr && !IsSimple(GetStyle()))
        Invalidate(FALSE);
}

void CXTPComboBox::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    // While the mouse is captured, points outside the client area arrive too, hence the test. A
    // focused combo is never made hot here.
    SetHot(CXTPClientRect(this).PtInRect(point) && !m_bFocused);
    Default();
}

void CXTPComboBox::OnMouseLeave()
{
    Default();
    POINT pt = {};
    ::GetCursorPos(&pt);
    // Moving onto the edit also counts as leaving the combo's own window. The combo then stays
    // hot, and the edit's window is watched instead.
    if (m_pEdit->m_hWnd != nullptr && CXTPWindowRect(m_pEdit->m_hWnd).PtInRect(pt)) {
        TrackLeaveOf(m_pEdit->m_hWnd);
        return;
    }
    SetHot(FALSE);
}

void CXTPComboBox::OnSetFocus(CWnd* /*pOldWnd*/)
{
    Default();
    m_bFocused = TRUE;
    m_bHot = FALSE;
    RedrawFocusChange();
}

void CXTPComboBox::OnKillFocus(CWnd* pNewWnd)
{
    Default();
    // Focus passing to the combo's own edit is not a loss, so the focused look stays.
    if (pNewWnd != nullptr && m_pEdit->m_hWnd != nullptr && pNewWnd->m_hWnd == m_pEdit->m_hWnd)
        return;
    m_bFocused = FALSE;
    RefreshMetrics();
    RedrawFocusChange();
}

void CXTPComboBox::OnSysColorChange()
{
    Default();
    RefreshMetrics();
    Invalidate();
}

// Colours and painting.

HBRUSH CXTPComboBox::GetParentBrush(CDC* pDC)
{
    // A drop-down list has no child window, so only being disabled gives it the static colours.
    HWND hChild = ::GetWindow(m_hWnd, GW_CHILD);
    const BOOL bStatic =
        !IsWindowEnabled() || (hChild != nullptr && (::GetWindowLongPtrW(hChild, GWL_STYLE) & ES_READONLY) != 0);
    HWND hParent = ::GetParent(m_hWnd);
    HBRUSH hBrush = nullptr;
    if (hParent != nullptr)
        hBrush = reinterpret_cast<HBRUSH>(::SendMessageW(hParent, bStatic ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                                                         reinterpret_cast<WPARAM>(pDC->m_hDC),
                                                         reinterpret_cast<LPARAM>(m_hWnd)));
    // Used when there is no parent or the parent returns no brush.
    return hBrush != nullptr ? hBrush : ::GetSysColorBrush(bStatic ? COLOR_BTNFACE : COLOR_WINDOW);
}

HBRUSH CXTPComboBox::ApplyThemeColors(CDC* pDC)
{
    // Callers must have checked that there is a theme. The system does not free a brush returned
    // for a colour message, so it remains the theme's.
    pDC->SetTextColor(m_pTheme->m_crText);
    pDC->SetBkColor(m_pTheme->m_crBack);
    return m_pTheme->GetBackBrush();
}

HBRUSH CXTPComboBox::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // Handles the messages the combo gets as parent of its edit and list; CtlColor handles those
    // about the combo itself, reflected back by its parent.
    if (m_pTheme != nullptr &&
        (nCtlColor == CTLCOLOR_EDIT || nCtlColor == CTLCOLOR_LISTBOX || nCtlColor == CTLCOLOR_STATIC))
        return ApplyThemeColors(pDC);
    return CComboBox::OnCtlColor(pDC, pWnd, nCtlColor);
}

HBRUSH CXTPComboBox::CtlColor(CDC* pDC, UINT nCtlColor)
{
    if (m_pTheme != nullptr && (nCtlColor == CTLCOLOR_EDIT || nCtlColor == CTLCOLOR_STATIC))
        return ApplyThemeColors(pDC);
    // Null means not handled, so the parent may choose the brush.
    return nullptr;
}

void CXTPComboBox::OnPaint()
{
    CPaintDC dc(this);
    CXTPBufferDC dcBuffer(dc);
    // The parent's background goes in first, under whatever the system and the theme then paint
    // into the same buffer.
    const CRect rc = CXTPClientRect(this);
    ::FillRect(dcBuffer.m_hDC, &rc, GetParentBrush(&dcBuffer));
    const WPARAM wParam = reinterpret_cast<WPARAM>(dcBuffer.m_hDC);
    if (IsSimple(GetStyle()) || m_bUseVisualStyle || m_pTheme == nullptr) {
        DefWindowProc(WM_PAINT, wParam, 0);
        return;
    }
    // The system paints the text first, as the theme draws only over it. If the theme declines by
    // returning FALSE, the system paints again over anything it left behind.
    DefWindowProc(WM_PAINT, wParam, 0);
    if (!m_pTheme->DrawCombo(&dcBuffer, this))
        DefWindowProc(WM_PAINT, wParam, 0);
}

BOOL CXTPComboBox::OnDropDown()
{
    Invalidate();
    // FALSE lets the notification go on to the parent, which still learns that the list opened.
    return FALSE;
}

BOOL CXTPComboBox::OnCloseUp()
{
    Invalidate();
    return FALSE;
}

LRESULT CXTPComboBox::OnSetControlTheme(WPARAM wParam, LPARAM /*lParam*/)
{
    // wParam carries the theme id; the cast picks the overload that makes the theme itself.
    SetTheme(static_cast<int>(wParam));
    return 0;
}
