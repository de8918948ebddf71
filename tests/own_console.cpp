// own_console window|shared|hidden|hidden-window|none PROGRAM TYPED [ANSWER]: starts PROGRAM
// as a person would meet it, types TYPED and Enter at its console, and reports
// what that person would see. PROGRAM gets
//   window   a console of its own, with a window, as after a double-click
//   shared   a console with a window that this starter shares, as a shell would
//   hidden   a console of its own without a window (CREATE_NO_WINDOW)
//   hidden-window
//            a console of its own whose window is started hidden (SW_HIDE),
//            as a scheduler starts a program
//   none     no console at all (DETACHED_PROCESS): nothing is typed, and
//            its input is at its end
// The report, on standard output:
//   ended without asking for Enter
//            the program ended within seconds of its input
//   waiting  it was still running a second after its console asked for Enter
//   screen: <row>
//            each row of the console that holds text, in UTF-8 (not for a
//            program that ended alone: its console went with it)
//   status: <n>
//            the program's exit status, once it has ended
//   window: hidden | shows
//            (hidden-window) whether the window it got shows, before
//            anything is typed
// Once the console asks for Enter, or after a minute, the starter answers:
// it presses Enter, or with ANSWER ctrl-c, Ctrl-C.
// A program still running a minute later is ended and reported as
//   still running
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::wstring_view request = L"Appuyez sur Entr\u00e9e pour fermer la fen\u00eatre.";
constexpr DWORD patience_ms = 60'000;
// Far longer than a program takes to read a line and end.
constexpr DWORD settle_ms = 5'000;

struct Child {
    HANDLE process;
    HANDLE thread;  // its first, which runs the program and ends it
    DWORD id;
};

Child start(const char* program, DWORD creation, bool hidden_window) {
    std::string line = std::string{"\""} + program + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (hidden_window) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_HIDE;
    }
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, creation, nullptr, nullptr, &startup, &info)) {
        std::printf("cannot start %s: error %lu\n", program, GetLastError());
        std::exit(1);
    }
    return {info.hProcess, info.hThread, info.dwProcessId};
}

// This process takes the child's console as its own: its standard output, a
// file, is not a console and stays where it is.
void attach_to(const Child& child) {
    FreeConsole();
    for (DWORD waited = 0; !AttachConsole(child.id); waited += 50) {
        if (waited > patience_ms) {
            std::printf("no console to attach to: error %lu\n", GetLastError());
            std::exit(1);
        }
        Sleep(50);
    }
}

// A person types once the window shows; Wine may show it a while after the
// console is made. A window started hidden is waited for until it exists.
HWND wait_for_window(bool shows) {
    for (DWORD waited = 0;; waited += 50) {
        const HWND window = GetConsoleWindow();
        if (window != nullptr && (!shows || IsWindowVisible(window))) return window;
        if (waited > patience_ms) {
            std::printf(shows ? "the console's window never showed\n" : "the console has no window\n");
            std::exit(1);
        }
        Sleep(50);
    }
}

HANDLE console_file(const wchar_t* name) {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
}

constexpr wchar_t ctrl_c = L'\x03';

void type(std::wstring_view keys) {
    const HANDLE input = console_file(L"CONIN$");
    for (const wchar_t key : keys) {
        INPUT_RECORD press[2]{};
        for (int k = 0; k < 2; ++k) {
            KEY_EVENT_RECORD& event = press[k].Event.KeyEvent;
            press[k].EventType = KEY_EVENT;
            event.bKeyDown = k == 0;
            event.wRepeatCount = 1;
            event.wVirtualKeyCode = key == L'\r' ? VK_RETURN : key == ctrl_c ? 'C' : LOBYTE(VkKeyScanW(key));
            event.dwControlKeyState = key == ctrl_c ? LEFT_CTRL_PRESSED : 0;
            event.uChar.UnicodeChar = key;
        }
        DWORD written = 0;
        WriteConsoleInputW(input, press, 2, &written);
    }
    CloseHandle(input);
}

