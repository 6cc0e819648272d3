#pragma once

// Tells the paint manager of the foundation the ribbon theme (id 6) and how
// to make its ribbon painter; registers the themes and command bars too.
// Called once at start-up, before the first paint manager is made; a
// second call changes nothing.
void DAVRegisterRibbonClasses();
