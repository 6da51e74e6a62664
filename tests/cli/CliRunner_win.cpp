#include <windows.h>

#include <string>
#include <utility>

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

// A job that ends what it holds once its last handle is closed, and tells
// its completion port when nothing of it runs any more. Null when the system
// gives none (the program is then waited for alone).
struct Job {
    HANDLE job = nullptr, port = nullptr;
};
Job make_Job() {
    Job j{CreateJobObjectW(nullptr, nullptr), CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1)};
    JOBOBJECT_ASSOCIATE_COMPLETION_PORT tell{j.job, j.port};
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (j.job && j.port &&
        SetInformationJobObject(j.job, JobObjectAssociateCompletionPortInformation, &tell, sizeof tell) &&
        SetInformationJobObject(j.job, JobObjectExtendedLimitInformation, &limits, sizeof limits))
        return j;
    if (j.job) CloseHandle(j.job);
    if (j.port) CloseHandle(j.port);
    return {};
}

// Until the job's last process has ended: the port's message says so (it
// stays queued when that happened before the wait).
void wait_Empty(HANDLE port) {
    DWORD message = 0;
    ULONG_PTR key = 0;
    OVERLAPPED* detail = nullptr;
    while (GetQueuedCompletionStatus(port, &message, &key, &detail, INFINITE))
        if (message == JOB_OBJECT_MSG_ACTIVE_PROCESS_ZERO) return;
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
    const auto close_Ours = [&] {
        for (HANDLE h : {in, out, err == out ? INVALID_HANDLE_VALUE : err})
            if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    };
    if (in == INVALID_HANDLE_VALUE || out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE) {
        close_Ours();
        return {};
    }
    // The program inherits these three handles and no other: programs that
    // tests start at once from several threads must not get each other's
    // outputs and keep them open.
    HANDLE inherited[3] = {in, out, err};
    const DWORD count = err == out ? 2 : 3;
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::string attributes(size, '\0');
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
    const bool listed =
        InitializeProcThreadAttributeList(list, 1, 0, &size) &&
        UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited, count * sizeof(HANDLE),
                                  nullptr, nullptr);
    STARTUPINFOEXW si{};
    si.StartupInfo.cb = sizeof si;
    si.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    si.StartupInfo.hStdInput = in;
    si.StartupInfo.hStdOutput = out;
    si.StartupInfo.hStdError = err;
    si.lpAttributeList = listed ? list : nullptr;
    PROCESS_INFORMATION pi{};
    std::wstring env = environment_Block(launch);
    const std::wstring folder = wide(launch.folder);
    // Suspended until it is in its job, so that whatever it starts is too.
    const bool ok = listed && CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE,
                                             CREATE_UNICODE_ENVIRONMENT | CREATE_SUSPENDED |
                                                 EXTENDED_STARTUPINFO_PRESENT,
                                             env.data(), folder.empty() ? nullptr : folder.c_str(),
                                             &si.StartupInfo, &pi);
    if (listed) DeleteProcThreadAttributeList(list);
    close_Ours();
    if (!ok) return {};
    Job job = make_Job();
    if (job.job && !AssignProcessToJobObject(job.job, pi.hProcess)) {
        CloseHandle(job.job);
        CloseHandle(job.port);
        job = {};
    }
    ResumeThread(pi.hThread);
    CloseHandle(pi.hThread);
    Started started;
    started.id = reinterpret_cast<std::intptr_t>(pi.hProcess);
    if (job.job) {
        started.job = reinterpret_cast<std::intptr_t>(job.job);
        started.port = reinterpret_cast<std::intptr_t>(job.port);
    }
    return started;
}

int wait_For(Started& started) {
    if (started.id == -1) return -1;
    const HANDLE process = reinterpret_cast<HANDLE>(std::exchange(started.id, -1));
    int status = -1;
    if (WaitForSingleObject(process, INFINITE) == WAIT_OBJECT_0) {
        DWORD code = 0;
        if (GetExitCodeProcess(process, &code)) status = static_cast<int>(code);
    }
    CloseHandle(process);
    if (started.job != -1) {
        // What the program started and left running goes with it, before the
        // test looks at (or removes) the files they may hold.
        const HANDLE job = reinterpret_cast<HANDLE>(std::exchange(started.job, -1));
        const HANDLE port = reinterpret_cast<HANDLE>(std::exchange(started.port, -1));
        TerminateJobObject(job, 1);
        wait_Empty(port);
        CloseHandle(job);
        CloseHandle(port);
    }
    return status;
}

namespace {

// Ends a program that was not waited for, with what it started.
void end(Started& started) {
    if (started.id == -1) return;
    if (started.job != -1)
        TerminateJobObject(reinterpret_cast<HANDLE>(started.job), 1);
    else
        TerminateProcess(reinterpret_cast<HANDLE>(started.id), 1);
    wait_For(started);
}

}  // namespace

Started& Started::operator=(Started&& other) noexcept {
    if (this != &other) {
        end(*this);
        id = std::exchange(other.id, -1);
        job = std::exchange(other.job, -1);
        port = std::exchange(other.port, -1);
    }
    return *this;
}

Started::~Started() {
    end(*this);
}

}  // namespace cli_test
