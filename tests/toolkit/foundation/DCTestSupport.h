#pragma once
// The memory picture now lives with the other shared test helpers; this name
// stays for the tests that still include it from here.
#include "tests/support/MemoryPicture.h"
