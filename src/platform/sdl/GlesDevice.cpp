/*
 * Draws through GL ES on a context that is already current, handing out its own ids for programs,
 * buffers and textures instead of GL names. A frame clears, picks a program, sets uniforms, binds
 * a vertex buffer and textures, then draws by index buffer; present ends it with a swap or,
 * without one, by pacing or finishing the driver's work. Fields such as currentProgram_,
 * boundElements_, unitTextures_ and blendOn_ mirror GL state so that calls can be skipped or
 * bindings put back, and whoever changes one side must change the other. Vertex attributes get one
 * location per name across the linked programs, which lets a vertex layout be bound without
 * knowing the program. Flat rectangles are painted beside this path by a small program of the
 * device's own, which restores what it disturbs.
 */
#include "platform/sdl/GlesDevice.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace platform {

namespace {

// A value that none of the cases names ends up as GL_ONE.
GLenum blendFactor(BlendFactor factor) {
    switch (factor) {
        case BlendFactor::Zero: return GL_ZERO;
        case BlendFactor::One: return GL_ONE;
        case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstColor: return GL_DST_COLOR;
        case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    }
    return GL_ONE;
}

// paintRects uses this to tell whether the vertices it built last time still fit.
bool sameRect(const ColorRect& a, const ColorRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h && a.rgb == b.rgb;
}

// With a buffer bound, GL takes a byte offset into it through the pointer parameter.
const void* byteOffset(size_t bytes) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes)); }

// glGetString gives null when it fails, and a std::string must not be built from null, so that
// becomes an empty text.
std::string glText(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

// Calls GL at once, so the window's context has to be current before construction. The attribute
// and unit limits are read before resetState, which loops over both.
GlesDevice::GlesDevice(SDL_Window* window, bool swapOnPresent)
    : window_(window), swapOnPresent_(swapOnPresent), hasContext_(true) {
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &maxAttributes_);
    // Enabled attributes are kept as bits of a uint32_t, so a location above 31 would have no bit.
    maxAttributes_ = std::min<GLint>(maxAttributes_, 32);
    // The 8 stands if the query writes nothing; the max below keeps at least one entry, since
    // activeUnit_ starts at 0 and indexes this list.
    GLint units = 8;
    glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
    unitTextures_.assign(static_cast<size_t>(std::max<GLint>(units, 1)), 0);
    description_ = glText(GL_VERSION) + " (" + glText(GL_RENDERER) + ")";
    if (!swapOnPresent_) pacer_ = std::make_unique<FramePacer>();
    resetState();
}

// Makes no GL call and so needs no context; the methods then return early at their usable() or
// hasContext_ tests.
GlesDevice::GlesDevice() = default;

// The GL names are deleted while the context must still be current. This body runs before the
// members go, so pacer_ outlives the objects deleted here.
GlesDevice::~GlesDevice() {
    if (hasContext_) deleteAll();
}

std::string GlesDevice::driverInfo() const { return usable() ? description_ : "Disposed"; }

// Puts GL and the fields that mirror it into the same known state. Setting just one side would
// make later calls skip a change that GL still needs, as setScissor and setBlend do nothing when
// their field already matches.
void GlesDevice::resetState() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glUseProgram(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    for (GLint i = 0; i < maxAttributes_; ++i) glDisableVertexAttribArray(static_cast<GLuint>(i));
    for (size_t unit = 0; unit < unitTextures_.size(); ++unit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, 0);
        unitTextures_[unit] = 0;
    }
    // The loop leaves the last unit active, while activeUnit_ is about to say 0.
    glActiveTexture(GL_TEXTURE0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    currentProgram_ = 0;
    boundElements_ = 0;
    enabledAttributes_ = 0;
    activeUnit_ = 0;
    blendOn_ = false;
    scissorOn_ = false;
}

