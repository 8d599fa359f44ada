#pragma once
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>

// A growable array of plain sample records. Unlike std::vector it grows and shrinks with
// realloc, which the C library can often do in place (large blocks are remapped, not
// copied), so a recording of hundreds of megabytes costs no copying while it loads and
// nothing when its spare capacity is given back.
template <class T> class TSampleArray
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    TSampleArray() = default;
    ~TSampleArray() { std::free(FData); }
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
    TSampleArray(TSampleArray &&o) noexcept : FData(o.FData), FSize(o.FSize), FCapacity(o.FCapacity)
    {
        o.FData = nullptr;
        o.FSize = o.FCapacity = 0;
    }
    TSampleArray &operator=(TSampleArray &&o) noexcept
    {
        if (this != &o) {
            std::free(FData);
            FData = o.FData;
            FSize = o.FSize;
            FCapacity = o.FCapacity;
            o.FData = nullptr;
            o.FSize = o.FCapacity = 0;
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
    void Resize(size_t n)
    {
        if (n == 0) {
            std::free(FData);
            FData = nullptr;
            FCapacity = 0;
            return;
        }
        if (n > std::numeric_limits<size_t>::max() / sizeof(T))
            throw std::bad_alloc();
        void *p = std::realloc(FData, n * sizeof(T));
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
};
