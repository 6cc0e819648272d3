#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "document/CZelkoraDoc.h"
#include "fileio/CMegaRenderFiles.h"
#include "fileio/CPSDFile.h"
#include "fileio/CPSDLayerRecordList.h"
#include "fileio/CPsdLayerExport.h"
#include "fileio/PSDRead.h"
#include "objects/CDrawObject.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/imaging/ScratchFolder.h"

namespace {

// The picture and its layers were read; the reader's remark on alpha
// channel names does not matter here.
bool LayersRead(const PSDRead& reader)
{
    return reader.Outcome == PSDRead::Result::Decoded || reader.Outcome == PSDRead::Result::NoAlphaNames;
}

// A file that takes only so many bytes, like a disk that runs full.
class FullDiskFile : public CFile
{
public:
    explicit FullDiskFile(UINT room) : m_room(room) {}
    void Write(const void*, UINT count) override
    {
        if (count > m_room)
            AfxThrowFileException(CFileException::diskFull, -1, L"full");
        m_room -= count;
        m_position += count;
    }
    ULONGLONG GetPosition() const override { return m_position; }
    ULONGLONG Seek(LONGLONG offset, UINT) override { return m_position = static_cast<ULONGLONG>(offset); }

private:
    UINT m_room;
    ULONGLONG m_position = 0;
};

class LayeredPsdTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        ASSERT_TRUE(doc.OnNewDocument());
        doc.SetCanvasSize(60, 40);
        doc.BackgroundColor = RGB(255, 255, 255);
    }
    void TearDown() override
    {
        CPSDFile::FreeLayers(records);
        DocumentTest::TearDown();
    }

    CDrawObject* Shape(const wchar_t* name, int x, int y, int w, int h, int drop = 0)
    {
        CDrawObject* shape = AddShape(doc, name, false, x, y, w, h);
        shape->KindName = name;
        shape->DropType = drop;
        shape->Render(0, nullptr, 0);
        return shape;
    }
    void Collect(BOOL merge)
    {
        CPSDFile::FreeLayers(records);
        CPSDLayerRecordList list(records);
        CPsdLayerExport(doc).CollectLayers(list, merge);
    }
    std::vector<CString> Names() const
    {
        std::vector<CString> names;
        for (INT_PTR i = 0; i < records.GetSize(); ++i)
            names.push_back(records[i]->name);
        return names;
    }

    CZelkoraDoc doc;
    ScratchFolder folder;
    CTypedPtrArray<CPtrArray, PSDLayerRecord*> records;
};

using NameList = std::vector<CString>;

// A hidden object gives no layer; unmerged, a drop shadow is a layer of its
// own below its object, a cut-out has none; merged, every object is one
// normal layer that holds its shadow.
TEST_F(LayeredPsdTest, LayerListsWithAndWithoutMerging)
{
    CDrawObject* box = Shape(L"Box", 15, 12, 20, 10, EFF_NORMALDROP);
    box->MixingMode = MODE_MULTIPLY;
    Shape(L"Hidden", 10, 10, 10, 10, EFF_NORMALDROP)->Hidden = 1;
    Shape(L"Cut", 30, 5, 20, 10, EFF_CUTOUT);
    ASSERT_FALSE(box->ShadowImage.IsEmpty());

    Collect(FALSE);
    ASSERT_EQ((NameList{L"Shadow Box", L"Box", L"Cut"}), Names());
    const int left = box->Box.m_leftInt - box->Box.m_border;
    const int top = box->Box.m_topInt - box->Box.m_border;
    const CSize d = box->GetShadowOffset(box->RenderScale);
    EXPECT_EQ(left + d.cx - box->ShadowMargin, records[0]->left);
    EXPECT_EQ(top + d.cy - box->ShadowMargin, records[0]->top);
    EXPECT_EQ(0, records[0]->mode);
    EXPECT_EQ(box->ShadowImage.m_nWidth, records[0]->Width());
    EXPECT_EQ(left, records[1]->left);
    EXPECT_EQ(top, records[1]->top);
    EXPECT_EQ(MODE_MULTIPLY, records[1]->mode);
    EXPECT_EQ(box->WorkImage.m_nWidth, records[1]->Width());

    Collect(TRUE);
    ASSERT_EQ((NameList{L"Box", L"Cut"}), Names());
    CDrawObjectList one;
    one.AddTail(box);
    CDIBSection alone;
    const CRect rect = doc.RenderObjectsToBitmap(alone, one, 0, -1, FALSE, FALSE);
    EXPECT_EQ(rect.left, records[0]->left);
    EXPECT_EQ(rect.top, records[0]->top);
    EXPECT_EQ(rect.Width(), records[0]->Width());
    EXPECT_EQ(rect.Height(), records[0]->Height());
    EXPECT_EQ(0, records[0]->mode);
}

