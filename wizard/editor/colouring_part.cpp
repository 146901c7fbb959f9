/*
 * Splits a line into coloured runs by scanning for block begins, block ends and keywords of the
 * language in force. ColourLine drives the scan, and Scan holds the current language with the end
 * text and fallback colours of the block that opened it. The answer for one line is the starting
 * state for the next, so lines must be coloured in order from a known state. States point to
 * blocks of the loaded definition, so those obtained before SetFileType loads another one no
 * longer apply.
 */
#include "wizard/editor/colouring_part.h"

namespace bv::editor {

void ColouringPart::SetFileType(const std::optional<std::string>& fileType) {
    if (!fileType) return;
    // Without clearing, a second file type would merge its language into the first one.
    language_.Clear();
    language_.LoadByFileType(fileType);
}

}  // namespace bv::editor

namespace bv::editor {
namespace {

// What one line's scan carries: the language in force and its context (the end text and
// colours of the block that brought it in).
struct Scan {
    std::string_view text;
    std::vector<ColourRun>* runs;
    const LanguageDefinition* lang = nullptr;
    const std::string* ctxEnd = nullptr;
    std::optional<ColourRef> ctxFore, ctxBack;

    // The context follows from the block that owns the language. The editor's own language has no
    // owner, hence no end text and no fallback colours.
    void Enter(const LanguageDefinition* l) {
        lang = l;
        const BlockDefinition* owner = l ? l->OwningBlock() : nullptr;
        ctxEnd = owner && owner->end ? &*owner->end : nullptr;
        ctxFore = owner ? owner->foreColour : std::nullopt;
        ctxBack = owner ? owner->backColour : std::nullopt;
        if (owner && !owner->end) ctxEnd = nullptr;
    }
    bool Nested() const { return lang && lang->OwningBlock(); }

    void Add(size_t from, size_t to, const std::optional<ColourRef>& f, const std::optional<ColourRef>& b) {
        // Without a run list the scan still finds the state at the line end; it just records
        // nothing. Empty stretches are dropped, so callers need not test for them.
        if (!runs || from >= to) return;
        runs->push_back({static_cast<int32_t>(from), static_cast<int32_t>(to), f ? f : ctxFore, b ? b : ctxBack});
    }
    void AddBlock(size_t from, size_t to, const BlockDefinition& b) { Add(from, to, b.foreColour, b.backColour); }

    void Keywords(size_t from, size_t to) {
        if (!runs || from >= to) return;
        // Text from `last` on is not yet emitted. Unknown words stay in it, so with only "if" a
        // keyword, "if x then" gives the runs 0-2 and 2-9.
        size_t last = from, i = from;
        while (i < to) {
            if (!lang->wordChars[static_cast<unsigned char>(text[i])]) { ++i; continue; }
            size_t w = i;
            while (i < to && lang->wordChars[static_cast<unsigned char>(text[i])]) ++i;
            if (const KeywordGroup* g = lang->Lookup(text.substr(w, i - w))) {
                Add(last, w, std::nullopt, std::nullopt);
                Add(w, i, g->foreColour, g->backColour);
                last = i;
            }
        }
        Add(last, to, std::nullopt, std::nullopt);
    }

