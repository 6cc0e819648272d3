// The program as it starts (the application's InitInstance with its main
// frame and first document, in this process): every hook that one subsystem
// sets for another is set, except the few whose other half an open issue
// builds; after shutdown none is left to reach a dead frame.
#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <clocale>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/CMainFrame.h"
#include "app/CZelkoraApp.h"
#include "document/DocumentHost.h"
#include "tests/app/MainFrameTestSupport.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "tests/support/MessagePump.h"
#include "view/ViewHost.h"

namespace {

struct Hook
{
    std::string table;
    std::string name;
    bool set;
};

template <class F>
Hook Entry(const char* table, const char* name, const F& hook)
{
    return Hook{ table, name, static_cast<bool>(hook) };
}

std::vector<Hook> AllHooks()
{
    const char* d = "DocumentHost";
    const char* v = "ViewHost";
    return {
        Entry(d, "HasMainFrame", DocumentHost::HasMainFrame),
        Entry(d, "SetStatusText", DocumentHost::SetStatusText),
        Entry(d, "ShowTimelinePane", DocumentHost::ShowTimelinePane),
        Entry(d, "ShowButtonObjectPane", DocumentHost::ShowButtonObjectPane),
        Entry(d, "ShowToolBars", DocumentHost::ShowToolBars),
        Entry(d, "SetTimelineDocument", DocumentHost::SetTimelineDocument),
        Entry(d, "StopPlayback", DocumentHost::StopPlayback),
        Entry(d, "RefreshViewOfOtherDocument", DocumentHost::RefreshViewOfOtherDocument),
        Entry(d, "CanvasSizeChanged", DocumentHost::CanvasSizeChanged),
        Entry(d, "ResetAnimationVisibility", DocumentHost::ResetAnimationVisibility),
        Entry(d, "SyncViewSelection", DocumentHost::SyncViewSelection),
        Entry(d, "ZoomActiveViewToActualSize", DocumentHost::ZoomActiveViewToActualSize),
        Entry(d, "PasteObjectsAndTrim", DocumentHost::PasteObjectsAndTrim),
        Entry(d, "PostProcessCapture", DocumentHost::PostProcessCapture),
        Entry(d, "SetCloseToTray", DocumentHost::SetCloseToTray),
        Entry(d, "RefreshDragOutTray", DocumentHost::RefreshDragOutTray),
        Entry(d, "EditAnimationSize", DocumentHost::EditAnimationSize),
        Entry(d, "LoadImageFile", DocumentHost::LoadImageFile),
        Entry(d, "LoadImageWithDialog", DocumentHost::LoadImageWithDialog),
        Entry(d, "NewDocument", DocumentHost::NewDocument),
        Entry(d, "ReadEmbeddedProject", DocumentHost::ReadEmbeddedProject),
        Entry(d, "ReadMetafile", DocumentHost::ReadMetafile),
        Entry(d, "RunFileDialog", DocumentHost::RunFileDialog),
        Entry(d, "AskPassword", DocumentHost::AskPassword),
        Entry(v, "HasMainFrame", ViewHost::HasMainFrame),
        Entry(v, "SetStatusText", ViewHost::SetStatusText),
        Entry(v, "SetPaneText", ViewHost::SetPaneText),
        Entry(v, "SetTimelineDocument", ViewHost::SetTimelineDocument),
        Entry(v, "GetTimelineFrame", ViewHost::GetTimelineFrame),
        Entry(v, "SetTimelineMessage", ViewHost::SetTimelineMessage),
        Entry(v, "SetTimelinePlayMarkers", ViewHost::SetTimelinePlayMarkers),
        Entry(v, "SetTimelinePlayRange", ViewHost::SetTimelinePlayRange),
        Entry(v, "SelectTrackByObject", ViewHost::SelectTrackByObject),
        Entry(v, "ShowTimelinePane", ViewHost::ShowTimelinePane),
        Entry(v, "RouteWheel", ViewHost::RouteWheel),
        Entry(v, "ShowToolBars", ViewHost::ShowToolBars),
        Entry(v, "SetDragSinkView", ViewHost::SetDragSinkView),
        Entry(v, "ShowNoProperties", ViewHost::ShowNoProperties),
        Entry(v, "ShowProperties", ViewHost::ShowProperties),
        Entry(v, "SetLibraryPanesView", ViewHost::SetLibraryPanesView),
        Entry(v, "GetActiveCanvasView", ViewHost::GetActiveCanvasView),
        Entry(v, "UpdateZoomCombo", ViewHost::UpdateZoomCombo),
        Entry(v, "GetCurrentView", ViewHost::GetCurrentView),
        Entry(v, "SetCurrentView", ViewHost::SetCurrentView),
        Entry(v, "SetCurrentColor", ViewHost::SetCurrentColor),
        Entry(v, "GetCommandBars", ViewHost::GetCommandBars),
        Entry(v, "GetDockingPaneManager", ViewHost::GetDockingPaneManager),
        Entry(v, "BrowseObjectLibrary", ViewHost::BrowseObjectLibrary),
        Entry(v, "TrackViewPopupMenu", ViewHost::TrackViewPopupMenu),
        Entry(v, "DeleteFromTimeline", ViewHost::DeleteFromTimeline),
    };
}

// Hooks that stay unset after start-up, with why. The test fails once one of
// them is set, so that the list never outgrows what is truly missing.
struct Unset
{
    const char* table;
    const char* name;
    const char* why;
};
const Unset kUnset[] = {
    // Open issue "Imaging library calls, export image writers, still-image
    // export pipeline, preview window and Export dialog, JPEG with an
    // embedded project".
    { "DocumentHost", "ReadEmbeddedProject", "the reader of a JPEG with an embedded project" },
    // Open issue "Metafile holder, import options and progress dialogs,
    // vector file reader, Windows metafile reading, print option dialogs and
    // page preview, printing".
    { "DocumentHost", "ReadMetafile", "the Windows metafile reader" },
    // Open issue "Lens, sub-picture, reset, layer, blueprint, canvas, colour
    // and transparency commands; drag and drop and the drag-out tray; ...".
    { "DocumentHost", "RefreshDragOutTray", "the drag-out tray's editing-mode options" },
    // Open issue "Screen recorder, recorder settings and recording into a
    // frame-by-frame file; capture picker, capture post-processing, capture
    // commands and hot keys; ...".
    { "DocumentHost", "PostProcessCapture", "the capture post-processing" },
    // Open issue "Illustrator and EPS writer, vector data of the selection and
    // the document, clipboard and object transfer format, library thumbnail
    // list, object library and object files, Advanced Properties dialog".
    { "ViewHost", "BrowseObjectLibrary", "the object library pane's folder browsing" },
    // Test seams: unset, the document runs the dialog itself.
    { "DocumentHost", "RunFileDialog", "a test seam; the document runs the file dialog itself" },
    { "DocumentHost", "AskPassword", "a test seam; the document runs the password dialog itself" },
};

const Unset* FindUnset(const Hook& hook)
{
    for (const Unset& u : kUnset)
        if (hook.table == u.table && hook.name == u.name)
            return &u;
    return nullptr;
}

// The hook names a table's header declares: the last word before the ';'
// of every "static inline std::function<...>" member.
std::set<std::string> DeclaredHooks(const std::wstring& header)
{
    std::ifstream file(header.c_str());
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::set<std::string> names;
    const std::string marker = "static inline std::function<";
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + marker.size())) {
        size_t end = text.find(';', at);
        if (end == std::string::npos)
            break;
        size_t begin = end;
        while (begin > at && (isalnum(static_cast<unsigned char>(text[begin - 1])) || text[begin - 1] == '_'))
            --begin;
        names.insert(text.substr(begin, end - begin));
    }
    return names;
}