// Merged, a layer half off the canvas is cut at the canvas edge; one wholly
// off it keeps its whole picture and place.
TEST_F(LayeredPsdTest, MergedLayersAreCutToTheCanvas)
{
    CDrawObject* half = Shape(L"Half", -10, 20, 20, 10);
    CDrawObject* away = Shape(L"Away", 100, 5, 10, 10);
    CDIBSection alone;
    CDrawObjectList one;
    one.AddTail(half);
    const CRect halfRect = doc.RenderObjectsToBitmap(alone, one, 0, -1, FALSE, FALSE);
    const BYTE* inside = PixelAt(alone, 12 - halfRect.left, 25 - halfRect.top);
    const std::vector<BYTE> expected(inside, inside + 4);
    one.RemoveAll();
    one.AddTail(away);
    const CRect awayRect = doc.RenderObjectsToBitmap(alone, one, 0, -1, FALSE, FALSE);
    ASSERT_LT(halfRect.left, 0);

    Collect(TRUE);
    ASSERT_EQ((NameList{L"Half", L"Away"}), Names());
    EXPECT_EQ(0, records[0]->left);
    EXPECT_EQ(halfRect.top, records[0]->top);
    EXPECT_EQ(halfRect.right, records[0]->Width());
    EXPECT_EQ(halfRect.Height(), records[0]->Height());
    const BYTE* cut = PixelAt(*records[0]->bitmap, 12, 25 - halfRect.top);
    EXPECT_EQ(expected, std::vector<BYTE>(cut, cut + 4));
    EXPECT_EQ(awayRect.left, records[1]->left);
    EXPECT_EQ(awayRect.Width(), records[1]->Width());
}

// Both writers give a file a reader takes, with the layers of the list.
TEST_F(LayeredPsdTest, BothWritersSaveTheLayers)
{
    Shape(L"Box", 5, 5, 20, 10, EFF_NORMALDROP);
    Shape(L"Hidden", 10, 10, 10, 10)->Hidden = 1;
    Shape(L"Ellipse", 30, 5, 20, 20);
    const struct
    {
        bool named;
        BOOL merge;
        size_t layers;
    } cases[] = {{false, FALSE, 3}, {false, TRUE, 2}, {true, FALSE, 3}, {true, TRUE, 2}};
    for (const auto& c : cases) {
        const CString path = folder.File(L"layers.psd");
        CPsdLayerExport layers(doc);
        EXPECT_EQ(1, c.named ? layers.SaveNamedLayers(path, c.merge) : layers.SaveLayers(path, c.merge));
        PSDRead reader;
        reader.Read(path);
        EXPECT_TRUE(LayersRead(reader)) << c.named << c.merge;
        EXPECT_EQ(60, reader.Columns);
        EXPECT_EQ(40, reader.Rows);
        ASSERT_EQ(c.layers, reader.Layers.size()) << c.named << c.merge;
        EXPECT_EQ("Ellipse", reader.Layers.back().name) << c.named << c.merge;
        ::DeleteFileW(path);
    }
    EXPECT_TRUE(messages.empty());
}

// A picture and a shape without a name name their layers by their kind.
TEST_F(LayeredPsdTest, ObjectsWithoutANameNameTheirLayersByTheirKind)
{
    AddPicture(doc, L"picture", 5, 5, 10, 10, RGB(200, 0, 0))->Type = OBJ_BITMAPC;
    Shape(L"", 30, 5, 20, 20);
    for (const BOOL merge : {FALSE, TRUE}) {
        Collect(merge);
        EXPECT_EQ((NameList{L"Bitmap", L"Object"}), Names()) << merge;
    }
    const CString path = folder.File(L"unnamed.psd");
    ASSERT_EQ(1, CPsdLayerExport(doc).SaveLayers(path, FALSE));
    PSDRead reader;
    reader.Read(path);
    ASSERT_EQ(2u, reader.Layers.size());
    EXPECT_EQ("Bitmap", reader.Layers[0].name);
    EXPECT_EQ("Object", reader.Layers[1].name);
    ::DeleteFileW(path);
}

