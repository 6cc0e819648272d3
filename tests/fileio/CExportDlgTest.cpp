/*
 * Drives the export dialog over a small document and checks the resulting files, control texts,
 * settings and messages. The fixture draws a picture that is half red and half white, and its host
 * callback answers the save dialog with the path a test left in chosen. Tests open the dialog as a
 * modeless window and work its controls, use it without a window after PrepareSource, or run it
 * modally with a posted button press. Written files are read back by byte offset or through
 * CISImageEx. Fields that opening reads must be set before Create, and fields that opening
 * overwrites must be set after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/CSettings.h"
#include "document/CZelkoraDoc.h"
#include "fileio/CExportDlg.h"
#include "imaging/CISImageEx.h"
#include "platform/classlib/CFileDialog.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/fileio/FakeExportColorsHost.h"
#include "tests/imaging/ScratchFolder.h"
#include "tests/support/ModalStep.h"

namespace {

// The dialog with its preview clock replaced: the test fires the timer.
class TimedExportDlg : public CExportDlg
{
public:
    // Only counts the request and arms nothing, so no preview arrives by itself. A test has to
    // send WM_TIMER or call OnPreview.
    void RestartPreviewTimer() override { ++restarts; }
    void StopPreviewTimer() override { ++stops; }
    int restarts = 0;
    int stops = 0;
};

// What a save dialog was shown with.
struct SaveDialogSeen
{
    CString title, name, folder, defExt;
    int runs = 0;
};

// Each test gets a fresh 40 x 30 document with a white background and a red picture over columns 0
// to 19. Columns 20 to 39 stay white, so a pixel there shows the background colour and the pair
// 19/20 is a sharp edge.
class ExportDlgTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        ASSERT_TRUE(doc.OnNewDocument());
        doc.SetCanvasSize(40, 30);
        doc.BackgroundColor = RGB(255, 255, 255);
        AddPicture(doc, L"red", 0, 0, 20, 30, RGB(255, 0, 0));
        // The callback reads chosen when the dialog runs, not when it is installed, so a test can
        // name a new path before each export. What the dialog proposed is copied first, because
        // the answer below overwrites lpstrFile.
        host.OnRunFileDialog = [this](CFileDialog& dialog) {
            ++seen.runs;
            seen.title = dialog.m_ofn.lpstrTitle;
            seen.name = dialog.m_ofn.lpstrFile;
            // The folder and the extension are optional pointers in the structure, and a null one
            // is recorded as empty text.
            seen.folder = dialog.m_ofn.lpstrInitialDir != nullptr ? dialog.m_ofn.lpstrInitialDir : L"";
            seen.defExt = dialog.m_ofn.lpstrDefExt != nullptr ? dialog.m_ofn.lpstrDefExt : L"";
            // An empty chosen stands for the user pressing Cancel. Both returns are cast to
            // INT_PTR because a lambda without a declared return type needs the same type from
            // each of them.
            if (chosen.IsEmpty())
                return static_cast<INT_PTR>(IDCANCEL);
            // wcsncpy fills the rest of the range with zeros, so nothing of a longer proposed name
            // survives behind a shorter path. The last element of the buffer is left alone.
            wcsncpy(dialog.m_ofn.lpstrFile, chosen, dialog.m_ofn.nMaxFile - 1);
            return static_cast<INT_PTR>(IDOK);
        };
    }
    void TearDown() override
    {
        // The window goes while the document and the base fixture's state still exist. Tests that
        // destroyed it themselves leave a null handle and skip this.
        if (dlg.GetSafeHwnd() != nullptr)
            dlg.DestroyWindow();
        DocumentTest::TearDown();
    }

    // The dialog open over the document with a format.
    void Open(int format, int colors = 0)
    {
        // These fields are the dialog's input and must be in place before Create, which runs the
        // initialisation that reads and may correct them.
        dlg.m_pDoc = &doc;
        dlg.m_clrBackground = doc.BackgroundColor;
        dlg.m_nFormat = format;
        dlg.m_nColors = colors;
        // A failing ASSERT inside a helper leaves only the helper, so the calling test would go on
        // without a window.
        ASSERT_TRUE(dlg.Create(CExportDlg::IDD, nullptr));
    }

    CString Text(int id) const
    {
        CString text;
        dlg.GetDlgItemText(id, text);
        return text;
    }
    // Setting the text raises the edit's change notification, so the dialog's handler has already
    // run when this returns and tests can read the fields at once.
    void Type(int id, LPCTSTR text) { dlg.SetDlgItemText(id, text); }
    // Reads the control's own style bit. IsWindowVisible would also depend on whether the parent
    // dialog is shown.
    bool Visible(int id) const { return (dlg.GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
    bool Enabled(int id) const { return dlg.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

    // Declared before the dialog so that it is destroyed after it: the dialog keeps a pointer to
    // this document.
    CZelkoraDoc doc;
    TimedExportDlg dlg;
    ScratchFolder folder;
    CString chosen;
    SaveDialogSeen seen;
};

std::vector<BYTE> Bytes(const CString& path)
{
    return ReadBytes(path);
}

// Reads four bytes, lowest first, as BMP headers store them: 0x10 0 0 0 gives 16. The top byte is
// widened to unsigned before the shift, since a value from 0x80 up would reach the sign bit of an
// int. The caller must make sure that at + 3 is inside the buffer.
UINT32 Little32(const std::vector<BYTE>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<UINT32>(b[at + 3]) << 24);
}

// ------------------------------------------------------------ colour text

TEST(CExportDlgText, HexDigitsAndColourText)
{
    // Only 0 to 9 and capital A to F count as digits. A lowercase letter, any other character or
    // an empty text gives 0.
    const struct
    {
        const wchar_t* digit;
        int value;
    } digits[] = {{L"0", 0}, {L"9", 9}, {L"A", 10}, {L"F", 15}, {L"a", 0}, {L"G", 0}, {L"", 0}, {L"z", 0}};
    for (const auto& d : digits)
        EXPECT_EQ(d.value, CExportDlg::HexDigitValue(d.digit)) << d.digit;
    // The text runs red, green, blue, while a COLORREF holds red in its lowest byte, so the number
    // can't simply be printed in hex.
    EXPECT_EQ(L"12AB0F", CExportDlg::ColorToHexText(RGB(0x12, 0xAB, 0x0F)));
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), CExportDlg::ParseHexColor(L"123456"));
    // Short and junk texts: what is missing is 0, a non-digit counts 0.
    EXPECT_EQ(RGB(0x12, 0, 0), CExportDlg::ParseHexColor(L"12"));
    // Read in pairs: "1?" gives 0x10, "x." gives 0, and the lone "F" is a high digit with a
    // missing low one, 0xF0.
    EXPECT_EQ(RGB(0x10, 0, 0xF0), CExportDlg::ParseHexColor(L"1?x.F"));
    // The seventh character is cut off.
    EXPECT_EQ(L"123456", CExportDlg::SanitizeHexText(L"1234567"));
    EXPECT_EQ(L"12FF", CExportDlg::SanitizeHexText(L"12zz"));
    // Sanitizing replaces a character that is no digit by F, although parsing would count it as 0.
    // Lowercase a and b are replaced too, so "ab-#" becomes FFFF and only "0F" survives.
    EXPECT_EQ(L"FFFF0F", CExportDlg::SanitizeHexText(L"ab-#0F"));
}

// The count is brought into 1 to 256: 0 is raised to 1, 300 is cut to 256, and a negative count
// also ends at 256 rather than at 1.
TEST(CExportDlgText, ColourCountsAsTheQuantiserReadsThem)
{
    const struct
    {
        int count, colors;
    } cases[] = {{0, 1}, {1, 1}, {16, 16}, {256, 256}, {300, 256}, {-5, 256}};
    for (const auto& c : cases)
        EXPECT_EQ(c.colors, CExportDlg::QuantizerColors(c.count)) << c.count;
}

// ------------------------------------------------------------ the pipeline's outputs

TEST_F(ExportDlgTest, EachFormatAndColoursChoiceWritesItsKindOfFile)
{
    // With colours choice 2 the count decides the BMP depth: 16 still fits four bits, 17 needs
    // eight. The palette column holds the count after limiting, so 300 is written as 256 and 0 as
    // 1.
    const struct
    {
        int format, colors, count;
        const wchar_t* title;
        const wchar_t* extension;
        const char* magic;
        int bits; // BMP bit count or PNG colour type
        int palette; // BMP colours used
    } cases[] = {
        {0, 0, 64, L"Export", L".jpg", "\xFF\xD8", 0, 0},
        {1, 0, 64, L"Export True Color BMP", L".bmp", "BM", 24, 0},
        {1, 1, 64, L"Export 8bit BMP", L".bmp", "BM", 8, 256},
        {1, 2, 16, L"Export 4-bit BMP", L".bmp", "BM", 4, 16},
        {1, 2, 17, L"Export 8-bit BMP", L".bmp", "BM", 8, 17},
        {1, 2, 300, L"Export 8-bit BMP", L".bmp", "BM", 8, 256},
        {1, 2, 0, L"Export 4-bit BMP", L".bmp", "BM", 4, 1},
        {2, 0, 64, L"Export True Color PNG", L".png", "\x89PNG", 2, 0},
        {2, 2, 8, L"Export 8-bit PNG", L".png", "\x89PNG", 3, 0},
        {2, 1, 64, L"Export 8-bit PNG", L".png", "\x89PNG", 3, 0},
        {3, 0, 64, L"Export True Color PNG", L".png", "\x89PNG", 6, 0},
        {4, 1, 64, L"Export GIF", L".gif", "GIF87a", 0, 0},
    };
    // The remembered folder is stored before the first export, which is expected to open the save
    // dialog there.
    CSettings::WriteString(L"Export", L"Path", folder.path);
    Open(0);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << " colours " << c.colors << " count " << c.count);
        // The format is pushed into the combo box before its handler runs. Colours and count
        // follow afterwards, because a format change may alter the colours choice, as GIF does
        // with choice 0.
        dlg.m_nFormat = c.format;
        dlg.UpdateData(FALSE);
        dlg.OnFormatChange();
        dlg.m_nColors = c.colors;
        dlg.m_nColorCount = c.count;
        dlg.UpdateData(FALSE);
        // The first save starts from the pattern in the remembered folder,
        // later ones from the last file's name with this extension.
        const CString last = dlg.m_strLastExportPath;
        CString name;
        name.Format(L"out%d", n++);
        chosen = folder.File(name + c.extension);
        dlg.ExportOrPreview(TRUE);
        EXPECT_EQ(c.title, seen.title);
        const CString pattern = CString(L"*") + c.extension;
        EXPECT_EQ(pattern, seen.defExt);
        if (last.IsEmpty()) {
            EXPECT_EQ(pattern, seen.name);
        } else {
            // With a last path ending in \out3.bmp the stem is out3.bmp; cut at the dot and joined
            // to .png it must be proposed as out3.png.
            const CString stem = last.Mid(last.ReverseFind(L'\\') + 1);
            EXPECT_EQ(stem.Left(stem.ReverseFind(L'.')) + c.extension, seen.name);
        }
        EXPECT_EQ(folder.path, seen.folder);
        EXPECT_EQ(chosen, dlg.m_strLastExportPath);
        const std::vector<BYTE> b = Bytes(chosen);
        ASSERT_GT(b.size(), 40u);
        // strlen can give the length because none of the signatures contains a zero byte.
        EXPECT_EQ(0, memcmp(b.data(), c.magic, strlen(c.magic)));
        // The comparison goes through CString so that the characters are compared and not two
        // pointers.
        if (c.extension == CString(L".bmp")) {
            // The BMP file header takes 14 bytes. Bit count and colours used lie 14 and 32 bytes
            // into the info header behind it, hence offsets 28 and 46.
            EXPECT_EQ(c.bits, b[28]);
            EXPECT_EQ(static_cast<UINT32>(c.palette), c.bits == 24 ? 0u : Little32(b, 46));
        } else if (c.extension == CString(L".png")) {
            // Eight signature bytes, chunk length, chunk name, width and height come to 24, where
            // the bit depth stands, followed by the colour type: 2 for RGB, 3 for palette, 6 for
            // RGB with alpha.
            EXPECT_EQ(8, b[24]);
            EXPECT_EQ(c.bits, b[25]);
        }
    }
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(folder.path, CSettings::GetString(L"Export", L"Path", L""));
}

// A transparent index needs the GIF89a header. It is expected only when the option is on and the
// background colour is among the palette's colours: white is in the picture, RGB(1, 2, 3) is not,
// so the last case falls back to GIF87a.
TEST_F(ExportDlgTest, GifNamesTheBackgroundTransparentOnlyWhenItIsInThePalette)
{
    Open(CExportDlg::kGif);
    const struct
    {
        int transparent;
        COLORREF background;
        const char* magic;
    } cases[] = {{0, RGB(255, 255, 255), "GIF87a"}, {1, RGB(255, 255, 255), "GIF89a"}, {1, RGB(1, 2, 3), "GIF87a"}};
    for (const auto& c : cases) {
        dlg.m_bGifTransparent = c.transparent;
        dlg.m_clrBackground = c.background;
        dlg.UpdateData(FALSE);
        chosen = folder.File(L"t.gif");
        dlg.ExportOrPreview(TRUE);
        const std::vector<BYTE> b = Bytes(chosen);
        ASSERT_GT(b.size(), 6u);
        EXPECT_EQ(0, memcmp(b.data(), c.magic, 6)) << c.transparent;
    }
}

// Runs each resize filter at the source size and one pixel wider. At 40 x 30 the pixels must pass
// through untouched whatever the filter; at 41 only the new size is checked, since the blended
// values depend on the filter.
TEST_F(ExportDlgTest, EqualSizeKeepsTheSourcePixelsAndAnyOtherSizeScales)
{
    Open(CExportDlg::kBmp);
    for (int filter = 0; filter < 5; ++filter) {
        dlg.m_nResizeFilter = filter;
        dlg.m_nWidth = 40;
        dlg.m_nHeight = 30;
        dlg.UpdateData(FALSE);
        chosen = folder.File(L"same.bmp");
        dlg.ExportOrPreview(TRUE);
        CISImageEx image;
        ASSERT_EQ(0u, image.LoadFile(chosen, CISImageEx::typeBMP, 0));
        ASSERT_EQ(40, image.m_width);
        // Right at the edge between red and white: no filter touched it.
        const BYTE* row = image.GetBits() + 15 * image.BytesPerRow();
        // Column 19 is the last red one (255, 0, 0) and column 20 the first white one. Green tells
        // them apart, and a filter that mixed neighbours would move both values off 0 and 255.
        EXPECT_EQ(255, row[19 * 3]) << filter;
        EXPECT_EQ(0, row[19 * 3 + 1]) << filter;
        EXPECT_EQ(255, row[20 * 3 + 1]) << filter;

        dlg.m_nWidth = 41;
        dlg.UpdateData(FALSE);
        dlg.ExportOrPreview(TRUE);
        CISImageEx scaled;
        ASSERT_EQ(0u, scaled.LoadFile(chosen, CISImageEx::typeBMP, 0));
        EXPECT_EQ(41, scaled.m_width) << filter;
        EXPECT_EQ(30, scaled.m_height) << filter;
    }
}

// The width is limited to 150 percent of the source, 40 * 1.5 = 60. Typing 5000 or a negative
// number ends at 60, while 0 goes back to the source width of 40. The aspect lock is released
// first so the width is tested on its own.
TEST_F(ExportDlgTest, OutputSizesZeroOneAndAboveTheLimit)
{
    Open(CExportDlg::kPng);
    dlg.m_bLockAspect = 0;
    dlg.UpdateData(FALSE);
    dlg.OnLockAspect();
    const struct
    {
        const wchar_t* width;
        int shownWidth, writtenWidth;
    } cases[] = {{L"1", 1, 1}, {L"5000", 60, 60}, {L"0", 40, 40}, {L"-3", 60, 60}};
    for (const auto& c : cases) {
        Type(CExportDlg::kIdWidth, c.width);
        EXPECT_EQ(c.shownWidth, dlg.m_nWidth) << c.width;
        chosen = folder.File(L"size.png");
        dlg.ExportOrPreview(TRUE);
        CISImageEx image;
        ASSERT_EQ(0u, image.LoadFile(chosen, CISImageEx::typePNG, 0));
        EXPECT_EQ(c.writtenWidth, image.m_width) << c.width;
    }
    // Clearing the width restores the source size and selects the text.
    Type(CExportDlg::kIdWidth, L"0");
    // Starting at -1 makes sure that the 0 and 2 checked below were really filled in. The
    // selection spans both characters of "40", so the next key replaces them.
    int start = -1, end = -1;
    static_cast<CEdit*>(dlg.GetDlgItem(CExportDlg::kIdWidth))->GetSel(start, end);
    EXPECT_EQ(L"40", Text(CExportDlg::kIdWidth));
    EXPECT_EQ(0, start);
    EXPECT_EQ(2, end);
    // The percent box obeys the same limit: 200 is cut to 150, which again makes the width 60.
    Type(CExportDlg::kIdWidthPercent, L"200");
    EXPECT_EQ(150.0, dlg.m_dWidthPercent);
    EXPECT_EQ(60, dlg.m_nWidth);
}

// Opening starts with the aspect locked, so the height boxes can't be typed into. Width 20 is half
// of 40, and the height becomes 20 * 30 / 40 = 15.
TEST_F(ExportDlgTest, LockedAspectDisablesTheHeightWhichFollowsTheWidth)
{
    Open(CExportDlg::kJpeg);
    EXPECT_FALSE(Enabled(CExportDlg::kIdHeight));
    EXPECT_FALSE(Enabled(CExportDlg::kIdHeightPercent));
    Type(CExportDlg::kIdWidth, L"20");
    EXPECT_EQ(15, dlg.m_nHeight);
    EXPECT_EQ(L"15", Text(CExportDlg::kIdHeight));
    EXPECT_EQ(50.0, dlg.m_dWidthPercent);
    EXPECT_EQ(50.0, dlg.m_dHeightPercent);
}

TEST_F(ExportDlgTest, NumericEditsThatDoNotParseKeepTheLastValue)
{
    Open(CExportDlg::kBmp, 2);
    // The first text has letters behind its digits, the second is a number too large for an int.
    // Both must raise a message and leave the count at its initial 64, even after a valid width is
    // typed.
    for (const wchar_t* junk : {L"12ab", L"123456789012"}) {
        messages.clear();
        Type(CExportDlg::kIdColorCount, junk);
        Type(CExportDlg::kIdWidth, L"30");
        EXPECT_FALSE(messages.empty()) << junk;
        EXPECT_EQ(64, dlg.m_nColorCount) << junk;
    }
    messages.clear();
    // A negative number does parse, so it is stored as typed and without a message. Bringing it
    // into range is left to QuantizerColors.
    Type(CExportDlg::kIdColorCount, L"-5");
    dlg.UpdateData(TRUE);
    EXPECT_EQ(-5, dlg.m_nColorCount);
    EXPECT_TRUE(messages.empty());
}

// Each keystroke only restarts the timer, so typing "3" on the way to "30" must not render a
// preview three pixels wide. The status text stays empty until the timer message arrives.
TEST_F(ExportDlgTest, ThePreviewFollowsTheLastKeystrokeThroughTheTimer)
{
    Open(CExportDlg::kJpeg);
    dlg.SetDlgItemText(CExportDlg::kIdStatus, L"");
    // Opening may have restarted the timer already, so the count is taken relative to this value.
    const int before = dlg.restarts;
    Type(CExportDlg::kIdWidth, L"3");
    Type(CExportDlg::kIdWidth, L"30");
    EXPECT_EQ(before + 2, dlg.restarts);
    EXPECT_EQ(L"", Text(CExportDlg::kIdStatus));
    dlg.SendMessage(WM_TIMER, CExportDlg::kPreviewTimer, 0);
    EXPECT_EQ(0, Text(CExportDlg::kIdStatus).Find(L"File Size: "));
    EXPECT_NE(-1, Text(CExportDlg::kIdStatus).Find(L"Quality: "));
    EXPECT_EQ(30, dlg.m_preview.m_image.m_nWidth);
}

TEST_F(ExportDlgTest, SharpenedIsSaidOnlyAboveZero)
{
    Open(CExportDlg::kBmp);
    for (int amount : {0, 1, 50}) {
        dlg.m_sharpenSlider.SetValue(amount);
        dlg.OnPreview();
        // Find gives -1 when the text is absent. Comparing with 0 therefore also requires that the
        // note stands behind other status text.
        EXPECT_EQ(amount > 0, Text(CExportDlg::kIdStatus).Find(L" (Sharpened)") > 0) << amount;
    }
    // Four RGB pixels with strong contrast, which any real sharpening would change. At amount 0
    // the buffer must come back byte for byte.
    std::vector<BYTE> pixels = {10, 200, 30, 250, 0, 0, 40, 40, 40, 0, 0, 255};
    const std::vector<BYTE> before = pixels;
    dlg.m_sharpenSlider.SetValue(0);
    dlg.SharpenOutput(pixels.data(), 2, 2);
    EXPECT_EQ(before, pixels);
}

// The list offers codes 0 to 4. Any other stored code is reset to 0 while opening, together with
// the controls that belong to JPEG. A new dialog is needed for each code because opening
// overwrites the field.
TEST_F(ExportDlgTest, StoredFormatsOutsideTheListOpenOnJpeg)
{
    for (int format : {7, 5, 9, -1}) {
        TimedExportDlg other;
        other.m_pDoc = &doc;
        other.m_nFormat = format;
        ASSERT_TRUE(other.Create(CExportDlg::IDD, nullptr));
        EXPECT_EQ(0, other.m_nFormat) << format;
        EXPECT_TRUE((other.GetDlgItem(CExportDlg::kIdQuality)->GetStyle() & WS_VISIBLE) != 0) << format;
        other.DestroyWindow();
    }
}

// The order matters as much as the wording: the position in the list is the format code, so moving
// an entry would change what a stored code means.
TEST_F(ExportDlgTest, TheFormatListSpellsEveryEntry)
{
    TimedExportDlg dialog;
    dialog.m_pDoc = &doc;
    ASSERT_TRUE(dialog.Create(CExportDlg::IDD, nullptr));
    std::vector<CString> entries;
    for (int i = 0; i < dialog.m_formatCombo.GetCount(); ++i) {
        CString entry;
        dialog.m_formatCombo.GetLBText(i, entry);
        entries.push_back(entry);
    }
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::vector<CString>{L"JPEG format", L"BMP format", L"PNG format", L"PNG transparent", L"GIF format"}),
              entries);
    dialog.DestroyWindow();
}

TEST_F(ExportDlgTest, GifLeavesTwentyFourBitsAndTransparentPngTurnsTheBackgroundBlackUntilLeft)
{
    dlg.m_clrBackground = RGB(0x12, 0x34, 0x56);
    dlg.m_bAlphaOnly = 1;
    dlg.m_bNegativeMask = 1;
    Open(CExportDlg::kGif, 0);
    // Open copies the document's white into this field, so the test colour is set again after it.
    dlg.m_clrBackground = RGB(0x12, 0x34, 0x56);
    // GIF has no 24-bit choice, so the requested 0 has become 1 and its button is hidden.
    EXPECT_EQ(1, dlg.m_nColors);
    EXPECT_FALSE(Visible(CExportDlg::kIdColors24));
    EXPECT_TRUE(Visible(CExportDlg::kIdGifTransparent));

    // SetCurSel sends no selection notification, so the handler is called by hand.
    static_cast<CComboBox*>(dlg.GetDlgItem(CExportDlg::kIdFormat))->SetCurSel(CExportDlg::kPngTransparent);
    dlg.OnFormatChange();
    EXPECT_EQ(RGB(0, 0, 0), dlg.m_clrBackground);
    EXPECT_EQ(L"000000", Text(CExportDlg::kIdBackgroundText));
    EXPECT_EQ(0, dlg.m_bAlphaOnly);
    EXPECT_EQ(0, dlg.IsDlgButtonChecked(CExportDlg::kIdNegativeMask));
    EXPECT_FALSE(Enabled(CExportDlg::kIdAlphaOnly));

    static_cast<CComboBox*>(dlg.GetDlgItem(CExportDlg::kIdFormat))->SetCurSel(CExportDlg::kPng);
    dlg.OnFormatChange();
    // The colour in use before transparent PNG was chosen comes back in the field, the text box
    // and the colour bar alike.
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), dlg.m_clrBackground);
    EXPECT_EQ(L"123456", Text(CExportDlg::kIdBackgroundText));
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), dlg.m_backgroundBar.m_clrFirst);
}

TEST_F(ExportDlgTest, BackgroundTextKeepsSixHexDigitsAndAppliesTheSixth)
{
    Open(CExportDlg::kBmp);
    CEdit* edit = static_cast<CEdit*>(dlg.GetDlgItem(CExportDlg::kIdBackgroundText));
    edit->SetWindowText(L"12zz");
    EXPECT_EQ(L"12FF", Text(CExportDlg::kIdBackgroundText));
    // Four digits are not a complete colour, so the cleaned text is shown but the background stays
    // white.
    EXPECT_EQ(RGB(255, 255, 255), dlg.m_clrBackground);
    // The caret after the last of seven typed characters applies the colour.
    edit->SetWindowText(L"123456");
    // SetWindowText leaves the caret at the start, and the handler goes by the caret to see that
    // the sixth digit is in. The test has to place it itself and then call the handler again.
    edit->SetSel(6, 6);
    edit->SetWindowText(L"1234567");
    edit->SetSel(7, 7);
    dlg.OnBackgroundTextChange();
    EXPECT_EQ(L"123456", Text(CExportDlg::kIdBackgroundText));
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), dlg.m_clrBackground);
    // Row 15, column 30 is in the white half. The buffer is tightly packed with three bytes per
    // pixel, so its red byte is at (15 * 40 + 30) * 3 = 1890.
    EXPECT_EQ(0x12, dlg.m_pSourceRGB[(15 * 40 + 30) * 3]);
}

TEST_F(ExportDlgTest, ColourCorrectionDefinedInItsDialogChangesTheSource)
{
    FakeExportColorsHost colors;
    Open(CExportDlg::kBmp);
    CEdit* edit = static_cast<CEdit*>(dlg.GetDlgItem(CExportDlg::kIdBackgroundText));
    // A middle grey is used because white is already at 255 and a stronger correction could not be
    // seen on it.
    edit->SetWindowText(L"808080");
    edit->SetSel(6, 6);
    dlg.OnBackgroundTextChange();
    ASSERT_EQ(0x80, dlg.m_pSourceRGB[(15 * 40 + 30) * 3]);
    EXPECT_FALSE(Enabled(CExportDlg::kIdDefineColor));
    dlg.CheckDlgButton(CExportDlg::kIdUseColor, BST_CHECKED);
    dlg.OnUseColorCorrection();
    EXPECT_TRUE(Enabled(CExportDlg::kIdDefineColor));
    // Switching the correction on changes nothing yet, because the neutral factors still apply.
    EXPECT_EQ(0x80, dlg.m_pSourceRGB[(15 * 40 + 30) * 3]);

    // Cancel runs first, while nothing is stored. The callback sets the factors to 2.0 in both
    // rounds, so the dialog must drop them itself when the answer is Cancelled. On Done they are
    // stored in thousandths, 2.0 as 2000, and the source gets brighter.
    for (bool ok : {false, true}) {
        colors.OnEditExportColors = [&](CWnd*, BYTE*, BYTE*, int width, int height, CWnd* preview, double& red,
                                        double& green, double& blue) {
            EXPECT_EQ(40, width);
            EXPECT_EQ(30, height);
            EXPECT_EQ(&dlg.m_preview, preview);
            red = green = blue = 2.0;
            return ok ? HostAnswer::Done : HostAnswer::Cancelled;
        };
        dlg.OnDefineColorCorrection();
        EXPECT_EQ(ok ? 2000 : 1000, CSettings::GetInt(L"Color", L"Red", 1000)) << ok;
        EXPECT_EQ(ok, dlg.m_pSourceRGB[(15 * 40 + 30) * 3] > 0x80) << ok;
    }
}

TEST_F(ExportDlgTest, ADocumentWithoutObjectsExportsItsBackgroundAndOneWithoutContentNothing)
{
    doc.Objects.RemoveAll();
    // Changed before Open, which copies the document's background into the dialog.
    doc.BackgroundColor = RGB(0, 128, 255);
    Open(CExportDlg::kPng);
    chosen = folder.File(L"empty.png");
    dlg.ExportOrPreview(TRUE);
    CISImageEx image;
    ASSERT_EQ(0u, image.LoadFile(chosen, CISImageEx::typePNG, 0));
    EXPECT_EQ(40, image.m_width);
    EXPECT_EQ(0, image.GetBits()[0]);
    EXPECT_EQ(128, image.GetBits()[1]);
    dlg.DestroyWindow();

    CZelkoraDoc bare;
    // This document never went through OnNewDocument and has its editing mode cleared. Export has
    // to stop before the save dialog, so the run count is reset first and must stay 0.
    bare.EditingMode = 0;
    TimedExportDlg nothing;
    nothing.m_pDoc = &bare;
    ASSERT_TRUE(nothing.Create(CExportDlg::IDD, nullptr));
    seen.runs = 0;
    chosen = folder.File(L"nothing.png");
    nothing.ExportOrPreview(TRUE);
    EXPECT_EQ(0, seen.runs);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(chosen));
    nothing.DestroyWindow();
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExportDlgTest, ADestinationThatCannotBeWrittenIsNamed)
{
    // Each of these formats reports one message that contains the full path. GIF, checked after
    // the loop, has a fixed text without the path.
    for (int format : {0, 1, 2, 3}) {
        TimedExportDlg other;
        other.m_pDoc = &doc;
        other.m_nFormat = format;
        ASSERT_TRUE(other.Create(CExportDlg::IDD, nullptr));
        messages.clear();
        chosen = folder.File(L"missing\\folder\\out.file");
        other.ExportOrPreview(TRUE);
        ASSERT_EQ(1u, messages.size()) << format;
        EXPECT_NE(-1, messages[0].Find(chosen)) << format;
        other.DestroyWindow();
    }
    Open(CExportDlg::kGif, 1);
    messages.clear();
    chosen = folder.File(L"missing\\folder\\out.gif");
    dlg.ExportOrPreview(TRUE);
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(L"Error saving GIF file", messages[0]);
}

TEST_F(ExportDlgTest, AGifNamedOutsideTheAnsiCodePageIsWritten)
{
    Open(CExportDlg::kGif, 1);
    // The name mixes a Cyrillic and a Chinese character, so the path has to stay in wide
    // characters all the way to the file.
    chosen = folder.File(L"\x0416\x4E2D.gif");
    dlg.ExportOrPreview(TRUE);
    const std::vector<BYTE> b = Bytes(chosen);
    ASSERT_GT(b.size(), 6u);
    EXPECT_EQ(0, memcmp(b.data(), "GIF87a", 6));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExportDlgTest, CodesFiveAndSevenWriteAMagnifiedAndAnEditableJpeg)
{
    // Only callers that build the dialog without showing it give these codes.
    const struct
    {
        // The first code doubles the size, 40 * 2 = 80. The second keeps the size and appends a
        // trailer to the JPEG.
        int format, width;
        bool editable;
    } cases[] = {{CExportDlg::kMegaRenderJpeg, 80, false}, {CExportDlg::kEditableJpeg, 40, true}};
    for (const auto& c : cases) {
        CExportDlg windowless;
        windowless.m_pDoc = &doc;
        windowless.m_nFormat = c.format;
        // Without a window no initialisation runs, so the source pixels must be prepared
        // explicitly before exporting.
        windowless.PrepareSource();
        chosen = folder.File(L"code.jpg");
        windowless.ExportOrPreview(TRUE);
        EXPECT_EQ(L"Export", seen.title) << c.format;
        CISImageEx image;
        ASSERT_EQ(0u, image.LoadFile(chosen, CISImageEx::typeJPEG, 0)) << c.format;
        EXPECT_EQ(c.width, image.m_width) << c.format;
        const std::vector<BYTE> b = Bytes(chosen);
        ASSERT_GT(b.size(), 14u);
        // The marker's ten characters begin 14 bytes before the end, leaving four more bytes
        // behind them. The size check above keeps this index from running below zero.
        EXPECT_EQ(c.editable, memcmp(&b[b.size() - 14], "STANDALONE", 10) == 0) << c.format;
        ::DeleteFileW(chosen);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExportDlgTest, CodeEightWritesTheDocumentAsSvgAndHasNoPreview)
{
    CExportDlg windowless;
    windowless.m_pDoc = &doc;
    windowless.m_nFormat = CExportDlg::kDocumentSvg;
    windowless.PrepareSource();
    chosen = folder.File(L"document.svg");
    // FALSE asks for a preview only. For this format that must neither open the save dialog nor
    // create the file.
    windowless.ExportOrPreview(FALSE);
    EXPECT_EQ(0, seen.runs);
    EXPECT_FALSE(FileExistsAt(chosen));

    windowless.ExportOrPreview(TRUE);
    EXPECT_EQ(1, seen.runs);
    EXPECT_EQ(L"Export SVG", seen.title);
    EXPECT_EQ(L"*.svg", seen.defExt);
    const std::vector<BYTE> b = Bytes(chosen);
    const std::string text(b.begin(), b.end());
    EXPECT_NE(std::string::npos, text.find("<svg")) << text;
    EXPECT_NE(std::string::npos, text.find("</svg>")) << text;
    EXPECT_TRUE(messages.empty());
}

// ------------------------------------------------------------ run modally

// Presses Export as soon as the dialog is open.
class ExportAtOnceDlg : public CExportDlg
{
public:
    BOOL OnInitDialog() override
    {
        const BOOL result = CExportDlg::OnInitDialog();
        // Posted rather than sent, so the press waits in the queue until initialisation is over
        // and the modal loop picks it up.
        PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return result;
    }
};

// IDOK reports that Export was pressed, not that a file was written. Callers can't conclude from
// it that the path is new, and here the earlier path stays and no file appears.
TEST_F(ExportDlgTest, CancellingTheSaveDialogStillClosesWithOkAndKeepsTheLastPath)
{
    ExportAtOnceDlg modal;
    modal.m_pDoc = &doc;
    modal.m_nFormat = CExportDlg::kPng;
    modal.m_strLastExportPath = folder.File(L"before.png");
    chosen.Empty();
    EXPECT_EQ(IDOK, modal.DoModal());
    EXPECT_EQ(1, seen.runs);
    EXPECT_EQ(folder.File(L"before.png"), modal.m_strLastExportPath);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(folder.File(L"before.png")));
    EXPECT_TRUE(messages.empty());
}

// Run from the document: Cancel leaves every export setting as it was; OK at
// the picture's own size takes the file back and stores no size (0, 0, 1).
TEST_F(ExportDlgTest, TheDocumentTakesTheValuesBackOnlyOnOk)
{
    // Values are chosen so that a write-back on Cancel would show: a stored size is marked as set,
    // and the quality is an unusual 77.
    doc.ExportType = CExportDlg::kPng;
    doc.ExportQuality = 77;
    doc.ExportResizeSet = 1;
    doc.ExportResize1 = 40;
    doc.ExportResize2 = 30;
    doc.ExportResize3 = 0;
    std::vector<CString> remembered;
    host.OnRememberSavedFile = [&](const CString& path) { remembered.push_back(path); };
    auto press = [](int button) {
        // The button is captured by value because the returned step runs after press has returned
        // and its parameter is gone.
        return [button] {
            HWND shown = ::FindWindowW(nullptr, L"Export");
            ASSERT_NE(nullptr, shown);
            ::PostMessageW(shown, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        };
    };
    INT_PTR result = 0;
    // RunForDocument blocks until the dialog closes, so the step that finds the window by its
    // title and posts the button has to run from inside the modal loop.
    RunWithModalStep([&] { result = CExportDlg::RunForDocument(&doc, nullptr); }, press(IDCANCEL));
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(CExportDlg::kPng, doc.ExportType);
    EXPECT_EQ(77, doc.ExportQuality);
    EXPECT_EQ((std::vector<int>{1, 40, 30, 0}),
              (std::vector<int>{doc.ExportResizeSet, doc.ExportResize1, doc.ExportResize2, doc.ExportResize3}));
    EXPECT_TRUE(doc.ExportFileName.IsEmpty());
    EXPECT_EQ(0, seen.runs);

    chosen = folder.File(L"confirmed.png");
    RunWithModalStep([&] { result = CExportDlg::RunForDocument(&doc, nullptr); }, press(IDOK));
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(chosen, doc.ExportFileName);
    // The path is handed to the host exactly once, and only by the confirmed run.
    EXPECT_EQ(std::vector<CString>{chosen}, remembered);
    EXPECT_EQ((std::vector<int>{0, 0, 0, 1}),
              (std::vector<int>{doc.ExportResizeSet, doc.ExportResize1, doc.ExportResize2, doc.ExportResize3}));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(chosen));
    EXPECT_TRUE(messages.empty());
}

} // namespace
