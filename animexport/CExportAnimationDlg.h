#pragma once
#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "animexport/CGifAnimExport.h"
#include "animexport/CThread.h"
#include "controls/CHeadStatic.h"
#include "controls/CPreviewWndSimple.h"
#include "controls/CSliderEx.h"
#include "platform/classlib/CDialogEx.h"
#include "platform/classlib/CStringArray.h"
#include "resources/Resource.h"

class CAtomicFile;
class CBlockStorage;
class CDIBSection;
class CFfmpegConcatList;
class CZelkoraDoc;

// "Export Animation": where every animation export starts. The user picks a
// format, the frame rate, size, sharpening, Mega-Render magnification, range
// and loop transition; the frames are rendered into temporary files of the
// per-user "AnimExport" folder and each format's exporter turns those files
// into its output. Long renders and exports stay on this thread, pump the
// message queue after every frame and stop when Close, then reading "Stop",
// sets the abort flag. The worker thread base plays the preview.
class CExportAnimationDlg : public CDialogEx, public CThread, private CGifAnimExport::Site
{
    DECLARE_DYNAMIC(CExportAnimationDlg)
public:
    enum { IDD = IDD_EXPORT_ANIMATION };
    enum {
        kIdExport = IDOK,
        kIdClose = IDCANCEL,
        kIdFrameSlider = IDC_EXPORT_ANIM_FRAME_SLIDER,
        kIdSharpenSlider = IDC_EXPORT_ANIM_SHARPEN_SLIDER,
        kIdLoopable = IDC_EXPORT_ANIM_LOOPABLE,
        kIdSharpen = IDC_EXPORT_ANIM_SHARPEN,
        kIdFormat = IDC_EXPORT_ANIM_FORMAT,
        kIdMethod = IDC_EXPORT_ANIM_METHOD,
        kIdShownFrame = IDC_EXPORT_ANIM_SHOWN_FRAME,
        kIdExportFps = IDC_EXPORT_ANIM_EXPORT_FPS,
        kIdFrameCount = IDC_EXPORT_ANIM_FRAME_COUNT,
        kIdSpeed = IDC_EXPORT_ANIM_SPEED,
        kIdNewWidth = IDC_EXPORT_ANIM_NEW_WIDTH,
        kIdExportFrames = IDC_EXPORT_ANIM_EXPORT_FRAMES,
        kIdDelay = IDC_EXPORT_ANIM_DELAY,
        kIdAllScenes = IDC_EXPORT_ANIM_ALL_SCENES,
        kIdCurrentScene = IDC_EXPORT_ANIM_CURRENT_SCENE,
        kIdPlay = IDC_EXPORT_ANIM_PLAY,
        kIdFpsHalf = IDC_EXPORT_ANIM_FPS_HALF,
        kIdSizeFull = IDC_EXPORT_ANIM_SIZE_FULL,
        kIdSizeHalf = IDC_EXPORT_ANIM_SIZE_HALF,
        kIdNormal = IDC_EXPORT_ANIM_NORMAL,
        kIdHD = IDC_EXPORT_ANIM_HD,
        kIdUHD = IDC_EXPORT_ANIM_UHD,
        kIdFpsFull = IDC_EXPORT_ANIM_FPS_FULL,
        kIdPlaceholder = IDC_EXPORT_ANIM_PLACEHOLDER,
        kIdProgress = IDC_EXPORT_ANIM_PROGRESS,
        kIdHeadFps = IDC_EXPORT_ANIM_HEAD_FPS,
        kIdHeadSize = IDC_EXPORT_ANIM_HEAD_SIZE,
        kIdHeadFormat = IDC_EXPORT_ANIM_HEAD_FORMAT,
        kIdHeadPreview = IDC_EXPORT_ANIM_HEAD_PREVIEW,
        kIdHeadSharpen = IDC_EXPORT_ANIM_HEAD_SHARPEN,
        kIdHeadPreview2 = IDC_EXPORT_ANIM_HEAD_PREVIEW2,
        kIdHeadRange = IDC_EXPORT_ANIM_HEAD_RANGE,
        kIdRenderPreview = IDC_EXPORT_ANIM_RENDER_PREVIEW,
        kIdReload = IDC_EXPORT_ANIM_RELOAD,
        kIdPreviewExport = IDC_EXPORT_ANIM_PREVIEW_EXPORT,
        kIdNewHeight = IDC_EXPORT_ANIM_NEW_HEIGHT,
        kIdInfo = IDC_EXPORT_ANIM_INFO,
        kIdRateLabel = IDC_EXPORT_ANIM_RATE_LABEL,
        kIdLoopFrames = IDC_EXPORT_ANIM_LOOP_FRAMES,
        kIdResize = IDC_EXPORT_ANIM_RESIZE,
        kIdCropWarning = IDC_EXPORT_ANIM_CROP_WARNING,
        kIdChangeFps = IDC_EXPORT_ANIM_CHANGE_FPS,
    };
    enum Format {
        kGifInternal = 0,
        kGifFfmpeg,
        kCssSprite,
        kJpgResized,
        kJpgFull,
        kPngSequence,
        kAviSolid,
        kAviMatte,
        kAviMattePremultiplied,
        kMp4Matte,
        kMp4MattePremultiplied,
        kFbfSolid,
        kFbfTransparent,
        kOtherFormats,
        kFormatCount
    };
    enum { kSmallFormatLast = kJpgResized };
    enum { kMessagePlaybackFrame = 0x801 };

