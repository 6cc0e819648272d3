#include "objects/CMultiGradient.h"

#include <memory>

CMultiGradient::CMultiGradient() : m_mode(1), m_opacity(1.0), m_flag(0)
{
}

CMultiGradient::~CMultiGradient()
{
    RemoveAll();
}

void CMultiGradient::RemoveAll()
{
    for (INT_PTR i = 0; i < m_points.GetSize(); ++i)
        delete m_points.GetAt(i);
    m_points.RemoveAll();
}

void CMultiGradient::AddPoint(CMultiGradientItem* point)
{
    m_points.Add(point);
}

CMultiGradientItem* CMultiGradient::GetPoint(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_points.GetAt(index);
}

void CMultiGradient::Copy(const CMultiGradient& source)
{
    if (&source == this)
        return;
    RemoveAll();
    for (INT_PTR i = 0; i < source.m_points.GetSize(); ++i) {
        const CMultiGradientItem* p = source.m_points.GetAt(i);
        if (p != nullptr)
            m_points.Add(new CMultiGradientItem(p->m_x, p->m_y, p->m_red, p->m_green, p->m_blue));
    }
    m_mode = source.m_mode;
    m_flag = source.m_flag;
    m_opacity = source.m_opacity;
}

bool CMultiGradient::IsEqual(const CMultiGradient* other) const
{
    if (other == nullptr)
        return false;
    if (m_points.GetSize() != other->m_points.GetSize() || m_flag != other->m_flag || m_mode != other->m_mode ||
        m_opacity != other->m_opacity)
        return false;
    for (INT_PTR i = 0; i < m_points.GetSize(); ++i) {
        const CMultiGradientItem* a = m_points.GetAt(i);
        const CMultiGradientItem* b = other->m_points.GetAt(i);
        if (a == nullptr || b == nullptr)
            continue;
        if (!a->IsEqual(*b))
            return false;
    }
    return true;
}

void CMultiGradient::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_points.GetSize());
        for (INT_PTR i = 0; i < m_points.GetSize(); ++i) {
            CMultiGradientItem* p = m_points.GetAt(i);
            CMultiGradientItem blank;
            (p != nullptr ? p : &blank)->Serialize(ar);
        }
        ar << m_mode << m_opacity << -1;
        return;
    }
    RemoveAll();
    int count = 0;
    ar >> count;
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    for (int i = 0; i < count; ++i) {
        // Each point is read before it is kept, so a short record costs no
        // more than the points it really holds.
        auto point = std::make_unique<CMultiGradientItem>();
        point->Serialize(ar);
        m_points.Add(point.release());
    }
    int endMark = 0;
    ar >> m_mode >> m_opacity >> endMark;
}
