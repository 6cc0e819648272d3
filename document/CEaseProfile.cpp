/*
 * Keeps an easing table and the editor's control points side by side and turns linear time into an
 * eased value. Evaluate reads the table alone; the points are just carried along by copying and
 * the archive. Whether a table exists is the on/off state, so copying or loading a profile without
 * one empties the points too.
 */
#include "document/CEaseProfile.h"

#include <cstring>

CEaseProfile::CEaseProfile() = default;

CEaseProfile::~CEaseProfile() = default;

void CEaseProfile::SetTable(const BYTE* bytes)
{
    if (!Table)
        Table = std::make_unique<BYTE[]>(kTableSize);
    std::memcpy(Table.get(), bytes, kTableSize);
}

void CEaseProfile::AddPoint(double x, double y)
{
    Points.Add(CEasePoint{x, y});
}

void CEaseProfile::GetPoint(int index, double& x, double& y) const
{
    if (index < 0 || index >= Points.GetSize())
        return;
    x = Points[index].x;
    y = Points[index].y;
}

void CEaseProfile::ClearPoints()
{
    Points.RemoveAll();
}

void CEaseProfile::Clear()
{
    ClearPoints();
    Table.reset();
}

void CEaseProfile::CopyFrom(const CEaseProfile& other)
{
    // Copying onto itself has to stop here, because ClearPoints would empty the very list that the
    // loop then reads.
    if (&other == this)
        return;
    if (!other.HasTable()) {
        Clear();
        return;
    }
    SetTable(other.Table.get());
    ClearPoints();
    for (INT_PTR i = 0; i < other.Points.GetSize(); ++i)
        Points.Add(other.Points[i]);
}

float CEaseProfile::Evaluate(double t, double start, double change) const
{
    if (!Table)
        return static_cast<float>(start);
    // The negated test also catches NaN, which becomes 0 before it can reach the cast to int.
    if (!(t > 0))
        t = 0;
    else if (t > 1)
        t = 1;
    const double x = t * 255;
    int i = static_cast<int>(x + 0.5);
    i = i < 0 ? 0 : (i > 255 ? 255 : i);
    // With t = 0.5, x is 127.5 and i is 128. If entries 128 and 129 are both 178, the table adds
    // (178 - 127) / 255 = 0.2 and the fraction is 0.7.
    const int lo = Table[i];
    // The last entry is paired with itself, so i = 255 reads nothing past the table.
    const int hi = Table[i < 255 ? i + 1 : 255];
    // x - i lies in -0.5..0.5: the lower half-step extends the slope towards
    // the next entry backwards.
    return static_cast<float>((((hi - lo) * (x - i) + lo - 127) / 255 + t) * change + start);
}

void CEaseProfile::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        if (!Table) {
            ar << 0;
            return;
        }
        ar << 1;
        ar.Write(Table.get(), kTableSize);
        ar << static_cast<int>(Points.GetSize());
        for (INT_PTR i = 0; i < Points.GetSize(); ++i)
            ar << Points[i].x << Points[i].y;
    } else {
        int flag = 0;
        ar >> flag;
        if (flag == 0) {
            Clear();
            return;
        }
        if (!Table)
            Table = std::make_unique<BYTE[]>(kTableSize);
        ar.EnsureRead(Table.get(), kTableSize);
        ClearPoints();
        int count = 0;
        ar >> count;
        // Points are added as they are read, so a damaged count costs no more
        // than the data present before the archive reports its end.
        for (int i = 0; i < count; ++i) {
            CEasePoint point{};
            ar >> point.x >> point.y;
            Points.Add(point);
        }
    }
}
