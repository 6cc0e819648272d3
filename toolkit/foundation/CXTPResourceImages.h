#pragma once
#include <windows.h>

#include "platform/classlib/CMap.h"
#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"
#include "platform/classlib/CString.h"
#include "toolkit/foundation/CXTPBitmapDC.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CXTPNotifyConnection;
class CXTPResourceImage;

// The style module of the bitmap themes: its style INI parsed into a table
// of values and its style bitmaps loaded, cached and drawn.
//
// Style INI ("TEXTFILE" resource), 8-bit text: lines end at a carriage
// return with an optional line feed (a last line without one still counts).
// Leading blanks are dropped; ';' starts a comment. "[name]" opens a
// section; inside one, "key = value" stores the value (trimmed) under the
// hash of section and key: h = h * 33 + upper-case character, over the
// section's characters and then the key's, so lookups ignore case and a
// later equal hash replaces the earlier entry. Values: colour "r g b" (each
// modulo 256) or "-1", integer, rectangle "l t r b", size "cx cy", string.
//
// Lifecycle: the table and the image cache are rebuilt by every LoadIni;
// listeners of GetConnection() hear event 10575 after each load. The shared
// draw buffer only grows.
class CXTPResourceImages : public CXTPCmdTarget
{
public:
    enum { xtpNotifyStyleLoaded = 10575 };

    CXTPResourceImages();
    ~CXTPResourceImages() override;

    BOOL SetHandle(HMODULE hResource, LPCTSTR lpszIniFileName = nullptr, LPCTSTR lpszSecondIniFileName = nullptr,
                   BOOL bFreeOnRelease = FALSE);
    BOOL LoadIni(LPCTSTR lpszIniFileName);
    // Parses INI text into the table (kept separate for data not in a resource).
    void ParseIniText(const char* pText, size_t nSize);
    BOOL IsValid() const { return !m_mapValues.IsEmpty(); }

    CString GetImageValue(LPCTSTR lpszSectionName, LPCTSTR lpszKeyName) const;
    CString GetImageString(LPCTSTR lpszSectionName, LPCTSTR lpszKeyName, LPCTSTR lpszDef = nullptr) const;
    int GetImageInt(LPCTSTR lpszSectionName, LPCTSTR lpszKeyName, int nDef) const;
    COLORREF GetImageColor(LPCTSTR lpszSectionName, LPCTSTR lpszKeyName,
                           COLORREF clrDef = static_cast<COLORREF>(-1)) const;
    CRect GetImageRect(LPCTSTR lpszSectionName, LPCTSTR lpszKeyName, CRect rcDef = CRect(0, 0, 0, 0)) const;
    CSize GetImageSize(LPCTSTR lpszSectionName, LPCTSTR lpszKeyName, CSize szDef = CSize(0, 0)) const;

    CXTPResourceImage* LoadImage(LPCTSTR lpszImageFile);
    // Frees every cached image; the INI values stay.
    void RemoveAllImages();
    // The shared square 32-bit buffer, at least nWidth x nHeight; null when
    // it cannot be made.
    HBITMAP GetDrawBuffer(int nWidth, int nHeight, LPDWORD* ppBits, int* pnSide);
    CXTPNotifyConnection* GetConnection();

    const CString& GetIniName() const { return m_strIniFileName; }
    HMODULE GetHandle() const { return m_hResource; }
    BOOL IsPremultiplyImages() const { return m_bPremultiplyImages; }
    CXTPBitmapDC* GetMemoryDC() { return &m_dc; }
    CRITICAL_SECTION* GetLock() { return &m_cs; }

    static UINT HashKey(LPCTSTR lpszSectionName, LPCTSTR lpszKeyName);

protected:
    CXTPResourceImage* CreateImage(LPCTSTR lpszImageFile);
    void RemoveAll();
    BOOL ParseResource(LPCTSTR lpszName);

    CString m_strUnused;
    CString m_strIniFileName;
    int m_nUnused = 0;
    HMODULE m_hResource = nullptr;
    BOOL m_bFreeOnRelease = FALSE;
    CRITICAL_SECTION m_cs;
    BOOL m_bPremultiplyImages = FALSE;
    CXTPBitmapDC m_dc;
    HBITMAP m_hDrawBuffer = nullptr;
    LPDWORD m_pDrawBufferBits = nullptr;
    int m_nDrawBufferSide = 0;
    CXTPNotifyConnection* m_pConnection = nullptr;
    CMap<UINT, UINT, CString, LPCTSTR> m_mapValues;
    CMap<CString, LPCTSTR, CXTPResourceImage*, CXTPResourceImage*> m_mapImages;
};

// The process's style resource images, made on first use.
CXTPResourceImages* DAVGetResourceImages();

// Values of the process's style INI, or the default while no named INI is loaded.
COLORREF DAVIniColor(LPCTSTR lpszSectionName, LPCTSTR lpszKeyName, COLORREF clrDef);
int DAVIniInt(LPCTSTR lpszSectionName, LPCTSTR lpszKeyName, int nDef);
CRect DAVIniRect(LPCTSTR lpszSectionName, LPCTSTR lpszKeyName, CRect rcDef);
CSize DAVIniSize(LPCTSTR lpszSectionName, LPCTSTR lpszKeyName, CSize szDef);
CString DAVIniString(LPCTSTR lpszSectionName, LPCTSTR lpszKeyName, LPCTSTR lpszDef);
