#pragma once

// Tells the paint manager of the foundation the command-bar themes by id
// and how to make its frame and slider painters; registers the command
// bars' classes too. Called once at start-up, before the first paint
// manager is made; a second call changes nothing.
void DAVRegisterThemeClasses();