// The names are deleted before the maps that hold them are cleared, and resetState comes last to
// drop bindings and mirrors that refer to them. nextId_ is not set back, so an id from before
// finds nothing later instead of a newer object. attributeLocations_ also stays, and programs made
// afterwards keep the same numbering.
void GlesDevice::deleteAll() {
    // Zeroing the name lets makePaintProgram build the program again at the next paint.
    if (paintProgram_) glDeleteProgram(std::exchange(paintProgram_, 0));
    if (paintBuffer_) glDeleteBuffers(1, &paintBuffer_);
    paintBuffer_ = 0;
    backBufferPainted_ = false;
    for (auto& [id, program] : programs_) glDeleteProgram(program.name);
    for (auto& [id, buffer] : buffers_) glDeleteBuffers(1, &buffer.name);
    for (auto& [id, texture] : textures_) glDeleteTextures(1, &texture.name);
    programs_.clear();
    buffers_.clear();
    textures_.clear();
    resetState();
}

// A simulated loss: the real context lives on, so the objects can be deleted properly. hasContext_
// stays set, and present and readPixels, which test only that, go on working.
void GlesDevice::loseContext() {
    if (!hasContext_) return;
    deleteAll();
    lost_ = true;
}

// Lifts the flag and resets the state but creates nothing: programs, buffers and textures have to
// be made and filled again under new ids.
void GlesDevice::restoreContext() {
    if (!hasContext_) return;
    lost_ = false;
    resetState();
}

// The scissor box limits glClear too, so clear and drawPaint turn it off first, and
// paintWithClears turns it on just for its own run.
void GlesDevice::setScissor(bool on) {
    if (on == scissorOn_) return;
    if (on) glEnable(GL_SCISSOR_TEST);
    else glDisable(GL_SCISSOR_TEST);
    scissorOn_ = on;
}

// ---- frame -----------------------------------------------------------------

void GlesDevice::configureBackBuffer(int width, int height) {
    if (!usable()) return;
    // Kept for readPixels, which reads no more than this part of the drawable.
    backBufferWidth_ = width;
    backBufferHeight_ = height;
    glViewport(0, 0, width, height);
}

void GlesDevice::clear(float r, float g, float b, float a) {
    if (!usable()) return;
    // The clear wipes out painted rectangles, so the next paintRects has to paint even when its
    // list is unchanged.
    backBufferPainted_ = false;
    setScissor(false);
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlesDevice::present() {
    if (!hasContext_) return;
    ++presentCount_;
    // The listener runs before the swap because the back buffer's content is undefined after it;
    // here readPixels still gets the finished picture.
    if (presentListener_) presentListener_();
    if (swapOnPresent_ && window_) {
        SDL_GL_SwapWindow(window_);
        // The new back buffer cannot be relied on to hold the rectangles, so they are painted
        // again in the next frame.
        backBufferPainted_ = false;
    } else {
        // Without a swap nothing ends the frame: the driver would queue frames without bound. End it as a swap
        // does.
        if (pacer_) pacer_->endFrame();
        else glFinish();
    }
}

// Has three outcomes: nothing when the same list is still in the back buffer, a redraw from the
// kept vertices when the list is the same but was overdrawn, and new vertices when the list or
// screenHeight changed.
void GlesDevice::paintRects(const std::vector<ColorRect>& rects, int screenHeight) {
    if (!usable()) return;
    const bool same = screenHeight == paintedHeight_ && rects.size() == paintedRects_.size() &&
                      std::equal(rects.begin(), rects.end(), paintedRects_.begin(), sameRect);
    // Without a swap the back buffer keeps what was painted last.
    if (same && backBufferPainted_) return;
    if (!same) {
        paintedRects_ = rects;
        paintedHeight_ = screenHeight;
        paintedVertices_.clear();
        // Six vertices of five floats (x, y, red, green, blue) make 30 floats per rectangle.
        paintedVertices_.reserve(rects.size() * 6 * 5);
        for (const ColorRect& r : rects) {
            // The colour is 0xRRGGBB: 0xff8000 gives red 1.0, green 128 / 255 = 0.502 and blue 0.
            const float red = ((r.rgb >> 16) & 0xff) / 255.0f, green = ((r.rgb >> 8) & 0xff) / 255.0f,
                        blue = (r.rgb & 0xff) / 255.0f;
            // A negative width or height counts as zero, which gives triangles without area. A
            // rectangle at (10, 20) of size 30 x 40 spans x 10 to 40 and y 20 to 60, with y
            // running down.
            const auto left = static_cast<float>(r.x), right = static_cast<float>(r.x + std::max(0, r.w));
            const auto top = static_cast<float>(r.y), bottom = static_cast<float>(r.y + std::max(0, r.h));
            // Two triangles share the diagonal from top right to bottom left. Their winding does
            // not matter, as resetState turns face culling off.
            for (auto [x, y] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, top}, {right, bottom},
                                {left, bottom}})
                paintedVertices_.insert(paintedVertices_.end(), {x, y, red, green, blue});
        }
    }
    if (!makePaintProgram()) {
        paintWithClears(rects, screenHeight);
    } else {
        drawPaint(screenHeight);
    }
    // Holds until clear, drawTriangles, a swap or deleteAll resets it.
    backBufferPainted_ = true;
}

