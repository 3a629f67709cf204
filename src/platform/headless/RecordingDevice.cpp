/*
 * Turns GPU calls into log lines and counters and hands out ids with no real objects behind them.
 * Buffers, textures and programs draw on one id sequence, and a set for each kind holds the ids
 * that are alive. The picture is a single colour that readPixels spreads over the current size.
 * While the context is lost, calls are still logged and counted, but creation returns 0 and clear
 * leaves the colour alone. Restoring ends that state without bringing objects back, so the caller
 * must create them again.
 */
#include "platform/headless/RecordingDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace platform {

namespace {

// Gives six significant digits without trailing zeros: 1.0 becomes "1", 0.5 stays "0.5" and a
// third becomes "0.333333". Log comparisons depend on this form.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

const char* blendName(BlendFactor factor) {
    switch (factor) {
        case BlendFactor::Zero: return "Zero";
        case BlendFactor::One: return "One";
        case BlendFactor::SrcAlpha: return "SrcAlpha";
        case BlendFactor::OneMinusSrcAlpha: return "OneMinusSrcAlpha";
        case BlendFactor::DstColor: return "DstColor";
        case BlendFactor::OneMinusSrcColor: return "OneMinusSrcColor";
    }
    return "?";
}

// Clamped before scaling, so 1.5 gives 255 and -0.2 gives 0. Halves round up: 0.5 is 127.5 and
// becomes 128.
uint8_t toByte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

RecordingDevice::RecordingDevice(int width, int height) : width_(width), height_(height) {}

void RecordingDevice::record(std::string line) {
    // With 200000 lines held, the oldest 100000 go and the new line makes 100001. Dropping half at
    // once keeps the costly shift of the vector rare. Indexes into the log taken earlier no longer
    // fit afterwards.
    if (calls_.size() >= kMaxCalls) {
        const auto half = static_cast<std::ptrdiff_t>(kMaxCalls / 2);
        calls_.erase(calls_.begin(), calls_.begin() + half);
        dropped_ += half;
    }
    calls_.push_back(std::move(line));
}

std::string RecordingDevice::driverInfo() const { return lost_ ? "Disposed" : "Recording device"; }

void RecordingDevice::configureBackBuffer(int width, int height) {
    record("configureBackBuffer " + std::to_string(width) + " " + std::to_string(height));
    // The request is logged even when it is ignored; the former size then stays in force for
    // readPixels.
    if (lost_ || width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
}

void RecordingDevice::clear(float r, float g, float b, float a) {
    record("clear " + number(r) + " " + number(g) + " " + number(b) + " " + number(a));
    ++counters_.clears;
    // The log and the counter include clears made while lost; only the picture is left unchanged.
    if (lost_) return;
    colour_[0] = toByte(r);
    colour_[1] = toByte(g);
    colour_[2] = toByte(b);
    colour_[3] = toByte(a);
}

void RecordingDevice::present() {
    record("present");
    ++counters_.presents;
    // Called last, so a listener that reads the log, the counters or the pixels finds this present
    // already included.
    if (presentListener_) presentListener_();
}

void RecordingDevice::presentSplash(uint32_t rgb) {
    // The colour is packed as 0xRRGGBB, and each cast keeps the low byte: 0x336699 gives 51, 102
    // and 153. Neither the log nor the presents counter changes, but the listener is called, so
    // the host counts the splash and can capture it.
    colour_[0] = static_cast<uint8_t>(rgb >> 16);
    colour_[1] = static_cast<uint8_t>(rgb >> 8);
    colour_[2] = static_cast<uint8_t>(rgb);
    colour_[3] = 255;
    if (presentListener_) presentListener_();
}

ProgramId RecordingDevice::createProgram(const std::string& vertexSource, const std::string& fragmentSource) {
    // A plain text search, so the word anywhere in the source is enough. A refused source uses up
    // no id and does not count as a created program.
    if (vertexSource.find("main") == std::string::npos) {
        record("createProgram error");
        throw std::runtime_error("vertex shader: no main function");
    }
    if (fragmentSource.find("main") == std::string::npos) {
        record("createProgram error");
        throw std::runtime_error("fragment shader: no main function");
    }
    // Id 0 stands for no object: it is never put in the live set, and the sequence does not
    // advance. The creation is still counted and logged with id 0.
    ProgramId id = lost_ ? 0 : nextId_++;
    if (id) programs_.insert(id);
    ++counters_.programsCreated;
    record("createProgram " + std::to_string(id));
    return id;
}

void RecordingDevice::useProgram(ProgramId program) {
    record("useProgram " + std::to_string(program));
    ++counters_.programChanges;
}

void RecordingDevice::setUniform4fv(ProgramId program, const std::string& name, const float* values, int count) {
    record("setUniform4fv " + std::to_string(program) + " " + name + " " + std::to_string(count));
    ++counters_.uniformSets;
    // Each element has four floats, so a count of 2 copies 8 and replaces all that was stored
    // under the name. With a null pointer or a count of zero or less, the earlier values stay.
    if (count > 0 && values) uniforms_[{program, name}].assign(values, values + 4 * count);
}

void RecordingDevice::setUniform1i(ProgramId program, const std::string& name, int value) {
    record("setUniform1i " + std::to_string(program) + " " + name + " " + std::to_string(value));
    ++counters_.uniformSets;
    // Stored as a single float, so uniformValues returns one element here and a multiple of four
    // after setUniform4fv.
    uniforms_[{program, name}] = {static_cast<float>(value)};
}

const std::vector<float>* RecordingDevice::uniformValues(ProgramId program, const std::string& name) const {
    auto it = uniforms_.find({program, name});
    // The pointer leads into the map: later writes to the same uniform change what it shows, and
    // loseContext makes it invalid.
    return it == uniforms_.end() ? nullptr : &it->second;
}

// The float count appears only in the log; no storage is reserved and uploads are not checked
// against it.
BufferId RecordingDevice::createVertexBuffer(int floatCount, bool dynamic) {
    BufferId id = lost_ ? 0 : nextId_++;
    if (id) buffers_.insert(id);
    record("createVertexBuffer " + std::to_string(id) + " " + std::to_string(floatCount) +
           (dynamic ? " dynamic" : " static"));
    return id;
}

void RecordingDevice::uploadVertices(BufferId buffer, const float*, int floatCount, int firstFloat) {
    record("uploadVertices " + std::to_string(buffer) + " " + std::to_string(floatCount) + " " +
           std::to_string(firstFloat));
    ++counters_.uploads;
}

BufferId RecordingDevice::createIndexBuffer(int indexCount) {
    BufferId id = lost_ ? 0 : nextId_++;
    // Index buffers share the set with vertex buffers, so liveBuffers counts both.
    if (id) buffers_.insert(id);
    record("createIndexBuffer " + std::to_string(id) + " " + std::to_string(indexCount));
    return id;
}

void RecordingDevice::uploadIndices(BufferId buffer, const uint16_t*, int indexCount) {
    record("uploadIndices " + std::to_string(buffer) + " " + std::to_string(indexCount));
    ++counters_.uploads;
}

void RecordingDevice::deleteProgram(ProgramId program) {
    record("deleteProgram " + std::to_string(program));
    // Erasing an unknown id or 0 has no effect. The program's uniform values stay readable until
    // the context is lost.
    programs_.erase(program);
}

void RecordingDevice::deleteBuffer(BufferId buffer) {
    record("deleteBuffer " + std::to_string(buffer));
    buffers_.erase(buffer);
}

void RecordingDevice::bindVertexBuffer(BufferId buffer, int strideFloats, const std::vector<VertexAttribute>& layout) {
    std::string line = "bindVertexBuffer " + std::to_string(buffer) + " " + std::to_string(strideFloats);
    for (const auto& attribute : layout) {
        // Each attribute is added as name:components@offset, so two floats at offset 4 named uv
        // read " uv:2@4".
        line += " " + attribute.name + ":" + std::to_string(attribute.components) + "@" +
                std::to_string(attribute.offsetFloats);
    }
    record(std::move(line));
    ++counters_.vertexBufferBinds;
}

TextureId RecordingDevice::createTexture(int width, int height) {
    TextureId id = lost_ ? 0 : nextId_++;
    if (id) textures_.insert(id);
    record("createTexture " + std::to_string(id) + " " + std::to_string(width) + " " + std::to_string(height));
    return id;
}

void RecordingDevice::uploadTexture(TextureId texture, const uint8_t*) {
    record("uploadTexture " + std::to_string(texture));
    ++counters_.uploads;
}

void RecordingDevice::deleteTexture(TextureId texture) {
    record("deleteTexture " + std::to_string(texture));
    textures_.erase(texture);
}

void RecordingDevice::bindTexture(int unit, TextureId texture, bool repeat, bool linear) {
    record("bindTexture " + std::to_string(unit) + " " + std::to_string(texture) + (repeat ? " repeat" : " clamp") +
           (linear ? " linear" : " nearest"));
    ++counters_.textureBinds;
}

void RecordingDevice::setBlend(BlendFactor source, BlendFactor destination) {
    record(std::string("setBlend ") + blendName(source) + " " + blendName(destination));
    ++counters_.blendChanges;
}

void RecordingDevice::drawTriangles(BufferId indexBuffer, int firstIndex, int triangleCount) {
    record("drawTriangles " + std::to_string(indexBuffer) + " " + std::to_string(firstIndex) + " " +
           std::to_string(triangleCount));
    ++counters_.draws;
    // One call adds 1 to draws and its whole triangle count here: "drawTriangles 5 0 2" adds 2.
    counters_.triangles += triangleCount;
}

bool RecordingDevice::readPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    width = width_;
    height = height_;
    // Widened before multiplying, so that large sizes do not overflow int. A 4 by 2 picture takes
    // 32 bytes, four for each pixel.
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4)
        std::copy(colour_, colour_ + 4, rgba.begin() + static_cast<std::ptrdiff_t>(i));
    // Succeeds while the context is lost too, returning the last colour set.
    return true;
}

void RecordingDevice::loseContext() {
    record("loseContext");
    // The id sequence is not reset, so ids from before the loss never match objects created after
    // it. The colour and the picture size also survive.
    lost_ = true;
    buffers_.clear();
    textures_.clear();
    programs_.clear();
    uniforms_.clear();
}

void RecordingDevice::restoreContext() {
    record("restoreContext");
    lost_ = false;
}

}  // namespace platform
