#pragma once
// The GL device as the engine sees it on a letterboxed surface: the back buffer the engine configures
// is centred on the surface, and every clear paints the bars around it. Screenshots read the whole
// surface, bars included, as the player sees it.

#include "platform/Letterbox.h"
#include "platform/Platform.h"
#include "platform/sdl/GlesDevice.h"

namespace platform {

class LetterboxDevice : public GpuDevice {
public:
    LetterboxDevice(GlesDevice& inner, int surfaceWidth, int surfaceHeight);

    // The drawable changed size; the configured back buffer is centred on it again.
    void setSurfaceSize(int width, int height);
    const Letterbox& letterbox() const { return box_; }

    std::string driverInfo() const override { return inner_.driverInfo(); }
    bool isLost() const override { return inner_.isLost(); }
    // Centres a back buffer of that size on the surface.
    void configureBackBuffer(int width, int height) override;
    void clear(float r, float g, float b, float a) override;
    void present() override { inner_.present(); }

    ProgramId createProgram(const std::string& vertexSource, const std::string& fragmentSource) override {
        return inner_.createProgram(vertexSource, fragmentSource);
    }
    void deleteProgram(ProgramId program) override { inner_.deleteProgram(program); }
    void useProgram(ProgramId program) override { inner_.useProgram(program); }
    void setUniform4fv(ProgramId program, const std::string& name, const float* values, int count) override {
        inner_.setUniform4fv(program, name, values, count);
    }
    void setUniform1i(ProgramId program, const std::string& name, int value) override {
        inner_.setUniform1i(program, name, value);
    }

    BufferId createVertexBuffer(int floatCount, bool dynamic) override {
        return inner_.createVertexBuffer(floatCount, dynamic);
    }
    void uploadVertices(BufferId buffer, const float* data, int floatCount, int firstFloat) override {
        inner_.uploadVertices(buffer, data, floatCount, firstFloat);
    }
    BufferId createIndexBuffer(int indexCount) override { return inner_.createIndexBuffer(indexCount); }
    void uploadIndices(BufferId buffer, const uint16_t* data, int indexCount) override {
        inner_.uploadIndices(buffer, data, indexCount);
    }
    void deleteBuffer(BufferId buffer) override { inner_.deleteBuffer(buffer); }
    void bindVertexBuffer(BufferId buffer, int strideFloats, const std::vector<VertexAttribute>& layout) override {
        inner_.bindVertexBuffer(buffer, strideFloats, layout);
    }

    TextureId createTexture(int width, int height) override { return inner_.createTexture(width, height); }
    void uploadTexture(TextureId texture, const uint8_t* rgbaPremultiplied) override {
        inner_.uploadTexture(texture, rgbaPremultiplied);
    }
    void deleteTexture(TextureId texture) override { inner_.deleteTexture(texture); }
    void bindTexture(int unit, TextureId texture, bool repeat, bool linear) override {
        inner_.bindTexture(unit, texture, repeat, linear);
    }

    void setBlend(BlendFactor source, BlendFactor destination) override { inner_.setBlend(source, destination); }
    void drawTriangles(BufferId indexBuffer, int firstIndex, int triangleCount) override {
        inner_.drawTriangles(indexBuffer, firstIndex, triangleCount);
    }

    bool readPixels(int& width, int& height, std::vector<uint8_t>& rgba) override {
        return inner_.readPixels(width, height, rgba);
    }

private:
    void place();

    GlesDevice& inner_;
    Letterbox box_;
    // Kept, so a frame's clear allocates nothing.
    std::vector<ColorRect> bars_;
};

}  // namespace platform
