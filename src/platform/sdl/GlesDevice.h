#pragma once
// The GPU device on OpenGL ES 2.0, drawing into an SDL window's context.

#include <SDL.h>
#include <GLES2/gl2.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Platform.h"
#include "platform/TitleCard.h"
#include "platform/sdl/FramePacer.h"

namespace platform {

class GlesDevice : public GpuDevice {
public:
    // The context must be current. Without `swapOnPresent`, present() leaves the picture in the back
    // buffer (headless runs read it from there) and paces frames as a swap chain would.
    GlesDevice(SDL_Window* window, bool swapOnPresent);
    // A device for a context that could not be made: it reports "Disposed" and does nothing.
    GlesDevice();
    ~GlesDevice() override;
    GlesDevice(const GlesDevice&) = delete;
    GlesDevice& operator=(const GlesDevice&) = delete;

    std::string driverInfo() const override;
    bool isLost() const override { return !usable(); }

    void configureBackBuffer(int width, int height) override;
    void clear(float r, float g, float b, float a) override;
    void present() override;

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

    // Paints the rectangles over whatever the back buffer holds, as coloured triangles in one draw; a back
    // buffer that still shows the same rectangles is left as it is.
    void paintRects(const std::vector<ColorRect>& rects, int screenHeight);
    // Called at every present, before the picture is swapped out.
    void setPresentListener(std::function<void()> listener) { presentListener_ = std::move(listener); }
    long presentCount() const { return presentCount_; }
    // The window whose surface the context draws to (headless runs swap it on a resize).
    void setWindow(SDL_Window* window) {
        window_ = window;
        backBufferPainted_ = false;
    }

    // A simulated context loss: every object the engine made is deleted and ids go stale.
    void loseContext();
    void restoreContext();
    bool usable() const { return hasContext_ && !lost_; }

private:
    struct Program {
        GLuint name = 0;
        std::unordered_map<std::string, GLint> uniforms;
    };
    struct Buffer {
        GLuint name = 0;
        GLenum target = GL_ARRAY_BUFFER;
        int bytes = 0;
    };
    struct Texture {
        GLuint name = 0;
        int width = 0;
        int height = 0;
        GLint wrap = GL_CLAMP_TO_EDGE;
        GLint filter = GL_LINEAR;
        bool allocated = false;  // storage made, at the first upload or draw
    };

    GLint uniformLocation(ProgramId program, const std::string& name);
    GLuint compileShader(GLenum type, const std::string& source);
    GLuint linkProgram(GLuint vertex, GLuint fragment);
    GLint attributeLocation(const std::string& name);
    // With the texture bound.
    void allocateStorage(Texture& texture, const uint8_t* rgbaPremultiplied);
    void resetState();
    void deleteAll();
    void setScissor(bool on);
    // False when the GPU cannot build the program; rectangles are then scissored clears.
    bool makePaintProgram();
    void drawPaint(int screenHeight);
    void paintWithClears(const std::vector<ColorRect>& rects, int screenHeight);

    SDL_Window* window_ = nullptr;
    bool swapOnPresent_ = true;
    bool hasContext_ = false;
    bool lost_ = false;
    std::string description_;
    GLint maxAttributes_ = 8;

    uint32_t nextId_ = 1;
    std::unordered_map<ProgramId, Program> programs_;
    std::unordered_map<BufferId, Buffer> buffers_;
    std::unordered_map<TextureId, Texture> textures_;
    // One location per attribute name across all programs, so a bound buffer serves every program.
    std::unordered_map<std::string, GLint> attributeLocations_;

    ProgramId currentProgram_ = 0;
    GLuint boundElements_ = 0;
    uint32_t enabledAttributes_ = 0;
    GLint activeUnit_ = 0;
    std::vector<GLuint> unitTextures_;
    bool blendOn_ = false;
    bool scissorOn_ = false;
    int backBufferWidth_ = 0;
    int backBufferHeight_ = 0;

    // The last painted rectangles, as triangles of position x, y and colour r, g, b, and whether the back
    // buffer still shows them.
    static constexpr const char* PAINT_POSITION = "a_paintPosition";
    static constexpr const char* PAINT_COLOUR = "a_paintColour";
    GLuint paintProgram_ = 0;
    GLuint paintBuffer_ = 0;
    bool paintFailed_ = false;
    GLint paintScreenLocation_ = -1;
    std::vector<ColorRect> paintedRects_;
    std::vector<float> paintedVertices_;
    int paintedHeight_ = 0;
    bool backBufferPainted_ = false;

    std::function<void()> presentListener_;
    long presentCount_ = 0;
    std::unique_ptr<FramePacer> pacer_;  // without swaps
};

}  // namespace platform
