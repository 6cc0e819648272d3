#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"

#include <functional>
#include <vector>

#include "view/CLiquifyPanel.h"

class CDrawObject;
class CDIBSection;
struct LiquifyEntry;

// The liquify panel: a child dialog laid over the canvas view while one
// object is being liquified. It borrows the object, its work bitmap and its
// displacement array; the view decides what Apply, Cancel and Remove do
// through the three callbacks, so this library never needs the view.
// Least form: the warp canvas and the rest of the panel come with the liquify issue.
class CLiquifyDlg : public CDialog, public CLiquifyPanel
{
    DECLARE_DYNAMIC(CLiquifyDlg)
public:
    enum { kTemplateId = 457, kRemoveButton = 1233 };
    static constexpr double kMinZoom = 0.01;
    static constexpr double kMaxZoom = 40.0;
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

    // Preview zoom. Mode: 0 zoom tool, 2 actual size.
    void SetPreviewZoomTool() override;
    void ResetPreviewZoom() override;
    void SetPreviewZoom(double factor) override;
    double GetPreviewZoom() const { return m_zoom; }
    int GetPreviewZoomMode() const { return m_zoomMode; }

    // Finishing: with a buffer, the object's array takes it (the saved result
    // restores, the mesh copied into the result applies); without one the
    // array is left alone (it was removed). Both drop the working buffers.
    void Finish(const LiquifyEntry* result) override;
    void Finish() override;
    void CopyMeshToResult() override;
    LiquifyEntry* GetMesh();
    LiquifyEntry* GetResult() override;
    CDrawObject* GetEditedObject() const override { return m_object; }
    CWnd* GetView() const { return m_view; }
    int GetMapWidth() const { return m_width; }
    int GetMapHeight() const { return m_height; }
    int IsBitmapObject() const { return m_bitmapObject; }
    int GetBrushSize() const { return m_brushSize; }
    double GetBrushStrength() const { return m_brushStrength; }

    // Enter and Esc inside the panel neither apply nor cancel.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // What the buttons ask of the view.
    std::function<void()> m_onApply;
    std::function<void()> m_onCancel;
    std::function<void()> m_onRemove;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnRemove();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    void LayoutButtons(int clientWidth);

    DECLARE_MESSAGE_MAP()

private:
    CWnd* m_view = nullptr;
    CDrawObject* m_object = nullptr;
    CDIBSection* m_sourceBitmap = nullptr;
    LiquifyEntry* m_map = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_bitmapObject = 0;
    std::vector<LiquifyEntry> m_mesh;
    std::vector<LiquifyEntry> m_result;
    double m_zoom = 1.0;
    int m_zoomMode = 2;
    int m_brushSize = kDefaultBrushSize;
    double m_brushStrength = kDefaultBrushStrength / 100.0;
};
