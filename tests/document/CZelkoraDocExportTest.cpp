/*
 * Tests the export and save commands by sending them through OnCmdMsg, as a menu would. Fake hosts
 * stand in for the export subsystem and the file dialog: they record what they are asked and
 * choose the answer. The save test follows the global m_bCompressBitmaps, which must be set while
 * a command runs and clear afterwards, and judges packing by file size.
 */
#include <gtest/gtest.h>

#include "core/CAppServices.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/CFileDialog.h"
#include "resources/Resource.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/document/FakeExportHost.h"
#include "tests/imaging/ScratchFolder.h"

namespace {

class EnableProbe : public CCmdUI
{
public:
    void Enable(BOOL bOn) override { enabled = bOn ? 1 : 0; }
    // -1 means that Enable was never called, which no case below accepts.
    int enabled = -1;
};

using ExportCommands = DocumentTest;

TEST_F(ExportCommands, EnableRules)
{
    CZelkoraDoc doc;
    const struct
    {
        int editing, animation;
        int paths, animationExport;
    } cases[] = {{1, 1, 1, 1}, {1, 0, 1, 0}, {0, 1, 0, 0}, {2, 1, 0, 1}};
    for (const auto& c : cases) {
        doc.EditingMode = c.editing;
        doc.AnimationMode = c.animation;
        for (UINT id : {ID_FILE_EXPORT_ILLUSTRATOR, ID_FILE_EXPORT_SVG_PATHS, ID_FILE_ANIMATION_EXPORT}) {
            EnableProbe probe;
            probe.m_nID = id;
            EXPECT_TRUE(doc.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe, nullptr));
            EXPECT_EQ(id == ID_FILE_ANIMATION_EXPORT ? c.animationExport : c.paths, probe.enabled)
                << id << " " << c.editing << c.animation;
        }
    }
}

// The three vector exports go to the file export subsystem with their id.
TEST_F(ExportCommands, VectorExportsReachTheHost)
{
    CZelkoraDoc doc;
    std::vector<UINT> asked;
    FakeExportHost exports;
    exports.OnExportVectors = [&](CZelkoraDoc& document, UINT command) {
        EXPECT_EQ(&doc, &document);
        asked.push_back(command);
    };
    for (UINT id : {ID_FILE_EXPORT_ILLUSTRATOR, ID_FILE_EXPORT_SVG_PATHS, ID_FILE_PURE_VECTOR_EXPORT})
        EXPECT_TRUE(doc.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ((std::vector<UINT>{ID_FILE_EXPORT_ILLUSTRATOR, ID_FILE_EXPORT_SVG_PATHS, ID_FILE_PURE_VECTOR_EXPORT}),
              asked);
}

// Cancelled or not, Image Export leaves the views their selection.
TEST_F(ExportCommands, ImageExportKeepsTheSelection)
{
    CZelkoraDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    HintRecorderView view(doc);
    FakeExportHost exports;
    exports.OnExportImage = [](CZelkoraDoc&) {};
    EXPECT_TRUE(doc.OnCmdMsg(ID_FILE_IMAGE_EXPORT, CN_COMMAND, nullptr, nullptr));
    ASSERT_FALSE(view.hints.empty());
    // The last hint counts: the views are told to keep their selection, and no hint to drop it is
    // sent at any point.
    EXPECT_EQ(DocumentHint::KeepSelection, view.hints.back());
    EXPECT_EQ(0, view.Count(DocumentHint::VoidSelection));
    doc.RemoveView(&view);
}

// Save and Save As write the project with its bitmaps packed, and only that
// write: the flag is clear afterwards, also after a cancelled dialog.
TEST_F(ExportCommands, SaveAndSaveAsPackTheBitmaps)
{
    ScratchFolder folder;
    CZelkoraDoc doc;
    doc.m_bAutoDelete = FALSE;
    ASSERT_TRUE(doc.OnNewDocument());
    CDrawObject* picture = AddPicture(doc, L"picture", 0, 0, 300, 300, RGB(10, 20, 30));
    picture->Type = OBJ_BITMAPC;
    picture->Image.Create(300, 300);
    // A single colour packs very well, so the packed and the plain file differ clearly in size.
    picture->Image.FillColor(RGB(10, 20, 30));
    CString chosen;
    int flagSeen = -1;
    // Captures by reference, so the test steers later dialogs by changing chosen: a path is
    // accepted, an empty string cancels. flagSeen takes the global flag at the moment the dialog
    // runs.
    host.OnRunFileDialog = [&](CFileDialog& dialog) {
        flagSeen = CAppServices::m_bCompressBitmaps;
        if (chosen.IsEmpty())
            return static_cast<INT_PTR>(IDCANCEL);
        // One character less than the buffer holds, because wcsncpy writes no terminator when it
        // fills its whole count.
        wcsncpy(dialog.m_ofn.lpstrFile, chosen, dialog.m_ofn.nMaxFile - 1);
        return static_cast<INT_PTR>(IDOK);
    };
    auto size = [](const CString& path) { return ReadBytes(path).size(); };
    const CString plain = folder.File(L"plain.vkp");
    ASSERT_TRUE(doc.DoSave(plain, FALSE));
    // A direct DoSave does not pack. 300 * 300 * 3 = 270000 bytes is a lower bound that makes this
    // file the measure for the packed ones.
    ASSERT_GT(size(plain), 300u * 300u * 3u);

    // Save As from a document out of editing mode.
    doc.EditingMode = 0;
    chosen = folder.File(L"packed.vkp");
    EXPECT_TRUE(doc.OnCmdMsg(ID_FILE_SAVE_AS, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(1, flagSeen);
    // Save As has brought the document back into editing mode.
    EXPECT_EQ(1, doc.EditingMode);
    EXPECT_EQ(0, CAppServices::m_bCompressBitmaps);
    EXPECT_LT(size(chosen), size(plain) / 4);
    EXPECT_EQ(chosen, doc.GetPathName());

    // Save into the path the document holds: no dialog, packed again.
    ASSERT_TRUE(doc.DoSave(chosen, FALSE));
    // The file is large again, so the small size further down must be the work of the Save
    // command.
    ASSERT_GT(size(chosen), size(plain) / 2);
    // Reset so that a remaining -1 proves that no dialog was shown.
    flagSeen = -1;
    EXPECT_TRUE(doc.OnCmdMsg(ID_FILE_SAVE, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(-1, flagSeen);
    EXPECT_LT(size(chosen), size(plain) / 4);
    EXPECT_EQ(0, CAppServices::m_bCompressBitmaps);

    // Cancel at the dialog.
    chosen.Empty();
    // The command counts as handled although the user cancelled, and nothing is written.
    EXPECT_TRUE(doc.OnCmdMsg(ID_FILE_SAVE_AS, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(1, flagSeen);
    EXPECT_EQ(0, CAppServices::m_bCompressBitmaps);
    // The reader gets the picture back from the packed file.
    CZelkoraDoc reread;
    reread.m_bAutoDelete = FALSE;
    // The path still names the file that Save packed, as the cancelled dialog changed neither the
    // file nor the name.
    ASSERT_TRUE(reread.OnOpenDocument(doc.GetPathName()));
    ASSERT_EQ(1, reread.Objects.GetCount());
    EXPECT_EQ(300, reread.Objects.GetHead()->Image.m_nWidth);
}

} // namespace
