#pragma once
#include <functional>

#include "platform/classlib/classlib.h"

class CDialog;
class CZelkoraView;

// The blueprint sketch under (or, in onion skin, over) the objects, and the
// commands that change the canvas size: trim to the objects, crop to the
// export crop rectangle, and the mat around the canvas borders.
class CBlueprintCommands
{
public:
    static void Load(CZelkoraView& view);
    static void UseBitmapObject(CZelkoraView& view);
    static void Center(CZelkoraView& view);
    static void Position(CZelkoraView& view);
    static void ToggleOnionSkin(CZelkoraView& view);
    static void ToggleShow(CZelkoraView& view);
    static void Remove(CZelkoraView& view);
    static void ConvertToObject(CZelkoraView& view);
    static void ResizeCanvas(CZelkoraView& view);

    // Trim Canvas runs in editing mode only; the padded variant everywhere.
    static void TrimCanvas(CZelkoraView& view);
    static void TrimCanvasWithPadding(CZelkoraView& view);
    static void Trim(CZelkoraView& view, int padding);
    static void CropCanvas(CZelkoraView& view);
    static void ToggleMatteBorders(CZelkoraView& view);

    // Runs the position dialog; a test answers it without a person.
    static inline std::function<INT_PTR(CDialog&)> s_dialogSeam;
};
