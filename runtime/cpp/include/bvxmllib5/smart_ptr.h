// CSmartPtr: the intrusive pointer that owns one reference of a CXmlObjectBase object.
#ifndef BVXMLLIB5_SMART_PTR_H
#define BVXMLLIB5_SMART_PTR_H

#include "bvxmllib5/bv_char.h"
#include "bvxmllib5/xml_object_base.h"

#if defined(BVXML_DEBUG)
namespace BvXmlLib5 {
BVXML_API void AssertFailed(const char* expression, const char* file, int line);
}
#endif

/// Holds one reference on its object while it is not empty. Assignments take the new
/// reference before dropping the old one, so assigning the held object keeps it alive.
template <class T>
class CSmartPtr {
public:
    CSmartPtr() : m_p(nullptr) {}
    CSmartPtr(T* p) : m_p(p) { AddRef(m_p); }
    CSmartPtr(const CSmartPtr& other) : m_p(other.m_p) { AddRef(m_p); }
    ~CSmartPtr() { Release(m_p); }

    T* operator=(T* p) {
        AddRef(p);
        T* old = m_p;
        m_p = p;
        Release(old);
        return m_p;
    }
    CSmartPtr& operator=(const CSmartPtr& other) {
        *this = other.m_p;
        return *this;
    }

    T* operator->() const {
#if defined(BVXML_DEBUG)
        if (m_p == nullptr) BvXmlLib5::AssertFailed("p!=NULL", "smartptr", 52);
#endif
        return m_p;
    }
    operator T*() const { return m_p; }
    bool operator==(T* p) const { return m_p == p; }
    bool operator!=(T* p) const { return m_p != p; }

private:
    // The count is reached through the object base, so that holding a class needs no
    // more of it than its derivation from CXmlObjectBase.
    static void AddRef(T* p) {
        if (p != nullptr) static_cast<BvXmlLib5::CXmlObjectBase*>(p)->AddRef();
    }
    static void Release(T* p) {
        if (p != nullptr) static_cast<BvXmlLib5::CXmlObjectBase*>(p)->Release();
    }

    T* m_p;
};

#endif
