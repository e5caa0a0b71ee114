#pragma once

namespace engine {

// Base of every engine object: an intrusive reference count. A new object starts at 1; autorelease() hands that
// reference to the current autorelease pool, which drops it at the end of the frame.
class Ref {
public:
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount; }

protected:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

private:
    unsigned int referenceCount = 1;
};

// Retains on construction, releases on destruction: keeps an object alive across a call that may free it.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    explicit RefPtr(T* p) : ptr(p) { if (ptr) ptr->retain(); }
    RefPtr(const RefPtr& o) : ptr(o.ptr) { if (ptr) ptr->retain(); }
    RefPtr(RefPtr&& o) noexcept : ptr(o.ptr) { o.ptr = nullptr; }
    RefPtr& operator=(RefPtr o) { T* t = ptr; ptr = o.ptr; o.ptr = t; return *this; }
    ~RefPtr() { if (ptr) ptr->release(); }

    T* get() const { return ptr; }
    T* operator->() const { return ptr; }
    T& operator*() const { return *ptr; }
    explicit operator bool() const { return ptr != nullptr; }
    void reset(T* p = nullptr) { RefPtr(p).swap(*this); }
    void swap(RefPtr& o) noexcept { T* t = ptr; ptr = o.ptr; o.ptr = t; }

private:
    T* ptr = nullptr;
};

}  // namespace engine
