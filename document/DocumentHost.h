#pragma once
#include <functional>
#include <utility>

#include "platform/classlib/classlib.h"

class CDIBSection;
class CDocument;
class CDrawObject;
class CFileDialog;
class CView;

// What the document asks of the program around it: the main frame with its
// panes and status bar, the active canvas view, the application's dialogs and
// image loader, and the readers of the file export subsystem. Those
// subsystems set these hooks when they start; an unset hook does nothing, or
// fails where a result is expected. Tests set them to stand in for the
// windows and dialogs.
struct DocumentHost
{
    // Main frame: whether there is one, the first pane of its status bar, its
    // panes and tool bars, and the timeline's document (detached with none, -1).
    static inline std::function<bool()> HasMainFrame;
    static inline std::function<void(LPCTSTR text)> SetStatusText;
    static inline std::function<void()> ShowTimelinePane;
    static inline std::function<void()> ShowButtonObjectPane;
    static inline std::function<void(bool show)> ShowToolBars;
    static inline std::function<void(CDocument* document, int frame)> SetTimelineDocument;

    // The active canvas view: stop its playback; announce itself again to the
    // panes when it shows another document than the given one; after a canvas
    // size change announce itself, recompute its sizes and zoom to actual size.
    static inline std::function<void()> StopPlayback;
    static inline std::function<void(CDocument* document)> RefreshViewOfOtherDocument;
    static inline std::function<void()> CanvasSizeChanged;
    // The active canvas view shows again the objects the animation had
    // hidden when their tracks no longer hide them.
    static inline std::function<void()> ResetAnimationVisibility;
    // Another view of a document takes an active object and a selection.
    static inline std::function<void(CView* view, CDrawObject* object, const CTypedPtrList<CObList, CDrawObject*>& selection)>
        SyncViewSelection;
    // The active canvas view recomputes its zoom and scroll sizes from the
    // canvas size and zooms to actual size.
    static inline std::function<void()> ZoomActiveViewToActualSize;
    // A canvas view pastes the clipboard's objects and trims the canvas to them.
    static inline std::function<void(CView* view)> PasteObjectsAndTrim;
    // The capture functions' post-processing: the document's processed
    // captured image made from its raw one, for a view.
    static inline std::function<void(CDocument* document, CView* view)> PostProcessCapture;
    // The main frame hides to the tray instead of closing (1) or closes (0).
    static inline std::function<void(int closeToTray)> SetCloseToTray;
    // The main frame's drag-out tray takes the document's editing mode.
    static inline std::function<void(int editingMode)> RefreshDragOutTray;

    // The application's Animation Frame Size/Rate dialog; false on Cancel.
    static inline std::function<bool(int& megaRender, int& frameRate, int& width, int& height)> EditAnimationSize;
    // The application's image loader: a picture file into a 32-bit bitmap, and
    // the name of the image file it loaded last.
    static inline std::function<bool(const CString& path, CDIBSection& picture, CString& lastLoaded)> LoadImageFile;
    // The same through the application's own file dialog.
    static inline std::function<bool(CDIBSection& picture)> LoadImageWithDialog;
    // The application's File New; by default the application object's.
    static inline std::function<void()> NewDocument;
    // Readers of the file export subsystem: the project embedded in a JPEG
    // (false when it carries none) and a Windows metafile made into objects
    // (the picture's height reported back).
    static inline std::function<bool(CDocument* document, const CString& path)> ReadEmbeddedProject;
    static inline std::function<bool(CDocument* document, const CString& path, int& height)> ReadMetafile;

    // Runs a file dialog modally; tests answer it instead.
    static inline std::function<INT_PTR(CFileDialog& dialog)> RunFileDialog;
    // The dialog through that hook when one is set, else modally.
    static INT_PTR DoFileDialog(CFileDialog& dialog);
    // Asks for a project's password; by default the password dialog.
    static inline std::function<CString()> AskPassword;

    template <class F, class... A>
    static void Call(const F& hook, A&&... args)
    {
        if (hook)
            hook(std::forward<A>(args)...);
    }
};
