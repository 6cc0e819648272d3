/*
 * Reduces the active bitmap object's colours, either in place or as a group of new objects with
 * one per palette colour. A menu command loads the stored options, lets the dialog edit and store
 * them, and then runs the work. The in-place run quantises the object's own Image once. The
 * separation copies WorkImage, quantises the copy twice, orders the palette by use and builds its
 * objects from that same copy. Palette and pixels must stay in step, so the copy is not changed
 * once the palette has been taken.
 */
#include "commands/CColorTraceCommands.h"

#include <algorithm>
#include <memory>

#include "commands/CArrangeCommands.h"
#include "commands/CCanvasCommand.h"
#include "controls/CWorkProgress.h"
#include "core/CSettings.h"
#include "core/CUserPrompt.h"
#include "document/CZelkoraDoc.h"
#include "geometry/CNumColorsDlg.h"
#include "imaging/COctreeQuantizer.h"
#include "imaging/CQuickBitmapUni.h"
#include "imaging/CWuQuantizer.h"
#include "objects/CDrawObject.h"
#include "platform/imagelib/ImgSource.h"
#include "view/CZelkoraView.h"

namespace {

const wchar_t kSection[] = L"Settings";

// Ties a setting's stored name to the Options field it fills, so loading and saving walk the same
// table. A new option needs a row here, or it starts from its default at each load.
struct OptionKey
{
    const wchar_t* name;
    int CColorTraceCommands::Options::*field;
};

const OptionKey kOptionKeys[] = {
    {L"NumColors", &CColorTraceCommands::Options::colors},
    {L"VCTypeOfVect", &CColorTraceCommands::Options::stacked},
    {L"VCWavelet", &CColorTraceCommands::Options::wavelet},
    {L"VCWaveletWindow", &CColorTraceCommands::Options::waveletWindow},
    {L"VCMedian", &CColorTraceCommands::Options::median},
    {L"VCFidelity100", &CColorTraceCommands::Options::fidelity100},
    {L"VCBlackOutline", &CColorTraceCommands::Options::blackOnTop},
};

// Fewer than two colours would leave nothing to tell apart.
int ColorCount(int colors)
{
    return std::max(colors, 2);
}

// Below this on each of R, G and B a colour counts as an outline black.
const int kNearBlack = 46;

// All three channels must be strictly below the limit: RGB(45, 45, 45) passes, RGB(0, 0, 46) does
// not.
bool IsNearBlack(COLORREF color)
{
    return GetRValue(color) < kNearBlack && GetGValue(color) < kNearBlack && GetBValue(color) < kNearBlack;
}

} // namespace

// ------------------------------------------------------------ options

CColorTraceCommands::Options CColorTraceCommands::LoadOptions()
{
    Options options;
    // Each field starts at its Options default, which is handed to GetInt as the value to fall
    // back on.
    for (const OptionKey& key : kOptionKeys)
        options.*key.field = CSettings::GetInt(kSection, key.name, options.*key.field);
    options.colors = ColorCount(options.colors);
    return options;
}

void CColorTraceCommands::SaveOptions(const Options& options)
{
    Options stored = options;
    stored.colors = ColorCount(stored.colors);
    for (const OptionKey& key : kOptionKeys)
        CSettings::WriteInt(kSection, key.name, stored.*key.field);
}

// Fills the dialog from the options and copies its fields back only on OK, so Cancel leaves both
// the caller's options and the stored settings as they were. On OK the settings are stored before
// any work starts, and so are kept even when the run then finds nothing to work on.
bool CColorTraceCommands::AskOptions(CZelkoraView& view, Options& options, bool usesFidelity)
{
    CNumColorsDlg dialog(&view);
    dialog.m_colors = static_cast<UINT>(options.colors);
    dialog.m_layerMode = options.stacked;
    dialog.m_noiseFilter = options.wavelet;
    dialog.m_noiseWindow = options.waveletWindow;
    dialog.m_despeckle = options.median;
    dialog.m_fidelity = options.fidelity100;
    dialog.m_blackOnTop = options.blackOnTop;
    // The sense is turned round here: only the vector trace uses the fidelity, so the other two
    // commands pass false and this becomes 1.
    dialog.m_fidelityDisabled = usesFidelity ? 0 : 1;
    const INT_PTR answer = s_dialogSeam ? s_dialogSeam(dialog) : dialog.DoModal();
    if (answer != IDOK)
        return false;
    // The box takes any whole number; a huge one is no colour count either.
    options.colors = ColorCount(static_cast<int>(std::min<UINT>(dialog.m_colors, 0x7FFFFFFF)));
    options.stacked = dialog.m_layerMode;
    options.wavelet = dialog.m_noiseFilter;
    options.waveletWindow = dialog.m_noiseWindow;
    options.median = dialog.m_despeckle;
    options.fidelity100 = dialog.m_fidelity;
    options.blackOnTop = dialog.m_blackOnTop;
    SaveOptions(options);
    return true;
}