// The way without a shader: each rectangle is a clear limited by the scissor box, and later ones
// cover earlier ones as in drawPaint. The clear colour left behind does no harm to clear, which
// sets its own.
void GlesDevice::paintWithClears(const std::vector<ColorRect>& rects, int screenHeight) {
    setScissor(true);
    for (const ColorRect& r : rects) {
        // GL counts y from the bottom: on a screen 600 high, a rectangle at y 20 and 40 high
        // starts at 600 - 20 - 40 = 540.
        glScissor(r.x, screenHeight - r.y - r.h, std::max(0, r.w), std::max(0, r.h));
        glClearColor(((r.rgb >> 16) & 0xff) / 255.0f, ((r.rgb >> 8) & 0xff) / 255.0f, (r.rgb & 0xff) / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    setScissor(false);
}

// Builds the program at the first paint. A failure is remembered, so the shaders are not compiled
// again in every frame.
bool GlesDevice::makePaintProgram() {
    if (paintProgram_ || paintFailed_) return paintProgram_ != 0;
    // The shader maps pixels to GL's -1 to 1 range and flips y. On a screen 800 wide, x 200
    // becomes 200 / 800 * 2 - 1 = -0.5; y 0 becomes -1 and, negated, 1, the top edge.
    static const std::string vertex =
        "uniform vec2 u_paintScreen;\n"
        "attribute vec2 " + std::string(PAINT_POSITION) + ";\n"
        "attribute vec3 " + PAINT_COLOUR + ";\n"
        "varying vec3 v_colour;\n"
        "void main() {\n"
        "    v_colour = " + PAINT_COLOUR + ";\n"
        "    vec2 p = " + PAINT_POSITION + " / u_paintScreen * 2.0 - 1.0;\n"
        "    gl_Position = vec4(p.x, -p.y, 0.0, 1.0);\n"
        "}\n";
    static const std::string fragment =
        "precision mediump float;\n"
        "varying vec3 v_colour;\n"
        "void main() { gl_FragColor = vec4(v_colour, 1.0); }\n";
    GLuint vs = 0, fs = 0;
    try {
        vs = compileShader(GL_VERTEX_SHADER, vertex);
        fs = compileShader(GL_FRAGMENT_SHADER, fragment);
        paintProgram_ = linkProgram(vs, fs);
        paintScreenLocation_ = glGetUniformLocation(paintProgram_, "u_paintScreen");
    } catch (const std::runtime_error&) {
        // The rectangles are then painted one by one.
        paintFailed_ = true;
    }
    // Done after success and failure alike. Shaders still attached to a linked program are only
    // marked, and GL frees them along with it.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return paintProgram_ != 0;
}

// All the rectangles in one draw, opaque, back to front. The attributes have locations of their own and no
// buffer, so the engine's bound buffers, program and blending are as they were afterwards.
void GlesDevice::drawPaint(int screenHeight) {
    // The engine's viewport may cover just part of the screen, so it is read here and put back at
    // the end.
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // This need not be the full screen width: the viewport and u_paintScreen use the same number,
    // so one unit stays one pixel, and the furthest right edge leaves no rectangle cut off.
    int width = 0;
    for (const ColorRect& r : paintedRects_) width = std::max(width, r.x + r.w);
    glViewport(0, 0, width, screenHeight);
    setScissor(false);
    // blendOn_ is left alone, since it tells below whether blending has to come back on.
    if (blendOn_) glDisable(GL_BLEND);
    glUseProgram(paintProgram_);
    glUniform2f(paintScreenLocation_, static_cast<float>(width), static_cast<float>(screenHeight));
    // linkProgram entered both names when it linked the paint program, so at() finds them.
    const auto position = static_cast<GLuint>(attributeLocations_.at(PAINT_POSITION));
    const auto colour = static_cast<GLuint>(attributeLocations_.at(PAINT_COLOUR));
    // From a buffer object, as WebGL draws from no client memory.
    if (!paintBuffer_) glGenBuffers(1, &paintBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, paintBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(paintedVertices_.size() * sizeof(float)),
                 paintedVertices_.data(), GL_STREAM_DRAW);
    // 20 bytes per vertex, with the position at byte 0 and the colour at byte 8.
    constexpr GLsizei stride = 5 * sizeof(float);
    glVertexAttribPointer(position, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(colour, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(position);
    glEnableVertexAttribArray(colour);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(paintedVertices_.size() / 5));
    // enabledAttributes_ knows nothing of these two, so bindVertexBuffer would not turn them off
    // and they would stay on during the engine's draws.
    glDisableVertexAttribArray(position);
    glDisableVertexAttribArray(colour);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // currentProgram_ is 0 or the id of an entry in programs_, as useProgram and deleteProgram see
    // to it, so this lookup adds no empty entry.
    glUseProgram(currentProgram_ ? programs_[currentProgram_].name : 0);
    if (blendOn_) glEnable(GL_BLEND);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

// Gives tightly packed RGBA rows, top row first. When the size comes out as zero it returns false
// with width and height already written and rgba untouched.
bool GlesDevice::readPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    if (!hasContext_) return false;
    int drawableW = backBufferWidth_, drawableH = backBufferHeight_;
    if (window_) SDL_GL_GetDrawableSize(window_, &drawableW, &drawableH);
    // Takes the smaller of the configured size and the drawable: a back buffer of 800 x 600 in a
    // 1024 x 768 drawable reads 800 x 600. A size not configured, 0, gives way to the drawable's.
    width = backBufferWidth_ > 0 ? std::min(backBufferWidth_, drawableW) : drawableW;
    height = backBufferHeight_ > 0 ? std::min(backBufferHeight_, drawableH) : drawableH;
    if (width <= 0 || height <= 0) return false;
    const size_t row = static_cast<size_t>(width) * 4;
    rgba.resize(row * static_cast<size_t>(height));
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL gives the bottom row first.
    std::vector<uint8_t> swap(row);
    // Rows are swapped in pairs from the outside in; with a height of 3, rows 0 and 2 change
    // places and row 1 stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = rgba.data() + row * static_cast<size_t>(top);
        uint8_t* b = rgba.data() + row * static_cast<size_t>(bottom);
        std::copy(a, a + row, swap.data());
        std::copy(b, b + row, a);
        std::copy(swap.data(), swap.data() + row, b);
    }
    return true;
}

// ---- programs ----------------------------------------------------------------

GLuint GlesDevice::compileShader(GLenum type, const std::string& source) {
    // The caller owns the returned shader. On failure the shader is deleted here, and the driver's
    // log travels in the exception.
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing null and can be 0, so the buffer has at least one
    // byte; the log is then cut at its first null.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    log.resize(log.find('\0') == std::string::npos ? log.size() : log.find('\0'));
    throw std::runtime_error(std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log);
}

// Links twice: the first link finds out which attributes the program really uses, and the second
// applies the locations bound to them, since glBindAttribLocation takes effect only at the next
// link. The shaders stay with the caller; on failure the program is deleted before the throw.
GLuint GlesDevice::linkProgram(GLuint vertex, GLuint fragment) {
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    auto link = [&] {
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok == GL_TRUE) return;
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        log.resize(log.find('\0') == std::string::npos ? log.size() : log.find('\0'));
        glDeleteProgram(program);
        throw std::runtime_error("program link: " + log);
    };
    link();
    GLint count = 0, longest = 0;
    glGetProgramiv(program, GL_ACTIVE_ATTRIBUTES, &count);
    glGetProgramiv(program, GL_ACTIVE_ATTRIBUTE_MAX_LENGTH, &longest);
    // The longest length counts the closing null, while the length returned for each name does
    // not.
    std::vector<char> name(static_cast<size_t>(std::max(longest, 1)));
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveAttrib(program, static_cast<GLuint>(i), longest, &length, &size, &type, name.data());
        std::string attribute(name.data(), static_cast<size_t>(length));
        GLint location = attributeLocation(attribute);
        if (location < 0) {
            glDeleteProgram(program);
            throw std::runtime_error("program link: more vertex attribute names than the GPU has attributes");
        }
        glBindAttribLocation(program, static_cast<GLuint>(location), attribute.c_str());
    }
    link();
    return program;
}

