/*
 * Shows a column of commands and tabs over the frame's client area, with the active tab's page
 * window beside it. Popup records the system button and calls ShowInFrame, which creates the
 * window, hooks the frame and hides its other children; OnDestroy undoes this. Input ends in
 * SetFocusedControl, which may switch the tab, or in ExecuteCommand, which closes the view before
 * the command runs. A completed tab change calls RecalcLayout to place column and page. Painting
 * and input share the active, hot and focused pointers, which must not outlive their controls.
 */
#include "toolkit/ribbon/CXTPRibbonBackstageView.h"
#include "toolkit/ribbon/CXTPRibbonControlSystemButton.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CPropertyPage.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPKeyboardManager.h"
#include "toolkit/commandbars/CXTPMenuBar.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/commandbars/DAVCommandBarsMessages.h"
#include "toolkit/foundation/CXTPBufferDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPHookManager.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/ribbon/CXTPRibbonBackstageCommand.h"
#include "toolkit/ribbon/CXTPRibbonBackstageMenuSeparator.h"
#include "toolkit/ribbon/CXTPRibbonBackstagePaintManager.h"
#include "toolkit/ribbon/CXTPRibbonBackstageTab.h"
#include "toolkit/ribbon/CXTPRibbonBackstageViewThemeOffice2013.h"
#include "toolkit/ribbon/CXTPRibbonBackstageViewThemeResource.h"
#include "toolkit/ribbon/CXTPRibbonBackstageViewThemeVisualStudio2015.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"

IMPLEMENT_SERIAL(CXTPRibbonBackstageView, CXTPCommandBar, 42 | VERSIONABLE_SCHEMA)

BEGIN_MESSAGE_MAP(CXTPRibbonBackstageView, CXTPCommandBar)
    ON_WM_PAINT()
    ON_WM_KEYDOWN()
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_GETDLGCODE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr LPCWSTR kClassName = L"DAVRibbonBackstageView";
constexpr DWORD kViewStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
constexpr LPCWSTR kStyleSection = L"CommandBars.Ribbon.Backstage";
// The Office 2013 look with the back button and the column from the top edge.
constexpr int kThemeOffice2013Back = 17;
constexpr int kThemeOffice2013 = 12;
constexpr int kThemeVisualStudio2015 = 16;
constexpr int kThemeResource = 5;
// The back button's option flag: an entry of a ribbon menu.
constexpr DWORD kBackButtonFlags = 8;

BOOL IsEditMultiLine(HWND hWnd)
{
    // A longer class name is cut to 15 characters and so cannot equal the four letters compared
    // below; a failed call leaves the string empty and gives FALSE.
    WCHAR szClass[16] = {};
    ::GetClassNameW(hWnd, szClass, 16);
    return _wcsicmp(szClass, L"Edit") == 0 && (::GetWindowLongW(hWnd, GWL_STYLE) & ES_MULTILINE) != 0;
}

CPropertyPage* AsPropertyPage(HWND hWnd)
{
    // The permanent lookup finds only windows that already have a CWnd object. A page known just
    // by its handle yields null and gets no property page calls.
    CWnd* pWnd = hWnd != nullptr ? CWnd::FromHandlePermanent(hWnd) : nullptr;
    return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CPropertyPage)) ? static_cast<CPropertyPage*>(pWnd)
                                                                            : nullptr;
}

} // namespace

CXTPRibbonBackstageView::CXTPRibbonBackstageView()
    : m_clrPageText(::GetSysColor(COLOR_WINDOWTEXT)), m_clrPageBackground(::GetSysColor(COLOR_WINDOW))
{
    // SetTheme searches m_pControls, so the base constructor must have created it by now. It also
    // leaves a paint manager in place, which layout and painting use without a null check.
    CreateFonts();
    SetTheme(kThemeResource);
}

CXTPRibbonBackstageView::~CXTPRibbonBackstageView()
{
    // Destroyed here, while the view's own destroy handling still runs.
    if (m_hWnd != nullptr)
        DestroyWindow();
    // Freed after the window is gone, because OnDestroy calls ChangeActiveTab, whose layout still
    // reads metrics from this object.
    delete m_pBackstagePaintManager;
}

