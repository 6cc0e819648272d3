/*
 * Runs the vector export commands as the menu would and checks the questions asked, the dialogs
 * shown and the files written. The fixture answers the file dialog through a hook: chosen is the
 * path to return, and an empty one means Cancel, while the title, filter and start folder are
 * recorded for the test to compare. Message boxes are answered from the base fixture's answer and
 * collected in messages, which a test clears before it looks for new ones. The last test compares
 * positions in rendered pictures instead of file text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/CSettings.h"
#include "document/CZelkoraDoc.h"
#include "fileio/CVectorExportCommand.h"
#include "fileio/CVectorObjectWalk.h"
#include "geometry/CBezierItem.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CFileDialog.h"
#include "resources/Resource.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/fileio/ExportPaths.h"
#include "tests/fileio/RsvgPicture.h"

namespace {

class VectorExportCommands : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        doc.CanvasWidth = 200;
        doc.CanvasHeight = 100;
        // Stands in for the user at the file dialog. It runs inside CVectorExportCommand::Run, so
        // chosen must be set before that call, and the recorded fields describe the latest dialog.
        host.OnRunFileDialog = [this](CFileDialog& dialog) {
            ++dialogs;
            title = dialog.m_ofn.lpstrTitle;
            // The filter text holds several strings parted by null characters. CString stops at
            // the first null, which leaves the first description, such as "Post Script Files
            // (*.eps)".
            filter = CString(dialog.m_ofn.lpstrFilter);
            // A dialog without a start folder is recorded as empty text.
            initialFolder = dialog.m_ofn.lpstrInitialDir != nullptr ? dialog.m_ofn.lpstrInitialDir : L"";
            if (chosen.IsEmpty())
                return static_cast<INT_PTR>(IDCANCEL);
            // At most nMaxFile - 1 characters are copied, so the last place of the buffer is not
            // written; a shorter path is padded with nulls.
            wcsncpy(dialog.m_ofn.lpstrFile, chosen, dialog.m_ofn.nMaxFile - 1);
            return static_cast<INT_PTR>(IDOK);
        };
    }

    // An open path object with its two line widths.
    CDrawObject* AddOpenPath(int x, int y)
    {
        auto path = MakePathObject({{{0, 0}, {1000, 500}, {0, 1000}}}, 40, 20);
        path->Path.SetStrokeOnly();
        path->Box.OffsetInt(x, y);
        // The two widths differ so that the file shows which one was used. The writer divides by
        // four: 12 becomes 3.000000 and 40 becomes 10.000000.
        path->OpenLineSize = 12;
        path->OutlineWidth = 40;
        // The document's list holds plain pointers, so the unique_ptr has to let go, or it would
        // delete an object that is still listed.
        CDrawObject* object = path.release();
        doc.Objects.AddTail(object);
        return object;
    }

    CDrawObject* AddText(int x, int y)
    {
        auto text = MakePathObject({{{0, 0}, {1000, 0}, {500, 1000}}}, 30, 30);
        // The sub type alone makes this triangle count as text for the export, so no font is
        // needed.
        text->SubType = OBJ_POLYNOME_TEXT;
        text->Box.OffsetInt(x, y);
        CDrawObject* object = text.release();
        doc.Objects.AddTail(object);
        return object;
    }

    CZelkoraDoc doc;
    ScratchFolder folder{L"VecCmd"};
    CString chosen;
    CString title, filter, initialFolder;
    int dialogs = 0;
};

// The text question: Cancel writes nothing, No leaves the text out, Yes writes it.
TEST_F(VectorExportCommands, TextObjectsFollowTheAnswer)
{
    AddShape(doc, L"shape", false, 10, 10, 20, 20);
    AddText(50, 10);
    const struct
    {
        int answer;
        int dialogsShown;
        int groups; // -1: no file
    } cases[] = {{IDCANCEL, 0, -1}, {IDNO, 1, 1}, {IDYES, 1, 2}};
    // The rounds share one file name, so the old file is deleted before each run; otherwise a file
    // from an earlier round could pass for a new one.
    for (const auto& c : cases) {
        messages.clear();
        dialogs = 0;
        answer = c.answer;
        chosen = folder.File(L"text.ai");
        ::DeleteFileW(chosen);
        CVectorExportCommand::Run(doc, ID_FILE_EXPORT_ILLUSTRATOR);
        // Exactly one question per run; this also guards the access to messages[0] below.
        ASSERT_EQ(1u, messages.size()) << c.answer;
        EXPECT_EQ(CString(L"All text object will be exported as Composite paths.\n\nYes - export text as paths\n"
                          L"No -  skip any text objects"),
                  messages[0]);
        // Cancel at the question shows no file dialog, so the question comes first.
        EXPECT_EQ(c.dialogsShown, dialogs) << c.answer;
        if (c.groups < 0) {
            EXPECT_FALSE(FileExists(chosen));
        } else {
            EXPECT_EQ(c.groups, Occurrences(AiBody(ReadWholeFile(chosen)), "*u")) << c.answer;
        }
    }
    // These hold what the last dialog of the loop, the one for Yes, was given.
    EXPECT_EQ(CString(L"Export Paths"), title);
    EXPECT_EQ(CString(L"Illustartor 8 (*.ai)"), CString(filter));
}

// A bitmap becomes a stroked box with both diagonals in the Illustrator
// file and is left out of the SVG, whose page is the canvas; the file
// dialogs open where the last export went.
TEST_F(VectorExportCommands, BitmapsAreCrossedBoxesOnlyInIllustratorAndTheFolderIsKept)
{
    AddPicture(doc, L"picture", 50, 20, 30, 10, RGB(0, 255, 0))->Type = OBJ_BITMAPC;
    chosen = folder.File(L"bitmap.ai");
    CVectorExportCommand::Run(doc, ID_FILE_EXPORT_ILLUSTRATOR);
    const std::string whole = ReadWholeFile(chosen);
    EXPECT_EQ(0, whole.find("%!PS-Adobe-3.0\r\n")) << whole;
    const std::string ai = AiBody(whole);
    EXPECT_EQ(1, Occurrences(ai, "XA")) << ai;
    const std::string box = ai.substr(ai.find("XA"));
    EXPECT_EQ(2, Occurrences(box, "m\r\n")) << ai;
    EXPECT_EQ(6, Occurrences(box, "l\r\n")) << ai;
    // The path up to its last backslash, without that backslash, is the form in which the folder
    // is stored.
    const CString kept = chosen.Left(chosen.ReverseFind(L'\\'));
    // The default "x" is returned if nothing was stored, and it cannot equal the folder.
    EXPECT_EQ(kept, CSettings::GetString(L"Export", L"Vector", L"x"));

    chosen = folder.File(L"bitmap.svg");
    CVectorExportCommand::Run(doc, ID_FILE_EXPORT_SVG_PATHS);
    // The second command is a different one, so both use the same remembered folder.
    EXPECT_EQ(kept, initialFolder);
    EXPECT_EQ(CString(L"Simple SVG file (*.svg)"), CString(filter));
    const std::string svg = ReadWholeFile(chosen);
    EXPECT_EQ(0, Occurrences(svg, "<path")) << svg;
    EXPECT_NE(std::string::npos, svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"))
        << svg;
    // Inside a package too.
    ASSERT_NE(nullptr, doc.CreatePackage(doc.Objects.GetHead(), CDrawObjectList()));
    // Written to the same path again, so the file read next is the one with the package.
    CVectorExportCommand::Run(doc, ID_FILE_EXPORT_SVG_PATHS);
    EXPECT_EQ(0, Occurrences(ReadWholeFile(chosen), "<path")) << ReadWholeFile(chosen);
    // With no text object in the document, none of the three runs asks the text question.
    EXPECT_TRUE(messages.empty());
}

// An open path is stroked with OpenLineSize on its own and with OutlineWidth
// inside a package; hidden members, sparkles and nested packages give no path.
TEST_F(VectorExportCommands, PackageMembersTakeTheirOutlineWidth)
{
    AddOpenPath(10, 10);
    chosen = folder.File(L"plain.ai");
    CVectorExportCommand::Run(doc, ID_FILE_EXPORT_ILLUSTRATOR);
    EXPECT_EQ(1, Occurrences(ReadWholeFile(chosen), "3.000000 w")) << ReadWholeFile(chosen);

    // The same object goes into a package, so the change from 3 to 10 comes from the packing
    // alone.
    CDrawObject* package = doc.CreatePackage(doc.Objects.GetHead(), CDrawObjectList());
    ASSERT_NE(nullptr, package);
    chosen = folder.File(L"member.ai");
    CVectorExportCommand::Run(doc, ID_FILE_EXPORT_ILLUSTRATOR);
    const std::string member = AiBody(ReadWholeFile(chosen));
    EXPECT_EQ(1, Occurrences(member, "*u")) << member;
    EXPECT_EQ(1, Occurrences(member, "10.000000 w")) << member;

    // The unary plus turns each lambda into a plain function pointer. Two lambdas have different
    // types, and the list in this loop needs one common type.
    for (auto spoil : {+[](CDrawObject& o) { o.Hidden = 1; }, +[](CDrawObject& o) { o.DropType = EFF_SPARKLE; }}) {
        // A fresh document for each case, so one spoiled member does not affect the other or the
        // package in doc.
        CZelkoraDoc other;
        other.CanvasWidth = 200;
        other.CanvasHeight = 100;
        CDrawObject* inner = AddShape(other, L"inner", false, 10, 10, 20, 20);
        // Spoiled before packing, so that the package stores the member with the changed field.
        spoil(*inner);
        ASSERT_NE(nullptr, other.CreatePackage(inner, CDrawObjectList()));
        int visits = 0;
        CVectorObjectWalk(other, false).Walk(CVectorObjectWalk::InOrder(other.Objects),
                                             [&](CDrawObject&) { ++visits; });
        EXPECT_EQ(0, visits);
    }
    ASSERT_NE(nullptr, doc.CreatePackage(package, CDrawObjectList()));
    chosen = folder.File(L"nested.ai");
    CVectorExportCommand::Run(doc, ID_FILE_EXPORT_ILLUSTRATOR);
    // The file is still written, with its head but without a path group.
    EXPECT_EQ(0, Occurrences(AiBody(ReadWholeFile(chosen)), "*u"));
    EXPECT_TRUE(messages.empty());
}

// Pure Vector Export: its dialog, the status text after every object, the file
// and a document that did not change.
TEST_F(VectorExportCommands, PureVectorExportReportsProgressAndChangesNothing)
{
    AddShape(doc, L"a", false, 10, 10, 20, 20)->FillColor = RGB(255, 0, 0);
    AddText(50, 10);
    AddShape(doc, L"c", true, 100, 10, 20, 20)->Hidden = 1;
    // Saved before the counts and bytes are taken, so the later comparison shows changes made by
    // the export alone.
    doc.SaveUndoState(kUndoObjects);
    // The stored bytes stand for the whole document: converting objects for the export must leave
    // the originals as they were.
    const std::vector<BYTE> before = StoreDocument(doc);
    const INT_PTR undo = doc.UndoList.GetCount();
    const BOOL modified = doc.IsModified();
    std::vector<CString> status;
    frameHost.OnSetStatusText = [&](StatusPane, LPCTSTR text) { status.push_back(text); };
    chosen = folder.File(L"pure.eps");
    CVectorExportCommand::Run(doc, ID_FILE_PURE_VECTOR_EXPORT);
    EXPECT_EQ(CString(L"Pure Vector Export"), title);
    EXPECT_EQ(CString(L"Post Script Files (*.eps)"), CString(filter));
    // The hidden third object still counts as a step. The percentage is cut to a whole number: 100
    // / 3 gives 33 and 200 / 3 gives 66.
    EXPECT_EQ((std::vector<CString>{L"Working: 33%", L"Working: 66%", L"Working: 100%"}), status);
    const std::string eps = ReadWholeFile(chosen);
    // The format follows the extension of the chosen file, here .eps.
    EXPECT_EQ(0, eps.find("%!PS-Adobe")) << eps;
    // The document holds a text object, yet this command does not ask the text question.
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(before, StoreDocument(doc));
    EXPECT_EQ(undo, doc.UndoList.GetCount());
    EXPECT_EQ(modified, doc.IsModified());

    // A folder that does not exist: said, nothing written.
    chosen = folder.File(L"missing\\pure.pdf");
    CVectorExportCommand::Run(doc, ID_FILE_PURE_VECTOR_EXPORT);
    EXPECT_TRUE(Said(L"Cannot write the file\n" + chosen));
    // Cancel at the dialog.
    chosen.Empty();
    messages.clear();
    CVectorExportCommand::Run(doc, ID_FILE_PURE_VECTOR_EXPORT);
    EXPECT_TRUE(messages.empty());
}

// A package whose data ends early ends each command without a file.
TEST_F(VectorExportCommands, ADamagedPackageWritesNoFile)
{
    AddShape(doc, L"shape", false, 10, 10, 20, 20);
    const BYTE damaged[] = {5, 0, 0, 0, 1, 2};
    doc.Objects.GetHead()->SetPackageData(damaged, sizeof damaged);
    // std::pair deduces a pointer from each name, so names of different lengths still give pairs
    // of one type, as the list needs.
    for (const auto& [command, name] : {std::pair{ID_FILE_EXPORT_ILLUSTRATOR, L"cut.ai"},
                                        std::pair{ID_FILE_EXPORT_SVG_PATHS, L"cut.svg"},
                                        std::pair{ID_FILE_PURE_VECTOR_EXPORT, L"cut.pdf"}}) {
        // Cleared in each round, so the message found below comes from this command and not from
        // the one before.
        messages.clear();
        chosen = folder.File(name);
        CVectorExportCommand::Run(doc, command);
        EXPECT_FALSE(FileExists(chosen)) << command;
        EXPECT_TRUE(Said(L"An animation group of this project is damaged: the file was not written.")) << command;
    }
}

// A pencil wave lies where the canvas shows it in both SVG exports: librsvg's
// picture of each file has its ink where the program's own picture has.
TEST_F(VectorExportCommands, FreehandStrokesKeepTheirPlaceInBothSvgExports)
{
    // The list holds plain pointers that the test owns; they are deleted once MakeFreePath has
    // built the path.
    CBezierItemList points;
    // 41 points from x = 20 to x = 180. The sine repeats after 20 points, so there are two full
    // waves, between y = 38 and y = 62.
    for (int i = 0; i <= 40; ++i)
        points.AddTail(new CBezierItem(20 + i * 4, 50 + 12 * std::sin(i * 3.14159265 / 10)));
    CDrawObject* wave = doc.AppendNewObject();
    wave->FillColor = RGB(0, 0, 200);
    // A pen of one pixel, as wide as the writers' default stroke.
    wave->OpenLineSize = 3;
    ASSERT_TRUE(wave->MakeFreePath(&points, 0, 0));
    for (POSITION pos = points.GetHeadPosition(); pos != nullptr;)
        delete points.GetNext(pos);
    CDIBSection own;
    doc.RenderDocument(own, FALSE, RGB(255, 255, 255), nullptr, FALSE, FALSE, FALSE);
    const CRect drawn = RsvgPicture::Ink(own);
    // The reference has to show the wave, 2 * 12 = 24 pixels high give or take the pen. Without
    // this, two empty pictures could agree.
    ASSERT_NEAR(24, drawn.Height(), 3);

    struct Export
    {
        UINT command;
        const wchar_t* name;
    } exports[] = {{ID_FILE_EXPORT_SVG_PATHS, L"paths.svg"}, {ID_FILE_PURE_VECTOR_EXPORT, L"pure.svg"}};
    for (const Export& e : exports) {
        // Adds the file name to a failure, since both exports run through the same checks.
        SCOPED_TRACE(CStringA(e.name).GetString());
        chosen = folder.File(e.name);
        CVectorExportCommand::Run(doc, e.command);
        RsvgPicture picture;
        ASSERT_TRUE(picture.Render(chosen)) << ReadWholeFile(chosen);
        const CRect ink = picture.Ink();
        // Two pixels of play on each edge allow for the different anti-aliasing of the two
        // renderers.
        EXPECT_NEAR(drawn.left, ink.left, 2);
        EXPECT_NEAR(drawn.top, ink.top, 2);
        EXPECT_NEAR(drawn.right, ink.right, 2);
        EXPECT_NEAR(drawn.bottom, ink.bottom, 2);
    }
}

} // namespace