// Numbers names in the order they first appear, from 0, and keeps them when their program is
// deleted. With 16 attributes the 17th different name gets -1, and the paint program's two names
// count as well.
GLint GlesDevice::attributeLocation(const std::string& name) {
    auto it = attributeLocations_.find(name);
    if (it != attributeLocations_.end()) return it->second;
    auto next = static_cast<GLint>(attributeLocations_.size());
    if (next >= maxAttributes_) return -1;
    attributeLocations_.emplace(name, next);
    return next;
}

ProgramId GlesDevice::createProgram(const std::string& vertexSource, const std::string& fragmentSource) {
    if (!usable()) return 0;
    // Throws std::runtime_error when a shader fails to compile or the program fails to link; a
    // return of 0 means the device is not usable.
    GLuint vertex = compileShader(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    GLuint program = 0;
    try {
        fragment = compileShader(GL_FRAGMENT_SHADER, fragmentSource);
        program = linkProgram(vertex, fragment);
    } catch (...) {
        // linkProgram has already deleted its program, so just the shaders are left to free.
        glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        throw;
    }
    // A shader still attached would outlive its deletion until the program goes.
    glDetachShader(program, vertex);
    glDetachShader(program, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    // Linking leaves the current program as it was.
    ProgramId id = nextId_++;
    programs_[id].name = program;
    return id;
}

// An unknown id selects no program, and currentProgram_ then holds 0 rather than that id.
void GlesDevice::useProgram(ProgramId program) {
    if (!usable()) return;
    auto it = programs_.find(program);
    glUseProgram(it == programs_.end() ? 0 : it->second.name);
    currentProgram_ = it == programs_.end() ? 0 : program;
}

// A location of -1 is cached too, so a name the program does not use costs one query. The cache
// stays valid because a program is not linked again after createProgram, and it goes when the
// program's entry does.
GLint GlesDevice::uniformLocation(ProgramId program, const std::string& name) {
    auto it = programs_.find(program);
    if (it == programs_.end()) return -1;
    auto& cache = it->second.uniforms;
    auto found = cache.find(name);
    if (found != cache.end()) return found->second;
    GLint location = glGetUniformLocation(it->second.name, name.c_str());
    cache.emplace(name, location);
    return location;
}

// count is in vectors, so values must hold 4 x count floats. An unknown program gives location -1
// and returns before programs_[program] could add an entry.
void GlesDevice::setUniform4fv(ProgramId program, const std::string& name, const float* values, int count) {
    if (!usable() || count <= 0) return;
    GLint location = uniformLocation(program, name);
    if (location < 0) return;
    // glUniform writes to the program in use, so another program is switched in for the write and
    // the current one put back.
    bool other = program != currentProgram_;
    if (other) glUseProgram(programs_[program].name);
    glUniform4fv(location, count, values);
    if (other) glUseProgram(currentProgram_ ? programs_[currentProgram_].name : 0);
}

void GlesDevice::setUniform1i(ProgramId program, const std::string& name, int value) {
    if (!usable()) return;
    // Works as setUniform4fv does; a sampler's texture unit has to come this way, as GL takes it
    // only as an int.
    GLint location = uniformLocation(program, name);
    if (location < 0) return;
    bool other = program != currentProgram_;
    if (other) glUseProgram(programs_[program].name);
    glUniform1i(location, value);
    if (other) glUseProgram(currentProgram_ ? programs_[currentProgram_].name : 0);
}

// ---- buffers -----------------------------------------------------------------

BufferId GlesDevice::createVertexBuffer(int floatCount, bool dynamic) {
    if (!usable() || floatCount <= 0) return 0;
    // The size is kept in bytes so that uploads can be cut to it; the content is undefined until
    // then.
    Buffer buffer{0, GL_ARRAY_BUFFER, floatCount * static_cast<int>(sizeof(float))};
    glGenBuffers(1, &buffer.name);
    glBindBuffer(GL_ARRAY_BUFFER, buffer.name);
    glBufferData(GL_ARRAY_BUFFER, buffer.bytes, nullptr, dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    BufferId id = nextId_++;
    buffers_[id] = buffer;
    return id;
}

void GlesDevice::uploadVertices(BufferId buffer, const float* data, int floatCount, int firstFloat) {
    if (!usable()) return;
    auto it = buffers_.find(buffer);
    if (it == buffers_.end() || it->second.target != GL_ARRAY_BUFFER || firstFloat < 0 || floatCount <= 0) return;
    const int offset = firstFloat * static_cast<int>(sizeof(float));
    // Data past the end is dropped: in a buffer of 100 floats, 20 floats from position 90 give
    // offset 360 and min(80, 400 - 360) = 40 bytes, the first 10 floats. A start at or beyond the
    // end leaves nothing to copy.
    const int bytes = std::min(floatCount * static_cast<int>(sizeof(float)), it->second.bytes - offset);
    if (bytes <= 0) return;
    // Attribute pointers keep the buffer they were set with, so this binding disturbs no draw.
    glBindBuffer(GL_ARRAY_BUFFER, it->second.name);
    glBufferSubData(GL_ARRAY_BUFFER, offset, bytes, data);
}

BufferId GlesDevice::createIndexBuffer(int indexCount) {
    if (!usable() || indexCount <= 0) return 0;
    Buffer buffer{0, GL_ELEMENT_ARRAY_BUFFER, indexCount * static_cast<int>(sizeof(uint16_t))};
    glGenBuffers(1, &buffer.name);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer.name);
    // Draws read the bound index buffer, so each bind is noted here for drawTriangles to compare
    // with.
    boundElements_ = buffer.name;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, buffer.bytes, nullptr, GL_STATIC_DRAW);
    BufferId id = nextId_++;
    buffers_[id] = buffer;
    return id;
}

void GlesDevice::uploadIndices(BufferId buffer, const uint16_t* data, int indexCount) {
    if (!usable()) return;
    auto it = buffers_.find(buffer);
    if (it == buffers_.end() || it->second.target != GL_ELEMENT_ARRAY_BUFFER || indexCount <= 0) return;
    // Uploads start at index 0, and whatever exceeds the buffer's size is dropped.
    const int bytes = std::min(indexCount * static_cast<int>(sizeof(uint16_t)), it->second.bytes);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, it->second.name);
    boundElements_ = it->second.name;
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, bytes, data);
}

