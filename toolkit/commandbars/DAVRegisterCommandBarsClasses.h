#pragma once

// Tells the paint manager of the foundation how to make the painters of the
// command bars (the status-bar painter). Called once at start-up, before
// the first paint manager is made; a second call changes nothing.
void DAVRegisterCommandBarsClasses();
