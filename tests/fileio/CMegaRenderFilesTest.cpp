/*
 * Renders a document at a multiple of its canvas size, writes the result as PNG and JPEG, and
 * hands back a picture at the normal size. The fixture gives each test a 40 x 30 canvas with one
 * box and a scratch folder for the output. The tests read the files back and also check the
 * document afterwards, because the render works on the document itself and has to leave its canvas
 * as it was. Splitting the text of object names into a list is tested without a document.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/CUserDiffData.h"
#include "document/CZelkoraDoc.h"
#include "fileio/CMegaRenderFiles.h"
#include "imaging/CISImageEx.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/imaging/ScratchFolder.h"

namespace {

// The base class is set up first, since the document and the shape are made on top of what it
// prepares.
class MegaRenderFilesTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        ASSERT_TRUE(doc.OnNewDocument());
        doc.SetCanvasSize(40, 30);
        AddShape(doc, L"box", false, 5, 5, 20, 10);
    }

    CZelkoraDoc doc;
    ScratchFolder folder;
};

TEST_F(MegaRenderFilesTest, WritesTheMagnifiedPictureAndHandsBackOneAtCanvasSize)
{
    const struct
    {
        // The factor is the setting plus two, with negative settings taken as 0. Setting 1 gives
        // 3, so 40 x 30 becomes 120 x 90, and -4 gives 2.
        int setting, factor;
    } cases[] = {{0, 2}, {1, 3}, {-4, 2}};
    for (const auto& c : cases) {
        const CString png = folder.File(L"mega.png");
        const CString jpeg = folder.File(L"mega.jpg");
        CDIBSection target;
        int width = 0, height = 0;
        EXPECT_EQ(1, CMegaRenderFiles::MegaRenderToFiles(doc, png, jpeg, c.setting, 2, 1, L"A\r\n\r\nB", L"", 1,
                                                         &target, width, height));
        EXPECT_EQ(40 * c.factor, width);
        EXPECT_EQ(30 * c.factor, height);
        // The picture handed back has the canvas size, while width and height report the magnified
        // one.
        EXPECT_EQ(40, target.m_nWidth);
        EXPECT_EQ(30, target.m_nHeight);
        // The canvas size and the active flag are back at their normal values after the call, but
        // the modes and name lists stay in the document.
        EXPECT_EQ(40, doc.CanvasWidth);
        EXPECT_EQ(30, doc.CanvasHeight);
        EXPECT_EQ(0, doc.MegaRenderActive);
        EXPECT_EQ(2, doc.MegaRenderTextureMode);
        EXPECT_EQ(1, doc.MegaRenderTranspMode);
        ASSERT_EQ(2, doc.MegaRenderTextureList.GetSize());
        // The blank line between A and B yields no entry, so the list has two names and not three.
        EXPECT_EQ(L"A", doc.MegaRenderTextureList[0]);
        EXPECT_EQ(L"B", doc.MegaRenderTextureList[1]);
        EXPECT_EQ(0, doc.MegaRenderTranspList.GetSize());

        CISImageEx written;
        ASSERT_EQ(0u, written.LoadFile(png, CISImageEx::typeUnknown, 0));
        EXPECT_EQ(40 * c.factor, written.m_width);
        // The JPEG's JFIF header: dots per inch, 72 for each step of magnification.
        const std::vector<BYTE> b = ReadBytes(jpeg);
        ASSERT_GT(b.size(), 16u);
        // FF D8 opens any JPEG. In the JFIF header byte 13 is the density unit, 1 for dots per
        // inch, and bytes 14 and 15 hold the horizontal density, high byte first: factor 2 gives
        // 144, stored as 0 and 144.
        EXPECT_EQ(0xFF, b[0]);
        EXPECT_EQ(0xD8, b[1]);
        EXPECT_EQ(1, b[13]);
        EXPECT_EQ(72 * c.factor, b[14] * 256 + b[15]);
        ::DeleteFileW(png);
        ::DeleteFileW(jpeg);
    }
}

TEST_F(MegaRenderFilesTest, EmptyPathsWriteNothingAndFailedWritesReportZero)
{
    CDIBSection target;
    int width = 0, height = 0;
    // Without paths the render still runs and succeeds: the target is filled and the width is 40 x
    // 2 = 80.
    EXPECT_EQ(1, CMegaRenderFiles::MegaRenderToFiles(doc, L"", L"", 0, 0, 0, L"", L"", 0, &target, width, height));
    EXPECT_EQ(80, width);
    EXPECT_EQ(40, target.m_nWidth);
    EXPECT_TRUE(FilesIn(folder.path).empty());

    // The folders in this path do not exist, so the file cannot be created.
    const CString unwritable = folder.File(L"missing\\sub\\mega.png");
    EXPECT_EQ(0,
              CMegaRenderFiles::MegaRenderToFiles(doc, unwritable, L"", 0, 0, 0, L"", L"", 0, nullptr, width, height));
    // A failed write must restore the document just like a successful one. This call also shows
    // that a null target is accepted.
    EXPECT_EQ(40, doc.CanvasWidth);
    EXPECT_EQ(0, doc.MegaRenderActive);
}

TEST(MegaRenderFilesNames, EveryNonEmptyLineInOrder)
{
    CStringArray names;
    // The old entry shows that the list is replaced and not appended to; empty text therefore
    // leaves an empty list.
    names.Add(L"old");
    CMegaRenderFiles::SplitNames(L"A\r\n\r\nB\r\n", names);
    ASSERT_EQ(2, names.GetSize());
    EXPECT_EQ(L"A", names[0]);
    EXPECT_EQ(L"B", names[1]);
    CMegaRenderFiles::SplitNames(L"", names);
    EXPECT_EQ(0, names.GetSize());
}

} // namespace
