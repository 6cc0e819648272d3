#pragma once
#include <cstdio>

#include "fileio/CVectorPathWalker.h"

// The SVG path elements of the vector writers: one element per run of paths
// of equal colour and equal painting, stroked or filled (even-odd, data
// closed with "z"). Commands follow each other without
// separators; numbers are "%g" of the single-precision points (y downwards).
class CSVGPathElements : public CVectorPathWalker
{
public:
    explicit CSVGPathElements(FILE* file) : m_file(file) {}

    void WriteGroups(const CPtrArray& paths);

protected:
    void MoveTo(float x, float y) override;
    void LineTo(float x, float y) override;
    void CubicTo(const float* p) override;

private:
    FILE* m_file;
};
