/*
 * Takes a list of page pictures through its life: pages are added from the drawing or a captured
 * image, reordered and deleted in a dialog, dropped for a new PDF, and saved by way of the
 * properties and save dialogs. The list and the number of the next page belong to the caller and
 * are passed by reference, so the tests check them directly afterwards. Dialog subclasses run a
 * step inside OnInitDialog and then post the closing button, so DoModal returns without a user.
 * Fakes answer the prompts and file dialogs and record the status texts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/CSettings.h"
#include "document/CZelkoraDoc.h"
#include "fileio/CPDFExport.h"
#include "fileio/CPDFeditDlg.h"
#include "fileio/CPdfPages.h"
#include "fileio/StartNewPdf.h"
#include "imaging/CISImageEx.h"
#include "objects/CDrawObject.h"
#include "tests/document/FakeDocumentHost.h"
#include "tests/fileio/ExportPaths.h"
#include "tests/support/FakeUserPrompt.h"
#include "tests/support/ModalStep.h"
#include "tests/view/ViewTestSupport.h"

namespace {

// Keys under HKEY_CURRENT_USER that the fixture deletes before and after each test, so settings
// saved by one test do not become the starting values of the next. Their last parts match the
// section names passed to CSettings.
const wchar_t kProfile[] = L"Software\\Halvoren\\Quorvix\\PDFExport";
const wchar_t kSaveProfile[] = L"Software\\Halvoren\\Quorvix\\Save";

// Makes an empty file, emptying one that is already there. A failed ASSERT leaves only this
// helper: the test is marked as failed but its caller goes on.
void Touch(const CString& path)
{
    HANDLE file = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    ::CloseHandle(file);
}

// Reads the names back from the list box itself, not from the page array, so a test can tell
// whether the two agree.
std::vector<CString> Listed(CWnd& dialog)
{
    std::vector<CString> names;
    const int count = static_cast<int>(dialog.SendDlgItemMessage(CPDFeditDlg::IDC_PAGES, LB_GETCOUNT));
    for (int i = 0; i < count; ++i) {
        // LB_GETTEXT is told no buffer size, so a listed name has to fit in MAX_PATH characters
        // with its terminator.
        wchar_t text[MAX_PATH] = {};
        dialog.SendDlgItemMessage(CPDFeditDlg::IDC_PAGES, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        names.push_back(text);
    }
    return names;
}

// Runs a step on the open pages dialog, then closes it.
class ScriptedPagesDlg : public CPDFeditDlg
{
public:
    ScriptedPagesDlg(CStringArray& pages, std::function<void(ScriptedPagesDlg&)> step)
        : CPDFeditDlg(pages), m_step(std::move(step))
    {}

    BOOL OnInitDialog() override
    {
        // The base class goes first: the step needs the controls to exist and the list to be
        // filled.
        const BOOL result = CPDFeditDlg::OnInitDialog();
        m_step(*this);
        // Posted, not sent, so the OK waits in the queue until OnInitDialog has returned and the
        // modal loop runs.
        PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return result;
    }

    // SendMessage returns after the handler has run, so a step can look at the result on its next
    // line.
    void Click(int id) { SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    void Select(int index)
    {
        // LB_SETCURSEL does not notify the parent, so the LBN_SELCHANGE a user's click would cause
        // is sent by hand. Without it the dialog would not learn of the new selection.
        SendDlgItemMessage(IDC_PAGES, LB_SETCURSEL, index);
        SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PAGES, LBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, IDC_PAGES)));
    }
    // LB_GETCURSEL gives LB_ERR, which is -1, when no page is selected.
    int Selection() const { return static_cast<int>(SendDlgItemMessage(IDC_PAGES, LB_GETCURSEL)); }

private:
    std::function<void(ScriptedPagesDlg&)> m_step;
};

// Gives each test three page files that exist on disk and m_pages with their full paths, in the
// order p1, p2, p3. The files have to be real because starting a new PDF and deleting a page also
// remove them from the folder.
class PdfPagesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ::RegDeleteKeyW(HKEY_CURRENT_USER, kProfile);
        ::RegDeleteKeyW(HKEY_CURRENT_USER, kSaveProfile);
        for (const wchar_t* name : {L"p1.jpg", L"p2.jpg", L"p3.jpg"}) {
            Touch(m_folder.File(name));
            m_pages.Add(m_folder.File(name));
        }
    }
    void TearDown() override
    {
        ::RegDeleteKeyW(HKEY_CURRENT_USER, kProfile);
        ::RegDeleteKeyW(HKEY_CURRENT_USER, kSaveProfile);
    }

    // The array's side of the comparison with Listed: the same short names, taken from the full
    // paths.
    std::vector<CString> PageNames() const
    {
        std::vector<CString> names;
        for (INT_PTR i = 0; i < m_pages.GetSize(); ++i)
            names.push_back(CPDFeditDlg::DisplayName(m_pages[i]));
        return names;
    }

    ScratchFolder m_folder{L"PdfPages"};
    CStringArray m_pages;
};

using NameList = std::vector<CString>;

TEST_F(PdfPagesTest, StartNewPdfOnlyAfterYes)
{
    // Three pages are in the list, so the next one would be number 4. No must leave it there, Yes
    // sets it back to 1.
    int next = 4;
    {
        // The block ends this prompt before the one answering Yes is set up.
        ScopedUserPrompt prompt(IDNO);
        StartNewPdf(m_pages, next);
        ASSERT_EQ(1u, prompt.prompt.texts.size());
        EXPECT_EQ(CString(L"Start new PDF file?\n\nAny previous pages will be removed."), prompt.prompt.texts[0]);
        EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_ICONQUESTION), prompt.prompt.types[0]);
    }
    EXPECT_EQ(4, next);
    EXPECT_EQ(3, m_pages.GetSize());
    EXPECT_TRUE(FileExists(m_folder.File(L"p2.jpg")));

    // A page file already gone is passed over.
    ::DeleteFileW(m_folder.File(L"p2.jpg"));
    ScopedUserPrompt prompt(IDYES);
    StartNewPdf(m_pages, next);
    EXPECT_EQ(1, next);
    EXPECT_EQ(0, m_pages.GetSize());
    EXPECT_FALSE(FileExists(m_folder.File(L"p1.jpg")));
    EXPECT_FALSE(FileExists(m_folder.File(L"p3.jpg")));
}

// The cases pin where the cut starts: with the last backslash at index 2, as in C:\x.jpg, the
// folder is dropped, while at index 0 or 1 the whole text is kept.
TEST_F(PdfPagesTest, DisplayNamesCutAtTheLastBackslash)
{
    EXPECT_EQ(CString(L"page1.jpg"), CPDFeditDlg::DisplayName(L"C:\\a\\page1.jpg"));
    EXPECT_EQ(CString(L"x.jpg"), CPDFeditDlg::DisplayName(L"C:\\x.jpg"));
    EXPECT_EQ(CString(L"\\x.jpg"), CPDFeditDlg::DisplayName(L"\\x.jpg"));
    EXPECT_EQ(CString(L"a\\x.jpg"), CPDFeditDlg::DisplayName(L"a\\x.jpg"));
    EXPECT_EQ(CString(L"x.jpg"), CPDFeditDlg::DisplayName(L"x.jpg"));
}

// Move Up and Move Down keep the selection on the moved page and do
// nothing at the ends of the list.
TEST_F(PdfPagesTest, MovesPagesWithinTheList)
{
    struct Case
    {
        // The row to select before the click, or -1 to click with nothing selected.
        int selected;
        int button;
        NameList order;
        int selectedAfter;
    };
    const Case cases[] = {
        {0, CPDFeditDlg::IDC_MOVE_UP, {L"p1.jpg", L"p2.jpg", L"p3.jpg"}, 0},
        {2, CPDFeditDlg::IDC_MOVE_DOWN, {L"p1.jpg", L"p2.jpg", L"p3.jpg"}, 2},
        {0, CPDFeditDlg::IDC_MOVE_DOWN, {L"p2.jpg", L"p1.jpg", L"p3.jpg"}, 1},
        {2, CPDFeditDlg::IDC_MOVE_UP, {L"p1.jpg", L"p3.jpg", L"p2.jpg"}, 1},
        {-1, CPDFeditDlg::IDC_MOVE_UP, {L"p1.jpg", L"p2.jpg", L"p3.jpg"}, -1},
    };
    for (const Case& c : cases) {
        CStringArray pages;
        // The dialog changes the array it is given, so each case works on a copy and starts again
        // from p1, p2, p3.
        pages.Copy(m_pages);
        NameList listed;
        // No case expects -2, so a step that did not run cannot pass for "nothing selected", which
        // is -1.
        int selection = -2;
        ScriptedPagesDlg dialog(pages, [&](ScriptedPagesDlg& d) {
            if (c.selected >= 0)
                d.Select(c.selected);
            d.Click(c.button);
            listed = Listed(d);
            selection = d.Selection();
        });
        dialog.DoModal();
        NameList names;
        for (INT_PTR i = 0; i < pages.GetSize(); ++i)
            names.push_back(CPDFeditDlg::DisplayName(pages[i]));
        // The array and the list box must both show the new order. Selecting row 0 and clicking
        // Move Down gives p2, p1, p3 in each, with the selection following p1 to row 1.
        EXPECT_EQ(c.order, names) << c.selected << " " << c.button;
        EXPECT_EQ(c.order, listed) << c.selected << " " << c.button;
        EXPECT_EQ(c.selectedAfter, selection) << c.selected << " " << c.button;
    }
}

// Delete Page asks first; after a deletion nothing is selected, so a second
// Delete Page does nothing until a page is selected again.
TEST_F(PdfPagesTest, DeletesTheSelectedPageAfterYes)
{
    // The first question is answered No and the second Yes. Four clicks on Delete Page below lead
    // to just these two questions, since the first and the last click find nothing selected.
    ScopedUserPrompt prompt({IDNO, IDYES}, IDYES);
    NameList afterNo, afterYes;
    int selectionAfterYes = -2;
    CString previewed;
    ScriptedPagesDlg dialog(m_pages, [&](ScriptedPagesDlg& d) {
        d.Click(CPDFeditDlg::IDC_DELETE_PAGE);
        d.Select(1);
        // Selecting a row puts the full path of its page into m_strPath; after the deletion it
        // must be empty again.
        previewed = d.m_strPath;
        d.Click(CPDFeditDlg::IDC_DELETE_PAGE);
        afterNo = Listed(d);
        // No second Select is needed, because answering No leaves the page selected.
        d.Click(CPDFeditDlg::IDC_DELETE_PAGE);
        afterYes = Listed(d);
        selectionAfterYes = d.Selection();
        d.Click(CPDFeditDlg::IDC_DELETE_PAGE);
    });
    dialog.DoModal();
    ASSERT_EQ(2u, prompt.prompt.texts.size());
    EXPECT_EQ(CString(L"Delete page: p2.jpg from PDF file?"), prompt.prompt.texts[0]);
    EXPECT_EQ(m_folder.File(L"p2.jpg"), previewed);
    EXPECT_EQ((NameList{L"p1.jpg", L"p2.jpg", L"p3.jpg"}), afterNo);
    EXPECT_EQ((NameList{L"p1.jpg", L"p3.jpg"}), afterYes);
    EXPECT_EQ(-1, selectionAfterYes);
    EXPECT_EQ((NameList{L"p1.jpg", L"p3.jpg"}), PageNames());
    // Yes removes the page file from disk as well as the entry from the array and the list.
    EXPECT_FALSE(FileExists(m_folder.File(L"p2.jpg")));
    EXPECT_TRUE(dialog.m_strPath.IsEmpty());
}

TEST_F(PdfPagesTest, ShowsAnEmptyListEmpty)
{
    CStringArray none;
    // Starts with an entry, so the check for an empty list fails if the step never runs.
    NameList listed = {L"x"};
    CString title;
    ScriptedPagesDlg dialog(none, [&](ScriptedPagesDlg& d) {
        listed = Listed(d);
        d.GetWindowText(title);
        d.Click(CPDFeditDlg::IDC_DELETE_PAGE);
        d.Click(CPDFeditDlg::IDC_MOVE_DOWN);
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_TRUE(listed.empty());
    EXPECT_EQ(CString(L"PDF Pages"), title);
}

// Runs a step on the open properties dialog, then ends it with a button.
class ScriptedPropertiesDlg : public CPDFExport
{
public:
    // The button is a parameter because the tests need both ways out: IDOK stores the sizes,
    // IDCANCEL must not.
    ScriptedPropertiesDlg(std::function<void(CPDFExport&)> step, int button) : m_step(std::move(step)), m_button(button)
    {}
    BOOL OnInitDialog() override
    {
        const BOOL result = CPDFExport::OnInitDialog();
        m_step(*this);
        PostMessage(WM_COMMAND, MAKEWPARAM(m_button, BN_CLICKED), 0);
        return result;
    }

private:
    std::function<void(CPDFExport&)> m_step;
    int m_button;
};

// Gives the text the control shows, which is checked apart from the dialog's number fields.
CString Text(CWnd& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return text;
}

TEST_F(PdfPagesTest, PropertiesTakePresetsAndKeepTheSizesInTheProfile)
{
    // The profile holds hundredths of an inch, so 25 is a margin of 0.25. It has to be written
    // before the dialog is constructed, since m_margin is checked before DoModal.
    CSettings::WriteInt(L"PDFExport", L"Margin", 25);
    CString width, height, margin, pages, presetFirst, orientation, title;
    int presets = 0;
    ScriptedPropertiesDlg dialog(
        [&](CPDFExport& d) {
            d.GetWindowText(title);
            width = Text(d, CPDFExport::IDC_WIDTH);
            height = Text(d, CPDFExport::IDC_HEIGHT);
            pages = Text(d, CPDFExport::IDC_PAGES);
            presetFirst = Text(d, CPDFExport::IDC_PRESET);
            orientation = Text(d, CPDFExport::IDC_ORIENTATION);
            presets = static_cast<int>(d.SendDlgItemMessage(CPDFExport::IDC_PRESET, CB_GETCOUNT));
            // Entry 0 is the heading "Presets...", so index 3 is the last of the four entries.
            // CB_SETCURSEL sends no CBN_SELCHANGE, so the next statement sends it.
            d.SendDlgItemMessage(CPDFExport::IDC_PRESET, CB_SETCURSEL, 3);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(CPDFExport::IDC_PRESET, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(::GetDlgItem(d.m_hWnd, CPDFExport::IDC_PRESET)));
            // Read after the preset was taken, to show that a preset changes width and height but
            // leaves the margin alone.
            margin = Text(d, CPDFExport::IDC_MARGIN);
            // No notification follows here: OK has to fetch the orientation from the control.
            d.SendDlgItemMessage(CPDFExport::IDC_ORIENTATION, CB_SETCURSEL, 2);
        },
        IDOK);
    dialog.m_pages = 3;
    EXPECT_EQ(8.5, dialog.m_width);
    EXPECT_EQ(0.25, dialog.m_margin);
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(CString(L"PDF Properties"), title);
    EXPECT_EQ(CString(L"8.5"), width);
    EXPECT_EQ(CString(L"11"), height);
    EXPECT_EQ(CString(L"3"), pages);
    EXPECT_EQ(CString(L"Presets..."), presetFirst);
    EXPECT_EQ(CString(L"Auto"), orientation);
    EXPECT_EQ(4, presets);
    EXPECT_EQ(CString(L"0.25"), margin);
    EXPECT_EQ(8.27, dialog.m_width);
    EXPECT_EQ(11.69, dialog.m_height);
    EXPECT_EQ(2, dialog.m_orientation);
    // The sizes go back as hundredths: 8.27 becomes 827 and 11.69 becomes 1169.
    EXPECT_EQ(827, CSettings::GetInt(L"PDFExport", L"Width", 0));
    EXPECT_EQ(1169, CSettings::GetInt(L"PDFExport", L"Height", 0));
    EXPECT_EQ(25, CSettings::GetInt(L"PDFExport", L"Margin", 0));

    // Cancel keeps the profile.
    ScriptedPropertiesDlg cancelled(
        [](CPDFExport& d) {
            // Takes another preset and then cancels; the height in the profile must still be 1169
            // afterwards.
            d.SendDlgItemMessage(CPDFExport::IDC_PRESET, CB_SETCURSEL, 2);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(CPDFExport::IDC_PRESET, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(::GetDlgItem(d.m_hWnd, CPDFExport::IDC_PRESET)));
        },
        IDCANCEL);
    // A new dialog starts from what the last OK stored, 827 / 100, and no longer from 8.5.
    EXPECT_EQ(8.27, cancelled.m_width);
    EXPECT_EQ(IDCANCEL, cancelled.DoModal());
    EXPECT_EQ(1169, CSettings::GetInt(L"PDFExport", L"Height", 0));
}

TEST_F(PdfPagesTest, SavePdfWithoutPagesOnlySaysSo)
{
    ScopedUserPrompt prompt(IDOK);
    FakeDocumentHost host;
    int dialogs = 0;
    // The comma expression counts the call and then answers Cancel. The count must stay 0, as an
    // empty list ends SavePdf before any file dialog.
    host.OnRunFileDialog = [&](CFileDialog&) { return static_cast<INT_PTR>(++dialogs, IDCANCEL); };
    CStringArray none;
    int next = 1;
    CPdfPages(none, next).SavePdf();
    ASSERT_EQ(1u, prompt.prompt.texts.size());
    EXPECT_EQ(CString(L"There are no pages in PDF.\nYou need to add one or more pages first!"), prompt.prompt.texts[0]);
    EXPECT_EQ(0, dialogs);
}

// The whole Save PDF: the properties dialog, the save dialog and the file;
// the folder chosen is remembered, and a name that cannot be written says so.
TEST_F(PdfPagesTest, SavePdfWritesThePagesWhereTheUserSays)
{
    CZelkoraDoc document;
    // Wider than high, which is what turns the PDF pages to landscape further down.
    document.CanvasWidth = 60;
    document.CanvasHeight = 40;
    CStringArray pages;
    int next = 1;
    FakeFrameHost frameHost;
    std::vector<CString> status;
    frameHost.OnSetStatusText = [&](StatusPane pane, LPCTSTR text) {
        if (pane == kStatusPaneBox)
            status.push_back(text);
    };
    // Each call uses a new CPdfPages; the count carries on because the list and next are the
    // test's own variables.
    CPdfPages(pages, next).AddViewAsPdfPage(document);
    CPdfPages(pages, next).AddViewAsPdfPage(document);
    ASSERT_EQ(2, pages.GetSize());
    EXPECT_EQ(3, next);
    EXPECT_EQ(CString(L"\\PDFexport\\page1.jpg"), pages[0].Right(20));
    EXPECT_EQ(CString(L"\\PDFexport\\page2.jpg"), pages[1].Right(20));
    EXPECT_EQ((NameList{L"PDF: 1 pages", L"PDF: 2 pages"}), status);
    const std::string jpeg = ReadWholeFile(pages[0]);
    // Makes sure there are bytes to look at before the JPEG signature FF D8 FF is compared.
    ASSERT_LT(4u, jpeg.size());
    EXPECT_EQ(std::string("\xFF\xD8\xFF", 3), jpeg.substr(0, 3));

    struct Case
    {
        // The path typed into the save dialog, the folder expected in the profile afterwards, and
        // whether a file should result. A bare name has no folder, so an empty string is expected;
        // a missing folder is remembered even though the save fails.
        CString chosen;
        CString folderAfter;
        bool written;
    };
    const CString out = m_folder.File(L"saved.pdf");
    const Case cases[] = {
        {out, out.Left(out.ReverseFind(L'\\')), true},
        {L"nameonly.pdf", L"", true},
        {m_folder.File(L"missing\\x.pdf"), m_folder.File(L"missing"), false},
    };
    for (const Case& c : cases) {
        ::RegDeleteKeyW(HKEY_CURRENT_USER, kSaveProfile);
        ScopedUserPrompt prompt(IDOK);
        FakeDocumentHost host;
        CString title, filter;
        host.OnRunFileDialog = [&](CFileDialog& dialog) {
            title = dialog.m_ofn.lpstrTitle;
            // Puts the path where the real dialog would leave the user's choice.
            wcscpy_s(dialog.m_ofn.lpstrFile, dialog.m_ofn.nMaxFile, c.chosen);
            return static_cast<INT_PTR>(IDOK);
        };
        // SavePdf blocks in the properties dialog, so a second step has to find that window by its
        // title and post OK to it. The save dialog comes afterwards through the host.
        RunWithModalStep([&] { CPdfPages(pages, next).SavePdf(); },
                         [] {
                             HWND properties = ::FindWindowW(nullptr, L"PDF Properties");
                             ASSERT_NE(nullptr, properties);
                             ::PostMessageW(properties, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                         });
        EXPECT_EQ(CString(L"Save PDF document"), title);
        EXPECT_EQ(c.folderAfter, CSettings::GetString(L"Save", L"ImgPath", L""));
        if (c.written) {
            EXPECT_TRUE(prompt.prompt.texts.empty());
            const std::string pdf = ReadWholeFile(c.chosen);
            // Both pages must hang from one page tree, as objects 3 and 8. The media box checked
            // next is in points, 72 to the inch: 11 x 72 = 792 wide and 8.5 x 72 = 612 high.
            EXPECT_NE(std::string::npos, pdf.find("/Kids [3 0 R 8 0 R] /Count 2>>"));
            // Letter from the profile's defaults, turned for the wide pages.
            EXPECT_NE(std::string::npos, pdf.find("/MediaBox[0 0 792.00 612.00]"));
            ::DeleteFileW(c.chosen);
        } else {
            // A failed write must lead to exactly one message, and to no second one from further
            // down.
            ASSERT_EQ(1u, prompt.prompt.texts.size());
            EXPECT_EQ(CString(L"The file cannot be saved with this name - the file is either opened by other "
                              L"application or you don't have permission to write there."),
                      prompt.prompt.texts[0]);
        }
    }
    for (INT_PTR i = 0; i < pages.GetSize(); ++i)
        ::DeleteFileW(pages[i]);
}

// Without editing mode or a captured image nothing is added; a captured
// image is written as it is.
TEST_F(PdfPagesTest, AddsTheCapturedImageOutsideEditingMode)
{
    CZelkoraDoc document;
    document.EditingMode = 0;
    CStringArray pages;
    // Starting at 7 with an empty list shows that the file name page7.jpg comes from this counter
    // and not from the number of pages.
    int next = 7;
    // Called before SetCaptureImage, so there is nothing to add and the counter must not move.
    CPdfPages(pages, next).AddViewAsPdfPage(document);
    EXPECT_EQ(0, pages.GetSize());
    EXPECT_EQ(7, next);

    // 30 x 20 pixels of three bytes each without row padding; the first byte of each pixel is set
    // to 255.
    std::vector<BYTE> image(30 * 20 * 3, 0);
    for (size_t i = 0; i < image.size(); i += 3)
        image[i] = 255;
    document.SetCaptureImage(image.data(), 30, 20);
    CPdfPages(pages, next).AddViewAsPdfPage(document);
    ASSERT_EQ(1, pages.GetSize());
    EXPECT_EQ(8, next);
    EXPECT_EQ(CString(L"page7.jpg"), CPDFeditDlg::DisplayName(pages[0]));
    const std::string jpeg = ReadWholeFile(pages[0]);
    EXPECT_EQ(std::string("\xFF\xD8\xFF", 3), jpeg.substr(0, 3));
    ::DeleteFileW(pages[0]);
}

// Three pages in a row: their names, the status text after each, the active
// view back at 100 % and white where the drawing is transparent.
TEST_F(PdfPagesTest, ThreePagesFromTheDrawingAtFullSizeOverWhite)
{
    CZelkoraDoc document;
    document.CanvasWidth = 80;
    document.CanvasHeight = 60;
    // The document is a local variable; with auto-delete on it would delete itself when its last
    // view goes.
    document.m_bAutoDelete = FALSE;
    FixtureView view;
    document.AddView(&view);
    view.UpdateZoomSizes();
    ASSERT_TRUE(view.CreateEx(0, nullptr, L"Canvas", WS_POPUP, CRect(0, 0, 200, 150), nullptr, 0));
    CDrawObject* red = document.InsertNewObject();
    // Covers x from 0 to 40 of the 80 wide canvas and leaves the right half transparent.
    red->MakeRectangle(CRect(0, 0, 40, 60));
    red->FillColor = RGB(255, 0, 0);
    red->Render(0, nullptr, 0);
    view.SetZoomMode(2);
    view.SetZoomScale(2.5f);
    // Confirms the zoom really is 2.5 first, so that finding 1.0 after the pages proves a change.
    ASSERT_FLOAT_EQ(2.5f, view.GetZoomScale());

    ViewHostRecorder viewHost;
    // Names this view as the active one, the view whose zoom the export sets back.
    viewHost.OnGetActiveCanvasView = [&] { return static_cast<CView*>(&view); };
    std::vector<CString> status;
    viewHost.frame.OnSetStatusText = [&](StatusPane pane, LPCTSTR text) {
        if (pane == kStatusPaneBox)
            status.push_back(text);
    };
    CStringArray pages;
    int next = 1;
    for (int i = 0; i < 3; ++i)
        CPdfPages(pages, next).AddViewAsPdfPage(document);
    EXPECT_EQ(4, next);
    ASSERT_EQ(3, pages.GetSize());
    NameList names;
    for (INT_PTR i = 0; i < pages.GetSize(); ++i)
        names.push_back(CPDFeditDlg::DisplayName(pages[i]));
    EXPECT_EQ((NameList{L"page1.jpg", L"page2.jpg", L"page3.jpg"}), names);
    EXPECT_EQ((NameList{L"PDF: 1 pages", L"PDF: 2 pages", L"PDF: 3 pages"}), status);
    EXPECT_FLOAT_EQ(1.0f, view.GetZoomScale());

    CISImageEx page;
    // The last page is the one examined, so an error that builds up from page to page would show.
    ASSERT_EQ(0u, page.LoadFile(pages[2], CISImageEx::typeJPEG, 0));
    ASSERT_EQ(80, page.m_width);
    ASSERT_EQ(60, page.m_height);
    // Rows top-down, R, G, B: red on the left half, white on the empty right.
    const BYTE* row = page.GetBits() + static_cast<size_t>(page.BytesPerRow()) * 30;
    // Row 30 is the middle of the 60 rows; x = 10 lies well inside the red and x = 70 well inside
    // the empty half, away from the edge at 40.
    const BYTE* left = row + 10 * 3;
    const BYTE* right = row + 70 * 3;
    // JPEG is lossy, so the colours are held to limits and not to exact values.
    EXPECT_GT(left[0], 230);
    EXPECT_LT(left[1], 30);
    for (int c = 0; c < 3; ++c)
        EXPECT_GT(right[c], 245) << c;
    for (INT_PTR i = 0; i < pages.GetSize(); ++i)
        ::DeleteFileW(pages[i]);
    // The window has to go while the view, a local variable, still exists.
    view.DestroyWindow();
}

} // namespace
