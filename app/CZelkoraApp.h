#pragma once
#include <windows.h>
#include <math.h>
#include <array>

#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_framework.h"
#include "effects/CAEPlugin.h"
#include "imaging/CDIBSection.h"
#include "imaging/CFBFLibrary.h"
#include "objects/CTextureBank.h"

class CDrawObject;
class CFontObj;
class CView;

// The one application object of the process (a static object of the program's
// entry source; each test executable has its own). It owns the program-wide
// stores, the settings many windows read, the caller link of the command line,
// start-up and shutdown, and the services and commands shared by all windows.
//
// State that code below the application shell reads without an application
// object (the bitmap writer, the drawable objects, the document) is kept in
// static members, so that those subsystems and their tests work on their own;
// the instance's own stores publish themselves through m_pTextureBank and
// m_pFBFLibrary while it lives.
//
// The start-up half (construction, InitInstance, ExitInstance, commands) lives
// in CZelkoraAppStartup.cpp, so that linking the shared state does not pull in
// the frames, the document and the views.
class CZelkoraApp : public CWinApp
{
public:
    CZelkoraApp();
    ~CZelkoraApp() override;

    BOOL InitInstance() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    int ExitInstance() override;
    LRESULT ProcessWndProcException(CException* e, const MSG* pMsg) override;
    virtual void WinHelpInternal(DWORD_PTR dwData, UINT nCmd);
    // The run-time library's math-error hook: a domain error of log or log10
    // takes the absolute value of the argument (1); other domain errors get
    // the default handling (0); any other error says "Math Error" first.
    static int HandleMathError(struct _exception* error);

    // Members, in the order the rest of the program knows them.
    CAEPlugin m_extras;
    // Installed fonts by face name, filled by the font combo box when empty;
    // the records are deleted by Reload Font List only.
    static CTypedPtrMap<CMapStringToPtr, CString, CFontObj*> m_fontCache;
    // Caller link "<file>|<window>@<item>", taken over by the first document.
    static inline HWND m_hCallerWnd = nullptr;
    static inline UINT m_nCallerItem = 0;
    CStringArray m_pdfPages;
    int m_nPdfPage = 1;
    CString m_strObjectLibFolder;
    RECT m_imageCrop = {0, 0, 0, 0};            // percent
    static inline UINT m_nClipFormatObjects = 0; // "RUZOVODODE"
    static inline UINT m_nClipFormatPng = 0;     // "PNG"
    static CStringArray m_missingTextures;
    static CStringArray m_missingTranspTextures;
    static inline int m_bStorePreview = 1;
    int m_bShowHelp = 1;
    CString m_helpText[5];
    RECT m_captureRect = {0, 0, 0, 0};
    int m_bShowText = 1;
    CStringArray m_savedHistory;                 // newest first
    COLORREF m_nSwatchColor = 0;
    COLORREF m_currentColor = 0;                 // fill colour of the last selected object
    ULONGLONG m_nSwatchCompanion = 0;
    CString m_strCmdLineFile;                    // kept, never opened
    CTextureBank m_textureBank;
    CFBFLibrary m_fbfLibrary;
    int m_bAutoRestore = 1;
    int m_bSendClipboard = 1;
    int m_bSendDisk = 0;
    int m_nDragFormat = 1;
    CString m_strSnapshotFile;
    CView* m_pActiveView = nullptr;
    int m_nFreeform = 0;
    int m_nFormatCode = 2;
    // A package to edit and the view it lies in, taken over by the next new
    // document, which becomes its package editor.
    static inline CView* m_pPackageSourceView = nullptr;
    static inline CDrawObject* m_pPackageObject = nullptr;
    CString m_strLastImagePath;
    int m_nPrintMode = 0;
    int m_nPrintDpi = 96;
    double m_printWidth = 6.0;                   // inches
    double m_printHeight = 4.0;
    // A block of further settings nothing reads yet, with their start values.
    LONGLONG m_reserved64First = 3;
    int m_nViewMode = 1;
    BYTE m_reservedByteFirst = 0;
    int m_reservedIntFirst = 0;
    LONGLONG m_reservedColor = 0xFF0000;
    BYTE m_reservedByteSecond = 0;
    int m_reservedLevel = 255;
    int m_reservedIntOne = 1;
    LONGLONG m_reservedMask = 255;
    int m_reservedIntSecond = 0;
    POINT m_reservedPointFirst = {-1, -1};
    POINT m_reservedPointSecond = {-1, -1};
    int m_reservedFlags = 0x1000000;
    BYTE m_bAutoResizeLayer = 1;
    LONGLONG m_reserved64Last = 0;
    CString m_reservedTextFirst;
    CString m_reservedTextSecond;
    // Set while project data is written: bitmaps go into archives compressed.
    static BYTE m_bCompressBitmaps;
    // The same switch under the name the bitmap archive code uses.
    static inline BYTE& m_saveCompression = m_bCompressBitmaps;
    int m_nLoadScalePercent = 0;                 // 0 counts as 100
    CDIBSection m_captureImage;
    int m_bTablet = 0;
    static inline const wchar_t* const m_strCurrentMagic = L"VIDIRAR5";
    static inline const int m_nCurrentVersion = 5;

