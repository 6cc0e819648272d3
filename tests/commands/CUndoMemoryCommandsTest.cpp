#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "commands/CColorTraceCommands.h"
#include "document/CUndoMemory.h"
#include "geometry/CNumColorsDlg.h"
#include "resources/Resource.h"
#include "tests/commands/CanvasCommandRouting.h"
#include "tests/support/FakeUserPrompt.h"
#include "tests/view/ViewTestSupport.h"

namespace {

// One open document with its canvas view, as the program's child window holds it.
struct OpenDocument
{
    CZelkoraDoc document;
    FixtureView view;
    CDrawObject* picture = nullptr;

    OpenDocument()
    {
        document.CanvasWidth = 400;
        document.CanvasHeight = 300;
        document.m_bAutoDelete = FALSE;
        document.AddView(&view);
    }
    ~OpenDocument()
    {
        if (view.m_hWnd != nullptr)
            view.DestroyWindow();
    }
    OpenDocument(const OpenDocument&) = delete;
    OpenDocument& operator=(const OpenDocument&) = delete;
};

// Three documents with a 320 x 240 photo-like picture each, worked on in
// turn with the commands that make large pictures.
class SeveralDocuments : public testing::Test
{
protected:
    static constexpr ULONGLONG kBound = 24ull << 20;

    void SetUp() override
    {
        CColorTraceCommands::s_dialogSeam = [](CNumColorsDlg& dialog) {
            dialog.m_colors = 6;
            dialog.m_layerMode = 0;
            dialog.m_noiseFilter = 0;
            dialog.m_despeckle = 0;
            dialog.m_blackOnTop = 0;
            return static_cast<INT_PTR>(IDOK);
        };
        for (std::unique_ptr<OpenDocument>& open : docs) {
            open = std::make_unique<OpenDocument>();
            RouteCanvasCommands(open->document);
            open->document.UndoMemoryLimit = kBound;
            open->view.UpdateZoomSizes();
            ASSERT_TRUE(
                open->view.CreateEx(0, nullptr, L"Canvas", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
            open->picture = AddPicture(open->document);
            open->document.SaveUndoState(0);
        }
    }
    void TearDown() override { CColorTraceCommands::s_dialogSeam = nullptr; }

    static CDrawObject* AddPicture(CZelkoraDoc& document)
    {
        CDrawObject* object = document.InsertNewObject();
        constexpr int W = 320;
        constexpr int H = 240;
        object->Image.Create(W, H);
        BYTE* p = object->Image.GetBits();
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x, p += 4) {
                p[0] = static_cast<BYTE>(x * 255 / (W - 1));
                p[1] = static_cast<BYTE>(y * 255 / (H - 1));
                p[2] = static_cast<BYTE>((x / 40 + y / 30) % 4 * 80);
                p[3] = 255;
            }
        object->InitAsBitmap(POINT{40, 30});
        return object;
    }

    // Separate to Colors, Color Trace, then Create from Objects over the
    // picture and what the two made; the user then deletes the results.
    void Round(OpenDocument& open, const std::function<void()>& afterCommand)
    {
        for (const UINT id : {ID_BITMAP_SEPARATE_COLORS, ID_BITMAP_COLOR_TRACE}) {
            open.view.SetSelection(open.picture);
            open.view.SendMessage(WM_COMMAND, id, 0);
            afterCommand();
        }
        open.view.SetSelection(nullptr);
        for (const CDrawObject* object : Objects(open.document))
            open.view.m_multiSelection.AddTail(const_cast<CDrawObject*>(object));
        open.view.SendMessage(WM_COMMAND, ID_BITMAP_FROM_OBJECTS, 0);
        afterCommand();
        // A few steps undone and one redone: the redo snapshots count too.
        open.document.Undo();
        open.document.Undo();
        open.document.Redo();
        afterCommand();
        for (CDrawObject* object : Objects(open.document))
            if (object != open.picture)
                open.view.RemoveObject(object);
        open.document.SaveUndoState(0);
    }
    static std::vector<CDrawObject*> Objects(CZelkoraDoc& document)
    {
        std::vector<CDrawObject*> objects;
        for (POSITION pos = document.Objects.GetHeadPosition(); pos != nullptr;)
            objects.push_back(document.Objects.GetNext(pos));
        return objects;
    }

    ULONGLONG HistoryBytes() const
    {
        ULONGLONG total = 0;
        for (const auto& open : docs)
            for (const CSnapshotList* list : {&open->document.UndoList, &open->document.RedoList})
                for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
                    total += list->GetNext(pos)->GetLength();
        return total;
    }

    CanvasCommandRouting routing;
    ViewHostRecorder host;
    ScopedUserPrompt prompt;
    std::array<std::unique_ptr<OpenDocument>, 3> docs;
};

// Three documents worked on in turn with the commands that make large
// pictures, one of them with steps undone that can still be redone: the undo
// and redo snapshots of all of them stay within the one bound, and each
// keeps its last step.
TEST_F(SeveralDocuments, LongWorkStaysWithinTheUndoBound)
{
    // Beyond the bound only while every history is down to what it keeps.
    ULONGLONG most = 0;
    const auto count = [&] {
        const bool trimmable = std::any_of(docs.begin(), docs.end(), [](const auto& open) {
            return open->document.UndoList.GetCount() > 2 || open->document.RedoList.GetCount() > 1;
        });
        if (trimmable)
            most = std::max(most, HistoryBytes());
    };
    for (int round = 0; round < 3; ++round)
        for (auto& open : docs)
            Round(*open, count);
    ASSERT_GT(HistoryBytes(), kBound / 2);
    for (int undo = 0; undo < 6; ++undo)
        docs[0]->document.Undo();
    ASSERT_GT(docs[0]->document.RedoList.GetCount(), 1);
    for (int round = 0; round < 2; ++round)
        for (int d = 1; d < 3; ++d)
            Round(*docs[d], count);
    EXPECT_LE(most, kBound);
    EXPECT_EQ(HistoryBytes(), CUndoMemory::TotalBytes());
    for (auto& open : docs)
        EXPECT_GE(open->document.UndoList.GetCount(), 2);
    EXPECT_GE(docs[0]->document.RedoList.GetCount(), 1);
}

} // namespace
