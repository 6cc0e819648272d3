#pragma once

struct CRuntimeClass;

// Tells the paint manager of the foundation the ribbon theme (id 6) and how
// to make its ribbon painter; registers the themes and command bars too.
// Called once at start-up, before the first paint manager is made; a
// second call changes nothing.
void DAVRegisterRibbonClasses();

// The ribbon's creatable runtime classes in their registration order; the
// table keeps their object files in every program that links the ribbon.
int DAVGetRibbonClassTable(const CRuntimeClass* const** pppTable);
