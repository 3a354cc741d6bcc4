// Builds a graphic's mesh: vertices (position, 8-bit colour, texture coordinates) and triangles.
// Graphics fill one in their mesh hook; the canvas update copies it into the graphic's mesh.
#pragma once

#include <cstdint>
#include <iterator>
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
    // Rounds half away from zero: v * 255 lies in [0, 255], where adding a half in double is
    // exact, so truncating the sum rounds it (NaN counts as 0).
    static uint8_t Channel(float v) {
        v = v > 0 ? (v < 1 ? v : 1) : 0;
        return static_cast<uint8_t>(static_cast<double>(v * 255.f) + 0.5);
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
    // Builds straight into mesh (emptied), so a rebuild of a grown mesh allocates nothing.
    explicit VertexHelper(Mesh& target) : m_mesh(&target) { Clear(); }
    VertexHelper(const VertexHelper&) = delete;
    VertexHelper& operator=(const VertexHelper&) = delete;

    void Clear() { m_mesh->vertices.clear(); m_mesh->triangles.clear(); }
    int currentVertCount() const { return static_cast<int>(m_mesh->vertices.size()); }
    int currentIndexCount() const { return static_cast<int>(m_mesh->triangles.size()); }
    void AddVert(Vector3 position, Color32 color, Vector2 uv0) { m_mesh->vertices.push_back({position, color, uv0}); }
    void AddVert(const UIVertex& v) { m_mesh->vertices.push_back(v); }
    void AddTriangle(int a, int b, int c) {
        auto& t = m_mesh->triangles;
        t.push_back(a);
        t.push_back(b);
        t.push_back(c);
    }
    // Four vertices in order and the triangles (0, 1, 2) and (2, 3, 0) over them.
    void AddUIVertexQuad(const UIVertex (&quad)[4]) {
        const int first = currentVertCount();
        const int indices[6] = {first, first + 1, first + 2, first + 2, first + 3, first};
        m_mesh->vertices.insert(m_mesh->vertices.end(), std::begin(quad), std::end(quad));
        m_mesh->triangles.insert(m_mesh->triangles.end(), std::begin(indices), std::end(indices));
    }
    const UIVertex& vertex(int i) const { return m_mesh->vertices.at(static_cast<size_t>(i)); }
    void SetUIVertex(const UIVertex& v, int i) { m_mesh->vertices.at(static_cast<size_t>(i)) = v; }
    const std::vector<UIVertex>& vertices() const { return m_mesh->vertices; }
    const std::vector<int>& indices() const { return m_mesh->triangles; }
    void FillMesh(Mesh& mesh) const {
        if (&mesh == m_mesh) return;
        mesh.vertices.assign(m_mesh->vertices.begin(), m_mesh->vertices.end());
        mesh.triangles.assign(m_mesh->triangles.begin(), m_mesh->triangles.end());
    }

private:
    Mesh m_own;  // the storage of a helper made without a target
    Mesh* m_mesh = &m_own;
};

}  // namespace kx
