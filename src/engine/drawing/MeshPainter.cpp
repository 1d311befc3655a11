#include "engine/drawing/MeshPainter.h"

#include <GLES3/gl31.h>

#include <glm/matrix.hpp>

#include "engine/drawing/BufferOnGpu.h"
#include "engine/drawing/FastPaths.h"
#include "engine/drawing/Program.h"

namespace Velmora {
namespace {

constexpr GLuint VertexBinding = 0;
constexpr GLuint InstanceBinding = 1;
constexpr GLuint RecordBinding = 2;
/// Where the first four-vector of a copy's record is fed (Include/Mesh.glsl's `inRecord0`), and
/// the others after it.
constexpr GLuint RecordAttribute = 9;
constexpr int RecordVectors = 5;
/// Triangles, of any number of draws, that the software renderer is handed at once to fill on its
/// other threads while this one sets up the next (`ShareWork`). A draw placed by the GPU, whose
/// count this thread does not know, counts as a third of a share.
constexpr size_t TrianglesInAShare = 12'000;

void UseMaterial(const DrawItem& item, const MeshPainter::Pass& pass) {
    Keywords keywords;
    if (pass.depthOnly) keywords.insert("DEPTH_ONLY");
    if (pass.hasShadows && item.receiveShadows) keywords.insert("SHADOWS");
    if (pass.hasCookie) keywords.insert("COOKIE");
    if (pass.withinShaft) keywords.insert("WITHIN_SHAFT");
    item.material->Use(item.properties.get(), keywords);
    if (pass.depthOnly) {
        ApplyDrawState({.depthTest = !pass.overwritesDepth,
                        .colorWrite = false,
                        .cullBack = item.material->state.cullBack});
    }
    if (glm::determinant(item.instances.front()) < 0) glFrontFace(GL_CCW);
}

}  // namespace

MeshPainter::MeshPainter() {
    _isSoftware = FillsOnTheCpu(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    glBindVertexArray(_layout.Id());
    GLuint location = 0;
    const auto attribute = [&](GLuint binding, int floats, size_t offset) {
        glVertexAttribFormat(location, floats, GL_FLOAT, GL_FALSE, offset);
        glVertexAttribBinding(location, binding);
        glEnableVertexAttribArray(location++);
    };
    using Vertex = MeshOnGpu::Vertex;
    attribute(VertexBinding, 3, offsetof(Vertex, position));
    attribute(VertexBinding, 3, offsetof(Vertex, normal));
    attribute(VertexBinding, 4, offsetof(Vertex, uvs));
    attribute(VertexBinding, 2, offsetof(Vertex, thirdUv));
    attribute(VertexBinding, 4, offsetof(Vertex, color));
    for (int column = 0; column < 4; ++column) attribute(InstanceBinding, 4, column * sizeof(Vec4));
    glVertexBindingDivisor(InstanceBinding, 1);
    // Fed only to the draws that have records; others read zeros there.
    for (int vector = 0; vector < RecordVectors; ++vector) {
        glVertexAttribFormat(RecordAttribute + vector, 4, GL_FLOAT, GL_FALSE,
                             vector * sizeof(Vec4));
        glVertexAttribBinding(RecordAttribute + vector, RecordBinding);
    }
    glVertexBindingDivisor(RecordBinding, 1);
}

void MeshPainter::SetView(const ViewUniforms& view) {
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, _view.Id());
    glBufferData(GL_UNIFORM_BUFFER, sizeof view, &view, GL_STREAM_DRAW);
}

void MeshPainter::Paint(std::span<const DrawItem> items, const Pass& pass) {
    std::vector<Mat4> matrices;
    for (const DrawItem& item : items) {
        matrices.insert(matrices.end(), item.instances.begin(), item.instances.end());
    }
    if (matrices.empty()) return;
    glBindVertexArray(_layout.Id());
    glBindBuffer(GL_ARRAY_BUFFER, _instances.Id());
    glBufferData(GL_ARRAY_BUFFER, matrices.size() * sizeof(Mat4), matrices.data(), GL_STREAM_DRAW);

    size_t offset = 0;
    _waitingTriangles = 0;
    for (const DrawItem& item : items) {
        UseMaterial(item, pass);
        item.mesh->Bind();
        glBindVertexBuffer(InstanceBinding, _instances.Id(), offset,
                           item.arguments ? 0 : sizeof(Mat4));
        offset += item.instances.size() * sizeof(Mat4);
        Submit(item);
        if (_isSoftware) ShareWork(item);
    }
}

// The software renderer sets triangles up on this thread, and its other threads idle until they
// are handed some to fill. A phone's GPU would only lose by being interrupted.
void MeshPainter::ShareWork(const DrawItem& submitted) {
    const size_t triangles = submitted.range.indexCount / 3;
    _waitingTriangles +=
        submitted.arguments ? TrianglesInAShare / 3 : triangles * submitted.instances.size();
    if (_waitingTriangles < TrianglesInAShare) return;
    _waitingTriangles = 0;
    glFlush();
}

void MeshPainter::Submit(const DrawItem& item) {
    const size_t indexSize = item.mesh->IndexSize();
    const GLenum indexType = indexSize == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    if (item.arguments) {
        // The software renderer reads a record on the vertex far sooner as a vertex's input than
        // from a buffer in the shader.
        const auto records = [&](void (*change)(GLuint)) {
            for (int vector = 0; vector < RecordVectors; ++vector) change(RecordAttribute + vector);
        };
        if (item.records) {
            glBindVertexBuffer(RecordBinding, item.records->Id(), 0, RecordVectors * sizeof(Vec4));
            records(glEnableVertexAttribArray);
        }
        glBindBuffer(GL_DRAW_INDIRECT_BUFFER, item.arguments->Id());
        glDrawElementsIndirect(GL_TRIANGLES, indexType, nullptr);
        if (item.records) records(glDisableVertexAttribArray);
        return;
    }
    const auto [first, count] = item.range;
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(count), indexType,
                            reinterpret_cast<const void*>(first * indexSize),
                            item.instances.size());
}

}  // namespace Velmora
