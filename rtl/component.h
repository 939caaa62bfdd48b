// TComponent: the base of non-visual components. A component may have an owner, another
// component that frees it: components handed to an owner with Adopt live until the owner is
// destroyed. A component without an owner belongs to whoever holds it.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "rtl/object.h"

namespace rtl {

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner = nullptr) : owner_(owner) {}
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_.at(static_cast<size_t>(index)).get(); }

  // Takes ownership of component and returns it; it is freed with this component.
  template <class T>
  T* Adopt(std::unique_ptr<T> component) {
    T* raw = component.get();
    components_.push_back(std::move(component));
    return raw;
  }

 private:
  TComponent* owner_;                                  // the component that frees this one, or none
  std::vector<std::unique_ptr<TComponent>> components_;  // components this one frees, in order
};

}  // namespace rtl
