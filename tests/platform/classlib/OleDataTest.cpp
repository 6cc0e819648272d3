/*
 * Exercises OLE data transfer in the class library. A COleDataSource is filled with global memory
 * blocks, and a COleDataObject reads them back directly, through the clipboard, or by way of a
 * drop target that calls its view. The fixture starts OLE once for the suite, since clipboard and
 * drop target calls depend on it. The clipboard test overwrites the system clipboard, which is
 * shared with other processes. Who frees a block or source differs from step to step, so the order
 * of releases matters.
 */
#include <gtest/gtest.h>
#include <shlobj.h>
#include <cstring>
#include "WindowTestSupport.h"
#include "platform/classlib/classlib_framework.h"

namespace {

// The size counts the ending null, so L"second" takes (6 + 1) * 2 = 14 bytes. The block is
// moveable, as the clipboard requires, and passes to the caller.
HGLOBAL GlobalText(LPCWSTR lpszText)
{
    size_t nBytes = (wcslen(lpszText) + 1) * sizeof(WCHAR);
    HGLOBAL hGlobal = ::GlobalAlloc(GMEM_MOVEABLE, nBytes);
    std::memcpy(::GlobalLock(hGlobal), lpszText, nBytes);
    ::GlobalUnlock(hGlobal);
    return hGlobal;
}

// Copies the text out before unlocking, so the result does not depend on the block. The handle
// stays with the caller.
CString TextOf(HGLOBAL hGlobal)
{
    CString str(static_cast<LPCWSTR>(::GlobalLock(hGlobal)));
    ::GlobalUnlock(hGlobal);
    return str;
}

class OleData : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(AfxOleInit()); }
};

TEST_F(OleData, FileListsTravelAsShellDropBlocks)
{
    CStringArray files;
    files.Add(L"C:\\Pantello\\one.vkp");
    files.Add(L"C:\\Pantello\\Samples\\two \u00e9.png");
    COleDataSource source;
    ASSERT_TRUE(source.CacheFileList(files));

    COleDataObject data;
    // FALSE keeps the data object from releasing an interface that belongs to the source on the
    // stack.
    data.Attach(source.GetDataObject(), FALSE);
    EXPECT_TRUE(data.IsDataAvailable(CF_HDROP));
    EXPECT_FALSE(data.IsDataAvailable(CF_TEXT));
    CStringArray received;
    ASSERT_TRUE(data.GetFileList(received));
    ASSERT_EQ(received.GetSize(), 2);
    EXPECT_EQ(received[0], files[0]);
    EXPECT_EQ(received[1], files[1]);

    // The block itself: a wide DROPFILES header and two null-ended names.
    HGLOBAL hDrop = data.GetGlobalData(CF_HDROP);
    ASSERT_NE(hDrop, nullptr);
    const DROPFILES* pDrop = static_cast<const DROPFILES*>(::GlobalLock(hDrop));
    // DROPFILES is 4 + 8 + 4 + 4 = 20 bytes, so the names start right after the header.
    EXPECT_EQ(pDrop->pFiles, 20u);
    EXPECT_TRUE(pDrop->fWide);
    ::GlobalUnlock(hDrop);
    // The 3 extra characters are one null per name and one more that ends the list. The names have
    // 19 and 29 characters, giving 20 + 51 * 2 = 122 bytes.
    EXPECT_EQ(::GlobalSize(hDrop), 20u + (files[0].GetLength() + files[1].GetLength() + 3) * sizeof(WCHAR));
    ::GlobalFree(hDrop);
}

TEST_F(OleData, PrivateFormatsComeBackAsFiles)
{
    const CLIPFORMAT cfObjects = static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(L"PantelloTestObjects"));
    CSharedFile file(GMEM_MOVEABLE | GMEM_SHARE, 4096);
    {
        // The inner scope ends the archive, which flushes its buffer into the file. Detaching the
        // block earlier could lose the buffered values.
        CArchive ar(&file, CArchive::store);
        ar << 3 << CString(L"objects");
    }
    COleDataSource source;
    // Detach gives up the file's hold on the block, which then belongs to the source.
    source.CacheGlobalData(cfObjects, file.Detach());

    COleDataObject data;
    data.Attach(source.GetDataObject(), FALSE);
    FORMATETC fe = {};
    data.BeginEnumFormats();
    // A single block was cached, so the enumeration yields one format and then ends.
    ASSERT_TRUE(data.GetNextFormat(&fe));
    EXPECT_EQ(fe.cfFormat, cfObjects);
    EXPECT_FALSE(data.GetNextFormat(&fe));

    CFile* pFile = data.GetFileData(cfObjects);
    ASSERT_NE(pFile, nullptr);
    {
        // The archive must close before the file it reads from is deleted below. Values are read
        // in the order they were stored.
        CArchive ar(pFile, CArchive::load);
        int nCount = 0;
        CString strName;
        ar >> nCount >> strName;
        EXPECT_EQ(nCount, 3);
        EXPECT_EQ(strName, L"objects");
    }
    delete pFile;
}

// Tells when the clipboard has let it go.
class ClipboardProbeSource : public COleDataSource
{
public:
    // The flag lives outside the object so that it can be read after the source is gone. It must
    // outlive the source.
    explicit ClipboardProbeSource(bool* pbDeleted) : m_pbDeleted(pbDeleted) {}
    ~ClipboardProbeSource() override { *m_pbDeleted = true; }
    bool* m_pbDeleted;
};

