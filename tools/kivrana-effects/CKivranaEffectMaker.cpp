/*
 * Writes the factory effect files, each with a thumbnail that the effect engine renders itself.
 * WriteAll sets up the engine, passes every entry of the effect table to WriteEffect and frees the
 * engine's memory at the end. WriteEffect stores the effect, has the engine load it, runs it on a
 * drawn sample and stores it again with the result. Effects in the KivranaShape folder get the
 * star as their sample, the others the landscape. The engine holds the loaded effect and its
 * output between calls, so the steps must stay in this order.
 */
#include "tools/kivrana-effects/CKivranaEffectMaker.h"

#include <cmath>

#include "effects/CEffectFileWriter.h"
#include "imaging/CISImageEx.h"
#include "platform/effectengine/KivranaEngine.h"

namespace {

void Put(std::vector<BYTE>& pixels, int x, int y, BYTE r, BYTE g, BYTE b)
{
    // Four bytes a pixel, in the order blue, green, red, alpha, with alpha fully opaque. Nothing
    // checks x and y, so they must lie inside the thumbnail.
    BYTE* p = &pixels[(static_cast<size_t>(y) * CKivranaEffectMaker::kThumbWidth + x) * 4];
    p[0] = b;
    p[1] = g;
    p[2] = r;
    p[3] = 255;
}

} // namespace

const std::vector<CKivranaEffectMaker::Effect>& CKivranaEffectMaker::FactoryEffects()
{
    static const std::vector<Effect> effects = {
        {L"Kivrana", L"Film_Grain.vfbox", "kivrana-effect 1\nstep grain\nparam Amount 0 100 35\n"},
        {L"Kivrana", L"Sepia.vfbox", "kivrana-effect 1\nstep sepia\nparam Strength 0 100 85\n"},
        {L"Kivrana", L"Vignette.vfbox",
         "kivrana-effect 1\nstep vignette\nparam Radius 0 100 50\nparam Darkness 0 100 70\n"},
        {L"Kivrana", L"Old_Photo.vfbox",
         "kivrana-effect 1\nstep sepia\nparam Tone 0 100 80\nstep grain\nparam Grain 0 100 25\n"
         "step vignette\nparam Radius 0 100 40\nparam Darkness 0 100 60\n"},
        {L"Kivrana", L"Posterize.vfbox", "kivrana-effect 1\nstep posterize\nparam Levels 2 16 4\n"},
        {L"Kivrana", L"Soft_Focus.vfbox",
         "kivrana-effect 1\nstep blur\nparam Radius 0 20 3\nstep brightness\nparam Glow -50 50 8\n"},
        {L"KivranaShape", L"Rounded_Corners.vfbox",
         "kivrana-effect 1\nstep blur\nparam Roundness 0 30 6\nstep threshold\nparam Level 1 254 128\n"},
        {L"KivranaShape", L"Outline.vfbox", "kivrana-effect 1\nstep outline\nparam Width 1 20 3\n"},
        {L"KivranaShape", L"Grow.vfbox", "kivrana-effect 1\nstep dilate\nparam Radius 0 30 5\n"},
    };
    return effects;
}

std::vector<BYTE> CKivranaEffectMaker::SamplePicture()
{
    // A sky over a green hill with a sun: colour, a horizon and edges to show.
    std::vector<BYTE> pixels(static_cast<size_t>(kThumbWidth) * kThumbHeight * 4);
    for (int y = 0; y < kThumbHeight; ++y) {
        // Rows are stored from the bottom up, so top is the distance from the picture's upper
        // edge: the last row has top 0.
        const int top = kThumbHeight - 1 - y;
        for (int x = 0; x < kThumbWidth; ++x) {
            // The hill's edge swings between 24 and 36 rows from the top. The sun, centred at 13
            // with a radius of 8, ends at 21 and so stays clear of it.
            const double hill = 30 + 6 * std::sin(x / 9.0);
            const double sun = std::hypot(x - 46.0, top - 13.0);
            if (top > hill)
                Put(pixels, x, y, 60, static_cast<BYTE>(120 + top), 50);
            else if (sun < 8)
                Put(pixels, x, y, 255, 210, 60);
            else
                Put(pixels, x, y, static_cast<BYTE>(90 + top * 2), static_cast<BYTE>(150 + top), 235);
        }
    }
    return pixels;
}

