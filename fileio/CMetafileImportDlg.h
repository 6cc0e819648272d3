#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"
#include "resources/Resource.h"

// "Metafile Import": whether an inserted metafile stays a bitmap (mode 0) or
// is translated into vector objects (1 one final package, 2 one group, 3 the
// objects as made), with the translation's width and package size. The
// caller presets Mode, runs the dialog and, after OK, reads the three values.
// A width wider than a canvas may be is refused with the canvas's range, the
// width field to correct: the objects of such a translation would take
// minutes and gigabytes.
class CMetafileImportDlg : public CDialog
{
public:
    enum {
        IDD = IDD_METAFILE_IMPORT,
        IDC_MODE_FIRST = IDC_METAFILE_AS_BITMAP,
        IDC_WIDTH = IDC_METAFILE_WIDTH,
        IDC_PACKAGE_SIZE = IDC_METAFILE_PACKAGE_SIZE
    };

    explicit CMetafileImportDlg(CWnd* pParent = nullptr);

    int Mode;
    UINT Width;
    UINT PackageSize;
    // Set by an SVG caller: the bitmap choice is not offered.
    int SvgMode;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
