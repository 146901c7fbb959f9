// Debugger output of Debug builds: a settable sink, stderr by default.
#include "runtime/cpp/base/functions.h"

#if defined(BVXML_DEBUG)

#include <atomic>
#include <cstdio>

#include "bvxmllib5/bv_debug.h"
#include "runtime/cpp/base/native_text.h"

namespace BvXmlLib5 {

namespace {

void StderrSink(const BvChar* text, std::size_t length, void*) {
#if defined(BVXML_UNICODE)
    std::string narrow = WideToUtf8Lenient(text, length);
    std::fwrite(narrow.data(), 1, narrow.size(), stderr);
#else
    std::fwrite(text, 1, length, stderr);
#endif
}

struct SinkSetting {
    BvTraceSink sink;
    void* context;
};

// Constant-initialised, so traces sent while the library loads already reach it.
SinkSetting g_sink{&StderrSink, nullptr};

void Send(const BvChar* text, std::size_t length) {
    // Debuggers take the output in short pieces.
    constexpr std::size_t kPiece = 128;
    for (std::size_t done = 0; done < length; done += kPiece) {
        std::size_t n = length - done < kPiece ? length - done : kPiece;
        g_sink.sink(text + done, n, g_sink.context);
    }
}

}  // namespace

void SetTraceSink(BvTraceSink sink, void* context) {
    g_sink = sink != nullptr ? SinkSetting{sink, context} : SinkSetting{&StderrSink, nullptr};
}

void Trace(const BvChar* format, ...) {
    va_list args;
    va_start(args, format);
    BvString text = FormatStringV(format, args);
    va_end(args);
    const std::size_t nBuf = text.size();
    if (nBuf >= static_cast<std::size_t>(TRACE_BUFFER_LEN)) {
        AssertFailed("nBuf < TRACE_BUFFER_LEN", __FILE__, __LINE__);
        return;
    }
    Send(text.data(), text.size());
}

void AssertFailed(const char* expression, const char* file, int line) {
    // Reported on stderr and not through the sink, so that a trace that fails its own
    // check sends nothing; the program goes on, as after a dismissed assertion.
    std::fprintf(stderr, "Assertion failed: %s (%s:%d)\n", expression, file, line);
}

}  // namespace BvXmlLib5

#endif
