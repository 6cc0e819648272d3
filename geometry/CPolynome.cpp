/*
 * Keeps the path as an array of heap-allocated items that it owns, and handles building, deep
 * copying, comparing, saving and loading them. Copying into a path, loading, clearing and
 * destruction all free the old items through DeleteItems, so a pointer got from GetItem is dead
 * after any of these. The envelope travels with the items in copies, comparisons and archives,
 * while the draw extent and the change flag do not.
 */
#include "geometry/CPolynome.h"

CPolynome::CPolynome() : m_strokeOnly(0), m_drawExtent(1000), m_strokeWidth(2), m_hasEnvelope(0), m_geometryChanged(0)
{
    // Brush strokes set it before use; keep it defined all the same.
    m_lastStrokeAngle = 0;
    ResetEnvelope();
}

CPolynome::~CPolynome()
{
    DeleteItems();
}

void CPolynome::DeleteItems()
{
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        delete m_items.GetAt(i);
    m_items.RemoveAll();
}

CPolynome* CPolynome::Copy(const CPolynome& other)
{
    // Without this test a self-copy would delete the very items it is about to read.
    if (&other == this)
        return this;
    DeleteItems();
    for (INT_PTR i = 0; i < other.m_items.GetSize(); ++i) {
        const CPolynomeItem* item = other.m_items.GetAt(i);
        m_items.Add(new CPolynomeItem(item->m_x, item->m_y, item->m_type));
    }
    m_strokeOnly = other.m_strokeOnly;
    m_hasEnvelope = other.m_hasEnvelope;
    CopyEnvelope(other);
    m_strokeWidth = other.m_strokeWidth;
    return this;
}

void CPolynome::CopyEnvelope(const CPolynome& other)
{
    for (int k = 0; k < 8; ++k)
        m_envelope[k] = other.m_envelope[k];
}

int CPolynome::IsEqual(const CPolynome* other) const
{
    if (other == nullptr)
        return 0;
    if (m_strokeOnly != other->m_strokeOnly || m_hasEnvelope != other->m_hasEnvelope)
        return 0;
    // Plain == so that a NaN on either side counts as a difference.
    for (int k = 0; k < 8; ++k)
        if (!(m_envelope[k].x == other->m_envelope[k].x))
            return 0;
    for (int k = 0; k < 8; ++k)
        if (!(m_envelope[k].y == other->m_envelope[k].y))
            return 0;
    if (m_strokeWidth != other->m_strokeWidth)
        return 0;
    if (m_items.GetSize() != other->m_items.GetSize())
        return 0;
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        if (!m_items.GetAt(i)->IsEqual(other->m_items.GetAt(i)))
            return 0;
    return 1;
}

void CPolynome::AddItem(double x, double y, int type)
{
    m_items.Add(new CPolynomeItem(x, y, static_cast<BYTE>(type)));
}

void CPolynome::RemoveAll()
{
    DeleteItems();
    m_drawExtent = 1000;
}

void CPolynome::SetStrokeWidth(int width)
{
    m_strokeWidth = width > 0 ? width : 1;
}

// Reading clears the flag, so a change is reported once and a second call returns 0 until
// something sets it again.
int CPolynome::TakeGeometryChanged()
{
    const int changed = m_geometryChanged;
    m_geometryChanged = 0;
    return changed;
}

void CPolynome::ResetEnvelope()
{
    // Control points at the thirds make each row a straight line with x equal to t, for instance x
    // = 0.5 at t = 0.5, so this envelope describes no deformation.
    const double third = 1.0 / 3.0;
    const double twoThirds = 2.0 / 3.0;
    const CEnvelopePoint neutral[8] = {
        {0, 0}, {third, 0}, {twoThirds, 0}, {1, 0}, {0, 1}, {third, 1}, {twoThirds, 1}, {1, 1},
    };
    for (int k = 0; k < 8; ++k)
        m_envelope[k] = neutral[k];
    m_hasEnvelope = 0;
}

void CPolynome::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_items.GetSize());
        for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
            m_items.GetAt(i)->Serialize(ar);
        for (int k = 0; k < 8; ++k)
            ar << m_envelope[k].x << m_envelope[k].y;
        // The closing -1 is part of the stored layout: loading has to consume it too, or whatever
        // follows in the archive would be read one integer early.
        ar << m_hasEnvelope << m_strokeOnly << m_strokeWidth << -1;
    } else {
        DeleteItems();
        int count = 0;
        ar >> count;
        // A damaged negative count reads as a huge one; the archive then
        // fails at the end of the data with the items read so far kept.
        const DWORD n = static_cast<DWORD>(count);
        for (DWORD i = 0; i < n; ++i) {
            CPolynomeItem* item = new CPolynomeItem;
            // The array does not own the item until Add, so a failed read must free it here before
            // the exception goes on.
            try {
                item->Serialize(ar);
            } catch (...) {
                delete item;
                throw;
            }
            m_items.Add(item);
        }
        for (int k = 0; k < 8; ++k)
            ar >> m_envelope[k].x >> m_envelope[k].y;
        int endMarker = 0;
        ar >> m_hasEnvelope >> m_strokeOnly >> m_strokeWidth >> endMarker;
    }
}