void CXTPRibbonBackstageView::CreateFonts()
{
    LOGFONT lf = {};
    ::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(lf), &lf, 0);
    // Set before either font is made, so both use ClearType whatever the system font asks for.
    lf.lfQuality = CLEARTYPE_QUALITY;
    m_fntCommand.CreateFontIndirect(&lf);

    HDC hScreen = ::GetDC(nullptr);
    const int nLogPixels = ::GetDeviceCaps(hScreen, LOGPIXELSY);
    ::ReleaseDC(nullptr, hScreen);
    // The tab font is one point larger than the command font. At 96 DPI a height of -12 is 9
    // points; 10 points give MulDiv(10, 96, 72) = 13, stored as -13 because a negative height
    // means character height, not cell height.
    const int nPoints = ::MulDiv(std::abs(lf.lfHeight), 72, nLogPixels);
    lf.lfHeight = -::MulDiv(nPoints + 1, nLogPixels, 72);
    m_fntTab.CreateFontIndirect(&lf);
}

// ---- theme and queries ------------------------------------------------------------

void CXTPRibbonBackstageView::SetTheme(int nTheme)
{
    // The pointer is cleared as well, so it does not dangle while controls are added or removed
    // below. Every branch then creates a new manager, and an unlisted theme number gets the
    // resource one.
    delete m_pBackstagePaintManager;
    m_pBackstagePaintManager = nullptr;
    CXTPControl* pBack = m_pControls->FindControl(kBackButtonId);
    if (nTheme == kThemeOffice2013Back) {
        // Choosing this theme twice must not add a second back button.
        if (pBack == nullptr) {
            auto* pTab = new CXTPRibbonBackstageTab();
            pTab->SetFlags(kBackButtonFlags);
            m_pControls->Add(pTab, kBackButtonId, nullptr, 0, FALSE);
        }
        m_pBackstagePaintManager = new CXTPRibbonBackstageViewThemeOffice2013();
    } else {
        if (pBack != nullptr) {
            // The view must not keep pointing at the removed button.
            if (m_pActiveTab == pBack)
                m_pActiveTab = nullptr;
            if (m_pHotControl == pBack)
                m_pHotControl = nullptr;
            if (m_pFocusedControl == pBack)
                m_pFocusedControl = nullptr;
            m_pControls->Remove(pBack);
        }
        // Themes 12 and 17 share a paint manager class. They differ in the back button and in the
        // layout and ribbon steps that test m_nTheme.
        if (nTheme == kThemeOffice2013)
            m_pBackstagePaintManager = new CXTPRibbonBackstageViewThemeOffice2013();
        else if (nTheme == kThemeVisualStudio2015)
            m_pBackstagePaintManager = new CXTPRibbonBackstageViewThemeVisualStudio2015();
        else
            m_pBackstagePaintManager = new CXTPRibbonBackstageViewThemeResource();
    }
    m_nTheme = nTheme;
    CXTPResourceImages* pImages = DAVGetResourceImages();
    m_clrPageText = pImages->GetImageColor(kStyleSection, L"PageText", ::GetSysColor(COLOR_WINDOWTEXT));
    m_clrPageBackground = pImages->GetImageColor(kStyleSection, L"PageBackground", ::GetSysColor(COLOR_WINDOW));
}

CWnd* CXTPRibbonBackstageView::GetActivePane() const
{
    // Null means no active tab, a tab without a page, or a page window that has since been
    // destroyed. The stored handle can go stale, so it is tested at each call.
    if (m_pActiveTab == nullptr || !m_pActiveTab->IsKindOf(RUNTIME_CLASS(CXTPRibbonBackstageTab)))
        return nullptr;
    const HWND hPane = static_cast<CXTPRibbonBackstageTab*>(m_pActiveTab)->GetControlPaneHandle();
    return hPane != nullptr && ::IsWindow(hPane) ? CWnd::FromHandle(hPane) : nullptr;
}

BOOL CXTPRibbonBackstageView::IsCommand(const CXTPControl* pControl)
{
    // Null gives FALSE, so a hit-test result or m_pFocusedControl can be passed unchecked.
    return pControl != nullptr &&
           const_cast<CXTPControl*>(pControl)->IsKindOf(RUNTIME_CLASS(CXTPRibbonBackstageCommand));
}

BOOL CXTPRibbonBackstageView::IsSeparator(const CXTPControl* pControl)
{
    return pControl != nullptr &&
           const_cast<CXTPControl*>(pControl)->IsKindOf(RUNTIME_CLASS(CXTPRibbonBackstageMenuSeparator));
}

int CXTPRibbonBackstageView::IndexOf(const CXTPControl* pControl) const
{
    for (int i = 0; i < GetControlCount(); i++) {
        if (GetControl(i) == pControl)
            return i;
    }
    // MoveFocus passes this on as its starting index when nothing is focused or active.
    return -1;
}

