#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"

#include <functional>
#include <vector>

#include "controls/CMultiRoller.h"
#include "controls/CToolbarDialog.h"
#include "effects/CLiquifyWnd.h"
#include "resources/Resource.h"
#include "view/CLiquifyPanel.h"

class CDrawObject;
class CDIBSection;
struct LiquifyEntry;

// The liquify panel: a child dialog laid over the canvas view while one
// object is being liquified, with the warp tools' bar, two rollers for the
// brush and the warp canvas below. It borrows the object, its work bitmap
// and its displacement map; the view decides what Apply, Cancel and Remove
// do through the three callbacks, so this library never needs the view.
class CLiquifyDlg : public CToolbarDialog, public CLiquifyPanel
{
    DECLARE_DYNAMIC(CLiquifyDlg)
public:
    enum {
        kRemoveButton = IDC_LIQUIFY_REMOVE,
        kLevelLabel = IDC_LIQUIFY_LEVEL_LABEL,
        kCanvasFrame = IDC_LIQUIFY_CANVAS_FRAME,
        kSizeFrame = IDC_LIQUIFY_SIZE_FRAME,
        kStrengthFrame = IDC_LIQUIFY_STRENGTH_FRAME,
        kDownButton = IDC_LIQUIFY_DOWN,
        kUpButton = IDC_LIQUIFY_UP,
        kFirstTool = 33160,
        kLastTool = 33168,
    };
    static constexpr int kDefaultBrushSize = 25;
    static constexpr int kDefaultBrushStrength = 90;

    CLiquifyDlg();
    ~CLiquifyDlg() override;

    // Set by the view before CreateOverView; the map must hold width x height
    // entries of the bitmap (the bitmap's size, not the object's box).
    void SetTarget(CWnd* view, CDrawObject* object, CDIBSection* sourceBitmap, LiquifyEntry* map, int width, int height,
                   int bitmapObject) override;
    void SetActions(std::function<void()> apply, std::function<void()> cancel, std::function<void()> remove) override;
    CWnd* GetPanelWindow() override { return this; }

    // Creates the panel as a child of the view and lays it on the rectangle.
    BOOL CreateOverView(CWnd* view, const RECT& rect) override;

    // The view's zoom commands reach the canvas.
    void SetPreviewZoomTool() override;
    void ResetPreviewZoom() override;
    void SetPreviewZoom(double factor) override;
    double GetPreviewZoom() const { return m_canvas.GetZoom(); }

    // Finishing: with a buffer, the object's map takes it (the saved result
    // restores, the field copied into the result applies); without one the
    // map is left alone (it was removed).
    void Finish(const LiquifyEntry* result) override;
    void Finish() override;
    void CopyMeshToResult() override;
    LiquifyEntry* GetResult() override;
    CDrawObject* GetEditedObject() const override { return m_object; }

    // The rulers follow the picture while the panel is open.
    CPoint GetImageOrigin() override;
    int GetImageWidth() override { return m_canvas.GetPictureWidth(); }
    int GetImageHeight() override { return m_canvas.GetPictureHeight(); }
    double GetImageZoom() override { return m_canvas.GetZoom(); }

    CLiquifyWnd& GetCanvas() { return m_canvas; }
    CWnd* GetView() const { return m_view; }
    int GetMapWidth() const { return m_width; }
    int GetMapHeight() const { return m_height; }
    int IsBitmapObject() const { return m_bitmapObject; }
    int GetBrushSize() const { return m_canvas.GetBrushSize(); }
    double GetBrushStrength() const { return m_canvas.GetBrushStrength(); }
    CMultiRoller& GetSizeRoller() { return m_sizeRoller; }
    CMultiRoller& GetStrengthRoller() { return m_strengthRoller; }

    // Enter inside the panel does not apply; Esc is left to the frame's
    // shortcut, which cancels through the view.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnToolbarCommand(UINT nID) override;

    // What the buttons ask of the view.
    std::function<void()> m_onApply;
    std::function<void()> m_onCancel;
    std::function<void()> m_onRemove;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnRemove();
    afx_msg void OnLevelDown();
    afx_msg void OnLevelUp();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnUpdateTool(CCmdUI* pCmdUI);
    void Layout(int clientWidth, int clientHeight);
    void UpdateLevelLabel();
    CRect ControlRect(int id);

    DECLARE_MESSAGE_MAP()

private:
    CLiquifyWnd m_canvas;
    CMultiRoller m_sizeRoller;
    CMultiRoller m_strengthRoller;
    CWnd* m_view = nullptr;
    CDrawObject* m_object = nullptr;
    CDIBSection* m_sourceBitmap = nullptr;
    LiquifyEntry* m_map = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_bitmapObject = 0;
    // The map as it came, put back by a cancel; replaced by the field on Apply.
    std::vector<LiquifyEntry> m_result;
};
