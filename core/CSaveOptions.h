#pragma once
#include <windows.h>

class CArchive;

// How a writer wants the records of one archive stored. The writer attaches
// its options to its archive for as long as it writes into it, and every
// record written there asks for them; an archive without options gets every
// record in its plain form.
class CSaveOptions
{
public:
    // Bitmap records store their pixels zlib-compressed.
    static constexpr UINT compressBitmaps = 0x1;

    CSaveOptions(const CArchive& ar, UINT options);
    ~CSaveOptions();
    CSaveOptions(const CSaveOptions&) = delete;
    CSaveOptions& operator=(const CSaveOptions&) = delete;

    // The options attached last to the archive; 0 when none are.
    static UINT Of(const CArchive& ar);
    static BOOL CompressesBitmaps(const CArchive& ar) { return (Of(ar) & compressBitmaps) != 0; }

private:
    const CArchive* m_pArchive;
    UINT m_nOptions;
};
