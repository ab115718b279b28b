#pragma once
#include <memory>

namespace eng {

// Shared by an object and every handle to it. When the object dies it clears `alive`, so a
// handle answers "does the target still exist" with one load and one compare.
struct LifeAnchor {
    bool alive = true;
};

// Base of everything a Handle can point at (GameObject and Component).
class Object {
  public:
    Object() : anchor_(std::make_shared<LifeAnchor>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { anchor_->alive = false; }

    const std::shared_ptr<LifeAnchor>& anchor() const { return anchor_; }

  protected:
    void MarkDead() { anchor_->alive = false; }

  private:
    std::shared_ptr<LifeAnchor> anchor_;
};

// A reference to an object that may be destroyed. Reads as empty once the object is gone.
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) : ptr_(p) {
        if (p) anchor_ = p->anchor();
    }
    template <class U>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

    T* get() const { return anchor_ && anchor_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        anchor_.reset();
    }

  private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeAnchor> anchor_;
};

}  // namespace eng
