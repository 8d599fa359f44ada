// The address sanitizer's default options for the fuzz targets; include it in exactly one
// file of each target.
//
// Every input makes many small allocations: with the sanitizer's own defaults its quarantine
// of freed blocks and its record of allocation stacks grow through a long run until the
// process passes -rss_limit_mb and stops as if the code had run out of memory. A short
// quarantine and short allocation stacks keep the memory flat; a use after free within one
// input is still caught.
#pragma once

extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=16:malloc_context_size=4";
}
