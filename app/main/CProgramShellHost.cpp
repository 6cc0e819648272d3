#include "app/main/CProgramShellHost.h"
