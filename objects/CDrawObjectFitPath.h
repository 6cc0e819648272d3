#pragma once
#include <memory>

#include "geometry/CFitPathObject.h"

class CDrawObject;

// A drawable object as the Fit Object to Path dialog sees it: the object it
// is made for, or one of its own (a new object of the same kind).
class CDrawObjectFitPath final : public CFitPathObject
{
public:
    explicit CDrawObjectFitPath(CDrawObject& object);
    ~CDrawObjectFitPath() override;

    CDrawObject& Object() const { return *m_object; }

    C2DBox& GetBox() override;
    CPolynome& GetPath() override;
    bool IsPlainPath() const override;
    void MakePlainPath() override;
    std::unique_ptr<CFitPathObject> NewObject() const override;
    // The other object is a drawable object too.
    void CopyFrom(const CFitPathObject& other) override;
    void ShowOn(CCanvasTarget& view) override;

private:
    CDrawObjectFitPath();

    std::unique_ptr<CDrawObject> m_owned;
    CDrawObject* m_object;
};
