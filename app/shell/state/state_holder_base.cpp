#include "app/shell/state/state_holder_base.h"

#include <utility>

namespace morvane {

StateHolderBase::StateHolderBase() : context_(std::make_unique<QObject>()) {}

StateHolderBase::~StateHolderBase() = default;

void StateHolderBase::close() {
  if (closed_) return;
  closed_ = true;
  context_.reset();
  // Moved out first: a resource's release may re-enter keepUntilClose or close.
  auto kept = std::move(kept_);
  for (auto& resource : kept) resource.reset();
  endDeliveries();
}

bool StateHolderBase::isClosed() const { return closed_; }

QObject* StateHolderBase::context() const { return context_.get(); }

std::shared_ptr<StateHolderBase> StateHolderBase::keepAlive() { return shared_from_this(); }

}  // namespace morvane
