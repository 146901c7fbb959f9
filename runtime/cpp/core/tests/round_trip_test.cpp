// What the runtime writes reads back as the same value: carriage returns, untyped content
// through every entry point and under formatting, values that have no lexical form, and
// dates that were never set.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "bvxmllib5/conversions.h"
#include "bvxmllib5/xml_element.h"
#include "bvxmllib5/xml_text_writer.h"
#include "runtime/cpp/core/tests/fixture_classes.h"
#include "runtime/cpp/core/tests/generated_class_fixture.h"
#include "runtime/cpp/xmlio/tests/xml_test_util.h"

namespace BvXmlLib5 {
namespace {

using namespace BvFixtures;

// Every way an object goes out and comes back: text, bytes (formatted or not, with CR LF
// line ends), Fast Infoset.
template <class T>
std::vector<std::pair<std::string, CSmartPtr<T>>> ReadBackEveryWay(const T& written) {
    std::vector<std::pair<std::string, CSmartPtr<T>>> out;
    auto add = [&](const char* how) -> T& {
        out.emplace_back(how, CSmartPtr<T>(new T()));
        return *out.back().second;
    };
    add("ToXml").FromXml(written.ToXml(false, true).c_str());
    add("ToXmlStream LF").FromXmlStream(written.ToXmlStream(true, false, XmlEncoding_UTF8, EOLType_LF));
    add("ToXmlStream CRLF UTF-16").FromXmlStream(written.ToXmlStream(true, true, XmlEncoding_UTF16, EOLType_CRLF));
    add("ToFastInfosetStream").FromXmlStream(written.ToFastInfosetStream());
    return out;
}

TEST(RoundTrip, CarriageReturnsInTextAndAttributesSurvive) {
    const char* const values[] = {"a\rb", "\r", "a\r\nb", "\r\n\r", "end\r"};
    for (const char* value : values) {
        CSmartPtr<CLabel> label(new CLabel());
        label->m_text = T(value);
        label->m_hasLang = true;
        label->m_lang = T(value);
        for (const auto& [how, back] : ReadBackEveryWay(*label)) {
            EXPECT_EQ(back->m_text, label->m_text) << how << " " << testing::PrintToString(std::string(value));
            EXPECT_EQ(back->m_lang, label->m_lang) << how << " " << testing::PrintToString(std::string(value));
        }
    }
    // Elements of a sequence and a string collection alike.
    CSmartPtr<CRecord> record = MakeSampleRecord(1);
    record->m_name = T("x\ry");
    record->m_names->Add(T("\rz"));
    const std::string xml = U8(record->ToXml(false, false));
    EXPECT_NE(xml.find("x&#13;y"), std::string::npos) << xml;
    for (const auto& [how, back] : ReadBackEveryWay(*record)) EXPECT_TRUE(back->Equals(*record)) << how;
}

// An untyped element takes the document element itself, whichever entry point reads it.
TEST(RoundTrip, UntypedElementReadsTheDocumentElementThroughEveryEntryPoint) {
    const char* const xml = "<top xmlns=\"urn:u\" k=\"v\"><first>1</first><second/>tail</top>";
    auto check = [](const CElement& e, const char* how) {
        EXPECT_EQ(U8(e.GetName()), "top") << how;
        EXPECT_EQ(U8(e.GetNamespace()), "urn:u") << how;
        ASSERT_EQ(e.GetAttributes()->GetCount(), 1) << how;
        EXPECT_EQ(U8(e.GetAttributes()->Item(0)->GetValue()), "v") << how;
        EXPECT_EQ(e.GetChildElements()->GetCount(), 2) << how;
        EXPECT_EQ(U8(e.GetText()), "tail") << how;
    };
    CSmartPtr<CElement> viaText(new CElement(BV_T("e")));
    static_cast<CXmlObjectBase&>(*viaText).FromXml(xml);
    check(*viaText, "FromXml");
    CSmartPtr<CElement> viaStream(new CElement(BV_T("e")));
    viaStream->FromXmlStream(reinterpret_cast<const std::uint8_t*>(xml), static_cast<std::uint32_t>(std::strlen(xml)));
    check(*viaStream, "FromXmlStream");
    CSmartPtr<CElement> viaFastInfoset(new CElement(BV_T("e")));
    viaFastInfoset->FromXmlStream(viaText->ToFastInfosetStream());
    check(*viaFastInfoset, "FromXmlStream of Fast Infoset");
    CXmlDocument document;
    document.LoadXml(xml);
    CSmartPtr<CElement> viaTree(new CElement(BV_T("e")));
    viaTree->FromXmlElement(document.GetDocumentElement());
    check(*viaTree, "FromXmlElement");
    CSmartPtr<CElement> viaElement(new CElement(BV_T("e")));
    viaElement->FromXmlElement(static_cast<const CElement*>(viaText));
    check(*viaElement, "FromXmlElement of a CElement");
}

// Formatting lays out the elements of generated classes; inside untyped content every
// character is the content's own, so the document comes back the same however often it is
// written and read.
TEST(RoundTrip, UntypedContentDoesNotGrowUnderFormatting) {
    CSmartPtr<CWild> wild(new CWild());
    wild->m_hasTitle = true;
    wild->m_title = BV_T("t");
    CSmartPtr<CElement> any(new CElement(BV_T("any"), BV_T("urn:other")));
    any->FromXml(BV_T("<any xmlns='urn:other'><a>1</a><b><c/></b>text</any>"));
    wild->m_any->Add(any);
    const std::string first = U8(wild->ToXml(false, true));
    EXPECT_NE(first.find("\t<AB:any xmlns:AB=\"urn:other\"><AB:a>1</AB:a><AB:b><AB:c/></AB:b>text</AB:any>\n"),
              std::string::npos)
        << first;
    std::string text = first;
    for (int round = 0; round < 3; ++round) {
        CSmartPtr<CWild> back(new CWild());
        back->FromXml(text.c_str());
        text = U8(back->ToXml(false, true));
        EXPECT_EQ(text, first) << "round " << round;
    }
    // An untyped element as the document element: nothing added inside it either.
    EXPECT_EQ(U8(any->ToXml(false, true)),
              "<AA:any xmlns:AA=\"urn:other\"><AA:a>1</AA:a><AA:b><AA:c/></AA:b>text</AA:any>\n");
}

// A date or time that was never given a value has no lexical form: writing it is an error
// naming the element, not the text "Invalid Year Zero" or "0000-00-00".
TEST(RoundTrip, UnsetDatesAreRefusedWhenWritten) {
    using BvXmlLib5Data::CElementInfoSeqPrimMnd;
    struct Case {
        ItemType type;
        CDateTime value;
    };
    const Case cases[] = {
        {ItemType_date, CDateTime()},
        {ItemType_date, CDateTime(DTType::date)},
        {ItemType_datetime, CDateTime(DTType::dateTime)},
        {ItemType_yearMonth, CDateTime(DTType::gYearMonth)},
        {ItemType_monthDay, CDateTime(DTType::gMonthDay)},
        {ItemType_time, CDateTime()},
    };
    for (const Case& c : cases) {
        CSmartPtr<CFixture> object(new CFixture);
        object->m_props.resize(1);
        object->m_props[0].FromString(BV_T("2001-01-01"), ItemType_date, CWhitespaceUtils::WhitespaceRule_Collapse);
        if (c.type == ItemType_date) object->m_props[0].SetDate(c.value);
        if (c.type == ItemType_datetime) object->m_props[0].SetDateTime(c.value);
        if (c.type == ItemType_yearMonth) object->m_props[0].SetYearMonth(c.value);
        if (c.type == ItemType_monthDay) object->m_props[0].SetMonthDay(c.value);
        if (c.type == ItemType_time) object->m_props[0].SetTime(c.value);
        CElementInfoSeqPrimMnd when(BV_T("when"), BV_T(""), 0, c.type, nullptr,
                                    CWhitespaceUtils::WhitespaceRule_Collapse, CPrimitiveRestrictions());
        CXmlTextWriter writer;
        writer.WriteStartElement(BV_T("root"), BV_T(""));
        const std::string failure =
            FailureOf([&] { when.ElementToXml(CXmlSerializationContext(), object, &writer); });
        EXPECT_NE(failure.find("was never set"), std::string::npos) << failure;
        EXPECT_NE(failure.find("when"), std::string::npos) << failure;
    }
    // A time of midnight is a value; so is the first day of year 1.
    constexpr auto kPreserve = CWhitespaceUtils::WhitespaceRule_Preserve;
    EXPECT_EQ(CConversions::timeToString(CConversions::timeFromString(BV_T("00:00:00"), kPreserve)), BV_T("00:00:00"));
    EXPECT_EQ(CConversions::dateToString(CConversions::dateFromString(BV_T("0001-01-01"), kPreserve)),
              BV_T("0001-01-01"));
}

// A DTD has no namespaces: names are read whole and written whole, so a document read and
// written under SchemaType_DTD keeps its names, in text and in Fast Infoset.
TEST(RoundTrip, DtdDocumentsKeepTheirNames) {
    CXmlSerializationContext dtd;
    dtd.SetSchemaType(SchemaType_DTD);
    dtd.SetIgnoreUnknownAttributes(true);  // the namespace declaration is an attribute here
    CSmartPtr<CLabel> label(new CLabel());
    label->FromXml("<AA:label xmlns:AA='urn:fx' lang='en'>hi</AA:label>", dtd);
    const std::string first = U8(label->ToXml(false, false, EOLType_LF, dtd));
    EXPECT_EQ(first, "<AA:label lang=\"en\">hi</AA:label>");
    CSmartPtr<CLabel> again(new CLabel());
    again->FromXml(first.c_str(), dtd);
    EXPECT_EQ(U8(again->ToXml(false, false, EOLType_LF, dtd)), first);
    CSmartPtr<CLabel> fromFi(new CLabel());
    fromFi->FromXmlStream(label->ToFastInfosetStream(FInfoDecl_None, dtd), dtd);
    EXPECT_EQ(U8(fromFi->ToXml(false, false, EOLType_LF, dtd)), first);
    // An object of its own writes its own name, without a prefix of a namespace.
    CSmartPtr<CLabel> fresh(new CLabel());
    fresh->m_text = BV_T("x");
    EXPECT_EQ(U8(fresh->ToXml(false, false, EOLType_LF, dtd)), "<label>x</label>");
}

}  // namespace
}  // namespace BvXmlLib5
