/*
 * Runs the Enhanced Print dialog and renders the document to a print file. The user's choice
 * travels in a single structure: its values fill the dialog before it opens and are written back
 * only after OK, so a cancelled dialog leaves the caller's choice as it was.
 */
#include "main/CProgramPrint.h"

#include "document/CZelkoraDoc.h"
#include "fileio/CMegaRenderFiles.h"
#include "fileio/CPrintOptionMegaDlg.h"

HostAnswer CProgramPrint::EditEnhancedPrint(CWnd* parent, CDIBSection* picture, int canvasWidth, int canvasHeight,
                                            const CString& lastPrintPath, EnhancedPrint& choice)
{
    CPrintOptionMegaDlg dialog(parent);
    dialog.m_pPicture = picture;
    dialog.m_nCanvasWidth = canvasWidth;
    dialog.m_nCanvasHeight = canvasHeight;
    dialog.m_lastPrintPath = lastPrintPath;
    dialog.m_nMode = choice.layout.mode;
    dialog.m_nDpi = choice.layout.dpi;
    dialog.m_width = choice.layout.width;
    dialog.m_height = choice.layout.height;
    dialog.m_nTexture = choice.texture;
    dialog.m_nMegaIndex = choice.megaIndex;
    if (dialog.DoModal() != IDOK)
        return HostAnswer::Cancelled;
    choice.layout.mode = dialog.m_nMode;
    choice.layout.dpi = dialog.m_nDpi;
    choice.layout.width = dialog.m_width;
    choice.layout.height = dialog.m_height;
    choice.texture = dialog.m_nTexture;
    choice.megaIndex = dialog.m_nMegaIndex;
    // Goes one way only: the dialog is not given the incoming repeatLast, so OK overwrites
    // whatever the caller had there.
    choice.repeatLast = dialog.m_bRepeatLast;
    return HostAnswer::Done;
}

bool CProgramPrint::RenderPrintFile(CZelkoraDoc& document, const CString& path, int megaIndex, int texture)
{
    // Needed only as arguments of the call; their values are dropped, and a nonzero result counts
    // as success.
    int width = 0, height = 0;
    return CMegaRenderFiles::MegaRenderToFiles(document, path, CString(), megaIndex, texture, 0, CString(), CString(),
                                               0, nullptr, width, height) != 0;
}
