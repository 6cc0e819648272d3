/*
 * Stores a Windows enhanced metafile through an archive and loads it back, checking the byte
 * layout as well as the picture that comes out. A drawn red square goes from the holder to bytes,
 * into a second holder and onto a bitmap, where a pixel is read. The other tests check that a
 * damaged size is refused, that the translation dialog's Cancel sets a flag and leaves the window
 * open, and that a recorded WMF file becomes a document with editable objects. Message texts are
 * captured by a fake prompt, so no box waits for a user.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "document/CZelkoraDoc.h"
#include "fileio/CMMetaFile.h"
#include "fileio/CVectorFileReader.h"
#include "fileio/CWmfTransDlg.h"
#include "objects/CDrawObject.h"
#include "tests/document/FakeVectorImportHost.h"
#include "tests/fileio/ExportPaths.h"
#include "tests/support/FakeUserPrompt.h"
#include "tests/support/LittleEndianBytes.h"
#include "tests/support/MemoryArchive.h"

namespace {

HENHMETAFILE RedSquare()
{
    // The frame is in hundredths of a millimetre, so the picture is 10 mm wide and high. Playback
    // stretches this frame over the target rectangle.
    const RECT frame = {0, 0, 1000, 1000};
    HDC dc = ::CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0));
    const RECT square = {0, 0, 40, 40};
    ::FillRect(dc, &square, red);
    ::DeleteObject(red);
    // Closing the recording DC ends the recording and yields the handle, which the caller then
    // owns.
    return ::CloseEnhMetaFile(dc);
}

TEST(CMMetaFile, StoredFormAndBack)
{
    // Without a metafile: 24 reserved bytes and a zero size.
    CMMetaFile empty;
    const std::vector<BYTE> none = StoreBytes([&](CArchive& ar) { empty.Serialize(ar); });
    // 24 reserved bytes and a four-byte size of zero make 28 bytes, with nothing after them.
    EXPECT_EQ(std::vector<BYTE>(28, 0), none);
    CMMetaFile loadedEmpty;
    LoadBytes(none, [&](CArchive& ar) { loadedEmpty.Serialize(ar); });
    EXPECT_EQ(nullptr, loadedEmpty.Metafile);

    // With one: the size and the standard EMF bytes, played back the same.
    CMMetaFile holder;
    holder.Metafile = RedSquare();
    ASSERT_NE(nullptr, holder.Metafile);
    // With no buffer the call copies nothing and returns the byte count that a full copy needs.
    const UINT size = ::GetEnhMetaFileBits(holder.Metafile, 0, nullptr);
    const std::vector<BYTE> stored = StoreBytes([&](CArchive& ar) { holder.Serialize(ar); });
    ASSERT_EQ(28u + size, stored.size());
    UINT32 storedSize = 0;
    // The size lies right behind the 24 reserved bytes, and the EMF data starts at offset 28.
    std::memcpy(&storedSize, stored.data() + 24, 4);
    EXPECT_EQ(size, storedSize);
    EXPECT_EQ(1, stored[28]); // EMR_HEADER

    CMMetaFile loaded;
    LoadBytes(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_NE(nullptr, loaded.Metafile);
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    // The bitmap is made from the screen DC because a new memory DC holds a monochrome bitmap, and
    // one compatible with that would lose the red.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 100, 100);
    ::ReleaseDC(nullptr, screen);
    // The former bitmap is kept so it can be selected back later; GDI does not delete a bitmap
    // that is still selected into a DC.
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    const RECT all = {0, 0, 100, 100};
    ::FillRect(memory, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::PlayEnhMetaFile(memory, loaded.Metafile, &all);
    // The white fill before playback makes a red pixel proof that the loaded metafile drew
    // something.
    EXPECT_EQ(RGB(255, 0, 0), ::GetPixel(memory, 1, 1));
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
}

TEST(CMMetaFile, SizeBeyondTheArchiveFails)
{
    LittleEndianBytes bytes;
    // Six zero integers fill the 24 reserved bytes. The size that follows claims nearly 2 GB,
    // while four bytes of data are left in the archive.
    for (int i = 0; i < 6; ++i)
        bytes.Int(0);
    bytes.Int(0x7FFFFFF0).Int(1);
    CMMetaFile holder;
    // The exception is thrown by pointer, as MFC does, so the expected type is a pointer too.
    EXPECT_THROW(LoadBytes(bytes.data, [&](CArchive& ar) { holder.Serialize(ar); }), CArchiveException*);
    EXPECT_EQ(nullptr, holder.Metafile);
}

TEST(CWmfTransDlg, CancelOnlyRaisesTheFlag)
{
    CWmfTransDlg dialog;
    EXPECT_EQ(0, dialog.Stop);
    // The dialog is created modeless, so the test can send it messages directly and look at the
    // window between them.
    ASSERT_TRUE(dialog.Create(CWmfTransDlg::IDD, nullptr));
    CString title;
    dialog.GetWindowText(title);
    EXPECT_EQ(CString(L"Metafile Translation"), title);
    // The second Cancel shows that the flag stays at 1 instead of toggling or counting, and that
    // the first one did not destroy the window.
    for (int i = 0; i < 2; ++i) {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        EXPECT_EQ(1, dialog.Stop);
        EXPECT_TRUE(::IsWindow(dialog.GetSafeHwnd()));
    }
    dialog.DestroyWindow();
}

// A metafile drawn through the system's own recorder opens as a document.
TEST(MetafileDocument, OpensDrawnMetafileOrSaysItCannot)
{
    ScratchFolder folder(L"WmfDoc");
    const CString path = folder.File(L"drawn.wmf");
    HDC recorder = ::CreateMetaFileW(nullptr);
    ::SetWindowExtEx(recorder, 200, 100, nullptr);
    HBRUSH blue = ::CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ oldBrush = ::SelectObject(recorder, blue);
    ::Rectangle(recorder, 10, 10, 60, 40);
    ::Ellipse(recorder, 80, 10, 120, 50);
    ::SelectObject(recorder, oldBrush);
    ::DeleteObject(blue);
    // Recording must end before the metafile can be copied to disk. The copy returns a handle of
    // its own, so two handles are deleted and the file remains.
    HMETAFILE metafile = ::CloseMetaFile(recorder);
    ::DeleteMetaFile(::CopyMetaFileW(metafile, path));
    ::DeleteMetaFile(metafile);

    FakeVectorImportHost readers;
    // The document opens metafiles through this host, so the hook passes the call on to the real
    // reader.
    readers.OnOpenMetafile = [](CZelkoraDoc& document, const CString& file, int& height) {
        return CVectorFileReader::OpenMetafile(&document, file, height);
    };
    ScopedUserPrompt prompts;
    CZelkoraDoc doc;
    ASSERT_TRUE(doc.OpenMetafile(path));
    EXPECT_EQ(400, doc.CanvasWidth);
    EXPECT_EQ(200, doc.CanvasHeight);
    EXPECT_EQ(0xFFFFFFu, static_cast<unsigned>(doc.BackgroundColor));
    // The objects keep the drawing order: the rectangle drawn first is the head and the ellipse is
    // the tail, under the kind name "Circle".
    ASSERT_EQ(2, doc.Objects.GetCount());
    EXPECT_EQ(CString(L"Rectangle"), doc.Objects.GetHead()->KindName);
    EXPECT_EQ(RGB(0, 0, 255), doc.Objects.GetHead()->FillColor);
    EXPECT_EQ(CString(L"Circle"), doc.Objects.GetTail()->KindName);
    EXPECT_TRUE(prompts.prompt.texts.empty());

    const CString broken = folder.File(L"broken.wmf");
    {
        // The inner block closes the file before the document tries to open it.
        CFile file(broken, CFile::modeCreate | CFile::modeWrite);
        // Three bytes are shorter than the 18-byte header of a WMF file, so no reader can get past
        // the start.
        file.Write("abc", 3);
    }
    CZelkoraDoc refused;
    EXPECT_FALSE(refused.OpenMetafile(broken));
    ASSERT_EQ(1u, prompts.prompt.texts.size());
    EXPECT_EQ(CString(L"Read error :-("), prompts.prompt.texts[0]);
}

} // namespace
