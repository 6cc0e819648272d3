#pragma once
#include <memory>
#include <vector>

#include "platform/classlib/classlib.h"

class CDIBSection;
class CDrawObject;
class CZelkoraDoc;
class CZelkoraView;

// The clipboard commands of the canvas view: Copy and its bitmap, 32-bit,
// PNG, file-drop and Illustrator forms, Paste and its bitmap, attributes and
// inside forms, Cut (which does nothing), Duplicate and Select All.
//
// The program's own object form on the clipboard ("RUZOVODODE") is a
// class-library archive with no framing of its own: a 32-bit count, then
// that many object records exactly as the object writes itself (flags 0),
// back to front.
class CClipboardCommands
{
public:
    static void Copy(CZelkoraView& view);
    static void CopyAsBitmap(CZelkoraView& view);
    static void CopyDib32(CZelkoraView& view);
    static void CopyPng32(CZelkoraView& view);
    static void CopyFileHandle(CZelkoraView& view);
    static void CopyVector(CZelkoraView& view);
    static void Paste(CZelkoraView& view);
    static void PasteAsBitmap(CZelkoraView& view);
    static void PasteAttributes(CZelkoraView& view);
    static void PasteInside(CZelkoraView& view);
    static void Duplicate(CZelkoraView& view);
    static void SelectAll(CZelkoraView& view);

    // The selection written as "clipboard.png" in the per-user Clipboard
    // folder; its path, or empty without an active object or a selection.
    static CString SaveSelectionPNG(CZelkoraView& view);
    // The active object first, then the selected objects in document order.
    static std::vector<CDrawObject*> SelectionList(CZelkoraView& view);

    // The object form of a list of objects in a new shareable block; null
    // when memory runs out.
    static HGLOBAL WriteObjectBlock(const std::vector<CDrawObject*>& objects);
    // The CF_TEXT block of a swatch label ("#SW#RGB( 12, 34, 56 )" gives
    // "RGB(12,34,56)"), null for any other object.
    static HGLOBAL SwatchTextBlock(const CDrawObject& object);
    // A 32-bit bitmap composed over an opaque colour: top-down R, G, B,
    // each channel truncated.
    static std::vector<BYTE> ComposeOver(const CDIBSection& bitmap, COLORREF canvas);
    // The size a pasted bitmap takes in an animation canvas: its own, made
    // smaller to fit with its aspect kept, never larger.
    static CSize FitIntoCanvas(int width, int height, int canvasWidth, int canvasHeight);

private:
    // A document that shows a captured image copies that image.
    static void CopyCapture(CZelkoraView& view);
    // The selection list rendered at its own bounds; empty without one.
    static bool RenderSelection(CZelkoraView& view, CDIBSection& bitmap);
    // The object-form records on the clipboard read as objects outside the
    // document; the clipboard must be open.
    static std::vector<std::unique_ptr<CDrawObject>> ReadClipboardTemporaries(CZelkoraView& view);
    static void PasteObjects(CZelkoraView& view, HGLOBAL data);
    static void PastePng(CZelkoraView& view, HGLOBAL data);
    static void PasteDib(CZelkoraView& view, HGLOBAL data);
};
