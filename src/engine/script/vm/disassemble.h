#pragma once
// A readable listing of compiled code, for looking at what the compiler emits.
#include <string>

#include "engine/script/vm/bytecode.h"

namespace orvane::script {

std::string Disassemble(const Program& program);

}  // namespace orvane::script
