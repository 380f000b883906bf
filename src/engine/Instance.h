#pragma once
#include <string>

namespace tb {

class Controller;

/// Throws the fault of reading a controller that is not in the scene.
[[noreturn]] void InstanceMissing(const char* name);
/// Throws the fault of reading a controller whose Awake has not run yet
/// (the reader is ordered before it and reads it in its own Awake).
[[noreturn]] void InstanceNotAwake(const char* name);
/// True once `c`'s Awake has begun.
bool InstanceAwake(const Controller& c);

/// A controller's static instance field (`DataCtrl::dataCtrl`). The scene
/// sets it when it adds the controller and clears it when the controller
/// goes. Reading through it (`DataCtrl::dataCtrl->gold`) in a scene without
/// that controller fails with the controller's name instead of a null
/// dereference, and so does reading it before its Awake has run. A plain
/// test of presence (`if (ClickScreen::clickScreen)`) reads the pointer as it is.
template <class T>
class Instance {
public:
  explicit Instance(const char* name) : name_(name) {}
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  Instance& operator=(T* p) {
    p_ = p;
    return *this;
  }
  operator T*() const { return p_; }
  T* get() const { return p_; }
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }
  const char* name() const { return name_; }

private:
  T& Checked() const {
    if (!p_) InstanceMissing(name_);
    if (!InstanceAwake(*p_)) InstanceNotAwake(name_);
    return *p_;
  }
  const char* name_;
  T* p_ = nullptr;
};

}  // namespace tb
