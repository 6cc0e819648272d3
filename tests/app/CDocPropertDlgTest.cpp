// The Document Properties dialog.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/CDocPropertDlg.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "objects/CTextureBank.h"
#include "platform/classlib/AfxMessageBox.h"
#include "platform/classlib/CColorDialog.h"
#include "resources/Resource.h"
#include "tests/geometry/ModalDialogDriver.h"
#include "tests/objects/InstalledTextureBank.h"

namespace {

// Both texts must equal the dialog's messages to the letter. The limits themselves are allowed:
// 1800 x 1500 passes, while a height of 1501 is refused.
const wchar_t kTooLarge[] = L"The maximum size allowed is 1800 x 1500";
const wchar_t kTooSmall[] = L"The size must be bigger than 0 in both directions.";

// The dialog on a small canvas of colour 010203; every message box is
// answered with OK and recorded. Each test acts in steps of the modal loop.
class DocPropertDlgTest : public testing::Test
{
protected:
    // As the first member it is constructed before the dialog and destroyed after it, so the bank
    // is there for the dialog's whole life.
    InstalledTextureBank m_bank;
    DocPropertDlgTest()
    {
        dialog.m_color = RGB(1, 2, 3);
        dialog.m_width = 400;
        dialog.m_height = 300;
        // The hook captures this fixture, so the destructor has to put the previous hook back
        // before the object goes away.
        m_previous = AfxSetMessageBoxHook([this](const CString& text, UINT) {
            messages.push_back(text);
            return IDOK;
        });
    }
    ~DocPropertDlgTest() override
    {
        AfxSetMessageBoxHook(m_previous);
        // Drops the replacement for common dialogs that the colour bar test installs; left in
        // place it would answer for later tests too.
        CCommonDialog::SetRedirect(nullptr);
    }

    INT_PTR Run(std::vector<ModalDialogDriver::Step> steps, int nSteps = -1)
    {
        // By default all the steps must run. The count is taken here because the next line moves
        // the vector away.
        const int nExpected = nSteps < 0 ? static_cast<int>(steps.size()) : nSteps;
        // The driver has to exist before DoModal, which does not return until the dialog has
        // ended.
        ModalDialogDriver driver(L"Document Properties", std::move(steps));
        const INT_PTR result = dialog.DoModal();
        EXPECT_EQ(nExpected, driver.StepsRun());
        return result;
    }
    // One step that ends with a button.
    INT_PTR RunOne(const std::function<void(HWND)>& step, int nEnd)
    {
        // Capturing by reference holds because Run returns only after the modal loop is over.
        return Run({[&](HWND d) {
            step(d);
            ModalDialogDriver::Press(d, nEnd);
        }});
    }

