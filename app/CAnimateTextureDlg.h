#pragma once
#include <windows.h>

#include "controls/CBlackSlider.h"
#include "controls/CBlackXYSlider.h"
#include "controls/CHeadStatic.h"
#include "controls/CPreviewWndSimple.h"
#include "objects/CTextureFactory.h"
#include "platform/classlib/CDialogEx.h"
#include "platform/classlib/CString.h"
#include "resources/Resource.h"

class CScrollBar;

// "Animated Texture": one procedural texture engine shared by two keyframes
// and eight DNA bytes per keyframe (three packed ints: p0 | p1 << 8 | p2 << 16,
// p3 | p4 << 8 | p5 << 16, p6 | p7 << 8). FROM and TO previews, four 2-D pads
// per keyframe (pad k holds p(2k) as x and p(2k+1) as y), random and varied
// DNA, the 16-digit texture code through the clipboard, and a third preview
// that plays FROM to TO on timer 0. The caller sets the values before DoModal
// and reads them after OK; nothing else is written before then.
class CAnimateTextureDlg : public CDialogEx
{
    DECLARE_DYNAMIC(CAnimateTextureDlg)
public:
    enum { IDD = IDD_ANIMATED_TEXTURE };
    enum {
        kIdPreviewFrom = IDC_ANIMATED_TEXTURE_PREVIEW_FROM,
        kIdPreviewTo = IDC_ANIMATED_TEXTURE_PREVIEW_TO,
        kIdPreviewAnim = IDC_ANIMATED_TEXTURE_PREVIEW_ANIM,
        kIdFromFrame = IDC_ANIMATED_TEXTURE_FROM_FRAME,
        kIdToFrame = IDC_ANIMATED_TEXTURE_TO_FRAME,
        kIdFrameLength = IDC_ANIMATED_TEXTURE_FRAME_LENGTH,
        kIdEngine = IDC_ANIMATED_TEXTURE_ENGINE,
        kIdCodeFrom = IDC_ANIMATED_TEXTURE_CODE_FROM,
        kIdCodeTo = IDC_ANIMATED_TEXTURE_CODE_TO,
        kIdUseLength = IDC_ANIMATED_TEXTURE_USE_LENGTH,
        kIdRandomFrom = IDC_ANIMATED_TEXTURE_RANDOM_FROM,
        kIdRandomTo = IDC_ANIMATED_TEXTURE_RANDOM_TO,
        kIdVariation = IDC_ANIMATED_TEXTURE_VARIATION,
        kIdAnimate = IDC_ANIMATED_TEXTURE_ANIMATE,
        kIdStop = IDC_ANIMATED_TEXTURE_STOP,
        kIdHeadFrom = IDC_ANIMATED_TEXTURE_HEAD_FROM,
        kIdHeadTo = IDC_ANIMATED_TEXTURE_HEAD_TO,
        kIdHeadEngine = IDC_ANIMATED_TEXTURE_HEAD_ENGINE,
        kIdFirstPad = IDC_ANIMATED_TEXTURE_FROM_PAD1
    };
    enum { kPadCount = 8, kPreviewTimer = 0, kPreviewPeriod = 33, kDefaultLength = 30 };

    explicit CAnimateTextureDlg(CWnd* pParent = nullptr);
    ~CAnimateTextureDlg() override;

    BOOL OnInitDialog() override;

    // The texture code of packed DNA: 16 upper-case hexadecimal digits.
    static CString FormatTextureCode(const int params[3]);
    // Missing or bad digit pairs give 0 bytes.
    static void ParseTextureCode(const CString& text, int params[3]);
    // Reads hexadecimal digits up to the first other character.
    static int ParseHexByte(const char* text);
    // Byte-wise blend of two packed ints at t (0..1); bits 24-31 are 0.
    static int InterpolateTextureParams(int from, int to, float t);
    // The owner window, when given, keeps the clipboard valid for SetClipboardData.
    static BOOL CopyTextToClipboard(const CString& text, HWND owner = nullptr);
    static CString GetClipboardText();

    void RenderFromKeyframe();
    void RenderToKeyframe();
    void RenderAnimationFrame();
    void ReadFromPads();
    void ReadToPads();
    // A code slider's Copy (1) or Paste (2); 0 does nothing.
    void OnCodeSlider(BOOL bFrom, int nValue);

    afx_msg void OnRandomFrom();
    afx_msg void OnRandomTo();
    afx_msg void OnAnimate();
    afx_msg void OnStop();
    afx_msg void OnUseFrameLength();
    afx_msg void OnVariationFrom();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnTimer(UINT_PTR nIDEvent);

    // Values of the caller.
    int m_engine = 0;
    int m_fromParams[3] = {2334, 243, 243};
    int m_toParams[3] = {2334, 243, 243};
    int m_fromFrame = 0;
    int m_toFrame = 30;

    int m_currentParams[3] = {0, 0, 0};
    int m_animLength = kDefaultLength;
    int m_frameCounter = 0;
    int m_useActualLength = FALSE;
    int m_frameLength = 30;

    CPreviewWndSimple m_previewFrom;
    CPreviewWndSimple m_previewTo;
    CPreviewWndSimple m_previewAnim;
    CTextureFactory m_factoryFrom;
    CTextureFactory m_factoryTo;
    CTextureFactory m_factoryAnim;
    // 0..3 FROM, 4..7 TO.
    CBlackXYSlider m_pads[kPadCount];
    CBlackSlider m_engineSlider;
    CBlackSlider m_codeFrom;
    CBlackSlider m_codeTo;
    CHeadStatic m_headFrom;
    CHeadStatic m_headTo;
    CHeadStatic m_headEngine;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void CreateParamPad(CBlackXYSlider& pad, CWnd* pPlaceholder);
    // Pads of one keyframe (first pad 0 or 4) from packed DNA, and back.
    void SetPads(int firstPad, const int params[3]);
    void ReadPads(int firstPad, int params[3]);
    void RenderKeyframe(CTextureFactory& factory, CPreviewWndSimple& preview, const int params[3],
                        CBlackSlider& codeSlider);
    void RandomParams(int firstPad, int params[3]);
    // Seams for tests: the C library's pseudo-random numbers (0..32767) and
    // the preview timer.
    virtual int NextRandom();
    virtual void StartPreviewTimer();
    virtual void StopPreviewTimer();
    DECLARE_MESSAGE_MAP()
};
