#pragma once
#include <windows.h>

#include <functional>

#include "platform/classlib/CString.h"

class CXTPCommandBar;
class CXTPControl;

// Shared steps of the list controls (recent files, windows, toolbars, OLE
// verbs, tab-group commands): placeholders in a menu that replace
// themselves by temporary items each time the menu is laid out.

// The caption of generated item nNumber: "&" doubled so that names are
// never taken as mnemonics, then "&1 " to "&9 ", "1&0 ", plain "11 " and
// up; 0 gives no prefix.
CString DAVNumberedCaption(int nNumber, const CString& strText);

// Removes the controls right after pPlaceholder that are temporary and
// for which isItem answers TRUE (the items it generated last time),
// stopping at the first that is not one. Items are always temporary, so a
// real menu item after the placeholder is never taken for one.
void DAVRemoveListItems(CXTPControl* pPlaceholder, const std::function<BOOL(const CXTPControl*)>& isItem);

// In customize mode a placeholder shows itself (hide flags 0) instead of
// its items: TRUE when it did, and the caller stops there.
BOOL DAVShowPlaceholderInCustomize(CXTPControl* pPlaceholder);

// Lists expand only in menus: anywhere else a customize drop is refused.
BOOL DAVIsListDropAllowed(const CXTPCommandBar* pBar);
