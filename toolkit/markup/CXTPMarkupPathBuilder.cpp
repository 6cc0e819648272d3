#include "toolkit/markup/CXTPMarkupPathBuilder.h"

#include "toolkit/markup/CXTPMarkupPathData.h"

void CXTPMarkupPathBuilder::Append(float x, float y, BYTE bType)
{
    m_arrPoints.Add(MARKUP_POINTF{x, y});
    m_arrTypes.Add(bType);
}

void CXTPMarkupPathBuilder::MoveTo(float x, float y)
{
    Append(x, y, 0);
}

void CXTPMarkupPathBuilder::LineTo(float x, float y)
{
    Append(x, y, 1);
}

void CXTPMarkupPathBuilder::CornerCurveTo(float xCorner, float yCorner, float xEnd, float yEnd)
{
    Append(xCorner, yCorner, 3);
    Append(xEnd, yEnd, 3);
    Append(xEnd, yEnd, 3);
}

void CXTPMarkupPathBuilder::CubicTo(MARKUP_POINTF ptControl1, MARKUP_POINTF ptControl2, MARKUP_POINTF ptEnd)
{
    Append(ptControl1.x, ptControl1.y, 3);
    Append(ptControl2.x, ptControl2.y, 3);
    Append(ptEnd.x, ptEnd.y, 3);
}

void CXTPMarkupPathBuilder::Close()
{
    const INT_PTR nLast = m_arrTypes.GetSize() - 1;
    if (nLast >= 0)
        m_arrTypes[nLast] = static_cast<BYTE>(m_arrTypes[nLast] | 0x80);
}

CXTPMarkupPathData* CXTPMarkupPathBuilder::CreatePathData() const
{
    return new CXTPMarkupPathData(m_arrPoints.GetData(), m_arrTypes.GetData(), GetCount());
}
