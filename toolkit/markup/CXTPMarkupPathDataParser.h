#pragma once
#include <windows.h>

#include "toolkit/markup/MarkupDrawingRecords.h"

class CXTPMarkupBuilder;
class CXTPMarkupContext;
class CXTPMarkupPathBuilder;

// Reads a path text ("M 0,0 L 10,5 C ... Z") into a path builder. Letters
// are commands, upper case absolute and lower case relative to the point
// the segment starts at; x coordinates are scaled with the context's
// horizontal DPI, y coordinates with the vertical one. The first unexpected
// character ends the build with its index. A later issue completes it.
class CXTPMarkupPathDataParser
{
public:
    // pBuilder may be null (no DPI scaling); the text need not end in 0.
    CXTPMarkupPathDataParser(CXTPMarkupBuilder* pBuilder, LPCWSTR lpszText, int nLength);

    CXTPMarkupPathDataParser(const CXTPMarkupPathDataParser&) = delete;
    CXTPMarkupPathDataParser& operator=(const CXTPMarkupPathDataParser&) = delete;

    // Throws the builder's exception "Unexpected token encountered at
    // position '<index>'" for text outside the grammar.
    void Parse(CXTPMarkupPathBuilder& path);

private:
    [[noreturn]] void Fail(int nPosition) const;
    WCHAR Peek() const { return m_nPos < m_nLength ? m_lpszText[m_nPos] : 0; }
    void SkipSpace();
    BOOL IsNumberStart() const;
    double ReadNumber();
    // The next number of a command: white space and, except before the
    // first one, one comma may come before it.
    double Number(BOOL bFirst);
    // After a group of numbers: whether another group of the same command
    // follows (a comma obliges one).
    BOOL MoreNumbers();
    MARKUP_POINTF Point(BOOL bFirst, BOOL bRelative);
    float X(BOOL bFirst, BOOL bRelative);
    float Y(BOOL bFirst, BOOL bRelative);

    void ParseCommand(CXTPMarkupPathBuilder& path, WCHAR chCommand, int nPosition);
    // A segment after Z without M starts its figure where Z left the pen.
    void BeginSegment(CXTPMarkupPathBuilder& path);
    void CubicTo(CXTPMarkupPathBuilder& path, MARKUP_POINTF pt1, MARKUP_POINTF pt2, MARKUP_POINTF ptEnd);
    void QuadraticTo(CXTPMarkupPathBuilder& path, MARKUP_POINTF ptControl, MARKUP_POINTF ptEnd);
    void ArcTo(CXTPMarkupPathBuilder& path, double rx, double ry, double dAngle, BOOL bLargeArc, BOOL bSweep,
               MARKUP_POINTF ptEnd);
    static MARKUP_POINTF Reflect(MARKUP_POINTF pt, MARKUP_POINTF ptCenter);

    CXTPMarkupContext* m_pContext;
    LPCWSTR m_lpszText;
    int m_nLength;
    int m_nPos = 0;
    MARKUP_POINTF m_ptCurrent = {0, 0};
    MARKUP_POINTF m_ptFigureStart = {0, 0};
    MARKUP_POINTF m_ptLastCubicControl = {0, 0};
    MARKUP_POINTF m_ptLastQuadraticControl = {0, 0};
    // The upper-case letter of the previous command, 0 at the start.
    WCHAR m_chPrevious = 0;
    BOOL m_bFigureClosed = FALSE;
};
