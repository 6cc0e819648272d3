#pragma once
#include <cstdio>

#include "fileio/CVectorPathWalker.h"

// The SVG path elements of the vector writers: one element per colour group,
// stroked or filled after the group's first path, its data closed with "z"
// when the group's last path is filled. Commands follow each other without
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
