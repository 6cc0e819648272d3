/*
 * Exercises the style palette against a live canvas: styles are written from the selection,
 * applied back to objects, deleted, reinstalled, clicked and dropped. A style file holds one
 * serialized sample object, usually with a .tmb picture beside it, and the tab number decides
 * which of the object's fields travel in either direction. Tests act through WM_COMMAND messages
 * or ApplyLibraryStyle, then look at the object's fields, the length of the undo list and the text
 * in the host's panes. The palette is a child of the view, so the view is shown first. Files
 * created on the way are noted in a list and deleted when the test ends.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/CZelkoraApp.h"
#include "commands/CCanvasCommands.h"
#include "commands/CStyleDlg.h"
#include "core/CLibraryFolders.h"
#include "core/CUserDiffData.h"
#include "objects/CLightItem.h"
#include "objects/CNPRPreset.h"
#include "objects/CStyleFields.h"
#include "platform/classlib/COleDataObject.h"
#include "platform/classlib/COleDataSource.h"
#include "resources/Resource.h"
#include "tests/support/FakeUserPrompt.h"
#include "tests/commands/CanvasCommandRouting.h"
#include "tests/view/FakePaintStyleHost.h"
#include "tests/view/ViewTestSupport.h"

namespace {

// Modal reports (missing textures) are answered at once.
class StyleView : public FixtureView
{
public:
    INT_PTR RunImportDialog(CDialog&) override { return IDOK; }
};

CString TempPath(const wchar_t* name)
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    // GetTempPathW returns a path that ends in a backslash, so the name is appended directly.
    return CString(temp) + name;
}

// A style file as Add to Styles writes it, made from a source object.
void WriteStyle(const CString& path, const CDrawObject& source, int tab)
{
    CDrawObject sample;
    // The tab picks which of the source's fields reach the sample. A field outside that choice
    // does not carry the source's value into the file.
    CStyleFields::BuildSample(sample, source, tab);
    CFile file;
    // A fatal assertion leaves just this helper; the test that called it carries on with its next
    // line.
    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
    CArchive ar(&file, CArchive::store);
    sample.SerializeObject(ar, 0);
    // Closing the archive flushes its buffer into the file, so it has to happen while the file is
    // still open.
    ar.Close();
}

// Reads the one record of a style file; false when more follows it.
bool ReadOneRecord(const CString& path, CDrawObject& read)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead))
        return false;
    CArchive ar(&file, CArchive::load);
    // This stands outside the try block, so an exception from a damaged record leaves the helper
    // instead of being taken for the end of the file.
    read.SerializeObject(ar, 0);
    bool more = true;
    try {
        // One more byte is asked for after the record. At the end of the file the read throws, and
        // that is the good outcome: more becomes false and the function returns true.
        BYTE extra = 0;
        ar >> extra;
    } catch (CException* e) {
        // Class library exceptions are caught by pointer and belong to whoever catches them.
        e->Delete();
        more = false;
    }
    ar.Abort();
    return !more;
}

// A canvas with one rectangle and the Quick Palette over it; the style
// files a test makes are removed afterwards.
class StyleLibraryTest : public CanvasFixture<StyleView>
{
protected:
    CanvasCommandRouting routing;

    StyleLibraryTest() : CanvasFixture(300, 200)
    {
        RouteCanvasCommands(document);
        rectangle = AddRectangle(CRect(40, 30, 90, 70));
    }
    void SetUp() override
    {
        // The order matters: the palette is created inside the view's window, so the view must
        // have one by then.
        ASSERT_TRUE(Show(300, 200));
        ASSERT_TRUE(palette.Create(&view));
        palette.SetTargetView(&view);
        // Puts a checkpoint on the undo list before the test body starts. Tests therefore compare
        // with a count they read themselves, not with zero.
        document.SaveUndoState(kUndoObjects);
    }
    void TearDown() override
    {
        // DeleteFileW merely returns FALSE for a missing file, so a path may be listed here before
        // it is written, or without a thumbnail.
        for (const CString& path : made) {
            ::DeleteFileW(path);
            ::DeleteFileW(ReplaceExtension(path, L"tmb"));
        }
        palette.DestroyWindow();
    }
    // Predicts the file name the next Add to Styles will use. The folder comes from the current
    // tab, so call it after SelectTab, and before the command, because once that file exists the
    // numbering moves on.
    CString NextUserStyle()
    {
        CUserDiffData library(CLibraryFolders::kAppFolder, palette.GetFolderPath());
        return library.MakeNumberedFileName(L"UserStyle", L"sty");
    }
    CString Temp(const wchar_t* name)
    {
        // The path is noted before the file exists, so it is cleaned up even when a fatal
        // assertion ends the test early.
        made.push_back(TempPath(name));
        return made.back();
    }
    int Snapshots() const { return static_cast<int>(document.UndoList.GetCount()); }

    CStyleDlg palette;
    CDrawObject* rectangle = nullptr;
    std::vector<CString> made;
};

TEST_F(StyleLibraryTest, TheTabsComeInTheirOrderAndListTheirFolders)
{
    CNewTabBar& bar = palette.GetTabBar();
    ASSERT_EQ(bar.GetTabCount(), 10);
    // Position and id are not the same thing: position 4 holds id 5 and position 5 holds id 4.
    // Code that stores or compares tabs must know which of the two it has.
    const int ids[] = {0, 1, 2, 3, 5, 4, 6, 7, 8, 9};
    for (int i = 0; i < 10; ++i) {
        bar.SetCurTab(i);
        EXPECT_EQ(bar.GetCurTabId(), ids[i]) << i;
    }
    struct
    {
        int tab;
        const wchar_t* folder;
    } const folders[] = {{0, L"Styles\\Texture"}, {1, L"Styles\\Transp"}, {2, L"Styles\\Bevel"}, {3, L"Styles\\Shadow"},
                         {5, L"Styles\\Lights"},  {4, L"Styles\\Lib1"},   {6, L"NPR\\Presets"},  {42, L"Styles\\Lib1"}};
    // The last entry is an id outside the table: 42 falls back to the folder of tab 4,
    // Styles\Lib1.
    for (const auto& f : folders)
        EXPECT_EQ(CStyleDlg::GetTabFolder(f.tab), CString(f.folder)) << f.tab;
    // The object tabs show the object page; the style tabs the list.
    palette.SelectTab(CStyleDlg::kTabObjects);
    EXPECT_TRUE(palette.GetObjectLibrary().IsWindowVisible());
    EXPECT_FALSE(palette.GetList().IsWindowVisible());
    palette.SelectTab(CStyleDlg::kTabBevel);
    EXPECT_EQ(palette.GetCurrentTab(), CStyleDlg::kTabBevel);
    EXPECT_FALSE(palette.GetObjectLibrary().IsWindowVisible());
    EXPECT_TRUE(palette.GetList().IsWindowVisible());
}

TEST_F(StyleLibraryTest, AddingWritesOneRecordWithTheTabsFieldsAndAThumbnail)
{
    // The values are chosen to be recognisable, so that a field which strays into another tab's
    // sample shows up in the checks below.
    rectangle->sTextureName = L"Bricks.bmp";
    rectangle->FillColor = RGB(10, 20, 30);
    rectangle->TransparencyValue = 140;
    rectangle->TranspType = L"Linear.tmb";
    rectangle->TranspFlags = 1;
    rectangle->BevelType = 3;
    rectangle->BevelWidth = 17;
    rectangle->DropType = 1;
    rectangle->DropWidth = 9;
    rectangle->DropWidthExact = 9.5;
    rectangle->DropColor = RGB(1, 2, 3);
    view.SetSelection(rectangle);
    const CString texture = L"Bricks.bmp";
    struct
    {
        int tab;
        // The sample's fill comes from the object just on tabs 0 and 4. The others get a fixed
        // backdrop: black for transparency, mid grey for bevel and light grey for shadow.
        COLORREF fill;
        std::function<void(const CDrawObject&)> check;
    } const cases[] = {
        {0, RGB(10, 20, 30),
         [&](const CDrawObject& s) {
             EXPECT_EQ(s.sTextureName, texture);
             EXPECT_NE(s.BevelWidth, 17);
         }},
        {1, RGB(0, 0, 0),
         [](const CDrawObject& s) {
             EXPECT_EQ(s.TransparencyValue, 140);
             EXPECT_EQ(s.TranspFlags, 1);
             EXPECT_TRUE(s.sTextureName.IsEmpty());
         }},
        {2, RGB(128, 128, 128),
         [](const CDrawObject& s) {
             EXPECT_EQ(s.BevelType, 3);
             EXPECT_EQ(s.BevelWidth, 17);
             EXPECT_NE(s.TransparencyValue, 140);
         }},
        {3, RGB(224, 224, 224),
         [](const CDrawObject& s) {
             EXPECT_EQ(s.DropType, 1);
             EXPECT_EQ(s.DropWidth, 9);
             // The whole-number width and the exact one are stored side by side; 9 alone would
             // lose the half of 9.5.
             EXPECT_DOUBLE_EQ(s.DropWidthExact, 9.5);
             EXPECT_EQ(s.DropColor, RGB(1, 2, 3));
             EXPECT_NE(s.BevelWidth, 17);
         }},
        {4, RGB(10, 20, 30),
         [&](const CDrawObject& s) {
             // Tab 4 carries the whole style, so bevel and texture arrive together here, while the
             // cases above check that they stay apart.
             EXPECT_EQ(s.BevelWidth, 17);
             EXPECT_EQ(s.sTextureName, texture);
         }},
    };
    for (const auto& c : cases) {
        // The current tab decides both the target folder and the fields written, so it is selected
        // before the name is predicted and the command sent.
        palette.SelectTab(c.tab);
        const CString path = NextUserStyle();
        made.push_back(path);
        // SendMessage returns after the handler has run, so the file can be looked for on the next
        // line.
        view.SendMessage(WM_COMMAND, ID_OBJECT_ADD_TO_STYLES, 0);
        ASSERT_TRUE(FileExists(path)) << c.tab;
        EXPECT_TRUE(FileExists(ReplaceExtension(path, L"tmb"))) << c.tab;
        CDrawObject sample;
        EXPECT_TRUE(ReadOneRecord(path, sample)) << c.tab;
        EXPECT_EQ(sample.FillColor, c.fill) << c.tab;
        // The sample is the 65 x 65 circle.
        CDrawObject circle;
        circle.MakeCircle(CRect(0, 0, 65, 65));
        EXPECT_EQ(sample.Type, circle.Type) << c.tab;
        EXPECT_EQ(sample.GetOuterRect(), circle.GetOuterRect()) << c.tab;
        c.check(sample);
        // The new style is listed, its row the last one.
        const CStringArray& paths = palette.GetList().m_paths;
        // Stops the test on an empty list, where the index below would be -1.
        ASSERT_GT(paths.GetSize(), 0) << c.tab;
        EXPECT_EQ(paths[paths.GetSize() - 1], path) << c.tab;
        // Selection and count are in rows, while m_paths has one entry per cell, so path and row
        // are checked separately.
        EXPECT_EQ(palette.GetList().GetCurSel(), palette.GetList().GetCount() - 1) << c.tab;
    }
    // Nothing edited: nothing written.
    view.SetSelection(nullptr);
    // The palette is still on the last case's tab, so this is the name a write would have taken
    // there.
    const CString unused = NextUserStyle();
    view.SendMessage(WM_COMMAND, ID_OBJECT_ADD_TO_STYLES, 0);
    EXPECT_FALSE(FileExists(unused));
}

TEST_F(StyleLibraryTest, ApplyingCopiesTheTabsFieldsOntoTheSelection)
{
    CDrawObject source;
    source.MakeRectangle(CRect(0, 0, 20, 20));
    source.BevelType = 7;
    source.BevelWidth = 21;
    source.BevelIntensity = 66;
    source.BevelAngle = 33;
    source.DropWidth = 12;
    source.DropWidthExact = 12.25;
    source.DropType = 2;
    source.FillColor = RGB(200, 100, 50);
    source.sTextureName = L"Wood.png";
    const CString bevel = Temp(L"StyleBevel.sty");
    const CString effect = Temp(L"StyleEffect.sty");
    const CString colour = Temp(L"StyleColour.sty");
    WriteStyle(bevel, source, CStyleFields::kBevel);
    WriteStyle(effect, source, CStyleFields::kEffect);
    WriteStyle(colour, source, CStyleFields::kColor);

    // A sub-picture button keeps its type.
    rectangle->BevelType = 105;
    view.SetSelection(rectangle);
    int snapshots = Snapshots();
    // The file carries bevel type 7, yet the object's 105 stands. Width 21, intensity 66 and angle
    // 33 still come across.
    view.ApplyLibraryStyle(bevel, CStyleFields::kBevel, 0);
    EXPECT_EQ(rectangle->BevelType, 105);
    EXPECT_EQ(rectangle->BevelWidth, 21);
    EXPECT_EQ(rectangle->BevelIntensity, 66);
    EXPECT_EQ(rectangle->BevelAngle, 33);
    // One apply to a selection is one undo step.
    EXPECT_EQ(Snapshots(), snapshots + 1);
    EXPECT_EQ(host.panes[0], CString(L"StyleBevel.sty"));
    CString rgb;
    // The expected text is built from the object after the call, so this checks that pane and
    // object agree, not that the fill stayed as it was.
    rgb.Format(L"RGB (%d,%d,%d)", GetRValue(rectangle->FillColor), GetGValue(rectangle->FillColor),
               GetBValue(rectangle->FillColor));
    EXPECT_EQ(host.panes[1], rgb);

    // Both drop widths come back; the colour style goes onto every selected object.
    view.ApplyLibraryStyle(effect, CStyleFields::kEffect, 0);
    EXPECT_EQ(rectangle->DropWidth, 12);
    // 12.25 has to survive next to the rounded 12; restoring one width from the other would lose
    // the quarter.
    EXPECT_DOUBLE_EQ(rectangle->DropWidthExact, 12.25);
    CDrawObject* second = AddRectangle(CRect(100, 100, 150, 150));
    // The active object is cleared and both objects go into the multiple selection by hand, so the
    // change must reach them through that list.
    view.SetSelection(nullptr);
    view.m_multiSelection.AddTail(rectangle);
    view.m_multiSelection.AddTail(second);
    view.ApplyLibraryStyle(colour, CStyleFields::kColor, 0);
    for (CDrawObject* object : {rectangle, second}) {
        EXPECT_EQ(object->FillColor, RGB(200, 100, 50));
        EXPECT_EQ(object->sTextureName, CString(L"Wood.png"));
    }
    EXPECT_EQ(host.panes[1], CString(L"RGB (200,100,50)"));
}

TEST_F(StyleLibraryTest, LightsSetTheBevelIntensityByTheLightingSwitch)
{
    CDrawObject source;
    source.MakeRectangle(CRect(0, 0, 20, 20));
    source.Lights.AddLight(new CLightItem());
    const CString path = Temp(L"StyleLights.sty");
    struct
    {
        // With the object's intensity at 40 and bevel type 3, a style with lighting off sets 75
        // and one with lighting on sets 0. Bevel type 16 is left alone and keeps its 40.
        int lightsOn, bevelType, intensity;
    } const cases[] = {{0, 3, 75}, {1, 3, 0}, {0, 16, 40}};
    for (const auto& c : cases) {
        source.LightsOn = c.lightsOn;
        // The file is rewritten on each pass because the lighting switch is stored in it;
        // modeCreate truncates the previous one.
        WriteStyle(path, source, CStyleFields::kLights);
        rectangle->BevelType = c.bevelType;
        rectangle->BevelIntensity = 40;
        // Starts the object at the opposite setting, 1 for a style with 0 and the reverse, so that
        // a match proves the switch was copied.
        rectangle->LightsOn = 1 - c.lightsOn;
        view.SetSelection(rectangle);
        view.ApplyLibraryStyle(path, CStyleFields::kLights, 0);
        EXPECT_EQ(rectangle->LightsOn, c.lightsOn);
        // The same rectangle takes the style three times and still has one light: the style's
        // lights replace the object's and do not pile up.
        EXPECT_EQ(rectangle->Lights.GetLightCount(), 1);
        EXPECT_EQ(rectangle->BevelIntensity, c.intensity) << c.lightsOn << " " << c.bevelType;
    }
}

TEST_F(StyleLibraryTest, AColourStyleWithNothingSelectedBecomesTheDefaultOfNewObjects)
{
    CDrawObject source;
    source.MakeRectangle(CRect(0, 0, 20, 20));
    source.FillColor = RGB(12, 34, 56);
    source.sTextureName = L"Marble.png";
    source.BevelWidth = 19;
    const CString path = Temp(L"StyleDefault.sty");
    WriteStyle(path, source, CStyleFields::kColor);
    const COLORREF before = rectangle->FillColor;
    view.SetSelection(nullptr);
    const int snapshots = Snapshots();
    view.ApplyLibraryStyle(path, CStyleFields::kColor, 0);
    EXPECT_EQ(rectangle->FillColor, before);
    // No object changed, so there is nothing to undo and no checkpoint is taken.
    EXPECT_EQ(Snapshots(), snapshots);
    // The prefix in the pane is what tells a changed default from a style applied to an object.
    EXPECT_EQ(host.panes[0], CString(L"Object Default:StyleDefault.sty"));
    // The default can be seen only through an object created after it was set.
    view.CreateRectangleObject(CRect(10, 10, 60, 60));
    CDrawObject* made = document.Objects.GetTail();
    // If no object had been created, the tail would still be the fixture's rectangle and the
    // checks below would look at the wrong one.
    ASSERT_NE(made, rectangle);
    EXPECT_EQ(made->FillColor, RGB(12, 34, 56));
    EXPECT_EQ(made->sTextureName, CString(L"Marble.png"));
}

TEST_F(StyleLibraryTest, BrokenAndForeignStyleFilesNeverCrash)
{
    CDrawObject source;
    source.MakeRectangle(CRect(0, 0, 20, 20));
    source.BevelWidth = 23;
    const CString whole = Temp(L"StyleWhole.sty");
    WriteStyle(whole, source, CStyleFields::kStyle);
    const CString cut = Temp(L"StyleCut.sty");
    ::CopyFileW(whole, cut, FALSE);
    {
        CFile file;
        ASSERT_TRUE(file.Open(cut, CFile::modeReadWrite));
        // Half a record makes loading run out of data in the middle of the object, unlike the
        // empty file, which fails at its first byte.
        file.SetLength(file.GetLength() / 2);
    }
    const CString empty = Temp(L"StyleEmpty.sty");
    const CString foreign = Temp(L"StyleForeign.sty");
    {
        CFile file;
        ASSERT_TRUE(file.Open(empty, CFile::modeCreate | CFile::modeWrite));
        file.Close();
        ASSERT_TRUE(file.Open(foreign, CFile::modeCreate | CFile::modeWrite));
        const char text[] = "this is no style file at all";
        file.Write(text, sizeof(text));
    }
    view.SetSelection(rectangle);
    for (const CString& path : {cut, empty, foreign, whole + L".missing"})
        for (int tab : {0, 1, 2, 3, 4, 5, 42}) {
            // Each file and tab is tried with an object selected and again with none, because the
            // second case goes to the defaults for new objects. That makes 4 files x 7 tabs x 2 =
            // 56 calls, and the test asks no more of them than that they return.
            view.ApplyLibraryStyle(path, tab, 0);
            view.SetSelection(nullptr);
            view.ApplyLibraryStyle(path, tab, 0);
            view.SetSelection(rectangle);
        }
    // A tab the table does not know applies the whole style.
    view.ApplyLibraryStyle(whole, 42, 0);
    EXPECT_EQ(rectangle->BevelWidth, 23);
}

TEST_F(StyleLibraryTest, APaintStylePresetChangesEveryObjectButLockedPensWithoutASnapshot)
{
    CDrawObject* locked = AddRectangle(CRect(100, 100, 150, 150));
    // A value of 2 marks the pen as locked: the preset must leave this object's pen fields as they
    // are.
    locked->NPR_Pen_on = 2;
    locked->NPRPen = L"Own.png";
    CNPRPreset preset;
    preset.m_on = 1;
    preset.m_pen = L"Dry.pn0";
    preset.m_paper = L"Rough.png";
    preset.m_penSize = 3.0f;
    preset.m_texturizeShadow = 1; // the paper on the shadow
    preset.m_clampShadowBlur = 0; // the shadow's alpha left as it is
    // Both shadow fields start at the opposite of what the preset gives, so the checks below
    // cannot pass by chance.
    rectangle->NPRUsePaperShadow = 0;
    rectangle->NPRShadowPaint = 1;
    CString asked;
    FakePaintStyleHost paintStyles;
    // Stands in for reading the file: it notes the path asked for and hands back the preset above,
    // so Painted.prs need not exist. Both are captured by reference and must outlive the host.
    paintStyles.OnLoadPaintStylePreset = [&](const CString& path, CNPRPreset& out) {
        asked = path;
        out = preset;
        return true;
    };
    view.SetSelection(rectangle);
    const int snapshots = Snapshots();
    // Just the rectangle is selected, yet the document's own fields and the other object change
    // too: a paint style ignores the selection.
    view.ApplyLibraryStyle(L"Painted.prs", CStyleFields::kPaintStyle, 3);
    EXPECT_EQ(asked, CString(L"Painted.prs"));
    EXPECT_EQ(rectangle->NPR_Pen_on, 1);
    EXPECT_EQ(rectangle->NPRPen, CString(L"Dry.pn0"));
    EXPECT_EQ(rectangle->m_NPRUseLayertransp, 1);
    EXPECT_EQ(rectangle->NPRPaper, CString(L"Rough.png"));
    // The preset's m_texturizeShadow of 1 arrives here, and its m_clampShadowBlur of 0 becomes the
    // NPRShadowPaint of 0 below.
    EXPECT_EQ(rectangle->NPRUsePaperShadow, 1);
    EXPECT_EQ(rectangle->NPRShadowPaint, 0);
    EXPECT_EQ(document.NPRUsePaperShadow, 1);
    EXPECT_EQ(document.NPRShadowPaint, 0);
    EXPECT_EQ(locked->NPR_Pen_on, 2);
    EXPECT_EQ(locked->NPRPen, CString(L"Own.png"));
    // The lock covers the pen alone; the paper is replaced on this object as well.
    EXPECT_EQ(locked->NPRPaper, CString(L"Rough.png"));
    EXPECT_EQ(document.NPRPen, CString(L"Dry.pn0"));
    EXPECT_EQ(Snapshots(), snapshots);

    // A preset that is not read changes nothing.
    paintStyles.OnLoadPaintStylePreset = [](const CString&, CNPRPreset&) { return false; };
    // A value that is not in the preset, so any write after the failed read would show.
    rectangle->NPRPen = L"Kept.png";
    view.ApplyLibraryStyle(L"Broken.prs", CStyleFields::kPaintStyle, 0);
    EXPECT_EQ(rectangle->NPRPen, CString(L"Kept.png"));
}

TEST_F(StyleLibraryTest, ClickingACellAppliesItsStyle)
{
    CDrawObject source;
    source.MakeRectangle(CRect(0, 0, 20, 20));
    source.BevelWidth = 27;
    palette.SelectTab(CStyleDlg::kTabBevel);
    const CString path = NextUserStyle();
    made.push_back(path);
    WriteStyle(path, source, CStyleFields::kBevel);
    // The file was written directly and not through the Add command, so the palette must read its
    // folder again before the path can be found.
    palette.Refresh();
    CStyleList& list = palette.GetList();
    const CStringArray& paths = list.m_paths;
    INT_PTR index = -1;
    for (INT_PTR i = 0; i < paths.GetSize(); ++i)
        if (paths[i] == path)
            index = i;
    ASSERT_GE(index, 0);
    // m_paths is flat, so the index is split into a list row and a column: with 3 columns, index 7
    // is row 2, column 1.
    const int columns = list.GetColumnCount();
    list.SetCurSel(static_cast<int>(index) / columns);
    list.m_selectedColumn = static_cast<int>(index) % columns;
    view.SetSelection(rectangle);
    // SetCurSel does not notify the parent, so the message a real click would cause is sent by
    // hand, once row and column are both set.
    palette.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_STYLE_LIST, LBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
    EXPECT_EQ(rectangle->BevelWidth, 27);
}

TEST_F(StyleLibraryTest, CommandsWithoutASelectedStyleSayTheirMessages)
{
    view.SetSelection(rectangle);
    palette.SelectTab(CStyleDlg::kTabColor);
    // Takes the selection away, which is the condition all three commands must report.
    palette.GetList().SetCurSel(-1);
    struct
    {
        UINT id;
        const wchar_t* message;
    } const cases[] = {{ID_OBJECT_REPLACE_STYLE, L"You have to first select the style to be replaced.."},
                       {ID_OBJECT_DELETE_STYLE, L"Please Select a style first!"},
                       {ID_OBJECT_INSERT_AFTER_STYLES, L"Please Select a style first!"}};
    for (const auto& c : cases) {
        // A fresh prompt for each command keeps the recorded texts apart. Comparing the whole
        // vector also proves that exactly one message appeared.
        ScopedUserPrompt prompt(IDOK);
        view.SendMessage(WM_COMMAND, c.id, 0);
        EXPECT_EQ(prompt.prompt.texts, std::vector<CString>{c.message}) << c.id;
    }
    // Answering No ends the command after its question.
    ScopedUserPrompt no(IDNO);
    view.SendMessage(WM_COMMAND, ID_OBJECT_REINSTALL_FACTORY_STYLES, 0);
    EXPECT_EQ(
        no.prompt.texts,
        std::vector<CString>{L"Reinstall Factory Styles in this Section?\nUser Added styles will still be kept."});
}

TEST_F(StyleLibraryTest, ReinstallBringsBackDeletedFactoryStylesAndKeepsUserStyles)
{
    palette.SelectTab(CStyleDlg::kTabBevel);
    const CString folder = palette.GetFolderPath();
    // The same relative folder below the program's own directory: factory styles are kept there,
    // apart from the user's folder that NextUserStyle works in.
    const CString factory = GetProgramFilePath(folder);
    // CreateDirectoryW makes one level at a time, so the parent comes first. The flags record what
    // this test created, so that nothing else is removed at the end.
    const bool madeStyles = ::CreateDirectoryW(GetProgramFilePath(L"Styles"), nullptr) != FALSE;
    const bool madeFolder = ::CreateDirectoryW(factory, nullptr) != FALSE;
    CString name;
    // The process id keeps the name clear of real styles and of a test run going on at the same
    // time.
    name.Format(L"StyleTest%lu.sty", ::GetCurrentProcessId());
    const CString factoryItem = factory + L"\\" + name;
    WriteStyle(factoryItem, *rectangle, CStyleFields::kBevel);
    view.SetSelection(rectangle);
    const CString user = NextUserStyle();
    made.push_back(user);
    // This does two jobs: it creates the user style, and it makes the palette list its folder
    // again, which brings in the factory file written after the tab was selected.
    view.SendMessage(WM_COMMAND, ID_OBJECT_ADD_TO_STYLES, 0);
    ASSERT_TRUE(FileExists(user));

    // Selects the cell with this file name and reports whether it was listed, so it serves as a
    // lookup as well. The name is compared without its folder, since factory and user styles need
    // not share one.
    const auto select = [&](const CString& wanted) {
        CStyleList& list = palette.GetList();
        for (INT_PTR i = 0; i < list.m_paths.GetSize(); ++i)
            if (GetFileNamePart(list.m_paths[i]) == wanted) {
                list.SetCurSel(static_cast<int>(i) / list.GetColumnCount());
                list.m_selectedColumn = static_cast<int>(i) % list.GetColumnCount();
                return true;
            }
        return false;
    };
    ASSERT_TRUE(select(name));
    {
        // The inner scope ends this prompt before the next one is set up.
        ScopedUserPrompt yes(IDYES);
        view.SendMessage(WM_COMMAND, ID_OBJECT_DELETE_STYLE, 0);
    }
    EXPECT_FALSE(select(name));
    // Deleting takes the style off the list but leaves the factory file in place, and that is what
    // reinstalling relies on.
    EXPECT_TRUE(FileExists(factoryItem));
    {
        ScopedUserPrompt yes(IDYES);
        view.SendMessage(WM_COMMAND, ID_OBJECT_REINSTALL_FACTORY_STYLES, 0);
    }
    EXPECT_TRUE(select(name));
    EXPECT_TRUE(select(GetFileNamePart(user)));

    ::DeleteFileW(factoryItem);
    // RemoveDirectoryW works on empty folders, so the file goes first, then the inner folder, then
    // its parent.
    if (madeFolder)
        ::RemoveDirectoryW(factory);
    if (madeStyles)
        ::RemoveDirectoryW(GetProgramFilePath(L"Styles"));
}

TEST_F(StyleLibraryTest, ObjectsDroppedOnThePaneAreAddedAsAStyleAndTextIsIgnored)
{
    // The sources below and the drop target must agree on this id, so it is set before any data is
    // offered.
    CZelkoraApp::m_nClipFormatObjects = ::RegisterClipboardFormatW(L"RUZOVODODE");
    COleDataSource objects;
    objects.CacheGlobalData(static_cast<CLIPFORMAT>(CZelkoraApp::m_nClipFormatObjects),
                            ::GlobalAlloc(GMEM_MOVEABLE, 4));
    COleDataSource text;
    text.CacheGlobalData(CF_TEXT, ::GlobalAlloc(GMEM_MOVEABLE, 2));
    COleDataSource other;
    other.CacheGlobalData(CF_DIB, ::GlobalAlloc(GMEM_MOVEABLE, 2));
    CStyleDropTarget target;
    const auto enter = [&](COleDataSource& source) {
        COleDataObject data;
        // FALSE leaves the interface with the source, so the short-lived data object does not
        // release it.
        data.Attach(source.GetDataObject(), FALSE);
        // Kept in a statement of its own so that entering surely comes before moving over; the
        // order of two arguments in one call is not fixed.
        const DROPEFFECT entered = target.OnDragEnter(&palette, &data, MK_CONTROL, CPoint(10, 10));
        return std::make_pair(entered, target.OnDragOver(&palette, &data, MK_CONTROL, CPoint(10, 10)));
    };
    using Effects = std::pair<DROPEFFECT, DROPEFFECT>;
    // The two stages answer differently for objects: copy on entering, move while over the pane.
    EXPECT_EQ(enter(objects), Effects(DROPEFFECT_COPY, DROPEFFECT_MOVE));
    target.OnDragLeave(&palette);
    EXPECT_FALSE(target.IsActive());
    EXPECT_EQ(enter(other), Effects(DROPEFFECT_NONE, DROPEFFECT_NONE));

    // Text is read and nothing is posted.
    MSG posted{};
    enter(text);
    {
        COleDataObject data;
        data.Attach(text.GetDataObject(), FALSE);
        // A text drop is still accepted; the difference from objects is that no command follows.
        EXPECT_TRUE(target.OnDrop(&palette, &data, DROPEFFECT_MOVE, CPoint(10, 10)));
    }
    EXPECT_FALSE(::PeekMessageW(&posted, view.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    // Objects post Add to Styles to the pane's top-level window.
    enter(objects);
    COleDataObject data;
    data.Attach(objects.GetDataObject(), FALSE);
    EXPECT_TRUE(target.OnDrop(&palette, &data, DROPEFFECT_COPY, CPoint(10, 10)));
    // The command is posted, not sent, so it waits in the queue. PM_REMOVE takes it out before it
    // is dispatched, and no style file gets written here.
    EXPECT_TRUE(::PeekMessageW(&posted, view.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(posted.wParam), ID_OBJECT_ADD_TO_STYLES);
}

TEST_F(StyleLibraryTest, ThePaneRemembersItsTab)
{
    palette.SelectTab(CStyleDlg::kTabLights);
    // Closing the window is what stores the tab, so the setting is read after this.
    palette.DestroyWindow();
    // The default of -1 is no tab id, so a setting that was never written cannot pass.
    EXPECT_EQ(CZelkoraApp::GetSettingInt(L"Style", L"Tabsel", -1), CStyleDlg::kTabLights);
    CStyleDlg again;
    ASSERT_TRUE(again.Create(&view));
    EXPECT_EQ(again.GetCurrentTab(), CStyleDlg::kTabLights);
    CNewTabBar& bar = again.GetTabBar();
    EXPECT_EQ(bar.GetCurTabId(), CStyleDlg::kTabLights);
    // Lights has id 5 but sits at position 4, so restoring must go by id.
    EXPECT_EQ(bar.GetCurTab(), 4); // "Lights"
    again.DestroyWindow();
    CZelkoraApp::WriteSettingInt(L"Style", L"Tabsel", 0);
    // TearDown destroys this window, so it is made again, after the reset so that it does not open
    // on Lights.
    ASSERT_TRUE(palette.Create(&view));
}

} // namespace
