#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/toolkit/commandbars/PopupTestSupport.h"
#include "toolkit/commandbars/CXTPControlWorkspaceActions.h"
#include "toolkit/commandbars/IXTPTabClientWorkspaceCommands.h"

namespace {

// Stands in for the MDI tab client: it subclasses the MDI client and
// allows the commands of its set.
class FakeTabClient : public CWnd, public IXTPTabClientWorkspaceCommands
{
public:
    BOOL IsWorkspaceCommandEnabled(UINT nID, CXTPTabManagerItem** /*ppItem*/) const override
    {
        m_asked.push_back(nID);
        return m_enabled.count(nID) != 0;
    }
    std::set<UINT> m_enabled;
    mutable std::vector<UINT> m_asked;
};

std::vector<int> ItemIds(CXTPPopupBar* pMenu)
{
    std::vector<int> ids;
    for (int i = 0; i < pMenu->GetControlCount(); i++)
        if (pMenu->GetControl(i)->IsTemporary())
            ids.push_back(pMenu->GetControl(i)->GetID());
    return ids;
}

} // namespace

// The allowed commands follow the placeholder in the order 9157, 9158,
// 9155, 9156, the first taking its begin-group mark; without a tab client
// the placeholder shows instead.
TEST(CXTPControlWorkspaceActionsTest, AllowedCommandsInTheirOrder)
{
    struct Case
    {
        std::set<UINT> enabled;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {{}, {}},
        {{9155, 9156, 9157, 9158}, {9157, 9158, 9155, 9156}},
        {{9156, 9158}, {9158, 9156}},
    };
    for (const Case& c : cases) {
        FrameScope frame;
        CXTPPopupBar* pMenu = MakeMenu(frame.Bars(), {L"Close"});
        CXTPControl* pActions = pMenu->GetControls()->Add(CXTPControl::xtpControlButton, 35002);
        ASSERT_TRUE(pActions->IsKindOf(RUNTIME_CLASS(CXTPControlWorkspaceActions)));
        pActions->SetBeginGroup(TRUE);
        pActions->OnCalcDynamicSize(0);
        EXPECT_TRUE(pActions->IsVisible());
        EXPECT_TRUE(ItemIds(pMenu).empty());

        FakeTabClient client;
        ASSERT_TRUE(client.SubclassWindow(frame->m_hWndMDIClient));
        client.m_enabled = c.enabled;
        for (int nPass = 0; nPass < 2; nPass++)
            pActions->OnCalcDynamicSize(0);
        EXPECT_FALSE(pActions->IsVisible());
        EXPECT_EQ(c.ids, ItemIds(pMenu));
        for (size_t i = 0; i < c.ids.size(); i++)
            EXPECT_EQ(i == 0, pMenu->GetControl(2 + static_cast<int>(i))->GetBeginGroup()) << i;
        EXPECT_EQ((std::vector<UINT>{9157, 9158, 9155, 9156}),
                  std::vector<UINT>(client.m_asked.begin(), client.m_asked.begin() + 4));
        client.UnsubclassWindow();
        pMenu->InternalRelease();
    }
}

// The icons of commands 9157 and 9158 come from one 32 x 16 strip,
// bitmap 9104, on the green mask colour.
TEST(CXTPControlWorkspaceActionsTest, GroupCommandIconsBitmap)
{
    HBITMAP hBitmap = ::LoadBitmapW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(9104));
    ASSERT_NE(nullptr, hBitmap);
    BITMAP bm = {};
    ::GetObjectW(hBitmap, sizeof(bm), &bm);
    EXPECT_EQ(32, bm.bmWidth);
    EXPECT_EQ(16, bm.bmHeight);
    HDC hDC = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    EXPECT_EQ(RGB(0, 255, 0), ::GetPixel(hDC, 0, 0));
    EXPECT_EQ(RGB(0, 0, 0), ::GetPixel(hDC, 1, 1));
    EXPECT_EQ(RGB(0, 0, 0), ::GetPixel(hDC, 17, 1));
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    ::DeleteObject(hBitmap);
}