CXTPControl* CXTPRibbonBackstageView::HitTest(CPoint point) const
{
    return m_pControls->HitTest(point);
}

CXTPRibbonBar* CXTPRibbonBackstageView::GetRibbonBar() const
{
    // The system button's own bar comes first. Before Popup, or once OnDestroy has cleared the
    // button, the frame's menu bar is asked instead. Callers must accept null, as the menu bar
    // need not be a ribbon.
    if (m_pSystemButton != nullptr && m_pSystemButton->GetParent() != nullptr &&
        m_pSystemButton->GetParent()->IsRibbonBar())
        return static_cast<CXTPRibbonBar*>(m_pSystemButton->GetParent());
    CXTPCommandBars* pCommandBars = GetCommandBars();
    CXTPMenuBar* pMenuBar = pCommandBars != nullptr ? pCommandBars->GetMenuBar() : nullptr;
    return pMenuBar != nullptr && pMenuBar->IsRibbonBar() ? static_cast<CXTPRibbonBar*>(pMenuBar) : nullptr;
}

CWnd* CXTPRibbonBackstageView::GetSiteFrame() const
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    return pCommandBars != nullptr ? pCommandBars->GetSite() : nullptr;
}

CXTPCommandBar* CXTPRibbonBackstageView::Clone(BOOL bRecursive)
{
    auto* pClone = new CXTPRibbonBackstageView();
    pClone->Copy(this, bRecursive);
    // Runs after Copy, so a back button that came along with the copied controls is found rather
    // than added again. The constructor had put the clone on the resource theme.
    pClone->SetTheme(m_nTheme);
    return pClone;
}

// ---- showing and closing ----------------------------------------------------------

BOOL CXTPRibbonBackstageView::Popup(CXTPControl* pControl, BOOL /*bSelectFirst*/)
{
    // Only a system button can open the view, and a refusal here leaves all state untouched.
    if (pControl == nullptr || !pControl->IsKindOf(RUNTIME_CLASS(CXTPRibbonControlSystemButton)))
        return FALSE;
    auto* pButton = static_cast<CXTPRibbonControlSystemButton*>(pControl);
    CXTPCommandBar* pButtonBar = pButton->GetParent();
    // A view without command bars borrows those of the button's bar, since the frame is found
    // through them.
    if (m_pCommandBars == nullptr && pButtonBar != nullptr)
        m_pCommandBars = pButtonBar->GetCommandBars();
    CXTPCommandBars* pCommandBars = GetCommandBars();
    CWnd* pSite = GetSiteFrame();
    if (pCommandBars == nullptr || pSite == nullptr || pSite->GetSafeHwnd() == nullptr)
        return FALSE;
    CXTPRibbonBar* pRibbon = pButtonBar != nullptr && pButtonBar->IsRibbonBar()
                                 ? static_cast<CXTPRibbonBar*>(pButtonBar)
                                 : nullptr;
    CXTPPaintManager* pPaintManager = pCommandBars->GetPaintManager();

    // The ribbon is laid out without quick access before ShowInFrame, whose layout takes the
    // view's top from the ribbon's caption height. OnDestroy switches this back.
    if (m_nTheme == kThemeOffice2013Back) {
        pPaintManager->m_bBackstageShown = TRUE;
        if (pRibbon != nullptr) {
            pRibbon->ShowQuickAccess(FALSE);
            pRibbon->OnRecalcLayout();
        }
    }

    // Set before the layout runs, because GetRibbonBar looks at this button first.
    m_pSystemButton = pButton;
    pCommandBars->ClosePopups();
    // Tracking already, the button only shows itself pressed.
    m_bTracking = TRUE;
    pButton->OnSetPopup(TRUE);
    m_pHotControl = nullptr;
    m_pFocusedControl = nullptr;

    ShowInFrame();
    UpdateCommandUI();
    // SetTrackingMode returns at once when the mode does not change. With m_bTracking still TRUE
    // the next call would skip its notifications.
    m_bTracking = davTrackingNone;
    SetTrackingMode(TRUE, TRUE, FALSE);

    if (m_nTheme == kThemeOffice2013Back) {
        // The width is known only after ShowInFrame has measured the captions, so it is published
        // here and the ribbon redrawn afterwards.
        pPaintManager->m_nBackstageMenuWidth = m_nMenuWidth;
        if (pRibbon != nullptr)
            pRibbon->Redraw(nullptr, TRUE);
    }
    return TRUE;
}