// ------------------------------------------------------------ commands

void CColorTraceCommands::ReduceColors(CZelkoraView& view)
{
    Options options = LoadOptions();
    if (AskOptions(view, options, false))
        RunReduce(view, options);
}

void CColorTraceCommands::ColorTrace(CZelkoraView& view)
{
    Options options = LoadOptions();
    if (AskOptions(view, options, true))
        RunSeparation(view, options, Output::Vectors);
}

void CColorTraceCommands::SeparateToColors(CZelkoraView& view)
{
    Options options = LoadOptions();
    if (AskOptions(view, options, false))
        RunSeparation(view, options, Output::Layers);
}

// Works on the active object itself and makes no new one. An object with an empty Image skips the
// filter and the quantiser but is still rendered, selected and recorded.
void CColorTraceCommands::RunReduce(CZelkoraView& view, const Options& options)
{
    CDrawObject* object = view.m_activeObject;
    if (object == nullptr || view.GetDocument() == nullptr)
        return;
    object->FitBitmapToBox(FALSE);
    CDIBSection& picture = object->Image;
    if (!picture.IsEmpty()) {
        // The last argument is the bytes per pixel: 4 for this Image, 3 for the packed buffer in
        // RunSeparation.
        if (options.wavelet)
            CZelkoraView::WaveletSmooth(picture.GetBits(), picture.m_nWidth, picture.m_nHeight, options.waveletWindow,
                                        4);
        COctreeQuantizer quantizer;
        quantizer.Quantize(picture.GetBits(), picture.m_nWidth, picture.m_nHeight, ColorCount(options.colors), nullptr);
    }
    object->RenderStub(0, nullptr, 0);
    view.SetSelection(object);
    view.SaveCommandCheckpoint();
    view.RefreshObject(object);
}

// Collects the distinct colours with a weight each, then bubble-sorts them by falling weight.
// RunSeparation appends its objects in this order. With black on top, RGB(30, 30, 30) covering
// 5000 pixels weighs only 30 and so comes after a colour with 200 pixels.
std::vector<COLORREF> CColorTraceCommands::OrderPalette(const CDIBSection& image, const RGBQUAD* palette, int count,
                                                        bool blackOnTop)
{
    struct Entry
    {
        COLORREF color;
        int weight;
    };
    std::vector<Entry> entries;
    for (int i = 0; i < count; ++i) {
        const COLORREF color = RGB(palette[i].rgbRed, palette[i].rgbGreen, palette[i].rgbBlue);
        // The quantiser pads a short palette with black: one shape a colour.
        if (std::any_of(entries.begin(), entries.end(), [color](const Entry& e) { return e.color == color; }))
            continue;
        int weight = image.CountPixelsOfColor(color);
        if (blackOnTop && IsNearBlack(color))
            weight = (GetRValue(color) + GetGValue(color) + GetBValue(color)) / 3;
        entries.push_back({color, weight});
    }
    // Neighbours change places only when strictly lighter, so equal counts
    // keep the palette's order.
    for (size_t pass = 0; pass + 1 < entries.size(); ++pass)
        for (size_t i = 0; i + 1 < entries.size() - pass; ++i)
            if (entries[i].weight < entries[i + 1].weight)
                std::swap(entries[i], entries[i + 1]);
    std::vector<COLORREF> order;
    for (const Entry& entry : entries)
        order.push_back(entry.color);
    return order;
}

