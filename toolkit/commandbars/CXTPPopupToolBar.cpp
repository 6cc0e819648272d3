/*
 * Registers CXTPPopupToolBar for dynamic creation and serialization under versionable schema 42.
 */
#include "toolkit/commandbars/CXTPPopupToolBar.h"

IMPLEMENT_SERIAL(CXTPPopupToolBar, CXTPPopupBar, 42 | VERSIONABLE_SCHEMA)
