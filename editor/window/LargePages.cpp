#include "LargePages.h"

#include <cstdlib>  // defines __GLIBC__ where it is the C library

#if defined(__linux__) && defined(__GLIBC__)
#include <unistd.h>

#include <fstream>
#include <string>
#endif

namespace Babelbox {

#if defined(__linux__) && defined(__GLIBC__)
namespace {
constexpr const char* kVariable = "GLIBC_TUNABLES";
constexpr const char* kSetting = "glibc.malloc.hugetlb";

// "always" or "madvise" selected: the allocator's advice is taken.
bool system_Has_LargePages() {
    std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    return std::getline(in, modes) && modes.find("[never]") == std::string::npos &&
           modes.find('[') != std::string::npos;
}
}  // namespace

void restart_With_LargePages(char** argv) {
    const char* before = std::getenv(kVariable);
    const std::string now = before ? before : "";
    if (now.find(kSetting) != std::string::npos || !system_Has_LargePages()) return;
    // The program's own path, not /proc/self/exe: the process keeps its
    // name in the system's lists.
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return;
    self[n] = '\0';
    const std::string with = (now.empty() ? "" : now + ":") + kSetting + "=1";
    if (setenv(kVariable, with.c_str(), 1) != 0) return;
    execv(self, argv);
    // Not restarted: the environment goes back as it was.
    if (before)
        setenv(kVariable, now.c_str(), 1);
    else
        unsetenv(kVariable);
}
#else
void restart_With_LargePages(char**) {}
#endif

}  // namespace Babelbox
