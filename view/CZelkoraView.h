#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"
#include "platform/classlib/CView.h"

class CDrawObject;

// The canvas view, for now only with what the path dialogs call: drawing a
// preview object over the canvas and inserting a glyph; the rest comes with
// the canvas view. Until the document exists the view keeps the canvas's
// objects (owned, bottom of the z-order first) and its size itself.
class CZelkoraView : public CView
{
    DECLARE_DYNCREATE(CZelkoraView)
public:
    CZelkoraView();
    ~CZelkoraView() override;

    // Repaints the view at once, then draws the object over the canvas.
    void DrawPreviewObject(CDrawObject* object);
    // A text object of one glyph at size 160, centred on the canvas and
    // turned into a plain path object named "Glyph". FALSE when no text
    // object can be made of it; nothing is added then.
    BOOL InsertGlyph(const LOGFONTW& font, const CString& text);

    CTypedPtrList<CObList, CDrawObject*> m_objects;
    int m_canvasWidth;
    int m_canvasHeight;
    COLORREF m_background;
    bool m_lensesOff;

protected:
    void OnDraw(CDC* pDC) override;

private:
    // A new object at the top, below a lens flare that stays topmost.
    CDrawObject* InsertNewObject();
};
