/*
 * Checks the Mega Render settings page, the commands that save a still picture, and the dialog
 * with the layered PSD options. The page is created as a child of a bare window and driven by
 * control messages, so its texts and enabled states can be read after each step. The save commands
 * run against a small document whose file dialog is replaced by a hook: a test puts a path into
 * the chosen field, the hook returns it, and the written file is read back. The options dialog
 * runs modally while a scripted step operates it, and a new instance shows what was stored.
 */
#include <gtest/gtest.h>

#include "core/CSettings.h"
#include "document/CZelkoraDoc.h"
#include "fileio/CExportDlg.h"
#include "fileio/CLayeredPsdDlg.h"
#include "fileio/CMegaresizeDlg.h"
#include "fileio/CStillExportCommands.h"
#include "fileio/PSDRead.h"
#include "imaging/CISImageEx.h"
#include "platform/classlib/CFileDialog.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/imaging/ScratchFolder.h"
#include "tests/support/ModalStep.h"

namespace {

// The picture and its layers were read; the reader's remark on alpha
// channel names does not matter here.
bool LayersRead(const PSDRead& reader)
{
    return reader.Outcome == PSDRead::Result::Decoded || reader.Outcome == PSDRead::Result::NoAlphaNames;
}

// The Mega Render page as the export dialog holds it: a child of a window.
class MegaresizePageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The parent is a popup without the visible style, so nothing appears on the screen during
        // the tests.
        ASSERT_TRUE(parent.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 600, 500), nullptr, 0));
    }
    void TearDown() override
    {
        // The page goes before its parent, because destroying a parent window also destroys its
        // children. A test that failed before Open has no page window to destroy.
        if (page.GetSafeHwnd() != nullptr)
            page.DestroyWindow();
        parent.DestroyWindow();
    }
    void Open()
    {
        ASSERT_TRUE(page.Create(&parent));
        ASSERT_EQ(parent.GetSafeHwnd(), ::GetParent(page.GetSafeHwnd()));
        ASSERT_NE(0u, page.GetStyle() & WS_CHILD);
    }
    CString Text(int id) const
    {
        CString text;
        page.GetDlgItemText(id, text);
        return text;
    }
    bool Enabled(int id) const { return page.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // The click is sent and not posted, so the page has already handled it when this returns.
    void Click(int id) { page.SendDlgItemMessage(id, BM_CLICK); }

    CWnd parent;
    CMegaresizeDlg page;
};

