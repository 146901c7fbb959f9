// Instance monitor of Debug builds.
#include "bvxmllib5/instance_monitor.h"

#if defined(BVXML_DEBUG)

#include "runtime/cpp/base/functions.h"

namespace {
// Set once the unload report has run: records are gone, so monitored objects that are
// still destroyed afterwards (statics of other modules) must not touch them.
bool g_unloaded = false;
}  // namespace

std::list<CInstanceMonitor::ClassType*>& CInstanceMonitor::List() {
    static std::list<ClassType*> list;
    return list;
}

std::recursive_mutex& CInstanceMonitor::Lock() {
    static std::recursive_mutex lock;
    return lock;
}

void CInstanceMonitor::Register(const BvXmlLib5::BvChar* className) {
    m_pct = nullptr;
    if (g_unloaded) return;
    std::lock_guard<std::recursive_mutex> guard(Lock());
    for (ClassType* record : List()) {
        if (record->name == className) {
            m_pct = record;
            ++record->lInstanceCount;
            ++record->lTotalCount;
            return;
        }
    }
    m_pct = new ClassType{className, 1, 1};
    List().push_back(m_pct);
}

CInstanceMonitor::CInstanceMonitor(const BvXmlLib5::BvChar* className) {
    Register(className != nullptr ? className : BV_T(""));
}

CInstanceMonitor::CInstanceMonitor(const CInstanceMonitor& other) : m_pct(nullptr) {
    if (g_unloaded || other.m_pct == nullptr) return;
    std::lock_guard<std::recursive_mutex> guard(Lock());
    m_pct = other.m_pct;
    ++m_pct->lInstanceCount;
    ++m_pct->lTotalCount;
}

CInstanceMonitor::~CInstanceMonitor() {
    if (g_unloaded) return;
    BV_ASSERT(m_pct);
    if (m_pct == nullptr) return;
    std::lock_guard<std::recursive_mutex> guard(Lock());
    --m_pct->lInstanceCount;
    BV_ASSERT(m_pct->lInstanceCount >= 0);
}

BvXmlLib5::BvString CInstanceMonitor::DumpState() {
    using BvXmlLib5::FormatString;
    std::lock_guard<std::recursive_mutex> guard(Lock());
    BvXmlLib5::BvString report =
        BV_T("Instances of classes still in existance/Total Number of instances created\n");
    bool first = true;
    for (const ClassType* record : List()) {
        if (!first) report.push_back('\n');
        first = false;
        report += FormatString(record->lInstanceCount > 0 ? BV_T("--> %s = %d/%d") : BV_T("    %s = %d/%d"),
                               record->name.c_str(), static_cast<int>(record->lInstanceCount),
                               static_cast<int>(record->lTotalCount));
    }
    return report;
}

void CInstanceMonitor::Cleanup() {
    std::list<ClassType*>& list = List();
    while (!list.empty()) {
        delete list.front();
        list.pop_front();
    }
}

namespace {

// Announces the tracking at load and reports the counts at unload. Its constructor makes
// the list and the lock first, so that they are destroyed after it.
class UnloadReport {
public:
    UnloadReport() {
        (void)CInstanceMonitor::DumpState();
        BV_TRACE(BV_T("Starting to track Class instances\n"));
    }
    ~UnloadReport() {
        BV_TRACE(BV_T("Dumping Class instances\n"));
        BV_TRACE(BV_T("%s"), CInstanceMonitor::DumpState().c_str());
        BV_TRACE(BV_T("\n"));
        CInstanceMonitor::Cleanup();
        g_unloaded = true;
    }
};

UnloadReport g_unloadReport;

}  // namespace

#endif
