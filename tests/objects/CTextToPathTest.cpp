/*
 * Drives the fit-to-path dialog as a user would and checks where its preview ends up. A setup
 * clears the stored settings, builds a rectangle source and a straight guide, and hands both to
 * the dialog through adapters. ModalDialogDriver gets its list of steps before DoModal is called,
 * because DoModal does not return until the dialog closes; the steps type, choose, slide and press
 * buttons. Afterwards the tests read the preview's box, the canvas that drew it or the settings.
 */
#include <gtest/gtest.h>

#include "core/CSettings.h"
#include "geometry/CCanvasTarget.h"
#include "geometry/CTextToPath.h"
#include "objects/CDrawObject.h"
#include "objects/CDrawObjectFitPath.h"
#include "resources/Resource.h"
#include "tests/geometry/ModalDialogDriver.h"
#include "tests/platform/classlib/WindowTestSupport.h"

namespace {

const wchar_t kCaption[] = L"Fit Object to Path";
const wchar_t kSection[] = L"TxToPath";

void ClearSettings()
{
    ::RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Halvoren\\Quorvix\\TxToPath");
}

// A closed rectangle path over the whole box: inner 100 x 40 at (10, 10),
// border 2, so the outer box is 104 x 44.
void MakeSource(CDrawObject& source)
{
    source.Type = OBJ_POLYNOME;
    source.Path.AddItem(0, 0, 6);
    source.Path.AddItem(1000, 0, 2);
    source.Path.AddItem(1000, 1000, 2);
    source.Path.AddItem(0, 1000, 3);
    source.Box.SetFromRect(10, 10, 110, 50, 2);
}

// A straight guide running left to right through the middle of its box:
// inner 400 x 10 at (100, 200), so the line lies at y = 205.
void MakeGuide(CDrawObject& guide)
{
    guide.Type = OBJ_POLYNOME;
    // Points run from 0 to 1000 over the inner box, so 500 is halfway down: 200 + 10 * 500 / 1000
    // = 205.
    guide.Path.AddItem(0, 500, 6);
    guide.Path.AddItem(1000, 500, 2);
    guide.Path.SetStrokeOnly();
    guide.Box.SetFromRect(100, 200, 500, 210, 2);
}

// Cleared settings and a dialog that fits the rectangle source onto the
// straight guide.
struct FitSetup
{
    FitSetup()
    {
        ClearSettings();
        MakeSource(source);
        MakeGuide(guide);
        dialog.m_source = &sourceFit;
        dialog.m_guide = &guideFit;
    }
    // Order matters: members are destroyed last to first, so the dialog goes before the adapters
    // it points to, and they go before the objects they were built on.
    CDrawObject source, guide;
    CDrawObjectFitPath sourceFit{source}, guideFit{guide};
    CTextToPath dialog;
};

// The drawable object behind the dialog's preview.
const CDrawObject& Preview(const CTextToPath& dialog)
{
    // The cast is not checked at run time. It relies on the preview being of the same class as the
    // source adapters used here.
    return static_cast<const CDrawObjectFitPath&>(*dialog.m_preview).Object();
}

// A canvas that keeps what it was given to draw.
class RecordingCanvas final : public CCanvasTarget
{
public:
    void DrawPreviewObject(CDrawObject* object) override
    {
        drawn = object;
        // The width is taken at once, because the object may be rendered again at another size
        // after this call.
        drawnWidth = object->WorkImage.m_nWidth;
    }
    BOOL InsertGlyph(const LOGFONTW&, const CString&) override { return FALSE; }

    CDrawObject* drawn = nullptr;
    int drawnWidth = 0;
};

void Choose(HWND dialog, int radio)
{
    // BM_SETCHECK neither clears the other buttons of the group nor tells the dialog, so all three
    // are set by hand and the press follows.
    for (int id : {IDC_FIT_OUTSIDE, IDC_FIT_CENTERLINE, IDC_FIT_INSIDE})
        ::SendDlgItemMessageW(dialog, id, BM_SETCHECK, id == radio ? BST_CHECKED : BST_UNCHECKED, 0);
    ModalDialogDriver::Press(dialog, radio);
}

// The slider's value and the notice it posts while or after it is dragged.
void Slide(CTextToPath& dialog, int value, int code)
{
    dialog.m_slider.SetValue(value);
    // The low word carries the scroll code and the high word the position. SendMessage returns
    // only after the dialog has handled it, so a step can read the outcome on its next line.
    dialog.SendMessage(WM_HSCROLL, MAKEWPARAM(code, value), reinterpret_cast<LPARAM>(dialog.m_slider.m_hWnd));
}

} // namespace

