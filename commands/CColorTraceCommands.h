#pragma once
#include <functional>
#include <vector>

#include "platform/classlib/classlib.h"

class CDIBSection;
class CNumColorsDlg;
class CZelkoraView;

// Reduce Colors, Color Trace and Separate to Colors of the Bitmap menu: a
// photograph-like bitmap object quantised in place, or turned into one
// traced shape or one bitmap layer per colour, grouped above the source.
// The three share the options of the "Color Separation" dialog.
class CColorTraceCommands
{
public:
    // The dialog's settings (section "Settings").
    struct Options
    {
        int colors = 12;
        int stacked = 0;
        int wavelet = 1;
        int waveletWindow = 100;
        int median = 1;
        int fidelity100 = 200;
        int blackOnTop = 1;
    };
    enum class Output { Vectors, Layers };

    static void ReduceColors(CZelkoraView& view);
    static void ColorTrace(CZelkoraView& view);
    static void SeparateToColors(CZelkoraView& view);

    static Options LoadOptions();
    static void SaveOptions(const Options& options);
    // Shows the dialog over the options; false on Cancel. A test answers
    // the dialog here instead of a person.
    static bool AskOptions(CZelkoraView& view, Options& options, bool usesFidelity);
    static inline std::function<INT_PTR(CNumColorsDlg&)> s_dialogSeam;

    // The work after OK.
    static void RunReduce(CZelkoraView& view, const Options& options);
    static void RunSeparation(CZelkoraView& view, const Options& options, Output output);

    // The palette in stacking order, most frequent colour first (lowest);
    // with black on top, near-black colours count as their brightness and so
    // end up last. Colours repeated in the palette are kept once.
    static std::vector<COLORREF> OrderPalette(const CDIBSection& image, const RGBQUAD* palette, int count,
                                              bool blackOnTop);
};