    static HWND Item(HWND d, int id) { return ::GetDlgItem(d, id); }
    // Reads the control's own style bit. IsWindowVisible would also depend on whether the dialog
    // around it is visible.
    static bool Shown(HWND d, int id) { return (::GetWindowLongW(Item(d, id), GWL_STYLE) & WS_VISIBLE) != 0; }
    // Typed keys go where the caret is; a fresh entry first selects the whole text.
    static void Type(HWND d, const wchar_t* keys, bool fresh)
    {
        HWND edit = Item(d, IDC_DOCPROP_WEB);
        if (fresh)
            ::SendMessageW(edit, EM_SETSEL, 0, -1);
        // Keys are sent one by one, so the dialog handles the text after each character, unlike
        // Paste, which delivers the whole text in one change.
        for (const wchar_t* p = keys; *p != L'\0'; ++p)
            ::SendMessageW(edit, WM_CHAR, *p, 1);
    }
    static void Paste(HWND d, const wchar_t* text)
    {
        HWND edit = Item(d, IDC_DOCPROP_WEB);
        ::SendMessageW(edit, EM_SETSEL, 0, -1);
        ::SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
    }
    static int Caret(HWND d)
    {
        // The start of the selection is the caret position only while nothing is selected, which
        // is the case after Type and Paste.
        DWORD start = 0;
        ::SendMessageW(Item(d, IDC_DOCPROP_WEB), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
        return static_cast<int>(start);
    }
    static void ChoosePreset(HWND d, int index)
    {
        // CB_SETCURSEL does not notify the parent, so the selection change is sent by hand;
        // without it the dialog would not learn of the choice.
        HWND list = Item(d, IDC_DOCPROP_PRESETS);
        ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        ::SendMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_DOCPROP_PRESETS, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    }

    CDocPropertDlg dialog;
    std::vector<CString> messages;

private:
    AfxMessageBoxHook m_previous;
};

TEST_F(DocPropertDlgTest, WebColourTextIsFormattedParsedAndFiltered)
{
    EXPECT_EQ(L"FFAA00", CDocPropertDlg::FormatWebColor(RGB(255, 170, 0)));
    EXPECT_EQ(L"0A0B0C", CDocPropertDlg::FormatWebColor(RGB(10, 11, 12)));
    // Digits are read in pairs, and a character that is no hex digit counts as 0: G1, Z2 and x3
    // give 1, 2 and 3. Missing digits are 0 too, so 12F4 has no blue, and a seventh digit is
    // ignored.
    struct Case
    {
        const wchar_t* text;
        COLORREF color;
    } parses[] = {
        {L"ffaa00", RGB(255, 170, 0)}, {L"12F4", RGB(0x12, 0xF4, 0)},       {L"", RGB(0, 0, 0)},
        {L"G1Z2x3", RGB(1, 2, 3)},     {L"1234567", RGB(0x12, 0x34, 0x56)},
    };
    for (const Case& c : parses)
        EXPECT_EQ(c.color, CDocPropertDlg::ParseWebColor(c.text)) << static_cast<const wchar_t*>(c.text);
    // Whatever is not 0-9 or an upper case A-F is replaced by F, not removed, so the length stays
    // the same. Even a lower case a becomes F here; in the dialog typed letters arrive in upper
    // case, as the typing test shows.
    EXPECT_EQ(L"12F4", CDocPropertDlg::FilterWebColor(L"12G4"));
    EXPECT_EQ(L"FFF0", CDocPropertDlg::FilterWebColor(L"a#-0"));
    EXPECT_EQ(L"", CDocPropertDlg::FilterWebColor(L""));
}

TEST_F(DocPropertDlgTest, OpensWithCountsColourAndPresetsAndShowsPackageBoxesOnlyForAPackage)
{
    for (int packageMode : {0, 1}) {
        CDocPropertDlg dlg;
        dlg.m_color = RGB(0x12, 0x34, 0x56);
        dlg.m_width = 640;
        dlg.m_height = 480;
        dlg.m_objectCount = 7;
        dlg.m_groupCount = 2;
        dlg.m_pointCount = 123;
        dlg.m_textureCount = 5;
        dlg.m_dynamicPackageSize = 0;
        dlg.m_packageTransparent = 1;
        dlg.m_packageMode = packageMode;
        std::vector<CString> texts;
        // The results start at values the checks below reject, such as a selection of -1 or a
        // visible size, so a step that never ran cannot pass.
        int presets = 0, selection = -1;
        bool dynamicShown = false, transparentShown = false, sizeShown = true;
        LRESULT dynamicCheck = -1, transparentCheck = -1;
        ModalDialogDriver driver(
            L"Document Properties", {[&](HWND d) {
                // Control texts must be collected inside the step, since the controls no longer
                // exist once DoModal has returned.
                for (int id : {IDC_DOCPROP_OBJECTS, IDC_DOCPROP_GROUPS, IDC_DOCPROP_VECTORS, IDC_DOCPROP_TEXTURES,
                               IDC_DOCPROP_WEB, IDC_DOCPROP_WIDTH})
                    texts.push_back(ItemText(d, id));
                presets = static_cast<int>(::SendMessageW(Item(d, IDC_DOCPROP_PRESETS), CB_GETCOUNT, 0, 0));
                selection = static_cast<int>(::SendMessageW(Item(d, IDC_DOCPROP_PRESETS), CB_GETCURSEL, 0, 0));
                dynamicShown = Shown(d, IDC_DOCPROP_DYNAMIC_SIZE);
                transparentShown = Shown(d, IDC_DOCPROP_TRANSPARENT);
                sizeShown = Shown(d, IDC_DOCPROP_WIDTH) || Shown(d, IDC_DOCPROP_HEIGHT);
                dynamicCheck = ::SendMessageW(Item(d, IDC_DOCPROP_DYNAMIC_SIZE), BM_GETCHECK, 0, 0);
                transparentCheck = ::SendMessageW(Item(d, IDC_DOCPROP_TRANSPARENT), BM_GETCHECK, 0, 0);
                ModalDialogDriver::Press(d, IDCANCEL);
            }});
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        EXPECT_EQ((std::vector<CString>{L"7", L"2", L"123", L"5", L"123456", L"640"}), texts);
        EXPECT_EQ(5, presets);
        // Entry 0 is the "Select..." line. It is chosen at the start whatever colour the dialog
        // was given.
        EXPECT_EQ(0, selection);
        EXPECT_EQ(packageMode == 1, dynamicShown);
        EXPECT_EQ(packageMode == 1, transparentShown);
        // The size fields are hidden in both modes, yet they are filled, as the 640 above shows,
        // and OK still checks them.
        EXPECT_FALSE(sizeShown);
        // The check boxes carry their values even when they are hidden, so these two hold in both
        // modes.
        EXPECT_EQ(BST_UNCHECKED, dynamicCheck);
        EXPECT_EQ(BST_CHECKED, transparentCheck);
        EXPECT_TRUE(dlg.m_colorBar.m_bSingleSwatch);
        EXPECT_EQ(RGB(0x12, 0x34, 0x56), dlg.m_color);
    }
}

TEST_F(DocPropertDlgTest, TypedWebColourIsFilteredAndAppliedOnlyAfterTheSixthDigit)
{
    // The rows run in order on one edit field. The first leaves 12F4, as g turns into F, and the
    // bar keeps its old colour; the second adds 56 without selecting first, which completes 12F456
    // and sets the bar. The pasted seven digits are cut to six.
    struct Case
    {
        const wchar_t* keys;
        bool paste;
        // Has no effect on a pasted row, because Paste selects the whole text itself.
        bool fresh;
        const wchar_t* text;
        int caret;
        COLORREF bar;
    } cases[] = {
        {L"12g4", false, true, L"12F4", 4, RGB(1, 2, 3)}, // not applied yet
        {L"56", false, false, L"12F456", 6, RGB(0x12, 0xF4, 0x56)}, // the sixth digit applies it
        {L"ffaa00", false, true, L"FFAA00", 6, RGB(255, 170, 0)},
        {L"1234567", true, true, L"123456", 6, RGB(0x12, 0x34, 0x56)},
        {L"abcdez", false, true, L"ABCDEF", 6, RGB(0xAB, 0xCD, 0xEF)},
    };
    const INT_PTR result = RunOne(
        [&](HWND d) {
            for (const Case& c : cases) {
                if (c.paste)
                    Paste(d, c.keys);
                else
                    Type(d, c.keys, c.fresh);
                EXPECT_EQ(c.text, ItemText(d, IDC_DOCPROP_WEB)) << c.keys;
                EXPECT_EQ(c.caret, Caret(d)) << c.keys;
                EXPECT_EQ(c.bar, dialog.m_colorBar.m_clrFirst) << c.keys;
            }
        },
        IDOK);
    EXPECT_EQ(IDOK, result);
    // OK returns the colour of the last row, where z was turned into F before the sixth digit was
    // applied.
    EXPECT_EQ(RGB(0xAB, 0xCD, 0xEF), dialog.m_color);
    EXPECT_TRUE(messages.empty());
}

TEST_F(DocPropertDlgTest, PresetsSetTheBarAndTheWebText)
{
    // The order matters for the last row: "Select..." must keep what entry 4 has just set.
    struct Case
    {
        int index;
        const wchar_t* web;
        COLORREF bar;
    } cases[] = {
        {3, L"808080", RGB(128, 128, 128)}, // "Gray"
        {1, L"FFFFFF", RGB(255, 255, 255)}, {2, L"000000", RGB(0, 0, 0)},
        {4, L"C0C0C0", RGB(192, 192, 192)}, {0, L"C0C0C0", RGB(192, 192, 192)}, // "Select..." keeps the colour
    };
    const INT_PTR result = RunOne(
        [&](HWND d) {
            for (const Case& c : cases) {
                ChoosePreset(d, c.index);
                EXPECT_EQ(c.web, ItemText(d, IDC_DOCPROP_WEB)) << c.index;
                EXPECT_EQ(c.bar, dialog.m_colorBar.m_clrFirst) << c.index;
            }
            // Picks another colour than the last row left, so the result after OK shows that this
            // choice was taken.
            ChoosePreset(d, 3);
        },
        IDOK);
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(RGB(128, 128, 128), dialog.m_color);
}

TEST_F(DocPropertDlgTest, ColourBarChangesReachTheWebText)
{
    // Stands in for the real colour dialog and answers OK with 10, 20, 30, which is 0A141E in hex.
    // Another kind of common dialog would be cancelled.
    CCommonDialog::SetRedirect([](CCommonDialog& d) -> INT_PTR {
        auto* colour = dynamic_cast<CColorDialog*>(&d);
        if (colour == nullptr)
            return IDCANCEL;
        colour->m_cc.rgbResult = RGB(10, 20, 30);
        return IDOK;
    });
    // An end of scroll without the bar's handle is ignored, so the text stays 0A141E. A thumb
    // position counts even without a sender and gives 020202. From the bar itself the end of
    // scroll counts, but a line step does not, so 030303 remains.
    struct Case
    {
        UINT code;
        bool fromBar;
        COLORREF bar;
        const wchar_t* web;
    } cases[] = {
        {SB_ENDSCROLL, false, RGB(1, 1, 1), L"0A141E"}, // only the bar's own end counts
        {SB_THUMBPOSITION, false, RGB(2, 2, 2), L"020202"},
        {SB_ENDSCROLL, true, RGB(3, 3, 3), L"030303"},
        {SB_LINEDOWN, true, RGB(4, 4, 4), L"030303"},
    };
    CString afterClick;
    // Two steps are needed: the bar posts its message, so the new text can be read only after the
    // loop has gone round once more.
    const INT_PTR result = Run({
        [&](HWND) {
            // The swatch opens the colour dialog; the bar posts its end of gesture.
            dialog.m_colorBar.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(10, 7));
            dialog.m_colorBar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 7));
        },
        [&](HWND d) {
            afterClick = ItemText(d, IDC_DOCPROP_WEB);
            for (const Case& c : cases) {
                // Written straight into the bar, which tells nobody, so the web text can change
                // only through the message sent next.
                dialog.m_colorBar.m_clrFirst = c.bar;
                ::SendMessageW(d, WM_VSCROLL, MAKEWPARAM(c.code, 0),
                               c.fromBar ? reinterpret_cast<LPARAM>(dialog.m_colorBar.m_hWnd) : 0);
                EXPECT_EQ(c.web, ItemText(d, IDC_DOCPROP_WEB)) << c.code;
            }
            ModalDialogDriver::Press(d, IDOK);
        },
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(L"0A141E", afterClick);
    // OK takes the colour from the bar, not from the web text, which still shows 030303.
    EXPECT_EQ(RGB(4, 4, 4), dialog.m_color);
}

TEST_F(DocPropertDlgTest, RemoveUnusedDropsOnlyTexturesNoObjectUses)
{
    CTextureBank& bank = m_bank.Bank();
    const BYTE pixels[4] = {1, 2, 3, 255};
    for (bool bothUsed : {true, false}) {
        bank.Clear();
        // Both textures have the same pixel but are separate entries with names of their own, so
        // the bank holds two.
        const CString first = bank.AddProjectTexture(pixels, 1, 1);
        const CString second = bank.AddProjectTexture(pixels, 1, 1);
        CZelkoraDoc doc;
        auto* object = new CDrawObject;
        object->sTextureName = first;
        // This member holds a texture name as well, and a texture named only here counts as used.
        if (bothUsed)
            object->TranspType = second;
        doc.Objects.AddTail(object);
        CDocPropertDlg dlg;
        dlg.m_width = 400;
        dlg.m_height = 300;
        dlg.m_textureCount = 2;
        dlg.m_doc = &doc;
        CString count;
        ModalDialogDriver driver(L"Document Properties", {[&](HWND d) {
                                     ModalDialogDriver::Press(d, IDC_DOCPROP_REMOVE_UNUSED);
                                     count = ItemText(d, IDC_DOCPROP_TEXTURES);
                                     // Cancel does not undo the removal: the bank was changed as
                                     // soon as the button was pressed, as the count after DoModal
                                     // shows.
                                     ModalDialogDriver::Press(d, IDCANCEL);
                                 }});
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        EXPECT_EQ(bothUsed ? L"2" : L"1", count);
        EXPECT_EQ(bothUsed ? 2 : 1, bank.GetCount());
    }
    bank.Clear();
}

TEST_F(DocPropertDlgTest, OkChecksTheSizeOnlyWhenItChanged)
{
    struct Case
    {
        UINT width, height;
        const wchar_t* typedWidth; // null: left as it came
        const wchar_t* typedHeight;
        // The step presses nothing but OK, so IDCANCEL marks an OK that was refused.
        INT_PTR result;
        const wchar_t* message; // null: none of the dialog's own
    } cases[] = {
        {1920, 1080, nullptr, nullptr, IDOK, nullptr}, // a large canvas keeps its colour editable
        {400, 300, L"2000", nullptr, IDCANCEL, kTooLarge}, {400, 300, nullptr, L"1501", IDCANCEL, kTooLarge},
        {400, 300, L"0", nullptr, IDCANCEL, kTooSmall},    {1920, 1080, L"1800", L"1500", IDOK, nullptr},
    };
    // The first row is wider than the limit but passes because nothing was typed. The last one
    // changes the size and passes at exactly 1800 x 1500.
    for (const Case& c : cases) {
        messages.clear();
        CDocPropertDlg dlg;
        dlg.m_color = RGB(1, 2, 3);
        dlg.m_width = c.width;
        dlg.m_height = c.height;
        ModalDialogDriver driver(L"Document Properties", {[&](HWND d) {
                                     // Makes the bar black in each case, so the final colour tells
                                     // an accepted OK from a refused one, which must leave 1, 2,
                                     // 3.
                                     ChoosePreset(d, 2);
                                     if (c.typedWidth != nullptr)
                                         ModalDialogDriver::SetText(d, IDC_DOCPROP_WIDTH, c.typedWidth);
                                     if (c.typedHeight != nullptr)
                                         ModalDialogDriver::SetText(d, IDC_DOCPROP_HEIGHT, c.typedHeight);
                                     ModalDialogDriver::Press(d, IDOK);
                                 }});
        EXPECT_EQ(c.result, dlg.DoModal()) << c.width;
        if (c.message != nullptr)
            EXPECT_EQ((std::vector<CString>{c.message}), messages) << c.width;
        else
            EXPECT_TRUE(messages.empty()) << c.width;
        // Only OK takes the bar's colour.
        EXPECT_EQ(c.result == IDOK ? RGB(0, 0, 0) : RGB(1, 2, 3), dlg.m_color) << c.width;
    }
}

TEST_F(DocPropertDlgTest, AWidthThatIsNoNumberKeepsTheDialogOpen)
{
    EXPECT_EQ(IDCANCEL, RunOne([](HWND d) { ModalDialogDriver::SetText(d, IDC_DOCPROP_WIDTH, L"abc"); }, IDOK));
    ASSERT_EQ(1u, messages.size());
    // The single message is neither of the size messages: a text that is no number is turned down
    // before the size is judged.
    EXPECT_NE(kTooLarge, messages[0]);
    EXPECT_NE(kTooSmall, messages[0]);
}

TEST_F(DocPropertDlgTest, PackageOptionsComeBackFromTheCheckBoxes)
{
    dialog.m_packageMode = 1;
    // Both options start as the opposite of what is expected at the end, so a value that was not
    // read back would show.
    dialog.m_dynamicPackageSize = 1;
    dialog.m_packageTransparent = 0;
    const INT_PTR result = RunOne(
        [](HWND d) {
            // The press runs the dialog's click handling. The states are then set outright, so the
            // values read back do not depend on what the press did to the box.
            ModalDialogDriver::Press(d, IDC_DOCPROP_DYNAMIC_SIZE);
            ::SendMessageW(Item(d, IDC_DOCPROP_DYNAMIC_SIZE), BM_SETCHECK, BST_UNCHECKED, 0);
            ::SendMessageW(Item(d, IDC_DOCPROP_TRANSPARENT), BM_SETCHECK, BST_CHECKED, 0);
        },
        IDOK);
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(0, dialog.m_dynamicPackageSize);
    EXPECT_EQ(1, dialog.m_packageTransparent);
    EXPECT_EQ(400u, dialog.m_width);
    EXPECT_EQ(300u, dialog.m_height);
}

} // namespace
