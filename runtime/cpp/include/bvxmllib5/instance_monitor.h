// Counting of live objects per class in Debug builds.
//
// A monitored class derives from CInstanceMonitor besides its real base and passes its own
// class name to the constructor. Debug builds (BVXML_DEBUG) count the objects that exist and
// that were ever made under that name and trace a report of all counts when the library is
// unloaded; release builds keep the class as an empty shell, so the same code compiles
// against either build.
#ifndef BVXMLLIB5_INSTANCE_MONITOR_H
#define BVXMLLIB5_INSTANCE_MONITOR_H

#include <cstdint>

#include "bvxmllib5/bv_char.h"

#if defined(BVXML_DEBUG)

#include <list>
#include <mutex>

class BVXML_API CInstanceMonitor {
public:
    /// The counts of one class name.
    struct ClassType {
        BvXmlLib5::BvString name;
        std::int32_t lInstanceCount;  // objects of the class that exist now
        std::int32_t lTotalCount;     // objects of the class ever constructed
    };

    /// Counts one more object of the class `className`.
    explicit CInstanceMonitor(const BvXmlLib5::BvChar* className);
    /// Counts the copy as one more object of the source's class.
    CInstanceMonitor(const CInstanceMonitor& other);
    /// Changes no count: both objects keep their classes.
    CInstanceMonitor& operator=(const CInstanceMonitor&) { return *this; }
    /// Counts one object of the class as gone.
    virtual ~CInstanceMonitor();

    /// The report: a heading line, then one line per class in the order of first
    /// registration, "--> " before classes with live objects; no line feed at the end.
    static BvXmlLib5::BvString DumpState();
    /// Frees every record and empties the list (only while no monitored object exists).
    static void Cleanup();

private:
    static std::list<ClassType*>& List();
    static std::recursive_mutex& Lock();
    void Register(const BvXmlLib5::BvChar* className);

    ClassType* m_pct;
};

#else

class CInstanceMonitor {
public:
    explicit CInstanceMonitor(const BvXmlLib5::BvChar*) {}
};

#endif

#endif
