#pragma once
#include "toolkit/markup/CXTPMarkupExtension.h"

// A dav:Script block: script code for the context's engine, written inline
// or read from a file or a module resource (Source), in its Language
// (JScript unless named).
class CXTPMarkupDavScript : public CXTPMarkupExtension
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;
    static void RegisterProperties();

    // "JScript" when unset.
    LPCWSTR GetLanguage() const;
    // Null when unset.
    LPCWSTR GetSource() const;

    BOOL HasContent() const override { return TRUE; }
    // Inline code goes to the context at once.
    void AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;
    // Code from a source goes to the context once the block is built.
    void OnBuilt(CXTPMarkupBuilder* pBuilder) override;

    static CXTPMarkupDependencyProperty* m_pLanguageProperty;
    static CXTPMarkupDependencyProperty* m_pSourceProperty;

private:
    // Null when the block was built without a context: its code goes nowhere.
    CXTPMarkupContext* ScriptContext(CXTPMarkupBuilder* pBuilder) const;
};
