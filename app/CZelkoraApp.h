#pragma once
#include <windows.h>
#include <math.h>

#include <memory>

#include "core/CAppServices.h"
#include "core/CLibraryFolders.h"
#include "core/CMissingTextures.h"
#include "core/CSettings.h"
#include "core/CUserPrompt.h"
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_framework.h"
#include "imaging/CDIBSection.h"
#include "imaging/CFBFLibrary.h"
#include "imaging/MulTable.h"
#include "objects/CTextureBank.h"

class CDrawObject;
class CFontObj;
class CView;

// The one application object of the process (a static object of the program's
// entry source; each test executable has its own). It owns the program-wide
// stores, the settings many windows read, the caller link of the command line,
// start-up and shutdown, and the services and commands shared by all windows.
//
// What the layers below the application shell use (settings, library
// folders, the stores, the values handed to the document) lives in core/;
// the members of that kind here forward to it. The instance's own stores
// publish themselves through m_pTextureBank and m_pFBFLibrary while it lives.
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
    // the default handling (0); any other error but an underflow says
    // "Math Error" first, on the application's thread and one box at a time.
    static int HandleMathError(struct _exception* error);
    // Hands the run-time's math errors to HandleMathError (or to nobody).
    static void InstallMathErrorHandler(bool install);
    // The shell's open verb: the file of "[open("<path>")]", then the report
    // of missing textures as after File > Open.
    BOOL OnDDECommand(LPTSTR lpszCommand) override;
    // Every way out asks here (Exit, Close All, the close box, the end of the
    // session): package editors before the documents they write into.
    BOOL SaveAllModified() override;

    // The prompt host of the layers below, installed while the application lives.
    CMessageBoxPrompt m_prompt;

    // Members, in the order the rest of the program knows them.
    // The Extras plug-in list, made by the shell host (none without the effects).
    std::unique_ptr<CObject> m_extras;
    // Installed fonts by face name, filled by the font combo box when empty;
    // the records are deleted by Reload Font List only.
    static inline CTypedPtrMap<CMapStringToPtr, CString, CFontObj*>& m_fontCache = CAppServices::m_fontCache;
    // Caller link "<file>|<window>@<item>", taken over by the first document.
    static inline HWND& m_hCallerWnd = CAppServices::m_hCallerWnd;
    static inline UINT& m_nCallerItem = CAppServices::m_nCallerItem;
    CStringArray m_pdfPages;
    int m_nPdfPage = 1;
    CString m_strObjectLibFolder;
    RECT m_imageCrop = {0, 0, 0, 0}; // percent
    static inline UINT& m_nClipFormatObjects = CAppServices::m_nClipFormatObjects; // "RUZOVODODE"
    static inline UINT& m_nClipFormatPng = CAppServices::m_nClipFormatPng; // "PNG"
    static inline CStringArray& m_missingTextures = CMissingTextures::m_textures;
    static inline CStringArray& m_missingTranspTextures = CMissingTextures::m_transparencyTextures;
    static inline int& m_bStorePreview = CAppServices::m_bStorePreview;
    int m_bShowHelp = 1;
    CString m_helpText[5];
    RECT m_captureRect = {0, 0, 0, 0};
    int m_bShowText = 1;
    CStringArray m_savedHistory; // newest first
    COLORREF m_nSwatchColor = 0;
    COLORREF m_currentColor = 0; // fill colour of the last selected object
    ULONGLONG m_nSwatchCompanion = 0;
    CString m_strCmdLineFile; // kept, never opened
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
    static inline CView*& m_pPackageSourceView = CAppServices::m_pPackageSourceView;
    static inline CDrawObject*& m_pPackageObject = CAppServices::m_pPackageObject;
    CString m_strLastImagePath;
    int m_nPrintMode = 0;
    int m_nPrintDpi = 96;
    double m_printWidth = 6.0; // inches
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
    int m_nLoadScalePercent = 0; // 0 counts as 100
    CDIBSection m_captureImage;
    int m_bTablet = 0;
    static inline const wchar_t* const m_strCurrentMagic = CAppServices::kCurrentMagic;
    static inline const int m_nCurrentVersion = CAppServices::kCurrentVersion;

    // A captured picture that the next new document takes over (and deletes)
    // as a bitmap object.
    static inline CDIBSection*& m_pCapturedPicture = CAppServices::m_pCapturedPicture;
    // The instance's texture bank and frame-by-frame library while it lives;
    // null without an application object.
    static inline CTextureBank*& m_pTextureBank = CAppServices::m_pTextureBank;
    static inline CFBFLibrary*& m_pFBFLibrary = CAppServices::m_pFBFLibrary;

    static CString GetCurrentMagic() { return m_strCurrentMagic; }

    // Start-up's reading of the command line: sets the caller link (cleared
    // without "|") and returns the file part, empty for "NEW".
    static CString TakeCommandLine(LPCTSTR commandLine) { return CAppServices::TakeCommandLine(commandLine); }
    static void RegisterClipboardFormats() { CAppServices::RegisterClipboardFormats(); }

    // Settings (CSettings): HKEY_CURRENT_USER\Software\Halvoren\Quorvix\<section>.
    static int GetSettingInt(LPCTSTR section, LPCTSTR key, int defaultValue)
    {
        return CSettings::GetInt(section, key, defaultValue);
    }
    static CString GetSettingString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue)
    {
        return CSettings::GetString(section, key, defaultValue);
    }
    static BOOL WriteSettingInt(LPCTSTR section, LPCTSTR key, int value)
    {
        return CSettings::WriteInt(section, key, value);
    }
    static BOOL WriteSettingString(LPCTSTR section, LPCTSTR key, LPCTSTR value)
    {
        return CSettings::WriteString(section, key, value);
    }

    // Library folders (CLibraryFolders).
    static CString GetLibraryFolderName(int kind) { return CLibraryFolders::GetFolderName(kind); }
    static CString GetLibraryFilePath(int kind, const CString& name, BOOL resolve)
    {
        return CLibraryFolders::GetFilePath(kind, name, resolve);
    }
    static CString GetUserLibraryPath(const CString& folder, const CString& name)
    {
        return CLibraryFolders::GetUserPath(folder, name);
    }
    static void ListLibraryItems(const CString& folder, const CString& pattern, CStringArray& list)
    {
        CLibraryFolders::ListItems(folder, pattern, list);
    }
    static int RemoveLibraryItem(const CString& folder, const CString& name)
    {
        return CLibraryFolders::RemoveItem(folder, name);
    }
    static int ReinstallFactoryItems(const CString& folder, const CString& pattern)
    {
        return CLibraryFolders::ReinstallFactoryItems(folder, pattern);
    }
    static CString GetTempFolder() { return CLibraryFolders::GetTempFolder(); }
    static int GetTempFolder(CString& path) { return CLibraryFolders::GetTempFolder(path); }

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

    // The missing textures (CMissingTextures).
    static void ClearMissingTextures() { CMissingTextures::Clear(); }
    static void AddMissingTexture(const CString& name) { CMissingTextures::Add(name); }
    static void AddMissingTranspTexture(const CString& name) { CMissingTextures::AddTransparency(name); }
    static CString GetMissingTexturesText() { return CMissingTextures::GetText(); }
    void ReportMissingTextures();

    // "Print Size Set" over a canvas and its picture (may be null).
    void SetPrintSize(int canvasWidth = 0, int canvasHeight = 0, CDIBSection* picture = nullptr);
    // Shows scale (1.0 = 100 %) in every zoom combo of the main window's bars.
    static void UpdateZoomCombo(double scale);
    // False when the picker was cancelled (or there is no main window).
    bool PickColorForSwatch(COLORREF color);
    void OpenFilterDialog(CDrawObject* pObject);
    // The command of the main accelerator table's first entry with these
    // modifiers and key; -1 when none.
    int FindAcceleratorCommand(BOOL alt, BOOL ctrl, BOOL shift, WORD key);
    void SaveGeneralSettings();
    static HBITMAP LoadSkinBitmap(LPCTSTR lpszName) { return CAppServices::LoadSkinBitmap(lpszName); }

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
