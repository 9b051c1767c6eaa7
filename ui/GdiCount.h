#pragma once
#include <windows.h>

namespace ui {

// The GDI objects this program holds, counted where the window layer makes and frees them: the system's own
// count (GetGuiResources) is not answered everywhere. One UI thread makes them all.
inline int& GdiObjectsHeldCounter() {
    static int held = 0;
    return held;
}

inline int GdiObjectsHeld() { return GdiObjectsHeldCounter(); }

// Passes on a handle just made, counting it when there is one.
template <class Handle>
Handle CountedGdi(Handle made) {
    if (made) ++GdiObjectsHeldCounter();
    return made;
}

// Passes on the answer of DeleteObject or DeleteDC, counting the object gone when it went.
inline BOOL UncountedGdi(BOOL freed) {
    if (freed) --GdiObjectsHeldCounter();
    return freed;
}

}  // namespace ui
