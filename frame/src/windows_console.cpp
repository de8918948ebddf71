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

#include <cwchar>
#include <iterator>

namespace {

bool is_console(DWORD stream) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(stream), &mode) != 0;
}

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
    // The page to put back, or 0 where nothing changed.
    static UINT switch_to_utf8(UINT current, BOOL(WINAPI* set)(UINT)) {
        if (current == CP_UTF8 || set(CP_UTF8) == 0) return 0;
        return current;
    }

    static BOOL WINAPI on_end_event(DWORD);

    UINT output_ = 0;
    UINT input_ = 0;
};

// A program that Windows gave a console of its own, as a double-click does,
// would take its window away with it the instant it ends: with the result
// line, or with the runtime's report. Such a program asks for Enter first.
// It is the only process on that console, and the console has a window that
// shows; one shared with a shell, a script or the test driver, a hidden one
// (CREATE_NO_WINDOW, SW_HIDE) and none at all never wait. The request is
// written to the console itself, in UTF-16 so that it shows whatever the code
// page, and never reaches a pipe or a file. Ctrl-C and closing the window
// still end the wait at once, as the system ends the process.
class WindowKeeper {
public:
    WindowKeeper() = default;
    ~WindowKeeper() {
        if (alone_on_a_visible_console()) wait_for_enter();
    }
    WindowKeeper(const WindowKeeper&) = delete;
    WindowKeeper& operator=(const WindowKeeper&) = delete;

private:
    static bool alone_on_a_visible_console() {
        if (!is_console(STD_INPUT_HANDLE) || !is_console(STD_OUTPUT_HANDLE)) return false;
        DWORD processes[2];
        if (GetConsoleProcessList(processes, 2) != 1) return false;
        const HWND window = GetConsoleWindow();
        return window != nullptr && IsWindowVisible(window) != 0;
    }

    static void wait_for_enter() {
        static constexpr wchar_t request[] = L"Appuyez sur Entr\u00e9e pour fermer la fen\u00eatre.";
        DWORD written = 0;
        WriteConsoleW(GetStdHandle(STD_OUTPUT_HANDLE), request, DWORD{std::size(request) - 1}, &written, nullptr);
        // Keys typed before the request was shown do not answer it.
        const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
        FlushConsoleInputBuffer(input);
        wchar_t typed[64];
        DWORD count = 0;
        while (ReadConsoleW(input, typed, DWORD{std::size(typed)}, &count, nullptr) != 0 && count != 0) {
            if (std::wmemchr(typed, L'\r', count) != nullptr || std::wmemchr(typed, L'\n', count) != nullptr) return;
        }
    }
};

// Set up before main, and put back by exit after everything else: the
// keeper is made after the console, so that it waits before the code pages
// go back.
Utf8Console console;
WindowKeeper keeper;

BOOL WINAPI Utf8Console::on_end_event(DWORD) {
    console.restore();
    return FALSE;  // the system's own handling ends the process
}

}  // namespace
