#pragma once
#include <cstddef>

// Memory for arrays of many megabytes, taken from the system in whole pages rather than from
// the C library's heap: growing one moves pages instead of copying bytes, freeing one gives
// the pages back at once, and where the system offers huge pages the first writes to it cost
// a fraction of the page faults. Where the system has no such calls the C library's heap
// stands in.

// The page-rounded size a block of at least iBytes takes.
size_t LargeBlockSize(size_t iBytes);
// A block of LargeBlockSize(iBytes) bytes; nullptr when the system refuses.
void *AllocateLargeBlock(size_t iBytes);
// Moves or extends the block to LargeBlockSize(iNewBytes) bytes, keeping its first
// min(old, new) bytes; nullptr when the system refuses, the old block then staying valid.
// iOldBytes is the size it was asked for before.
void *ResizeLargeBlock(void *pBlock, size_t iOldBytes, size_t iNewBytes);
void FreeLargeBlock(void *pBlock, size_t iBytes);

// Advises huge pages for the whole huge pages inside an array of many megabytes that was
// taken from the heap and not yet written: its first writes then cost a fraction of the page
// faults. Only advice; nothing happens where the system has no such call.
void AdviseHugePages(void *pBlock, size_t iBytes);

// Hands memory the C library keeps for reuse back to the system, so that what one file left
// behind does not add to the next one's peak.
void ReturnFreedMemory();
