/*
 * Sends the commands that lay one object along the outline of another, edit a text, reset its
 * envelope or import a font, and checks what becomes of the objects, the selection and the undo
 * list. The first object selected is the one placed and the second is its guide. A fresh canvas
 * counts one snapshot, so 2 means the command took a checkpoint and 1 means it did not. Commands
 * that open a dialog block until it closes, so whatever answers it is set up beforehand.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "core/CSettings.h"
#include "document/CZelkoraDoc.h"
#include "resources/Resource.h"
#include "tests/commands/CanvasCommandFixture.h"
#include "tests/document/FakeDocumentHost.h"
#include "tests/geometry/ModalDialogDriver.h"
#include "tests/support/FakeUserPrompt.h"

namespace {

const wchar_t kCannotPlaceBitmap[] =
    L"You can't fit bitmap/package object around Polynome Path.\nYou should try Text or other Polynomes";

class TextPathCommandsTest : public CanvasCommandFixture
{};

bool SamePixels(const CDIBSection& a, const CDIBSection& b)
{
    // The sizes are compared first, so memcmp never reads past the smaller image. Pixels take 4
    // bytes, and the cast makes the product a size_t before it can overflow an int.
    return a.m_nWidth == b.m_nWidth && a.m_nHeight == b.m_nHeight &&
           std::memcmp(a.GetBits(), b.GetBits(), static_cast<size_t>(a.m_nWidth) * a.m_nHeight * 4) == 0;
}

} // namespace

TEST_F(TextPathCommandsTest, HandlersAreNoLongerPending)
{
    for (UINT id : {ID_OBJECT_STRETCH_OUTSIDE, ID_OBJECT_STRETCH_CENTER, ID_OBJECT_STRETCH_INSIDE,
                    ID_OBJECT_REPEAT_OUTSIDE, ID_OBJECT_REPEAT_CENTER, ID_OBJECT_REPEAT_INSIDE, ID_OBJECT_TEXT_ON_PATH,
                    ID_OBJECT_EDIT_TEXT, ID_OBJECT_RESET_TEXT_ENVELOPE})
        EXPECT_FALSE(view.IsCommandPending(id)) << id;
}

TEST_F(TextPathCommandsTest, PlacementWithOneObjectMakesItAPathOnly)
{
    CDrawObject* shape = AddRectangle(CRect(30, 30, 90, 80));
    const CRect before = shape->GetOuterRect();
    Select({shape});
    Command(ID_OBJECT_STRETCH_OUTSIDE);
    // Without a guide there is nothing to follow: the shape just turns into a path and keeps its
    // bounds.
    EXPECT_EQ(OBJ_POLYNOME, shape->Type);
    EXPECT_EQ(before, shape->GetOuterRect());
    EXPECT_EQ(2, Snapshots());
    EXPECT_TRUE(view.m_multiSelection.IsEmpty());
    EXPECT_EQ(shape, view.m_activeObject);
}

TEST_F(TextPathCommandsTest, RepeatInsideATracedBitmapLeavesTheBitmap)
{
    CDrawObject* text = AddText(CPoint(20, 20), L"Ab");
    CDrawObject* picture = AddBitmap(CPoint(150, 100), 120, 80, 0xFF00FF00);
    CDIBSection pixels;
    // The pixels are copied before the command runs; afterwards there would be nothing to compare
    // the picture with.
    pixels.CopyFrom(&picture->Image);
    const CRect pictureAt = picture->GetOuterRect();
    const CRect textAt = text->GetOuterRect();
    // The text comes first and is placed; the bitmap merely lends its outline.
    Select({text, picture});
    Command(ID_OBJECT_REPEAT_INSIDE);

    EXPECT_EQ(OBJ_POLYNOME, text->Type);
    EXPECT_FALSE(text->IsTextPath());
    // A placed text is a plain path from then on: its characters are gone and it can no longer be
    // edited as text.
    EXPECT_TRUE(text->Text.IsEmpty());
    EXPECT_NE(textAt, text->GetOuterRect()); // laid along the picture's outline
    EXPECT_TRUE(picture->IsBitmap());
    EXPECT_EQ(pictureAt, picture->GetOuterRect());
    EXPECT_TRUE(SamePixels(pixels, picture->Image));
    EXPECT_EQ(2, Snapshots());
    EXPECT_TRUE(view.m_multiSelection.IsEmpty());
    EXPECT_EQ(text, view.m_activeObject);
}

TEST_F(TextPathCommandsTest, ABitmapIsNeverPlaced)
{
    CDrawObject* picture = AddBitmap(CPoint(10, 10), 20, 20, 0xFF00FF00);
    CDrawObject* shape = AddRectangle(CRect(30, 30, 90, 80));
    for (UINT id : {ID_OBJECT_STRETCH_CENTER, ID_OBJECT_TEXT_ON_PATH}) {
        // The bitmap is first here, which makes it the object to place, and that is refused. As
        // the second object it is accepted as a guide, as the test above shows.
        Select({picture, shape});
        ScopedUserPrompt prompt(IDOK);
        Command(id);
        ASSERT_EQ(1u, prompt.prompt.texts.size()) << id;
        EXPECT_EQ(CString(kCannotPlaceBitmap), prompt.prompt.texts[0]);
        EXPECT_TRUE(picture->IsBitmap());
        EXPECT_EQ(OBJ_BEZIER, shape->Type);
        // The refusal comes before any change: the selection stays and no checkpoint is taken, so
        // the next command can start without a Reset.
        EXPECT_EQ(2, static_cast<int>(view.m_multiSelection.GetCount()));
        EXPECT_EQ(1, Snapshots());
    }
}

TEST_F(TextPathCommandsTest, TextFollowPathTakesThePreviewOnOkOnly)
{
    for (int answer : {IDCANCEL, IDOK}) {
        // Starts each answer on a new canvas, so the count begins at 1 again and the first text is
        // gone.
        Reset();
        CDrawObject* text = AddText(CPoint(20, 20), L"Ab");
        CDrawObject* guide = AddRectangle(CRect(100, 100, 300, 200));
        Select({text, guide});
        // The driver must exist before the command is sent, because Command does not return until
        // the dialog has been closed.
        ModalDialogDriver driver(L"Fit Object to Path", {[answer](HWND d) { ModalDialogDriver::Press(d, answer); }});
        Command(ID_OBJECT_TEXT_ON_PATH);

        EXPECT_EQ(1, driver.StepsRun()) << answer;
        // Cancel leaves a text that can still be edited; OK turns it into a plain path, for which
        // IsTextPath is false.
        EXPECT_EQ(answer == IDCANCEL, text->IsTextPath() != FALSE) << answer;
        EXPECT_EQ(OBJ_BEZIER, guide->Type) << answer;
        // Cancelled or not, the checkpoint is taken.
        EXPECT_EQ(2, Snapshots()) << answer;
        EXPECT_TRUE(view.m_multiSelection.IsEmpty()) << answer;
        EXPECT_EQ(text, view.m_activeObject) << answer;
    }
}

TEST_F(TextPathCommandsTest, EditTextKeepsTheDefaultsOrDeletesAnEmptiedText)
{
    CDrawObject* text = AddText(CPoint(20, 20), L"Ab");
    view.SetSelection(text);
    {
        ModalDialogDriver driver(L"Text Object", {[](HWND d) {
                                     ModalDialogDriver::SetText(d, IDC_TEXT_TEXT, L"Xyz");
                                     ModalDialogDriver::Press(d, IDOK);
                                 }});
        Command(ID_OBJECT_EDIT_TEXT);
    }
    EXPECT_EQ(CString(L"Xyz"), text->Text);
    EXPECT_EQ(2, Snapshots());
    EXPECT_STREQ(L"DejaVu Sans", view.m_textFont.lfFaceName);
    // After OK the view's text font and size match those of the edited object.
    EXPECT_EQ(text->FontSize, view.m_textSize);
    EXPECT_EQ(text, view.m_activeObject);

    {
        ModalDialogDriver driver(L"Text Object", {[](HWND d) {
                                     // Only line breaks, which the text drops.
                                     ModalDialogDriver::SetText(d, IDC_TEXT_TEXT, L"\r\n");
                                     ModalDialogDriver::Press(d, IDOK);
                                 }});
        Command(ID_OBJECT_EDIT_TEXT);
    }
    // The text had nothing but line breaks left, so the object itself is removed and the view lets
    // go of it. The count stays at 2: this removal adds no checkpoint.
    EXPECT_EQ(0, Count());
    EXPECT_EQ(nullptr, view.m_activeObject);
    EXPECT_EQ(2, Snapshots());
}

TEST_F(TextPathCommandsTest, ResetTextEnvelopeTakesACheckpoint)
{
    CDrawObject* text = AddText(CPoint(20, 20), L"Ab");
    Command(ID_OBJECT_RESET_TEXT_ENVELOPE); // nothing active
    // With no active object the command does nothing, so the count is still the starting one.
    EXPECT_EQ(1, Snapshots());
    view.SetSelection(text);
    Command(ID_OBJECT_RESET_TEXT_ENVELOPE);
    EXPECT_TRUE(text->IsTextPath());
    EXPECT_EQ(2, Snapshots());
}

TEST_F(TextPathCommandsTest, ImportFontRemembersTheFolderAndShowsTheGlyphMap)
{
    const wchar_t kDejaVu[] = L"Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans.ttf";
    // The font sits at a fixed path that not every machine has, so the test is skipped there and
    // not failed.
    if (::GetFileAttributesW(kDejaVu) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "no DejaVu Sans file";
    CSettings::WriteString(L"Document", L"TTF", L"C:\\fonts");
    FakeDocumentHost documentHost;
    CString title, filter, folder;
    // Cancel goes first on purpose. The fake fills in a file name both times, so finding C:\fonts
    // again on the second pass proves that a cancelled dialog stores no folder.
    for (INT_PTR answer : {IDCANCEL, IDOK}) {
        documentHost.OnRunFileDialog = [&](CFileDialog& dialog) {
            title = dialog.m_ofn.lpstrTitle;
            folder = dialog.m_ofn.lpstrInitialDir;
            ::lstrcpynW(dialog.m_ofn.lpstrFile, kDejaVu, static_cast<int>(dialog.m_ofn.nMaxFile));
            return answer;
        };
        Command(ID_OBJECT_IMPORT_FONT);
        EXPECT_EQ(CString(L"Load TTF file"), title);
        EXPECT_EQ(CString(L"C:\\fonts"), folder);
    }
    EXPECT_EQ(CString(L"Z:\\usr\\share\\fonts\\truetype\\dejavu"), CSettings::GetString(L"Document", L"TTF", L""));
    // Two commands ran but one dialog was shown, so the glyph map follows OK alone.
    ASSERT_EQ(1u, view.dialogs.size());
    EXPECT_EQ(1, Snapshots());
}

TEST_F(TextPathCommandsTest, OddOperandsEndWithoutACrash)
{
    enum Guide { emptyPath, tinyBitmap, clearBitmap, emptyText };
    // Each guide has too little outline to follow. With two commands apiece this makes 8 runs,
    // each on a fresh canvas.
    for (Guide kind : {emptyPath, tinyBitmap, clearBitmap, emptyText}) {
        for (UINT id : {ID_OBJECT_STRETCH_CENTER, ID_OBJECT_REPEAT_OUTSIDE}) {
            Reset();
            CDrawObject* placed = AddRectangle(CRect(30, 30, 90, 80));
            CDrawObject* guide = nullptr;
            switch (kind) {
            case emptyPath:
                guide = AddRectangle(CRect(100, 100, 200, 150));
                // The rectangle becomes a path object before its points are removed, which leaves
                // a path with nothing in it.
                guide->ConvertBezierToPolynome(TRUE);
                guide->Path.RemoveAll();
                break;
            case tinyBitmap:
                guide = AddBitmap(CPoint(100, 100), 1, 1, 0xFF000000);
                break;
            case clearBitmap:
                // A pixel value of 0 has zero alpha, so the whole picture is transparent and
                // offers no shape to trace.
                guide = AddBitmap(CPoint(100, 100), 16, 16, 0);
                break;
            case emptyText:
                guide = AddText(CPoint(100, 100), L"Ab");
                guide->Text.Empty();
                guide->Path.RemoveAll();
                break;
            }
            Select({placed, guide});
            // Answers any message the command may show, so that the run cannot hang on it; the
            // texts are not checked.
            ScopedUserPrompt prompt(IDOK);
            Command(id);
            // The object to place is still converted and the checkpoint still taken, as with no
            // guide at all, and the useless guide stays in the document.
            EXPECT_EQ(OBJ_POLYNOME, placed->Type) << kind;
            EXPECT_TRUE(Holds(guide)) << kind;
            EXPECT_EQ(2, Snapshots()) << kind;
            EXPECT_EQ(placed, view.m_activeObject) << kind;
        }
    }
}
