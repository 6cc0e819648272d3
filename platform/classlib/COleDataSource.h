#pragma once
#include <windows.h>
#include <ole2.h>
#include <oleidl.h>
#include "platform/classlib/AfxOle.h"
#include <vector>
#include "platform/classlib/CCmdTarget.h"
#include "platform/classlib/CStringArray.h"

class CFile;
class COleDropSource;

// Data offered to others: on the clipboard (SetClipboard) or in a drag
// (DoDragDrop). Data is cached now (CacheGlobalData, CacheData) or rendered
// when asked (DelayRenderData and the OnRender hooks).
//
// A source put on the clipboard belongs to the clipboard from then on: make
// it with new and let it go; it is deleted when other data replaces it.
class COleDataSource : public CCmdTarget
{
    DECLARE_DYNAMIC(COleDataSource)
public:
    COleDataSource();
    ~COleDataSource() override;

    // The source owns hGlobal (or the medium) from now on.
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc = nullptr);
    void CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = nullptr);
    void DelayRenderData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
    void DelayRenderFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
    // A list of files as the shell's drop block (CF_HDROP, wide names).
    BOOL CacheFileList(const CStringArray& files);
    void Empty();

    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT lpRectStartDrag = nullptr, COleDropSource* pDropSource = nullptr);
    void SetClipboard();
    static void FlushClipboard();
    static COleDataSource* GetClipboardOwner();
    // Deletes the sources the clipboard has let go of.
    static void DeleteReleasedSources();

    // The object's IDataObject (no reference added).
    LPDATAOBJECT GetDataObject();

    virtual BOOL OnRenderGlobalData(LPFORMATETC lpFormatEtc, HGLOBAL* phGlobal);
    virtual BOOL OnRenderFileData(LPFORMATETC lpFormatEtc, CFile* pFile);
    virtual BOOL OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium);

    class XDataObject;
    struct Entry
    {
        FORMATETC formatEtc;
        STGMEDIUM stgMedium;
        BOOL bDelay;
    };

protected:
    friend class XDataObject;
    Entry* Lookup(const FORMATETC* lpFormatEtc);
    HRESULT GetDataFor(const FORMATETC* lpFormatEtc, STGMEDIUM* lpStgMedium);
    void AddEntry(const FORMATETC& formatEtc, const STGMEDIUM& stgMedium, BOOL bDelay);

    std::vector<Entry> m_entries;
    XDataObject* m_pDataObject;
    BOOL m_bOwnedByClipboard = FALSE;
};