TEST(CTextToPath, LaysTheSourceAlongTheGuide)
{
    // Expected boxes follow from the line at y = 205 and the 44 high source: outside puts the
    // bottom on the line (top 161), centred leaves 22 on either side (top 183). A start of 50
    // moves the left edge half of 400 along, 100 + 200 = 300.
    struct Case
    {
        int radio;
        const wchar_t* start;
        double left, top, width;
    } cases[] = {
        // The 104 wide source spans the guide's 400 over trunc(400 / 104) = 3.
        {IDC_FIT_OUTSIDE, L"0", 100, 205 - 44, 400 / 3.0},
        {IDC_FIT_CENTERLINE, L"0", 100, 205 - 22, 400 / 3.0},
        {IDC_FIT_OUTSIDE, L"50", 300, 205 - 44, 400 / 3.0},
        // Typed beyond 100: used as 100, where the source collapses at the end.
        {IDC_FIT_OUTSIDE, L"150", 500, 205 - 44, 0},
    };
    for (const Case& c : cases) {
        FitSetup fit;
        CTextToPath& dialog = fit.dialog;
        ModalDialogDriver driver(kCaption, {[&c](HWND d) {
                                                ModalDialogDriver::SetText(d, IDC_FIT_START, c.start);
                                                Choose(d, c.radio);
                                            },
                                            [](HWND d) { ModalDialogDriver::Press(d, IDOK); }});
        ASSERT_EQ(IDOK, dialog.DoModal());
        const C2DBox& box = Preview(dialog).Box;
        EXPECT_NEAR(c.left, box.m_left, 1.5) << c.start << " " << c.radio;
        EXPECT_NEAR(c.top, box.m_top, 1.5) << c.start << " " << c.radio;
        EXPECT_NEAR(c.width, box.m_width, 1.5);
        EXPECT_NEAR(44, box.m_height, 1.5);
        // The source is left alone; the caller copies the preview over it.
        EXPECT_DOUBLE_EQ(10, fit.source.Box.m_left);
    }
}

TEST(CTextToPath, TheCanvasDrawsThePreviewRenderedAtItsFittedSize)
{
    FitSetup fit;
    RecordingCanvas canvas;
    fit.dialog.m_view = &canvas;
    ModalDialogDriver driver(kCaption, {[](HWND d) { ModalDialogDriver::Press(d, IDOK); }});
    ASSERT_EQ(IDOK, fit.dialog.DoModal());
    const CDrawObject& preview = Preview(fit.dialog);
    EXPECT_EQ(&preview, canvas.drawn);
    EXPECT_EQ(preview.Box.m_widthInt + preview.Box.m_border2, canvas.drawnWidth);
    // Without this the check above would also pass for a preview that was never fitted: the source
    // is 104 wide, the fitted preview about 133.
    EXPECT_NE(fit.source.Box.m_widthInt + fit.source.Box.m_border2, canvas.drawnWidth);
}

TEST(CTextToPath, OnlyPlainPathObjectsAreLaidOut)
{
    ClearSettings();
    CDrawObject guide;
    MakeGuide(guide);
    CDrawObject outline;
    outline.MakeRectangle(CRect(10, 10, 110, 50));
    CDrawObject text;
    MakeSource(text);
    // A path by type, but its subtype marks it as text, so type alone does not decide whether it
    // is laid out.
    text.SubType = OBJ_POLYNOME_TEXT;
    CDrawObjectFitPath guideFit(guide);
    for (CDrawObject* source : {&outline, &text}) {
        CDrawObjectFitPath sourceFit(*source);
        CTextToPath dialog;
        dialog.m_source = &sourceFit;
        dialog.m_guide = &guideFit;
        ModalDialogDriver driver(kCaption, {[](HWND d) { ModalDialogDriver::Press(d, IDOK); }});
        ASSERT_EQ(IDOK, dialog.DoModal());
        EXPECT_EQ(source->Type, Preview(dialog).Type);
        EXPECT_DOUBLE_EQ(source->Box.m_left, Preview(dialog).Box.m_left);
        EXPECT_DOUBLE_EQ(source->Box.m_top, Preview(dialog).Box.m_top);
    }
    CDrawObject source;
    MakeSource(source);
    CDrawObjectFitPath sourceFit(source);
    CTextToPath noGuide;
    noGuide.m_source = &sourceFit;
    ModalDialogDriver driver(kCaption, {[](HWND d) { ModalDialogDriver::Press(d, IDOK); }});
    ASSERT_EQ(IDOK, noGuide.DoModal());
    EXPECT_DOUBLE_EQ(10, Preview(noGuide).Box.m_left);
}

