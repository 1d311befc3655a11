#pragma once

#include <memory>

namespace Velmora {

/// Owns one object of the graphics context. Whatever is left when a run ends is released then,
/// while the device still lives, and its owner reads as empty from there on.
class GpuObject {
public:
    enum class Kind { Buffer, Texture, Framebuffer, VertexArray, Program };

    GpuObject() = default;
    /// Opens the graphics if this is the run's first use of them.
    explicit GpuObject(Kind kind);
    GpuObject(GpuObject&&) = default;
    GpuObject& operator=(GpuObject&& other) noexcept;
    ~GpuObject();

    explicit operator bool() const { return !_ledger.expired(); }
    unsigned Id() const { return _id; }

    /// Makes the device's context current, once in a run. Comes before any other use of the GPU.
    static void OpenGraphics();
    static bool GraphicsAreOpen();

private:
    struct Ledger;
    /// Empty until the graphics are opened.
    static std::shared_ptr<Ledger>& CurrentLedger();

    std::weak_ptr<Ledger> _ledger;
    Kind _kind = Kind::Buffer;
    unsigned _id = 0;
};

}  // namespace Velmora
