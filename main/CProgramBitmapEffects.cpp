/*
 * Runs the pixel effects on buffers the caller passes in and turns each dialog's result into a
 * HostAnswer. The live adjustment dialogs and the colour correction get writable pixels together
 * with a copy, while the effect browser reads its input and returns a picture in a separate
 * vector. Each dialog is a local object made for one call, and its fields are filled in before
 * DoModal, which does not return until the dialog is closed.
 */
#include "main/CProgramBitmapEffects.h"

#include <cstring>

#include "main/CProgramExportColors.h"
#include "effects/CBrightContrDlg.h"
#include "effects/CColorSegmenter.h"
#include "effects/CExportColorDlg.h"
#include "effects/CGaussianBlurDlg.h"
#include "effects/CHueSatDlg.h"
#include "effects/CKivranaDlg.h"
#include "effects/CLevelsDlg.h"
#include "view/CZelkoraView.h"

namespace {

// The live dialogs share their fields; each previews on the view's active object.
HostAnswer RunAdjustDialog(CBitmapAdjustDlg& dialog, BYTE* pixels, BYTE* copy, int width, int height, CView* view)
{
    dialog.m_pPixels = pixels;
    dialog.m_pBackup = copy;
    dialog.m_nWidth = width;
    dialog.m_nHeight = height;
    // A null view, or one of another class, leaves the dialog with a null m_pView.
    dialog.m_pView = dynamic_cast<CZelkoraView*>(view);
    // Every result but IDOK counts as cancelled, including the -1 DoModal gives when the dialog
    // cannot be created.
    return dialog.DoModal() == IDOK ? HostAnswer::Done : HostAnswer::Cancelled;
}

} // namespace

HostAnswer CProgramBitmapEffects::RunBitmapDialog(BitmapDialog kind, BYTE* pixels, BYTE* copy, int width, int height,
                                                  CView* view)
{
    switch (kind) {
    case BitmapDialog::BrightnessContrast: {
        CBrightContrDlg dialog(view);
        return RunAdjustDialog(dialog, pixels, copy, width, height, view);
    }
    case BitmapDialog::HueSaturation: {
        CHueSatDlg dialog(view);
        return RunAdjustDialog(dialog, pixels, copy, width, height, view);
    }
    case BitmapDialog::Levels: {
        CLevelsDlg dialog(view);
        return RunAdjustDialog(dialog, pixels, copy, width, height, view);
    }
    case BitmapDialog::GaussianBlur:
    // Blur and sharpen share one dialog class, so the mode must be set before it runs.
    case BitmapDialog::GaussianSharpen: {
        CGaussianBlurDlg dialog(view);
        dialog.m_nMode =
            kind == BitmapDialog::GaussianBlur ? CGaussianBlurDlg::ModeBlur : CGaussianBlurDlg::ModeSharpen;
        return RunAdjustDialog(dialog, pixels, copy, width, height, view);
    }
    }
    // Reached only by a kind that has no case above; each case returns on its own.
    return HostAnswer::NotAvailable;
}

bool CProgramBitmapEffects::SegmentColors(BYTE* pixels, int width, int height, unsigned seed)
{
    CColorSegmenter segmenter;
    // The segmenter is handed the caller's own buffer, not a copy.
    return segmenter.Segment(pixels, width, height, seed) != FALSE;
}

HostAnswer CProgramBitmapEffects::RunEffectBrowser(CWnd* parent, const BYTE* pixels, int width, int height,
                                                   const CString& subFolder, bool shapeMode, std::vector<BYTE>& output)
{
    // Emptied first, so a cancelled run cannot leave an earlier picture in the caller's vector.
    output.clear();
    CKivranaDlg dialog(parent);
    dialog.m_pInput = pixels;
    dialog.m_nInputWidth = width;
    dialog.m_nInputHeight = height;
    dialog.m_strSubFolder = subFolder;
    dialog.m_bShapeMode = shapeMode ? TRUE : FALSE;
    if (dialog.DoModal() != IDOK)
        return HostAnswer::Cancelled;
    const CQuickBitmap& result = dialog.m_output;
    // A result of another size is not copied, yet the answer is still Done, so callers must check
    // for an empty output. The size test also makes the byte count below fit: 200 x 100 gives
    // 80000 bytes.
    if (result.IsValid() && result.GetWidth() == width && result.GetHeight() == height) {
        output.resize(static_cast<size_t>(width) * height * 4);
        std::memcpy(output.data(), result.GetBits(), output.size());
    }
    return HostAnswer::Done;
}

HostAnswer CProgramBitmapEffects::EditObjectColors(CWnd* parent, BYTE* pixels, BYTE* copy, int width, int height,
                                                   CWnd* preview, double& red, double& green, double& blue)
{
    CExportColorDlg dialog(parent);
    dialog.m_strTitle = L"Object Color Correction";
    // Shares the export's run of this dialog, with its own title and without setting m_nRGBOnly;
    // the three values change only on OK.
    return CProgramExportColors::RunColorCorrection(dialog, pixels, copy, width, height, preview, red, green, blue);
}
