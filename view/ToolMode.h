#pragma once

// The canvas view's tool modes. The numbers are the modes' own: tests and the
// tool commands' tables refer to them.
enum class ToolMode : int {
    Selector = 0,
    Zoom = 1,
    AddRectangle = 2,
    AddEllipse = 3,
    Inert = 4, // a click returns to the selector
    Shape = 5, // node editing
    AddRoundedRectangle = 6,
    AddPointToPath = 7,
    AddCurve = 8,
    Rotate = 9,
    AddStar = 10,
    InsertBitmap = 11,
    PaintTransparency = 12,
    TextureTransform = 13,
    Pencil = 14,
    Skew = 15,
    RubberBand = 16, // selection drag from the selector
    AddText = 17,
    ExportCrop = 18,
    ExportCropCorner = 19, // drag of an export-crop corner
    MoveSelection = 20, // drag of the multi-selection
    PickTransparentColor = 21,
    PaintOpaque = 22,
    AddArrowLine = 23,
    Locked = 24, // no command sets it; every tool refuses it
    VertGuideDrag = 25,
    HorzGuideDrag = 26,
    Lights = 27,
    Gradient = 28,
    Perspective = 29,
    AddTorus = 30,
    AddRectFrame = 31,
    AddPolyline = 32,
    AddMouseCursor = 33,
    AddSparkle = 34,
    AddLensFlare = 35,
    AddPushBack = 36,
    Liquify = 37,
    PlaceInside = 38,
    CropObject = 39,
    Squeeze = 40,
    SmoothPencil = 41,
};