    explicit CExportAnimationDlg(CWnd* pParent = nullptr);
    ~CExportAnimationDlg() override;

    // Fills the opener's values from the document and runs the dialog.
    static INT_PTR RunForDocument(CZelkoraDoc* pDocument, CWnd* pParent);
    // The opener's values from the document, without running anything.
    void SetDocument(CZelkoraDoc* pDocument);

    // The temporary frames go to the per-user "AnimExport" folder unless a
    // folder is set before the dialog opens.
    void SetTempFolder(const CString& folder) { m_strTempFolder = folder; }
    CString GetTempFolder();
    CString GetTempFilePath(LPCTSTR lpszName) { return GetTempFolder() + L"\\" + lpszName; }
    // The files of the folder with the extension whose lower-cased names
    // contain the name part, sorted by name.
    void ListTempFiles(LPCTSTR lpszExtension, LPCTSTR lpszNamePart, CStringArray& list);

    // Settings of the "Settings" section: read when constructed, written on
    // Export and on Render Preview.
    void ReadSettings();
    void WriteSettings() const;

    BOOL OnInitDialog() override;
    void Run() override;

    void UpdateControls();
    void UpdateFrameCount();
    void UpdateInfoText();
    // "%.2f %s" with the unit B, KB, MB, GB, TB or PB.
    static CString FormatFileSize(ULONGLONG nBytes);

    // The busy state of renders and exports.
    void EnterBusy();
    void LeaveBusy();
    BOOL IsBusy() const { return m_bBusy; }

    // The controls' values into the members and back.
    void TakeValues();
    void ShowValues();

    // ---- the frame pipeline (CExportAnimationDlgPipeline.cpp)
    void ApplyKeyframesAtFrame(int nFrame, int nSkipRender);
    void RenderFrames();
    void RenderTransparentFrames();
    bool RenderMegaFrames(bool bTransparent);
    void MakeLoopFrames(CStringArray& list, bool bPng);
    void DeleteTempFiles(LPCTSTR lpszExtension, LPCTSTR lpszNamePart);
    static void DeleteListedFiles(CStringArray& list);
    // The file that keeps a listed solid frame's pixels exactly: the lossless
    // twin RenderFrames writes beside each JPEG frame, else the listed file.
    static CString LosslessFrame(const CString& listed);
    void LosslessFrames(CStringArray& list) const;
    // Empties a frame list that lost a frame and tells which one.
    void DropUnrenderedFrames(CStringArray& list, int nNumber, CSize size);

    // ---- the exporters
    void ExportGifInternal();
    void ExportGifFfmpeg();
    void ExportCssSprite();
    void ExportJpgSequence(int nFullSize);
    void ExportPngSequence();
    void ExportAviSolid();
    void ExportAviMatte(int nPremultiplied);
    void ExportMp4Matte(int nPremultiplied);
    void ExportFbfSolid();
    void ExportFbfTransparent();
    void ExportOtherFormats();

    // The playback's time: the wall clock in milliseconds and the worker's
    // short waits. A test puts a clock of its own in and charges the time a
    // frame costs to load in FrameLoaded.
    class PlaybackClock
    {
    public:
        virtual ~PlaybackClock() = default;
        virtual ULONGLONG Now();
        virtual void Wait(const std::atomic<HANDLE>* pSlot, DWORD nMilliseconds);
        virtual void FrameLoaded(int /*nIndex*/) {}
    };
    void SetPlaybackClock(PlaybackClock* pClock) { m_pPlaybackClock = pClock; }
    // The preview of a render or export shows a frame at most every
    // kPreviewMs of the playback's clock; the first one after
    // ResetPreviewPace always.
    bool PreviewDue() override;
    void ResetPreviewPace() { m_bPreviewShown = false; }
    enum { kPreviewMs = 80 };
    // The dialog whose worker plays; the next dialog that plays replaces it.
    static CExportAnimationDlg* GetPlaybackDialog() { return s_pPlaybackDialog.load(); }
    static void SetPlaybackDialog(CExportAnimationDlg* pDialog) { s_pPlaybackDialog.store(pDialog); }
    // On the worker: loads, prepares and shows frame nIndex; the index shown.
    int ShowPlaybackFrame(int nIndex, bool bSnap);
    // On this thread: the slider's and Reload's frame.
    void ShowFrame(int nIndex, bool bWithExportSettings);
    // The frame the slider and the frame box name, shown again after an
    // exporter left another one in the preview; without rendered frames the
    // first frame of the list the export made, numbered 1.
    void ShowSliderFrame();

