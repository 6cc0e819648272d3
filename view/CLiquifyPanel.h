#pragma once
#include "platform/classlib/classlib.h"

#include <functional>

class CDrawObject;
class CDIBSection;
struct LiquifyEntry;

// The liquify panel as the canvas view drives it: a window laid over the view
// while one object is liquified. The view host makes one (the effects' panel
// in the program); the view owns it from then on and deletes it as its window.
class CLiquifyPanel
{
public:
    virtual ~CLiquifyPanel() = default;

    // The panel's window, which the view lays over itself and destroys.
    virtual CWnd* GetPanelWindow() = 0;
    // The object, its work bitmap and its displacement array of width x
    // height entries (the bitmap's size); bitmapObject 1 for a bitmap object.
    virtual void SetTarget(CWnd* view, CDrawObject* object, CDIBSection* sourceBitmap, LiquifyEntry* map, int width,
                           int height, int bitmapObject) = 0;
    // What the panel's Apply, Cancel and Remove buttons ask of the view.
    virtual void SetActions(std::function<void()> apply, std::function<void()> cancel,
                            std::function<void()> remove) = 0;
    // Creates the window as a child of the view over the rectangle.
    virtual BOOL CreateOverView(CWnd* view, const RECT& rect) = 0;

    // The panel's own preview zoom: the zoom tool, actual size, a factor.
    virtual void SetPreviewZoomTool() = 0;
    virtual void ResetPreviewZoom() = 0;
    virtual void SetPreviewZoom(double factor) = 0;

    // Finishing: with a buffer the object's array takes it, without one the
    // array is left alone; both drop the working buffers.
    virtual void Finish(const LiquifyEntry* result) = 0;
    virtual void Finish() = 0;
    // Apply: the edited mesh becomes the result.
    virtual void CopyMeshToResult() = 0;
    // The array as it was when the panel opened, changed by CopyMeshToResult.
    virtual LiquifyEntry* GetResult() = 0;
    virtual CDrawObject* GetEditedObject() const = 0;

    // What the rulers follow while the panel is open: the picture's top-left
    // corner in the panel's client pixels, its size and its zoom.
    virtual CPoint GetImageOrigin() = 0;
    virtual int GetImageWidth() = 0;
    virtual int GetImageHeight() = 0;
    virtual double GetImageZoom() = 0;
};
