/*
 * Maps critical sections onto pthread mutexes; a section must be initialised before it is first
 * entered.
 */
#include "platform/win32/CriticalSection.h"

void InitializeCriticalSection(LPCRITICAL_SECTION section) {
  pthread_mutexattr_t recursive;
  pthread_mutexattr_init(&recursive);
  // A default mutex need not let its holder lock it again.
  pthread_mutexattr_settype(&recursive, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&section->mutex, &recursive);
  // The mutex no longer needs the attributes once it is initialised.
  pthread_mutexattr_destroy(&recursive);
}

void DeleteCriticalSection(LPCRITICAL_SECTION section) {
  pthread_mutex_destroy(&section->mutex);
}

void EnterCriticalSection(LPCRITICAL_SECTION section) {
  pthread_mutex_lock(&section->mutex);
}

void LeaveCriticalSection(LPCRITICAL_SECTION section) {
  pthread_mutex_unlock(&section->mutex);
}