void GlesDevice::deleteProgram(ProgramId program) {
    if (!usable()) return;
    auto it = programs_.find(program);
    if (it == programs_.end()) return;
    // GL keeps a program alive while it is in use, so it is released first; currentProgram_ must
    // not name an erased entry, as the lookups that restore it rely on that.
    if (currentProgram_ == program) {
        glUseProgram(0);
        currentProgram_ = 0;
    }
    glDeleteProgram(it->second.name);
    programs_.erase(it);
}

void GlesDevice::deleteBuffer(BufferId buffer) {
    if (!usable()) return;
    auto it = buffers_.find(buffer);
    if (it == buffers_.end()) return;
    // GL drops the binding of a deleted buffer, and the mirror follows.
    if (boundElements_ == it->second.name) boundElements_ = 0;
    glDeleteBuffers(1, &it->second.name);
    buffers_.erase(it);
}

// Points the attributes at this buffer and leaves exactly those of the layout enabled. An unknown
// id or an index buffer changes nothing, and the previous layout stays in force.
void GlesDevice::bindVertexBuffer(BufferId buffer, int strideFloats, const std::vector<VertexAttribute>& layout) {
    if (!usable()) return;
    auto it = buffers_.find(buffer);
    if (it == buffers_.end() || it->second.target != GL_ARRAY_BUFFER) return;
    glBindBuffer(GL_ARRAY_BUFFER, it->second.name);
    const GLsizei stride = strideFloats * static_cast<GLsizei>(sizeof(float));
    uint32_t wanted = 0;
    for (const VertexAttribute& attribute : layout) {
        // Locations come from linking, so a name first used by a later program is skipped here;
        // the buffer has to be bound again once that program exists.
        auto location = attributeLocations_.find(attribute.name);
        if (location == attributeLocations_.end()) continue;  // no program reads it
        auto index = static_cast<GLuint>(location->second);
        glVertexAttribPointer(index, attribute.components, GL_FLOAT, GL_FALSE, stride,
                              byteOffset(static_cast<size_t>(attribute.offsetFloats) * sizeof(float)));
        wanted |= 1u << index;
    }
    // Only differences reach GL: with bits 011 enabled and 101 wanted, location 2 is turned on,
    // location 1 off, and location 0 is left alone.
    for (GLuint index = 0; index < static_cast<GLuint>(maxAttributes_); ++index) {
        uint32_t bit = 1u << index;
        if ((wanted & bit) && !(enabledAttributes_ & bit)) glEnableVertexAttribArray(index);
        if (!(wanted & bit) && (enabledAttributes_ & bit)) glDisableVertexAttribArray(index);
    }
    enabledAttributes_ = wanted;
}

