/*
 * Keeps one list of handlers per event type and delivers synchronously, passing the event as an
 * untyped pointer that each handler casts back.
 */
#include "game/core/EventBus.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/base/PerRun.h"

namespace Velmora::Core {
namespace {
using Handlers = std::vector<std::shared_ptr<const EventBus::Handler>>;
PerRun<std::unordered_map<std::type_index, Handlers>> handlers;
}  // namespace

void EventBus::Add(std::type_index type, Handler handler) {
    (*handlers)[type].push_back(std::make_shared<const Handler>(std::move(handler)));
}

void EventBus::Remove(std::type_index type, const Match& match) {
    const auto entry = handlers->find(type);
    if (entry == handlers->end()) return;
    Handlers& list = entry->second;
    // Searched from the back, so the latest of equal subscriptions goes first: A, B, A becomes A,
    // B.
    const auto last = std::find_if(list.rbegin(), list.rend(),
                                   [&](const auto& handler) { return match(handler->identity); });
    if (last != list.rend()) list.erase(std::next(last).base());
    if (list.empty()) handlers->erase(entry);
}

void EventBus::Deliver(std::type_index type, const void* e) {
    const auto entry = handlers->find(type);
    if (entry == handlers->end()) return;
    // Iterates over a copy, so handlers may subscribe or unsubscribe meanwhile; one removed during
    // delivery is still called this time.
    for (const auto& handler : Handlers(entry->second)) Log::Guarded([&] { handler->call(e); });
}

void EventBus::Clear() {
    handlers->clear();
}

}  // namespace Velmora::Core
