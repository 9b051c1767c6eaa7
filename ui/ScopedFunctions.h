#pragma once

namespace ui {

// A table of system functions that the windows call through, which a test replaces for the life of a scope
// (as an older Windows, or a display this machine cannot have, would answer); the one before comes back when
// the scope ends.
template <class Functions>
class ScopedFunctions {
public:
    explicit ScopedFunctions(const Functions& replacement) : replacement_(replacement), previous_(current_) {
        current_ = &replacement_;
    }
    ~ScopedFunctions() { current_ = previous_; }
    ScopedFunctions(const ScopedFunctions&) = delete;
    ScopedFunctions& operator=(const ScopedFunctions&) = delete;

    // The innermost replacement, or the system's own.
    static const Functions& Current(const Functions& system) { return current_ ? *current_ : system; }

private:
    const Functions replacement_;
    const Functions* previous_;
    static inline const Functions* current_ = nullptr;
};

}  // namespace ui
