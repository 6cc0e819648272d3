#pragma once
#include <memory>
#include <vector>

#include "platform/classlib/classlib.h"

class CDrawObject;

// The package editor's settings carried at the end of a member block; each
// reader takes what it needs and defaults the rest.
struct CPackageSettings
{
    bool present = false; // the block holds the settings at all
    int snapToGuides = 1;
    std::vector<int> verticalGuides;
    std::vector<int> horizontalGuides;
    bool hasBackground = false; // a value of 0 or more was stored
    int background = -1;
    bool hasFixedCanvas = false;
    int fixedCanvas = 0;
    bool hasOpaque = false;
    int opaque = 0;
};

// The member block of a package (animation group): the records of the
// objects it collapses and the settings of its package editor.
//
// Layout (class-library archive, 32-bit little-endian ints): int n; n object
// records written with flags 0, back to front; int marker: -1 ends the block
// here, 0 the editor settings follow: int snap-to-guides, int count and that
// many ints (vertical guides), likewise the horizontal guides, int background
// colour, int 0, int fixed-canvas flag, int 0, int opaque flag, int -1.
// Readers take any negative marker (a negative background included) as the
// end; a negative member count is damaged data.
//
// Write returns a new block; the reader wraps a package's block without
// copying it and must not outlive it. Member bitmaps are written compressed.
class CPackageBlock
{
public:
    static std::vector<BYTE> Write(const std::vector<CDrawObject*>& members, const CPackageSettings* settings);

    CPackageBlock(const BYTE* data, int length);
    ~CPackageBlock();

    int ReadCount();
    // A new object with defaults already applied by the caller reads the next
    // record; the object renders unless skipRender.
    void ReadMember(CDrawObject& member, int skipRender);
    CPackageSettings ReadSettings();

private:
    CPackageBlock(const CPackageBlock&) = delete;
    CPackageBlock& operator=(const CPackageBlock&) = delete;

    CMemFile m_file;
    std::unique_ptr<CArchive> m_archive;
};
