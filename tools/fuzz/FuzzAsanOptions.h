// The address sanitizer's default options for the fuzz targets; include it in exactly one
// file of each target.
//
// The record of allocation stacks grows without end in a long run: most allocations are made
// inside Qt, whose frames the sanitizer's fast unwinder cannot follow, so nearly every stack
// it records is a new one (a run of the filter target grew by 100 MB a minute with stacks of
// four frames, and stayed flat without them). Within an hour the process would pass
// -rss_limit_mb and stop as if the code had run out of memory. So no allocation stacks are
// recorded; a short quarantine still catches a use after free within one input. To see where
// a reported block was allocated and freed, run the crashing input again with
// ASAN_OPTIONS=malloc_context_size=30.
#pragma once

extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=16:malloc_context_size=0";
}
