/*
 * Tests two paths through the program's hosts: writing the properties page into drawing objects,
 * and opening JPEG files with or without an embedded project. The second installs the program's
 * hosts and the application's document host, writes its files to a scratch folder, and compares
 * the opened documents with their source. A damaged project must fall back to the picture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "app/CAppHost.h"
#include "main/CProgramHosts.h"
#include "main/CProgramPropertiesPage.h"
#include "commands/CUniversalPropDlg.h"
#include "core/CAppServices.h"
#include "document/CZelkoraDoc.h"
#include "fileio/CExportDlg.h"
#include "imaging/CISImageEx.h"
#include "objects/CDrawObject.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/imaging/ScratchFolder.h"
#include "tests/platform/classlib/WindowTestSupport.h"

// A properties change writes the whole page into the object being edited
// and only the changed items into the other members of a selection.
TEST(ProgramPropertiesPage, APropertiesChangeWritesTheWholePageOrWhatChanged)
{
    CProgramPropertiesPage host;
    std::unique_ptr<CWnd> page = host.NewPropertiesPage();
    auto* dialog = dynamic_cast<CUniversalPropDlg*>(page.get());
    ASSERT_NE(nullptr, dialog);
    CDrawObject shown;
    shown.MixingMode = 3;
    shown.GlobalOpacity = 100;
    host.ShowOnPropertiesPage(page.get(), &shown, CUniversalPropDlg::pageBlending);
    EXPECT_EQ(&shown, host.GetPropertiesPageObject(page.get()));
    // Changes only the opacity, from 100 to 40; the blending mode stays as loaded from shown.
    dialog->GetControl().SetItemValue(2, 40);

    CDrawObject other;
    other.MixingMode = 7;
    other.GlobalOpacity = 200;
    // Filled with -1 so that the checks below prove both outputs were written.
    int pageSwitch = -1;
    int pageNumber = -1;
    // With false only the changed item is written: opacity goes from 200 to 40, and mode 7
    // survives.
    EXPECT_TRUE(host.WritePropertiesPageItems(page.get(), other, false, pageSwitch, pageNumber));
    EXPECT_EQ(7, other.MixingMode);
    EXPECT_EQ(40, other.GlobalOpacity);
    EXPECT_EQ(0, pageSwitch);
    EXPECT_EQ(CUniversalPropDlg::pageBlending, pageNumber);

    // With true the whole page is written, so the untouched mode 3 now replaces 7 as well.
    EXPECT_TRUE(host.WritePropertiesPageItems(page.get(), other, true, pageSwitch, pageNumber));
    EXPECT_EQ(3, other.MixingMode);
    EXPECT_EQ(40, other.GlobalOpacity);
}

// The document opens a JPEG that carries a project as that project, through
// the program's hosts; a plain JPEG as a picture.
TEST(ProgramHostsForTheDocument, AJpegWithItsProjectOpensAsTheProject)
{
    CProgramHosts hosts;
    CDocumentHost* previousDocument = CDocumentHost::Install(&CAppHost::Instance());
    PromptRecorder prompts;
    CAppServices::m_bStorePreview = 0;
    ScratchFolder folder;

    std::vector<BYTE> rgb(40 * 30 * 3, 200);
    CExportDlg writer;
    const CString plain = folder.File(L"plain.jpg");
    const CString editable = folder.File(L"drawing.jpg");
    ASSERT_EQ(1, writer.WriteJPEG(plain, rgb.data(), 40, 30, 90, 0, 0));
    // Both files start out as the same picture; only this one gets the project added below.
    ASSERT_EQ(1, writer.WriteJPEG(editable, rgb.data(), 40, 30, 90, 0, 0));
    CZelkoraDoc source;
    ASSERT_TRUE(source.OnNewDocument());
    source.SetCanvasSize(80, 50);
    AddShape(source, L"Key000000001", false, 5, 5, 20, 10);
    writer.m_pDoc = &source;
    writer.MakeEditableJpeg(editable);

    CZelkoraDoc project;
    ASSERT_TRUE(project.OnOpenDocument(editable));
    EXPECT_EQ(1, project.Objects.GetCount());
    EXPECT_EQ(80, project.CanvasWidth);
    // Comparing the stored bytes covers everything a document saves, not just the count and width
    // above.
    EXPECT_EQ(StoreDocument(source), StoreDocument(project));

    CZelkoraDoc picture;
    ASSERT_TRUE(picture.OnOpenDocument(plain));
    EXPECT_EQ(40, picture.CanvasWidth);
    EXPECT_EQ(30, picture.CanvasHeight);
    EXPECT_TRUE(prompts.Texts().empty());

    // A project that breaks off: reported, and the file opens as its picture.
    const std::vector<BYTE> whole = StoreDocument(source);
    // The 5 counts the characters that follow, each two bytes wide.
    std::vector<BYTE> tail = {0xFF, 0xFE, 0xFF, 5, 'C', 0, 'M', 0, 'P', 0, 'C', 0, 'D', 0};
    // The length written matches the shortened data, so the block is consistent in itself and only
    // the project inside ends too early.
    const UINT32 cut = UINT32(whole.size() / 2);
    const UINT32 lengths[2] = {cut, 0};
    tail.insert(tail.end(), reinterpret_cast<const BYTE*>(lengths), reinterpret_cast<const BYTE*>(lengths) + 8);
    tail.insert(tail.end(), whole.begin(), whole.begin() + cut);
    // Taken before the marker is appended, so it covers only the 14 header bytes, the two lengths
    // and the data: a 1000-byte project gives 14 + 8 + 500 = 522.
    const UINT32 blockLength = UINT32(tail.size());
    tail.insert(tail.end(), {'S', 'T', 'A', 'N', 'D', 'A', 'L', 'O', 'N', 'E'});
    tail.insert(tail.end(), reinterpret_cast<const BYTE*>(&blockLength),
                reinterpret_cast<const BYTE*>(&blockLength) + 4);
    std::vector<BYTE> broken = ReadFileBytes(plain);
    broken.insert(broken.end(), tail.begin(), tail.end());
    const CString brokenPath = folder.File(L"broken.jpg");
    WriteBytes(brokenPath, broken);
    CZelkoraDoc fallback;
    ASSERT_TRUE(fallback.OnOpenDocument(brokenPath));
    EXPECT_EQ(1u, prompts.Texts().size());
    // The width is the picture's 40, not the project's 80, and the one object is the picture.
    EXPECT_EQ(40, fallback.CanvasWidth);
    EXPECT_EQ(1, fallback.Objects.GetCount());

    // Both settings are shared by the whole process, so later tests would see what is left here.
    CAppServices::m_bStorePreview = 1;
    CDocumentHost::Install(previousDocument);
}