// ---- textures ----------------------------------------------------------------

TextureId GlesDevice::createTexture(int width, int height) {
    if (!usable() || width <= 0 || height <= 0) return 0;
    Texture texture{0, width, height, GL_CLAMP_TO_EDGE, GL_LINEAR};
    glGenTextures(1, &texture.name);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, texture.wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, texture.wrap);
    // GL's default minifying filter needs mipmaps, and a texture without them would count as
    // incomplete and not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, texture.filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, texture.filter);
    // The bind above replaced the active unit's texture, so the one noted for that unit goes back.
    glBindTexture(GL_TEXTURE_2D, unitTextures_[static_cast<size_t>(activeUnit_)]);
    TextureId id = nextId_++;
    textures_[id] = texture;
    return id;
}

void GlesDevice::uploadTexture(TextureId texture, const uint8_t* rgbaPremultiplied) {
    // Each upload covers the whole texture, so the data must hold width x height x 4 bytes.
    if (!usable() || !rgbaPremultiplied) return;
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    glBindTexture(GL_TEXTURE_2D, it->second.name);
    if (it->second.allocated) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, it->second.width, it->second.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        rgbaPremultiplied);
    } else {
        allocateStorage(it->second, rgbaPremultiplied);
    }
    glBindTexture(GL_TEXTURE_2D, unitTextures_[static_cast<size_t>(activeUnit_)]);
}

