/*
 * Opens a project in a document object within the calling process and copies plain values out, so
 * a summary outlives the document. Read gathers them object by object, with pictures reduced to a
 * hash and liquify maps to a count that tests can compare. Describe turns the result into text for
 * failure messages and console output.
 */
#include "tests/program/ProjectSummary.h"

#include <cstdio>

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/AfxMessageBox.h"

ProjectSummary ProjectSummary::Read(const std::wstring& path)
{
    ProjectSummary summary;
    // A damaged file is reported, never asked about.
    auto previous = AfxSetMessageBoxHook([&summary](const CString& text, UINT) {
        summary.error += text.GetString();
        // Answers as if OK had been pressed, so loading goes on without a window.
        return IDOK;
    });
    CZelkoraDoc document;
    summary.read = document.OnOpenDocument(path.c_str()) != FALSE;
    // The hook refers to the local `summary`, so it must be taken out before any return.
    AfxSetMessageBoxHook(previous);
    if (!summary.read)
        return summary;
    summary.canvasWidth = document.GetCanvasSize().cx;
    summary.canvasHeight = document.GetCanvasSize().cy;
    summary.tracks = document.Animation.GetTrackCount();
    summary.scenes = document.Scenes.GetCount();
    summary.currentScene = document.Scenes.Current;
    for (POSITION pos = document.Objects.GetHeadPosition(); pos != nullptr;) {
        const CDrawObject* drawn = document.Objects.GetNext(pos);
        Object o;
        o.type = drawn->Type;
        o.subType = drawn->SubType;
        o.outer = drawn->GetOuterRect();
        o.inner = drawn->GetInnerRect();
        o.fill = drawn->FillColor;
        o.trackId = drawn->ObjectId;
        o.dropType = drawn->DropType;
        o.antiAlias = drawn->AntiAlias;
        o.package = drawn->IsPackage() != FALSE;
        o.linkId = drawn->LinkId;
        o.linkSource = drawn->LinkSource;
        o.bitmapAngle = drawn->BitmapAngle;
        o.picture = {drawn->Image.m_nWidth, drawn->Image.m_nHeight};
        if (const BYTE* bits = drawn->Image.GetBits()) {
            // These are the standard 32-bit FNV-1a start value and prime; the product is meant to
            // wrap around.
            o.pictureHash = 2166136261u;
            // Four bytes per pixel leave no row padding to skip. The cast widens the product
            // before it can overflow.
            const size_t bytes = static_cast<size_t>(o.picture.cx) * o.picture.cy * 4;
            for (size_t n = 0; n < bytes; ++n)
                o.pictureHash = (o.pictureHash ^ bits[n]) * 16777619u;
        }
        if (drawn->LiquifyMap != nullptr) {
            o.liquifyMoved = 0;
            const size_t count = static_cast<size_t>(drawn->LiquifyWidth) * drawn->LiquifyHeight;
            for (size_t n = 0; n < count; ++n) {
                const LiquifyEntry& e = drawn->LiquifyMap[n];
                // Compares squares to avoid a root: 0.25 is half a pixel squared. A shift of (0.5,
                // 0) counts, (0.3, 0.3) with 0.18 does not.
                o.liquifyMoved += e.dx * e.dx + e.dy * e.dy >= 0.25f;
            }
        }
        if (const CObjectTrack* track = o.trackId != 0 ? document.Animation.FindTrack(o.trackId) : nullptr) {
            // The total spans lanes 0 to 5, while the lists below take lane 0 alone: two keys
            // there and one in lane 3 give keyframes 3 but two motionFrames.
            for (int lane = 0; lane <= 5; ++lane)
                o.keyframes += track->GetKeyframeCount(lane);
            for (int i = 0; i < track->GetKeyframeCount(0); ++i) {
                const CKeyFR* key = track->GetKeyframe(i, 0);
                // The three lists grow together, and Describe relies on one index fitting them
                // all.
                o.motionFrames.push_back(key->Frame);
                o.motionEasings.push_back(key->Easing);
                o.motionX.push_back(key->X);
            }
        }
        summary.objects.push_back(o);
    }
    return summary;
}

std::wstring ProjectSummary::Describe() const
{
    if (!read)
        return L"not read: " + error + L"\n";
    wchar_t line[256];
    // Scenes count from zero inside, so currentScene 0 prints as scene 1.
    std::swprintf(line, 256, L"canvas %d x %d, %d objects, %d tracks, scene %d of %d\n", canvasWidth, canvasHeight,
                  static_cast<int>(objects.size()), tracks, currentScene + 1, scenes);
    std::wstring out = line;
    for (const Object& o : objects) {
        // A COLORREF keeps red in its lowest byte, so pure red prints as #0000ff.
        std::swprintf(line, 256,
                      L"type %d.%d at (%ld,%ld)-(%ld,%ld) fill #%06lx track %d keyframes %d liquify %d motion", o.type,
                      o.subType, o.outer.left, o.outer.top, o.outer.right, o.outer.bottom,
                      static_cast<unsigned long>(o.fill), o.trackId, o.keyframes, o.liquifyMoved);
        out += line;
        for (size_t i = 0; i < o.motionFrames.size(); ++i)
            out += L" " + std::to_wstring(o.motionFrames[i]) + L"(x " + std::to_wstring(o.motionX[i]) + L", easing " +
                   std::to_wstring(o.motionEasings[i]) + L")";
        if (o.bitmapAngle != 0)
            out += L" angle " + std::to_wstring(o.bitmapAngle);
        if (o.package || o.linkSource != 0) {
            // A package prints its own id and a clone that of its package, so equal numbers show
            // which belong together.
            std::swprintf(line, 256, L" %ls %ld x %ld link %d", o.package ? L"package" : L"clone", o.picture.cx,
                          o.picture.cy, o.package ? o.linkId : o.linkSource);
            out += line;
        }
        out += L"\n";
    }
    return out;
}
