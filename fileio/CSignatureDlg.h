#pragma once
#include "controls/CHeadStatic.h"
#include "fileio/CSignatureDraw.h"
#include "platform/classlib/CDialogEx.h"
#include "platform/classlib/CSliderCtrl.h"
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"
#include "resources/Resource.h"

// "Hand Draw Signature or Shapes": strokes drawn with the mouse, traced from a
// picture or read from an SVG drawing, cleaned up, with the choice of a
// writing animation. After OK the caller reads the panel's strokes, their
// aspect ratio and m_animate.
class CSignatureDlg : public CDialogEx
{
public:
    enum {
        IDD = IDD_SIGNATURE,
        IDC_SMOOTHING_SLIDER = 1011,
        IDC_ANIMATE = 1013,
        IDC_SMOOTHING_VALUE = 1028,
        IDC_ORPHAN_SIZE = 1030,
        IDC_BLUEPRINT = 1048,
        IDC_HEAD_SMOOTHING = 1239,
        IDC_HEAD_STROKES = 1240,
        IDC_HEAD_TRACER = 1246,
        IDC_HEAD_ANIMATION = 1247,
        IDC_PANEL_PLACE = 1258,
        IDC_ERASE_ALL = 1259,
        IDC_UNDO_STROKE = 1260,
        IDC_REMOVE_ORPHANS = 1261,
        IDC_IMPORT = 1262,
        IDC_RELAX_CURVES = 1263,
    };

    explicit CSignatureDlg(CWnd* pParent = nullptr);

    // What the Import button does once a file is chosen: an SVG drawing is
    // read, anything else traced as dark lines on white.
    void ImportFile(const CString& path);
    // What the Blueprint button does once a picture is chosen.
    void LoadBlueprintFile(const CString& path);

    CSignatureDraw m_panel;
    CSliderCtrl m_slider;
    CHeadStatic m_headSmoothing;
    CHeadStatic m_headTracer;
    CHeadStatic m_headStrokes;
    CHeadStatic m_headAnimation;
    int m_animate;
    int m_orphanSize;
    int m_smoothing;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnEraseAll();
    afx_msg void OnUndoStroke();
    afx_msg void OnRemoveOrphans();
    afx_msg void OnImport();
    afx_msg void OnRelaxCurves();
    afx_msg void OnAnimate();
    afx_msg void OnBlueprint();
    DECLARE_MESSAGE_MAP()

private:
    // Reads the dialog, takes the slider as the smoothing tolerance and
    // switches drawing and curve fitting on.
    void ApplySmoothing();
    // The chosen file, its folder remembered; empty after Cancel.
    CString AskImageFile(LPCTSTR filter, LPCTSTR defaultExtension);
    void TraceBitmap(const CString& path);
    void ReadSvg(const CString& path);
};
