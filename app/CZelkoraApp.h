#pragma once
#include <windows.h>
#include <array>

#include "platform/classlib/classlib.h"

class CDIBSection;
class CDrawObject;
class CFBFLibrary;
class CFontObj;
class CTextureBank;
class CView;

// The application object. For now it only carries the process-wide state that
// the imaging core and the drawable objects read; the rest comes with the
// application shell, which gives it its CWinApp base. Static members keep
// every caller's spelling (CZelkoraApp::m_bCompressBitmaps, or through the
// application object) valid once that happens.
class CZelkoraApp
{
public:
    // Set while project data is written: bitmaps then go into archives in
    // their zlib-compressed form.
    static BYTE m_bCompressBitmaps;
    // The same switch under the name the bitmap archive code uses.
    static inline BYTE& m_saveCompression = m_bCompressBitmaps;

    // Project files: the magic written at their head, and whether a writer
    // stores the 120 x 120 preview (a writer that embeds the project
    // elsewhere may switch it off while it saves).
    static CString GetCurrentMagic() { return L"VIDIRAR5"; }
    static inline int m_writePreview = 1;
    // A caller link from the command line, taken over by the next new or
    // opened document; a captured picture that the next new document takes
    // over as a bitmap object (the application frees it afterwards).
    static inline HWND m_pendingCallerWindow = nullptr;
    static inline int m_pendingCallerItemId = 0;
    // Start-up's reading of the command line "<file>|<window>@<item>" (window
    // and item decimal): sets the pending caller link (cleared without "|")
    // and returns the file part, empty for "NEW". The rest of start-up comes
    // with the application shell.
    static CString TakeCommandLine(LPCTSTR commandLine);
    static inline CDIBSection* m_pCapturedPicture = nullptr;
    // A package to edit (Edit Inside) and the canvas view it lies in, taken
    // over by the next new document, which becomes its package editor.
    static inline CView* m_pPackageSourceView = nullptr;
    static inline CDrawObject* m_pPackageObject = nullptr;

    // The clipboard formats "RUZOVODODE" (objects) and "PNG", registered by
    // start-up; 0 before.
    static inline UINT m_nClipFormatObjects = 0;
    static inline UINT m_nClipFormatPng = 0;
    static void RegisterClipboardFormats();

    // The system's temporary folder, "C:\" when it gives none.
    static CString GetTempFolder();

    // Settings: HKEY_CURRENT_USER\Software\Halvoren\Quorvix\<section>, read
    // with a default when absent.
    static int GetSettingInt(LPCTSTR section, LPCTSTR key, int defaultValue);
    static CString GetSettingString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue);
    static BOOL WriteSettingInt(LPCTSTR section, LPCTSTR key, int value);
    static BOOL WriteSettingString(LPCTSTR section, LPCTSTR key, LPCTSTR value);

    // The frame-by-frame files that objects show as textures. The application
    // shell sets it at start-up; while there is none no such file opens.
    static CFBFLibrary* m_pFBFLibrary;
    // The texture bank (objects/CTextureBank.h), created by the application
    // shell at start-up and deleted at exit.
    static CTextureBank* m_pTextureBank;

    // Names of textures and transparency textures that renders could not
    // find, reported after a project is opened. A name is listed once.
    static CStringArray m_missingTextures;
    static CStringArray m_missingTranspTextures;
    static void ClearMissingTextures();
    static void AddMissingTexture(const CString& name);
    static void AddMissingTranspTexture(const CString& name);
    // The text of the Missing Textures report; empty when nothing is missing.
    static CString GetMissingTexturesText();

    // Skin bitmaps by file name. The program ships no skins, so there is
    // never one: callers load their bitmap resource instead.
    static HBITMAP LoadSkinBitmap(LPCTSTR lpszName);

    // The installed font families by face name, filled by the font combo box
    // on first use and kept, with their records, for the whole run.
    static CTypedPtrMap<CMapStringToPtr, CString, CFontObj*> m_fontCache;

    // The class library's profile calls, over the settings above.
    static int GetProfileInt(LPCTSTR section, LPCTSTR key, int defaultValue)
    {
        return GetSettingInt(section, key, defaultValue);
    }
    static CString GetProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue = nullptr)
    {
        return GetSettingString(section, key, defaultValue);
    }
    static BOOL WriteProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR value)
    {
        return WriteSettingString(section, key, value);
    }

    // Library folders: kind 0 "Textures", 1 "Transp", 2 "Styles", 3 "Objects",
    // 4 "Swatches", 5 "Surface", 6 "Bumpmap", 7 "Colormap", 8 "NPR",
    // 9 "FBFcache", 11 "Temp", others "Textures". With resolve the existing
    // copy of the file (the user's first, then the factory one beside the
    // program; empty when neither exists), else its path in the user folder.
    static CString GetLibraryFolderName(int kind);
    static CString GetLibraryFilePath(int kind, const CString& name, BOOL resolve);
};

// g_mul8Table[i][j] = trunc(i * (j / 255.0)): weighs a colour byte i by a
// weight j without a multiply and divide per byte. Built at compile time, so it
// is ready before any static constructor could need it.
using MulTable = std::array<std::array<BYTE, 256>, 256>;
extern const MulTable g_mul8Table;
inline const MulTable& g_MulTable = g_mul8Table;
