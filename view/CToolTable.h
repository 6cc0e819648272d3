#pragma once
#include "platform/classlib/classlib.h"
#include "view/CursorChoice.h"
#include "view/ToolMode.h"

class CDC;
class CDrawObject;
class CZelkoraView;

// One mouse message as a tool sees it: the key flags, the point in canvas
// units and the same point in client pixels.
struct ToolEvent
{
    UINT flags;
    CPoint canvas;
    CPoint client;
};

// The steps of an effect tool inside the shared press, drag and release:
// press says whether a drag starts; release gives the object whose edit is
// kept with a checkpoint, or null.
struct EffectToolHooks
{
    bool (*press)(CZelkoraView& view, CPoint point);
    void (*drag)(CZelkoraView& view, CPoint point);
    CDrawObject* (*release)(CZelkoraView& view, int handle);
};

extern const EffectToolHooks kLightsTool;
extern const EffectToolHooks kGradientTool;
extern const EffectToolHooks kPerspectiveTool;
extern const EffectToolHooks kCropObjectTool;
extern const EffectToolHooks kSqueezeTool;

// A drag-a-rectangle tool's outline feedback and the object it makes from
// the rectangle at the release.
struct ShapeToolHooks
{
    void (*feedback)(CZelkoraView& view, CDC* dc);
    void (*create)(CZelkoraView& view, const CRect& rect);
};

extern const ShapeToolHooks kZoomFrame;
extern const ShapeToolHooks kRectangleTool;
extern const ShapeToolHooks kEllipseTool;
extern const ShapeToolHooks kRoundRectTool;
extern const ShapeToolHooks kStarTool;
extern const ShapeToolHooks kTorusTool;
extern const ShapeToolHooks kRectFrameTool;

// What a family of tools does with each mouse message. A null hook leaves the
// message to the view's common steps alone.
struct ToolFamily
{
    using Hook = void (*)(CZelkoraView& view, const ToolEvent& event);

    Hook down;
    Hook move;
    Hook up;
    Hook doubleClick;
    Hook rightDown;
};

// One tool mode: its family and what the mode itself chooses.
struct ToolRow
{
    enum Trait : unsigned {
        kGesture = 1, // holds the mouse between clicks or for a whole stroke
        kDragsRectangle = 2, // the rulers mark the rectangle while it drags
        kOwnsRightButton = 4, // no context menu: the right button is the tool's
        kFrame = 8, // two gestures: the outer outline, then the hole
    };

    ToolMode mode;
    const ToolFamily* family;
    // A cursor resource id or a CursorChoice; chooseCursor decides instead
    // where the cursor follows the view's state.
    int cursor;
    int (*chooseCursor)(const CZelkoraView& view);
    UINT contextMenu; // 0: the object menu
    // The mode's handles over the active object: drawn on the caller's DC, or
    // on the view's own client DC.
    void (*handles)(CZelkoraView& view, CDC* caller, CDC* own);
    // After a release: whether status pane 1 keeps the tool's text.
    bool (*keepsStatus)(const CZelkoraView& view);
    const ShapeToolHooks* shape;
    const EffectToolHooks* effect;
    unsigned traits;

    bool Has(Trait trait) const { return (traits & trait) != 0; }
};

// The tool modes as rows, looked up by mode; a value outside the modes gets
// a row that does nothing.
struct CToolTable
{
    static const ToolRow& Get(ToolMode mode);
};
