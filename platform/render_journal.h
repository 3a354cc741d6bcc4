// What the engine's cameras and blits drew, in order, and the active render target: tests read
// each camera render (the graphics drawn, with their effective alpha) and each blit (with the
// material's vectors at that moment). Nothing draws pixels.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/math.h"
#include "platform/ref.h"

namespace kx {

class Graphic;
class RenderTexture;

struct DrawnGraphic {
    Ref<Graphic> graphic;
    std::string object;  // the graphic's object name
    float alpha = 1;     // colour and tint alpha times the canvas groups above
};

struct CameraRenderRecord {
    int64_t frame = 0;
    std::string camera;   // the camera's object name
    uint64_t target = 0;  // the target's instance id; 0 for the screen
    int width = 0, height = 0;
    std::vector<DrawnGraphic> drawn;  // back to front
};

struct BlitRecord {
    int64_t frame = 0;
    uint64_t source = 0, destination = 0;  // instance ids; 0 for none or the screen
    std::string shader;
    int pass = 0;
    std::vector<std::pair<std::string, Vector4>> vectors;
};

class RenderJournal {
public:
    const std::vector<CameraRenderRecord>& renders() const { return m_renders; }
    const std::vector<BlitRecord>& blits() const { return m_blits; }
    void Record(CameraRenderRecord r) { m_renders.push_back(std::move(r)); }
    void Record(BlitRecord b) { m_blits.push_back(std::move(b)); }
    void Clear() {
        m_renders.clear();
        m_blits.clear();
    }

    Ref<RenderTexture> active;

private:
    std::vector<CameraRenderRecord> m_renders;
    std::vector<BlitRecord> m_blits;
};

}  // namespace kx
