#pragma once
#include <functional>

#include "platform/classlib/classlib.h"

class CDrawObject;
class CIncreasePolynomeDlg;
class CZelkoraView;

// The boolean and path commands of the canvas view: combining objects into
// one path with part modes and taking it apart again, splitting, opening and
// closing paths, and the commands that rebuild a shape by rendering it and
// tracing the picture back into a path (Simplify, Inflate, Shrink, Combine
// and Simplify, Cut with Top Object).
class CBooleanCommands
{
public:
    // Part modes stored by the boolean commands.
    enum PartMode { PartXor = 2, PartUnion = 3, PartIntersect = 4, PartSubtract = 5 };

    // The selection merged into its first object in selection order, each
    // further object a part with the mode.
    static void CombineSelection(CZelkoraView& view, int mode);
    // The active object's combine mode (0 exclusive-or, 1 union, 2 per part).
    static void SetCombineMode(CZelkoraView& view, int mode);
    static void CreateSingleShape(CZelkoraView& view);
    static void Uncombine(CZelkoraView& view);
    static void SeparatePolynome(CZelkoraView& view);
    static void BreakApart(CZelkoraView& view);
    static void BreakAtNode(CZelkoraView& view);
    static void BreakPath(CZelkoraView& view);
    static void ClosePath(CZelkoraView& view);
    static void Simplify(CZelkoraView& view);
    static void Inflate(CZelkoraView& view);
    static void Shrink(CZelkoraView& view);
    static void CombineAndSimplify(CZelkoraView& view);
    static void CutWithTopObject(CZelkoraView& view);
    static void IncreasePolyCount(CZelkoraView& view);

    // A bitmap object traced into a path: by its alpha when that has
    // contrast or its brightness has none, else by brightness. Any other
    // object is left alone (TRUE).
    static BOOL TraceBitmapObject(CDrawObject* object);
    // One object rendered as it looks and traced back into a path.
    static void SimplifyObject(CZelkoraView& view, CDrawObject* object);
    // One object rendered as a plain shape, grown or shrunk by a pixel and
    // traced back.
    static void InflateObject(CZelkoraView& view, CDrawObject* object);
    static void ShrinkObject(CZelkoraView& view, CDrawObject* object);

    // Runs the Increase Curves dialog modally; tests answer it here.
    static inline std::function<INT_PTR(CIncreasePolynomeDlg&)> s_increaseDialogSeam;

private:
    // Uncombine and Separate: one new object per piece the keeper leaves.
    static void SplitIntoObjects(CZelkoraView& view, int count, BOOL (*keep)(CDrawObject&, int));
    static void GrowOrShrink(CZelkoraView& view, CDrawObject* object, bool grow);
    static void ForSelectionElseActive(CZelkoraView& view, void (*operation)(CZelkoraView&, CDrawObject*));
};
