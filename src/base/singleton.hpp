#pragma once

namespace base {

/// Base of a class with one live object, reached as `T::Instance`.
/// The pointer is null before the object is made and after it is gone, so a test can build many games in
/// turn.
template <typename T>
class Singleton {
public:
    static inline T* Instance = nullptr;

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    // The object is not a T yet (or any more); only its address is taken.
    [[gnu::no_sanitize("vptr")]] Singleton() { Instance = static_cast<T*>(this); }

    [[gnu::no_sanitize("vptr")]] ~Singleton() {
        if (Instance == static_cast<T*>(this)) Instance = nullptr;
    }
};

}  // namespace base