TEST_F(MegaresizePageTest, TheFinalSizeFollowsTheFactor)
{
    // The canvas size is set before the window is created, so the size text is right from the
    // start.
    page.m_nCanvasWidth = 640;
    page.m_nCanvasHeight = 480;
    Open();
    // The nine items run from "2 x" to "10 x", so item i stands for the factor i + 2.
    EXPECT_EQ(9, page.SendDlgItemMessage(CMegaresizeDlg::IDC_FACTOR, CB_GETCOUNT));
    wchar_t first[16] = {}, last[16] = {};
    page.SendDlgItemMessage(CMegaresizeDlg::IDC_FACTOR, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
    page.SendDlgItemMessage(CMegaresizeDlg::IDC_FACTOR, CB_GETLBTEXT, 8, reinterpret_cast<LPARAM>(last));
    EXPECT_STREQ(L"2 x", first);
    EXPECT_STREQ(L"10 x", last);
    EXPECT_EQ(L"1280 x 960", Text(CMegaresizeDlg::IDC_FINAL_SIZE));

    // "3 x", the list's second item.
    page.SendDlgItemMessage(CMegaresizeDlg::IDC_FACTOR, CB_SETCURSEL, 1);
    // Setting the selection by message does not make a combo box notify its parent, so the test
    // sends the change notification itself.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CMegaresizeDlg::IDC_FACTOR, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(page.GetDlgItem(CMegaresizeDlg::IDC_FACTOR)->GetSafeHwnd()));
    // The member holds the list index and not the factor: index 1 means 3 x, and 640 x 480 becomes
    // 1920 x 1440.
    EXPECT_EQ(1, page.m_nMagnification);
    EXPECT_EQ(L"1920 x 1440", Text(CMegaresizeDlg::IDC_FINAL_SIZE));
}

// Each label list is open exactly when its choice is "Resize for Objects".
TEST_F(MegaresizePageTest, TheLabelListsFollowTheirChoice)
{
    Open();
    // -1 means that no button of the group is chosen yet, and both lists start closed.
    EXPECT_EQ(-1, page.m_nTextureMode);
    EXPECT_FALSE(Enabled(CMegaresizeDlg::IDC_TEXTURE_NAMES));
    EXPECT_FALSE(Enabled(CMegaresizeDlg::IDC_TRANSP_NAMES));

    // The clicks build on each other, and each touches one group. The second row, for example,
    // changes the texture choice and expects the transparency list to stay open from the first.
    const struct
    {
        int button;
        bool textureOpen, transparencyOpen;
    } steps[] = {
        {CMegaresizeDlg::IDC_TRANSP_LABELS, false, true},
        {CMegaresizeDlg::IDC_TEXTURE_ALL, false, true},
        {CMegaresizeDlg::IDC_TEXTURE_LABELS, true, true},
        {CMegaresizeDlg::IDC_TRANSP_ORIGINAL, true, false},
    };
    for (const auto& s : steps) {
        Click(s.button);
        EXPECT_EQ(s.textureOpen, Enabled(CMegaresizeDlg::IDC_TEXTURE_NAMES)) << s.button;
        EXPECT_EQ(s.transparencyOpen, Enabled(CMegaresizeDlg::IDC_TRANSP_NAMES)) << s.button;
    }
    // The members follow the clicks without a call to UpdateData here. They hold the position
    // within the group: the labels button is 2 and the original button is 0.
    EXPECT_EQ(2, page.m_nTextureMode);
    EXPECT_EQ(0, page.m_nTranspMode);
}

TEST_F(MegaresizePageTest, ChosenValuesAreShownAndReadBack)
{
    // Index 4 stands for 6 x, so a 100 x 50 canvas gives 600 x 300.
    page.m_nMagnification = 4;
    page.m_nTextureMode = 2;
    page.m_nTranspMode = 1;
    // Mode 2 opens the texture list. Transparency mode 1 keeps the other one closed.
    page.m_strTextureNames = L"Box\r\nSky";
    page.m_nCanvasWidth = 100;
    page.m_nCanvasHeight = 50;
    Open();
    EXPECT_EQ(L"600 x 300", Text(CMegaresizeDlg::IDC_FINAL_SIZE));
    EXPECT_TRUE(Enabled(CMegaresizeDlg::IDC_TEXTURE_NAMES));
    EXPECT_FALSE(Enabled(CMegaresizeDlg::IDC_TRANSP_NAMES));
    EXPECT_EQ(L"Box\r\nSky", Text(CMegaresizeDlg::IDC_TEXTURE_NAMES));
    // New text in the control reaches the member when UpdateData runs with TRUE, which copies from
    // the window to the object.
    page.SetDlgItemText(CMegaresizeDlg::IDC_TEXTURE_NAMES, L"Sea");
    ASSERT_TRUE(page.UpdateData(TRUE));
    EXPECT_EQ(L"Sea", page.m_strTextureNames);
}

// ------------------------------------------------------------ the commands

class StillExportCommandsTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        ASSERT_TRUE(doc.OnNewDocument());
        doc.SetCanvasSize(40, 30);
        doc.BackgroundColor = RGB(255, 255, 255);
        CDrawObject* box = AddShape(doc, L"box", false, 5, 5, 20, 10);
        box->KindName = L"Box";
        // The drop shadow gives the one box a second layer, which the merge cases below depend on.
        box->DropType = EFF_NORMALDROP;
        box->Render(0, nullptr, 0);
        // The hook stands in for the system's file dialog: it records the title and filter, then
        // answers from the chosen path.
        host.OnRunFileDialog = [this](CFileDialog& dialog) {
            titles.push_back(dialog.m_ofn.lpstrTitle);
            // The filter's parts, which the dialog holds split by zeros.
            CString filter;
            // Each part ends with a zero and an empty part ends the list. Joining the parts with
            // bars makes one string that can be searched.
            for (LPCTSTR part = dialog.m_ofn.lpstrFilter; part != nullptr && *part != 0; part += wcslen(part) + 1)
                filter += CString(part) + L"|";
            filters.push_back(filter);
            // A test that sets no path gets the answer of a cancelled dialog.
            if (chosen.IsEmpty())
                return static_cast<INT_PTR>(IDCANCEL);
            // The copy is limited to one character less than the dialog's buffer.
            wcsncpy(dialog.m_ofn.lpstrFile, chosen, dialog.m_ofn.nMaxFile - 1);
            return static_cast<INT_PTR>(IDOK);
        };
    }
    // Layers and size of a written PSD; 0 layers when it is none.
    static std::pair<size_t, int> ReadPsd(const CString& path)
    {
        // The width is returned with the layer count, so a magnified file can be told from one at
        // canvas size.
        PSDRead reader;
        reader.Read(path);
        if (!LayersRead(reader))
            return {0, 0};
        return {reader.Layers.size(), reader.Columns};
    }

    CZelkoraDoc doc;
    ScratchFolder folder;
    CString chosen;
    std::vector<CString> titles;
    std::vector<CString> filters;
};

