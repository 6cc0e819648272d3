/*
 * Runs the effect dialog on the caller's pixels and copies its result out.
 */
#include "app/main/CProgramShellHost.h"

#include <cstring>

#include "effects/CKivranaDlg.h"

bool CProgramShellHost::RunEffectBrowser(CWnd* parent, const BYTE* pixels, int width, int height,
                                         const CString& subFolder, bool shapeMode, std::vector<BYTE>& output)
{
    // Cleared before the dialog, so a cancel cannot leave old pixels behind.
    output.clear();
    CKivranaDlg dialog(parent);
    dialog.m_pInput = pixels;
    dialog.m_nInputWidth = width;
    dialog.m_nInputHeight = height;
    dialog.m_strSubFolder = subFolder;
    dialog.m_bShapeMode = shapeMode ? TRUE : FALSE;
    if (dialog.DoModal() != IDOK)
        return false;
    const CQuickBitmap& result = dialog.m_output;
    if (result.IsValid() && result.GetWidth() == width && result.GetHeight() == height) {
        // Four bytes a pixel: 100 x 50 gives 20,000. The cast comes first so the product is
        // computed in size_t, not int.
        output.resize(static_cast<size_t>(width) * height * 4);
        std::memcpy(output.data(), result.GetBits(), output.size());
    }
    return true;
}
