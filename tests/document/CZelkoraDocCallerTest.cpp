#include <gtest/gtest.h>

#include <vector>

#include "core/CAppServices.h"
#include "core/CLibraryFolders.h"
#include "imaging/CISImageEx.h"
#include "objects/CDrawObject.h"
#include "tests/document/DocumentTestSupport.h"

namespace {

using CallerLink = DocumentTest;

const UINT kCallerMessage = 2069;

// A caller's window in this process; its posted messages wait in this
// thread's queue.
HWND MakeCallerWindow()
{
    return ::CreateWindowExW(0, L"STATIC", L"Caller", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, nullptr, nullptr);
}

// The item numbers of the caller messages posted to the window.
std::vector<WPARAM> TakeCallerMessages(HWND window)
{
    std::vector<WPARAM> items;
    MSG msg;
    while (::PeekMessageW(&msg, window, kCallerMessage, kCallerMessage, PM_REMOVE)) {
        EXPECT_EQ(0, msg.lParam);
        items.push_back(msg.wParam);
    }
    return items;
}

// A new document linked to the window as the command line would link it.
void LinkNewDocument(CZelkoraDoc& doc, HWND caller, int item)
{
    CString line;
    line.Format(L"NEW|%u@%d", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(caller)), item);
    CAppServices::TakeCommandLine(line);
    ASSERT_TRUE(doc.OnNewDocument());
    doc.CanvasWidth = 40;
    doc.CanvasHeight = 30;
    AddPicture(doc, L"A", 0, 0, 10, 10, RGB(0, 255, 0));
}

} // namespace

TEST_F(CallerLink, SaveWritesTheProjectAndPictureAndTellsTheCaller)
{
    HWND caller = MakeCallerWindow();
    ASSERT_NE(nullptr, caller);
    CZelkoraDoc doc;
    LinkNewDocument(doc, caller, 7);
    EXPECT_EQ(caller, doc.CallerWindow);
    EXPECT_EQ(7, doc.CallerItemId);

    const CString folder = CLibraryFolders::GetTempFolder();
    ASSERT_EQ(L"\\", folder.Right(1));
    const CString project = folder + L"TEMP7.vkp";
    const CString picture = folder + L"TEMP7.png";
    ::DeleteFileW(project);
    ::DeleteFileW(picture);

    for (int save = 1; save <= 2; ++save) {
        EXPECT_TRUE(doc.DoFileSave());
        EXPECT_EQ(std::vector<WPARAM>{7}, TakeCallerMessages(caller)) << save;
        EXPECT_EQ(project, doc.GetPathName());
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(project));
        CISImageEx image;
        image.m_loadWithAlpha = true;
        ASSERT_EQ(0u, image.LoadFile(picture, CISImageEx::typeUnknown, 0));
        EXPECT_EQ(CSize(40, 30), image.GetSize());
        ASSERT_NE(nullptr, image.GetRGBABits());
        EXPECT_EQ(255, image.GetRGBABits()[1]); // green, opaque, top-left
        EXPECT_EQ(255, image.GetRGBABits()[3]);
        EXPECT_EQ(0, image.GetRGBABits()[(29 * 40 + 39) * 4 + 3]);
    }
    // The project written is the document.
    CZelkoraDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(project));
    EXPECT_EQ(40, reread.CanvasWidth);
    EXPECT_EQ(1, reread.Objects.GetCount());
    EXPECT_TRUE(messages.empty());

    ::DestroyWindow(caller);
    ::DeleteFileW(project);
    ::DeleteFileW(picture);
}

TEST_F(CallerLink, AClosedCallerBreaksTheLink)
{
    HWND caller = MakeCallerWindow();
    CZelkoraDoc doc;
    LinkNewDocument(doc, caller, 12);
    ::DestroyWindow(caller);
    int dialogs = 0;
    host.OnRunFileDialog = [&dialogs](CFileDialog&) {
        ++dialogs;
        return static_cast<INT_PTR>(IDCANCEL);
    };
    EXPECT_TRUE(doc.DoFileSave());
    EXPECT_TRUE(
        Said(L"The link with caller application has been broken because the caller window has been "
             L"closed.\nCan't update the object in caller application."));
    EXPECT_EQ(nullptr, doc.CallerWindow);
    EXPECT_TRUE(doc.GetPathName().IsEmpty());
    EXPECT_EQ(0, dialogs);
    // The next Save is an ordinary one and asks for a name.
    EXPECT_FALSE(doc.DoFileSave());
    EXPECT_EQ(1, dialogs);
    EXPECT_EQ(1u, messages.size());
}

TEST_F(CallerLink, OnlyALiveWindowIsEverTold)
{
    // Handles that are no window of anyone: the broadcast handle above all.
    for (UINT_PTR handle : {static_cast<UINT_PTR>(0xFFFF), static_cast<UINT_PTR>(0x7FFFFFF0)}) {
        CZelkoraDoc doc;
        doc.CallerWindow = reinterpret_cast<HWND>(handle);
        doc.CallerItemId = 3;
        messages.clear();
        doc.UpdateCaller();
        EXPECT_EQ(nullptr, doc.CallerWindow) << handle;
        EXPECT_EQ(1u, messages.size()) << handle;
        MSG msg;
        EXPECT_FALSE(::PeekMessageW(&msg, nullptr, kCallerMessage, kCallerMessage, PM_REMOVE)) << handle;
    }
    // Without a link nothing happens at all.
    CZelkoraDoc plain;
    messages.clear();
    plain.UpdateCaller();
    EXPECT_TRUE(messages.empty());
}
