/*
 * Declares the property sheet object, which holds the page list and the header passed to
 * PropertySheetW. Pages are kept as plain pointers and never deleted here, so a page must stay
 * alive while it is listed.
 */
#pragma once
#include <vector>
#include "platform/classlib/CWnd.h"

class CPropertyPage;
class CTabCtrl;

// A tabbed set of property pages, modal (DoModal) or modeless (Create).
class CPropertySheet : public CWnd
{
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet() { CommonConstruct(nullptr, 0); }
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    // Flags set here before Create are kept, except that Create replaces the page fields, caption,
    // instance and parent.
    PROPSHEETHEADERW m_psh = {};

    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);
    CTabCtrl* GetTabControl() const;
    // Changes just the header, so it has to be called before Create or DoModal.
    void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
    // Posted rather than sent, so a call from a page's OnSetActive is handled after the sheet has
    // finished switching pages.
    void SetWizardButtons(DWORD dwFlags) { PostMessage(PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(dwFlags)); }
    void PressButton(int nButton) { SendMessage(PSM_PRESSBUTTON, static_cast<WPARAM>(nButton)); }
    void EndDialog(int nEndID);

    virtual INT_PTR DoModal();
    // dwStyle and dwExStyle have no effect. A null pParentWnd falls back to m_pParentWnd.
    virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = static_cast<DWORD>(-1), DWORD dwExStyle = 0);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL ContinueModal() override;

    CWnd* m_pParentWnd = nullptr;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void CommonConstruct(CWnd* pParentWnd, UINT iSelectPage);
    // Fills m_psh with the pages; the handle array lives in m_hPages.
    void BuildPropPageArray();

    std::vector<CPropertyPage*> m_pages;
    std::vector<HPROPSHEETPAGE> m_hPages;
    CString m_strCaption;
};
