/*
 * Describes how a property behaves: its default value, how text becomes a value, who is told of a
 * change, and which flags apply. Other code reads the public fields directly; the point
 * conversion, for example, looks at the DPI flags.
 */
#pragma once
#include <windows.h>

class CXTPMarkupBuilder;
class CXTPMarkupDependencyProperty;
class CXTPMarkupObject;

// What a property change hands to the metadata's change callback.
struct CXTPMarkupPropertyChangedEventArgs
{
    CXTPMarkupDependencyProperty* m_pProperty;
    CXTPMarkupObject* m_pOldValue;
    CXTPMarkupObject* m_pNewValue;
};

// Default value, text converter, change callback and flags of a property.
// Owns the default value.
class CXTPMarkupPropertyMetadata
{
public:
    using PFNCONVERTER = CXTPMarkupObject* (*)(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject,
                                               CXTPMarkupDependencyProperty* pProperty);
    using PFNPROPERTYCHANGED = void (*)(CXTPMarkupObject* pObject, CXTPMarkupPropertyChangedEventArgs* pArgs);

    // Each flag is a separate bit, so they combine with a bitwise or: 0x40 | 0x80 = 0xC0 makes a
    // point scale both coordinates.
    enum {
        flagInherited = 0x01,
        flagAffectsArrange = 0x02,
        flagAffectsMeasure = 0x04,
        flagAffectsRender = 0x20,
        flagHorzDpiSensible = 0x40,
        flagVertDpiSensible = 0x80,
    };

    // Takes over the default value's reference.
    CXTPMarkupPropertyMetadata(CXTPMarkupObject* pDefaultValue, DWORD dwFlags = 0);
    CXTPMarkupPropertyMetadata(CXTPMarkupObject* pDefaultValue, PFNPROPERTYCHANGED pfnChanged, DWORD dwFlags = 0);
    CXTPMarkupPropertyMetadata(CXTPMarkupObject* pDefaultValue, PFNCONVERTER pfnConverter,
                               PFNPROPERTYCHANGED pfnChanged, DWORD dwFlags = 0);
    virtual ~CXTPMarkupPropertyMetadata();

    // A copy would hold the same default value without its own reference, and both destructors
    // would release it.
    CXTPMarkupPropertyMetadata(const CXTPMarkupPropertyMetadata&) = delete;
    CXTPMarkupPropertyMetadata& operator=(const CXTPMarkupPropertyMetadata&) = delete;

    CXTPMarkupObject* m_pDefaultValue;
    // Null unless the constructor that takes a converter was given one.
    PFNCONVERTER m_pfnConverter;
    PFNPROPERTYCHANGED m_pfnPropertyChanged;
    DWORD m_dwFlags;
};
