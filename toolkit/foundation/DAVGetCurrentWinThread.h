#pragma once

class CWinThread;

// The calling thread's class-library thread object, or else the application.
CWinThread* DAVGetCurrentWinThread();
