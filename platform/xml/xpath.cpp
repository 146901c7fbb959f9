/*
 * Turns a small XPath expression into a list of steps, then runs those steps over the node tree.
 * Parsing is one pass from left to right with a single cursor and throws at the first thing it
 * does not accept, so evaluation does no syntax checks of its own. Evaluation starts from the
 * document node or the context node and replaces its working set, step by step, with the matching
 * children or attributes.
 */
#include "platform/xml/xpath.h"

#include "platform/com/com_error.h"

namespace bv::xml::detail {
namespace {

bool IsNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}
// The colon counts as a name character, so "p:item" is read as one name and later compared as a
// whole; no prefix is resolved to a namespace.
bool IsNameChar(unsigned char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
}

class XPathParser {
public:
    XPathParser(std::string_view e, std::string_view source) : e_(e), source_(source) {}

    XPath Parse() {
        XPath path;
        if (e_.empty()) Fail("the expression is empty");
        if (Peek() == '/') {
            path.absolute = true;
            ++pos_;
            if (pos_ == e_.size()) Fail("a path of only \"/\" selects no element");
        }
        for (;;) {
            XPathStep step;
            if (Peek() == '@') {
                ++pos_;
                step.attribute = true;
                step.name = Name();
            } else {
                step.name = Name();
                if (Peek() == '[') Predicate(step);
            }
            path.steps.push_back(std::move(step));
            // The end is accepted only right after a step. For "a/" the slash is consumed first,
            // and the next round then fails in Name().
            if (pos_ == e_.size()) break;
            if (path.steps.back().attribute) Fail("an @attribute step must be the last");
            if (Peek() != '/') Fail("expected \"/\" or the end");
            ++pos_;
            if (Peek() == '/') Fail("\"//\" is not supported");
        }
        return path;
    }

private:
    // At the end this gives '\0', which equals none of the characters tested for, so callers need
    // no bounds check of their own.
    char Peek() const { return pos_ < e_.size() ? e_[pos_] : '\0'; }
    void SkipBlanks() {
        while (pos_ < e_.size() && (e_[pos_] == ' ' || e_[pos_] == '\t')) ++pos_;
    }

    std::string Name() {
        std::size_t start = pos_;
        if (pos_ < e_.size() && IsNameStart(static_cast<unsigned char>(e_[pos_]))) {
            while (pos_ < e_.size() && IsNameChar(static_cast<unsigned char>(e_[pos_]))) ++pos_;
        }
        if (pos_ == start) Fail("expected a name");
        return std::string(e_.substr(start, pos_ - start));
    }

    void Predicate(XPathStep& step) {
        ++pos_;  // '['
        SkipBlanks();
        if (Peek() != '@') Fail("a predicate must be [@name=\"value\"]");
        ++pos_;
        step.predicateAttr = Name();
        SkipBlanks();
        if (Peek() != '=') Fail("a predicate must be [@name=\"value\"]");
        ++pos_;
        SkipBlanks();
        char q = Peek();
        if (q != '"' && q != '\'') Fail("expected a quoted value");
        // The value runs to the next quote of the same kind, so it may hold "]", "/" or the other
        // quote; there is no escape for its own quote.
        std::size_t end = e_.find(q, pos_ + 1);
        if (end == std::string_view::npos) Fail("the value's quote is not closed");
        step.predicateValue = std::string(e_.substr(pos_ + 1, end - pos_ - 1));
        pos_ = end + 1;
        SkipBlanks();
        if (Peek() != ']') Fail("expected \"]\"");
        ++pos_;
        step.hasPredicate = true;
        if (Peek() == '[') Fail("only one predicate per step is supported");
    }

    // The reported position is the cursor's byte offset counted from 1: "a//b" fails with the
    // cursor at 2, reported as position 3.
    [[noreturn]] void Fail(const std::string& what) {
        throw com::ComError(com::E_FAIL, std::string(source_),
                            "Unsupported XPath expression '" + std::string(e_) + "': " + what + " at position " +
                                std::to_string(pos_ + 1) + ".");
    }

    std::string_view e_;
    std::string_view source_;
    std::size_t pos_ = 0;
};

bool Matches(const NodeRec* e, const XPathStep& s) {
    if (e->type != NODE_ELEMENT || e->Name() != s.name) return false;
    if (!s.hasPredicate) return true;
    for (const NodeRec* a = e->attrs; a; a = a->next) {
        // The first attribute with the name decides. An element without it never matches, even for
        // [@a=""].
        if (a->Name() == s.predicateAttr) return a->Value() == s.predicateValue;
    }
    return false;
}

}  // namespace

XPath ParseXPath(std::string_view expression, std::string_view source) {
    return XPathParser(expression, source).Parse();
}

std::vector<NodeRec*> EvaluateXPath(const XPath& path, NodeRec* context, NodeRec* docNode, std::size_t limit) {
    // Each step maps disjoint subtrees in document order to their children in order, so the
    // result stays in document order without sorting.
    std::vector<NodeRec*> cur{path.absolute ? docNode : context}, next;
    for (std::size_t i = 0; i < path.steps.size(); ++i) {
        const XPathStep& s = path.steps[i];
        const bool last = i + 1 == path.steps.size();
        next.clear();
        for (NodeRec* c : cur) {
            if (s.attribute) {
                for (NodeRec* a = c->attrs; a; a = a->next) {
                    if (a->Name() == s.name) {
                        next.push_back(a);
                        break;
                    }
                }
            } else {
                for (NodeRec* k = c->first; k; k = k->next) {
                    if (Matches(k, s)) next.push_back(k);
                }
            }
            // Stopping early is right only on the last step: a node kept by an earlier step may
            // still lead to nothing.
            if (last && next.size() >= limit) break;
        }
        cur.swap(next);
        if (cur.empty()) break;
    }
    // The limit is tested once per parent, so one parent can overshoot it: with limit 1 and three
    // matching children, three are collected and two dropped here.
    if (cur.size() > limit) cur.resize(limit);
    return cur;
}

}  // namespace bv::xml::detail