TEST(CTextToPath, SliderShowsHalfPercentsAndLaysOutWhenTheDragEnds)
{
    FitSetup fit;
    // Written after FitSetup, whose constructor clears the settings. Start is kept in tenths of a
    // percent: 125 shows as 12.5, puts the slider at 25 half percents and the left edge at 100 +
    // 0.125 * 400 = 150.
    CSettings::WriteInt(kSection, L"Start", 125);
    CTextToPath& dialog = fit.dialog;
    CString opened, dragged;
    LRESULT position = -1;
    double openedLeft = 0, draggedLeft = 0;
    ModalDialogDriver driver(kCaption, {[&](HWND d) {
                                            opened = ItemText(d, IDC_FIT_START);
                                            position = dialog.m_slider.GetValue();
                                            openedLeft = Preview(dialog).Box.m_left;
                                            Slide(dialog, 101, SB_THUMBTRACK);
                                            dragged = ItemText(d, IDC_FIT_START);
                                            draggedLeft = Preview(dialog).Box.m_left;
                                            Slide(dialog, 100, SB_THUMBTRACK);
                                            // The end of the scroll triggers the layout, at 100
                                            // half percents: 100 + 0.5 * 400 = 300.
                                            Slide(dialog, 100, SB_ENDSCROLL);
                                        },
                                        [](HWND d) { ModalDialogDriver::Press(d, IDCANCEL); }});
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_EQ(L"12.5", opened);
    EXPECT_EQ(25, position);
    EXPECT_NEAR(150, openedLeft, 1.5);
    EXPECT_EQ(L"50.5", dragged);
    EXPECT_DOUBLE_EQ(openedLeft, draggedLeft); // no layout while dragging
    EXPECT_NEAR(300, Preview(dialog).Box.m_left, 1.5);
    // Cancel keeps the stored values.
    EXPECT_EQ(125, CSettings::GetInt(kSection, L"Start", 0));
    EXPECT_EQ(0, CSettings::GetInt(kSection, L"Place", 0));
}

TEST(CTextToPath, OkStoresPlaceAndStartAsTyped)
{
    FitSetup fit;
    CTextToPath& dialog = fit.dialog;
    ModalDialogDriver driver(kCaption, {[](HWND d) {
                                            Choose(d, IDC_FIT_INSIDE);
                                            ModalDialogDriver::SetText(d, IDC_FIT_START, L"133.37");
                                        },
                                        [](HWND d) { ModalDialogDriver::Press(d, IDOK); }});
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(2, dialog.m_place);
    EXPECT_EQ(2, CSettings::GetInt(kSection, L"Place", -1));
    // 133.37 becomes 1333 tenths: the rest is cut off and not rounded, and the value is stored
    // beyond 100 percent although the layout stops there.
    EXPECT_EQ(1333, CSettings::GetInt(kSection, L"Start", -1));
}

TEST(CTextToPath, WindowPositionIsKeptOnScreenAndSaved)
{
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    // On a screen of 1920 x 1080 with 32 pixel icons, the last case lands at 1920 - 32 - 10 = 1878
    // and 1080 - 32 = 1048.
    struct Case
    {
        int left, top;
        int expectedLeft, expectedTop;
    } cases[] = {
        {120, 40, 120, 40},
        {-30, -5, 0, 0},
        {screenWidth + 500, screenHeight + 500, screenWidth - ::GetSystemMetrics(SM_CXICON) - 10,
         screenHeight - ::GetSystemMetrics(SM_CYICON)},
    };
    for (const Case& c : cases) {
        ClearSettings();
        CSettings::WriteInt(kSection, L"Left", c.left);
        CSettings::WriteInt(kSection, L"Top", c.top);
        CTextToPath dialog;
        RECT window = {};
        ModalDialogDriver driver(kCaption, {[&](HWND d) { ::GetWindowRect(d, &window); }});
        EXPECT_EQ(IDCANCEL, dialog.DoModal());
        EXPECT_EQ(c.expectedLeft, window.left);
        EXPECT_EQ(c.expectedTop, window.top);
        // The corrected position is saved, not the one read: -30 comes back as 0. The driver's
        // only step presses nothing, and the cancelled run saves all the same.
        EXPECT_EQ(c.expectedLeft, CSettings::GetInt(kSection, L"Left", -1));
        EXPECT_EQ(c.expectedTop, CSettings::GetInt(kSection, L"Top", -1));
    }
    ClearSettings();
}
