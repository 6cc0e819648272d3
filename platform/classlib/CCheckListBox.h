#pragma once
#include "platform/classlib/CListBox.h"

// Sent to the parent (WM_COMMAND) when the user changed an item's check.
#ifndef CLBN_CHKCHANGE
#define CLBN_CHKCHANGE 40
#endif

// An owner-drawn list box (fixed height, with strings) whose items carry a
// check box. Each item's data is a record of its check, its enabled state
// and the caller's own data; LB_GETITEMDATA and LB_SETITEMDATA still read
// and write the caller's data. A click on an item's box (or Space on the
// selected item) toggles it and sends CLBN_CHKCHANGE to the parent.
class CCheckListBox : public CListBox
{
    DECLARE_DYNAMIC(CCheckListBox)
public:
    CCheckListBox() = default;
    ~CCheckListBox() override;

    void SetCheck(int nIndex, int nCheck);
    int GetCheck(int nIndex) const;
    void Enable(int nIndex, BOOL bEnabled = TRUE);
    BOOL IsEnabled(int nIndex) const;

    // Draws the box at the left, then the text.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    struct CHECK_DATA
    {
        int nCheck = 0;
        BOOL bEnabled = TRUE;
        DWORD_PTR dwUserData = 0;
    };

    // The size of one check box.
    virtual CSize GetCheckSize() const { return CSize(13, 13); }
    virtual void DrawCheckBox(CDC* pDC, const CRect& rcBox, int nCheck);
    virtual void DrawItemText(CDC* pDC, LPDRAWITEMSTRUCT lpDrawItemStruct, CRect rcText);
    // The check-box part of an item, in client coordinates.
    CRect GetCheckRect(int nIndex) const;
    CRect CheckRectIn(const CRect& rcItem) const;
    CHECK_DATA* GetCheckData(int nIndex) const;
    void ToggleCheck(int nIndex);
    // Repaints one item (its state changed).
    void InvalidateItem(int nIndex);
    void FreeAllCheckData();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
