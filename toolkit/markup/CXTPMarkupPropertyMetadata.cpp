/*
 * Builds and destroys property metadata. The two shorter constructors forward to the longest one,
 * passing null for the callbacks they lack, so the fields are set in a single place.
 */
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"

#include "toolkit/markup/CXTPMarkupObject.h"

CXTPMarkupPropertyMetadata::CXTPMarkupPropertyMetadata(CXTPMarkupObject* pDefaultValue, DWORD dwFlags)
    : CXTPMarkupPropertyMetadata(pDefaultValue, nullptr, nullptr, dwFlags)
{}

CXTPMarkupPropertyMetadata::CXTPMarkupPropertyMetadata(CXTPMarkupObject* pDefaultValue, PFNPROPERTYCHANGED pfnChanged,
                                                       DWORD dwFlags)
    : CXTPMarkupPropertyMetadata(pDefaultValue, nullptr, pfnChanged, dwFlags)
{}

CXTPMarkupPropertyMetadata::CXTPMarkupPropertyMetadata(CXTPMarkupObject* pDefaultValue, PFNCONVERTER pfnConverter,
                                                       PFNPROPERTYCHANGED pfnChanged, DWORD dwFlags)
    : m_pDefaultValue(pDefaultValue), m_pfnConverter(pfnConverter), m_pfnPropertyChanged(pfnChanged), m_dwFlags(dwFlags)
{}

CXTPMarkupPropertyMetadata::~CXTPMarkupPropertyMetadata()
{
    // A property may have no default value, so null is allowed here.
    if (m_pDefaultValue != nullptr)
        m_pDefaultValue->Release();
}