    // Leaves the nested language at `at`, where its owner's end text stands.
    size_t Leave(size_t at) {
        // Call this only while a context end text is set, as owner->end is read unchecked. The
        // parent is entered before the end text is added, so missing colours come from the
        // parent's context and not from the block being left.
        const BlockDefinition* owner = lang->OwningBlock();
        size_t after = at + owner->end->size();
        Enter(lang->Parent());
        AddBlock(at, after, *owner);
        return after;
    }
};

constexpr size_t npos = std::string_view::npos;

}  // namespace

const BlockDefinition* ColouringPart::ColourLine(std::string_view text, const BlockDefinition* state,
                                                 std::vector<ColourRun>* runs) const {
    // An empty line cannot close anything, so an open block carries on through it.
    if (text.empty()) return state;
    bool loaded = !language_.Blocks().empty() || !language_.KeywordGroups().empty() || language_.NestedCount() > 0;
    if (!loaded) {
        if (runs) runs->push_back({0, static_cast<int32_t>(text.size()), std::nullopt, std::nullopt});
        return nullptr;
    }
    Scan s;
    s.text = text;
    s.runs = runs;
    s.Enter(&language_);
    size_t pos = 0;
    if (state) {
        s.Enter(state->nestedLanguage ? state->nestedLanguage : state->owner);
        if (!state->nestedLanguage) {
            // A plain block left open by an earlier line: its end is looked for from the first
            // byte, and without one the whole line belongs to it.
            size_t e = state->end ? text.find(*state->end) : npos;
            if (e == npos) {
                s.AddBlock(0, text.size(), *state);
                return state;
            }
            pos = e + state->end->size();
            s.AddBlock(0, pos, *state);
        }
    }
    // The next place of each block's begin and of the context's end, found once and
    // searched again only when the scan has passed them, so a long line stays linear.
    std::vector<size_t> next;
    const LanguageDefinition* cachedFor = nullptr;
    size_t endAt = 0;
    bool endValid = false;
    const BlockDefinition* open = nullptr;
    while (pos < text.size()) {
        // Both caches belong to one language, so entering or leaving a nested one makes them
        // stale.
        if (cachedFor != s.lang) {
            cachedFor = s.lang;
            next.assign(s.lang->Blocks().size(), 0);
            for (size_t i = 0; i < next.size(); ++i) next[i] = text.find(s.lang->Blocks()[i]->begin, pos);
            endValid = false;
        }
        const BlockDefinition* found = nullptr;
        size_t b = npos;
        for (size_t i = 0; i < next.size(); ++i) {
            if (next[i] != npos && next[i] < pos) next[i] = text.find(s.lang->Blocks()[i]->begin, pos);
            const BlockDefinition* blk = s.lang->Blocks()[i].get();
            if (next[i] == npos) continue;
            if (next[i] < b || (next[i] == b && blk->begin.size() > found->begin.size())) {
                b = next[i];
                found = blk;
            }
        }
        size_t e = npos;
        if (s.Nested() && s.ctxEnd) {
            if (!endValid || (endAt != npos && endAt < pos)) endAt = text.find(*s.ctxEnd, pos);
            endValid = true;
            e = endAt;
        }
        // When the context's end and a block begin stand at the same place, the block is taken.
        if (e != npos && e < b) {
            s.Keywords(pos, e);
            pos = s.Leave(e);
            continue;
        }
        if (!found) {
            s.Keywords(pos, text.size());
            pos = text.size();
            break;
        }
        s.Keywords(pos, b);
        size_t afterBegin = b + found->begin.size();
        if (found->nestedLanguage) {
            s.AddBlock(b, afterBegin, *found);
            s.Enter(found->nestedLanguage);
            pos = afterBegin;
        } else if (found->end) {
            // The context's end text is not looked for inside a block that has its own end, so a
            // string holding it does not end the nested language.
            size_t fe = text.find(*found->end, afterBegin);
            if (fe == npos) {
                s.AddBlock(b, text.size(), *found);
                open = found->multiLine ? found : nullptr;
                pos = text.size();
                break;
            }
            pos = fe + found->end->size();
            s.AddBlock(b, pos, *found);
        } else {
            // A block without an end text runs to the line end, or up to the end of the
            // surrounding nested language if that comes first.
            size_t oe = s.Nested() && s.ctxEnd ? text.find(*s.ctxEnd, afterBegin) : npos;
            if (oe == npos) {
                s.AddBlock(b, text.size(), *found);
                pos = text.size();
                break;
            }
            s.AddBlock(b, oe, *found);
            pos = s.Leave(oe);
        }
    }
    if (open) return open;
    // A nested language still in force carries over to the next line through its owning block,
    // whatever that block's multiLine says.
    return s.lang ? s.lang->OwningBlock() : nullptr;
}

}  // namespace bv::editor