void CXTPRibbonBackstageView::ShowInFrame()
{
    CWnd* pSite = GetSiteFrame();
    if (pSite == nullptr || pSite->GetSafeHwnd() == nullptr)
        return;
    // Closing destroys the window, so each showing creates it anew. It starts empty and gets its
    // size from RecalcLayout.
    if (m_hWnd == nullptr) {
        if (!CXTPDrawHelpers::RegisterWndClass(nullptr, kClassName, 0))
            return;
        if (!CreateWindowOfClass(kClassName, 0, kViewStyle, CRect(0, 0, 0, 0), pSite, 0))
            return;
    }
    // Kept so that BeforeWindowProc can recognise the frame and OnDestroy can remove the same
    // hook.
    m_hwndHookedFrame = pSite->GetSafeHwnd();
    DAVGetHookManager()->SetHook(m_hwndHookedFrame, this);
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->GetKeyboardManager()->HookKeyboard(this);

    RecalcLayout();

    // Only children that are visible and enabled are hidden and listed, so OnDestroy will not show
    // one that was hidden beforehand. The view itself and the top dock bar are passed over.
    m_arrHiddenWindows.RemoveAll();
    for (HWND hChild = ::GetWindow(m_hwndHookedFrame, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (hChild == m_hWnd || static_cast<UINT>(::GetDlgCtrlID(hChild)) == kTopDockBarId)
            continue;
        const LONG nStyle = ::GetWindowLongW(hChild, GWL_STYLE);
        if ((nStyle & WS_VISIBLE) != 0 && (nStyle & WS_DISABLED) == 0) {
            ::ShowWindow(hChild, SW_HIDE);
            m_arrHiddenWindows.Add(hChild);
        }
    }

    SetFocus();
    // Only the first default entry counts. If it is an enabled tab, SetFocusedControl opens its
    // page too.
    for (int i = 0; i < GetControlCount(); i++) {
        if (GetControl(i)->IsItemDefault()) {
            SetFocusedControl(GetControl(i));
            break;
        }
    }
}

void CXTPRibbonBackstageView::Close()
{
    SetTrackingMode(davTrackingNone, TRUE, FALSE);
}

BOOL CXTPRibbonBackstageView::SetTrackingMode(int nMode, BOOL /*bSelectFirst*/, BOOL /*bKeyboard*/)
{
    // A second Close finds the mode already at none and stops here.
    if (nMode == m_bTracking)
        return FALSE;
    // Stored before the loop, so the new mode is in place while the ribbon's controls update.
    m_bTracking = nMode;
    // The ribbon disables its other controls while the view is shown.
    if (CXTPRibbonBar* pRibbon = GetRibbonBar()) {
        for (int i = 0; i < pRibbon->GetControlCount(); i++)
            pRibbon->GetControl(i)->OnEnabledChanged();
    }
    if (m_hWnd == nullptr)
        return FALSE;
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (nMode == davTrackingNone) {
        // The frame is looked up before the window goes, since it must be told afterwards. By then
        // OnDestroy has unhooked it and shown its children again.
        CWnd* pSite = GetSiteFrame();
        DestroyWindow();
        if (pSite != nullptr && pSite->GetSafeHwnd() != nullptr)
            pSite->SendMessage(DAV_WM_UNINITCOMMANDSPOPUP, 0, reinterpret_cast<LPARAM>(this));
    }
    if (pCommandBars != nullptr)
        pCommandBars->OnTrackingModeChanged(this, nMode);
    return TRUE;
}

// ---- layout -----------------------------------------------------------------------

void CXTPRibbonBackstageView::RecalcLayout()
{
    CWnd* pSite = GetSiteFrame();
    if (m_hWnd == nullptr || pSite == nullptr || pSite->GetSafeHwnd() == nullptr)
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const BOOL bBackTheme = m_nTheme == kThemeOffice2013Back;

    // The back theme starts right under the caption, while the others also clear the tab row, the
    // frame border and one scaled pixel. At 96 DPI a caption of 30, tabs of 24 and no border give
    // 30 + 1 + 24 = 55, or 30 with the back theme. A hidden or empty ribbon gives 0.
    int nTop = 0;
    CXTPRibbonBar* pRibbon = GetRibbonBar();
    if (pRibbon != nullptr && pRibbon->GetSafeHwnd() != nullptr && pRibbon->IsWindowVisible()) {
        CRect rcRibbon;
        pRibbon->GetWindowRect(&rcRibbon);
        if (!rcRibbon.IsRectEmpty()) {
            nTop = pRibbon->GetCaptionHeight();
            if (!bBackTheme)
                nTop += pDpi->ScaleY(1) + pRibbon->GetTabsHeight() + pRibbon->GetFrameBorderTop();
        }
    }

    CRect rcClient;
    pSite->GetClientRect(&rcClient);
    // The window begins this much above nTop and is that much taller, so its bottom still meets
    // the client edge. With nTop 55 and a client height of 700 it starts at 54 and is 646 high.
    const int nOne = pDpi->ScaleY(1);
    ::SetWindowPos(m_hWnd, HWND_TOP, rcClient.left, rcClient.top + nTop - nOne, rcClient.Width(),
                   rcClient.bottom + nOne - nTop - rcClient.top, SWP_NOACTIVATE | SWP_SHOWWINDOW);

    CXTPRibbonBackstagePaintManager* pPaint = m_pBackstagePaintManager;
    const int nMargin = pPaint->GetMenuMargin();
    const int nIndent = pPaint->GetTextIndent();
    const int nImageGap = pPaint->GetImageGap();
    {
        CClientDC dc(this);
        // This is the least width, and visible entries can only widen it. Outside the back theme,
        // at 96 DPI with an indent of 15 and a margin of 6, a caption of 100 needs 100 + 6 + 15 +
        // 12 = 133.
        m_nMenuWidth = pDpi->ScaleX(132);
        for (int i = 0; i < GetControlCount(); i++) {
            CXTPControl* pControl = GetControl(i);
            if (!pControl->IsVisible())
                continue;
            CFont* pOldFont = dc.SelectObject(IsCommand(pControl) ? GetCommandFont() : GetTabFont());
            const int nText = dc.GetTextExtent(pControl->GetCaption()).cx;
            dc.SelectObject(pOldFont);
            int nWidth = bBackTheme ? nText + 26 + pDpi->ScaleY(6) + nMargin
                                    : nText + pDpi->ScaleY(6) + nIndent + 2 * nMargin;
            if (CXTPImageManagerIcon* pIcon = pControl->GetImage(16))
                nWidth += nImageGap + pDpi->ScaleX(pIcon->GetWidth());
            m_nMenuWidth = std::max(m_nMenuWidth, nWidth);
        }
    }

    const int nCommandHeight = pPaint->GetCommandHeight();
    const int nTabHeight = pPaint->GetTabHeight();
    const int nCommandGap = pPaint->GetCommandGap();
    const int nTabGap = pPaint->GetTabGap();
    const int nSeparatorHeight = pPaint->GetSeparatorHeight();
    // Holds the top of the next row. At 96 DPI with the default metrics, a first command spans 7
    // to 33 and the next row starts at 35; a tab there spans 35 to 72, and the row after it starts
    // at 73.
    int y = bBackTheme ? 0 : pDpi->ScaleY(7);
    for (int i = 0; i < GetControlCount(); i++) {
        CXTPControl* pControl = GetControl(i);
        if (!pControl->IsVisible())
            continue;
        if (IsCommand(pControl)) {
            pControl->SetRect(CRect(nMargin, y, m_nMenuWidth - nMargin, y + nCommandHeight));
            y += nCommandHeight + nCommandGap;
        } else if (IsSeparator(pControl)) {
            // At height 0 a separator adds neither a row nor a gap, and keeps its old rectangle.
            if (nSeparatorHeight > 0) {
                pControl->SetRect(CRect(0, y, m_nMenuWidth, y + nSeparatorHeight));
                y += nSeparatorHeight + nTabGap;
            }
        } else {
            const int nHeight = pControl->GetID() == kBackButtonId ? pDpi->ScaleY(48) : nTabHeight;
            pControl->SetRect(CRect(0, y, m_nMenuWidth, y + nHeight));
            y += nHeight + nTabGap;
        }
    }

    if (CWnd* pPane = GetActivePane()) {
        // The cast holds because GetActivePane returns a window only for a backstage tab.
        const auto* pTab = static_cast<CXTPRibbonBackstageTab*>(m_pActiveTab);
        const int y0 = bBackTheme ? 0 : pDpi->ScaleY(2);
        // The page fills what the column leaves but keeps its minimum size, and any excess is
        // clipped by the view. With a column of 133, a minimum of 400 and a client width of 500,
        // nRight is 533 and the page stays 400 wide.
        const int nRight = std::max(static_cast<int>(rcClient.right), m_nMenuWidth + pTab->GetControlPaneMinWidth());
        const int nBottom = std::max(y0 + pTab->GetControlPaneMinHeight(), static_cast<int>(rcClient.bottom) - nTop);
        ::SetWindowPos(pPane->GetSafeHwnd(), nullptr, m_nMenuWidth, y0, nRight - m_nMenuWidth, nBottom - y0,
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    Invalidate(FALSE);
}

// ---- tabs, focus and commands -----------------------------------------------------

void CXTPRibbonBackstageView::SetActiveTab(CXTPControl* pControl)
{
    // The page being left is asked first, and if OnKillActive refuses, the old tab stays active.
    // ChangeActiveTab does not ask.
    CWnd* pOldPane = GetActivePane();
    const HWND hOld = pOldPane != nullptr ? pOldPane->GetSafeHwnd() : nullptr;
    if (CPropertyPage* pPage = AsPropertyPage(hOld); pPage != nullptr && !pPage->OnKillActive())
        return;
    ChangeActiveTab(pControl);
}

void CXTPRibbonBackstageView::ChangeActiveTab(CXTPControl* pControl)
{
    // GetActivePane answers for the current tab, so the old page must be read before m_pActiveTab
    // changes and the new one after. A null control just sends the old page away.
    CWnd* pOldPane = GetActivePane();
    const HWND hOld = pOldPane != nullptr ? pOldPane->GetSafeHwnd() : nullptr;
    m_pActiveTab = pControl;
    CWnd* pNewPane = GetActivePane();
    const HWND hNew = pNewPane != nullptr ? pNewPane->GetSafeHwnd() : nullptr;
    if (hNew != nullptr && m_hWnd != nullptr) {
        // Windows expects WS_CHILD set and WS_POPUP cleared before a top-level window gets a
        // parent. WS_EX_CONTROLPARENT lets dialog navigation enter the page's controls.
        CWnd::ModifyStyle(hNew, WS_POPUP, WS_CHILD, 0);
        CWnd::ModifyStyleEx(hNew, 0, WS_EX_CONTROLPARENT, 0);
        ::SetParent(hNew, m_hWnd);
    }
    // Two tabs may share one page, and hiding it then would blank the tab just opened. A page that
    // is left goes back to the frame, so it is not destroyed along with the view.
    if (hOld != nullptr && hOld != hNew) {
        ::ShowWindow(hOld, SW_HIDE);
        CWnd* pSite = GetSiteFrame();
        ::SetParent(hOld, pSite != nullptr ? pSite->GetSafeHwnd() : nullptr);
    }
    if (pControl != nullptr)
        pControl->NotifySite(kTabActivated);
    if (CPropertyPage* pPage = AsPropertyPage(hNew))
        pPage->OnSetActive();
    RecalcLayout();
}

void CXTPRibbonBackstageView::SetFocusedControl(CXTPControl* pControl)
{
    // Choosing the focused entry again does not activate its page a second time.
    if (pControl == m_pFocusedControl)
        return;
    m_pFocusedControl = pControl;
    // Commands, separators and disabled entries can take the focus without changing the page. Null
    // clears the focus and leaves the page up.
    if (pControl != nullptr && pControl->GetEnabled() && !IsCommand(pControl) && !IsSeparator(pControl))
        SetActiveTab(pControl);
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CXTPRibbonBackstageView::ExecuteCommand(CXTPControl* pControl)
{
    // The reference keeps the control alive through Close, which destroys the window and notifies
    // the frame. Closing first lets the command run with the frame restored, and nothing after it
    // touches the view's own members.
    pControl->InternalAddRef();
    Close();
    pControl->OnExecute();
    pControl->InternalRelease();
}

void CXTPRibbonBackstageView::MoveFocus(int nDirection)
{
    // With nothing focused, the arrows start from the active tab. Landing on an enabled tab opens
    // its page at once through SetFocusedControl.
    const CXTPControl* pFrom = m_pFocusedControl != nullptr ? m_pFocusedControl : m_pActiveTab;
    const int nNext = m_pControls->GetNextIndex(IndexOf(pFrom), nDirection);
    if (nNext != -1)
        SetFocusedControl(GetControl(nNext));
}

// ---- messages ---------------------------------------------------------------------

BOOL CXTPRibbonBackstageView::PreTranslateMessage(MSG* pMsg)
{
    if (CXTPCommandBar::PreTranslateMessage(pMsg))
        return TRUE;
    if (IsHelpMode())
        return FALSE;
    // A multi-line edit keeps Escape for itself; here it closes the view.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_CANCEL) &&
        IsEditMultiLine(pMsg->hwnd)) {
        // A disabled child with the cancel id blocks the key. If there is no such child, the
        // command is still sent and OnCancel closes the view.
        const HWND hCancel = m_hWnd != nullptr ? ::GetDlgItem(m_hWnd, IDCANCEL) : nullptr;
        if (hCancel == nullptr || ::IsWindowEnabled(hCancel)) {
            SendMessage(WM_COMMAND, IDCANCEL, 0);
            return TRUE;
        }
    }
    // Only keyboard and mouse messages for the view or its descendants go to the dialog manager.
    // It dispatches what it accepts, so TRUE means the message is already dealt with.
    const BOOL bInput = (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) ||
                        (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST);
    if (!bInput || m_hWnd == nullptr || (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)))
        return FALSE;
    return ::IsDialogMessageW(m_hWnd, pMsg);
}

int CXTPRibbonBackstageView::OnFrameHookMessage(UINT nMessage, WPARAM wParam)
{
    switch (nMessage) {
    case WM_CLOSE:
        // The view closes, but the message is reported as not handled so that the frame can go on
        // to close as well.
        Close();
        return xtpNotHandled;
    case WM_ACTIVATEAPP:
        if (m_hWnd != nullptr)
            SetFocus();
        return xtpNotHandled;
    case WM_WINDOWPOSCHANGED:
        RecalcLayout();
        return xtpNotHandled;
    case WM_KEYDOWN: {
        CWnd* pSite = GetSiteFrame();
        // A disabled frame, as under a modal dialog, does not let Escape close the view.
        if (wParam == VK_ESCAPE && pSite != nullptr && pSite->GetSafeHwnd() != nullptr && pSite->IsWindowEnabled()) {
            Close();
            return xtpHandled;
        }
        return xtpStopRouting;
    }
    case WM_KEYUP:
    case WM_MOUSEWHEEL:
        return xtpStopRouting;
    default:
        return xtpNotHandled;
    }
}

int CXTPRibbonBackstageView::BeforeWindowProc(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& /*lParam*/,
                                              LRESULT& lResult)
{
    // Null needs its own test, because m_hwndHookedFrame is null too while nothing is hooked and
    // the two would compare equal.
    if (hWnd == nullptr || hWnd != m_hwndHookedFrame)
        return xtpNotHandled;
    lResult = 0;
    return OnFrameHookMessage(nMessage, wParam);
}

int CXTPRibbonBackstageView::OnHookMessage(HWND /*hWnd*/, UINT nMessage, WPARAM& wParam, LPARAM& /*lParam*/,
                                           LRESULT& lResult)
{
    lResult = 0;
    return OnFrameHookMessage(nMessage, wParam);
}

void CXTPRibbonBackstageView::OnPaint()
{
    CPaintDC paintDC(this);
    // Declared after paintDC, so it is destroyed first, while the paint DC it was built on still
    // exists.
    CXTPBufferDC dc(paintDC);
    m_pBackstagePaintManager->FillBackground(&dc, this);
    for (int i = 0; i < GetControlCount(); i++) {
        // Drawing one control may leave a clip region selected, which would cut off the next.
        dc.SelectClipRgn(nullptr);
        m_pBackstagePaintManager->DrawControl(&dc, this, GetControl(i));
    }
}

void CXTPRibbonBackstageView::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    switch (nChar) {
    case VK_TAB:
        // Tab leads from the column into the page. For a dialog page, WM_NEXTDLGCTL focuses the
        // first tab stop and also updates the default button, which a bare SetFocus would not.
        // Without a page the key does nothing.
        if (CWnd* pPane = GetActivePane()) {
            pPane->SetFocus();
            if (HWND hFirst = ::GetNextDlgTabItem(pPane->GetSafeHwnd(), nullptr, FALSE))
                pPane->SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hFirst), TRUE);
        }
        break;
    case VK_RETURN:
    case VK_SPACE:
        // Tabs need no key here, as they open on taking the focus.
        if (IsCommand(m_pFocusedControl) && m_pFocusedControl->GetEnabled())
            ExecuteCommand(m_pFocusedControl);
        break;
    case VK_ESCAPE:
        Close();
        break;
    case VK_UP:
    case VK_DOWN:
        if (GetControlCount() > 0)
            MoveFocus(nChar == VK_UP ? -1 : 1);
        break;
    default:
        Default();
        break;
    }
}

