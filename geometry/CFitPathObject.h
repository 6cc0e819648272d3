#pragma once
#include <memory>

class C2DBox;
class CCanvasTarget;
class CPolynome;

// What the Fit Object to Path dialog needs of the objects it lays out: their
// box and path, whether they are plain path objects, turning the guide into
// one, copies of the source, and showing the fitted preview on the canvas.
// The drawable objects provide it, so that path geometry needs nothing of
// them; every object one dialog sees is of the same kind.
class CFitPathObject
{
public:
    virtual ~CFitPathObject() = default;

    virtual C2DBox& GetBox() = 0;
    virtual CPolynome& GetPath() = 0;
    // A path object that is not a text path.
    virtual bool IsPlainPath() const = 0;
    // A text path gives up its text, then the object becomes a path object.
    virtual void MakePlainPath() = 0;
    // A new empty object of the same kind.
    virtual std::unique_ptr<CFitPathObject> NewObject() const = 0;
    // Takes every field of the other object.
    virtual void CopyFrom(const CFitPathObject& other) = 0;
    // Renders at the outer size of the box and lets the view draw it.
    virtual void ShowOn(CCanvasTarget& view) = 0;
};
