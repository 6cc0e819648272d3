#include "toolkit/markup/CXTPMarkupPathData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

CXTPMarkupPathData::CXTPMarkupPathData(const MARKUP_POINTF* pPoints, const BYTE* pTypes, int nCount)
{
    if (pPoints == nullptr || pTypes == nullptr || nCount <= 0)
        return;
    m_nCount = nCount;
    m_pPoints = new MARKUP_POINTF[nCount];
    m_pTypes = new BYTE[nCount];
    memcpy(m_pPoints, pPoints, sizeof(MARKUP_POINTF) * static_cast<size_t>(nCount));
    memcpy(m_pTypes, pTypes, static_cast<size_t>(nCount));
    float fLeft = pPoints[0].x;
    float fTop = pPoints[0].y;
    float fRight = fLeft;
    float fBottom = fTop;
    for (int i = 1; i < nCount; ++i) {
        fLeft = std::min(fLeft, pPoints[i].x);
        fTop = std::min(fTop, pPoints[i].y);
        fRight = std::max(fRight, pPoints[i].x);
        fBottom = std::max(fBottom, pPoints[i].y);
    }
    m_rcBounds = {static_cast<LONG>(std::floor(fLeft)), static_cast<LONG>(std::floor(fTop)),
                  static_cast<LONG>(std::ceil(fRight)), static_cast<LONG>(std::ceil(fBottom))};
}

CXTPMarkupPathData::~CXTPMarkupPathData()
{
    delete[] m_pPoints;
    delete[] m_pTypes;
}
