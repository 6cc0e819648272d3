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
        kIdFullMenus = XTP_IDC_CHECK_FULL_MENUS,
        kIdAfterDelay = XTP_IDC_CHECK_AFTERDELAY,
        kIdResetData = XTP_IDC_BUTTON_RESETDATA,
        kIdLargeIcons = XTP_IDC_CHECK_LARGEICONS,
        kIdScreenTips = XTP_IDC_CHECK_SCREENTTIPS,
        kIdShortcuts = XTP_IDC_CHECK_SHORTCUTS,
        kIdAnimation = XTP_IDC_COMBO_ANIMATION,
        kIdGroupOther = XTP_IDC_GROUP_OTHER,
        kIdGroupPersonalized = XTP_IDC_GROUP_PERSONALIZED
    };
    enum : UINT {
        kIdsConfirmResetData = XTP_IDS_CONFIRM_RESETDATA,
        kIdsFirstAnimation = XTP_IDS_ANIMATION_SYSDEF,
        kAnimationCount = 6
    };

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
