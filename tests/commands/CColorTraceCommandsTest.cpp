#include <gtest/gtest.h>
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <set>
#include <vector>

#include "commands/CCanvasCommands.h"
#include "commands/CColorTraceCommands.h"
#include "core/CSettings.h"
#include "document/CUndoMemory.h"
#include "geometry/CNumColorsDlg.h"
#include "objects/CGroup.h"
#include "resources/Resource.h"
#include "tests/support/FakeUserPrompt.h"
#include "tests/support/ModalStep.h"
#include "tests/commands/CanvasCommandRouting.h"
#include "tests/view/ViewTestSupport.h"

namespace {

using Options = CColorTraceCommands::Options;

const COLORREF kRed = RGB(220, 30, 30);
const COLORREF kBlue = RGB(30, 40, 210);
const COLORREF kYellow = RGB(240, 230, 20);
const COLORREF kBlack = RGB(5, 5, 5);

BYTE* PixelOf(CDIBSection& picture, int x, int y)
{
    // Stored rows run bottom-up.
    return picture.GetBits() + (static_cast<size_t>(picture.m_nHeight - 1 - y) * picture.m_nWidth + x) * 4;
}

COLORREF ColorOf(const BYTE* p)
{
    return RGB(p[2], p[1], p[0]);
}

// Answers the options dialog with set values, or with Cancel.
class DialogAnswer
{
public:
    DialogAnswer(INT_PTR answer, const Options& options)
    {
        CColorTraceCommands::s_dialogSeam = [answer, options, this](CNumColorsDlg& dialog) {
            ++shown;
            fidelityDisabled = dialog.m_fidelityDisabled;
            dialog.m_colors = static_cast<UINT>(options.colors);
            dialog.m_layerMode = options.stacked;
            dialog.m_noiseFilter = options.wavelet;
            dialog.m_noiseWindow = options.waveletWindow;
            dialog.m_despeckle = options.median;
            dialog.m_fidelity = options.fidelity100;
            dialog.m_blackOnTop = options.blackOnTop;
            return answer;
        };
    }
    ~DialogAnswer() { CColorTraceCommands::s_dialogSeam = nullptr; }
    DialogAnswer(const DialogAnswer&) = delete;
    DialogAnswer& operator=(const DialogAnswer&) = delete;

    int shown = 0;
    int fidelityDisabled = -1;
};

// Options with no filters, so the picture's flat colours stay exact.
Options Plain(int colors, int stacked = 0, int blackOnTop = 0)
{
    Options options;
    options.colors = colors;
    options.stacked = stacked;
    options.wavelet = 0;
    options.median = 0;
    options.blackOnTop = blackOnTop;
    return options;
}

// A 60 x 40 bitmap object on a 200 x 150 still picture: red on the left
// half, blue in the right half's top, yellow below it (red 1200 pixels,
// blue 480, yellow 720), whose present state is the one snapshot.
class ColorTraceTest : public CanvasFixture<>
{
protected:
    CanvasCommandRouting routing;

    ColorTraceTest() : CanvasFixture(200, 150) { RouteCanvasCommands(document); }
    void SetUp() override
    {
        ASSERT_TRUE(Show(200, 150));
        bitmap = AddBitmap(60, 40, [](int x, int y) { return x < 30 ? kRed : y < 16 ? kBlue : kYellow; });
        view.SetSelection(bitmap);
        document.SaveUndoState(kUndoObjects);
    }

    template <class Pixel>
    CDrawObject* AddBitmap(int width, int height, Pixel pixel)
    {
        CDrawObject* object = document.InsertNewObject();
        object->Image.Create(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                BYTE* p = PixelOf(object->Image, x, y);
                const COLORREF c = pixel(x, y);
                p[0] = GetBValue(c);
                p[1] = GetGValue(c);
                p[2] = GetRValue(c);
                p[3] = 255;
            }
        object->InitAsBitmap(POINT{20, 30});
        return object;
    }
    void Command(UINT id) { view.SendMessage(WM_COMMAND, id, 0); }
    int Snapshots() const { return static_cast<int>(document.UndoList.GetCount()); }
    int ObjectCount() const { return static_cast<int>(document.Objects.GetCount()); }
    // The objects the command added, back to front.
    std::vector<CDrawObject*> Added() const
    {
        std::vector<CDrawObject*> added;
        for (POSITION pos = document.Objects.GetHeadPosition(); pos != nullptr;) {
            CDrawObject* object = document.Objects.GetNext(pos);
            if (object != bitmap)
                added.push_back(object);
        }
        return added;
    }
    static int Opaque(CDrawObject* object)
    {
        int count = 0;
        CDIBSection& picture = object->Image;
        for (int y = 0; y < picture.m_nHeight; ++y)
            for (int x = 0; x < picture.m_nWidth; ++x)
                count += PixelOf(picture, x, y)[3] == 255 ? 1 : 0;
        return count;
    }

