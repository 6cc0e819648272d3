/*
 * Connects dialog objects to the pages that a Windows property sheet makes itself. CommonConstruct
 * fills m_psp with the template, the caption and a pointer to the object; when the sheet creates
 * the page, PropPageCallback uses that pointer to tie the new window to its object. After that the
 * sheet talks to the page through PSN_ notifications, which OnNotify turns into calls of the
 * virtual handlers, translating their answers into the codes the sheet expects.
 */
#include "platform/classlib/CPropertyPage.h"
#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CPropertySheet.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

namespace {

// The page's dialog is about to be made: attach it to its object.
UINT CALLBACK PropPageCallback(HWND, UINT message, LPPROPSHEETPAGEW pPropPage)
{
    // A nonzero return for PSPCB_CREATE lets the sheet go on making the page; zero would stop it.
    if (message == PSPCB_CREATE) {
        CObject* pObject = reinterpret_cast<CObject*>(pPropPage->lParam);
        if (pObject != nullptr && pObject->IsKindOf(RUNTIME_CLASS(CPropertyPage)))
            AfxHookWindowCreate(static_cast<CPropertyPage*>(pObject));
        return TRUE;
    }
    return 0;
}

} // namespace

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption)
{
    CommonConstruct(MAKEINTRESOURCEW(nIDTemplate), nIDCaption);
}

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption)
{
    CommonConstruct(lpszTemplateName, nIDCaption);
}

void CPropertyPage::Construct(UINT nIDTemplate, UINT nIDCaption)
{
    CommonConstruct(MAKEINTRESOURCEW(nIDTemplate), nIDCaption);
}

void CPropertyPage::CommonConstruct(LPCTSTR lpszTemplateName, UINT nIDCaption)
{
    m_lpszTemplateName = lpszTemplateName;
    // A template given by number doubles as the help ID; a named one leaves m_nIDHelp alone.
    if (IS_INTRESOURCE(lpszTemplateName))
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszTemplateName));
    m_psp = {};
    m_psp.dwSize = sizeof(m_psp);
    m_psp.dwFlags = PSP_USECALLBACK;
    m_psp.hInstance = lpszTemplateName != nullptr ? AfxFindResourceHandle(lpszTemplateName, RT_DIALOG) : nullptr;
    m_psp.pszTemplate = lpszTemplateName;
    m_psp.pfnDlgProc = AfxDlgProc;
    // Cast to CObject* first, because PropPageCallback casts the bare integer back to exactly that
    // type.
    m_psp.lParam = reinterpret_cast<LPARAM>(static_cast<CObject*>(this));
    m_psp.pfnCallback = PropPageCallback;
    if (nIDCaption != 0 && AfxLoadString(nIDCaption, m_strCaption)) {
        // This points into m_strCaption and is no copy, so the string must stay unchanged while
        // m_psp is in use.
        m_psp.pszTitle = m_strCaption;
        m_psp.dwFlags |= PSP_USETITLE;
    }
}

CPropertySheet* CPropertyPage::GetSheet() const
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr || !pParent->IsKindOf(RUNTIME_CLASS(CPropertySheet)))
        return nullptr;
    return static_cast<CPropertySheet*>(pParent);
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    // Goes by the raw parent handle, so no CPropertySheet object is needed. Before the page has a
    // window there is no parent and nothing is sent.
    HWND hWndSheet = ::GetParent(m_hWnd);
    if (hWndSheet != nullptr)
        ::SendMessageW(hWndSheet, bChanged ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam)
{
    return ::SendMessageW(::GetParent(m_hWnd), PSM_QUERYSIBLINGS, wParam, lParam);
}

BOOL CPropertyPage::OnSetActive()
{
    // The first activation already exchanged data in OnInitDialog.
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    // When the data exchange fails, the FALSE from here makes OnNotify tell the sheet to stay on
    // this page.
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

LRESULT CPropertyPage::OnWizardBack()
{
    return 0;
}

LRESULT CPropertyPage::OnWizardNext()
{
    return 0;
}

BOOL CPropertyPage::OnWizardFinish()
{
    return TRUE;
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::PreTranslateMessage(MSG*)
{
    return FALSE; // the sheet does the keyboard navigation of all pages
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    // Notifications from the page's own controls take the normal dialog route; the switch below is
    // for those the sheet sends.
    if (pNMHDR->hwndFrom != ::GetParent(m_hWnd))
        return CDialog::OnNotify(wParam, lParam, pResult);

    LRESULT lResult = 0;
    switch (pNMHDR->code) {
    case PSN_SETACTIVE:
        // 0 accepts the activation, while -1 makes the sheet try another page.
        lResult = OnSetActive() ? 0 : -1;
        break;
    case PSN_KILLACTIVE:
        // The sense is reversed here: a handler returns TRUE to allow the step, but the sheet
        // takes nonzero as a refusal. So OnKillActive returning FALSE becomes 1 and the page
        // stays. PSN_QUERYCANCEL and PSN_WIZFINISH work the same way.
        lResult = !OnKillActive();
        break;
    case PSN_APPLY:
        lResult = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        break;
    case PSN_RESET:
        OnReset();
        break;
    case PSN_QUERYCANCEL:
        lResult = !OnQueryCancel();
        break;
    case PSN_WIZNEXT:
        lResult = OnWizardNext();
        break;
    case PSN_WIZBACK:
        lResult = OnWizardBack();
        break;
    case PSN_WIZFINISH:
        lResult = !OnWizardFinish();
        break;
    default:
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
    // The sheet reads the answer from the dialog's result slot as well.
    ::SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, lResult);
    *pResult = lResult;
    return TRUE;
}
