#pragma once
// The FChain instruction: float steps run with their values in the FPU's registers.
#include <atomic>

#include "engine/script/vm/bytecode.h"

namespace orvane::script {

// Runs chain `in` over the frame R and returns its result. With `loop` (the ForInc or
// ForDec that follows an FChainLoop) it runs the whole for loop.
long double RunChain(const Function* fn, const Instr& in, Value* R, const Instr* loop,
                     const std::atomic<bool>* interrupt);

}  // namespace orvane::script
