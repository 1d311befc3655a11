#pragma once

#include <vector>

#include "game/core/EventBus.h"

namespace Velmora::Testing {

/// Every event of one type that is published while this lives.
template <class T>
class EventLog final : public std::vector<T>, public Tracked {
public:
    EventLog() { Core::EventBus::Subscribe(this, &EventLog::Keep); }

private:
    void Keep(const T& e) { this->push_back(e); }
};

}  // namespace Velmora::Testing
