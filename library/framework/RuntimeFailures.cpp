// The C++ runtime's fatal paths for the deliverables, which link the GCC
// runtime statically. Their code is built without exceptions and catches
// none, so the runtime's own versions would end the program too, but they
// bring the exception classes, their string copies and a demangler with them
// (about 130 KiB a binary), and operator new the unwinder with the POSIX
// thread library (60 KiB in uninst.exe, which needs nothing else of them).
// These end the program the same way, with a short message.
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

[[noreturn]] void EndWith(const char* what) {
    std::fputs("fatal: ", stderr);
    std::fputs(what, stderr);
    std::fputs("\n", stderr);
    std::abort();
}

} // namespace

namespace std {

void __throw_bad_alloc() { EndWith("out of memory"); }
void __throw_bad_array_new_length() { EndWith("array too large"); }
void __throw_length_error(const char* what) { EndWith(what); }
void __throw_logic_error(const char* what) { EndWith(what); }

} // namespace std

void* operator new(std::size_t size) {
    if (void* block = std::malloc(size != 0 ? size : 1)) return block;
    EndWith("out of memory");
}

namespace __gnu_cxx {

void __verbose_terminate_handler() { EndWith("terminate called: unhandled C++ exception"); }

} // namespace __gnu_cxx
