#pragma once
#include "platform/classlib/classlib.h"

class CDrawObject;
class CZelkoraView;

// The commands that change an object's kind: vector objects and selections
// become bitmaps, outlines, texts and bitmaps become paths, a path gets an
// envelope. Each takes its undo checkpoint after the change.
class CConvertCommands
{
public:
    // Object > Convert > Convert to Bitmap: the selection into one bitmap.
    static void ConvertToBitmap(CZelkoraView& view);
    // The tool bar's Convert To Bitmap: asks whether to keep transparency;
    // No bakes the object in place with what lies behind it.
    static void AskConvertToBitmap(CZelkoraView& view);
    // The tool bar's Convert To Polynome: an outline or a text to a path.
    static void ToPolynome(CZelkoraView& view);
    // Object > Convert > Convert to Polynome: any kind, bitmaps traced.
    static void ConvertToPolynome(CZelkoraView& view);
    static void TextToPolynome(CZelkoraView& view);
    static void ConvertToEnvelope(CZelkoraView& view);
    static void Vectorize(CZelkoraView& view);

    // Whether a bitmap is traced by its alpha (else by its brightness): its
    // alpha spans more than 19 levels or its brightness 19 levels or fewer.
    static bool TracesByTransparency(const CDrawObject& bitmap);
};