// The rows that hold text, without their trailing blanks.
std::wstring screen() {
    const HANDLE output = console_file(L"CONOUT$");
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(output, &info);
    std::wstring rows;
    std::wstring row(static_cast<std::size_t>(info.dwSize.X), L' ');
    for (SHORT y = 0; y < info.dwSize.Y; ++y) {
        DWORD read = 0;
        ReadConsoleOutputCharacterW(output, row.data(), static_cast<DWORD>(row.size()), COORD{0, y}, &read);
        const std::size_t end = row.find_last_not_of(L' ', read == 0 ? 0 : read - 1);
        if (read != 0 && end != std::wstring::npos) rows.append(row, 0, end + 1).append(1, L'\n');
    }
    CloseHandle(output);
    return rows;
}

bool ended_within(const Child& child, DWORD ms) { return WaitForSingleObject(child.process, ms) == WAIT_OBJECT_0; }

bool shows_request(const Child& child) {
    for (DWORD waited = 0; waited < patience_ms; waited += 100) {
        if (screen().find(request) != std::wstring::npos) return true;
        if (ended_within(child, 100)) return false;
    }
    return false;
}

void report_screen() {
    const std::wstring rows = screen();
    const int size = WideCharToMultiByte(CP_UTF8, 0, rows.data(), static_cast<int>(rows.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, rows.data(), static_cast<int>(rows.size()), bytes.data(), size, nullptr, nullptr);
    std::size_t from = 0;
    for (std::size_t end; (end = bytes.find('\n', from)) != std::string::npos; from = end + 1)
        std::printf("screen: %.*s\n", static_cast<int>(end - from), bytes.data() + from);
}

int report_end(const Child& child) {
    if (!ended_within(child, patience_ms)) {
        std::printf("still running\n");
        TerminateProcess(child.process, 1);
        return 1;
    }
    DWORD status = 0;
    GetExitCodeProcess(child.process, &status);
    std::printf("status: %lu\n", status);
    return 0;
}

std::wstring widened(const char* text) {
    std::wstring wide;
    for (const char* c = text; *c != '\0'; ++c) wide += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    return wide;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) return 2;
    const std::string_view how = argv[1];
    const std::string_view answer = argc == 5 ? argv[4] : "enter";
    if (answer != "enter" && answer != "ctrl-c") return 2;
    if (how != "window" && how != "shared" && how != "hidden" && how != "hidden-window" && how != "none") return 2;
    const bool shares = how == "shared";
    const DWORD creation = how == "hidden" ? CREATE_NO_WINDOW : how == "none" ? DETACHED_PROCESS : CREATE_NEW_CONSOLE;
    const Child child = start(argv[2], creation, how == "hidden-window");
    if (how == "none") {
        if (ended_within(child, settle_ms)) std::printf("ended without asking for Enter\n");
        return report_end(child);
    }
    attach_to(child);
    if (how == "hidden-window") std::printf("window: %s\n", IsWindowVisible(wait_for_window(false)) ? "shows" : "hidden");
    if (how != "hidden" && how != "hidden-window") wait_for_window(true);
    // Alone, the program must count itself the console's only process as it
    // ends, so it reads the line only once this starter has left; the line
    // stays in the console without it.
    SuspendThread(child.thread);
    type(widened(argv[3]) + L"\r");
    if (!shares) FreeConsole();
    ResumeThread(child.thread);
    if (ended_within(child, settle_ms)) {
        std::printf("ended without asking for Enter\n");
        if (shares) report_screen();
        return report_end(child);
    }
    if (!shares) attach_to(child);
    const bool asked = shows_request(child);
    if (asked && !ended_within(child, 1000)) std::printf("waiting\n");
    report_screen();
    if (answer == "ctrl-c") SetConsoleCtrlHandler(nullptr, TRUE);  // the program's, not ours
    type(answer == "ctrl-c" ? std::wstring{ctrl_c} : L"\r");
    const int outcome = report_end(child);
    std::fflush(stdout);
    FreeConsole();
    return outcome;
}
