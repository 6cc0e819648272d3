#pragma once
#include <windows.h>
#include <cstddef>

// Base of the class library's process-local and thread-local objects: they
// are allocated from the process heap outside the object tracking, with
// zero-filled memory, and deleted through their virtual destructor.
class CNoTrackObject
{
public:
    CNoTrackObject() = default;
    virtual ~CNoTrackObject() = default;

    CNoTrackObject(const CNoTrackObject&) = delete;
    CNoTrackObject& operator=(const CNoTrackObject&) = delete;

    static void* operator new(std::size_t nSize);
    static void operator delete(void* p);
};
