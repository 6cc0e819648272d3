#pragma once
#include <windows.h>

#include "platform/classlib/classlib.h"

class CGifFrameCoder;
class CISImageEx;

// The "Animated GIF (Internal Encoder)" export: turns the rendered frame files
// into one animated GIF at the export frame rate, with the export's resize
// and sharpen settings, each frame's delay taken from the exact frame rate,
// and an endless loop. The export dialog asks for the file, renders the
// frames and holds its busy state around it; this class does the rest and
// reports through the dialog (Site).
//
// A file that could not be created or written completely is never left
// looking complete: the user is told and the partial file is deleted. Stop
// ends the file after the frames written so far, which is a complete GIF.
class CGifAnimExport
{
public:
    // The dialog's values the export reads.
    struct Settings
    {
        int nProjectFps = 30;
        int nExportFps = 15;
        bool bChangeFps = false;
        float fPlaybackSpeed = 1.0f;
        bool bResize = false;
        int nNewWidth = 0;
        int nNewHeight = 0;
        int nMethod = 0; // 0 "Bicubic", 1 "Smoother", 2 "Sharper"
        bool bSharpen = false;
        int nSharpenStrength = 0; // 0..100
    };

    // What the export tells the dialog, all on the user-interface thread.
    class Site
    {
    public:
        virtual ~Site() = default;
        // Clears the preview's status text and sets the progress range.
        virtual void BeginProgress(int nCount) = 0;
        virtual void SetProgress(int nPosition) = 0;
        virtual void SetFrameSize(int nWidth, int nHeight) = 0;
        // A 24-bit picture of the frame as quantised.
        virtual void ShowPreview(CISImageEx& image) = 0;
        // Whether the next frame is to be shown: frames may go by faster
        // than showing each is worth.
        virtual bool PreviewDue() { return true; }
        // Dispatches waiting messages; true when Stop was pressed.
        virtual bool PumpAndTestAbort() = 0;
        // The dialog's information box.
        virtual void ShowInfo(const CString& text) = 0;
    };

    enum { kMethodBicubic = 0, kMethodSmoother = 1, kMethodSharper = 2 };

    // The count of frames written, or -1 when no complete file was made.
    // Frames already coded by pAhead for the same settings are taken from it.
    static int Export(LPCTSTR lpszPath, const CStringArray& frames, const Settings& settings, Site& site,
                      CGifFrameCoder* pAhead = nullptr);
    // The resize, "Sharper" and sharpen settings applied to one frame; the
    // other small exports, the ffmpeg GIF and the export preview prepare
    // frames the same way.
    static void PrepareFrame(CISImageEx& frame, const Settings& settings);
    // True when PrepareFrame does the same with both.
    static bool SamePreparation(const Settings& a, const Settings& b);

private:
    static int Fail(LPCTSTR lpszPath, const CString& message, Site& site);
};
