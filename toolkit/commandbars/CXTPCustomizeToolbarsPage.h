#pragma once
#include <windows.h>

#include "platform/classlib/CButton.h"
#include "resources/Resource.h"
#include "toolkit/commandbars/CXTPCustomizeToolbarsPageCheckListBox.h"
#include "toolkit/foundation/CXTPPropertyPage.h"

class CXTPCommandBars;
class CXTPCustomizeSheet;
class CXTPToolBar;

// The "Toolbars" page of the customize dialog: every customizable bar with
// a check box that shows or hides it (bars that cannot be closed stay
// checked), and buttons that create a custom toolbar, rename or delete
// one, or reset a built-in toolbar to the controls it was loaded with.
// Each list item's data is the bar's index in the command bars.
class CXTPCustomizeToolbarsPage : public CXTPPropertyPage
{
    DECLARE_DYNAMIC(CXTPCustomizeToolbarsPage)
public:
    enum { IDD = XTP_IDD_PAGE_TOOLBARS };

    explicit CXTPCustomizeToolbarsPage(CXTPCustomizeSheet* pSheet);

    // Lists the bars again, keeping the selected bar and the scroll position.
    void RefreshList();

    CXTPCustomizeToolbarsPageCheckListBox m_checkList;
    CButton m_btnReset;
    CButton m_btnRename;
    CButton m_btnDelete;
    CButton m_btnNew;
    CXTPCustomizeSheet* m_pSheet;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    CXTPCommandBars* GetCommandBars() const;
    // The bar of the selected item, null without one.
    CXTPToolBar* GetSelectedBar() const;
    void UpdateButtons();

    afx_msg void OnSelectionChanged();
    afx_msg void OnCheckChanged();
    afx_msg void OnNewToolbar();
    afx_msg void OnRenameToolbar();
    afx_msg void OnDeleteToolbar();
    afx_msg void OnResetToolbar();

    DECLARE_MESSAGE_MAP()
};