    ScopedUserPrompt prompt;
    CDrawObject* bitmap = nullptr;
};

TEST_F(ColorTraceTest, OptionsAreReadAndWrittenWithAtLeastTwoColours)
{
    CColorTraceCommands::SaveOptions(Plain(7, 1));
    EXPECT_EQ(7, CColorTraceCommands::LoadOptions().colors);
    for (const int colors : {0, 1}) {
        CSettings::WriteInt(L"Settings", L"NumColors", colors);
        EXPECT_EQ(2, CColorTraceCommands::LoadOptions().colors);
    }

    // Cancel writes nothing; OK writes every value, a count of 1 as 2.
    CSettings::WriteInt(L"Settings", L"NumColors", 9);
    {
        DialogAnswer answer(IDCANCEL, Plain(5));
        Command(ID_BITMAP_REDUCE_COLORS);
        EXPECT_EQ(1, answer.shown);
    }
    EXPECT_EQ(9, CSettings::GetInt(L"Settings", L"NumColors", 0));
    Options options = Plain(1, 1, 1);
    options.waveletWindow = 0;
    options.median = 1;
    options.fidelity100 = 20;
    {
        DialogAnswer answer(IDOK, options);
        // The menu item is off without a bitmap; the command itself keeps
        // the settings and does nothing.
        view.SetSelection(nullptr);
        CColorTraceCommands::ColorTrace(view);
        EXPECT_EQ(0, answer.fidelityDisabled);
    }
    const Options stored = CColorTraceCommands::LoadOptions();
    EXPECT_EQ(2, CSettings::GetInt(L"Settings", L"NumColors", 0));
    EXPECT_EQ(1, stored.stacked);
    EXPECT_EQ(0, stored.wavelet);
    EXPECT_EQ(0, stored.waveletWindow);
    EXPECT_EQ(1, stored.median);
    EXPECT_EQ(20, stored.fidelity100);
    EXPECT_EQ(1, stored.blackOnTop);
    EXPECT_EQ(1, ObjectCount());
    EXPECT_TRUE(prompt.prompt.texts.empty());
}

TEST_F(ColorTraceTest, PaletteOrderByCountWithBlackLast)
{
    // 24 black, 16 red, 12 blue and 12 yellow pixels.
    CDIBSection image;
    image.Create(8, 8);
    for (int i = 0; i < 64; ++i) {
        const COLORREF c = i < 24 ? kBlack : i < 40 ? kRed : i < 52 ? kBlue : kYellow;
        BYTE* p = image.GetBits() + i * 4;
        p[0] = GetBValue(c);
        p[1] = GetGValue(c);
        p[2] = GetRValue(c);
    }
    auto quad = [](COLORREF c) { return RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0}; };
    // A padded palette repeats black.
    const RGBQUAD palette[] = {quad(kBlack), quad(kYellow), quad(kRed), quad(kBlue), quad(kBlack)};
    struct Case
    {
        bool blackOnTop;
        std::vector<COLORREF> order;
    };
    const Case cases[] = {
        {false, {kBlack, kRed, kYellow, kBlue}}, // equal counts keep the palette's order
        {true, {kRed, kYellow, kBlue, kBlack}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.order, CColorTraceCommands::OrderPalette(image, palette, 5, c.blackOnTop)) << c.blackOnTop;
}

TEST_F(ColorTraceTest, SeparateToColorsCutoutAndStacked)
{
    struct Case
    {
        int stacked;
        std::vector<int> opaque; // of each layer, back to front
    };
    const Case cases[] = {
        {0, {1200, 720, 480}},
        // Each layer also covers the colours above it: the first all of it.
        {1, {2400, 1200, 480}},
    };
    for (const Case& c : cases) {
        const int snapshots = Snapshots();
        prompt.prompt.texts.clear();
        {
            DialogAnswer answer(IDOK, Plain(3, c.stacked));
            Command(ID_BITMAP_SEPARATE_COLORS);
            EXPECT_EQ(1, answer.fidelityDisabled);
        }
        const std::vector<CDrawObject*> layers = Added();
        ASSERT_EQ(3u, layers.size()) << c.stacked;
        const COLORREF colors[] = {kRed, kYellow, kBlue};
        const POINT places[] = {{0, 0}, {59, 39}, {59, 0}};
        for (size_t i = 0; i < layers.size(); ++i) {
            EXPECT_EQ(c.opaque[i], Opaque(layers[i])) << c.stacked << " " << i;
            EXPECT_EQ(colors[i], ColorOf(PixelOf(layers[i]->Image, places[i].x, places[i].y)));
            EXPECT_NE(nullptr, view.m_multiSelection.Find(layers[i]));
        }
        EXPECT_NE(nullptr, view.m_selectionGroup);
        EXPECT_EQ(snapshots + 1, Snapshots());
        ASSERT_EQ(1u, prompt.prompt.texts.size());
        EXPECT_EQ(CString(L"A new bitmap group was created on top of the original image."), prompt.prompt.texts[0]);
        EXPECT_EQ(ColorOf(PixelOf(bitmap->Image, 0, 0)), kRed); // the source stays
        for (CDrawObject* layer : layers)
            view.RemoveObject(layer);
    }
}

TEST_F(ColorTraceTest, ColourCountsAndSmallOrWrongOperands)
{
    // Two colours at least; far more than the picture has make one layer each.
    struct Case
    {
        int colors;
        size_t layers;
    };
    for (const Case c : {Case{0, 2u}, Case{1, 2u}, Case{300, 3u}}) {
        DialogAnswer answer(IDOK, Plain(c.colors));
        Command(ID_BITMAP_SEPARATE_COLORS);
        EXPECT_EQ(c.layers, Added().size()) << c.colors;
        for (CDrawObject* layer : Added())
            view.RemoveObject(layer);
    }

    // A 1 x 1 bitmap has no colour of more than 9 pixels: an empty group;
    // the copies that go take nothing of the source with them.
    CDrawObject* tiny = AddBitmap(1, 1, [](int, int) { return kRed; });
    tiny->LinkId = 5;
    view.SetSelection(tiny);
    prompt.prompt.texts.clear();
    {
        Options options = Plain(4);
        options.wavelet = 1;
        options.median = 1;
        DialogAnswer answer(IDOK, options);
        Command(ID_BITMAP_SEPARATE_COLORS);
        Command(ID_BITMAP_REDUCE_COLORS);
    }
    EXPECT_EQ(2, ObjectCount());
    EXPECT_EQ(1u, prompt.prompt.texts.size());
    EXPECT_EQ(5, tiny->LinkId);

    // A shape is no bitmap (the menu items are off): nothing happens.
    CDrawObject* shape = AddRectangle(CRect(10, 10, 50, 50));
    view.SetSelection(shape);
    const int snapshots = Snapshots();
    {
        DialogAnswer answer(IDOK, Plain(4));
        CColorTraceCommands::SeparateToColors(view);
        CColorTraceCommands::ColorTrace(view);
        EXPECT_EQ(2, answer.shown);
    }
    EXPECT_EQ(3, ObjectCount());
    EXPECT_EQ(snapshots, Snapshots());
}

TEST_F(ColorTraceTest, ReduceColorsQuantisesInPlaceInOneStep)
{
    CDrawObject* ramp = AddBitmap(64, 20, [](int x, int y) { return RGB(x * 4, y * 12, 255 - x * 4); });
    view.SetSelection(ramp);
    const int snapshots = Snapshots();
    {
        Options options = Plain(4);
        options.wavelet = 1;
        DialogAnswer answer(IDOK, options);
        Command(ID_BITMAP_REDUCE_COLORS);
        EXPECT_EQ(1, answer.fidelityDisabled);
    }
    std::set<COLORREF> colours;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 64; ++x)
            colours.insert(ColorOf(PixelOf(ramp->Image, x, y)));
    EXPECT_LE(colours.size(), 4u);
    EXPECT_GE(colours.size(), 2u);
    EXPECT_EQ(ramp, view.m_activeObject);
    EXPECT_EQ(snapshots + 1, Snapshots());
    EXPECT_EQ(2, ObjectCount());
}