void CXTPRibbonBackstageView::OnCancel()
{
    Close();
}

void CXTPRibbonBackstageView::UpdateHotControl(CPoint point)
{
    CXTPControl* pControl = HitTest(point);
    // A disabled entry counts as no entry, so it never becomes hot.
    if (pControl != nullptr && !pControl->GetEnabled())
        pControl = nullptr;
    if (pControl == m_pHotControl)
        return;
    m_pHotControl = pControl;
    if (pControl != nullptr && m_hWnd != nullptr) {
        // Windows drops the request once it has sent WM_MOUSELEAVE, so it is made again whenever
        // another entry becomes hot.
        TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&tme);
    }
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CXTPRibbonBackstageView::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    Default();
    UpdateHotControl(point);
}

void CXTPRibbonBackstageView::OnMouseLeave()
{
    Default();
    // This point lies outside the laid-out rows, so the hot entry is cleared.
    UpdateHotControl(CPoint(-1, -1));
}

void CXTPRibbonBackstageView::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    Default();
    // Takes the focus back from a control on the page, so that OnKeyDown receives the arrows and
    // Return.
    SetFocus();
    CXTPControl* pControl = HitTest(point);
    // Tested ahead of SetFocusedControl, which would treat the back button as an ordinary tab and
    // switch to it.
    if (pControl != nullptr && pControl->GetID() == kBackButtonId) {
        Close();
        return;
    }
    if (pControl != nullptr && !pControl->GetEnabled())
        pControl = nullptr;
    SetFocusedControl(pControl);
}

