// The release check's one request: a GET that waits for its answer in a local event
// loop, as the window's load does.
#pragma once

#include <QUrl>
#include <chrono>
#include <optional>
#include <string>

namespace bv::wizard::qt {

inline constexpr qint64 kReleaseReplyLimit = 64 * 1024;

// https anywhere; http only to a loopback address (tests serve there).
bool MayContact(const QUrl& url);

// The body at `url`; none when the address may not be contacted, on no answer within
// `timeout` (all of it, from resolving the name to the last byte), on an error status,
// on a redirect to an address that may not be contacted, and for a body over
// kReleaseReplyLimit.
std::optional<std::string> FetchReleaseText(const std::string& url,
                                            std::chrono::milliseconds timeout = std::chrono::seconds(5));

}  // namespace bv::wizard::qt
