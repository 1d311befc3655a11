/*
 * Keeps a ledger of the GL names made in each open session, so that a name is deleted on the
 * thread that draws with it, whichever thread drops its owner. A session opens a device context
 * and enters its ledger in a shared list, where a new object looks up the ledger of its own
 * thread. Objects hold that ledger weakly, so once the session has gone their destructors do
 * nothing. A name dropped on another thread waits in the ledger for `DeleteReleased`.
 */
#include "engine/render/GpuObject.h"

#include <GLES3/gl31.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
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

    const std::thread::id drawingThread = std::this_thread::get_id();
    const Context context;
    std::mutex mutex;
    // Keyed by kind as well as name, since GL numbers each kind separately: buffer 1 and texture 1
    // can both be live.
    std::set<Entry> live;
    std::vector<Entry> released;  ///< by other threads, and not yet deleted

    explicit Ledger(Context context) : context(context) {}

    void Release(Entry entry) {
        const std::lock_guard lock(mutex);
        // A thread that locked the ledger just before the session closed may arrive after `live`
        // was cleared; it finds no entry, so nothing is deleted twice.
        if (!live.erase(entry)) return;
        if (std::this_thread::get_id() == drawingThread) {
            Delete(entry.first, entry.second);
        } else {
            // GL calls act on the context current on the calling thread, so this thread can only
            // leave the name for the other.
            released.push_back(entry);
        }
    }
};

namespace {

/// The sessions that are open, one for each context at most.
struct OpenSessions {
    std::mutex mutex;
    std::vector<std::weak_ptr<GpuObject::Session::Ledger>> ledgers;

    /// The one open on this thread, if any.
    std::shared_ptr<GpuObject::Session::Ledger> Here() {
        const std::lock_guard lock(mutex);
        for (const auto& weak : ledgers) {
            auto ledger = weak.lock();
            if (ledger && ledger->drawingThread == std::this_thread::get_id()) return ledger;
        }
        return nullptr;
    }
};

OpenSessions& Opened() {
    static OpenSessions opened;
    return opened;
}

thread_local std::optional<GpuObject::Context> contextHere;

}  // namespace

GpuObject::Session::Session(Context context) : _context(context) {
    if (context == Context::Side) {
        if (!Device::Current().OpenSideGraphics()) {
            throw FatalError("The graphics driver offers no second context.");
        }
    } else {
        Device::Current().OpenGraphics();
    }
    // Made only once the context is open, so the throw above leaves no ledger listed and
    // `contextHere` unset.
    _ledger = std::make_shared<Ledger>(context);
    contextHere = context;
    const std::lock_guard lock(Opened().mutex);
    std::erase_if(Opened().ledgers, [](const auto& ledger) { return ledger.expired(); });
    Opened().ledgers.push_back(_ledger);
}

GpuObject::Session::~Session() {
    {
        const std::lock_guard lock(Opened().mutex);
        std::erase_if(Opened().ledgers, [&](const auto& ledger) {
            return ledger.expired() || ledger.lock() == _ledger;
        });
    }
    contextHere.reset();
    glFinish();
    // GL only flags a program for deletion while it is in use, so it is put out of use first.
    glUseProgram(0);
    {
        const std::lock_guard lock(_ledger->mutex);
        for (const auto& [kind, id] : _ledger->live) Delete(kind, id);
        _ledger->live.clear();
        _ledger->released.clear();
    }
    _ledger.reset();
    if (!Device::Exists()) return;
    if (_context == Context::Side) {
        Device::Current().CloseSideGraphics();
    } else {
        Device::Current().CloseGraphics();
    }
}

void GpuObject::Session::DeleteReleased() {
    const std::lock_guard lock(_ledger->mutex);
    for (const auto& [kind, id] : _ledger->released) Delete(kind, id);
    _ledger->released.clear();
}

bool GpuObject::GraphicsAreOpen() {
    const std::lock_guard lock(Opened().mutex);
    return std::ranges::any_of(Opened().ledgers,
                               [](const auto& ledger) { return !ledger.expired(); });
}

GpuObject::Context GpuObject::Current() {
    if (!contextHere) throw std::logic_error("The graphics are not open on this thread.");
    return *contextHere;
}

GpuObject::GpuObject(Kind kind) : _kind(kind) {
    const std::shared_ptr<Session::Ledger> ledger = Opened().Here();
    if (!ledger) throw std::logic_error("Only a thread that draws makes objects on the GPU.");
    // The ledger is looked up first, so no name is generated that nobody would track.
    _id = Create(kind);
    _ledger = ledger;
    const std::lock_guard lock(ledger->mutex);
    ledger->live.emplace(_kind, _id);
}

GpuObject& GpuObject::operator=(GpuObject&& other) noexcept {
    // `taken` empties `other`, and after the swaps carries this object's former name, which its
    // destructor releases. The defaulted move leaves the number in `other` but empties its ledger
    // pointer, and that alone decides ownership. Assigning an object to itself gives it its own
    // name back.
    GpuObject taken(std::move(other));
    std::swap(_ledger, taken._ledger);
    std::swap(_kind, taken._kind);
    std::swap(_id, taken._id);
    return *this;
}

GpuObject::~GpuObject() {
    if (const auto ledger = _ledger.lock()) ledger->Release({_kind, _id});
}

}  // namespace Velmora
