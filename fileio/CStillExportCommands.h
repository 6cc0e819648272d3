#pragma once
#include "platform/classlib/classlib.h"

class CWnd;
class CZelkoraDoc;

// The still exports the Export dialog's format list does not offer, each
// behind its own options and the pipeline's save dialog: the objects as a
// layered PSD, and the Mega Render to a JPEG, PNG or layered PSD file.
class CStillExportCommands
{
public:
    // File > Export Layered PSD...: the writer and merge choice, then the file.
    static void ExportLayeredPsd(CZelkoraDoc& document, CWnd* parent);
    // File > Mega Render...: the magnification page, then the file.
    static void MegaRender(CZelkoraDoc& document, CWnd* parent);
    // The pipeline's save of one format code over the document, without the
    // dialog; the file chosen becomes the document's last export.
    static void SaveWithCode(CZelkoraDoc& document, CWnd* parent, int code, int psdFormat, int mergeShadows);
    // The document's name list as the page's text, one name a line.
    static CString JoinNames(const CStringArray& names);
};
