/*
 * Runs the text object dialog through its real modal loop and checks what it shows, which prompts
 * it raises and which values it hands back. A test usually fills a CTextDlg with PrepareDialog,
 * gives a ModalDialogDriver the steps to perform under a window caption, and calls DoModal. The
 * driver has to exist before DoModal, since that call blocks until the dialog ends. Steps copy
 * window contents into locals, because the controls are gone when DoModal returns, while the
 * dialog's plain fields can still be read afterwards. PromptRecorder collects the prompt texts so
 * that a test can count and compare them.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <vector>

#include "controls/CFontObj.h"
#include "core/CAppServices.h"
#include "core/CSettings.h"
#include "geometry/CTextDlg.h"
#include "resources/Resource.h"
#include "tests/geometry/ModalDialogDriver.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "tests/support/MemoryPicture.h"

namespace {

using Step = ModalDialogDriver::Step;

// Sets the state that a caller supplies before DoModal. Both scales at 1.0 stand for the natural
// size, which leaves the Reset button disabled; a test that needs a stretched object changes a
// scale after this call.
void PrepareDialog(CTextDlg& dialog, double size, const wchar_t* text = L"Hello")
{
    dialog.m_text = text;
    dialog.m_size = size;
    dialog.m_scaleX = 1.0;
    dialog.m_scaleY = 1.0;
    // The face must be one the dialog finds in its font list, or opening raises the missing font
    // prompt and spoils the prompt counts. lfFaceName holds 32 characters with the terminator and
    // wcscpy checks no length, so names written here have to fit.
    wcscpy(dialog.m_font.lfFaceName, L"DejaVu Sans");
}

// Returns the press as a step instead of doing it at once, so it can stand last in a step list,
// after the changes that OK is to pick up.
Step PressOk()
{
    return [](HWND d) { ModalDialogDriver::Press(d, IDOK); };
}

// Runs the dialog with one step; DoModal's result.
INT_PTR RunWith(CTextDlg& dialog, Step step)
{
    // The driver is a local that stays alive until DoModal has returned, so the step and whatever
    // it captured by reference can be used while the dialog is open.
    ModalDialogDriver driver(L"Text Object", {std::move(step)});
    return dialog.DoModal();
}

// The pixels of a width x height picture drawn by the callback.
std::vector<COLORREF> Picture(int width, int height, const std::function<void(HDC)>& draw)
{
    MemoryPicture picture(width, height);
    draw(picture.m_dc.m_hDC);
    std::vector<COLORREF> pixels;
    // Rows go in from top to bottom, so pixel (x, y) ends up at index y * width + x; the character
    // map check picks its pixels by that formula.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(picture.Pixel(x, y));
    return pixels;
}

// Copies a bitmap through the same Picture path that records a button's painting, so the two
// results have the same size and order and can be compared with ==.
std::vector<COLORREF> BitmapPixels(HBITMAP face, int width, int height)
{
    return Picture(width, height, [face, width, height](HDC dc) {
        HDC source = ::CreateCompatibleDC(dc);
        // A bitmap can be selected into only one device context at a time. The old object is
        // therefore put back before the context is deleted, which leaves the face free for the
        // button to draw with again.
        HGDIOBJ old = ::SelectObject(source, face);
        ::BitBlt(dc, 0, 0, width, height, source, 0, 0, SRCCOPY);
        ::SelectObject(source, old);
        ::DeleteDC(source);
    });
}

// Paints the button through its dialog, as a repaint would, and tells which
// face it shows: 0 normal, 1 pressed, 2 disabled, -1 none of them.
int FaceShown(CButtonEx& button)
{
    const int w = button.m_nWidth, h = button.m_nHeight;
    // WM_PRINTCLIENT makes the control draw into the given context, so the result does not depend
    // on whether the window is visible or covered on the screen.
    const std::vector<COLORREF> shown = Picture(
        w, h, [&button](HDC dc) { button.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT); });
    // The order of this array gives the return values 0, 1 and 2. A button without one of the
    // pictures has a null handle there, which the loop skips, and if two faces looked the same the
    // lower number would be returned.
    const HBITMAP faces[3] = {button.m_hNormal, button.m_hActive, button.m_hDisabled};
    for (int i = 0; i < 3; ++i)
        if (faces[i] != nullptr && BitmapPixels(faces[i], w, h) == shown)
            return i;
    return -1;
}

// Forgets every recent font, in the settings and in the font table.
void ForgetRecentFonts()
{
    ::RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Halvoren\\Quorvix\\Font");
    // The loop below can only clear the flag of fonts that are in the table, so the table is
    // filled first.
    CFontCombo::FillFontTable();
    POSITION pos = CAppServices::m_fontCache.GetStartPosition();
    // GetNextAssoc moves pos on and sets it to null after the last entry; an empty table gives a
    // null start position and skips the loop.
    while (pos != nullptr) {
        CString name;
        CFontObj* font = nullptr;
        CAppServices::m_fontCache.GetNextAssoc(pos, name, font);
        font->m_bRecent = FALSE;
    }
}

// Reads one entry of the font list. For an index without an entry, such as the -1 of an empty
// selection, the length message returns CB_ERR, which is -1 and passes the check; the text message
// then fails too, and the zeroed buffer comes back as an empty string.
CString ListText(HWND dialog, int index)
{
    // One more than LF_FACESIZE leaves room for the terminator after the longest text that the
    // check below lets through.
    wchar_t text[LF_FACESIZE + 1] = {};
    if (::SendDlgItemMessageW(dialog, IDC_TEXT_FONT, CB_GETLBTEXTLEN, index, 0) <= LF_FACESIZE)
        ::SendDlgItemMessageW(dialog, IDC_TEXT_FONT, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
    return text;
}

// Asks the tooltip control for the text of one tool. A tool is found by the pair of owner window
// and id, and the id here is the button's own window handle, so both must match what the button
// registered. If no tool matches, the zeroed buffer gives an empty string.
CString ToolText(CToolTipCtrl& tooltip, HWND dialog, HWND tool)
{
    wchar_t text[80] = {};
    TOOLINFOW info = {};
    info.cbSize = sizeof(info);
    info.hwnd = dialog;
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.lpszText = text;
    // The 80 is the buffer size in characters and must stay equal to the length of text above.
    tooltip.SendMessage(TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&info));
    return text;
}

} // namespace

// Covers both sides of the size limits. At 4000 and at 0.5 OK is refused even though the recorder
// answers yes, 3999.9 passes once the question is answered with yes, 400 passes without a prompt,
// and 400.5 is asked about and ends in IDCANCEL because the answer is no.
TEST(CTextDlg, OkChecksTheSize)
{
    struct Case
    {
        const wchar_t* size;
        int answer;
        INT_PTR result;
        const wchar_t* prompt;
    } cases[] = {
        {L"4000", IDYES, IDCANCEL, L"Please, please put the font size smaller."},
        {L"3999.9", IDYES, IDOK, L"Are you sure that the font size you specified is correct?"},
        {L"0.5", IDYES, IDCANCEL, L"Please put size bigger than 1"},
        {L"400", IDYES, IDOK, nullptr},
        {L"400.5", IDNO, IDCANCEL, L"Are you sure that the font size you specified is correct?"},
    };
    for (const Case& c : cases) {
        // A new recorder for each case keeps the count of one prompt from including those of
        // earlier cases.
        PromptRecorder prompts(c.answer);
        CTextDlg dialog;
        PrepareDialog(dialog, 20);
        ModalDialogDriver driver(L"Text Object",
                                 {[&c](HWND d) { ModalDialogDriver::SetText(d, IDC_TEXT_SIZE, c.size); }, PressOk()});
        EXPECT_EQ(c.result, dialog.DoModal()) << c.size;
        // A null prompt in the table means that the size must be accepted without any question.
        if (c.prompt == nullptr) {
            EXPECT_TRUE(prompts.Texts().empty()) << c.size;
        } else {
            // ASSERT leaves the test here if there is no prompt, because the next line reads
            // element 0.
            ASSERT_EQ(1u, prompts.Texts().size()) << c.size;
            EXPECT_STREQ(c.prompt, prompts.Texts()[0].GetString());
        }
    }
}

TEST(CTextDlg, OkTakesTheTextStylesAndChosenFont)
{
    PromptRecorder prompts;
    CTextDlg dialog;
    PrepareDialog(dialog, 33.5, L"Old");
    // Starts from 0, so the 2 expected below can only come from pressing the right alignment
    // button.
    dialog.m_alignment = 0;
    ModalDialogDriver driver(L"Text Object", {[](HWND d) {
                                                  ModalDialogDriver::SetText(d, IDC_TEXT_TEXT, L"Line 1\r\nLine 2");
                                                  ModalDialogDriver::Press(d, IDC_TEXT_BOLD_BUTTON);
                                                  ModalDialogDriver::Press(d, IDC_TEXT_RIGHT_BUTTON);
                                              },
                                              PressOk()});
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(L"Line 1\r\nLine 2", dialog.m_text);
    EXPECT_EQ(1, dialog.m_bold);
    EXPECT_EQ(0, dialog.m_italic);
    EXPECT_EQ(2, dialog.m_alignment);
    // The step never touches the size box, so 33.5 has to survive the way into the box as text and
    // back again.
    EXPECT_DOUBLE_EQ(33.5, dialog.m_size);
    EXPECT_STREQ(L"DejaVu Sans", dialog.m_font.lfFaceName);
    // The font record keeps a height of 10 although the size is 33.5; the size is handed back in
    // m_size alone.
    EXPECT_EQ(10, dialog.m_font.lfHeight);
    // The weight stays 400 although bold was pressed, because bold is reported through m_bold and
    // not through the font record.
    EXPECT_EQ(400, dialog.m_font.lfWeight);
    EXPECT_TRUE(prompts.Texts().empty());
}

// Pressing OK with no text gives IDCANCEL, so a caller that acts only on IDOK is not handed an
// empty text.
TEST(CTextDlg, EmptyTextEndsAsCancel)
{
    CTextDlg dialog;
    PrepareDialog(dialog, 20);
    ModalDialogDriver driver(L"Text Object",
                             {[](HWND d) { ModalDialogDriver::SetText(d, IDC_TEXT_TEXT, L""); }, PressOk()});
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
}

TEST(CTextDlg, OpensWithTheCaretInTheTextBox)
{
    CTextDlg dialog;
    PrepareDialog(dialog, 20);
    HWND focus = nullptr;
    HWND box = nullptr;
    ModalDialogDriver driver(L"Text Object", {[&](HWND d) {
                                                  focus = ::GetFocus();
                                                  box = ::GetDlgItem(d, IDC_TEXT_TEXT);
                                              },
                                              PressOk()});
    EXPECT_EQ(IDOK, dialog.DoModal());
    // Both handles start as null and two nulls would compare equal, so the box must be known to
    // exist before the focus is compared with it.
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(box, focus);
}

TEST(CTextDlg, OpeningShowsRealSizeResetStateAndUnsetAlignment)
{
    CTextDlg dialog;
    PrepareDialog(dialog, 12.25);
    // Stretches the object vertically: 12.25 * 2.0 is shown as 24.5, and a scale other than 1.0 is
    // what enables Reset.
    dialog.m_scaleY = 2.0;
    CString realSize, afterTyping;
    // resetAfter starts as TRUE so that the FALSE expected at the end has to come from the dialog.
    BOOL resetEnabled = TRUE, resetAfter = TRUE;
    // If the step did not run, -1 would remain and fail the check for 0 pressed buttons.
    int pressed = -1;
    ModalDialogDriver driver(
        L"Text Object", {[&](HWND d) {
                             realSize = ItemText(d, IDC_TEXT_REAL_SIZE);
                             resetEnabled = ::IsWindowEnabled(::GetDlgItem(d, IDC_TEXT_RESET));
                             pressed = 0;
                             // PrepareDialog does not set m_alignment, and with that unset value
                             // none of the three alignment buttons may show its pressed face.
                             for (CButtonEx* b : {&dialog.m_leftButton, &dialog.m_centerButton, &dialog.m_rightButton})
                                 pressed += FaceShown(*b) == 1;
                             // Typed before Reset is pressed, while the vertical scale is still
                             // 2.0: the whole part 12 times 2.0 gives the expected 24.0, where the
                             // full value would give 25.4.
                             ModalDialogDriver::SetText(d, IDC_TEXT_SIZE, L"12.7");
                             afterTyping = ItemText(d, IDC_TEXT_REAL_SIZE);
                             ModalDialogDriver::Press(d, IDC_TEXT_RESET);
                             resetAfter = ::IsWindowEnabled(::GetDlgItem(d, IDC_TEXT_RESET));
                         },
                         PressOk()});
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(L"24.5", realSize);
    EXPECT_EQ(L"24.0", afterTyping); // typed decimals do not count here
    EXPECT_TRUE(resetEnabled);
    EXPECT_EQ(0, pressed);
    EXPECT_FALSE(resetAfter);
    // Reset is reported in m_reset as well as by both scales going back to 1.0, and the size typed
    // before it is kept.
    EXPECT_EQ(1, dialog.m_reset);
    EXPECT_DOUBLE_EQ(1.0, dialog.m_scaleX);
    EXPECT_DOUBLE_EQ(1.0, dialog.m_scaleY);
    EXPECT_DOUBLE_EQ(12.7, dialog.m_size); // OK uses the full value
}

TEST(CTextDlg, ResetStartsDisabledAtNaturalSize)
{
    CTextDlg dialog;
    PrepareDialog(dialog, 20);
    // Starts as TRUE, the opposite of what is expected, so a step that did not run would be
    // noticed.
    BOOL enabled = TRUE;
    ModalDialogDriver driver(L"Text Object",
                             {[&](HWND d) { enabled = ::IsWindowEnabled(::GetDlgItem(d, IDC_TEXT_RESET)); }});
    // No step presses OK, so the dialog is expected to end as cancelled.
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_FALSE(enabled);
}

TEST(CTextDlg, MissingFontIsReportedAndTheFirstChosen)
{
    PromptRecorder prompts;
    CTextDlg dialog;
    PrepareDialog(dialog, 20);
    // Replaces the face that PrepareDialog has set, so this must come after that call.
    wcscpy(dialog.m_font.lfFaceName, L"No Such Face");
    // -1 equals CB_ERR, the answer for no selection, so the 0 expected below shows that the first
    // entry really was chosen.
    LRESULT selection = -1;
    ModalDialogDriver driver(
        L"Text Object", {[&](HWND d) { selection = ::SendDlgItemMessageW(d, IDC_TEXT_FONT, CB_GETCURSEL, 0, 0); }});
    dialog.DoModal();
    EXPECT_EQ(0, selection);
    ASSERT_EQ(1u, prompts.Texts().size());
    EXPECT_STREQ(
        L"This Object was originally designed with the 'No Such Face' font.\nThis font doesn't exist on your "
        L"system, please select other font or press Cancel.",
        prompts.Texts()[0].GetString());
}

TEST(CTextDlg, TheDefaultAndStandardFacesAreFound)
{
    // New text objects take Arial; projects made elsewhere mostly name the other two.
    for (const wchar_t* face : {L"Arial", L"Times New Roman", L"Courier New"}) {
        // Made anew for each face, so a missing font prompt counts against the face that caused
        // it.
        PromptRecorder prompts;
        CTextDlg dialog;
        PrepareDialog(dialog, 20);
        wcscpy(dialog.m_font.lfFaceName, face);
        CString selected;
        // The result is not used, as only the selection while the dialog is open matters. The text
        // is fetched inside the step because the list no longer exists after DoModal.
        RunWith(dialog, [&](HWND d) {
            selected = ListText(d, static_cast<int>(::SendDlgItemMessageW(d, IDC_TEXT_FONT, CB_GETCURSEL, 0, 0)));
        });
        EXPECT_STREQ(face, selected.GetString());
        EXPECT_TRUE(prompts.Texts().empty()) << prompts.Texts().size();
    }
}

// The first case tells cutting from rounding: 12.79 becomes 12.7 where rounding would give 12.8. A
// value below a tenth, such as 0.04, still shows one decimal as 0.0.
TEST(CTextDlg, RealSizeFormatTruncates)
{
    EXPECT_EQ(L"12.7", CTextDlg::FormatRealSize(12.79));
    EXPECT_EQ(L"0.0", CTextDlg::FormatRealSize(0.04));
    EXPECT_EQ(L"100.5", CTextDlg::FormatRealSize(100.5));
}

// Takes all readings of the opening state in one step, presses three buttons and reads the faces
// again in that same step. The checks follow after DoModal, once the windows are gone, and use
// copies and plain fields.
TEST(CTextDlg, ButtonsShowTheirFacesAndTooltips)
{
    CTextDlg dialog;
    PrepareDialog(dialog, 20);
    dialog.m_bold = 1;
    dialog.m_alignment = 1;
    // The order here is the order of the expected tooltips and of both face lists, so a new button
    // has to be added at the same place in all of them.
    CButtonEx* const buttons[6] = {&dialog.m_resetButton, &dialog.m_boldButton,   &dialog.m_italicButton,
                                   &dialog.m_leftButton,  &dialog.m_centerButton, &dialog.m_rightButton};
    std::vector<CString> tips;
    std::vector<int> faces, facesAfter;
    int hovering = 0;
    CString charMapText;
    COLORREF charMapCorner = 0, charMapInside = 0;
    ModalDialogDriver driver(L"Text Object", {[&](HWND d) {
                                 for (CButtonEx* b : buttons) {
                                     tips.push_back(ToolText(b->m_tooltip, d, b->m_hWnd));
                                     faces.push_back(FaceShown(*b));
                                     // Adds up the flags so that one check for 0 covers all six
                                     // buttons: none of them may be tracking the mouse when it has
                                     // not been over them.
                                     hovering += b->m_bHoverTracking;
                                 }
                                 // This button is of another class than the six above and
                                 // FaceShown does not take it, so its painting is checked by
                                 // single pixels instead. Its tooltip is added last, behind the
                                 // six others.
                                 COXBitmapButton& map = dialog.m_charMapButton;
                                 tips.push_back(ToolText(map.m_tooltip, d, map.m_hWnd));
                                 map.GetWindowText(charMapText);
                                 CRect rc;
                                 map.GetClientRect(&rc);
                                 const std::vector<COLORREF> face = Picture(rc.Width(), rc.Height(), [&map](HDC dc) {
                                     map.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
                                 });
                                 // The picture's magenta corner is see-through; its grid frame is grey.
                                 charMapCorner = face[static_cast<size_t>(3 * rc.Width() + 3)];
                                 // Index 5 * width + 5 is the pixel at (5, 5), since Picture
                                 // stores whole rows one after another.
                                 charMapInside = face[static_cast<size_t>(5 * rc.Width() + 5)];
                                 // Bold starts pressed and centre is the alignment set above, so
                                 // these presses cover switching off, moving the alignment and
                                 // switching on.
                                 ModalDialogDriver::Press(d, IDC_TEXT_BOLD_BUTTON);
                                 ModalDialogDriver::Press(d, IDC_TEXT_LEFT_BUTTON);
                                 ModalDialogDriver::Press(d, IDC_TEXT_ITALIC_BUTTON);
                                 for (CButtonEx* b : buttons)
                                     facesAfter.push_back(FaceShown(*b));
                             }});
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    const std::vector<CString> expected = {L"Reset to original Size", L"Bold", L"Italic", L"Left", L"Center", L"Right",
                                           L"Character Map"};
    EXPECT_EQ(expected, tips);
    // Reset (disabled at the natural size), bold, italic, left, centre, right.
    EXPECT_EQ((std::vector<int>{2, 1, 0, 0, 1, 0}), faces);
    // Bold goes from 1 to 0 and italic from 0 to 1, each on its own, while left takes the pressed
    // face over from centre. Reset stays at 2.
    EXPECT_EQ((std::vector<int>{2, 0, 1, 1, 0, 0}), facesAfter);
    EXPECT_EQ(0, hovering);
    EXPECT_EQ(22, dialog.m_boldButton.m_nWidth); // sized to the picture
    EXPECT_EQ(20, dialog.m_boldButton.m_nHeight);
    // The character map button: its picture, no track look, its tooltip.
    EXPECT_EQ(L"\nCharacter Map", charMapText);
    EXPECT_EQ(3, ::ImageList_GetImageCount(dialog.m_charMapButton.m_images.m_hImageList));
    EXPECT_EQ(0, dialog.m_charMapButton.m_bTrackLook);
    EXPECT_NE(RGB(255, 0, 255), charMapCorner);
    EXPECT_EQ(RGB(0x90, 0x90, 0x90), charMapInside);
    // The slider button writes whole sizes 10..100 into the size box.
    EXPECT_EQ(&dialog.m_sizeBox, dialog.m_sizeSlider.m_pBuddy);
    EXPECT_EQ(10, dialog.m_sizeSlider.m_dMin);
    EXPECT_EQ(100, dialog.m_sizeSlider.m_dMax);
    EXPECT_EQ(1, dialog.m_sizeSlider.m_bInteger);
}

TEST(CTextDlg, FontChosenInTheListIsTakenAndKeptAsRecent)
{
    // Recent fonts outlive a dialog in the settings and in the shared font table. They are cleared
    // here so that the top entry can only come from this test, and again at the end so that later
    // tests do not find them.
    ForgetRecentFonts();
    PromptRecorder prompts;
    CTextDlg first;
    PrepareDialog(first, 20);
    CString topAfterChoice, shownAfterChoice;
    LRESULT topData = -1;
    ASSERT_EQ(IDOK, RunWith(first, [&](HWND d) {
                  HWND list = ::GetDlgItem(d, IDC_TEXT_FONT);
                  // A start index of -1 searches the whole list from the top. CB_SETCURSEL does
                  // not notify the parent window, which is why the CBN_CLOSEUP command is sent by
                  // hand afterwards.
                  const LRESULT index = ::SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                       reinterpret_cast<LPARAM>(L"DejaVu Sans Mono"));
                  ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
                  // The list closing on the entry, as after a click in it.
                  ::SendMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_TEXT_FONT, CBN_CLOSEUP), reinterpret_cast<LPARAM>(list));
                  // Read after the close-up command has been handled, since that is what brings
                  // the chosen face to index 0.
                  topAfterChoice = ListText(d, 0);
                  topData = ::SendMessageW(list, CB_GETITEMDATA, 0, 0);
                  shownAfterChoice = ListText(d, static_cast<int>(::SendMessageW(list, CB_GETCURSEL, 0, 0)));
                  ModalDialogDriver::Press(d, IDOK);
              }));
    EXPECT_EQ(L"DejaVu Sans Mono", topAfterChoice);
    EXPECT_EQ(1, topData);
    EXPECT_EQ(L"DejaVu Sans Mono", shownAfterChoice);
    EXPECT_STREQ(L"DejaVu Sans Mono", first.m_font.lfFaceName);
    EXPECT_EQ(10, first.m_font.lfHeight);
    EXPECT_EQ(DEFAULT_CHARSET, first.m_font.lfCharSet);
    // Looks in the settings themselves, because a correct list in the open dialog would not show
    // that the choice was stored.
    EXPECT_EQ(L"DejaVu Sans Mono", CSettings::GetString(L"Font", L"MRU0", L""));

    // The next dialog lists it first and still selects the object's own face.
    CTextDlg second;
    // This object's own face is DejaVu Sans, so the recent face at the top of the list must not
    // take over the selection.
    PrepareDialog(second, 20);
    CString top, selected;
    RunWith(second, [&](HWND d) {
        top = ListText(d, 0);
        selected = ListText(d, static_cast<int>(::SendDlgItemMessageW(d, IDC_TEXT_FONT, CB_GETCURSEL, 0, 0)));
    });
    EXPECT_EQ(L"DejaVu Sans Mono", top);
    EXPECT_EQ(L"DejaVu Sans", selected);
    EXPECT_TRUE(prompts.Texts().empty());
    ForgetRecentFonts();
}

// The text is the default "Hello" and characters 1 to 3, "ell", are selected. Choosing "A" gives
// "HAo", and pressing OK in the character map without a choice gives "Ho".
TEST(CTextDlg, CharacterMapReplacesTheSelection)
{
    struct Case
    {
        bool choose;
        const wchar_t* result;
    } cases[] = {{true, L"HAo"}, {false, L"Ho"}}; // no choice deletes the selection
    for (const Case& c : cases) {
        CTextDlg dialog;
        PrepareDialog(dialog, 20);
        CString text;
        std::vector<ModalDialogDriver::CaptionedStep> steps = {
            {L"Text Object",
             [](HWND d) {
                 ::SendDlgItemMessageW(d, IDC_TEXT_TEXT, EM_SETSEL, 1, 4);
                 // The button opens a second modal dialog. A press that waited for its handler
                 // would not return until that dialog closed, and the steps for the character map
                 // could not run.
                 ModalDialogDriver::PostPress(d, IDC_TEXT_CHARACTER_MAP);
             }},
        };
        // The click has to stand before the OK step in the list, as both belong to the same
        // character map window.
        if (c.choose)
            steps.push_back({L"Character Map", [](HWND d) {
                                 RECT grid;
                                 ::GetWindowRect(::GetDlgItem(d, IDC_CHARMAP_GRID), &grid);
                                 // Aims at the middle of a 26 pixel cell in column 10 and row 1,
                                 // both counted from 0: 260 + 13 = 273 to the right and 26 + 13 =
                                 // 39 down from the grid's corner. The point is then converted to
                                 // the dialog's client coordinates, because the click message goes
                                 // to the dialog and not to the grid.
                                 POINT p = {grid.left + 26 * 10 + 13, grid.top + 26 + 13}; // code 65
                                 ::ScreenToClient(d, &p);
                                 ::SendMessageW(d, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
                             }});
        steps.push_back({L"Character Map", [](HWND d) { ModalDialogDriver::Press(d, IDOK); }});
        // Runs once the character map has closed and the text dialog is active again. The text is
        // read from the box itself, since OK is never pressed there to copy it into m_text.
        steps.push_back({L"Text Object", [&text](HWND d) { text = ItemText(d, IDC_TEXT_TEXT); }});
        ModalDialogDriver driver(steps);
        EXPECT_EQ(IDCANCEL, dialog.DoModal());
        EXPECT_EQ(c.result, text);
    }
}

// Each button does the work of a key at the caret in "abc": Delete at 0 removes the "a", Backspace
// at 3 removes the "c", and Enter at 1 puts a carriage return and line feed after the "a".
TEST(CTextDlg, HiddenKeysActOnTheTextBox)
{
    struct Case
    {
        int button;
        int caret;
        const wchar_t* result;
    } cases[] = {
        {IDC_TEXT_DELETE, 0, L"bc"},
        {IDC_TEXT_BACKSPACE, 3, L"ab"},
        {IDC_TEXT_ENTER, 1, L"a\r\nbc"},
    };
    for (const Case& c : cases) {
        CTextDlg dialog;
        PrepareDialog(dialog, 20, L"abc");
        CString text;
        ModalDialogDriver driver(L"Text Object", {[&](HWND d) {
                                     ::SetForegroundWindow(d);
                                     ::SendDlgItemMessageW(d, IDC_TEXT_TEXT, EM_SETSEL, c.caret, c.caret);
                                     ModalDialogDriver::Press(d, c.button);
                                     text = ItemText(d, IDC_TEXT_TEXT);
                                 }});
        dialog.DoModal();
        EXPECT_EQ(c.result, text) << c.button;
    }
}