// A target that cannot be created is said so by either writer; nothing is
// written and the layers are freed.
TEST_F(LayeredPsdTest, ATargetThatCannotBeCreatedSaysSo)
{
    Shape(L"Box", 5, 5, 20, 10);
    const CString path = folder.File(L"missing\\layers.psd");
    EXPECT_EQ(0, CPsdLayerExport(doc).SaveLayers(path, FALSE));
    EXPECT_EQ(0, CPsdLayerExport(doc).SaveNamedLayers(path, TRUE));
    EXPECT_EQ((std::vector<CString>{L"Can't create the file", L"Can't create the file"}), messages);
    EXPECT_TRUE(FilesIn(folder.path).empty());
}

// A picture too large for memory: the message, and nothing left in the folder.
TEST_F(LayeredPsdTest, APictureTooLargeForMemorySaysSoAndLeavesNoFile)
{
    const BYTE pixel[4] = {};
    CPSDWrite4 writer;
    const CString path = folder.File(L"huge.psd");
    EXPECT_EQ(0, CPSDFile::SaveNamed(path, writer, pixel, 1 << 24, 1 << 24));
    EXPECT_EQ((std::vector<CString>{L"Can't save to disk. Probably not enough disk space."}), messages);
    EXPECT_TRUE(FilesIn(folder.path).empty());
}

// A disk that runs full part way: the message, and no success.
TEST_F(LayeredPsdTest, ADiskThatRunsFullSaysSo)
{
    CPSDWrite writer;
    CDIBSection merged;
    merged.Create(30, 20);
    merged.FillColor(RGB(1, 2, 3));
    for (UINT room : {0u, 20u, 100u}) {
        FullDiskFile file(room);
        messages.clear();
        EXPECT_EQ(0, CPSDFile::WriteTo(file, writer, merged.GetBits(), 30, 20)) << room;
        EXPECT_EQ((std::vector<CString>{L"Can't save to disk. Probably not enough disk space."}), messages);
    }
    FullDiskFile roomy(1u << 20);
    messages.clear();
    EXPECT_EQ(1, CPSDFile::WriteTo(roomy, writer, merged.GetBits(), 30, 20));
    EXPECT_TRUE(messages.empty());
}

// The magnified picture as a PSD: its size, one layer for each object the
// render draws, and the canvas as it was.
TEST_F(LayeredPsdTest, MegaRenderToPsdWritesTheMagnifiedLayers)
{
    Shape(L"Box", 5, 5, 20, 10, EFF_NORMALDROP);
    Shape(L"Hidden", 10, 10, 10, 10)->Hidden = 1;
    Shape(L"Ellipse", 30, 5, 20, 20);
    const CString path = folder.File(L"mega.psd");
    EXPECT_EQ(1, CMegaRenderFiles::MegaRenderToPSD(doc, path, 1, 2, 0, L"Box\r\n\r\nEllipse", L""));
    PSDRead reader;
    reader.Read(path);
    EXPECT_TRUE(LayersRead(reader));
    EXPECT_EQ(180, reader.Columns);
    EXPECT_EQ(120, reader.Rows);
    EXPECT_EQ(3u, reader.Layers.size());
    EXPECT_EQ(60, doc.CanvasWidth);
    EXPECT_EQ(40, doc.CanvasHeight);
    EXPECT_EQ(0, doc.MegaRenderActive);
    EXPECT_EQ(1, doc.MegaRenderLevel);
    ASSERT_EQ(2, doc.MegaRenderTextureList.GetSize());
    EXPECT_EQ(L"Ellipse", doc.MegaRenderTextureList[1]);

    messages.clear();
    EXPECT_EQ(0, CMegaRenderFiles::MegaRenderToPSD(doc, folder.File(L"no\\mega.psd"), 0, 0, 0, L"", L""));
    EXPECT_EQ((std::vector<CString>{L"Can't create the file"}), messages);
    EXPECT_EQ(60, doc.CanvasWidth);
    ::DeleteFileW(path);
}

} // namespace
