/*
 * Sets up and takes down the MDI frame that the tab client tests run in, and supplies their
 * helpers for themes, children and captions. SetUp leaves the tab client unattached, so a test
 * attaches it when it needs it.
 */
#include "tests/toolkit/docking/TabClientFixture.h"

#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/docking/DAVTabClientMessages.h"

BEGIN_MESSAGE_MAP(TabClientFrame, CXTPMDIFrameWnd)
    ON_MESSAGE(DAV_WM_TABCREATED, OnTabCreated)
END_MESSAGE_MAP()

LRESULT TabClientFrame::OnTabCreated(WPARAM wParam, LPARAM)
{
    // The list does not own the item, so an entry is only usable while its tab exists.
    m_created.push_back(reinterpret_cast<CXTPTabManagerItem*>(wParam));
    return 0;
}

void TabClientTest::SetUp()
{
    CXTPPaintManager::RegisterThemeClass(0, &TestTheme::Create);
    m_pFrame = new TabClientFrame;
    ASSERT_TRUE(
        m_pFrame->Create(nullptr, L"Tab client test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 640, 480)));
    ASSERT_TRUE(m_pFrame->InitCommandBars());
    UseTheme(0);
    m_pFrame->ShowWindow(SW_SHOW);
    ::SetForegroundWindow(m_pFrame->m_hWnd);
}

void TabClientTest::TearDown()
{
    // Lets go of the client window before the frame is destroyed, because m_client belongs to the
    // fixture and outlives it.
    m_client.Detach();
    if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
        m_pFrame->DestroyWindow();
    // Handles messages still queued from the teardown so that they do not run into the next test.
    PumpPending();
}

void TabClientTest::UseTheme(int nTheme)
{
    auto* pTheme = new TestTheme;
    // The id is set before the theme is handed over, so SetPaintManager already sees it.
    pTheme->m_nThemeId = nTheme;
    m_pFrame->GetCommandBars()->SetPaintManager(pTheme);
}

CMDIChildWnd* TabClientTest::AddChild(LPCWSTR lpszTitle)
{
    auto* pChild = new CMDIChildWnd;
    if (!pChild->Create(nullptr, lpszTitle, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 150),
                        m_pFrame))
        return nullptr;
    return pChild;
}

std::vector<CString> TabClientTest::Captions(int nWorkspace) const
{
    std::vector<CString> captions;
    CXTPTabClientWnd::CWorkspace* pWorkspace = m_client.GetWorkspace(nWorkspace);
    // A workspace that does not exist yields an empty list.
    for (int i = 0; pWorkspace != nullptr && i < pWorkspace->GetItemCount(); i++)
        captions.push_back(pWorkspace->GetItem(i)->GetCaption());
    return captions;
}
