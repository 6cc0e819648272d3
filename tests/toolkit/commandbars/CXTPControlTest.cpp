#include <gtest/gtest.h>

#include "tests/toolkit/foundation/PaintManagerTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControl.h"

TEST(CXTPControlTest, CaptionVisibilityByBarStyleAndType)
{
    struct Case
    {
        int nBarType;
        int nType;
        int nStyle;
        LPCWSTR lpszCaption;
        BOOL bVisible;
    };
    const Case cases[] = {
        { CXTPCommandBar::xtpBarTypePopup, CXTPControl::xtpControlButton, CXTPControl::xtpButtonIcon, L"", TRUE },
        { CXTPCommandBar::xtpBarTypeNormal, CXTPControl::xtpControlButton, CXTPControl::xtpButtonCaption, L"", FALSE },
        { CXTPCommandBar::xtpBarTypeNormal, CXTPControl::xtpControlButton, CXTPControl::xtpButtonCaption, L"Go", TRUE },
        { CXTPCommandBar::xtpBarTypeNormal, CXTPControl::xtpControlButton, CXTPControl::xtpButtonIcon, L"Go", FALSE },
        // Automatic: buttons without an image show their caption.
        { CXTPCommandBar::xtpBarTypeNormal, CXTPControl::xtpControlButton, CXTPControl::xtpButtonAutomatic, L"Go", TRUE },
        { CXTPCommandBar::xtpBarTypeNormal, CXTPControl::xtpControlPopup, CXTPControl::xtpButtonAutomatic, L"Go", TRUE },
        { CXTPCommandBar::xtpBarTypeNormal, CXTPControl::xtpControlEdit, CXTPControl::xtpButtonAutomatic, L"Go", FALSE },
    };
    for (const Case& c : cases) {
        CXTPCommandBar bar;
        bar.SetType(c.nBarType);
        CXTPControl* pControl = new CXTPControl;
        pControl->SetType(c.nType);
        pControl->SetStyle(c.nStyle);
        pControl->SetCaption(c.lpszCaption);
        bar.AddControl(pControl);
        pControl->InternalRelease();
        EXPECT_EQ(c.bVisible, pControl->IsCaptionVisible()) << c.nType << " " << c.nStyle;
    }
}

TEST(CXTPControlTest, TextsImagesAndStates)
{
    CXTPControl control;
    control.SetType(CXTPControl::xtpControlSplitButtonPopup);
    EXPECT_EQ(nullptr, control.GetImage(16));   // id 0: no image
    EXPECT_TRUE(control.HasDropDown());
    EXPECT_EQ(CSize(16, 16), control.GetIconSize());

    control.SetCaption(L"Save");
    control.SetCustomCaption(L"Store");
    EXPECT_STREQ(L"Store", control.GetCaption());
    control.SetShortcutTextAuto(L"Ctrl+S");
    EXPECT_STREQ(L"Ctrl+S", control.GetShortcutLabel());
    EXPECT_STREQ(L"Ctrl+S", control.GetSecondShortcutLabel());
    control.SetShortcutText(L"F2");
    control.SetCustomShortcutText(L"F3");
    EXPECT_STREQ(L"F2", control.GetShortcutLabel());
    EXPECT_STREQ(L"F3", control.GetSecondShortcutLabel());

    control.SetID(40);
    EXPECT_EQ(40, control.GetIconId());
    control.SetIconId(41);
    EXPECT_EQ(41, control.GetIconId());
    control.SetCustomIconId(42);
    EXPECT_EQ(42, control.GetIconId());

    control.SetChecked(-1);
    EXPECT_EQ(0, control.GetChecked());
    control.SetHideFlags(CXTPControl::xtpNoRoom);
    EXPECT_FALSE(control.IsVisible());
    EXPECT_TRUE(control.IsVisible(CXTPControl::xtpNoRoom));
}
