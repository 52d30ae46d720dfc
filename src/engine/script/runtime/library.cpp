/*
 * Expands the routine list into one table row per entry, nameless when its parameter codes are
 * null, and copies each row's handler into an array the VM dispatches through by id.
 */
#include "engine/script/runtime/library.h"

#include <array>

#include "engine/script/runtime/handlers.h"

namespace orvane::script {

namespace {

constexpr LibraryRoutine kLibrary[] = {
#define ORVANE_LIBRARY_ROW(id, handler, params, result) \
  {params ? #id : nullptr, params, result, &Bi##handler},
    ORVANE_SCRIPT_LIBRARY(ORVANE_LIBRARY_ROW)
#undef ORVANE_LIBRARY_ROW
};
// Rows and Bi ids expand from the same list in the same order, so each row's index is its id.
static_assert(std::size(kLibrary) == static_cast<size_t>(Bi::Count));

}  // namespace

std::span<const LibraryRoutine> LibraryRoutines() {
  return kLibrary;
}

const BuiltinFn* LibraryDispatch() {
  static const auto dispatch = [] {
    std::array<BuiltinFn, std::size(kLibrary)> fns{};
    for (size_t k = 0; k < fns.size(); ++k) fns[k] = kLibrary[k].run;
    return fns;
  }();
  return dispatch.data();
}

}  // namespace orvane::script
