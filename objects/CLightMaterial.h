#pragma once
#include "platform/classlib/classlib.h"

#include "objects/CLightItem.h"

// The surface material of a drawable object and the lights that shade it.
// The material owns its lights; the height plane is borrowed for one render.
//
// Record (little-endian, inside the object record):
//   double depth (values below 1 read as 1), double viewerHeight,
//   doubles ambient, diffuse, specular, shininess, int materialColor,
//   int specularColor, int colorSource, int light count, count x 80-byte
//   light records, int end mark (-1 written, ignored when read).
// A negative light count is refused with the archive's exception.
class CLightMaterial
{
public:
    CLightMaterial();
    ~CLightMaterial();

    void RemoveLights();
    // Takes ownership of the light.
    void AddLight(CLightItem* light);
    int GetLightCount() const { return static_cast<int>(m_lights.GetSize()); }
    CLightItem* GetLight(int index) const;

    void Copy(const CLightMaterial& source);
    bool IsEqual(const CLightMaterial* other) const;
    void Serialize(CArchive& ar);

    // Borrows a top-down height plane for the next shading; null for a flat surface.
    void SetHeightPlane(const BYTE* plane, int width, int height);
    // Phong shading of 32-bit bottom-up pixels (alpha kept) by the lights,
    // with normals from the height plane at relief depth `depth` (the
    // render scale; the stored depth is not used). Refreshes each light's
    // cosCone and raises an elevation below 0.1 to 0.1.
    void Shade(BYTE* bits, int width, int height, double depth);

    double m_depth;
    double m_viewerHeight;
    double m_ambient;
    double m_diffuse;
    double m_specular;
    double m_shininess;
    CTypedPtrArray<CPtrArray, CLightItem*> m_lights;
    COLORREF m_materialColor;
    COLORREF m_specularColor;
    int m_colorSource; // 0: each pixel's own colour is the base; else m_materialColor
    const BYTE* m_heightPlane;
    int m_planeWidth;
    int m_planeHeight;

private:
    CLightMaterial(const CLightMaterial&) = delete;
    CLightMaterial& operator=(const CLightMaterial&) = delete;
};
