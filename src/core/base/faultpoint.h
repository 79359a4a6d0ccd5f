#pragma once

namespace tessaly {

// The steps of writing outputs (each file staged, the lock taken, each link, rename and
// swap, each old file removed) pass through this point. A test sets a hook that ends
// the process at a chosen step, as SIGKILL would at that moment; the program sets none.
using OutputFaultHook = void (*)();

inline OutputFaultHook& OutputFaultHookSlot() {
    static OutputFaultHook hook = nullptr;
    return hook;
}

inline void OutputFaultPoint() {
    if (OutputFaultHook hook = OutputFaultHookSlot()) {
        hook();
    }
}

} // namespace tessaly
