#pragma once
#include <windows.h>

class CXTPMarkupBuilder;
class CXTPMarkupDependencyProperty;
class CXTPMarkupObject;

// The text converters properties attach to their metadata. Each returns a
// new value, or null for a value that is not a string or a text it does not
// know (the builder then tries the value type's own conversion). Words
// compare without regard to case, as whole texts.
class CXTPMarkupConverter
{
public:
    using PFNCONVERTER = CXTPMarkupObject* (*)(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject,
                                               CXTPMarkupDependencyProperty* pProperty);

    static CXTPMarkupObject* ConvertHorizontalAlignment(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject,
                                                        CXTPMarkupDependencyProperty* pProperty);
    static CXTPMarkupObject* ConvertVerticalAlignment(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject,
                                                      CXTPMarkupDependencyProperty* pProperty);
    static CXTPMarkupObject* ConvertVisibility(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject,
                                               CXTPMarkupDependencyProperty* pProperty);
    static CXTPMarkupObject* ConvertBaselineAlignment(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject,
                                                      CXTPMarkupDependencyProperty* pProperty);
    static CXTPMarkupObject* ConvertFontQuality(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject,
                                                CXTPMarkupDependencyProperty* pProperty);
    static CXTPMarkupObject* ConvertFontStyle(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject,
                                              CXTPMarkupDependencyProperty* pProperty);
    static CXTPMarkupObject* ConvertFontWeight(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject,
                                               CXTPMarkupDependencyProperty* pProperty);
    static CXTPMarkupObject* ConvertOrientation(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject,
                                                CXTPMarkupDependencyProperty* pProperty);
    static CXTPMarkupObject* ConvertScrollBarVisibility(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject,
                                                        CXTPMarkupDependencyProperty* pProperty);
    static CXTPMarkupObject* ConvertStretch(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject,
                                            CXTPMarkupDependencyProperty* pProperty);
    static CXTPMarkupObject* ConvertTextAlignment(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject,
                                                  CXTPMarkupDependencyProperty* pProperty);
    static CXTPMarkupObject* ConvertTextDecorations(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject,
                                                    CXTPMarkupDependencyProperty* pProperty);
    static CXTPMarkupObject* ConvertTextTrimming(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject,
                                                 CXTPMarkupDependencyProperty* pProperty);
    static CXTPMarkupObject* ConvertTextWrapping(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject,
                                                 CXTPMarkupDependencyProperty* pProperty);
    // "Auto" is unbounded; else the leading integer in pixels, points,
    // inches, centimetres or millimetres, scaled for the property's DPI.
    static CXTPMarkupObject* ConvertLength(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject,
                                           CXTPMarkupDependencyProperty* pProperty);
    // A string becomes a text block holding one run of it; any other object
    // is returned as it is.
    static CXTPMarkupObject* ConvertContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject,
                                            CXTPMarkupDependencyProperty* pProperty);
};
