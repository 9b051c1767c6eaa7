#pragma once
#include <windows.h>

#include <new>
#include <system_error>

namespace ui {

// Tells the user, once the message at hand is done, that the system would not make a window, give memory or
// start a timer (Application::ReportFailure).
void ReportFailure(unsigned long error);

// What a procedure of ours does for Windows, run so that no exception unwinds through the system's frames
// that called it (an x86 build ends there; x64 Windows may swallow it or end the program): a window the
// system would not make, or memory it would not give, is reported and the call answers `failed`.
template <class Work>
auto Guarded(Work&& work, decltype(work()) failed = {}) noexcept -> decltype(work()) {
    try {
        return work();
    } catch (const std::system_error& error) {
        ReportFailure(static_cast<unsigned long>(error.code().value()));
    } catch (const std::bad_alloc&) {
        ReportFailure(ERROR_NOT_ENOUGH_MEMORY);
    }
    return failed;
}

}  // namespace ui
