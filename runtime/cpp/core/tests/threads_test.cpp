// Objects used on one thread each and the default context that nobody changes, on eight
// threads at once. The test program does nothing else, so the threads also race to build
// the fixture classes' tables on their first use.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/cpp/core/tests/fixture_classes.h"
#include "runtime/cpp/xmlio/tests/xml_test_util.h"

namespace BvXmlLib5 {
namespace {

using namespace BvFixtures;

// Objects used on one thread each, with the default context that nobody changes, may be
// written and read on many threads at once.
TEST(Threads, WriteAndReadTheirOwnObjects) {
    // The default context's additional root attributes exist once anyone asked for them.
    CXmlSerializationContext::GetDefaultContext().GetAdditionalRootAttributes();
    std::atomic<int> failures{0};
    std::mutex lock;
    std::string firstFailure;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t, &failures, &lock, &firstFailure] {
            try {
                for (int round = 0; round < 40; ++round) {
                    CSmartPtr<CRecordSet> set = MakeSampleSet(3 + (t + round) % 4);
                    CSmartPtr<CRecordSet> text(new CRecordSet());
                    text->FromXml(set->ToXml(false, true).c_str());
                    CSmartPtr<CRecordSet> fi(new CRecordSet());
                    fi->FromXmlStream(set->ToFastInfosetStream());
                    if (!text->Equals(*set) || !fi->Equals(*set)) ++failures;
                }
            } catch (const CBvException& e) {
                std::lock_guard<std::mutex> guard(lock);
                if (failures++ == 0) firstFailure = U8(e.GetFullMessage());
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(failures.load(), 0) << firstFailure;
}

}  // namespace
}  // namespace BvXmlLib5
