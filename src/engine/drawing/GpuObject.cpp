/*
 * Makes and deletes graphics objects, and records each live one in the ledger of the session open
 * on the thread that made it. A session owns its ledger; objects and the thread's own `openHere`
 * refer to it weakly, so they read as empty or closed once it is gone. An object dropped on the
 * session's thread is deleted at once, while one dropped elsewhere waits in the ledger for
 * `DeleteReleased`.
 */
#include "engine/drawing/GpuObject.h"

#include <GLES3/gl31.h>

#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/platform/Device.h"

namespace Velmora {
namespace {

using Kind = GpuObject::Kind;

GLuint Create(Kind kind) {
    GLuint id = 0;
    switch (kind) {
        case Kind::Buffer: glGenBuffers(1, &id); break;
        case Kind::Texture: glGenTextures(1, &id); break;
        case Kind::Framebuffer: glGenFramebuffers(1, &id); break;
        case Kind::VertexArray: glGenVertexArrays(1, &id); break;
        case Kind::Program: id = glCreateProgram(); break;
    }
    return id;
}

void Delete(Kind kind, GLuint id) {
    switch (kind) {
        case Kind::Buffer: glDeleteBuffers(1, &id); break;
        case Kind::Texture: glDeleteTextures(1, &id); break;
        case Kind::Framebuffer: glDeleteFramebuffers(1, &id); break;
        case Kind::VertexArray: glDeleteVertexArrays(1, &id); break;
        case Kind::Program: glDeleteProgram(id); break;
    }
}

}  // namespace

struct GpuObject::Session::Ledger {
    using Entry = std::pair<Kind, GLuint>;

    // Set as `Session` makes the ledger, hence the thread on which its context is current.
    const std::thread::id drawingThread = std::this_thread::get_id();
    std::mutex mutex;
    std::set<Entry> live;
    std::vector<Entry> released;  ///< by other threads, and not yet deleted

    void Release(Entry entry) {
        const std::lock_guard lock(mutex);
        // A closing session clears `live` under this lock, so a release that comes just after
        // finds nothing and does not delete the id twice.
        if (!live.erase(entry)) return;
        if (std::this_thread::get_id() == drawingThread) {
            Delete(entry.first, entry.second);
        } else {
            released.push_back(entry);
        }
    }
};

namespace {

/// The session on the device's context that is open, if any. There is one at a time.
struct OpenSession {
    std::mutex mutex;
    std::weak_ptr<GpuObject::Session::Ledger> ledger;
};

OpenSession& Opened() {
    static OpenSession opened;
    return opened;
}

/// The session open on this thread.
thread_local std::weak_ptr<GpuObject::Session::Ledger> openHere;

}  // namespace

GpuObject::Session::Session() {
    if (!openHere.expired()) throw std::logic_error("A session is open on this thread already.");
    _ledger = std::make_shared<Ledger>();
    // Held weakly, so if `OpenGraphics` throws, the ledger dies with the half-made session and
    // this thread can try again.
    openHere = _ledger;
    Device::Current().OpenGraphics();
    const std::lock_guard lock(Opened().mutex);
    Opened().ledger = _ledger;
}

GpuObject::Session::~Session() {
    {
        const std::lock_guard lock(Opened().mutex);
        Opened().ledger.reset();
    }
    // From here on, making an object on this thread throws.
    openHere.reset();
    glFinish();
    // A program in use is only marked for deletion until it is no longer current.
    glUseProgram(0);
    {
        const std::lock_guard lock(_ledger->mutex);
        for (const auto& [kind, id] : _ledger->live) Delete(kind, id);
        _ledger->live.clear();
        _ledger->released.clear();
    }
    _ledger.reset();
    if (Device::Exists()) Device::Current().CloseGraphics();
}

// To be called on the session's own thread, as deleting acts on the context that is current.
void GpuObject::Session::DeleteReleased() {
    const std::lock_guard lock(_ledger->mutex);
    for (const auto& [kind, id] : _ledger->released) Delete(kind, id);
    _ledger->released.clear();
}

bool GpuObject::GraphicsAreOpen() {
    const std::lock_guard lock(Opened().mutex);
    return !Opened().ledger.expired();
}

GpuObject::GpuObject(Kind kind) : _kind(kind) {
    const std::shared_ptr<Session::Ledger> ledger = openHere.lock();
    if (!ledger) throw std::logic_error("Only a thread that draws makes objects on the GPU.");
    _id = Create(kind);
    _ledger = ledger;
    const std::lock_guard lock(ledger->mutex);
    ledger->live.emplace(_kind, _id);
}

GpuObject& GpuObject::operator=(GpuObject&& other) noexcept {
    // `taken` empties `other`, and after the swaps holds what this object had, which it releases
    // on return. Moving an object onto itself leaves it as it was.
    GpuObject taken(std::move(other));
    std::swap(_ledger, taken._ledger);
    std::swap(_kind, taken._kind);
    std::swap(_id, taken._id);
    return *this;
}

GpuObject::~GpuObject() {
    // With the session gone there is nothing to release, and the same goes for an object moved
    // from.
    if (const auto ledger = _ledger.lock()) ledger->Release({_kind, _id});
}

}  // namespace Velmora
