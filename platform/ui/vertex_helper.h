// Builds a graphic's mesh: vertices (position, 8-bit colour, texture coordinates) and triangles.
// Graphics fill one in their mesh hook; the canvas update copies it into the graphic's mesh.
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/math.h"

namespace kx {

struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    Color32() = default;
    Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel clamped to 0..1 and rounded to 0..255.
    Color32(Color c) : r(Channel(c.r)), g(Channel(c.g)), b(Channel(c.b)), a(Channel(c.a)) {}
    friend bool operator==(Color32, Color32) = default;

private:
    static uint8_t Channel(float v) {
        v = v < 0 ? 0 : (v > 1 ? 1 : v);
        return static_cast<uint8_t>(std::lround(v * 255.f));
    }
};

struct UIVertex {
    Vector3 position;
    Color32 color;
    Vector2 uv0;
};

struct Mesh {
    std::vector<UIVertex> vertices;
    std::vector<int> triangles;
};

class VertexHelper {
public:
    VertexHelper() = default;
    // Builds in the storage of mesh (emptied), so a rebuild of a grown mesh allocates nothing.
    explicit VertexHelper(Mesh&& storage) : m_vertices(std::move(storage.vertices)), m_indices(std::move(storage.triangles)) {
        Clear();
    }
    void Clear() { m_vertices.clear(); m_indices.clear(); }
    int currentVertCount() const { return static_cast<int>(m_vertices.size()); }
    int currentIndexCount() const { return static_cast<int>(m_indices.size()); }
    void AddVert(Vector3 position, Color32 color, Vector2 uv0) { m_vertices.push_back({position, color, uv0}); }
    void AddVert(const UIVertex& v) { m_vertices.push_back(v); }
    void AddTriangle(int a, int b, int c) {
        m_indices.push_back(a);
        m_indices.push_back(b);
        m_indices.push_back(c);
    }
    // Four vertices in order and the triangles (0, 1, 2) and (2, 3, 0) over them.
    void AddUIVertexQuad(const UIVertex (&quad)[4]) {
        int first = currentVertCount();
        for (const auto& v : quad) AddVert(v);
        AddTriangle(first, first + 1, first + 2);
        AddTriangle(first + 2, first + 3, first);
    }
    const UIVertex& vertex(int i) const { return m_vertices.at(static_cast<size_t>(i)); }
    void SetUIVertex(const UIVertex& v, int i) { m_vertices.at(static_cast<size_t>(i)) = v; }
    const std::vector<UIVertex>& vertices() const { return m_vertices; }
    const std::vector<int>& indices() const { return m_indices; }
    // Hands the vertices and triangles over to mesh; the helper is empty afterwards.
    void MoveInto(Mesh& mesh) {
        mesh.vertices = std::move(m_vertices);
        mesh.triangles = std::move(m_indices);
        Clear();
    }
    void FillMesh(Mesh& mesh) const {
        mesh.vertices.assign(m_vertices.begin(), m_vertices.end());
        mesh.triangles.assign(m_indices.begin(), m_indices.end());
    }

private:
    std::vector<UIVertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace kx
