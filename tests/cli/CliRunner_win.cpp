#include <windows.h>

#include <string>

#include "CliRunner.h"

namespace cli_test {

namespace {

std::wstring wide(const std::string& s) {
    if (s.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}

// One argument as the C runtime and CommandLineToArgvW split it back:
// quotes around it, a quote inside escaped, and the backslashes before a
// quote (or before the closing one) doubled.
void append_Quoted(std::wstring& line, const std::wstring& arg) {
    line += L'"';
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(2 * backslashes, L'\\');
    line += L'"';
}

HANDLE open_Inherited(const std::string& path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(path.empty() ? L"NUL" : wide(path).c_str(), access,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// This process's environment with `added` in front (the first of a name wins).
std::wstring environment_Block(const Launch& launch) {
    std::wstring block;
    for (const auto& [name, value] : launch.env) block += wide(name) + L"=" + wide(value) + L'\0';
    if (wchar_t* all = GetEnvironmentStringsW()) {
        const wchar_t* p = all;
        while (*p) {
            const std::wstring entry(p);
            block += entry + L'\0';
            p += entry.size() + 1;
        }
        FreeEnvironmentStringsW(all);
    }
    return block + L'\0';
}

}  // namespace

Started start(const std::string& program, const Launch& launch) {
    std::wstring line;
    append_Quoted(line, wide(program));
    for (const std::string& a : launch.args) {
        line += L' ';
        append_Quoted(line, wide(a));
    }
    const HANDLE in = open_Inherited(launch.input, GENERIC_READ, OPEN_EXISTING);
    const HANDLE out = open_Inherited(launch.out, GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE err = launch.err.empty() ? out : open_Inherited(launch.err, GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = in;
    si.hStdOutput = out;
    si.hStdError = err;
    PROCESS_INFORMATION pi{};
    std::wstring env = environment_Block(launch);
    const std::wstring folder = wide(launch.folder);
    const bool ok = in != INVALID_HANDLE_VALUE && out != INVALID_HANDLE_VALUE &&
                    err != INVALID_HANDLE_VALUE &&
                    CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                                   env.data(), folder.empty() ? nullptr : folder.c_str(), &si, &pi);
    for (HANDLE h : {in, out, err == out ? INVALID_HANDLE_VALUE : err})
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    if (!ok) return {};
    CloseHandle(pi.hThread);
    return {reinterpret_cast<std::intptr_t>(pi.hProcess)};
}

int wait_For(Started& started, int seconds) {
    if (started.id == -1) return -1;
    const HANDLE process = reinterpret_cast<HANDLE>(started.id);
    started.id = -1;
    int status = -1;
    if (WaitForSingleObject(process, static_cast<DWORD>(seconds) * 1000) == WAIT_OBJECT_0) {
        DWORD code = 0;
        if (GetExitCodeProcess(process, &code)) status = static_cast<int>(code);
    } else {
        TerminateProcess(process, 1);
        WaitForSingleObject(process, INFINITE);
    }
    CloseHandle(process);
    return status;
}

}  // namespace cli_test
