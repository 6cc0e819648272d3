#pragma once
#include <windows.h>

#include "toolkit/markup/MarkupDrawingRecords.h"

class CXTPMarkupBuilder;
class CXTPMarkupContext;
class CXTPMarkupPathBuilder;

// Reads a path text ("M 0,0 L 10,5 C ... Z") into a path builder. Letters
// are commands, upper case absolute and lower case relative to the current
// point; x coordinates are scaled with the context's horizontal DPI, y
// coordinates with the vertical one. Text outside the grammar ends the
// build with the position of the offending character.
class CXTPMarkupPathDataParser
{
public:
    // pBuilder may be null (no DPI scaling); the text need not end in 0.
    CXTPMarkupPathDataParser(CXTPMarkupBuilder* pBuilder, LPCWSTR lpszText, int nLength);

    CXTPMarkupPathDataParser(const CXTPMarkupPathDataParser&) = delete;
    CXTPMarkupPathDataParser& operator=(const CXTPMarkupPathDataParser&) = delete;

    // Throws the builder's exception "Unexpected token encountered at
    // position '<index>'"; the path then holds no usable geometry.
    void Parse(CXTPMarkupPathBuilder& path);

    // 0 or 1, from an "F0" or "F1" before the first move; 0 without one.
    int GetFillRule() const { return m_nFillRule; }

private:
    [[noreturn]] void Fail(int nPosition) const;
    WCHAR Peek() const { return m_nIndex < m_nLength ? m_lpszText[m_nIndex] : 0; }
    BOOL SkipSeparators(BOOL bCommaAllowed);
    BOOL IsNumberNext(BOOL bCommaAllowed);
    // Numbers beyond the range of a float become the largest float.
    float ReadNumber(BOOL bCommaAllowed);
    MARKUP_POINTF ReadPoint(BOOL bCommaAllowed);
    float ReadX(BOOL bCommaAllowed, BOOL bAddCurrent);
    float ReadY(BOOL bCommaAllowed, BOOL bAddCurrent);
    BOOL MoreNumbers() { return IsNumberNext(TRUE); }
    BOOL ReadCommand();

    void ParseCommand(CXTPMarkupPathBuilder& path);
    // A drawing command after Z without a move starts its figure where the
    // closed one started.
    void EnsureFigure(CXTPMarkupPathBuilder& path);
    BOOL IsRelative() const { return m_chCommand >= L'a' && m_chCommand <= L'z'; }
    static MARKUP_POINTF Reflect(MARKUP_POINTF pt, MARKUP_POINTF ptCenter);
    static float Clamped(double dValue);

    CXTPMarkupContext* m_pContext;
    LPCWSTR m_lpszText;
    int m_nLength;
    int m_nIndex = 0;
    WCHAR m_chCommand = 0;
    BOOL m_bFigureOpen = FALSE;
    int m_nFillRule = 0;
    MARKUP_POINTF m_ptLastControl = {0, 0};
    MARKUP_POINTF m_ptQuadControl = {0, 0};
    MARKUP_POINTF m_ptCurrent = {0, 0};
    MARKUP_POINTF m_ptFigureStart = {0, 0};
    // The upper-case letter of the previous command, 0 at the start.
    WCHAR m_chPrevious = 0;
};
