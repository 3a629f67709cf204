#pragma once
// A GPU device without a GPU: it keeps a log of the calls so tests can check what the renderer
// asked for, and its picture is the last clear colour.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Platform.h"

namespace platform {

class RecordingDevice : public GpuDevice {
public:
    struct Counters {
        long clears = 0;
        long presents = 0;
        long draws = 0;
        long triangles = 0;
        long programsCreated = 0;
        long programChanges = 0;
        long uniformSets = 0;
        long vertexBufferBinds = 0;
        long textureBinds = 0;
        long blendChanges = 0;
        long uploads = 0;
    };

    RecordingDevice(int width, int height);

    std::string driverInfo() const override;
    bool isLost() const override { return lost_; }

    void configureBackBuffer(int width, int height) override;
    void clear(float r, float g, float b, float a) override;
    void present() override;

    // Throws std::runtime_error when a source has no main function, as a compiler would.
    ProgramId createProgram(const std::string& vertexSource, const std::string& fragmentSource) override;
    void deleteProgram(ProgramId program) override;
    void useProgram(ProgramId program) override;
    void setUniform4fv(ProgramId program, const std::string& name, const float* values, int count) override;
    void setUniform1i(ProgramId program, const std::string& name, int value) override;

    BufferId createVertexBuffer(int floatCount, bool dynamic) override;
    void uploadVertices(BufferId buffer, const float* data, int floatCount, int firstFloat) override;
    BufferId createIndexBuffer(int indexCount) override;
    void uploadIndices(BufferId buffer, const uint16_t* data, int indexCount) override;
    void deleteBuffer(BufferId buffer) override;
    void bindVertexBuffer(BufferId buffer, int strideFloats, const std::vector<VertexAttribute>& layout) override;

    TextureId createTexture(int width, int height) override;
    void uploadTexture(TextureId texture, const uint8_t* rgbaPremultiplied) override;
    void deleteTexture(TextureId texture) override;
    void bindTexture(int unit, TextureId texture, bool repeat, bool linear) override;

    void setBlend(BlendFactor source, BlendFactor destination) override;
    void drawTriangles(BufferId indexBuffer, int firstIndex, int triangleCount) override;

    bool readPixels(int& width, int& height, std::vector<uint8_t>& rgba) override;

    // The log holds one line per call, e.g. "useProgram 3" or "drawTriangles 5 0 2"; once it
    // grows past kMaxCalls the older half is dropped (counted in droppedCalls).
    static constexpr size_t kMaxCalls = 200000;
    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    long droppedCalls() const { return dropped_; }
    const Counters& counters() const { return counters_; }
    // The last values written to a uniform, or nullptr when it was never set.
    const std::vector<float>* uniformValues(ProgramId program, const std::string& name) const;
    size_t liveBuffers() const { return buffers_.size(); }
    size_t liveTextures() const { return textures_.size(); }
    size_t livePrograms() const { return programs_.size(); }

    // A simulated context loss: every object goes, and driverInfo says "Disposed" until restoreContext.
    void loseContext();
    void restoreContext();

    // The host's splash: fills the picture with one colour and presents it, outside the log.
    void presentSplash(uint32_t rgb);
    void setPresentListener(std::function<void()> listener) { presentListener_ = std::move(listener); }

private:
    void record(std::string line);

    int width_;
    int height_;
    bool lost_ = false;
    uint8_t colour_[4] = {0, 0, 0, 255};
    unsigned nextId_ = 1;
    std::set<unsigned> buffers_;
    std::set<unsigned> textures_;
    std::set<unsigned> programs_;
    std::map<std::pair<ProgramId, std::string>, std::vector<float>> uniforms_;
    std::vector<std::string> calls_;
    long dropped_ = 0;
    Counters counters_;
    std::function<void()> presentListener_;
};

}  // namespace platform