// Code 6: the objects as layers, through the PSD save dialog; the writer
// and the merge choice as given.
TEST_F(StillExportCommandsTest, CodeSixSavesTheObjectsAsLayers)
{
    // Unmerged, the box and its shadow are two layers; merged, they are one. Both writers must
    // give the same counts.
    const struct
    {
        int format, merge;
        size_t layers;
    } cases[] = {{0, 0, 2}, {0, 1, 1}, {1, 0, 2}, {1, 1, 1}};
    for (const auto& c : cases) {
        chosen = folder.File(L"code6.psd");
        CStillExportCommands::SaveWithCode(doc, nullptr, CExportDlg::kDocumentPsd, c.format, c.merge);
        EXPECT_EQ(L"Export Layered PSD", titles.back());
        EXPECT_EQ((std::pair<size_t, int>{c.layers, 40}), ReadPsd(chosen)) << c.format << c.merge;
        // The document remembers the path of the export.
        EXPECT_EQ(chosen, doc.ExportFileName);
        ::DeleteFileW(chosen);
    }
    EXPECT_TRUE(messages.empty());
    // A preview makes nothing.
    CExportDlg windowless;
    windowless.m_pDoc = &doc;
    windowless.m_nFormat = CExportDlg::kDocumentPsd;
    windowless.PrepareSource();
    windowless.ExportOrPreview(FALSE);
    // The count is still four, one for each case above, so the preview opened no file dialog.
    EXPECT_EQ(4u, titles.size());
    EXPECT_FALSE(FileExistsAt(chosen));
}

// Code 5: the name's extension chooses a layered PSD, a PNG or a JPEG of the
// magnified picture.
TEST_F(StillExportCommandsTest, CodeFiveWritesWhatTheNameAsks)
{
    // Level 0 is the 2 x setting, so the canvas width of 40 becomes 80 in each file.
    doc.MegaRenderLevel = 0;
    const struct
    {
        // The upper-case extension shows that the letters' case does not matter.
        const wchar_t* name;
        int type; // -1 PSD
    } cases[] = {{L"mega.PSD", -1}, {L"mega.png", CISImageEx::typePNG}, {L"mega.jpg", CISImageEx::typeJPEG}};
    for (const auto& c : cases) {
        chosen = folder.File(c.name);
        CStillExportCommands::SaveWithCode(doc, nullptr, CExportDlg::kMegaRenderJpeg, 0, 0);
        // The save dialog offers PSD whichever name is then chosen.
        EXPECT_NE(-1, filters.back().Find(L"*.psd"));
        if (c.type < 0) {
            EXPECT_EQ((std::pair<size_t, int>{2, 80}), ReadPsd(chosen));
        } else {
            CISImageEx image;
            // Loading with an explicit type checks that the content matches the extension; 0 means
            // success.
            EXPECT_EQ(0u, image.LoadFile(chosen, c.type, 0)) << c.name;
            EXPECT_EQ(80, image.m_width) << c.name;
        }
        ::DeleteFileW(chosen);
    }
    EXPECT_TRUE(messages.empty());
}

// The stored settings are deleted first, so values left by an earlier run cannot be taken for the
// defaults.
TEST_F(StillExportCommandsTest, TheLayeredPsdOptionsAreKept)
{
    ::RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Halvoren\\Quorvix\\Export");
    {
        CLayeredPsdDlg defaults;
        EXPECT_EQ(1, defaults.m_nPsdFormat);
        EXPECT_EQ(0, defaults.m_bMergeShadows);
    }
    CLayeredPsdDlg options;
    // DoModal does not return until the dialog closes, so the step has to run while it is open.
    RunWithModalStep([&] { EXPECT_EQ(IDOK, options.DoModal()); },
                     [] {
                         // The step has no pointer to the dialog and finds it by its title. It
                         // sends the control messages but posts OK, so the step is over before the
                         // dialog closes.
                         HWND dialog = ::FindWindowW(nullptr, L"Layered PSD");
                         ASSERT_NE(nullptr, dialog);
                         wchar_t text[32] = {};
                         ::SendDlgItemMessageW(dialog, CLayeredPsdDlg::IDC_PSD_FORMAT, CB_GETLBTEXT, 0,
                                               reinterpret_cast<LPARAM>(text));
                         EXPECT_STREQ(L"PhotoShop 6 and newer", text);
                         ::SendDlgItemMessageW(dialog, CLayeredPsdDlg::IDC_PSD_FORMAT, CB_SETCURSEL, 0, 0);
                         ::SendDlgItemMessageW(dialog, CLayeredPsdDlg::IDC_MERGE_SHADOWS, BM_SETCHECK, BST_CHECKED, 0);
                         ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                     });
    EXPECT_EQ(0, options.m_nPsdFormat);
    EXPECT_EQ(1, options.m_bMergeShadows);
    // A new object has to load the stored values. Both differ from the defaults of 1 and 0, so
    // they can only come from storage.
    CLayeredPsdDlg again;
    EXPECT_EQ(0, again.m_nPsdFormat);
    EXPECT_EQ(1, again.m_bMergeShadows);
}

} // namespace