    // A captured picture that the next new document takes over (and deletes)
    // as a bitmap object.
    static inline CDIBSection* m_pCapturedPicture = nullptr;
    // The instance's texture bank and frame-by-frame library while it lives;
    // null without an application object.
    static CTextureBank* m_pTextureBank;
    static CFBFLibrary* m_pFBFLibrary;

    static CString GetCurrentMagic() { return m_strCurrentMagic; }

    // Start-up's reading of the command line: sets the caller link (cleared
    // without "|") and returns the file part, empty for "NEW".
    static CString TakeCommandLine(LPCTSTR commandLine);
    static void RegisterClipboardFormats();

    // Settings: HKEY_CURRENT_USER\Software\Halvoren\Quorvix\<section>, read
    // with a default when absent or of another type.
    static int GetSettingInt(LPCTSTR section, LPCTSTR key, int defaultValue);
    static CString GetSettingString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue);
    static BOOL WriteSettingInt(LPCTSTR section, LPCTSTR key, int value);
    static BOOL WriteSettingString(LPCTSTR section, LPCTSTR key, LPCTSTR value);

    // Library folders: kind 0 "Textures", 1 "Transp", 2 "Styles", 3 "Objects",
    // 4 "Swatches", 5 "Surface", 6 "Bumpmap", 7 "Colormap", 8 "NPR",
    // 9 "FBFcache", 11 "Temp", others "Textures". With resolve the existing
    // copy of the file (the user's first, then the factory one; empty when
    // neither exists), else its path in the user folder.
    static CString GetLibraryFolderName(int kind);
    static CString GetLibraryFilePath(int kind, const CString& name, BOOL resolve);
    static CString GetUserLibraryPath(const CString& folder, const CString& name);
    static void ListLibraryItems(const CString& folder, const CString& pattern, CStringArray& list);
    // Asks first; the location code of what was removed, 0 when nothing was.
    static int RemoveLibraryItem(const CString& folder, const CString& name);
    static int ReinstallFactoryItems(const CString& folder, const CString& pattern);

    // The system's temporary folder with its trailing backslash, "C:\" when
    // it gives none; the second form returns its length, 0 in that case.
    static CString GetTempFolder();
    static int GetTempFolder(CString& path);

    // History of saved and exported files, persisted in "saved.lst".
    static CString GetSavedHistoryPath();
    BOOL SerializeSavedHistory(BOOL bLoad);
    BOOL LoadSavedHistory() { return SerializeSavedHistory(TRUE); }
    BOOL SaveSavedHistory() { return SerializeSavedHistory(FALSE); }
    // Inserts a path at the front and stores the file at once.
    void AddToSavedHistory(const CString& path);
    BOOL IsInSavedHistory(const CString& path) const;
    // Takes the first entry equal to the name (case counts) out of the history.
    void RemoveSavedFile(const CString& path);
    // Deletes the left-over drag-out files the history no longer names.
    void CleanDropTemp();

    // Images: 1 loaded, 0 failed or cancelled; -2 SVG, -3 TrueType, -4
    // frame-by-frame file (the path is kept for the caller's own import).
    CString PickImageFile();
    int LoadImageIntoBitmap(CDIBSection* pBitmap, CString path);
    int LoadImageFile(const CString& path, CDIBSection* pBitmap, int option);

    void SetFormatCodeFromMagic(const CString& magic);

    static void ClearMissingTextures();
    static void AddMissingTexture(const CString& name);
    static void AddMissingTranspTexture(const CString& name);
    // The text of the Missing Textures report; empty when nothing is missing.
    static CString GetMissingTexturesText();
    void ReportMissingTextures();

    void SetPrintSize();
    // Shows scale (1.0 = 100 %) in every zoom combo of the main window's bars.
    static void UpdateZoomCombo(double scale);
    void PickColorForSwatch(COLORREF color);
    void OpenFilterDialog(CDrawObject* pObject);
    // The command of the main accelerator table's first entry with these
    // modifiers and key; -1 when none.
    int FindAcceleratorCommand(BOOL alt, BOOL ctrl, BOOL shift, WORD key);
    void SaveGeneralSettings();
    // The program ships no skins: callers load their bitmap resource instead.
    static HBITMAP LoadSkinBitmap(LPCTSTR lpszName);

    // The Help command's file and its answer to the shell's result.
    static CString GetHelpFilePath();
    static void ReportHelpResult(HINSTANCE result, const CString& path);

    // Where the Open Project dialog starts by default.
    static CString GetSamplesFolder();

    afx_msg void OnFileOpen();
    afx_msg BOOL OnOpenRecentFile(UINT nID);
    afx_msg void OnColorPick();
    afx_msg void OnHelp();
    afx_msg void OnAppAbout();
    afx_msg void OnReloadFontList();
    afx_msg void OnAutoResizeLayer();
    afx_msg void OnUpdateAutoResizeLayer(CCmdUI* pCmdUI);
    afx_msg void OnNewFromShare();
    afx_msg void OnOpenFromShare();
    DECLARE_MESSAGE_MAP()
};

// The application object, or null before it exists (and in tests without one).
CZelkoraApp* GetZelkoraApp();

// g_mul8Table[i][j] = trunc(i * (j / 255.0)): weighs a colour byte i by a
// weight j without a multiply and divide per byte. Built at compile time, so it
// is ready before any static constructor could need it.
using MulTable = std::array<std::array<BYTE, 256>, 256>;
extern const MulTable g_mul8Table;
inline const MulTable& g_MulTable = g_mul8Table;
