#pragma once
#include "uSystemMemory.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>

// A growable array of plain sample records. Unlike std::vector it never copies its samples
// to grow: small arrays live on the C library's heap and grow with realloc; from a megabyte
// on they take whole pages from the system (see uSystemMemory.h), which grow by remapping,
// take huge pages where offered and go back to the system the moment they are freed, so
// that the next file starts from the same heap as the first.
template <class T> class TSampleArray
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    TSampleArray() = default;
    ~TSampleArray() { Release(); }
    TSampleArray(const TSampleArray &o) { Assign(o); }
    TSampleArray &operator=(const TSampleArray &o)
    {
        if (this != &o) {
            clear();
            shrink_to_fit();
            Assign(o);
        }
        return *this;
    }
    TSampleArray(TSampleArray &&o) noexcept
        : FData(o.FData), FSize(o.FSize), FCapacity(o.FCapacity), FLarge(o.FLarge)
    {
        o.FData = nullptr;
        o.FSize = o.FCapacity = 0;
        o.FLarge = false;
    }
    TSampleArray &operator=(TSampleArray &&o) noexcept
    {
        if (this != &o) {
            Release();
            FData = o.FData;
            FSize = o.FSize;
            FCapacity = o.FCapacity;
            FLarge = o.FLarge;
            o.FData = nullptr;
            o.FSize = o.FCapacity = 0;
            o.FLarge = false;
        }
        return *this;
    }

    void push_back(const T &v)
    {
        if (FSize == FCapacity)
            Resize(FCapacity ? FCapacity * 2 : 16);
        FData[FSize++] = v;
    }
    void reserve(size_t n)
    {
        if (n > FCapacity)
            Resize(n);
    }
    void shrink_to_fit()
    {
        if (FCapacity > FSize)
            Resize(FSize);
    }
    void clear() { FSize = 0; }
    // Whether the samples live in pages of their own rather than on the heap.
    bool large() const { return FLarge; }

    size_t size() const { return FSize; }
    size_t capacity() const { return FCapacity; }
    bool empty() const { return FSize == 0; }
    const T *data() const { return FData; }
    T *data() { return FData; }
    const T &operator[](size_t i) const { return FData[i]; }
    T &operator[](size_t i) { return FData[i]; }
    const T &front() const { return FData[0]; }
    const T &back() const { return FData[FSize - 1]; }
    const T *begin() const { return FData; }
    const T *end() const { return FData + FSize; }

private:
    // From this size on an array takes pages of its own.
    static constexpr size_t LARGE_BYTES = size_t(1) << 20;

    void Release()
    {
        if (FLarge)
            FreeLargeBlock(FData, FCapacity * sizeof(T));
        else
            std::free(FData);
        FData = nullptr;
        FCapacity = 0;
        FLarge = false;
    }
    void Resize(size_t n)
    {
        if (n == 0) {
            Release();
            return;
        }
        if (n > std::numeric_limits<size_t>::max() / sizeof(T))
            throw std::bad_alloc();
        const size_t iBytes = n * sizeof(T);
        void *p;
        if (FLarge && iBytes >= LARGE_BYTES / 2) {
            p = ResizeLargeBlock(FData, FCapacity * sizeof(T), iBytes);
        } else if (iBytes >= LARGE_BYTES || FLarge) {
            // Between the heap and pages of its own: one copy, once per array.
            p = iBytes >= LARGE_BYTES ? AllocateLargeBlock(iBytes) : std::malloc(iBytes);
            if (!p)
                throw std::bad_alloc(); // the old block stays valid and owned
            if (FSize)
                std::memcpy(p, FData, std::min(FSize, n) * sizeof(T));
            const size_t iSize = FSize;
            Release();
            FSize = iSize;
            FLarge = iBytes >= LARGE_BYTES;
        } else {
            p = std::realloc(FData, iBytes);
        }
        if (!p)
            throw std::bad_alloc(); // the old block stays valid and owned
        FData = static_cast<T *>(p);
        FCapacity = n;
    }
    void Assign(const TSampleArray &o)
    {
        if (o.FSize) {
            Resize(o.FSize);
            std::memcpy(FData, o.FData, o.FSize * sizeof(T));
            FSize = o.FSize;
        }
    }

    T *FData = nullptr;
    size_t FSize = 0;
    size_t FCapacity = 0;
    bool FLarge = false;
};
