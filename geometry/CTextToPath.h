#pragma once
#include <memory>

#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"

#include "controls/CSliderEx.h"
#include "geometry/CFitPathObject.h"
#include "resources/Resource.h"

class CCanvasTarget;

// The "Fit Object to Path" dialog (template 383): lays the source object's
// path once along the guide object's path, at the source's own width,
// outside, on or inside the guide and from a start given in percent of the
// guide's length, with a live preview on the canvas. The result is the
// preview object (made on the first layout, of the source's kind), which the
// caller copies over the source after OK; the source and the guide are not
// changed by the dialog. Settings: section
// "TxToPath", "Place", "Start" (tenths of a percent), "Top" and "Left".
class CTextToPath : public CDialog
{
public:
    enum { IDD = IDD_FIT_TO_PATH };

    explicit CTextToPath(CWnd* pParent = nullptr);
    ~CTextToPath() override;

    // The layout: the preview becomes the source fitted along the guide.
    void OnPlace();

    CFitPathObject* m_source;
    CFitPathObject* m_guide;
    std::unique_ptr<CFitPathObject> m_preview;
    CCanvasTarget* m_view;
    CSliderEx m_slider;
    int m_place;
    double m_start;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnStartChanged();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // Writes the fields to the controls without taking the start box's
    // change notice for typing.
    void ShowFields();

    bool m_showingFields;
};
