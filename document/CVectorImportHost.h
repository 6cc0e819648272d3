#pragma once
#include "core/CHostInterface.h"
#include "core/HostAnswer.h"
#include "platform/classlib/classlib.h"

class CWnd;
class CZelkoraDoc;

// The vector file readers of file import, which the document and the canvas
// view ask for a metafile's or an SVG drawing's shapes. The program's entry
// installs them; while none are installed nothing is read.
class CVectorImportHost : public CHostInterface<CVectorImportHost>
{
public:
    virtual ~CVectorImportHost() = default;

    // "Metafile Import" for an inserted metafile: the mode (preset by the
    // caller; 0 stays a bitmap, 1 to 3 vector objects), the translation's
    // width and package size, changed when Done.
    virtual HostAnswer AskMetafileImport(CWnd* parent, int& mode, int& width, int& packageSize) = 0;
    // Reads a Windows metafile into objects of the document, `width` pixels
    // wide, every `packageSize` + 1 objects collapsed into a package; with
    // `packageAll` everything ends in one package. The loose objects and
    // packages left are appended to `made`. Answers the number of shapes
    // read, -1 when the file is no readable metafile.
    virtual int ReadMetafileObjects(CZelkoraDoc& document, CWnd* parent, const CString& path, int width,
                                    int packageSize, bool packageAll, CObList& made) = 0;
    // An SVG file read as shapes, as ReadMetafileObjects reads a metafile.
    virtual int ReadSvgObjects(CZelkoraDoc& document, CWnd* parent, const CString& path, int width, int packageSize,
                               bool packageAll, CObList& made) = 0;
    // Reads every shape of an SVG drawing into a path object of the document;
    // the objects made are appended to `made`. An unreadable drawing has been
    // reported and makes nothing.
    virtual void ReadSvgPaths(CZelkoraDoc& document, const CString& path, CObList& made) = 0;
    // A Windows metafile opened as a document 400 pixels wide: false when it
    // could not be read; the picture's height (negative when its y axis
    // points up) on success.
    virtual bool OpenMetafile(CZelkoraDoc& document, const CString& path, int& height) = 0;
};

template <>
CHostSlot<CVectorImportHost>& CHostInterface<CVectorImportHost>::Slot();
