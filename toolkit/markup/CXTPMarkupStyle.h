#pragma once
#include "toolkit/markup/CXTPMarkupObject.h"

class CXTPMarkupInputElement;
class CXTPMarkupResourceDictionary;
class CXTPMarkupSetter;
class CXTPMarkupSetterCollection;
class CXTPMarkupTrigger;
class CXTPMarkupTriggerCollection;

// Property values (setters) for elements, optionally based on another style,
// with property triggers. Open while the builder adds setters; sealing
// (once) fixes the effective values, base style first, later setters winning.
class CXTPMarkupStyle : public CXTPMarkupObject
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupStyle();
    ~CXTPMarkupStyle() override;
    CXTPMarkupStyle(const CXTPMarkupStyle&) = delete;
    CXTPMarkupStyle& operator=(const CXTPMarkupStyle&) = delete;

    CXTPMarkupSetterCollection* GetSetters() const { return m_pSetters; }
    CXTPMarkupResourceDictionary* GetResources() const;
    CXTPMarkupType* GetTargetType() const;
    CXTPMarkupStyle* GetBasedOn() const;
    // Null when the style has no triggers.
    CXTPMarkupTriggerCollection* GetTriggers() const;

    // The effective setter values, created when missing.
    CXTPMarkupProperties* GetSealedValues();
    BOOL IsSealed() const { return m_bSealed; }
    void Seal();

    // The sealed value of the property, or null (also when not sealed).
    static CXTPMarkupObject* GetStyleValue(const CXTPMarkupStyle* pStyle, CXTPMarkupDependencyProperty* pProperty);

    // Resolve a setter's Property by name (Owner.Property, or on the
    // TargetType and its bases) and convert its Value; throw build errors.
    static void ValidateSetter(const CXTPMarkupStyle* pStyle, CXTPMarkupBuilder* pBuilder, CXTPMarkupSetter* pSetter);
    // The trigger's own Property and Value, then each of its setters.
    static void ValidateTrigger(const CXTPMarkupStyle* pStyle, CXTPMarkupBuilder* pBuilder,
                                CXTPMarkupTrigger* pTrigger);

    // Appends the triggers of the style (its BasedOn style's first) whose
    // condition holds to the element's active list; TRUE when any did.
    // With a null property every trigger is tested against the element's
    // effective value, else only those on that property against pValue.
    static BOOL ActivateTriggers(CXTPMarkupInputElement* pElement, const CXTPMarkupStyle* pStyle,
                                 CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue);

    // Only setters, validated and appended.
    void AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;
    // A trigger collection for Triggers is validated first.
    void AssignProperty(CXTPMarkupBuilder* pBuilder, CXTPMarkupDependencyProperty* pProperty,
                        CXTPMarkupObject* pValue) override;

    static CXTPMarkupDependencyProperty* m_pResourcesProperty;
    static CXTPMarkupDependencyProperty* m_pTargetTypeProperty;
    static CXTPMarkupDependencyProperty* m_pBasedOnProperty;
    static CXTPMarkupDependencyProperty* m_pTriggersProperty;
    static void RegisterProperties();

private:
    CXTPMarkupSetterCollection* m_pSetters;
    BOOL m_bSealed = FALSE;
    CXTPMarkupProperties* m_pSealedValues = nullptr;
};
