#pragma once
#include <windows.h>

#include "tests/toolkit/themes/OfficeXPThemeTestSupport.h"
#include "toolkit/commandbars/CXTPControlComboBox.h"
#include "toolkit/commandbars/CXTPControlEdit.h"
#include "toolkit/foundation/CXTPImageManager.h"

// A combo box whose dropped-down state a test sets.
class TestCombo : public CXTPControlComboBox
{
public:
    void SetDropped(BOOL bDropped) { m_bPopup = bDropped; }
};

const CRect kItem(2, 10, 152, 32);

// A popup menu (no window) holding one item at kItem.
class PopupItem
{
public:
    explicit PopupItem(int nType, UINT nIconId = 0)
    {
        m_bar.SetType(kPopupBar);
        m_bar.SetPosition(kPopup);
        m_pManager = new CXTPImageManager;
        m_bar.SetImageManager(m_pManager);
        m_pControl = new TestPopupControl;
        m_pControl->SetType(nType);
        m_bar.GetControls()->Add(m_pControl, 100);
        m_pControl->SetCaption(L"");
        m_pControl->SetIconId(static_cast<int>(nIconId));
        m_pControl->SetRect(kItem);
    }

    CXTPCommandBar m_bar;
    CXTPImageManager* m_pManager;
    TestPopupControl* m_pControl;
};

// A bar (no window) of a type and position holding one control of class T
// with no caption.
template <class T>
class OneControlBar
{
public:
    OneControlBar(int nBarType, int nPosition)
    {
        m_bar.SetType(nBarType);
        m_bar.SetPosition(nPosition);
        m_pControl = new T;
        m_bar.GetControls()->Add(m_pControl, 1);
        m_pControl->SetCaption(L"");
    }

    CXTPCommandBar m_bar;
    T* m_pControl;
};

// A tool bar (no window) at a position holding one split button popup at
// rc in the given states.
class SplitButtonBar
{
public:
    SplitButtonBar(int nPosition, const CRect& rc, int nSelected, BOOL bPopuped, BOOL bPressed = FALSE)
    {
        m_bar.SetType(kToolBar);
        m_bar.SetPosition(nPosition);
        m_pSplit = new TestPopupControl;
        m_pSplit->SetType(CXTPControl::xtpControlSplitButtonPopup);
        m_bar.GetControls()->Add(m_pSplit, 1);
        m_pSplit->SetRect(rc);
        m_pSplit->SetSelectedState(nSelected);
        m_pSplit->SetPressed(bPressed);
        m_pSplit->SetPopupedState(bPopuped);
    }

    // Draws the button's back at its rectangle.
    void Draw(CXTPPaintManager& theme, ThemePicture& picture) const
    {
        theme.DrawSplitButtonBack(&picture.m_dc, m_pSplit, m_pSplit->GetRect());
    }

    CXTPCommandBar m_bar;
    TestPopupControl* m_pSplit;
};
