#pragma once
// GMime for the mail: started once per process, its objects owned by one reference each.

#include <gmime/gmime.h>

#include <mutex>

namespace klw {

inline void startGmime()
{
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

// Owns one GObject reference.
template <typename T> struct GRef {
    T* p;
    explicit GRef(T* object) : p(object) {}
    ~GRef()
    {
        if (p)
            g_object_unref(p);
    }
    GRef(const GRef&) = delete;
    GRef& operator=(const GRef&) = delete;
};

}  // namespace klw
