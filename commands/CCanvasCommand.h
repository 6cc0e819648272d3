#pragma once
#include <optional>
#include <vector>

#include "platform/classlib/CWaitCursor.h"
#include "platform/classlib/classlib.h"

class CDrawObject;
class CZelkoraDoc;
class CZelkoraView;

// The steps every object command of the canvas view follows: it finds its
// operands, collects what to repaint before and after the change, re-applies
// the animation groups, takes the undo checkpoint after the change and tells
// the window. One lives for the run of one command.
class CCanvasCommand
{
public:
    explicit CCanvasCommand(CZelkoraView& view);
    CCanvasCommand(const CCanvasCommand&) = delete;
    CCanvasCommand& operator=(const CCanvasCommand&) = delete;

    CZelkoraView& View() const { return m_view; }
    // Null when the view has no document: the command then does nothing.
    CZelkoraDoc* Document() const;

    // The active object alone, or else the multi-selection (see below);
    // empty when there is neither.
    std::vector<CDrawObject*> Operands();
    // The multi-selection's objects that are in the document, back to front
    // (document order, not the order they were picked in). A command that
    // walks them shows the wait cursor until it ends.
    std::vector<CDrawObject*> SelectionInDocumentOrder();
    // The other way round, for the commands that prefer the multi-selection:
    // it, or else the active object alone.
    std::vector<CDrawObject*> SelectionElseActive();

    // Adds an object's repaint rectangle (with its drop shadow) to the area
    // to repaint: once before the change and once after it.
    void AddRepaint(const CDrawObject* object);
    const CRect& GetRepaintArea() const { return m_area; }

    // Re-applies the animation-group objects unless lenses are off.
    void RefreshAnimationGroups();
    // The snapshot of the state after the change: objects and animation in
    // an animation document, else objects only.
    void Checkpoint();
    // The collected area, inflated by 4 (the view grows it by the lenses).
    void RepaintArea();
    // The whole view, its cached composite rebuilt.
    void RepaintAll();
    // Status pane 0.
    static void ShowStatus(LPCTSTR text);

private:
    CZelkoraView& m_view;
    CRect m_area{0, 0, 0, 0};
    std::optional<CWaitCursor> m_wait;
};
