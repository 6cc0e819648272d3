#pragma once
#include "platform/classlib/classlib.h"
#include "imaging/CIntImage.h"

// Three-channel Laplacian pyramid over 16-bit samples, in integers only.
// Level 0 is full size, each next level half as large (rounded up, both sides
// at least 2); all levels but the last hold detail, the last the low pass.
// Detail enhancement: build, scale the samples of level 0, Collapse, write
// level 0 back.
class CLaplacePyramid
{
public:
    CLaplacePyramid();
    virtual ~CLaplacePyramid();

    void BuildFrom32(const BYTE* pixels, int width, int height, int maxLevels);
    void BuildFrom24(const BYTE* pixels, int width, int height, int maxLevels);

    int GetLevelCount() const { return static_cast<int>(m_levels.GetSize()); }
    // Null (or 0 x 0) for an index beyond the last level.
    short* GetLevelData(int index) const;
    void GetLevelSize(int index, int& width, int& height) const;
    int GetWidth() const;
    int GetHeight() const;

    // Adds every expanded coarser level back, finest last; level 0 then holds
    // the picture.
    void Collapse();

    // Only when the size equals level 0's; samples clamped to 0..255.
    void WriteLevel0To24(BYTE* pixels, int width, int height) const;
    void WriteLevel0To32(BYTE* pixels, int width, int height) const;

    void FreeLevels();

    // Multiplies the finest detail of the pixels by factor in place (bytes
    // 0..2; byte 3 of 4-byte pixels stays).
    static void EnhanceDetail32(BYTE* pixels, int width, int height, int maxLevels, double factor);
    static void EnhanceDetail24(BYTE* pixels, int width, int height, int maxLevels, double factor);

protected:
    enum ExpandMode { ExpandSubtract, ExpandAdd };

    void Build(const BYTE* pixels, int width, int height, int maxLevels, int bytesPerPixel);
    CIntImage* Level(int index) const;
    int Reduce(const CIntImage& src, CIntImage& dst) const;
    void Expand(const CIntImage& src, CIntImage& dst, int channel, ExpandMode mode) const;
    void ScaleLevel0(double factor);

    int m_nChannels;
    CPtrArray m_levels;

private:
    CLaplacePyramid(const CLaplacePyramid&) = delete;
    CLaplacePyramid& operator=(const CLaplacePyramid&) = delete;
};
