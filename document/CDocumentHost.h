#pragma once
#include "platform/classlib/classlib.h"

class CDIBSection;
class CDocument;
class CFileDialog;
class CView;
class CZelkoraDoc;

// What the document asks of the program around it: the main frame's panes,
// the application's dialogs and image loader. The status bar, the
// timeline pane and the tool bars are CFrameHost's; what it only tells its
// views goes through UpdateAllViews (DocumentHint.h) instead.
//
// The program installs its host at start-up and takes it away at shutdown.
// While none is installed the host that answers has no main frame: it shows
// nothing, asks nothing that needs a frame, and reads and asks with the
// document's own dialogs and readers, so that a document works without a
// window (tests, shutdown). Tests install a host of their own for a scope.
class CDocumentHost
{
public:
    virtual ~CDocumentHost() = default;

    // The installed host, or the one without a main frame.
    static CDocumentHost& Current();
    // The host without a main frame.
    static CDocumentHost& None();
    // Installs `host` (none: the host without a main frame) and answers the
    // one it replaces, none for the host without a main frame.
    static CDocumentHost* Install(CDocumentHost* host);

    // ---- main frame
    virtual void ShowButtonObjectPane() = 0;
    // The active canvas view announces itself again to the panes when it
    // shows another document than the given one (whose views are all told
    // through hints).
    virtual void RefreshViewOfOtherDocument(CDocument* document) = 0;
    // The main frame hides to the tray instead of closing (1) or closes (0).
    virtual void SetCloseToTray(int closeToTray) = 0;

    // ---- application
    // The Animation Frame Size/Rate dialog; false on Cancel or with none.
    virtual bool EditAnimationSize(int& megaRender, int& frameRate, int& width, int& height) = 0;
    // "Print Size Set" over a canvas and its picture: the application's print layout.
    virtual void EditPrintSize(int canvasWidth, int canvasHeight, CDIBSection* picture) = 0;
    // A picture file into a 32-bit bitmap, with the name of the image file
    // loaded last.
    virtual bool LoadImageFile(const CString& path, CDIBSection& picture, CString& lastLoaded) = 0;
    // The same through a file dialog; false on Cancel or with none.
    virtual bool LoadImageWithDialog(CDIBSection& picture) = 0;
    // File New.
    virtual void NewDocument() = 0;
    // The application's history of saved files takes the path at its head
    // and is written at once.
    virtual void RememberSavedFile(const CString& path) = 0;
    // Runs a file dialog modally and answers its result.
    virtual INT_PTR RunFileDialog(CFileDialog& dialog) = 0;
    // Asks for a project's password.
    virtual CString AskPassword() = 0;

    // ---- the application's settings dialogs: each shows the values and
    // answers them changed, false on Cancel or with no application.
    struct GeneralSettings
    {
        int alwaysEmbed = 0;
        int embedTextures = 0;
        UINT defWidth = 400;
        UINT defHeight = 300;
        UINT backup = 5;
        UINT undo = 4;
        UINT padding = 15;
        int resetToolbars = 0;
        CString skin;
    };
    struct CaptureSettings
    {
        UINT jpegQuality = 0;
        int dragType = -1;
        UINT wait = 0;
        BOOL clipboardDib = FALSE;
        UINT keepTrack = 0;
        BOOL startInvisible = FALSE;
        COLORREF color = 0;
        BOOL windowText = FALSE;
    };
    struct DocumentProperties
    {
        COLORREF color = RGB(255, 255, 255);
        UINT width = 0;
        UINT height = 0;
        UINT objectCount = 0;
        UINT textureCount = 0;
        UINT groupCount = 0;
        UINT pointCount = 0;
        int dynamicPackageSize = 1;
        int packageTransparent = 1;
        int packageMode = 0;
    };
    // General Settings; the pen tablet and freeform flags are the
    // application's own and stay with it.
    virtual bool EditGeneralSettings(GeneralSettings& settings) = 0;
    // Guidelines & Grid: the guides are changed only on OK.
    virtual bool EditGuidelines(CArray<int, int>& vertical, CArray<int, int>& horizontal, int& gridDistance,
                                int& lockGuides) = 0;
    // The capture Settings dialog; the window-text flag is the application's
    // while it runs.
    virtual bool EditCaptureSettings(CaptureSettings& settings) = 0;
    virtual bool EditStartupSettings(BOOL& hideToTray, BOOL& startHidden) = 0;
    // Document Properties of the document, which it may clean up (unused textures).
    virtual bool EditDocumentProperties(CZelkoraDoc* document, DocumentProperties& properties) = 0;

protected:
    // What every host without its own answer does: the dialog runs modally,
    // the password dialog asks, the document's own reader reads the picture.
    static INT_PTR RunFileDialogModally(CFileDialog& dialog);
    static CString AskPasswordWithDialog();
    static bool ReadImageFile(const CString& path, CDIBSection& picture);
};
