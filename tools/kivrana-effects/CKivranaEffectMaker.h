#pragma once
#include <string>
#include <vector>

#include <windows.h>

// Writes the factory effects of the effect browser: each effect's body, with
// a thumbnail that the engine itself renders from a sample picture, into
// <folder>\Kivrana (effects for pictures) and <folder>\KivranaShape (effects
// that turn a silhouette into a grey mask).
class CKivranaEffectMaker
{
public:
    struct Effect
    {
        const wchar_t* subFolder;
        const wchar_t* fileName;
        const char* body;
    };
    static const std::vector<Effect>& FactoryEffects();

    static bool WriteAll(const std::wstring& folder);
    static bool WriteEffect(const std::wstring& folder, const Effect& effect);

    // The sample pictures the thumbnails show, 32-bit, rows from the bottom.
    enum { kThumbWidth = 64, kThumbHeight = 48 };
    static std::vector<BYTE> SamplePicture();
    static std::vector<BYTE> SampleSilhouette();
};
