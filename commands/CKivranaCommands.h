#pragma once

class CZelkoraView;

// The effect browser's two canvas commands: Bitmap > Kivrana runs an effect
// on the active object's own bitmap; Polynome > Shape Kivrana runs a shape
// effect on the rendered shape and traces the result back into its outline.
class CKivranaCommands
{
public:
    static void BitmapKivrana(CZelkoraView& view);
    static void ShapeKivrana(CZelkoraView& view);
};