    bool ReadHtmlTemplate(CString& target, LPCTSTR lpszName);
    static bool WriteTextFile(LPCTSTR lpszPath, const CStringA& text);
    static CString FormatInt(int nValue);
    static CString FormatOneDecimal(double dValue);
    // The indices the small exports visit in a list of nCount frames.
    std::vector<int> VisitedFrames(int nCount) const;
    // Frame nIndex loaded and prepared as the small exports want it, fitted to
    // the size of the first frame they loaded; false when it did not load.
    bool LoadPreparedFrame(int nIndex, const CGifAnimExport::Settings& settings, CSize& firstSize, CISImageEx& frame);
    // Copies the existing listed files to "%s%06d.<ext>" from 1, never over a
    // file that is there; the count of copies attempted.
    static int CopyNumbered(const CStringArray& list, const CString& base, LPCTSTR lpszExtension);
    void WriteMatteAviPair(const CStringArray& frames, CString path, int nWidth, int nHeight, int nFps,
                           int nPremultiplied);
    // The frame-by-frame exports: the file asked for and its store made
    // (false when there is nothing to export to), one frame record added (false
    // for a picture that did not load), the header and the result.
    bool CreateFbfStore(LPCTSTR lpszTitle, CString& path, CBlockStorage& store);
    bool AddFbfFrame(CBlockStorage& store, CISImageEx& image, bool bPng, int& nRecords, int& nErrors);
    void FinishFbf(CBlockStorage& store, const CString& path, int nRecords);
    // The result text of an export, in the information box and a message box
    // whose icon tells a finished export from a failed one.
    void ReportResult(const CString& text, bool bSucceeded);
    // True when the ffmpeg path names an existing file afterwards.
    bool LocateFfmpeg();
    void DownloadFfmpeg();
    // The frame runner: the rendered frames at the export settings (when
    // bApplyOptions) through a concat list; reports what came of it.
    void RunFfmpegWithFrames(const CString& outputPath, const CStringA& key, int bApplyOptions);
    // The file runner: the files at the project rate; true when the output
    // was written, else it is removed and the user told why.
    bool RunFfmpegOnFiles(const CString& outputPath, const CStringA& key, const CStringArray& files);
    // The solid frames through a pipe at the project rate, handed to ffmpeg
    // while they render when none are rendered yet; true when the output
    // was written, else it is removed and the user told why.
    bool RunFfmpegOnFrames(const CString& outputPath, const CStringA& key);
    // What came of an ffmpeg run: a finished output takes the target's place,
    // anything else is told. The run's result, or kFailed when the output
    // could not be put in place.
    int ReportFfmpegRun(int nResult, DWORD nCode, CAtomicFile& out, const CString& targetPath);
    void WriteMatteMp4Pair(const CStringArray& frames, const CString& outputPath, const CStringA& key,
                           int nPremultiplied);
    // A 24-bit layer of a 32-bit frame: its colour (kLayerStraight), its
    // colour times alpha (kLayerPremultiplied) or grey = alpha (kLayerMatte);
    // false when the frame is not 32-bit.
    enum { kLayerStraight = 0, kLayerPremultiplied = 1, kLayerMatte = 2 };
    static bool MakeMatteLayer(const CISImageEx& frame, int nLayer, CISImageEx& layer);
    // Opens the page of ffmpeg builds in the browser; tests replace it.
    static std::function<void(const CString& address)> s_openInBrowser;
    // Where a downloaded ffmpeg goes: the per-user "FFMPEG" folder unless set.
    CString m_strFfmpegFolder;
    // Writes "conc.txt" and runs ffmpeg over it; a failure or Stop removes
    // what ffmpeg wrote, and failures are reported. 0 when ffmpeg succeeded.
    int RunFfmpegList(const CFfmpegConcatList& list, const CString& outputPath, const CStringA& key, int nWidth,
                      int nHeight);
    // A downloaded ffmpeg.exe becomes the ffmpeg path only once its file's
    // hash was expected or the user accepted it.
    bool AcceptDownloadedFfmpeg(const CString& address, const CString& expected, const CString& actual,
                                const CString& program);

