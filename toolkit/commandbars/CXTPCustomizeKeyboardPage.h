#pragma once
#include <windows.h>

#include "platform/classlib/CComboBox.h"
#include "platform/classlib/CListBox.h"
#include "resources/Resource.h"
#include "toolkit/commandbars/CXTPCustomizeCategoryPage.h"
#include "toolkit/commandbars/CXTPShortcutManager.h"

class CXTPControl;
class CXTPCustomizeSheet;

// The "Keyboard" page of the customize dialog: pick a category and a
// command, see its shortcut keys, type a new one in the capturing box and
// assign it (a key already bound elsewhere only after a yes), remove one,
// or reset all to the default set. Copies of a popup's controls are
// captioned "<popup> | <command>". It edits the shortcut manager's list of
// the command bars directly; saving it is the frame's business at close.
class CXTPCustomizeKeyboardPage : public CXTPCustomizeCategoryPage
{
    DECLARE_DYNAMIC(CXTPCustomizeKeyboardPage)
public:
    enum { IDD = XTP_IDD_PAGE_KEYBOARD };

    explicit CXTPCustomizeKeyboardPage(CXTPCustomizeSheet* pSheet);

    // Two shortcuts use the same keys: flags (all but FNOINVERT) and codes
    // of both keys equal.
    static BOOL IsSameChord(const DAV_SHORTCUTMANAGER_ACCEL& a, const DAV_SHORTCUTMANAGER_ACCEL& b);

    CListBox m_lboxKeys;
    CListBox m_lboxCommands;
    CComboBox m_comboCategory;
    CString m_strDesc;
    int m_nCategory = 0;
    CXTPShortcutManager::CKeyAssign m_editShortcutKey;

protected:
    CXTPShortcutManager* GetShortcutManager() const;
    CXTPControl* GetSelectedControl() const;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void FillCommands();
    void RefreshKeys();
    void UpdateButtons();

    afx_msg void OnCategoryChanged();
    afx_msg void OnCommandChanged();
    afx_msg void OnKeyChanged();
    afx_msg void OnShortcutKeyChanged();
    afx_msg void OnAssign();
    afx_msg void OnRemove();
    afx_msg void OnResetAll();

    DECLARE_MESSAGE_MAP()
};
