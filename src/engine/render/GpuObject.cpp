#include "engine/render/GpuObject.h"

#include <GLES3/gl31.h>

#include <set>

#include "engine/base/PerRun.h"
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

struct GpuObject::Ledger {
    std::set<std::pair<Kind, GLuint>> live;

    Ledger() { Device::Current().OpenGraphics(); }
    ~Ledger() {
        glFinish();
        glUseProgram(0);
        for (const auto& [kind, id] : live) Delete(kind, id);
    }
};

std::shared_ptr<GpuObject::Ledger>& GpuObject::CurrentLedger() {
    static PerRun<std::shared_ptr<Ledger>> ledger;
    return *ledger;
}

void GpuObject::OpenGraphics() {
    if (!GraphicsAreOpen()) CurrentLedger() = std::make_shared<Ledger>();
}

bool GpuObject::GraphicsAreOpen() {
    return CurrentLedger() != nullptr;
}

GpuObject::GpuObject(Kind kind) : _kind(kind) {
    OpenGraphics();
    _id = Create(kind);
    _ledger = CurrentLedger();
    CurrentLedger()->live.emplace(_kind, _id);
}

GpuObject& GpuObject::operator=(GpuObject&& other) noexcept {
    GpuObject taken(std::move(other));
    std::swap(_ledger, taken._ledger);
    std::swap(_kind, taken._kind);
    std::swap(_id, taken._id);
    return *this;
}

GpuObject::~GpuObject() {
    if (const auto ledger = _ledger.lock()) {
        ledger->live.erase({_kind, _id});
        Delete(_kind, _id);
    }
}

}  // namespace Velmora