    // The entries of the format and method lists.
    static LPCTSTR FormatName(int nFormat);
    static LPCTSTR MethodName(int nMethod);

    // ---- state
    CZelkoraDoc* m_pDocument = nullptr;
    CStringArray m_frames;
    CStringArray m_transparentFrames;
    CStringArray m_megaFrames;
    CStringArray m_megaTransparentFrames;
    int m_nExportCrop = 0;
    CString m_strFfmpegPath;
    int m_nMegaFramesMode = 0;
    int m_nMegaTransparentMode = 0;
    int m_nProjectFps = 30;
    int m_bAbort = 0;
    int m_bBusy = 0;
    int m_nShownFrame = 0;
    int m_nFrameDelay = 0;
    int m_nFrameWidth = 0;
    int m_nFrameHeight = 0;
    int m_nMegaHeight = 0;
    int m_nMegaWidth = 0;
    int m_nMethod = 0;
    int m_nSharpenStrength = 0;
    int m_bExportPreview = 0;
    CStringArray m_loopFrames;
    CPreviewWndSimple m_preview;
    int m_nFrames = 0;
    int m_nFramesAllScenes = 0;
    int m_nFramesCurrentScene = 0;
    int m_nExportFps = 15;
    int m_nExportFrames = 0;
    float m_fSpeed = 1.0f;
    int m_nNewWidth = 0;
    int m_nNewHeight = 0;
    int m_nFormat = 0;
    int m_nCurrentScene = 0;
    int m_nMegaRender = 0;
    int m_nRange = 0;
    int m_bLoopable = 0;
    int m_nLoopFrames = 10;
    int m_bResize = 0;
    int m_bSharpen = 0;
    int m_bChangeFps = 0;

protected:
    // Told of each frame RenderFrames has written completely, with its
    // number from 1, its lossless file and the 24-bit pixels written to it;
    // empty when nobody waits for them.
    std::function<void(int nNumber, const CString& file, std::unique_ptr<CISImageEx> pixels)> m_frameWritten;

    // The new height that keeps the frame's proportions.
    void FollowNewWidth();
    // New width 0 takes the frame size, else the height follows the width.
    void NewSizeFromFrame();
    void TakeFrameSize(const CDIBSection& bitmap);
    // Renders every frame of the export range, each scene selected in turn,
    // numbering the frames from 1 across scenes; true when Stop ended it.
    bool ForEachFrame(const std::function<void(int nCount, int nFrame)>& render);
    void ResetFrameSlider(int nRange, int nPosition, LPCTSTR lpszShown);
    void SetProgressRange(int nMaximum);
    void SetProgressPos(int nPosition);
    void SetPreviewStatus(const CString& text);
    void ShowBitmap(const CDIBSection& bitmap, bool bOverChecker);
    // Dispatches waiting messages; true when Stop was pressed.
    bool PumpAndTestAbort() override;
    // An exporter that needs the solid frames renders them when none are.
    bool EnsureFrames();
    // Asks for the output file: false on Cancel.
    bool AskSavePath(LPCTSTR lpszFilter, LPCTSTR lpszDefExt, LPCTSTR lpszTitle, CString& path);
    CGifAnimExport::Settings GetGifSettings() const;

    // CGifAnimExport::Site
    void BeginProgress(int nCount) override;
    void SetProgress(int nPosition) override;
    void SetFrameSize(int nWidth, int nHeight) override;
    void ShowPreview(CISImageEx& image) override;
    void ShowInfo(const CString& text) override;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;
    void OnOK() override;

    afx_msg void OnExport();
    afx_msg void OnCloseButton();
    afx_msg void OnRenderPreview();
    afx_msg void OnReload();
    afx_msg void OnPlay();
    afx_msg void OnPreviewExport();
    afx_msg void OnFpsFull();
    afx_msg void OnFpsHalf();
    afx_msg void OnSizeFull();
    afx_msg void OnSizeHalf();
    afx_msg void OnExportRange();
    afx_msg void OnOptionChanged();
    afx_msg void OnMegaRenderChanged();
    afx_msg void OnExportFpsChanged();
    afx_msg void OnNewWidthChanged();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg LRESULT OnPlaybackFrame(WPARAM wParam, LPARAM lParam);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    PlaybackClock m_wallClock;
    PlaybackClock* m_pPlaybackClock = &m_wallClock;
    static std::atomic<CExportAnimationDlg*> s_pPlaybackDialog;
    CSliderEx m_sharpenSlider;
    CHeadStatic m_heads[7];
    CString m_strTempFolder;
    bool m_bPreviewShown = false;
    ULONGLONG m_nPreviewShownAt = 0;
};
