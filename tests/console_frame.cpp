// console_frame PROGRAM [ARGUMENT...]: runs a Windows program on this console
// and shows what a person would check around it: the console's input and
// output code pages before it and after it, and its exit status. A Ctrl-C
// ends the program and not this frame, so the pages after it show too.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

BOOL WINAPI outlast_the_program(DWORD) { return TRUE; }

void show_code_pages() {
    std::printf("code pages %u %u\n", GetConsoleCP(), GetConsoleOutputCP());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    SetConsoleCtrlHandler(outlast_the_program, TRUE);
    std::string line;
    for (int k = 1; k < argc; ++k) line += std::string{k > 1 ? " \"" : "\""} + argv[k] + "\"";
    show_code_pages();
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        std::printf("cannot start %s\n", argv[1]);
        return 2;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    std::printf("status %lu\n", status);
    show_code_pages();
    return 0;
}