void CColorTraceCommands::RunSeparation(CZelkoraView& view, const Options& options, Output output)
{
    CDrawObject* source = view.m_activeObject;
    CZelkoraDoc* document = view.GetDocument();
    if (source == nullptr || document == nullptr || !source->IsBitmap())
        return;
    CWaitCursor wait;
    const int colors = ColorCount(options.colors);
    // The option is in hundredths: 200 gives 2.0, while 10 is raised to 0.2 and 500 lowered to
    // 3.0.
    const double fidelity = std::clamp(options.fidelity100 / 100.0, 0.2, 3.0);
    source->FitBitmapToBox(FALSE);
    if (source->WorkImage.IsEmpty())
        return;

    // The pre-quantisation, the palette, then one step a colour; the first
    // two touch only the copy, so the window answers while they run.
    CWorkProgress progress(2 + colors);
    CDIBSection working;
    working.CopyFrom(&source->WorkImage);
    const int width = working.m_nWidth;
    const int height = working.m_nHeight;
    progress.RunAside([&] {
        // The filters and the first quantiser take three bytes a pixel, so the copy passes through
        // this buffer and is written back at the end.
        CQuickBitmapUni rgb(3);
        rgb.SetFromBGRA(working.GetBits(), width, height);
        if (options.wavelet)
            CZelkoraView::WaveletSmooth(rgb.GetData(), width, height, options.waveletWindow, 3);
        // Despeckling belongs to tracing only; the layer output skips it even with the option on.
        // The stride of width * 3 means rows without padding.
        if (output == Output::Vectors && options.median)
            for (int pass = 0; pass < 3; ++pass)
                _is6_DespeckleImage(rgb.GetData(), width, height, 3, width * 3, 7);
        // The first pass keeps twice the wanted colours, which leaves the second one a choice when
        // it merges them: 12 asks for 24, and 200 is capped at 255.
        CWuQuantizer(width, height).Quantize(rgb.GetData(), std::min(2 * colors, 255));
        rgb.CopyToBGRA(working.GetBits(), width, height);
    });
    progress.Step();
    // After the pre-quantisation no more than 255 colours are left, so a
    // larger count asks for nothing more than a palette this long.
    const int paletteSize = std::min(colors, static_cast<int>(CWuQuantizer::kMaxColors));
    std::vector<RGBQUAD> palette(paletteSize);
    std::vector<COLORREF> order;
    progress.RunAside([&] {
        // The quantiser also rewrites the copy in the palette's colours, so it must run before
        // OrderPalette counts the pixels that match each colour.
        COctreeQuantizer().Quantize(working.GetBits(), width, height, paletteSize, palette.data());
        order = OrderPalette(working, palette.data(), paletteSize, options.blackOnTop != 0);
    });
    progress.Step();

    // The old selection goes first, because the kept layers are collected in m_multiSelection for
    // the grouping below.
    view.m_lastActiveDrawn = nullptr;
    view.ClearMultiSelection();

    // One byte a pixel, shared by all colours in the stacked modes, so what one call leaves here
    // reaches the next and the palette order matters. The cast comes before the multiplication to
    // keep a large picture from overflowing int.
    std::vector<BYTE> used(static_cast<size_t>(width) * height, 0);
    for (const COLORREF color : order) {
        CDrawObject* layer = document->AppendNewObject();
        // The source is copied first and the quantised picture put in after it, so that it
        // replaces the WorkImage that came with the source.
        layer->CopyFrom(*source);
        layer->WorkImage.CopyFrom(&working);
        BOOL kept = FALSE;
        if (output == Output::Vectors) {
            kept = options.stacked ? layer->TraceColorMaskStacked(color, used.data()) : layer->TraceColorMask(color);
            kept = kept && layer->VectorizeByBrightness(static_cast<int>(color), fidelity);
        } else {
            kept = options.stacked ? layer->IsolateColorStacked(color, used.data()) : layer->IsolateColor(color);
            layer->RenderStub(0, nullptr, 0);
        }
        if (kept) {
            view.m_multiSelection.AddTail(layer);
        } else {
            // Never shown nor selected: it only leaves the list. (Removing it
            // as the view does would also drop the source's clone link.)
            document->Objects.RemoveAt(document->Objects.Find(layer));
            // Freed only once it is out of the list, which would otherwise keep a pointer to a
            // deleted object.
            delete layer;
        }
        progress.Step();
    }
    // The total was set from the requested count. Dropped repeats or a capped palette make the
    // loop shorter, so the progress is closed here and not left to reach its end.
    progress.Close();

    CArrangeCommands::Group(view);
    // Taken after the grouping, so the new objects and their group are recorded together.
    view.SaveCommandCheckpoint();
    view.InvalidateCanvas();
    CUserPrompt::Ask(output == Output::Vectors ? L"A new vector group was created on top of the original image."
                                               : L"A new bitmap group was created on top of the original image.",
                     MB_OK | MB_ICONINFORMATION);
}
