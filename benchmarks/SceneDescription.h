#pragma once
// A benchmark document's objects as text for the native peer renderer
// (benchmarks/peers/CairoPeer.c), so that it draws the same shapes:
//   canvas <width> <height> <background r g b>
// then one line per object, bottom first:
//   <kind> <fill r g b> <opacity> <outline r g b> <outline width> <dx> <dy> <closed> <n> <x y>...
// The n points are the outline's chain of cubic segments in canvas pixels as
// the view draws it; dx and dy are the object's move per frame of playback.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"

class SceneDescription
{
public:
    // Every object of doc as it stands, each moving by (dx, dy) a frame.
    SceneDescription(CZelkoraDoc& doc, double dx, double dy)
    {
        Append("canvas %d %d %d %d %d\n", doc.CanvasWidth, doc.CanvasHeight, GetRValue(doc.BackgroundColor),
               GetGValue(doc.BackgroundColor), GetBValue(doc.BackgroundColor));
        POSITION pos = doc.Objects.GetHeadPosition();
        while (pos != nullptr)
            AddObject(*doc.Objects.GetNext(pos), dx, dy);
    }

    // Writes the text to <folder>/<name> when PANTELLO_BENCH_SCENES names a
    // folder; a benchmark run without it writes nothing.
    void WriteIfAsked(const char* name) const
    {
        const char* folder = std::getenv("PANTELLO_BENCH_SCENES");
        if (folder == nullptr || *folder == '\0')
            return;
        const std::string path = std::string(folder) + "\\" + name;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr)
            return;
        std::fwrite(m_text.data(), 1, m_text.size(), file);
        std::fclose(file);
    }

private:
    static const char* KindOf(const CDrawObject& object)
    {
        if (object.KindName == L"Rectangle")
            return "rectangle";
        if (object.KindName == L"Circle")
            return "ellipse";
        if (object.KindName == L"Star")
            return "star";
        return "path";
    }

    void AddObject(CDrawObject& object, double dx, double dy)
    {
        const CBezier& outline = object.Outline;
        std::vector<POINT> points(static_cast<size_t>(outline.GetCount()));
        outline.GetDevicePoints(points.data(), object.Box.m_leftInt, object.Box.m_topInt, object.Box.m_widthInt,
                                object.Box.m_heightInt);
        const COLORREF fill = object.FillColor;
        const COLORREF line = object.OutlineColor1;
        const int lineWidth = object.OutlineType > 0 ? object.OutlineWidth : 0;
        Append("%s %d %d %d %d %d %d %d %d %.4f %.4f %d %d", KindOf(object), GetRValue(fill), GetGValue(fill),
               GetBValue(fill), object.GlobalOpacity, GetRValue(line), GetGValue(line), GetBValue(line), lineWidth, dx,
               dy, outline.m_closed ? 1 : 0, static_cast<int>(points.size()));
        for (const POINT& p : points)
            Append(" %ld %ld", p.x, p.y);
        m_text += '\n';
    }

    template <typename... Args>
    void Append(const char* format, Args... args)
    {
        char buffer[256];
        const int n = std::snprintf(buffer, sizeof buffer, format, args...);
        if (n > 0)
            m_text.append(buffer, static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer - 1);
    }

    std::string m_text;
};
