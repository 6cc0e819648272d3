#pragma once
#include "toolkit/markup/CXTPMarkupObject.h"

// A run of text inside a text block. Least form: its Text property only
// (fonts, measuring and drawing come with the inline elements).
class CXTPMarkupRun : public CXTPMarkupObject
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;
    static void RegisterProperties();

    // The text (borrowed string value) or null.
    CXTPMarkupObject* GetText() const;
    // Takes over the reference of a string value.
    void SetText(CXTPMarkupObject* pString);

    BOOL HasContent() const override { return TRUE; }
    BOOL KeepsWhitespace() const override { return TRUE; }
    // Text content becomes the run's text.
    void AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;

    static CXTPMarkupDependencyProperty* m_pTextProperty;
};
