#pragma once
#include <windows.h>

#include <memory>

namespace ui {

// A kernel handle (a file, a token) closed when its owner goes, whichever way the code leaves.
struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using OwnedHandle = std::unique_ptr<void, HandleCloser>;

}  // namespace ui
