#include "toolkit/commandbars/DAVRichEditInfo.h"

#include "toolkit/foundation/DAVFindRichEditClass.h"

namespace {

// The foundation's class table keeps every library it loaded for the
// process: freeing one whose newest name is missing would unload the rich
// edit library under windows that still use it.
class CRichEditLoader
{
public:
    CRichEditLoader()
    {
        int nVersion = 0;
        WNDCLASS wc = {};
        if (!DAVFindRichEditClass(2, &nVersion, &wc))
            return;
        m_info.hInstance = wc.hInstance;
        m_info.lpszClassName = wc.lpszClassName;
        m_info.bRichEdit2 = nVersion > 0;
    }

    DAV_RICHEDIT_INFO m_info;
};

} // namespace

const DAV_RICHEDIT_INFO* DAVGetRichEditInfo()
{
    static CRichEditLoader loader;
    return &loader.m_info;
}
