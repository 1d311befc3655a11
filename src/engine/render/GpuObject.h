#pragma once

#include <memory>

namespace Velmora {

/// Owns one object of a graphics context. Only a thread where the graphics are open makes them;
/// whichever thread lets go of one, it is deleted on the thread that made it. Whatever is left when
/// those graphics close is deleted then, and its owner reads as empty from there on. Textures,
/// buffers and programs are shared by the two contexts; framebuffers and vertex arrays are not.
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

    /// Whether the graphics are open, on any thread.
    static bool GraphicsAreOpen();

    /// Which of the device's contexts a thread draws with.
    enum class Context { Screen, Side };
    static constexpr int Contexts = 2;
    /// The one current on this thread. Throws a `std::logic_error` where none is.
    static Context Current();

    /// The graphics, open on the thread that makes it for as long as it lives: one of the
    /// device's contexts is current there, and what other threads let go of is deleted there.
    class Session {
    public:
        /// Throws a `FatalError` when the device has no such context.
        explicit Session(Context context = Context::Screen);
        Session(const Session&) = delete;
        /// Deletes every object that is left, and gives the context back to the device.
        ~Session();

        /// Deletes what other threads have let go of.
        void DeleteReleased();

        struct Ledger;

    private:
        std::shared_ptr<Ledger> _ledger;
        Context _context;
    };

private:
    std::weak_ptr<Session::Ledger> _ledger;
    Kind _kind = Kind::Buffer;
    unsigned _id = 0;
};

}  // namespace Velmora
