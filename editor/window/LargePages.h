#pragma once
// Opening a large file allocates hundreds of megabytes in small pieces on a
// worker thread; in a fresh process most of that time goes to page faults.
// The C library's allocator asks the kernel for 2 MB pages when a start-up
// setting says so, and that setting is only read when a program starts.

namespace Babelbox {

// Starts the program again, at once, with the allocator's large pages on,
// where the system has them and nobody set that choice already (a user's
// setting stands, and the second start finds it set). Returns where the
// restart cannot be done (or on other systems): the program runs as it is.
void restart_With_LargePages(char** argv);

}  // namespace Babelbox
