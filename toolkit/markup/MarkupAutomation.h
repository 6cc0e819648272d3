#pragma once
#include <windows.h>
#include <oaidl.h>

class CXTPMarkupDependencyProperty;
class CXTPMarkupObject;
class CXTPMarkupUIElement;

// What the element classes' automation members share.
namespace MarkupAutomation {

// The value's dispatch with a reference, or null.
LPDISPATCH GetValueDispatch(CXTPMarkupObject* pValue);
// Sets the markup object behind pDispatch (null clears); anything else is
// an invalid argument.
void SetValueDispatch(CXTPMarkupObject* pOwner, CXTPMarkupDependencyProperty* pProperty, LPDISPATCH pDispatch);
// The UI element behind pDispatch with a reference, null for null; an
// invalid argument for anything else.
CXTPMarkupUIElement* ElementFromDispatch(LPDISPATCH pDispatch);
// The text of a variant converted to a string; empty when it converts to none.
// Hands the new string (freed with SysFreeString) to the caller.
BSTR VariantToText(const VARIANT* pValue);
// The error of setting a property that can only be read.
[[noreturn]] void ThrowReadOnly();

} // namespace MarkupAutomation
