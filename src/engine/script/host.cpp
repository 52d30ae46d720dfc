/*
 * String results and var arguments: the new string is allocated before the old handle is released.
 */
#include "engine/script/host.h"

namespace orvane::script {

void HostCall::ReturnString(std::string v) {
  Release(result_->h);
  result_->s = NewString(std::move(v));
}

void HostCall::SetString(int k, std::string v) {
  Value* slot = args_[k]->ref;
  StrObj* fresh = NewString(std::move(v));
  Release(slot->h);
  slot->s = fresh;
}

}  // namespace orvane::script
