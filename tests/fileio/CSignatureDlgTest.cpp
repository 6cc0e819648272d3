/*
 * Drives the real signature dialog through window messages and inspects its panel, its stored
 * settings and what it paints. A test hands a step to ScriptedSignatureDlg, which runs it inside
 * OnInitDialog and then posts the button that ends the modal loop. Strokes are kept as fractions
 * of the panel size with GDI path types, so the tests multiply by the panel size or move the panel
 * to a round size first. Settings live in the registry and outlast a dialog, which is why the
 * fixture deletes them before and after a test. Message boxes and file dialogs are answered by
 * fakes that must be in scope before the click that opens them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/CSettings.h"
#include "fileio/CSignatureDlg.h"
#include "imaging/CISImageEx.h"
#include "tests/document/FakeDocumentHost.h"
#include "tests/fileio/ExportPaths.h"
#include "tests/support/FakeUserPrompt.h"
#include "tests/support/MemoryPicture.h"

namespace {

const wchar_t kAnimate[] = L"SignatureAnim";
const wchar_t kRelax[] = L"LineRelax";

// Runs a step on the open dialog, then ends it with the given button.
class ScriptedSignatureDlg : public CSignatureDlg
{
public:
    ScriptedSignatureDlg(std::function<void(ScriptedSignatureDlg&)> step, int button)
        : m_step(std::move(step)), m_button(button)
    {}

    // The base class runs first because the step needs the finished controls. The button is
    // posted, not sent, so it is handled only after this method has returned. A failed ASSERT
    // inside the step returns from the step alone, so the button still goes out and the dialog
    // still closes.
    BOOL OnInitDialog() override
    {
        const BOOL result = CSignatureDlg::OnInitDialog();
        m_opened = true;
        m_step(*this);
        PostMessage(WM_COMMAND, MAKEWPARAM(m_button, BN_CLICKED), 0);
        return result;
    }

    // SendMessage returns only after the handler has run, so a test can check the result on the
    // next line.
    void Click(int id) { SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    // Goes straight to the panel, with x and y in its client coordinates.
    void Mouse(UINT message, int x, int y) { m_panel.SendMessage(message, 0, MAKELPARAM(x, y)); }
    // A stroke from a to b in steps of about 5 pixels.
    void Stroke(CPoint a, CPoint b)
    {
        Mouse(WM_LBUTTONDOWN, a.x, a.y);
        // From (20, 30) to (220, 30) this gives 200 / 5 = 40 moves, the last one exactly on b.
        // With a equal to b it gives 0, so the loop with its division is skipped and only button
        // down and up are sent.
        const int steps = static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / 5);
        for (int i = 1; i <= steps; ++i)
            Mouse(WM_MOUSEMOVE, a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps);
        Mouse(WM_LBUTTONUP, b.x, b.y);
    }
    // Type 6 starts a stroke, 2 is the end of a line, and three points of type 4 make up one
    // cubic. The list therefore shows the structure of the drawing without its coordinates.
    std::vector<int> Types() const
    {
        std::vector<int> types;
        for (int i = 0; i < m_panel.m_strokes.GetCount(); ++i)
            types.push_back(m_panel.m_strokes.GetType(i));
        return types;
    }
    CSize PanelSize() const
    {
        CRect client;
        m_panel.GetClientRect(&client);
        return client.Size();
    }

    bool m_opened = false;

private:
    std::function<void(ScriptedSignatureDlg&)> m_step;
    int m_button;
};

class SignatureDlg : public ::testing::Test
{
protected:
    void SetUp() override { Forget(); }
    void TearDown() override { Forget(); }
    // Deleting a value that does not exist merely returns an error, which is ignored here, so this
    // works from any starting state. A test that makes the dialog store a further value has to add
    // it here, or later tests will start from it.
    static void Forget()
    {
        const CString settings = CString(CSettings::kKey) + L"Settings";
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, settings, kAnimate);
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, settings, kRelax);
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, CString(CSettings::kKey) + L"Document", L"Path2");
    }
    void Run(std::function<void(ScriptedSignatureDlg&)> step, int button = IDCANCEL)
    {
        ScriptedSignatureDlg dlg(std::move(step), button);
        EXPECT_EQ(dlg.DoModal(), button);
        // Without this check, expectations inside a step that never ran would go unnoticed.
        EXPECT_TRUE(dlg.m_opened);
    }
    CString WriteText(const wchar_t* name, const std::string& text)
    {
        const CString path = folder.File(name);
        // Binary mode keeps the text byte for byte, without turning line feeds into carriage
        // return and line feed.
        FILE* file = _wfopen(path, L"wb");
        EXPECT_NE(nullptr, file);
        if (file != nullptr) {
            std::fwrite(text.data(), 1, text.size(), file);
            std::fclose(file);
        }
        return path;
    }
    // A white picture with a black block at [x0, x1) x [y0, y1).
    CString WritePicture(const wchar_t* name, int width, int height, CRect black)
    {
        CISImageEx image;
        image.Create24(CSize(width, height));
        for (int y = 0; y < height; ++y) {
            // Rows are BytesPerRow apart, which can be more than 3 * width because of padding. The
            // three channels get the same value, so their order does not matter. An empty
            // rectangle contains no point and leaves the picture all white.
            BYTE* row = image.GetBits() + static_cast<size_t>(y) * image.BytesPerRow();
            for (int x = 0; x < width; ++x)
                std::fill_n(row + 3 * x, 3, black.PtInRect(CPoint(x, y)) ? 0 : 255);
        }
        const CString path = folder.File(name);
        EXPECT_EQ(image.SaveFile(path, CISImageEx::typeBMP), 0u);
        return path;
    }

    ScratchFolder folder{L"Signature"};
};

// The limit of 128 leaves room for antialiased line edges. RGB(1, 2, 3) also counts as dark, so a
// dark pixel alone does not prove that something was painted.
bool Dark(COLORREF c)
{
    return GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128;
}

TEST_F(SignatureDlg, StartsFromTheSettingsAndKeepsTheSmoothingOnlyOnOk)
{
    struct Case
    {
        // In both relax fields -1 means that no value is stored. The step always drags to 70, so
        // 70 may be stored after OK only; after Cancel the old 30, or the absence of a value, has
        // to remain.
        int relaxBefore, button, relaxAfter;
    } cases[] = {{-1, IDOK, 70}, {30, IDCANCEL, 30}, {-1, IDCANCEL, -1}};
    for (const Case& c : cases) {
        Forget();
        if (c.relaxBefore >= 0)
            CSettings::WriteInt(L"Settings", kRelax, c.relaxBefore);
        const int shownRelax = c.relaxBefore >= 0 ? c.relaxBefore : 50;
        // The dialog has to be created after the setting is written, since the constructor already
        // reads settings: m_animate is checked below before DoModal is called.
        ScriptedSignatureDlg dlg(
            [&](ScriptedSignatureDlg& d) {
                EXPECT_EQ(d.m_slider.GetPos(), shownRelax);
                EXPECT_EQ(d.GetDlgItemInt(CSignatureDlg::IDC_SMOOTHING_VALUE), static_cast<UINT>(shownRelax));
                EXPECT_EQ(d.GetDlgItemInt(CSignatureDlg::IDC_ORPHAN_SIZE), 40u);
                EXPECT_TRUE(d.IsDlgButtonChecked(CSignatureDlg::IDC_ANIMATE));
                EXPECT_EQ(::GetDlgCtrlID(d.m_panel.m_hWnd), CSignatureDraw::kControlId);
                EXPECT_TRUE(d.m_panel.GetStyle() & WS_VISIBLE);
                EXPECT_FALSE(d.GetDlgItem(CSignatureDlg::IDC_PANEL_PLACE)->GetStyle() & WS_VISIBLE);
                EXPECT_EQ(d.m_panel.m_tolerance, shownRelax);
                EXPECT_EQ(d.m_panel.m_inputEnabled, 1);
                EXPECT_EQ(d.m_panel.m_fitCurves, 1);

                // The end of a slider drag takes its position.
                d.m_slider.SetPos(70);
                d.SendMessage(WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(d.m_slider.m_hWnd));
                EXPECT_EQ(d.m_panel.m_tolerance, 70);
                EXPECT_EQ(d.GetDlgItemInt(CSignatureDlg::IDC_SMOOTHING_VALUE), 70u);

                // The animation choice is written at once.
                d.SendDlgItemMessage(CSignatureDlg::IDC_ANIMATE, BM_CLICK, 0, 0);
                EXPECT_EQ(CSettings::GetInt(L"Settings", kAnimate, -1), 0);
            },
            c.button);
        EXPECT_EQ(dlg.m_animate, 1);
        EXPECT_EQ(dlg.DoModal(), c.button);
        EXPECT_EQ(CSettings::GetInt(L"Settings", kRelax, -1), c.relaxAfter) << c.relaxBefore;
        EXPECT_EQ(CSettings::GetInt(L"Settings", kAnimate, -1), 0);
        if (c.button == IDOK) {
            EXPECT_EQ(dlg.m_animate, 0);
        }
    }
    // The next dialog starts from the stored choice.
    EXPECT_EQ(CSignatureDlg().m_animate, 0);
}

TEST_F(SignatureDlg, MouseStrokesAreSmoothedPaintedAndUndone)
{
    Run([&](ScriptedSignatureDlg& d) {
        const CSize size = d.PanelSize();
        // Guards the fixed coordinates used below, which reach x = 220.
        ASSERT_GT(size.cx, 250);
        ASSERT_GT(size.cy, 150);

        // With curve fitting a straight stroke becomes cubics ending where it ended.
        d.Stroke(CPoint(20, 30), CPoint(220, 30));
        std::vector<int> types = d.Types();
        ASSERT_GE(types.size(), 4u);
        EXPECT_EQ(types[0], 6);
        // After the move point the count has to be a multiple of 3: one cubic gives 4 points in
        // all, two give 7.
        EXPECT_EQ((types.size() - 1) % 3, 0u);
        EXPECT_TRUE(std::all_of(types.begin() + 1, types.end(), [](int t) { return t == 4; }));
        double x = 0, y = 0;
        d.m_panel.m_strokes.GetPoint(static_cast<int>(types.size()) - 1, x, y);
        // Points are stored as fractions of the panel, so the end at pixel 220 is about 220 /
        // size.cx, and multiplying gives pixels again.
        EXPECT_NEAR(x * size.cx, 220, 1.0);
        EXPECT_NEAR(y * size.cy, 30, 1.0);
        const size_t firstStroke = types.size();

        // A click without movement is a lone move point and draws nothing.
        d.Stroke(CPoint(60, 120), CPoint(60, 120));
        EXPECT_EQ(d.m_panel.m_strokes.GetCount(), static_cast<int>(firstStroke) + 1);
        // So does one whose moves stay on the spot.
        d.Mouse(WM_LBUTTONDOWN, 90, 120);
        d.Mouse(WM_MOUSEMOVE, 90, 120);
        d.Mouse(WM_LBUTTONUP, 90, 120);
        EXPECT_EQ(d.m_panel.m_strokes.GetCount(), static_cast<int>(firstStroke) + 2);

        MemoryPicture picture(size.cx, size.cy);
        // The odd colour shows whether the panel paints its own background: pixels it left out
        // would stay RGB(1, 2, 3) and fail the comparisons with white.
        picture.m_dc.FillSolidRect(0, 0, size.cx, size.cy, RGB(1, 2, 3));
        d.m_panel.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture.m_dc.m_hDC), PRF_CLIENT);
        EXPECT_TRUE(Dark(picture.Pixel(120, 30)));
        EXPECT_EQ(picture.Pixel(120, 80), RGB(255, 255, 255));
        EXPECT_EQ(picture.Pixel(60, 120), RGB(255, 255, 255));
        EXPECT_EQ(picture.Pixel(90, 120), RGB(255, 255, 255));
        EXPECT_EQ(picture.Pixel(size.cx - 1, size.cy - 1), RGB(255, 255, 255));

        // Undo Stroke takes the clicks, then the first stroke but its move point.
        d.Click(CSignatureDlg::IDC_UNDO_STROKE);
        d.Click(CSignatureDlg::IDC_UNDO_STROKE);
        EXPECT_EQ(d.m_panel.m_strokes.GetCount(), static_cast<int>(firstStroke));
        d.Click(CSignatureDlg::IDC_UNDO_STROKE);
        EXPECT_EQ(d.Types(), std::vector<int>{6});
        // The move point of the first stroke survives further undos; Erase All is what removes it.
        d.Click(CSignatureDlg::IDC_UNDO_STROKE);
        EXPECT_EQ(d.Types(), std::vector<int>{6});
        d.Click(CSignatureDlg::IDC_ERASE_ALL);
        EXPECT_EQ(d.m_panel.m_strokes.GetCount(), 0);
        EXPECT_NEAR(d.m_panel.m_strokes.GetAspect(), static_cast<double>(size.cy) / size.cx, 1e-9);

        // Without fitting a stroke is its simplified polyline.
        d.m_panel.m_fitCurves = 0;
        d.Stroke(CPoint(20, 30), CPoint(220, 30));
        // The 40 moves lie on one line, so simplification keeps just the start and the end.
        EXPECT_EQ(d.Types(), (std::vector<int>{6, 2}));
        // An L-shaped stroke: 200 pixels to the right, then 100 down. Its corner must survive
        // simplification, which gives 6, 2, 2 after the two points already there.
        d.Mouse(WM_LBUTTONDOWN, 20, 60);
        for (int i = 1; i <= 20; ++i)
            d.Mouse(WM_MOUSEMOVE, 20 + 10 * i, 60);
        for (int i = 1; i <= 10; ++i)
            d.Mouse(WM_MOUSEMOVE, 220, 60 + 10 * i);
        d.Mouse(WM_LBUTTONUP, 220, 160);
        EXPECT_EQ(d.Types(), (std::vector<int>{6, 2, 6, 2, 2}));

        // A short dash is an orphan; the long strokes stay.
        d.Stroke(CPoint(100, 140), CPoint(110, 140));
        // The dash adds two points to the five. It is 10 pixels long and goes when 40 is entered,
        // while the strokes of 200 and 300 pixels stay.
        EXPECT_EQ(d.Types().size(), 7u);
        d.SetDlgItemInt(CSignatureDlg::IDC_ORPHAN_SIZE, 40);
        d.Click(CSignatureDlg::IDC_REMOVE_ORPHANS);
        EXPECT_EQ(d.Types(), (std::vector<int>{6, 2, 6, 2, 2}));

        // Relax Curves fits each stroke again from its move point.
        d.Click(CSignatureDlg::IDC_RELAX_CURVES);
        types = d.Types();
        ASSERT_GE(types.size(), 5u);
        EXPECT_EQ(types[0], 6);
        // Two move points mean that the strokes were fitted separately and not joined. The last
        // point still has to be the end of the L at (220, 160).
        EXPECT_EQ(std::count(types.begin(), types.end(), 6), 2);
        d.m_panel.m_strokes.GetPoint(static_cast<int>(types.size()) - 1, x, y);
        EXPECT_NEAR(x * size.cx, 220, 1.0);
        EXPECT_NEAR(y * size.cy, 160, 1.0);

        // Drawing is off while input is off.
        d.m_panel.m_inputEnabled = 0;
        d.Stroke(CPoint(10, 10), CPoint(100, 100));
        EXPECT_EQ(d.Types(), types);
    });
}

TEST_F(SignatureDlg, SvgDrawingsAreFittedIntoThePanel)
{
    const CString drawing = WriteText(L"LINE.SVG",
                                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
                                      "<path d=\"M0,0 L200,100\" fill=\"none\" stroke=\"black\"/><path d=\"M0,100 "
                                      "L100,0 L200,100\" fill=\"none\"/></svg>");
    const CString broken = WriteText(L"broken.svg", "this is no drawing");
    const CString sizeless =
        WriteText(L"sizeless.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M0,0 L5,5\"/></svg>");
    Run([&](ScriptedSignatureDlg& d) {
        // In a square panel a fraction means the same length across and down, which keeps the
        // expected values simple.
        d.m_panel.MoveWindow(0, 0, 400, 400);
        d.m_panel.m_fitCurves = 0;
        d.Stroke(CPoint(20, 30), CPoint(220, 30));
        ASSERT_EQ(d.m_panel.m_strokes.GetCount(), 2);

        // The drawing lies in the top band, 3 % in from the left and the top.
        d.ImportFile(drawing);
        const std::vector<int> types = d.Types();
        // Each straight line arrives as a cubic of three points, so the two paths give 1 + 3 and 1
        // + 6 points. The two points drawn by hand before are gone: an import replaces the
        // strokes.
        EXPECT_EQ(types, (std::vector<int>{6, 4, 4, 4, 6, 4, 4, 4, 4, 4, 4}));
        // The drawing is 200 by 100 and its width is fitted to 0.94 of the panel. Thus x = 200
        // lands on 0.03 + 0.94 = 0.97 and y = 100 on 0.03 + 0.47 = 0.50. Points 3 and 10 are the
        // ends of the two paths, 4 the start of the second and 7 its peak.
        struct Expected
        {
            int index;
            double x, y;
        } expected[] = {{0, 0.03, 0.03}, {3, 0.97, 0.50}, {4, 0.03, 0.50}, {7, 0.50, 0.03}, {10, 0.97, 0.50}};
        for (const Expected& e : expected) {
            double x = 0, y = 0;
            d.m_panel.m_strokes.GetPoint(e.index, x, y);
            EXPECT_NEAR(x, e.x, 1e-6) << e.index;
            EXPECT_NEAR(y, e.y, 1e-6) << e.index;
        }
        // The dialog's smoothing is on again afterwards.
        EXPECT_EQ(d.m_panel.m_fitCurves, 1);

        // Unreadable drawings say so and leave the strokes alone.
        for (const CString& path : {broken, sizeless}) {
            // A new prompt for each file, so that exactly one text is expected each time.
            ScopedUserPrompt prompt;
            d.ImportFile(path);
            ASSERT_EQ(prompt.prompt.texts.size(), 1u);
            EXPECT_EQ(prompt.prompt.texts[0], L"Error reading svg");
            EXPECT_EQ(d.Types(), types);
        }
    });
}

TEST_F(SignatureDlg, PicturesAreTracedInPlaceOfTheStrokes)
{
    const CString white = WritePicture(L"white.bmp", 64, 48, CRect());
    const CString block = WritePicture(L"block.bmp", 200, 100, CRect(50, 25, 150, 75));
    Run([&](ScriptedSignatureDlg& d) {
        const CSize size = d.PanelSize();
        // This stroke has to be there first, otherwise an empty panel after the white picture
        // would not show that the import cleared it.
        d.Stroke(CPoint(20, 30), CPoint(220, 30));

        // The Import button explains, asks for the file and remembers its folder.
        ScopedUserPrompt prompt;
        FakeDocumentHost host;
        CString title;
        // Stands in for the user: the path goes into the buffer in which a file dialog returns its
        // choice. The title is copied here because the dialog object belongs to the click handler.
        host.OnRunFileDialog = [&](CFileDialog& dialog) {
            title = dialog.m_ofn.lpstrTitle;
            wcscpy_s(dialog.m_ofn.lpstrFile, dialog.m_ofn.nMaxFile, white);
            return static_cast<INT_PTR>(IDOK);
        };
        d.Click(CSignatureDlg::IDC_IMPORT);
        ASSERT_EQ(prompt.prompt.texts.size(), 1u);
        EXPECT_EQ(prompt.prompt.texts[0], L"This will trace line drawing: dark pen on white background");
        EXPECT_EQ(title, L"Load image file");
        EXPECT_EQ(CSettings::GetString(L"Document", L"Path2", L""), white.Left(white.ReverseFind(L'\\')));
        // An all-white picture traces to nothing and leaves the panel empty.
        EXPECT_EQ(d.m_panel.m_strokes.GetCount(), 0);

        // A black block becomes a closed outline in the middle of the panel.
        d.ImportFile(block);
        const int count = d.m_panel.m_strokes.GetCount();
        ASSERT_GT(count, 3);
        EXPECT_EQ(d.m_panel.m_strokes.GetType(0), 6);
        // The block covers the picture from a quarter to three quarters both ways. Across, that is
        // 0.05 + 0.9 * 0.25 = 0.275 to 0.725 of the panel width. Down, a panel of 400 by 300 has a
        // fitted height of 200, so y runs from 15 + 45 = 60 to 15 + 135 = 150. Three pixels of
        // slack allow for tracing and smoothing.
        const double fittedHeight = std::min<double>(size.cy, size.cx / 2.0);
        for (int i = 0; i < count; ++i) {
            double x = 0, y = 0;
            d.m_panel.m_strokes.GetPoint(i, x, y);
            EXPECT_GE(x * size.cx, 0.05 * size.cx + 0.9 * size.cx * 0.25 - 3) << i;
            EXPECT_LE(x * size.cx, 0.05 * size.cx + 0.9 * size.cx * 0.75 + 3) << i;
            EXPECT_GE(y * size.cy, 0.05 * size.cy + 0.9 * fittedHeight * 0.25 - 3) << i;
            EXPECT_LE(y * size.cy, 0.05 * size.cy + 0.9 * fittedHeight * 0.75 + 3) << i;
        }

        // Cancel in the file dialog changes nothing.
        host.OnRunFileDialog = [](CFileDialog&) { return static_cast<INT_PTR>(IDCANCEL); };
        d.Click(CSignatureDlg::IDC_IMPORT);
        EXPECT_EQ(d.m_panel.m_strokes.GetCount(), count);
    });
}

TEST_F(SignatureDlg, TheBlueprintIsPaleBlueAndCentred)
{
    const CString bar = WritePicture(L"bar.bmp", 100, 20, CRect(0, 0, 100, 20));
    Run([&](ScriptedSignatureDlg& d) {
        d.m_panel.MoveWindow(0, 0, 300, 200);
        ScopedUserPrompt prompt;
        FakeDocumentHost host;
        host.OnRunFileDialog = [&](CFileDialog& dialog) {
            wcscpy_s(dialog.m_ofn.lpstrFile, dialog.m_ofn.nMaxFile, bar);
            return static_cast<INT_PTR>(IDOK);
        };
        d.Click(CSignatureDlg::IDC_BLUEPRINT);
        ASSERT_EQ(prompt.prompt.texts.size(), 1u);
        EXPECT_EQ(prompt.prompt.texts[0],
                  L"Blueprint is only a visual aid when drawing manually. It will not be traced.");
        ASSERT_TRUE(d.m_panel.m_blueprint.HasPixels());
        // The blueprint is twice as wide as the 300 pixel panel, and its height keeps the 5 to 1
        // shape of the bar: 600 * 20 / 100 = 120.
        EXPECT_EQ(d.m_panel.m_blueprint.GetSize(), CSize(600, 120));
        // Black has become pale blue. The bytes are in the order red, green, blue, as the painted
        // colour below confirms.
        const BYTE* pixel = d.m_panel.m_blueprint.GetBits();
        EXPECT_EQ(pixel[0], 175);
        EXPECT_EQ(pixel[1], 183);
        EXPECT_EQ(pixel[2], 255);

        // Drawn at half size in a band across the middle; never a stroke.
        MemoryPicture picture(300, 200);
        d.m_panel.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture.m_dc.m_hDC), PRF_CLIENT);
        const COLORREF middle = picture.Pixel(150, 100);
        EXPECT_NEAR(GetRValue(middle), 175, 3);
        EXPECT_NEAR(GetGValue(middle), 183, 3);
        EXPECT_NEAR(GetBValue(middle), 255, 3);
        EXPECT_EQ(picture.Pixel(150, 10), RGB(255, 255, 255));
        EXPECT_EQ(picture.Pixel(150, 190), RGB(255, 255, 255));
        EXPECT_EQ(d.m_panel.m_strokes.GetCount(), 0);

        // A file that is no picture is ignored.
        d.LoadBlueprintFile(folder.File(L"missing.png"));
        EXPECT_EQ(d.m_panel.m_blueprint.GetSize(), CSize(600, 120));
    });
}

TEST_F(SignatureDlg, CurvesWithoutTheirPointsArePassedOver)
{
    Run([&](ScriptedSignatureDlg& d) {
        d.m_panel.MoveWindow(0, 0, 200, 200);
        d.m_panel.Clear();
        struct Case
        {
            // Points are added directly, since mouse input would not produce such sequences. In
            // the 200 by 200 panel the first case must still draw its line from (20, 100) to (180,
            // 100), while (60, 60) lies on the way from the corner to the stray point. In the
            // second, a cubic completed with (0, 0) would pass through about (117, 125) at its
            // middle, so that pixel has to stay white.
            std::vector<CSignatureStrokes::Point> points;
            CPoint dark, white;
        } cases[] = {
            // A curve point first has no point before it.
            {{{0.5, 0.5, 4}, {0.1, 0.5, 6}, {0.9, 0.5, 2}}, CPoint(100, 100), CPoint(60, 60)},
            // A cubic cut short at the end draws nothing towards the corner.
            {{{0.2, 0.2, 6}, {0.8, 0.2, 2}, {0.8, 0.8, 4}, {0.5, 0.8, 4}}, CPoint(150, 40), CPoint(117, 125)},
        };
        for (const Case& c : cases) {
            d.m_panel.m_strokes.RemoveAll();
            for (const CSignatureStrokes::Point& p : c.points)
                d.m_panel.m_strokes.AddPoint(p.x, p.y, p.type);
            MemoryPicture picture(200, 200);
            d.m_panel.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture.m_dc.m_hDC), PRF_CLIENT);
            EXPECT_TRUE(Dark(picture.Pixel(c.dark.x, c.dark.y))) << c.points.size();
            EXPECT_EQ(picture.Pixel(10, 190), RGB(255, 255, 255));
            EXPECT_EQ(picture.Pixel(c.white.x, c.white.y), RGB(255, 255, 255));
        }
    });
}

} // namespace
