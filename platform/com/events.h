// Events: an event interface is a class of virtual methods (a sink) that a caller
// implements and attaches to the object that raises them (the source):
//
//   class ParserEvents { public: virtual ~ParserEvents() = default;
//                        virtual void log(const std::string& text) {} };
//   class Parser { public: EventSource<ParserEvents> Events; ...
//                  Events.Raise([&](ParserEvents& s) { s.log("Step 1"); }); };
//
// Sinks are raised in attach order. A sink may detach itself or any other sink, or
// attach new ones, while an event is being raised: a detached sink is not called again,
// and one attached during the raise hears only the next event. The source does not own
// its sinks; a sink detaches before it is destroyed.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace bv::com {

template <class Sink>
class EventSource {
public:
    // Attaching a sink that is attached already does nothing (it is not raised twice).
    void Attach(Sink* sink) {
        if (!sink || std::find(sinks_.begin(), sinks_.end(), sink) != sinks_.end()) return;
        sinks_.push_back(sink);
    }

    void Detach(Sink* sink) {
        auto it = std::find(sinks_.begin(), sinks_.end(), sink);
        if (it == sinks_.end()) return;
        if (raising_ > 0) *it = nullptr;  // removed once the raise is over
        else sinks_.erase(it);
    }

    bool HasSinks() const {
        return std::any_of(sinks_.begin(), sinks_.end(), [](Sink* s) { return s != nullptr; });
    }

    // Calls f(sink) for every attached sink, in attach order.
    template <class F>
    void Raise(F&& f) {
        ++raising_;
        struct Done {
            EventSource* self;
            ~Done() {
                if (--self->raising_ == 0)
                    self->sinks_.erase(std::remove(self->sinks_.begin(), self->sinks_.end(), nullptr),
                                       self->sinks_.end());
            }
        } done{this};
        const std::size_t n = sinks_.size();  // sinks attached during the raise wait
        for (std::size_t i = 0; i < n; ++i) {
            if (Sink* s = sinks_[i]) f(*s);
        }
    }

private:
    std::vector<Sink*> sinks_;
    int raising_ = 0;
};

}  // namespace bv::com
