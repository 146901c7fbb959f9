// Fast Infoset against another decoder and encoder: Debian's libfastinfoset-java (its SAX
// parser, through the FI_SAX_XML and XML_SAX_FI tools). What the writer produces must
// decode there to the same document, and what that encoder produces must read here.
// Without Java or the library the test is skipped with a message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bvxmllib5/fast_infoset_writer.h"
#include "bvxmllib5/xml_document.h"
#include "runtime/cpp/xmlio/tests/fast_infoset_test_util.h"
#include "runtime/cpp/xmlio/tree_replay.h"

namespace BvXmlLib5 {
namespace {

namespace fs = std::filesystem;

const char kClassPath[] = "/usr/share/java/FastInfoset.jar:/usr/share/java/FastInfosetUtilities.jar";

// Documents with namespaces in every form the writers meet: a default namespace, prefixes
// the writer invents, aliases declared on the root, attributes in a namespace, a type
// attribute whose value names a prefix, an element in no namespace under a default one.
const char* const kDocuments[] = {
    "<a xmlns='urn:d'><b>1</b><c x='2'/></a>",
    "<p:a xmlns:p='urn:p'><p:b p:x='1' y='2'>t</p:b></p:a>",
    "<a xmlns='urn:d' xmlns:q='urn:q'><q:b q:k='v'/><c xmlns=''><d/></c></a>",
    "<r xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' xmlns:t='urn:t'><v xsi:type='t:T'>1</v></r>",
    "<a><b xmlns='urn:x'><c xmlns:y='urn:y' y:z='1'/></b><d/></a>",
    "<r xmlns='urn:d' xml:lang='en'><s xmlns:a='urn:a' xmlns:b='urn:b'><a:t b:u='1'>x</a:t></s></r>",
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FastInfosetPeer : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("java -version >/dev/null 2>&1") != 0 || !fs::exists("/usr/share/java/FastInfoset.jar") ||
            !fs::exists("/usr/share/java/FastInfosetUtilities.jar"))
            GTEST_SKIP() << "Java or Debian's libfastinfoset-java is not installed (scripts/bootstrap installs "
                            "them): Fast Infoset is not checked against another decoder";
        m_folder = fs::temp_directory_path() / ("bvxml_fi_peer_" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
    }
    void TearDown() override {
        std::error_code ignored;
        if (!m_folder.empty()) fs::remove_all(m_folder, ignored);
    }
    // Runs one of the library's tools from `in` to `out`; the empty text, or what it said.
    std::string Tool(const char* tool, const fs::path& in, const fs::path& out) const {
        const fs::path said = m_folder / "said.txt";
        const std::string command = std::string("java -cp ") + kClassPath + " com.sun.xml.fastinfoset.tools." + tool +
                                    " '" + in.string() + "' '" + out.string() + "' >'" + said.string() + "' 2>&1";
        if (std::system(command.c_str()) == 0 && fs::exists(out)) return std::string();
        const std::string text = ReadAll(said);
        return text.empty() ? std::string("the tool failed") : text.substr(0, text.find('\n'));  // its first line
    }
    fs::path m_folder;
};

TEST_F(FastInfosetPeer, WhatTheWriterProducesDecodesElsewhereToTheSameDocument) {
    int n = 0;
    for (const char* xml : kDocuments) {
        CXmlDocument text;
        text.LoadXml(xml);
        CFastInfosetWriter writer;
        writer.WriteStartDocument(FInfoDecl_None);
        ReplayTree(text.GetDocumentElement(), writer);
        writer.WriteEndDocument();
        const fs::path finf = m_folder / ("doc" + std::to_string(++n) + ".finf");
        const fs::path decoded = m_folder / ("doc" + std::to_string(n) + ".xml");
        const std::string octets = OctetsOf(writer);
        std::ofstream(finf, std::ios::binary).write(octets.data(), static_cast<std::streamsize>(octets.size()));
        const std::string failure = Tool("FI_SAX_XML", finf, decoded);
        ASSERT_EQ(failure, "") << xml << "\n" << Hex(octets);
        CXmlDocument back;
        back.Load(T(decoded.string()).c_str());
        EXPECT_EQ(TreeText(back.GetDocumentElement()), TreeText(text.GetDocumentElement())) << xml;
    }
}

TEST_F(FastInfosetPeer, WhatTheOtherEncoderProducesReadsHere) {
    int n = 0;
    for (const char* xml : kDocuments) {
        const fs::path source = m_folder / ("in" + std::to_string(++n) + ".xml");
        const fs::path finf = m_folder / ("in" + std::to_string(n) + ".finf");
        std::ofstream(source, std::ios::binary) << xml;
        ASSERT_EQ(Tool("XML_SAX_FI", source, finf), "") << xml;
        CXmlDocument text;
        text.LoadXml(xml);
        CXmlDocument fi;
        fi.Load(T(finf.string()).c_str());
        EXPECT_EQ(TreeText(fi.GetDocumentElement()), TreeText(text.GetDocumentElement())) << xml;
    }
}

}  // namespace
}  // namespace BvXmlLib5