// The storage comes with the first upload, so the driver fills it once; a texture drawn before any upload
// gets storage of undefined content then, as a texture made without pixels has.
void GlesDevice::allocateStorage(Texture& texture, const uint8_t* rgbaPremultiplied) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgbaPremultiplied);
    texture.allocated = true;
}

void GlesDevice::deleteTexture(TextureId texture) {
    if (!usable()) return;
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    // A deleted texture leaves the units it was bound to; a name kept here would be bound again by
    // the next createTexture or uploadTexture.
    for (GLuint& bound : unitTextures_) {
        if (bound == it->second.name) bound = 0;
    }
    glDeleteTextures(1, &it->second.name);
    textures_.erase(it);
}

// An unknown id unbinds the unit. Wrap and filter belong to the texture and not to the unit, so a
// texture bound to two units has the settings of its last bind in both.
void GlesDevice::bindTexture(int unit, TextureId texture, bool repeat, bool linear) {
    if (!usable() || unit < 0 || static_cast<size_t>(unit) >= unitTextures_.size()) return;
    auto it = textures_.find(texture);
    if (unit != activeUnit_) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        activeUnit_ = unit;
    }
    GLuint name = it == textures_.end() ? 0 : it->second.name;
    glBindTexture(GL_TEXTURE_2D, name);
    unitTextures_[static_cast<size_t>(unit)] = name;
    if (it == textures_.end()) return;
    // Needs the texture bound to the active unit, which the lines above have seen to.
    if (!it->second.allocated) allocateStorage(it->second, nullptr);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    if (it->second.wrap != wrap) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        it->second.wrap = wrap;
    }
    if (it->second.filter != filter) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        it->second.filter = filter;
    }
}