TEST_F(ColorTraceTest, ColorTraceStackedShapesAndBlackOnTop)
{
    const CRect source = bitmap->GetInnerRect();
    {
        DialogAnswer answer(IDOK, Plain(3, 1));
        Command(ID_BITMAP_COLOR_TRACE);
    }
    std::vector<CDrawObject*> shapes = Added();
    ASSERT_EQ(3u, shapes.size());
    for (CDrawObject* shape : shapes)
        EXPECT_FALSE(shape->IsBitmap());
    EXPECT_EQ(kRed, shapes[0]->GetFillColor());
    EXPECT_EQ(kBlue, shapes[2]->GetFillColor());
    // The first shape lies under everything; the last covers only its own part.
    const CRect first = shapes[0]->GetInnerRect();
    const CRect last = shapes[2]->GetInnerRect();
    EXPECT_NEAR(source.Width(), first.Width(), 4);
    EXPECT_NEAR(source.Height(), first.Height(), 4);
    EXPECT_NEAR(source.Width() / 2, last.Width(), 4);
    EXPECT_NEAR(source.Height() * 16 / 40, last.Height(), 4);
    ASSERT_EQ(1u, prompt.prompt.texts.size());
    EXPECT_EQ(CString(L"A new vector group was created on top of the original image."), prompt.prompt.texts[0]);
    for (CDrawObject* shape : shapes)
        view.RemoveObject(shape);

    // A black outline covering most of the picture still ends on top.
    CDrawObject* cartoon = AddBitmap(50, 50, [](int x, int y) { return x < 35 || y < 10 ? kBlack : kYellow; });
    view.SetSelection(cartoon);
    {
        DialogAnswer answer(IDOK, Plain(2, 0, 1));
        Command(ID_BITMAP_COLOR_TRACE);
    }
    shapes.clear();
    for (CDrawObject* shape : Added())
        if (shape != cartoon)
            shapes.push_back(shape);
    ASSERT_EQ(2u, shapes.size());
    EXPECT_EQ(kYellow, shapes[0]->GetFillColor());
    EXPECT_EQ(kBlack, shapes[1]->GetFillColor());
}

