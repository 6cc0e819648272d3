/*
 * Checks the drag-out tray from three sides: which file is written for a selection and format,
 * when a mouse press and move become a drag, and what the window shows in each document mode. The
 * tray reads everything from its target view, so the fixture sets that view before creating the
 * window. Mouse messages are sent to the tray directly, and the probe stands in for the drag loop
 * and notes the file name the data carries. Vector files come from fake host callbacks, which also
 * count the objects they are given.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <vector>

#include "commands/CDDSinkDlg.h"
#include "core/CAppServices.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/COleDataObject.h"
#include "resources/Resource.h"
#include "tests/commands/FakeClipboardFilesHost.h"
#include "tests/support/FakeUserPrompt.h"
#include "tests/view/ViewTestSupport.h"

namespace {

// The tray with its drag loop replaced: the file names the data carries.
class TrayProbe : public CDDSinkDlg
{
public:
    std::vector<CString> dragged;

protected:
    // Stands in for the modal drag loop, which would wait for real mouse input. It reports a copy
    // when the data holds a file list; without one it reports no drop and records nothing.
    DROPEFFECT StartDrag(COleDataSource& source) override
    {
        COleDataObject data;
        // FALSE turns off auto-release, so the interface's reference stays with the source.
        data.Attach(source.GetDataObject(), FALSE);
        HGLOBAL block = data.GetGlobalData(CF_HDROP);
        if (block == nullptr)
            return DROPEFFECT_NONE;
        // Zeroed so that a failed query records an empty name. Only the first file of the list is
        // read, and the block is freed once its name has been copied out.
        wchar_t name[MAX_PATH] = {};
        ::DragQueryFileW(static_cast<HDROP>(block), 0, name, MAX_PATH);
        dragged.push_back(name);
        ::GlobalFree(block);
        return DROPEFFECT_COPY;
    }
};

CString FileName(const CString& path)
{
    // Without a backslash ReverseFind gives -1, so Mid starts at 0 and returns the whole text. An
    // empty path therefore stays empty, which the cases with no file rely on.
    return path.Mid(path.ReverseFind(L'\\') + 1);
}

// Two rectangles and a bitmap on a 200 x 150 picture in editing mode.
class DragOutTrayTest : public CanvasFixture<>
{
protected:
    DragOutTrayTest() : CanvasFixture(200, 150)
    {
        CAppServices::m_nClipFormatObjects = ::RegisterClipboardFormatW(L"RUZOVODODE");
        document.EditingMode = 1;
        first = AddRectangle(CRect(10, 10, 40, 40));
        second = AddRectangle(CRect(60, 10, 90, 40));
        picture = document.InsertNewObject();
        // 16 x 8 pixels of 4 bytes, all 255: an opaque white picture.
        std::vector<BYTE> bgra(16 * 8 * 4, 255);
        picture->SetImage(bgra.data(), 16, 8, false);
        picture->InitAsBitmap(CPoint(100, 100));
        for (CDrawObject* object : {first, second, picture})
            object->Render(0, nullptr, 0);
        // The fakes write a real little file and return its path, so the tests can check that the
        // file exists, and they note how many objects arrived.
        files.OnSaveSelectionAsSVG = [this](CZelkoraDoc&, const CDrawObjectList& objects) {
            handed = objects.GetCount();
            return FakeClipboardFilesHost::WriteClipboardFile(L"clipboard.svg", "<svg/>");
        };
        files.OnSaveSelectionAsAI = [this](CZelkoraDoc&, const CDrawObjectList& objects) {
            handed = objects.GetCount();
            return FakeClipboardFilesHost::WriteClipboardFile(L"clipboard.ai", "%!PS-Adobe-3.0");
        };
    }
    ~DragOutTrayTest() override
    {
        // Tests that never open the tray have no window to destroy. This runs before the members
        // and the base fixture go, so the view object still exists.
        if (tray.m_hWnd != nullptr)
            tray.DestroyWindow();
    }
    void SetUp() override { ASSERT_TRUE(Show(200, 150)); }

    void Select(std::initializer_list<CDrawObject*> active, std::initializer_list<CDrawObject*> multi)
    {
        // Clears the old selection first, then fills the view's fields directly, which lets a test
        // combine an active object with a multiple selection. With several active objects the last
        // one would win.
        view.SetSelection(nullptr);
        for (CDrawObject* object : active)
            view.m_activeObject = object;
        for (CDrawObject* object : multi)
            view.m_multiSelection.AddTail(object);
    }
    bool OpenTray()
    {
        // The view is set before the window is created, so the tray can already show the
        // document's mode when it opens.
        tray.SetTargetView(&view);
        return tray.Create(CDDSinkDlg::IDD, CWnd::GetDesktopWindow()) != FALSE;
    }
    // The key flags are 0, so moves do not report a pressed button; whether a move drags depends
    // on the tray having been armed by an earlier press.
    void Mouse(UINT message, int x, int y) { tray.SendMessage(message, 0, MAKELPARAM(x, y)); }
    // Reads the control's own style bit. IsWindowVisible would also require the tray itself to be
    // shown.
    bool Visible(int id) const { return (tray.GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }

    CDrawObject* first = nullptr;
    CDrawObject* second = nullptr;
    CDrawObject* picture = nullptr;
    TrayProbe tray;
    FakeClipboardFilesHost files;
    INT_PTR handed = 0; // objects handed to the last vector file
};

} // namespace

TEST_F(DragOutTrayTest, TheFileFollowsSelectionAndFormat)
{
    enum Selection { none, vectors, bitmap };
    // With nothing selected, a vector file takes all three objects; a selection limits it to the
    // selected ones. A selected bitmap goes out as PNG under formats 1 to 3. Format 3 writes
    // nothing in the other cases.
    const struct
    {
        Selection selection;
        int format;
        const wchar_t* file; // empty: nothing written
        INT_PTR handed; // objects in the vector file
    } cases[] = {
        {none, 0, L"clipboard.png", 0},    {none, 1, L"clipboard.svg", 3},
        {none, 2, L"clipboard.ai", 3},     {none, 3, L"", 0},
        {vectors, 0, L"clipboard.png", 0}, {vectors, 1, L"clipboard.svg", 2},
        {vectors, 2, L"clipboard.ai", 2},  {vectors, 3, L"", 0},
        {bitmap, 1, L"clipboard.png", 0},  {bitmap, 2, L"clipboard.png", 0},
        {bitmap, 3, L"clipboard.png", 0},
    };
    for (const auto& c : cases) {
        if (c.selection == none)
            Select({}, {});
        else if (c.selection == vectors)
            Select({second}, {first});
        else
            Select({picture}, {});
        // Cleared for each case, so a PNG case, which must not call the vector callbacks, cannot
        // pass or fail on the previous count.
        handed = 0;
        const CString path = CDDSinkDlg::WriteDragFile(view, c.format);
        EXPECT_EQ(CString(c.file), FileName(path)) << c.selection << " " << c.format;
        if (!path.IsEmpty()) {
            EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(path)) << c.selection << " " << c.format;
        }
        EXPECT_EQ(c.handed, handed) << c.selection << " " << c.format;
    }

    // An empty document has nothing to drag.
    view.SetSelection(nullptr);
    // The selection is dropped before the objects are deleted, so the view keeps no pointer to a
    // freed object.
    while (!document.Objects.IsEmpty())
        delete document.Objects.RemoveHead();
    EXPECT_FALSE(view.HasDragContent());
    for (int format = 0; format < 4; ++format)
        EXPECT_TRUE(CDDSinkDlg::WriteDragFile(view, format).IsEmpty()) << format;
}

TEST_F(DragOutTrayTest, ACaptureDocumentDragsItsImageAsPngAndReportsAFailedWrite)
{
    ScopedUserPrompt prompt;
    document.EditingMode = 0;
    // The fixture's three objects are still in the document, but outside editing mode they do not
    // count as content; only a captured image does.
    EXPECT_FALSE(view.HasDragContent());
    EXPECT_TRUE(CDDSinkDlg::WriteDragFile(view, 1).IsEmpty());

    // A processed captured image, as the capture post-processing leaves it.
    document.CaptureImage = new BYTE[12 * 10 * 3]();
    // The size has to match the buffer: 12 x 10 pixels at 3 bytes each are its 360 bytes.
    document.CaptureWidth = 12;
    document.CaptureHeight = 10;
    ASSERT_TRUE(view.HasDragContent());
    for (bool written : {true, false}) {
        std::vector<CString> writes;
        // Set anew in each round, because it captures that round's locals by reference.
        files.OnWritePng24 = [&](const CString& path, int width, int height) {
            writes.push_back(path);
            EXPECT_EQ(12, width);
            EXPECT_EQ(10, height);
            return written;
        };
        prompt.prompt.texts.clear();
        // Format 2 would give an AI file in editing mode; a captured image goes out as PNG
        // regardless. The path comes back even when writing fails, and the failure shows only as a
        // message.
        const CString path = CDDSinkDlg::WriteDragFile(view, 2);
        EXPECT_EQ(L"clipboard.png", FileName(path));
        ASSERT_EQ(1u, writes.size());
        EXPECT_EQ(path, writes[0]);
        EXPECT_EQ(written ? 0u : 1u, prompt.prompt.texts.size());
        if (!written) {
            EXPECT_EQ(CString(L"Error"), prompt.prompt.texts[0]);
        }
    }
}

TEST_F(DragOutTrayTest, APressOnTheIconArmsAndMoreThanTwoPixelsDrag)
{
    ASSERT_TRUE(OpenTray());
    EXPECT_EQ(CDDSinkDlg::iconIdle, tray.GetShownIcon());
    EXPECT_EQ(1, tray.GetShownMode());
    EXPECT_TRUE(Visible(IDC_TRAY_PNG));
    EXPECT_FALSE(Visible(IDC_TRAY_VECTOR_AI));
    EXPECT_FALSE(Visible(IDC_TRAY_FIXED_FORMAT));

    // Left of the icon area nothing happens.
    Mouse(WM_LBUTTONDOWN, CDDSinkDlg::kIconLeft - 1, 20);
    EXPECT_FALSE(tray.IsArmed());
    Mouse(WM_LBUTTONDOWN, CDDSinkDlg::kIconLeft, 20);
    EXPECT_TRUE(tray.IsArmed());
    EXPECT_EQ(CDDSinkDlg::iconReady, tray.GetShownIcon());
    // Two pixels right and two up. The diagonal is about 2.8, yet no drag starts, so the limit
    // applies to each axis and not to the distance.
    Mouse(WM_MOUSEMOVE, CDDSinkDlg::kIconLeft + 2, 18);
    EXPECT_TRUE(tray.dragged.empty());
    EXPECT_TRUE(tray.IsArmed());
    // Three pixels down from the press at y 20, with x unchanged: one axis over the limit is
    // enough.
    Mouse(WM_MOUSEMOVE, CDDSinkDlg::kIconLeft, 23);
    ASSERT_EQ(1u, tray.dragged.size());
    EXPECT_EQ(L"clipboard.png", FileName(tray.dragged[0]));
    // No button-up was sent. A real drag loop consumes that message, so the tray has to disarm
    // itself when the drag returns.
    EXPECT_FALSE(tray.IsArmed());
    EXPECT_EQ(CDDSinkDlg::iconIdle, tray.GetShownIcon());

    // The chosen format goes with the next drag.
    tray.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TRAY_SVG, BN_CLICKED), 0);
    EXPECT_EQ(CDDSinkDlg::formatSvg, tray.GetFormat());
    Mouse(WM_LBUTTONDOWN, 130, 20);
    Mouse(WM_MOUSEMOVE, 134, 20);
    ASSERT_EQ(2u, tray.dragged.size());
    EXPECT_EQ(L"clipboard.svg", FileName(tray.dragged[1]));

    // Nothing to drag: the empty icon until the button comes up.
    view.SetSelection(nullptr);
    while (!document.Objects.IsEmpty())
        delete document.Objects.RemoveHead();
    Mouse(WM_LBUTTONDOWN, 130, 20);
    EXPECT_EQ(CDDSinkDlg::iconEmpty, tray.GetShownIcon());
    Mouse(WM_MOUSEMOVE, 140, 20);
    // Ten pixels is well past the limit, but the press on an empty document did not arm the tray,
    // so the total stays at the two earlier drags.
    EXPECT_EQ(2u, tray.dragged.size());
    EXPECT_EQ(CDDSinkDlg::iconEmpty, tray.GetShownIcon());
    Mouse(WM_LBUTTONUP, 140, 20);
    EXPECT_EQ(CDDSinkDlg::iconIdle, tray.GetShownIcon());
    // The button-up must also leave the tray without the mouse capture, or later clicks elsewhere
    // would still go to it.
    EXPECT_NE(tray.m_hWnd, ::GetCapture());
}

TEST_F(DragOutTrayTest, ACaptureDocumentShowsTheFixedFormatAndClosingOnlyHides)
{
    document.EditingMode = 0;
    ASSERT_TRUE(OpenTray());
    EXPECT_EQ(0, tray.GetShownMode());
    EXPECT_TRUE(Visible(IDC_TRAY_FIXED_FORMAT));
    EXPECT_FALSE(Visible(IDC_TRAY_PNG));
    EXPECT_FALSE(Visible(IDC_TRAY_ILLUSTRATOR));
    EXPECT_TRUE((tray.GetExStyle() & WS_EX_TOPMOST) != 0);

    // Back in editing mode, the next move brings the radio buttons back.
    document.EditingMode = 1;
    // The tray is not told about the mode change; it picks it up while handling a mouse move, even
    // one outside the icon area.
    Mouse(WM_MOUSEMOVE, 10, 10);
    EXPECT_TRUE(Visible(IDC_TRAY_PNG));
    EXPECT_FALSE(Visible(IDC_TRAY_FIXED_FORMAT));

    tray.ShowWindow(SW_SHOW);
    tray.SendMessage(WM_CLOSE);
    // Closing must keep the window alive, as the steps below show it again and send it more
    // messages.
    ASSERT_NE(nullptr, tray.m_hWnd);
    EXPECT_FALSE(tray.IsWindowVisible());
    // Shown again so that the check after IDOK starts from a visible window and does not pass
    // because of the earlier close.
    tray.ShowWindow(SW_SHOW);
    tray.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(tray.IsWindowVisible());

    // The tray outlives its view: once the view is gone a press finds nothing.
    EXPECT_EQ(&view, tray.GetTargetView());
    // Destroying the view's window must clear the tray's target by itself; the test makes no call
    // to detach it.
    view.DestroyWindow();
    EXPECT_EQ(nullptr, tray.GetTargetView());
    Mouse(WM_LBUTTONDOWN, 130, 20);
    EXPECT_EQ(CDDSinkDlg::iconEmpty, tray.GetShownIcon());
    Mouse(WM_MOUSEMOVE, 140, 20);
    Mouse(WM_LBUTTONUP, 140, 20);
    // Covers the whole test: neither the earlier move at x 10 nor this one, 10 pixels from the
    // press, may start a drag.
    EXPECT_TRUE(tray.dragged.empty());
}
