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
        IDC_SMOOTHING_SLIDER = IDC_SIGNATURE_SMOOTHING_SLIDER,
        IDC_ANIMATE = IDC_SIGNATURE_ANIMATE,
        IDC_SMOOTHING_VALUE = IDC_SIGNATURE_SMOOTHING_VALUE,
        IDC_ORPHAN_SIZE = IDC_SIGNATURE_ORPHAN_SIZE,
        IDC_BLUEPRINT = IDC_SIGNATURE_BLUEPRINT,
        IDC_HEAD_SMOOTHING = IDC_SIGNATURE_HEAD_SMOOTHING,
        IDC_HEAD_STROKES = IDC_SIGNATURE_HEAD_STROKES,
        IDC_HEAD_TRACER = IDC_SIGNATURE_HEAD_TRACER,
        IDC_HEAD_ANIMATION = IDC_SIGNATURE_HEAD_ANIMATION,
        IDC_PANEL_PLACE = IDC_SIGNATURE_PANEL_PLACE,
        IDC_ERASE_ALL = IDC_SIGNATURE_ERASE_ALL,
        IDC_UNDO_STROKE = IDC_SIGNATURE_UNDO_STROKE,
        IDC_REMOVE_ORPHANS = IDC_SIGNATURE_REMOVE_ORPHANS,
        IDC_IMPORT = IDC_SIGNATURE_IMPORT,
        IDC_RELAX_CURVES = IDC_SIGNATURE_RELAX_CURVES,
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
