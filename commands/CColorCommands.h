#pragma once
#include <functional>

#include "platform/classlib/classlib.h"

class CColorDialog;
class CDialog;
class CDrawObject;
class CZelkoraView;

// The commands that set the colour or transparency of the selection:
// Change Color, Shift Color of Group, Adjust Transparency, the object's
// colour correction and the colour-swatch label.
class CColorCommands
{
public:
    static void ChangeColor(CZelkoraView& view);
    static void ShiftColor(CZelkoraView& view);
    static void AdjustTransparency(CZelkoraView& view);
    static void EditColorCorrection(CZelkoraView& view, CDrawObject* object);
    static void AddColorSwatch(CZelkoraView& view);

    // Seams that answer the dialogs in a test.
    static inline std::function<INT_PTR(CColorDialog&)> s_colorDialogSeam;
    static inline std::function<INT_PTR(CDialog&)> s_dialogSeam;
    // The swatch dialog: true on OK, with the colour and the screen point it chose.
    static inline std::function<bool(COLORREF& color, CPoint& screen)> s_swatchDialogSeam;
};