void CXTPRibbonBackstageView::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    Default();
    CXTPControl* pControl = HitTest(point);
    if (pControl == nullptr || IsSeparator(pControl))
        return;
    // The press has set m_pFocusedControl, so pressing on one command and releasing on another
    // runs neither.
    if (IsCommand(pControl) && pControl->GetEnabled() && pControl == m_pFocusedControl)
        ExecuteCommand(pControl);
}

UINT CXTPRibbonBackstageView::OnGetDlgCode()
{
    // Without this, IsDialogMessageW would take Tab, Return, Escape and the arrows before
    // OnKeyDown saw them.
    return DLGC_WANTALLKEYS;
}

void CXTPRibbonBackstageView::OnDestroy()
{
    // Set here as well, because the window can go without SetTrackingMode, for example from the
    // destructor.
    m_bTracking = davTrackingNone;
    if (m_hwndHookedFrame != nullptr) {
        // Unhooked before the windows reappear, so that frame messages from the steps below do not
        // come back to this view.
        DAVGetHookManager()->Remove(m_hwndHookedFrame, this);
        m_hwndHookedFrame = nullptr;
    }
    for (INT_PTR i = 0; i < m_arrHiddenWindows.GetSize(); i++) {
        // A child may have been destroyed while the view was up. The rest are shown without being
        // activated.
        if (::IsWindow(m_arrHiddenWindows[i]))
            ::ShowWindow(m_arrHiddenWindows[i], SW_SHOWNOACTIVATE);
    }
    m_arrHiddenWindows.RemoveAll();
    // The page goes back to the frame even when it refuses to lose
    // activation: it would otherwise be destroyed with the view.
    ChangeActiveTab(nullptr);

    // Both are fetched while m_pSystemButton is still set, because GetRibbonBar starts from it and
    // the steps after the base handler need them.
    CXTPRibbonBar* pRibbon = GetRibbonBar();
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (m_pSystemButton != nullptr) {
        m_pSystemButton->OnSetPopup(FALSE);
        if (CXTPCommandBar* pButtonBar = m_pSystemButton->GetParent())
            pButtonBar->Redraw(nullptr, FALSE);
        if (pCommandBars != nullptr)
            pCommandBars->RecalcFrameLayout(FALSE);
    }
    if (pCommandBars != nullptr)
        pCommandBars->GetKeyboardManager()->UnhookKeyboard(this);
    m_pSystemButton = nullptr;
    CXTPCommandBar::OnDestroy();

    // Reverses what Popup did for this theme. When the view is closed through SetTrackingMode,
    // this is finished before the frame gets its message, as DestroyWindow returns only after this
    // handler.
    if (m_nTheme == kThemeOffice2013Back) {
        if (pRibbon != nullptr) {
            pRibbon->ShowQuickAccess(TRUE);
            pRibbon->OnRecalcLayout();
        }
        if (pCommandBars != nullptr) {
            pCommandBars->GetPaintManager()->m_bBackstageShown = FALSE;
            pCommandBars->GetPaintManager()->m_nBackstageMenuWidth = 0;
        }
    }
}
