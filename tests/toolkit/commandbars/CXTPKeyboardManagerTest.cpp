/*
 * Exercises the shared keyboard manager first with fake hook clients that log who was asked, then
 * with real key input against an open menu. A client's answer travels back through
 * ProcessKeyboardHooks as a swallowed or passed-on key. The manager is the same object for the
 * tests here, so a test must leave it unhooked: the first one expects no hook when it starts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/toolkit/commandbars/PopupTestSupport.h"

namespace {

// A hook client that answers a fixed value and records who was asked.
class Client : public CXTPHookManagerHookAble
{
public:
    Client(int nAnswer, int nName, std::vector<int>& order) : m_nAnswer(nAnswer), m_nName(nName), m_order(order) {}
    int OnHookMessage(HWND, UINT, WPARAM&, LPARAM&, LRESULT&) override
    {
        m_order.push_back(m_nName);
        return m_nAnswer;
    }

private:
    int m_nAnswer;
    int m_nName;
    // Refers to the test's own log, which must outlive the client.
    std::vector<int>& m_order;
};

} // namespace

TEST(CXTPKeyboardManagerTest, HooksLiveWhileObjectsAreHooked)
{
    CXTPKeyboardManager* pManager = DAVGetKeyboardManager();
    std::vector<int> order;
    Client a(0, 1, order);
    Client b(0, 2, order);
    EXPECT_FALSE(pManager->IsKeyboardHooked());
    pManager->HookKeyboard(&a);
    pManager->HookKeyboard(&b);
    // Hooking the same client again adds no second entry: the count stays 2, and one unhook is
    // enough to remove it.
    pManager->HookKeyboard(&a);
    EXPECT_TRUE(pManager->IsKeyboardHooked());
    EXPECT_EQ(2, pManager->GetHookCount());
    pManager->UnhookKeyboard(&a);
    EXPECT_TRUE(pManager->IsKeyboardHooked());
    pManager->UnhookKeyboard(&b);
    EXPECT_FALSE(pManager->IsKeyboardHooked());
    EXPECT_EQ(0, pManager->GetHookCount());
}

// The newest client is asked first; the first answer that is not 0 decides.
TEST(CXTPKeyboardManagerTest, NewestClientDecidesAndSilenceSwallows)
{
    struct Case
    {
        int nOlder;
        int nNewer;
        BOOL bSwallowed;
        std::vector<int> asked;
    };
    // An answer of 1 swallows the key and 2 lets it through. For {2, 0} the newer client is
    // silent, so the older one's 2 decides.
    const Case cases[] = {
        {0, 0, TRUE, {2, 1}}, {0, 1, TRUE, {2}}, {1, 2, FALSE, {2}}, {2, 0, FALSE, {2, 1}}, {1, 0, TRUE, {2, 1}},
    };
    CXTPKeyboardManager* pManager = DAVGetKeyboardManager();
    for (const Case& c : cases) {
        std::vector<int> order;
        Client older(c.nOlder, 1, order);
        Client newer(c.nNewer, 2, order);
        pManager->HookKeyboard(&older);
        pManager->HookKeyboard(&newer);
        EXPECT_EQ(c.bSwallowed, pManager->ProcessKeyboardHooks(WM_KEYDOWN, VK_DOWN, 0)) << c.nOlder << c.nNewer;
        EXPECT_EQ(c.asked, order);
        pManager->UnhookKeyboard(&newer);
        pManager->UnhookKeyboard(&older);
    }
}

// Every key-down of the thread reaches the tracked bar through the hook.
TEST(CXTPKeyboardManagerTest, KeysFromTheInputQueueReachTheTrackedMenu)
{
    FrameScope frame;
    ShowForeground(frame.Get());
    CXTPPopupBar* pPopup = MakeMenu(frame.Bars(), {L"One", L"Two", L"Three"});
    ASSERT_TRUE(pPopup->Popup(50, 50, nullptr));
    EXPECT_EQ(-1, pPopup->GetSelectedIndex());
    SendKey(VK_DOWN);
    SendKey(VK_DOWN);
    PumpPending();
    // The selection goes from -1 to 0 with the first Down and to 1 with the second.
    EXPECT_EQ(1, pPopup->GetSelectedIndex());
    SendKey(VK_ESCAPE);
    PumpPending();
    EXPECT_EQ(CXTPCommandBar::davTrackingNone, pPopup->GetTrackingMode());
    EXPECT_EQ(nullptr, pPopup->GetSafeHwnd());
    EXPECT_FALSE(DAVGetKeyboardManager()->IsKeyboardHooked());
    pPopup->InternalRelease();
}
