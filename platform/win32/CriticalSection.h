// Critical sections. Recursive, as the device's are: the thread that holds one may enter it
// again (a nested modal loop draining a queue does), and leaves it as often as it entered.
#pragma once

#include <pthread.h>

struct CRITICAL_SECTION {
  pthread_mutex_t mutex;
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

void InitializeCriticalSection(LPCRITICAL_SECTION section);
void DeleteCriticalSection(LPCRITICAL_SECTION section);
void EnterCriticalSection(LPCRITICAL_SECTION section);
void LeaveCriticalSection(LPCRITICAL_SECTION section);
