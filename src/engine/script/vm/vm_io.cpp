// The VM and the world around a run: the output it buffers, the input lines Read takes
// apart, and the host's variables and objects bound into the globals before a run and
// copied back after it. Kept apart from vm.cpp, whose dispatch loop is compiled with
// alignment options of its own.
#include "engine/script/vm/vm.h"

namespace orvane::script {

void Vm::Write(const std::string& text) {
  outBuf_ += text;
  if (outBuf_.size() > 4096 || text.find('\n') != std::string::npos) Flush();
}

void Vm::Flush() {
  if (!outBuf_.empty() && io_.write) io_.write(outBuf_);
  outBuf_.clear();
}

std::optional<std::string> Vm::ReadLine() {
  Flush();
  if (lookahead_) {
    std::optional<std::string> line = std::move(lookahead_);
    lookahead_.reset();
    return line;
  }
  if (ended_ || !io_.readLine) return std::nullopt;
  std::optional<std::string> line = io_.readLine();
  if (!line) ended_ = true;
  return line;
}

bool Vm::EnsureInputLine() {
  if (haveLine) return true;
  std::optional<std::string> line = ReadLine();
  if (!line) return false;
  inLine = std::move(*line);
  inPos = 0;
  haveLine = true;
  return true;
}

bool Vm::AtEndOfInput() {
  if (lookahead_) return false;
  lookahead_ = ReadLine();
  return !lookahead_;
}

void Vm::BindHost() {
  Value* g = stack_.get();
  for (const HostBinding& b : program_.hostBindings) {
    switch (b.kind) {
      case HostBinding::Cell:
        g[b.reg].ref = static_cast<Value*>(host_.variables[b.index].storage);
        break;
      case HostBinding::Array: {
        auto* a = new ArrObj(b.layout);
        a->low = b.layout->low;
        a->length = b.layout->length;
        a->data = static_cast<Value*>(host_.variables[b.index].storage);
        a->external = true;
        hostArrays_.push_back(a);
        g[b.reg].a = a;
        break;
      }
      case HostBinding::Copy: {
        const HostVariable& v = host_.variables[b.index];
        if (v.load) {
          HostCall call(nullptr, 0, &g[b.reg], nullptr);
          v.load(call);
        }
        break;
      }
      case HostBinding::Object:
        g[b.reg].p = host_.objects[b.index].object;
        break;
    }
  }
}

void Vm::UnbindHost() {
  Value* g = stack_.get();
  for (const HostBinding& b : program_.hostBindings) {
    if (b.kind == HostBinding::Copy) {
      const HostVariable& v = host_.variables[b.index];
      if (v.store) {
        Value* arg = &g[b.reg];
        HostCall call(&arg, 1, nullptr, nullptr);
        v.store(call);
      }
    }
  }
}

}  // namespace orvane::script
