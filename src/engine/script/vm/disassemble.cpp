/*
 * Builds a text listing of every compiled function: its name and frame size, then one line per
 * instruction with its index, op name, a, b and c operands and source line:column. FChain and
 * FChainLoop are followed by their d steps, read from chainSteps starting at index c.
 */
#include "engine/script/vm/disassemble.h"

#include <sstream>

namespace orvane::script {

std::string Disassemble(const Program& program) {
  // Built from the same X-macro as the Op enum, so names[k] is the name of the op with value k.
  static const char* const names[] = {
#define ORVANE_OP_NAME(name) #name,
      ORVANE_SCRIPT_OPS(ORVANE_OP_NAME)
#undef ORVANE_OP_NAME
  };
  std::ostringstream out;
  for (const auto& fn : program.functions) {
    out << fn->name << " (frame " << fn->frameSize << ")\n";
    for (size_t k = 0; k < fn->code.size(); ++k) {
      const Instr& in = fn->code[k];
      out << "  " << k << "\t" << names[static_cast<int>(in.op)] << " " << in.a << " " << in.b
          << " " << in.c << "\t; " << fn->positions[k].line << ":" << fn->positions[k].column
          << "\n";
      if (in.op == Op::FChain || in.op == Op::FChainLoop)
        for (int k = 0; k < in.d; ++k)
          out << "  \t  step " << int{fn->chainSteps[in.c + k].op} << " "
              << fn->chainSteps[in.c + k].reg << "\n";
    }
  }
  return out.str();
}

}  // namespace orvane::script
