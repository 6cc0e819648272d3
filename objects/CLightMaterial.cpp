/*
 * Holds a material's surface values and a list of heap-allocated lights that it deletes itself.
 * Copying, loading and destruction all empty the list through the same routine, after which
 * pointers obtained from GetLight are no longer valid. Copying clones the lights, so two materials
 * share none. The borrowed height plane takes no part in copying, comparing or storing.
 */
#include "objects/CLightMaterial.h"

#include <memory>

CLightMaterial::CLightMaterial()
    : m_depth(1.0), m_viewerHeight(10000.0), m_ambient(0.5), m_diffuse(0.8), m_specular(0.9), m_shininess(3.0),
      m_materialColor(0xFFFFFF), m_specularColor(0xFFFFFF), m_colorSource(0), m_heightPlane(nullptr), m_planeWidth(0),
      m_planeHeight(0)
{}

CLightMaterial::~CLightMaterial()
{
    RemoveLights();
}

void CLightMaterial::RemoveLights()
{
    for (INT_PTR i = 0; i < m_lights.GetSize(); ++i)
        delete m_lights.GetAt(i);
    // Dropping the pointers after the deletes keeps a later call, such as the destructor's, from
    // deleting them again.
    m_lights.RemoveAll();
}

void CLightMaterial::AddLight(CLightItem* light)
{
    m_lights.Add(light);
}

CLightItem* CLightMaterial::GetLight(int index) const
{
    if (index < 0 || index >= GetLightCount())
        return nullptr;
    return m_lights.GetAt(index);
}

void CLightMaterial::Copy(const CLightMaterial& source)
{
    // Copying onto itself would delete the lights before they could be cloned.
    if (&source == this)
        return;
    m_depth = source.m_depth;
    m_viewerHeight = source.m_viewerHeight;
    m_ambient = source.m_ambient;
    m_diffuse = source.m_diffuse;
    m_specular = source.m_specular;
    m_shininess = source.m_shininess;
    m_materialColor = source.m_materialColor;
    m_specularColor = source.m_specularColor;
    m_colorSource = source.m_colorSource;
    RemoveLights();
    for (INT_PTR i = 0; i < source.m_lights.GetSize(); ++i) {
        const CLightItem* light = source.m_lights.GetAt(i);
        // Null entries are dropped, so the copy can hold fewer lights than its source.
        if (light != nullptr)
            m_lights.Add(new CLightItem(*light));
    }
}

bool CLightMaterial::IsEqual(const CLightMaterial* other) const
{
    if (other == nullptr)
        return false;
    if (m_materialColor != other->m_materialColor || m_specularColor != other->m_specularColor ||
        m_colorSource != other->m_colorSource || m_depth != other->m_depth || m_viewerHeight != other->m_viewerHeight ||
        m_ambient != other->m_ambient || m_diffuse != other->m_diffuse || m_specular != other->m_specular ||
        m_shininess != other->m_shininess)
        return false;
    // Lights are matched by position: the same lights in another order make the materials unequal.
    if (m_lights.GetSize() != other->m_lights.GetSize())
        return false;
    for (INT_PTR i = 0; i < m_lights.GetSize(); ++i) {
        const CLightItem* a = m_lights.GetAt(i);
        const CLightItem* b = other->m_lights.GetAt(i);
        // Two null entries match; a null entry and a light do not.
        if (a == nullptr || b == nullptr) {
            if (a != b)
                return false;
            continue;
        }
        if (!a->IsEqual(*b))
            return false;
    }
    return true;
}

void CLightMaterial::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_depth << m_viewerHeight << m_ambient << m_diffuse << m_specular << m_shininess;
        ar << static_cast<int>(m_materialColor) << static_cast<int>(m_specularColor) << m_colorSource;
        ar << static_cast<int>(m_lights.GetSize());
        for (INT_PTR i = 0; i < m_lights.GetSize(); ++i) {
            CLightItem* light = m_lights.GetAt(i);
            // A null entry is written as a default light, so the number of records still equals
            // the count written before them.
            CLightItem blank;
            (light != nullptr ? light : &blank)->Serialize(ar);
        }
        ar << -1;
        return;
    }
    ar >> m_depth;
    if (m_depth < 1)
        m_depth = 1;
    ar >> m_viewerHeight >> m_ambient >> m_diffuse >> m_specular >> m_shininess;
    int materialColor = 0, specularColor = 0;
    ar >> materialColor >> specularColor >> m_colorSource;
    m_materialColor = static_cast<COLORREF>(materialColor);
    m_specularColor = static_cast<COLORREF>(specularColor);
    RemoveLights();
    int count = 0;
    ar >> count;
    // Refused before any light is read, but by now the surface values are replaced and the former
    // lights are gone.
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    for (int i = 0; i < count; ++i) {
        // The holder frees this light if reading it raises an exception; lights read before it
        // stay in the list.
        auto light = std::make_unique<CLightItem>();
        light->Serialize(ar);
        m_lights.Add(light.release());
    }
    int endMark = 0;
    // Read only to leave the archive just past this record.
    ar >> endMark;
}