TEST_F(ColorTraceTest, TheDialogAnswersOkAndCancel)
{
    CColorTraceCommands::SaveOptions(Plain(3));
    for (const int button : {IDCANCEL, IDOK}) {
        RunWithModalStep([&] { Command(ID_BITMAP_SEPARATE_COLORS); },
                         [button] { ::PostMessageW(::GetActiveWindow(), WM_COMMAND, button, 0); });
    }
    EXPECT_EQ(3u, Added().size());
}

} // namespace

namespace {

// The process's committed private bytes (PagefileUsage, which Wine also
// fills) beyond what the undo lists hold.
long long UncountedPrivateBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    ::K32GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
    return static_cast<long long>(counters.PagefileUsage) - static_cast<long long>(CUndoMemory::TotalBytes());
}

} // namespace

// Separating a picture again and again keeps nothing once its layers are
// gone but what the undo history counts (every snapshot after a large one
// once kept the large one's memory).
TEST_F(ColorTraceTest, RepeatedSeparationsKeepNoMemory)
{
    view.RemoveObject(bitmap);
    bitmap = AddBitmap(500, 400, [](int x, int y) { return RGB(x / 63 * 30, y / 50 * 30, (x + y) % 7 * 30); });
    long long settled = 0;
    long long most = 0;
    for (int round = 0; round < 8; ++round) {
        view.SetSelection(bitmap);
        {
            DialogAnswer answer(IDOK, Plain(8));
            Command(ID_BITMAP_SEPARATE_COLORS);
        }
        for (CDrawObject* layer : Added())
            view.RemoveObject(layer);
        document.SaveUndoState(kUndoObjects);
        // The first rounds fill the heap and the undo list.
        if (round == 2)
            settled = UncountedPrivateBytes();
        else if (round > 2)
            most = std::max(most, UncountedPrivateBytes());
    }
    EXPECT_LT(most - settled, 8ll << 20);
}
