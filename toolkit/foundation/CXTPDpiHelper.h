#pragma once
#include <windows.h>
#include "platform/classlib/CPoint.h"
#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"

// Scales pixel sizes written for 96 DPI up to a DC's resolution (never
// down). The threshold only decides whether scaling happens (dpi above it);
// the factor is always dpi / 96. Values -256..256 come from a table of the
// exact MulDiv results; larger ones are computed. The process-wide helper
// (DAVGetDpiHelper) reads the screen's DPI once, on first use.
class CXTPDpiHelper
{
public:
    // With a DC: uses it, never releases it. With a window: its DC. Else the screen's.
    explicit CXTPDpiHelper(HDC hDC = nullptr, HWND hWnd = nullptr);
    virtual ~CXTPDpiHelper();

    CXTPDpiHelper(const CXTPDpiHelper&) = delete;
    CXTPDpiHelper& operator=(const CXTPDpiHelper&) = delete;

    // Rebuilds the table; 0 reads that axis from the DC.
    void RefreshDpi(int nDpiX = 0, int nDpiY = 0, BOOL bForce = FALSE);
    int GetDpiX();
    int GetDpiY();

    int ScaleX(int nValue, int nDpiThreshold = 96);
    int ScaleY(int nValue, int nDpiThreshold = 96);
    int ScaleX(long nValue, int nDpiThreshold = 96) { return ScaleX(static_cast<int>(nValue), nDpiThreshold); }
    int ScaleY(long nValue, int nDpiThreshold = 96) { return ScaleY(static_cast<int>(nValue), nDpiThreshold); }
    UINT ScaleY(UINT nValue, int nDpiThreshold = 96);
    float ScaleXFloat(float fValue, int nDpiThreshold = 96);
    float ScaleYFloat(float fValue, int nDpiThreshold = 96);
    double ScaleXFloat(double dValue, int nDpiThreshold = 96);
    double ScaleYFloat(double dValue, int nDpiThreshold = 96);

    // In place through a pointer; scaled copies from a reference.
    void ScaleSize(LPPOINT lpPoint, int nDpiThreshold = 96);
    void ScaleSize(LPSIZE lpSize, int nDpiThreshold = 96);
    CPoint ScaleSize(const POINT& point, int nDpiThreshold = 96);
    CSize ScaleSize(const SIZE& size, int nDpiThreshold = 96);
    void ScaleRect(LPRECT lpRect, int nDpiThreshold = 96);
    CRect ScaleRect(const RECT& rect, int nDpiThreshold = 96);

    int UnscaleX(int nValue, int nDpiThreshold = 96);
    int UnscaleY(int nValue, int nDpiThreshold = 96);
    int UnscaleX(long nValue, int nDpiThreshold = 96) { return UnscaleX(static_cast<int>(nValue), nDpiThreshold); }
    int UnscaleY(long nValue, int nDpiThreshold = 96) { return UnscaleY(static_cast<int>(nValue), nDpiThreshold); }
    void UnscaleSize(LPPOINT lpPoint, int nDpiThreshold = 96);
    void UnscaleSize(LPSIZE lpSize, int nDpiThreshold = 96);
    CPoint UnscaleSize(const POINT& point, int nDpiThreshold = 96);
    CSize UnscaleSize(const SIZE& size, int nDpiThreshold = 96);
    void UnscaleRect(LPRECT lpRect, int nDpiThreshold = 96);
    CRect UnscaleRect(const RECT& rect, int nDpiThreshold = 96);

    BOOL IsDefaultDpiX() { return ScaleX(96) == 96; }
    BOOL IsDefaultDpiY() { return ScaleY(96) == 96; }
    BOOL IsDefaultDpi() { return IsDefaultDpiX() && IsDefaultDpiY(); }

private:
    static constexpr int kTableRange = 256;
    static constexpr int kTableSize = 2 * (kTableRange + 1);

    static int Unscale(int nValue, int nDpi, int nDpiThreshold);
    // Scales (or unscales) one x and one y coordinate in place.
    void MapPair(LONG& x, LONG& y, BOOL bUnscale, int nDpiThreshold);

    BOOL m_bInitialized = FALSE;
    BOOL m_bScreenDC = FALSE;
    HDC m_hDC = nullptr;
    HWND m_hWnd = nullptr;
    BOOL m_bReleaseDC = FALSE;
    int m_nDpiX = 96;
    int m_nDpiY = 96;
    POINT m_table[kTableSize] = {}; // i: +i scaled; 257 + i: -i scaled
};

CXTPDpiHelper* DAVGetDpiHelper();