// The headers are copied beside the test when it is built.
std::wstring HeaderCopy(const wchar_t* name)
{
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path = self;
    return path.substr(0, path.find_last_of(L'\\')) + L"\\HookTables\\" + name;
}

class StartedProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(nullptr, AfxGetApp());
        // Start-up takes the user's locale; the other tests keep theirs.
        m_locale = setlocale(LC_ALL, nullptr);
        MainFrameTesting::CleanSettings();
        m_app = std::make_unique<CZelkoraApp>();
        ASSERT_TRUE(m_app->InitInstance());
        PumpPending();
    }

    void TearDown() override
    {
        Shutdown();
        m_app.reset();
        MainFrameTesting::CleanSettings();
        setlocale(LC_ALL, m_locale.c_str());
    }

    // Closes the documents and the main window and ends the application, as
    // File > Exit does.
    void Shutdown()
    {
        if (m_app == nullptr || m_ended)
            return;
        m_ended = true;
        {
            PromptRecorder prompts(IDNO);
            m_app->CloseAllDocuments(FALSE);
        }
        if (m_app->m_pMainWnd != nullptr && ::IsWindow(m_app->m_pMainWnd->m_hWnd))
            m_app->m_pMainWnd->DestroyWindow();
        m_app->m_pMainWnd = nullptr;
        PumpPending();
        m_app->ExitInstance();
    }

    std::unique_ptr<CZelkoraApp> m_app;
    bool m_ended = false;
    std::string m_locale;
};

} // namespace

TEST_F(StartedProgram, EveryHookIsSetExceptThoseAnOpenIssueBuilds)
{
    ASSERT_NE(nullptr, dynamic_cast<CMainFrame*>(m_app->m_pMainWnd));
    const std::vector<Hook> hooks = AllHooks();

    // The list above names every hook the tables declare, and no other.
    for (const auto& [table, header] : { std::pair<std::string, const wchar_t*>{ "DocumentHost", L"DocumentHost.h" },
                                         std::pair<std::string, const wchar_t*>{ "ViewHost", L"ViewHost.h" } }) {
        const std::set<std::string> declared = DeclaredHooks(HeaderCopy(header));
        EXPECT_GT(declared.size(), 10u) << table;
        std::set<std::string> listed;
        for (const Hook& hook : hooks)
            if (hook.table == table)
                listed.insert(hook.name);
        for (const std::string& name : declared)
            EXPECT_EQ(1u, listed.count(name)) << table << "::" << name << " is not in the test's list";
        for (const std::string& name : listed)
            EXPECT_EQ(1u, declared.count(name)) << table << "::" << name << " is no hook of the table";
    }
    for (const Unset& u : kUnset) {
        bool found = false;
        for (const Hook& hook : hooks)
            found = found || (hook.table == u.table && hook.name == u.name);
        EXPECT_TRUE(found) << u.table << "::" << u.name;
    }

    for (const Hook& hook : hooks) {
        if (const Unset* pUnset = FindUnset(hook))
            EXPECT_FALSE(hook.set) << hook.table << "::" << hook.name << " is set now: take it off the list ("
                                   << pUnset->why << ")";
        else
            EXPECT_TRUE(hook.set) << hook.table << "::" << hook.name << " is not set after start-up";
    }

    Shutdown();
    for (const Hook& hook : AllHooks())
        EXPECT_FALSE(hook.set) << hook.table << "::" << hook.name << " is still set after shutdown";
}
