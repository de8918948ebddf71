// A Windows console shows a program's bytes in its own code page (437 or 850
// by default), where the programs write UTF-8: "chaîne" would show as
// "cha├«ne". While a program runs, a console on standard output shows UTF-8,
// and one on standard input hands the program what is typed as UTF-8, the
// bytes a Linux terminal gives. The console belongs to the user, so its code
// pages are put back when the program ends: after main returns, after the
// runtime's fatal report (both leave through exit) and after Ctrl-C or a
// closed window (which end the process without it). Output to a pipe or a
// file is left as it is, and so is a console that refuses the change.
#include <windows.h>

namespace {

class Utf8Console {
public:
    Utf8Console() {
        if (is_console(STD_OUTPUT_HANDLE)) output_ = switch_to_utf8(GetConsoleOutputCP(), SetConsoleOutputCP);
        if (is_console(STD_INPUT_HANDLE)) input_ = switch_to_utf8(GetConsoleCP(), SetConsoleCP);
        if (output_ != 0 || input_ != 0) SetConsoleCtrlHandler(on_end_event, TRUE);
    }
    ~Utf8Console() { restore(); }
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

    // Puts back what this program changed; harmless to do twice.
    void restore() const {
        if (output_ != 0) SetConsoleOutputCP(output_);
        if (input_ != 0) SetConsoleCP(input_);
    }

private:
    static bool is_console(DWORD stream) {
        DWORD mode = 0;
        return GetConsoleMode(GetStdHandle(stream), &mode) != 0;
    }

    // The page to put back, or 0 where nothing changed.
    static UINT switch_to_utf8(UINT current, BOOL(WINAPI* set)(UINT)) {
        if (current == CP_UTF8 || set(CP_UTF8) == 0) return 0;
        return current;
    }

    static BOOL WINAPI on_end_event(DWORD);

    UINT output_ = 0;
    UINT input_ = 0;
};

// Set up before main, and put back by exit after everything else.
Utf8Console console;

BOOL WINAPI Utf8Console::on_end_event(DWORD) {
    console.restore();
    return FALSE;  // the system's own handling ends the process
}

}  // namespace
