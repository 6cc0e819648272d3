/*
 * Runs the two print option dialogs modally with a scripted user and checks what they show and
 * what they leave in their members, then draws the page preview into a bitmap and checks single
 * pixels. The script runs inside dialog initialisation, and a posted button click ends the modal
 * loop afterwards. Control texts are copied out by the script because the controls are gone once
 * the modal call returns; results are read from the dialog object after that. The dialog tests and
 * the preview share one layout of numbers, an image of 600 x 400 on a printable area of 2400 x
 * 3150 pixels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "fileio/CPrintOptionDlg.h"
#include "fileio/CPrintOptionMegaDlg.h"
#include "fileio/CPrintPrvWnd.h"
#include "imaging/CDIBSection.h"
#include "platform/classlib/AfxMessageBox.h"
#include "resources/Resource.h"

namespace {

// A printer with a printable area of 8 x 10.5 inches at 300 pixels per inch,
// then a step on the open dialog, then the given button.
template <class Dialog>
class ScriptedPrintDlg : public Dialog
{
public:
    // With printer set to false the real printer query runs in place of the fixed numbers.
    ScriptedPrintDlg(std::function<void(ScriptedPrintDlg&)> step, int button, bool printer = true)
        : m_step(std::move(step)), m_button(button), m_printer(printer)
    {
        this->m_nCanvasWidth = 600;
        this->m_nCanvasHeight = 400;
    }

    BOOL OnInitDialog() override
    {
        // The base class has to initialise first, since the step works on its controls. The
        // closing click is posted, not sent, so it is handled only after initialisation has
        // returned and the modal loop is running.
        const BOOL result = Dialog::OnInitDialog();
        m_step(*this);
        this->PostMessage(WM_COMMAND, MAKEWPARAM(m_button, BN_CLICKED), 0);
        return result;
    }

    void ReadPrinterInfo() override
    {
        if (!m_printer) {
            Dialog::ReadPrinterInfo();
            return;
        }
        // 2400 / 300 gives the 8 inches and 3150 / 300 the 10.5 that the expected sizes below are
        // worked out from.
        this->m_nResX = 2400;
        this->m_nResY = 3150;
        this->m_nPixelsX = 300;
        this->m_nPixelsY = 300;
        this->m_nOrientation = 1;
        this->m_printerName = L"Test Printer";
    }

    CString Text(int id)
    {
        CString text;
        this->GetDlgItemText(id, text);
        return text;
    }
    // Setting the text of an edit control notifies the dialog at once, so its reaction has already
    // happened when this returns.
    void Type(int id, const wchar_t* text) { this->SetDlgItemText(id, text); }
    void ClickMode(int mode)
    {
        // Checking a radio button from code sends no click, so the command is sent separately. The
        // mode serves as an offset from the first button, which needs the button ids to be
        // consecutive and in mode order.
        this->CheckRadioButton(IDC_PRINT_STRETCH, IDC_PRINT_FIT_FORMAT, IDC_PRINT_STRETCH + mode);
        this->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PRINT_STRETCH + mode, BN_CLICKED), 0);
    }
    void Choose(int index)
    {
        // CB_SETCURSEL doesn't raise CBN_SELCHANGE, so the notification is sent by hand, with the
        // combo box's handle as a real one would carry.
        this->SendDlgItemMessage(IDC_PRINT_FORMAT, CB_SETCURSEL, static_cast<WPARAM>(index));
        this->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PRINT_FORMAT, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(this->GetDlgItem(IDC_PRINT_FORMAT)->m_hWnd));
    }
    // Reads the control's own style bit. IsWindowVisible would also ask the parent, which isn't on
    // screen yet during initialisation.
    bool Visible(int id) { return (this->GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
    bool Enabled(int id) { return ::IsWindowEnabled(this->GetDlgItem(id)->m_hWnd) != FALSE; }

private:
    std::function<void(ScriptedPrintDlg&)> m_step;
    int m_button;
    bool m_printer;
};

using SizeDlg = ScriptedPrintDlg<CPrintOptionDlg>;
using MegaDlg = ScriptedPrintDlg<CPrintOptionMegaDlg>;

// Records the message boxes of one scope.
class MessageBoxes
{
public:
    // Answers each box with IDOK and keeps its text. The hook captures this object, so the object
    // must live as long as the hook is set.
    MessageBoxes()
        : m_previous(AfxSetMessageBoxHook([this](const CString& text, UINT) {
              texts.push_back(text);
              return IDOK;
          }))
    {}
    // Putting the earlier hook back keeps later boxes from calling into a destroyed object.
    ~MessageBoxes() { AfxSetMessageBoxHook(m_previous); }
    std::vector<CString> texts;

private:
    AfxMessageBoxHook m_previous;
};

TEST(CPrintOptionDlgTest, ShowsDpiAndSizeOfEachLayout)
{
    struct Case
    {
        // Mode 0 fills the 8 inch width: 600 / 8 = 75 DPI and 400 / 75 = 5.33 inches, whatever DPI
        // was typed. Mode 1 takes the typed DPI: 600 / 150 = 4.00 inches. Mode 2 fits the picture
        // into the chosen format: 7.50 inches wide gives 600 / 7.5 = 80 DPI. The metric line is
        // the same size times 2.54.
        int mode;
        const wchar_t* dpi;
        int format; // 0: none chosen
        const wchar_t *current, *actual, *metric;
        bool dpiEnabled, sizeEnabled;
    } cases[] = {
        {0, L"96", 0, L"Curr: 75", L"Actual Size: 8.00 x 5.33 inch", L"Metric: 20.32 x 13.55 cm", false, false},
        {1, L"150", 0, L"Curr: 150", L"Actual Size: 4.00 x 2.67 inch", L"Metric: 10.16 x 6.77 cm", true, false},
        {2, L"96", 8, L"Curr: 80", L"Actual Size: 7.50 x 5.00 inch", L"Metric: 19.05 x 12.70 cm", false, true},
    };
    for (const Case& c : cases) {
        CString current, actual, metric, facts, image, printer;
        bool dpiEnabled = false, sizeEnabled = false;
        SizeDlg dlg(
            [&](SizeDlg& d) {
                d.Type(IDC_PRINT_DPI, c.dpi);
                d.ClickMode(c.mode);
                // The format comes after the mode click because choosing one switches to mode 2 by
                // itself.
                if (c.format)
                    d.Choose(c.format);
                current = d.Text(IDC_PRINT_CURRENT);
                actual = d.Text(IDC_PRINT_ACTUAL);
                metric = d.Text(IDC_PRINT_METRIC);
                facts = d.Text(IDC_PRINT_FACTS);
                image = d.Text(IDC_PRINT_IMAGE);
                printer = d.Text(IDC_PRINT_PRINTER);
                dpiEnabled = d.Enabled(IDC_PRINT_DPI);
                sizeEnabled = d.Enabled(IDC_PRINT_WIDTH) && d.Enabled(IDC_PRINT_FORMAT);
            },
            IDOK);
        dlg.m_nMode = 0;
        dlg.m_nDpi = 96;
        dlg.m_width = 6.0;
        dlg.m_height = 4.0;
        EXPECT_EQ(IDOK, dlg.DoModal());
        EXPECT_EQ(current, c.current) << c.mode;
        EXPECT_EQ(actual, c.actual) << c.mode;
        EXPECT_EQ(metric, c.metric) << c.mode;
        EXPECT_EQ(facts, L"DPI: 300 x 300  Resolution: 2400 x 3150");
        EXPECT_EQ(image, L"Image: 600 x 400");
        EXPECT_EQ(printer, L"Test Printer");
        EXPECT_EQ(dpiEnabled, c.dpiEnabled) << c.mode;
        EXPECT_EQ(sizeEnabled, c.sizeEnabled) << c.mode;
        // OK must bring the clicked mode back to the caller, though the dialog was opened in mode
        // 0.
        EXPECT_EQ(dlg.m_nMode, c.mode);
    }
}

TEST(CPrintOptionDlgTest, FormatEntrySetsSizeAndFitMode)
{
    struct Case
    {
        int format;
        // The 8.5 inch format is wider than the 8 printable inches and is still stored unchanged.
        double width, height;
    } cases[] = {{17, 4.72, 4.72}, {9, 8.5, 3.5}, {1, 4.0, 3.0}, {16, 8.0, 10.0}};
    for (const Case& c : cases) {
        SizeDlg dlg([&](SizeDlg& d) { d.Choose(c.format); }, IDOK);
        // The starting mode and both starting sizes differ from every expected result, so a choice
        // that did nothing would fail in each case.
        dlg.m_nMode = 0;
        dlg.m_nDpi = 96;
        dlg.m_width = 6.0;
        dlg.m_height = 4.0;
        EXPECT_EQ(IDOK, dlg.DoModal());
        EXPECT_EQ(2, dlg.m_nMode) << c.format;
        EXPECT_DOUBLE_EQ(c.width, dlg.m_width) << c.format;
        EXPECT_DOUBLE_EQ(c.height, dlg.m_height) << c.format;
    }
}

TEST(CPrintOptionDlgTest, ValuesBelowTheMinimumBecomeOneWithTheirTextSelected)
{
    struct Case
    {
        int id;
        // Zero, negative numbers and text that isn't a number all end as 1.
        const wchar_t* typed;
    } cases[] = {{IDC_PRINT_DPI, L"0"},
                 {IDC_PRINT_DPI, L"abc"},
                 {IDC_PRINT_DPI, L"-20"},
                 {IDC_PRINT_WIDTH, L"0"},
                 {IDC_PRINT_HEIGHT, L"-3"}};
    for (const Case& c : cases) {
        CString shown;
        DWORD selection = 0;
        SizeDlg dlg(
            [&](SizeDlg& d) {
                d.Type(c.id, c.typed);
                shown = d.Text(c.id);
                // EM_GETSEL packs the start into the low word and the end into the high word.
                // MAKELONG(0, 1) therefore means the single character is selected, and the next
                // key typed replaces it.
                selection = static_cast<DWORD>(d.SendDlgItemMessage(c.id, EM_GETSEL));
            },
            IDOK);
        dlg.m_nMode = 1;
        dlg.m_nDpi = 96;
        dlg.m_width = 6.0;
        dlg.m_height = 4.0;
        EXPECT_EQ(IDOK, dlg.DoModal());
        EXPECT_EQ(shown, L"1") << c.typed;
        EXPECT_EQ(selection, static_cast<DWORD>(MAKELONG(0, 1))) << c.typed;
    }
}

TEST(CPrintOptionDlgTest, CancelKeepsTheCallersLayout)
{
    // The click changes the mode in the open dialog, yet the members must still hold 1 and 120
    // after Cancel.
    SizeDlg dlg([](SizeDlg& d) { d.ClickMode(2); }, IDCANCEL);
    dlg.m_nMode = 1;
    dlg.m_nDpi = 120;
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(1, dlg.m_nMode);
    EXPECT_EQ(120, dlg.m_nDpi);
}

// A fresh prefix has no printer: the dialog says so and leaves the sizes out.
TEST(CPrintOptionDlgTest, WithoutPrinterSaysSoAndSkipsTheSizes)
{
    // Declared before the dialog so that the hook is in place when the dialog opens and looks for
    // a printer.
    MessageBoxes boxes;
    CString actual, facts;
    SizeDlg dlg(
        [&](SizeDlg& d) {
            d.ClickMode(1);
            actual = d.Text(IDC_PRINT_ACTUAL);
            facts = d.Text(IDC_PRINT_FACTS);
        },
        IDOK, false);
    dlg.m_nMode = 0;
    dlg.m_nDpi = 96;
    EXPECT_EQ(IDOK, dlg.DoModal());
    // Changing the mode must not repeat the message. The assertion also stops the test before the
    // first text is read from an empty list.
    ASSERT_EQ(1u, boxes.texts.size());
    EXPECT_EQ(boxes.texts[0], L"There is no printer installed.");
    EXPECT_EQ(actual, L"");
    EXPECT_EQ(facts, L"");
    EXPECT_EQ(1, dlg.m_nMode);
}

TEST(CPrintOptionMegaDlgTest, ChoosesTheMagnificationFromTheDpi)
{
    struct Case
    {
        int mode;
        const wchar_t* dpi;
        double width, height;
        // Index 0 stands for 2 x, so the factor is index + 2. At 300 DPI over 8 inches 2400 pixels
        // are needed, which is 4 x 600 and index 2. 1000 DPI would need 13.3 x and stops at 10 x,
        // really 6000 / 8 = 750 DPI; 50 DPI would need less than the image has and stays at 2 x,
        // 1200 / 8 = 150.
        int index;
        const wchar_t *image, *exact;
    } cases[] = {
        {0, L"300", 4.0, 3.0, 2, L"Image: 2400 x 1600", L"300"},
        {0, L"1000", 4.0, 3.0, 8, L"Image: 6000 x 4000", L"750"},
        {0, L"50", 4.0, 3.0, 0, L"Image: 1200 x 800", L"150"},
        {2, L"300", 4.0, 4.0, 0, L"Image: 1200 x 800", L"300"},
    };
    for (const Case& c : cases) {
        CString image, exact;
        int shownIndex = -1;
        MegaDlg dlg(
            [&](MegaDlg& d) {
                // The mode goes first because the width the DPI is spread over depends on it: 8
                // printable inches in mode 0, the 4 inches of the format in mode 2.
                d.ClickMode(c.mode);
                d.Type(IDC_PRINT_DPI, c.dpi);
                image = d.Text(IDC_PRINT_IMAGE);
                exact = d.Text(IDC_PRINT_CURRENT);
                shownIndex = static_cast<int>(d.SendDlgItemMessage(IDC_PRINT_FORMAT, CB_GETCURSEL));
            },
            IDOK);
        dlg.m_nMode = 1;
        dlg.m_nDpi = 300;
        dlg.m_width = c.width;
        dlg.m_height = c.height;
        EXPECT_EQ(IDOK, dlg.DoModal());
        EXPECT_EQ(image, c.image) << c.dpi;
        EXPECT_EQ(exact, c.exact) << c.dpi;
        EXPECT_EQ(shownIndex, c.index) << c.dpi;
        EXPECT_EQ(dlg.m_nMegaIndex, c.index) << c.dpi;
        EXPECT_EQ(dlg.m_bRepeatLast, 0);
    }
}

TEST(CPrintOptionMegaDlgTest, MagnificationSetsTheDpi)
{
    CString dpi;
    MegaDlg dlg(
        [&](MegaDlg& d) {
            d.Choose(4); // 6 x: 600 x 6 / 8 inches
            dpi = d.Text(IDC_PRINT_DPI);
        },
        IDOK);
    // In mode 0 the magnified image covers the printable 8 inches, so the 4 x 3 size below has no
    // part in the result.
    dlg.m_nMode = 0;
    dlg.m_nDpi = 300;
    dlg.m_width = 4.0;
    dlg.m_height = 3.0;
    // The texture setting isn't touched by the script and has to come back as it went in.
    dlg.m_nTexture = 1;
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(dpi, L"450");
    EXPECT_EQ(450, dlg.m_nDpi);
    EXPECT_EQ(4, dlg.m_nMegaIndex);
    EXPECT_EQ(1, dlg.m_nTexture);
}

TEST(CPrintOptionMegaDlgTest, RepeatLastShowsOnlyWhenTheLastFileExists)
{
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    const CString existing = CString(folder) + L"print-option-test.png";
    const CString missing = CString(folder) + L"print-option-missing.png";
    // An empty file is enough, as only its existence matters here.
    HANDLE file = ::CreateFileW(existing, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    ::CloseHandle(file);
    ::DeleteFileW(missing);
    // Without the file the repeat button is hidden, so that round closes with OK. Both ways of
    // closing return IDOK, and only m_bRepeatLast tells them apart.
    for (const CString& path : {missing, existing}) {
        bool shown = false;
        MegaDlg dlg([&](MegaDlg& d) { shown = d.Visible(IDC_PRINT_REPEAT_LAST); },
                    path == existing ? IDC_PRINT_REPEAT_LAST : IDOK);
        dlg.m_lastPrintPath = path;
        dlg.m_nMode = 0;
        dlg.m_nDpi = 300;
        EXPECT_EQ(IDOK, dlg.DoModal());
        EXPECT_EQ(shown, path == existing);
        EXPECT_EQ(dlg.m_bRepeatLast, path == existing ? 1 : 0);
    }
    ::DeleteFileW(existing);
}

// The page drawn into a memory bitmap, read back pixel by pixel.
class PreviewPixels
{
public:
    explicit PreviewPixels(const CPrintPrvWnd& preview) : m_dc(::CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = kSize;
        // A negative height makes the bitmap top-down, so row y starts at y * kSize and the
        // coordinates match those of the drawing.
        info.bmiHeader.biHeight = -kSize;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        m_old = ::SelectObject(m_dc, m_bitmap);
        CDC dc;
        dc.Attach(m_dc);
        preview.DrawPage(&dc, CRect(0, 0, kSize, kSize));
        // The CDC only borrows the handle. Left attached, its destructor would delete the DC that
        // is still needed until this object's own destructor.
        dc.Detach();
        ::GdiFlush();
    }
    ~PreviewPixels()
    {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    COLORREF At(int x, int y) const
    {
        // The bitmap holds red in the third byte and blue in the lowest, while a COLORREF has them
        // the other way round. The constructor's GdiFlush makes sure that queued drawing has
        // reached these bits.
        const DWORD p = m_bits[y * kSize + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // The pixel positions in the tests below are worked out for this client size and change with
    // it.
    static constexpr int kSize = 220;

private:
    HDC m_dc;
    HBITMAP m_bitmap = nullptr;
    // The bitmap that came with the DC; it is selected again before the drawn one is deleted,
    // because a bitmap can't be deleted while selected.
    HGDIOBJ m_old = nullptr;
    DWORD* m_bits = nullptr;
};

void LetterPreview(CPrintPrvWnd& preview, int mode)
{
    preview.m_nMode = mode;
    preview.m_nDpi = 150;
    preview.m_width = 4.0;
    preview.m_height = 4.0;
    preview.m_nCanvasWidth = 600;
    preview.m_nCanvasHeight = 400;
    preview.m_nResX = 2400;
    preview.m_nResY = 3150;
    preview.m_nPixelsX = 300;
    preview.m_nPixelsY = 300;
    preview.m_nOrientation = 1;
}

// A 220 x 220 client: scale 10.5 / 220 inch a pixel, a page of 167 x 220
// centred at x 26, shrunk by 5: (31, 5) to (188, 215), 19.6 x 20 pixels an
// inch. Mode 0: the picture (33, 7) to (186, 109); mode 1 at 150 DPI (33, 7)
// to (107, 56); mode 2 in 4 x 4 inches the same picture over the format's
// frame (33, 7) to (107, 83).
TEST(CPrintPrvWndTest, DrawsGreyShadowWhitePageAndRedBoxWithoutPicture)
{
    struct Case
    {
        int mode;
        // (189, 216) lies one pixel beyond the page's corner and hits the black shadow. (120, 15)
        // is right of the mode 1 picture that ends at 107, so the page shows. In mode 2 row 70 is
        // below the picture but inside the format's frame: x 33 is its blue edge, x 40 its pale
        // filling.
        POINT point;
        COLORREF color;
    } cases[] = {
        {0, {2, 2}, RGB(128, 128, 128)},    {0, {100, 150}, RGB(255, 255, 255)}, {0, {189, 216}, RGB(0, 0, 0)},
        {0, {40, 15}, RGB(255, 0, 0)},      {0, {180, 15}, RGB(255, 0, 0)},      {1, {40, 15}, RGB(255, 0, 0)},
        {1, {120, 15}, RGB(255, 255, 255)}, {2, {33, 70}, RGB(0, 0, 255)},       {2, {40, 70}, RGB(224, 224, 255)},
        {2, {40, 15}, RGB(255, 0, 0)},
    };
    for (const Case& c : cases) {
        CPrintPrvWnd preview;
        LetterPreview(preview, c.mode);
        const PreviewPixels pixels(preview);
        EXPECT_EQ(c.color, pixels.At(c.point.x, c.point.y)) << c.mode << " " << c.point.x << "," << c.point.y;
    }
}

TEST(CPrintPrvWndTest, DrawsThePictureInsideABlackFrame)
{
    CDIBSection picture;
    picture.Create(6, 4);
    BYTE* bits = picture.GetBits();
    // One opaque green for all pixels, stored blue first, so the colour read back doesn't depend
    // on scaling or row order.
    for (int i = 0; i < 6 * 4; ++i) {
        bits[i * 4 + 0] = 0;
        bits[i * 4 + 1] = 200;
        bits[i * 4 + 2] = 0;
        bits[i * 4 + 3] = 255;
    }
    CPrintPrvWnd preview;
    LetterPreview(preview, 0);
    // The preview gets a plain pointer; the picture is declared first and so outlives it.
    preview.m_pPicture = &picture;
    const PreviewPixels pixels(preview);
    // The corner of the picture's rectangle belongs to the frame, while (100, 50) lies well
    // inside.
    EXPECT_EQ(RGB(0, 0, 0), pixels.At(33, 7));
    EXPECT_EQ(RGB(0, 200, 0), pixels.At(100, 50));
}

TEST(CPrintPrvWndTest, OnlyGreyWithoutPrinterOrCanvas)
{
    for (int which = 0; which < 3; ++which) {
        CPrintPrvWnd preview;
        LetterPreview(preview, 0);
        if (which == 0)
            preview.m_nPixelsX = 0;
        else if (which == 1)
            preview.m_nCanvasWidth = 0;
        else
            preview.m_nOrientation = 3;
        const PreviewPixels pixels(preview);
        // With valid numbers this point lies inside the mode 0 picture, so grey shows that nothing
        // was drawn over the background. Each round spoils one value: the printer's resolution,
        // the canvas width or the orientation.
        EXPECT_EQ(RGB(128, 128, 128), pixels.At(100, 100)) << which;
    }
}

} // namespace
