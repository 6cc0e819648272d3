/*
 * Sends the head fields and then the body through an archive into the path that CAtomicFile hands
 * out, and commits only after archive and file have closed without an exception.
 */
#include "effects/CEffectFileWriter.h"

#include "imaging/CISImageEx.h"
#include "platform/classlib/CArchive.h"
#include "platform/classlib/CAtomicFile.h"
#include "platform/classlib/CException.h"
#include "platform/classlib/CFile.h"

bool CEffectFileWriter::Write(LPCTSTR lpszPath, CISImageEx* pThumbnail, LPCTSTR lpszName, const std::string& body)
{
    CAtomicFile out(lpszPath);
    CFile file;
    if (!file.Open(out.GetWritingPath(), CFile::modeCreate | CFile::modeWrite))
        return false;
    try {
        CArchive ar(&file, CArchive::store);
        ar << static_cast<int>(kMagic);
        const bool hasThumbnail = pThumbnail != nullptr && pThumbnail->HasPixels();
        ar << static_cast<int>(hasThumbnail ? 1 : 0);
        if (hasThumbnail)
            pThumbnail->SerializeJPEG(ar);
        ar << CString(lpszName);
        // The body goes in raw, with no length before it, so a reader has to take everything up to
        // the end of the file.
        if (!body.empty())
            ar.Write(body.data(), static_cast<UINT>(body.size()));
        ar.Close();
        file.Close();
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    return out.Commit() != FALSE;
}
