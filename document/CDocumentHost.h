#pragma once
#include "core/CHostInterface.h"
#include "platform/classlib/classlib.h"

class CDIBSection;
class CDocument;
class CFileDialog;
class CView;

// What the document asks of the program around it: the main frame's panes
// and the application's dialogs. The status bar, the timeline pane and the
// tool bars are CFrameHost's; what it only tells its views goes through
// UpdateAllViews (DocumentHint.h) instead.
//
// The program installs its host at start-up and takes it away at shutdown.
// While none is installed the host that answers has no main frame: it shows
// nothing, asks nothing that needs a frame, and asks with the document's
// own dialogs, so that a document works without a window (tests,
// shutdown). Tests install a host of their own for a scope.
class CDocumentHost : public CHostInterface<CDocumentHost>
{
public:
    virtual ~CDocumentHost() = default;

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
    // File New.
    virtual void NewDocument() = 0;
    // The application's history of saved files takes the path at its head
    // and is written at once.
    virtual void RememberSavedFile(const CString& path) = 0;
    // Runs a file dialog modally and answers its result.
    virtual INT_PTR RunFileDialog(CFileDialog& dialog) = 0;
    // Asks for a project's password.
    virtual CString AskPassword() = 0;

protected:
    // What every host without its own answer does: the dialog runs modally,
    // the password dialog asks.
    static INT_PTR RunFileDialogModally(CFileDialog& dialog);
    static CString AskPasswordWithDialog();
};

template <>
CHostSlot<CDocumentHost>& CHostInterface<CDocumentHost>::Slot();
