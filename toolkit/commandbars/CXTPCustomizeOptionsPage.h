#pragma once
#include <windows.h>

#include "platform/classlib/CComboBox.h"
#include "resources/Resource.h"
#include "toolkit/commandbars/CXTPGroupLine.h"
#include "toolkit/foundation/CXTPPropertyPage.h"

class CXTPCommandBars;
class CXTPCustomizeSheet;

// The "Options" page of the customize dialog: check boxes and a combo box
// over six settings of the command bars' options. It works on copies taken
// when it is made and writes each setting through at the click, so the
// sheet's Close keeps every change.
class CXTPCustomizeOptionsPage : public CXTPPropertyPage
{
    DECLARE_DYNAMIC(CXTPCustomizeOptionsPage)
public:
    enum { IDD = XTP_IDD_PAGE_OPTIONS };
    enum {
        kIdFullMenus = 100,
        kIdAfterDelay = 101,
        kIdResetData = 102,
        kIdLargeIcons = 103,
        kIdScreenTips = 104,
        kIdShortcuts = 105,
        kIdAnimation = 106,
        kIdGroupOther = 107,
        kIdGroupPersonalized = 108
    };
    enum : UINT { kIdsConfirmResetData = 9170, kIdsFirstAnimation = 9179, kAnimationCount = 6 };

    explicit CXTPCustomizeOptionsPage(CXTPCustomizeSheet* pSheet);

    BOOL m_bAlwaysShowFullMenus;
    BOOL m_bShowFullAfterDelay;
    BOOL m_bLargeIcons;
    BOOL m_bToolBarScreenTips;
    BOOL m_bToolBarAccelTips;
    CComboBox m_comboAnimation;
    CXTPGroupLine m_wndPersonalized;
    CXTPGroupLine m_wndOther;
    int m_nAnimationType;
    CXTPCustomizeSheet* m_pSheet;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    CXTPCommandBars* GetCommandBars() const;

    afx_msg void OnCheckFullMenus();
    afx_msg void OnCheckAfterDelay();
    afx_msg void OnCheckLargeIcons();
    afx_msg void OnCheckScreenTips();
    afx_msg void OnCheckShortcuts();
    afx_msg void OnAnimationChanged();
    afx_msg void OnResetData();

    DECLARE_MESSAGE_MAP()
};
