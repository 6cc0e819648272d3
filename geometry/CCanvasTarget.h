#pragma once
#include <windows.h>

#include "platform/classlib/CString.h"

class CDrawObject;

// What the Fit Object to Path and Character Map dialogs do on the canvas:
// draw a preview object over it and put a chosen glyph on it. The canvas
// view implements it, so that path geometry needs nothing of the view.
class CCanvasTarget
{
public:
    virtual ~CCanvasTarget() = default;
    virtual void DrawPreviewObject(CDrawObject* object) = 0;
    virtual BOOL InsertGlyph(const LOGFONTW& font, const CString& text) = 0;
};
