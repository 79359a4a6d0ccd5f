#pragma once

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace tessaly {

// libjpeg's errors, for its encoder and its reader: an error jumps back to the setjmp of
// the function that runs the library (which must hold no object with a destructor), and
// warnings are not printed.
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] inline void JumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

inline void Silence(j_common_ptr, int) {}

// Sets the manager up so; it must be the manager of an ErrorJump.
inline void SetUpErrors(jpeg_error_mgr& manager) {
    manager.error_exit = JumpBack;
    manager.emit_message = Silence;
}

} // namespace tessaly