// ---- drawing -----------------------------------------------------------------

void GlesDevice::setBlend(BlendFactor source, BlendFactor destination) {
    if (!usable()) return;
    // The source alone is what blending off draws, without reading the target.
    const bool on = source != BlendFactor::One || destination != BlendFactor::Zero;
    if (on != blendOn_) {
        if (on) glEnable(GL_BLEND);
        else glDisable(GL_BLEND);
        blendOn_ = on;
    }
    // The factors are sent at each call with blending on; with it off they have no effect and are
    // left as they were.
    if (on) glBlendFunc(blendFactor(source), blendFactor(destination));
}

// Uses the program, attributes and textures bound before it; the indices are 16 bits wide.
void GlesDevice::drawTriangles(BufferId indexBuffer, int firstIndex, int triangleCount) {
    if (!usable() || triangleCount <= 0 || firstIndex < 0) return;
    // The triangles may cover painted rectangles, so the next paintRects must not take them as
    // still there.
    backBufferPainted_ = false;
    auto it = buffers_.find(indexBuffer);
    if (it == buffers_.end() || it->second.target != GL_ELEMENT_ARRAY_BUFFER) return;
    if (boundElements_ != it->second.name) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, it->second.name);
        boundElements_ = it->second.name;
    }
    // With firstIndex 6 and 2 triangles, 6 indices are read from byte 12 on.
    glDrawElements(GL_TRIANGLES, triangleCount * 3, GL_UNSIGNED_SHORT,
                   byteOffset(static_cast<size_t>(firstIndex) * sizeof(uint16_t)));
}

}  // namespace platform
