#pragma once

// Large memory pages for the allocator.
//
// Opening a document of thousands of unit functions builds a hundred megabytes
// and more of line records within a fraction of a second. With the usual 4 KiB
// pages every first touch of that memory is a page fault, and on virtual
// machines the faults cost more than the reading itself. glibc's allocator
// asks for transparent huge pages when its tunables say so, and it reads them
// only as a process starts: so the program starts itself once more with them
// set, first thing in main, and the second start puts the environment back as
// it was, so that the programs it runs in turn start as the user would have
// started them. The second start loads the program's libraries once more,
// which costs more than the pages save for a small document: it is made only
// when wanted. Nothing changes where the system offers no huge pages, where
// the user set the allocator's large pages either way, under memory checkers,
// or when the second start cannot be made.
void StartWithLargeMemoryPages(char **argv, bool wanted);

// True when an argument names a regular file large enough for the pages to
// pay for the second start.
bool ArgumentsNameLargeFile(int argc, char **argv);
