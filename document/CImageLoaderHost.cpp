#include "document/CImageLoaderHost.h"

#include "imaging/CISImageEx.h"
#include "imaging/ReadImagePicture.h"

namespace {

// Without the application: a named file is read with the document's own
// reader; nothing asks for a file or scales a picture.
class CDocumentReaderOnly final : public CImageLoaderHost
{
public:
    bool CanLoadImages() override { return false; }
    int LoadImageIntoBitmap(CDIBSection*, const CString&, CString&) override { return 0; }
    bool LoadImageFile(const CString& path, CDIBSection& picture, CString&) override
    {
        return ReadImagePicture(path, CISImageEx::typeUnknown, picture);
    }
    bool LoadImageWithDialog(CDIBSection&) override { return false; }
};

CDocumentReaderOnly g_none;
constinit CHostSlot<CImageLoaderHost> g_slot(g_none);

} // namespace

template <>
CHostSlot<CImageLoaderHost>& CHostInterface<CImageLoaderHost>::Slot()
{
    return g_slot;
}