std::vector<BYTE> CKivranaEffectMaker::SampleSilhouette()
{
    // A white star on black: the grey mask a shape brings to a shape effect.
    std::vector<BYTE> pixels(static_cast<size_t>(kThumbWidth) * kThumbHeight * 4);
    const double pi = 3.14159265358979;
    for (int y = 0; y < kThumbHeight; ++y) {
        for (int x = 0; x < kThumbWidth; ++x) {
            const double dx = x - 32.0, dy = y - 24.0;
            const double angle = std::atan2(dy, dx);
            // The radius swings between 5 and 19 pixels five times in a full turn, which gives the
            // star its five points.
            const double edge = 12.0 + 7.0 * std::cos(5 * angle + pi / 2);
            const BYTE v = std::hypot(dx, dy) < edge ? 255 : 0;
            Put(pixels, x, y, v, v, v);
        }
    }
    return pixels;
}

bool CKivranaEffectMaker::WriteEffect(const std::wstring& folder, const Effect& effect)
{
    const std::wstring subFolder = folder + L"\\" + effect.subFolder;
    // The result is not looked at, because the call also fails when the folder is already there;
    // if it really is missing, the write below fails.
    CreateDirectoryW(subFolder.c_str(), nullptr);
    const std::wstring path = subFolder + L"\\" + effect.fileName;
    std::wstring name(effect.fileName);
    // "Film_Grain.vfbox" gives the name "Film_Grain".
    name = name.substr(0, name.rfind(L'.'));

    // The engine reads the effect back from the file, as the program will;
    // the thumbnail is a preview of a picture 160 pixels wide.
    if (!CEffectFileWriter::Write(path.c_str(), nullptr, name.c_str(), effect.body))
        return false;
    // The engine takes a writable buffer, so it gets a copy and path stays as it was for the
    // second write.
    std::wstring loadPath = path;
    if (kivrana_LoadVfBox(loadPath.data()) == 0)
        return false;
    const bool shape = std::wstring(effect.subFolder) == L"KivranaShape";
    std::vector<BYTE> pixels = shape ? SampleSilhouette() : SamplePicture();
    kivrana_ProcessQuickImageNoMT(pixels.data(), kThumbWidth, kThumbHeight, nullptr, kThumbWidth, kThumbHeight,
                                  static_cast<double>(kThumbWidth) / 160.0);
    int width = 0, height = 0;
    kivrana_GetOutputSize(width, height);
    // The size is checked before the pixels are fetched, since the buffer only has room for a
    // picture of the thumbnail's size.
    if (width != kThumbWidth || height != kThumbHeight || kivrana_GetOutputBuffer(pixels.data(), width, height) == 0)
        return false;

    CISImageEx thumbnail;
    if (thumbnail.Create(width, height, 24) != 0)
        return false;
    for (int y = 0; y < height; ++y) {
        // The row order is turned round: row 0 of the thumbnail takes the last row of the output.
        // The first and third colour bytes change places and the fourth is dropped.
        const BYTE* from = &pixels[static_cast<size_t>(height - 1 - y) * width * 4];
        // Rows are stepped by BytesPerRow and not by width * 3, as a row may be padded at its end.
        BYTE* to = thumbnail.GetBits() + static_cast<size_t>(y) * thumbnail.BytesPerRow();
        for (int x = 0; x < width; ++x, from += 4, to += 3) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    }
    // The second write replaces the file that had no thumbnail. If a step before it fails, that
    // first file stays in the folder.
    return CEffectFileWriter::Write(path.c_str(), &thumbnail, name.c_str(), effect.body);
}

bool CKivranaEffectMaker::WriteAll(const std::wstring& folder)
{
    // Only the last folder of the path is created; those above it must exist.
    CreateDirectoryW(folder.c_str(), nullptr);
    kivrana_ReInitGraph();
    bool ok = true;
    // WriteEffect stands before "&& ok" so that it still runs after a failure: one bad effect
    // makes the result false but does not keep the rest from being written.
    for (const Effect& effect : FactoryEffects())
        ok = WriteEffect(folder, effect) && ok;
    kivrana_CleanMemory();
    return ok;
}
