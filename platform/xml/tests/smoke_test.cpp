/*
 * Round-trips one small document in which blank text disappears, attribute quotes turn double and
 * the line end becomes CR LF.
 */
#include <gtest/gtest.h>
#include "platform/xml/dom.h"
using namespace bv::xml;
TEST(Smoke, Load) {
    auto d = Document::Create();
    ASSERT_TRUE(d->loadXML("<?xml version=\"1.0\"?>\n<a x='1'><b>t</b>  <c/></a>")) << d->parseError().reason;
    EXPECT_EQ(d->xml(), "<?xml version=\"1.0\"?>\r\n<a x=\"1\"><b>t</b><c/></a>");
}
