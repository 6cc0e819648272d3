#pragma once
#include <windows.h>

#include "platform/classlib/CMapStringToPtr.h"
#include "platform/classlib/CString.h"
#include "platform/classlib/CTypedPtrMap.h"

class CDIBSection;
class CDrawObject;
class CFBFLibrary;
class CFontObj;
class CTextureBank;
class CView;

// What the application object hands to the layers below it: the stores it
// owns, the values it keeps for the whole process and what it leaves for the
// next new document. The application fills the store pointers while it lives;
// without it (a layer's own tests) they are null unless a test sets them.
class CAppServices
{
public:
    // The application's texture bank and frame-by-frame library.
    static inline CTextureBank* m_pTextureBank = nullptr;
    static inline CFBFLibrary* m_pFBFLibrary = nullptr;
    // Installed fonts by face name, filled by the font combo box when empty;
    // the records are deleted by the application's Reload Font List only.
    static CTypedPtrMap<CMapStringToPtr, CString, CFontObj*> m_fontCache;

    static inline UINT m_nClipFormatObjects = 0; // "RUZOVODODE"
    static inline UINT m_nClipFormatPng = 0; // "PNG"
    // A project writer writes the preview picture while this is non-zero.
    static inline int m_bStorePreview = 1;
    // Set by File > Save and Save As: the next project written packs its
    // bitmaps. The project reader and writer clear it when they end.
    static inline BYTE m_bCompressBitmaps = 0;
    // The magic and version of the project files this program writes.
    static constexpr const wchar_t* kCurrentMagic = L"VIDIRAR5";
    static constexpr int kCurrentVersion = 5;

    // For the next new document: the caller link of the command line
    // "<file>|<window>@<item>" (taken over by the first document), a package
    // to edit with the view it lies in, and a captured picture to take over
    // (and delete) as a bitmap object.
    static inline HWND m_hCallerWnd = nullptr;
    static inline UINT m_nCallerItem = 0;
    static inline CView* m_pPackageSourceView = nullptr;
    static inline CDrawObject* m_pPackageObject = nullptr;
    static inline CDIBSection* m_pCapturedPicture = nullptr;

    // Start-up's reading of the command line: sets the caller link (cleared
    // without "|") and returns the file part, empty for "NEW".
    static CString TakeCommandLine(LPCTSTR commandLine);
    static void RegisterClipboardFormats();

    // The program ships no skins: callers load their bitmap resource instead.
    static HBITMAP LoadSkinBitmap(LPCTSTR lpszName);
};
