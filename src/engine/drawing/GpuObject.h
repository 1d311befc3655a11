#pragma once

#include <memory>

namespace Velmora {

/// Owns one object of the graphics context. Only a thread where a session is open makes them;
/// whichever thread lets go of one, it is deleted on the thread that made it. Whatever is left when
/// that session closes is deleted then, and its owner reads as empty from there on.
class GpuObject {
public:
    enum class Kind { Buffer, Texture, Framebuffer, VertexArray, Program };

    GpuObject() = default;
    /// Throws a `std::logic_error` while the graphics are not open on this thread.
    explicit GpuObject(Kind kind);
    GpuObject(GpuObject&&) = default;
    GpuObject& operator=(GpuObject&& other) noexcept;
    ~GpuObject();

    explicit operator bool() const { return !_ledger.expired(); }
    unsigned Id() const { return _id; }

    /// Whether the device's graphics are open, on any thread.
    static bool GraphicsAreOpen();

    /// The graphics, open on the thread that makes it for as long as it lives: the device's
    /// context is current there, and what other threads let go of is deleted there.
    class Session {
    public:
        Session();
        Session(const Session&) = delete;
        /// Deletes every object that is left, and lets go of the context.
        ~Session();

        /// Deletes what other threads have let go of.
        void DeleteReleased();

        struct Ledger;

    private:
        std::shared_ptr<Ledger> _ledger;
    };

private:
    std::weak_ptr<Session::Ledger> _ledger;
    Kind _kind = Kind::Buffer;
    unsigned _id = 0;
};

}  // namespace Velmora
