#include <gtest/gtest.h>

#include "platform/classlib/CMenu.h"
#include "tests/toolkit/commandbars/PopupTestSupport.h"
#include "toolkit/commandbars/CXTPControlOleItems.h"

namespace {

// An OLE-items placeholder whose active item offers the given verb menu.
class VerbItems : public CXTPControlOleItems
{
public:
    int m_nEntries = 1;

protected:
    BOOL FillVerbMenu(CMenu* pMenu) override
    {
        for (int i = 0; i < m_nEntries; i++) {
            HMENU hVerbs = ::CreatePopupMenu();
            ::AppendMenuW(hVerbs, MF_STRING, kFirstVerbId, L"&Edit");
            ::AppendMenuW(hVerbs, MF_STRING, kFirstVerbId + 1, L"&Open");
            ::AppendMenuW(pMenu->GetSafeHmenu(), MF_POPUP, reinterpret_cast<UINT_PTR>(hVerbs), L"Picture &Object");
        }
        return TRUE;
    }
};

int TemporaryCount(CXTPPopupBar* pMenu)
{
    int n = 0;
    for (int i = 0; i < pMenu->GetControlCount(); i++)
        n += pMenu->GetControl(i)->IsTemporary() ? 1 : 0;
    return n;
}

} // namespace

// One verb entry with a sub-menu becomes a popup after the hidden
// placeholder, once however often the menu is laid out; any other verb
// menu, or none, adds nothing.
TEST(CXTPControlOleItemsTest, VerbPopupAfterThePlaceholder)
{
    for (int nEntries : {0, 1, 2}) {
        FrameScope frame;
        CXTPPopupBar* pMenu = MakeMenu(frame.Bars(), {L"Paste"});
        auto* pItems = new VerbItems;
        pItems->m_nEntries = nEntries;
        pMenu->GetControls()->Add(pItems, CXTPControlOleItems::kFirstVerbId);
        for (int nPass = 0; nPass < 2; nPass++)
            pItems->OnCalcDynamicSize(0);
        EXPECT_FALSE(pItems->IsVisible());
        EXPECT_EQ(nEntries == 1 ? 1 : 0, TemporaryCount(pMenu)) << nEntries;
        if (nEntries == 1) {
            CXTPControl* pPopup = pMenu->GetControl(2);
            EXPECT_EQ(CXTPControl::xtpControlPopup, pPopup->GetType());
            EXPECT_STREQ(L"OLEMENUPOPUP", pPopup->GetParameter().GetString());
            EXPECT_STREQ(L"Picture &Object", pPopup->GetCaption().GetString());
            ASSERT_NE(nullptr, pPopup->GetCommandBar());
            ASSERT_EQ(2, pPopup->GetCommandBar()->GetControlCount());
            EXPECT_EQ(CXTPControlOleItems::kFirstVerbId + 1, pPopup->GetCommandBar()->GetControl(1)->GetID());
        }
        pMenu->InternalRelease();
    }
}

// A menu item 57872 is the OLE-items placeholder only under its marker text.
TEST(CXTPControlOleItemsTest, MenuMarkerMakesThePlaceholder)
{
    for (const wchar_t* pszText : {L"<<OLE VERBS GO HERE>>", L"Object"}) {
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        ::AppendMenuW(menu.GetSafeHmenu(), MF_STRING, CXTPControlOleItems::kFirstVerbId, pszText);
        CXTPCommandBar bar;
        CXTPControl* pControl = bar.GetControls()->AddMenuItem(&menu, 0);
        ASSERT_NE(nullptr, pControl);
        EXPECT_EQ(pszText[0] == L'<', pControl->IsKindOf(RUNTIME_CLASS(CXTPControlOleItems))) << pszText;
    }
}
