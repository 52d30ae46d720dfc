#include <vector>

#include "engine/script/value.h"

namespace orvane::script {

namespace {

thread_local ArrObj* tInstances = nullptr;
thread_local uint64_t tRun = 0;
thread_local uint64_t tRuns = 0;

}  // namespace

ArrObj* NewInstance(const Layout* layout, int64_t classId) {
  ArrObj* a = NewTracked(layout);
  a->data[0].i = classId;
  return a;
}

ArrObj* NewTracked(const Layout* layout) {
  ArrObj* a = NewObject(layout);
  a->run = tRun ? tRun : ~uint64_t{0};
  a->nextInstance = tInstances;
  if (tInstances) tInstances->prevInstance = a;
  tInstances = a;
  return a;
}

void UnlistInstance(ArrObj* a) {
  if (a->prevInstance)
    a->prevInstance->nextInstance = a->nextInstance;
  else
    tInstances = a->nextInstance;
  if (a->nextInstance) a->nextInstance->prevInstance = a->prevInstance;
  a->prevInstance = a->nextInstance = nullptr;
  a->run = 0;
}

uint64_t BeginInstanceRun() {
  uint64_t previous = tRun;
  tRun = ++tRuns;
  return previous;
}

void EndInstanceRun(uint64_t previous) {
  // Nothing of the program outlives its run: what is still here is kept alive only by
  // other leftovers. Clearing their fields lets the counts reach zero.
  std::vector<ArrObj*> left;
  for (ArrObj* a = tInstances; a; a = a->nextInstance)
    if (a->run == tRun) left.push_back(a);
  for (ArrObj* a : left) Retain(a);
  for (ArrObj* a : left)
    for (int64_t k = 0; k < a->length; ++k) ReleaseSlot(a->data[k], a->layout->ModeAt(k));
  for (ArrObj* a : left) Release(a);
  tRun = previous;
}

}  // namespace orvane::script