TEST_F(OleData, TheClipboardHoldsTheSourceUntilReplaced)
{
    bool bFirstDeleted = false;
    // Made with new because its lifetime is ruled by references: the last release deletes it, not
    // this test.
    auto* pFirst = new ClipboardProbeSource(&bFirstDeleted);
    pFirst->CacheGlobalData(CF_UNICODETEXT, GlobalText(L"first text"));
    pFirst->SetClipboard();
    EXPECT_EQ(COleDataSource::GetClipboardOwner(), pFirst);

    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    EXPECT_TRUE(data.IsDataAvailable(CF_UNICODETEXT));
    // This handle belongs to the caller and is freed below, unlike the one from the plain
    // clipboard call further down.
    HGLOBAL hText = data.GetGlobalData(CF_UNICODETEXT);
    ASSERT_NE(hText, nullptr);
    EXPECT_EQ(TextOf(hText), L"first text");
    ::GlobalFree(hText);
    // Lets go of the first source's data before it is replaced, so this reader cannot delay the
    // deletion checked below.
    data.Release();

    // Others see it through the plain clipboard too.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    // The clipboard owns this handle: it is not freed here, and is read before the clipboard
    // closes.
    HANDLE hPlain = ::GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(hPlain, nullptr);
    EXPECT_EQ(TextOf(hPlain), L"first text");
    ::CloseClipboard();

    bool bSecondDeleted = false;
    auto* pSecond = new ClipboardProbeSource(&bSecondDeleted);
    pSecond->CacheGlobalData(CF_UNICODETEXT, GlobalText(L"second"));
    pSecond->SetClipboard();
    EXPECT_TRUE(bFirstDeleted);
    EXPECT_FALSE(bSecondDeleted);

    // Flushed, the data stays on the clipboard without its source.
    COleDataSource::FlushClipboard();
    EXPECT_TRUE(bSecondDeleted);
    ASSERT_TRUE(data.AttachClipboard());
    hText = data.GetGlobalData(CF_UNICODETEXT);
    ASSERT_NE(hText, nullptr);
    EXPECT_EQ(TextOf(hText), L"second");
    ::GlobalFree(hText);
}

// A view that takes file drops.
class DropProbeView : public CView
{
public:
    // Keeps the point so the test can check its conversion to client coordinates. The answer
    // depends on the offered format alone, not on the effects the source allows.
    DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD, CPoint point) override
    {
        m_ptEnter = point;
        return pDataObject->IsDataAvailable(CF_HDROP) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    }
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD, CPoint) override
    {
        return pDataObject->IsDataAvailable(CF_HDROP) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    }
    BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT, CPoint) override
    {
        // The result of reading the list doubles as the answer whether the drop was taken.
        return pDataObject->GetFileList(m_dropped);
    }
    void OnDraw(CDC*) override {}
    void PostNcDestroy() override {} // a member of the test, not made with new

    CPoint m_ptEnter;
    CStringArray m_dropped;
};

TEST_F(OleData, DropTargetsHandTheDropToTheirView)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"drop", WS_POPUP, 100, 100, 200, 200, nullptr, nullptr));
    DropProbeView view;
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &parent, 1));
    COleDropTarget target;
    // Registration needs an existing window, so it follows Create.
    ASSERT_TRUE(target.Register(&view));

    CStringArray files;
    files.Add(L"C:\\x\\dropped.png");
    COleDataSource source;
    source.CacheFileList(files);

    // The borderless parent sits at (100, 100), so client point (10, 20) becomes screen point
    // (110, 120). The target must turn it back before calling the view.
    POINT ptScreen = {10, 20};
    view.ClientToScreen(&ptScreen);
    POINTL pt = {ptScreen.x, ptScreen.y};
    // The effect goes in as the set the source allows and comes out as the one chosen. Here copy
    // is picked from copy and move.
    DWORD dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    LPDROPTARGET pTarget = target.GetDropTarget();
    ASSERT_EQ(pTarget->DragEnter(source.GetDataObject(), MK_LBUTTON, pt, &dwEffect), S_OK);
    EXPECT_EQ(dwEffect, static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_EQ(view.m_ptEnter, CPoint(10, 20));
    dwEffect = DROPEFFECT_MOVE; // the source allows no copy
    pTarget->DragOver(MK_LBUTTON, pt, &dwEffect);
    // The view still answers copy, but that is outside the allowed set, so the target reports
    // none.
    EXPECT_EQ(dwEffect, static_cast<DWORD>(DROPEFFECT_NONE));
    dwEffect = DROPEFFECT_COPY;
    ASSERT_EQ(pTarget->Drop(source.GetDataObject(), 0, pt, &dwEffect), S_OK);
    EXPECT_EQ(dwEffect, static_cast<DWORD>(DROPEFFECT_COPY));
    ASSERT_EQ(view.m_dropped.GetSize(), 1);
    EXPECT_EQ(view.m_dropped[0], L"C:\\x\\dropped.png");

    // The target is revoked while its window still exists, then the child goes before the parent.
    target.Revoke();
    view.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
