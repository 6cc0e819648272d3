#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CButton.h"
#include "platform/classlib/CDialog.h"
#include "platform/classlib/CScrollBar.h"
#include "toolkit/foundation/CXTPFont.h"

class CXTPPropertyPage;
class CXTPPropertyPageNavigator;

// The toolkit's property sheet: an ordinary dialog that builds its template
// in memory (a 50-byte zeroed DLGTEMPLATE block with the sheet's styles, no
// items), creates its pages as child dialogs, shows one page at a time
// through a navigator (a tab control by default), places a right-aligned row
// of standard buttons below, and speaks the system's property-sheet protocol
// (PSN_ notifications to the pages, PSM_ messages from them), so that class
// library pages work in it unchanged. Pages are created when first shown
// (the start page with the sheet); they are not owned by the sheet.
class CXTPPropertySheet : public CDialog
{
    DECLARE_DYNAMIC(CXTPPropertySheet)
public:
    enum { xtpPageBorderNone = 0, xtpPageBorderBottomLine = 1, xtpPageBorderFrame = 2 };
    enum { kSizeGripId = 1005 };

    CXTPPropertySheet();
    explicit CXTPPropertySheet(LPCTSTR lpszCaption, CWnd* pParentWnd = nullptr, UINT nSelectPage = 0);
    ~CXTPPropertySheet() override;

    // Modeless; style -1 is the default modeless style.
    virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = static_cast<DWORD>(-1), DWORD dwExStyle = 0);
    INT_PTR DoModal() override;

    void AddPage(CXTPPropertyPage* pPage) { InsertPage(-1, pPage); }
    // nIndex -1 appends.
    void InsertPage(int nIndex, CXTPPropertyPage* pPage);
    virtual BOOL SetActivePage(CXTPPropertyPage* pPage);
    virtual BOOL SetActivePage(int nPage);
    CXTPPropertyPage* GetActivePage() const;
    int GetPageIndex(CXTPPropertyPage* pPage) const;
    int GetPageCount() const { return static_cast<int>(m_arrPages.GetSize()); }
    CXTPPropertyPage* GetPage(int nIndex) const;
    void SetTitle(LPCTSTR lpszTitle);
    BOOL PressButton(int nButton);
    void EndDialog(int nResult);

    // Settings to make before the window exists.
    void SetResizable(BOOL bResizable) { m_bResizable = bResizable; }
    void SetPageBorderStyle(int nBorder) { m_nPageBorderStyle = nBorder; }
    int GetPageBorderStyle() const { return m_nPageBorderStyle; }
    // Non-empty: the window placement is restored from and saved to this
    // profile section.
    void SetPlacementSection(LPCTSTR lpszSection) { m_strPlacementSection = lpszSection; }
    // A page size in dialog units (of the start page) instead of the largest page.
    void SetPageSize(CSize szPage) { m_rcPage.SetRect(0, 0, szPage.cx, szPage.cy); }

    CXTPPropertyPageNavigator* GetNavigator() const { return m_pNavigator; }
    // Installs another navigator (before the window exists); the sheet owns it.
    void SetNavigator(CXTPPropertyPageNavigator* pNavigator);
    const CXTPFont& GetSheetFont() const { return m_font; }
    CRect GetPageRect() const { return m_rcPage; }
    INT_PTR GetButtonCount() const { return m_arrButtons.GetSize(); }
    CButton* GetButton(INT_PTR nIndex) const { return m_arrButtons[nIndex]; }
    CSize GetButtonArea() const { return m_szButton; }

    // Profile value "WindowPlacement" of a section: only a 44-byte
    // WINDOWPLACEMENT is applied.
    void LoadWindowPlacement(LPCTSTR lpszSection);
    void SaveWindowPlacement(LPCTSTR lpszSection);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    PROPSHEETHEADERW m_psh = {};

protected:
    virtual BOOL AddButton(UINT nIDText, UINT nID);
    virtual BOOL CreateButtons();
    virtual BOOL CreatePage(CXTPPropertyPage* pPage);
    virtual BOOL CreateClient();
    virtual CButton* CreateButton();

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;

    void CommonConstruct(CWnd* pParentWnd, UINT nSelectPage);
    void RecalcLayout(const CSize* pPageSize, BOOL bMove);
    void RepositionButtons(HDWP& hdwp, CSize szClient);
    void CenterSheet(CSize szClient, BOOL bMove);
    LRESULT SendPageNotify(CXTPPropertyPage* pPage, UINT nCode, LPARAM lParam = 0);
    void UpdateApplyButton();
    void DeleteButtons();
    void SelectPageByOffset(int nOffset);
    // The key's physical state (GetAsyncKeyState); tests press keys here.
    virtual BOOL IsKeyPressed(int nVirtKey) const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();

    CString m_strCaption;
    LPDLGTEMPLATE m_pTemplate = nullptr;
    CArray<CButton*, CButton*> m_arrButtons;
    CXTPPropertyPageNavigator* m_pNavigator = nullptr;
    CXTPFont m_font;
    CArray<CXTPPropertyPage*, CXTPPropertyPage*> m_arrPages;
    CXTPPropertyPage* m_pActivePage = nullptr;
    CRect m_rcPage;
    BOOL m_bManageApply = TRUE;
    BOOL m_bModeless = FALSE;
    BOOL m_bResizable = FALSE;
    CSize m_szWindow;
    CSize m_szButton;
    CScrollBar m_scSizeIcon;
    int m_nPageBorderStyle = xtpPageBorderNone;
    CString m_strPlacementSection;

    DECLARE_MESSAGE_MAP()
};
