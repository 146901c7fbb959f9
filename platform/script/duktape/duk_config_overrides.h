/* Our build choices for Duktape, spliced into Debian's duk_config.h at its
 * __OVERRIDE_DEFINES__ point when the build configures (platform/script/CMakeLists.txt).
 * Every choice the script layer depends on is here and nowhere else. */

/* Errors thrown by the engine are C++ exceptions, never longjmp: a script error raised
 * while a host call is on the stack unwinds its C++ frames (destructors run, references
 * held by Ptr are released). duktape.c is compiled as C++ for this. */
#define DUK_USE_CPP_EXCEPTIONS

/* The interrupt counter and the execution-timeout check: the engine asks
 * bv_duk_exec_timeout_check() every few thousand bytecode instructions whether the running
 * call must stop (its Timeout has passed or the host asked to cancel). A script in an
 * endless loop is stopped by it. */
#define DUK_USE_INTERRUPT_COUNTER
extern int bv_duk_exec_timeout_check(void *udata);
#define DUK_USE_EXEC_TIMEOUT_CHECK(udata) bv_duk_exec_timeout_check((udata))

/* C recursion of the engine (eval, getters, toString and valueOf met while converting,
 * host calls that run script again) is bounded well below what an 8 MB stack holds with
 * the sanitizers on (about 460 levels), leaving room for the templates that process
 * other templates around it: deeper scripts fail with "Out of stack space" (28). */
#undef DUK_USE_NATIVE_CALL_RECLIMIT
#define DUK_USE_NATIVE_CALL_RECLIMIT 200

/* No tail calls: a function that calls itself for ever in tail position runs out of
 * call stack ("Out of stack space", as other recursion does) instead of looping until
 * the time limit. */
#undef DUK_USE_TAILCALL
