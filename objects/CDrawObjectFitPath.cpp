/*
 * Gives path-fitting code access to a drawable object's box and path by reference, so edits land
 * in the object itself, whether that object was passed in or is owned here.
 */
#include "objects/CDrawObjectFitPath.h"

#include "geometry/CCanvasTarget.h"
#include "objects/CDrawObject.h"

CDrawObjectFitPath::CDrawObjectFitPath(CDrawObject& object) : m_object(&object) {}

// m_owned is declared before m_object, so the new object exists by the time its address is taken.
CDrawObjectFitPath::CDrawObjectFitPath() : m_owned(std::make_unique<CDrawObject>()), m_object(m_owned.get()) {}

CDrawObjectFitPath::~CDrawObjectFitPath() = default;

C2DBox& CDrawObjectFitPath::GetBox()
{
    return m_object->Box;
}

CPolynome& CDrawObjectFitPath::GetPath()
{
    return m_object->Path;
}

bool CDrawObjectFitPath::IsPlainPath() const
{
    return m_object->IsPolynome() && !m_object->IsTextPath();
}

void CDrawObjectFitPath::MakePlainPath()
{
    if (m_object->IsTextPath())
        m_object->DetachText(FALSE);
    m_object->ConvertBezierToPolynome(FALSE);
}

std::unique_ptr<CFitPathObject> CDrawObjectFitPath::NewObject() const
{
    return std::unique_ptr<CFitPathObject>(new CDrawObjectFitPath);
}

void CDrawObjectFitPath::CopyFrom(const CFitPathObject& other)
{
    m_object->CopyFrom(static_cast<const CDrawObjectFitPath&>(other).Object());
}

void CDrawObjectFitPath::ShowOn(CCanvasTarget& view)
{
    const C2DBox& box = m_object->Box;
    // The size does not change; the call is made for the render it ends with, which the preview
    // then draws.
    m_object->SetSize(box.m_widthInt + box.m_border2, box.m_heightInt + box.m_border2);
    view.DrawPreviewObject(m_object);
}
