/*
 * Builds the shaders, index buffers and unit quad that 2D pictures are drawn with, and feeds each
 * draw its uniform values. init must run first, because the device calls go through context. For a
 * draw, setProgramm picks the program, a vertex buffer is bound, and the block and fragment
 * registers are then sent to whichever program currentPROGRAMM names. The shader text and the
 * setters share one register layout, so a change to one needs the other. The shaders put out
 * colours premultiplied by alpha, which the blend mode relies on.
 */
#include "engine/Context.h"

#include <algorithm>
#include <utility>

#include "engine/MDisplayObject.h"
#include "engine/MSlice9.h"
#include "engine/MTextField.h"
#include "engine/MTileGrid.h"
#include "platform/DesignSize.h"

namespace engine {

namespace {

using platform::BlendFactor;

// Quads the shared text index buffer covers: 48 * 6 = 288 indices over 192 vertices, so one draw
// with it can reach no more.
constexpr int TEXT_QUADS = 48;
constexpr int TILE_QUADS = 64;

// ---- shaders (GLSL ES 1.00)
//
// Block layout: [0] centre x, centre y, half width, half height; [1] sin, cos (both carrying the global
// scale), opacity, unused; [2] the part of the quad drawn (left, top, width, height, as fractions of it:
// 0, 0, 1, 1 for all of it); [3] the fill's x shift, y shift, x repeat, y repeat.

std::string vertexHead() {
    // drawnCorner and drawnUv cut the same part out of the quad, so the picture is cropped, not
    // squeezed. For the right half, part = (0.5, 0, 0.5, 1): corner x from -1 to 1 becomes 0 to 1,
    // and u from 0 to 1 becomes 0.5 to 1. placed then scales by the half size, turns, moves, and
    // multiplies by the projection one row at a time.
    return "attribute vec2 " + Context::A_POSITION + ";\n"
           "attribute vec2 " + Context::A_UV + ";\n"
           "uniform vec4 " + Context::U_PROJECTION + "[4];\n"
           "uniform vec4 " + Context::U_BLOCK + "[" + std::to_string(Context::BLOCK_REGISTERS) + "];\n"
           "varying vec2 v_uv;\n"
           // The drawn part of a unit-quad-like buffer; the whole of it for 0, 0, 1, 1.
           "vec2 drawnUv() { return " + Context::A_UV + " * " + Context::U_BLOCK + "[2].zw + " + Context::U_BLOCK + "[2].xy; }\n"
           "vec2 drawnCorner() {\n"
           "    vec4 part = " + Context::U_BLOCK + "[2];\n"
           "    return " + Context::A_POSITION + " * part.zw + (2.0 * part.xy + part.zw - 1.0);\n"
           "}\n"
           "vec4 placed(vec2 corner) {\n"
           "    vec2 q = corner * " + Context::U_BLOCK + "[0].zw;\n"
           "    vec4 b1 = " + Context::U_BLOCK + "[1];\n"
           "    vec4 p = vec4(q.x * b1.y - q.y * b1.x + " + Context::U_BLOCK + "[0].x,\n"
           "                  q.x * b1.x + q.y * b1.y + " + Context::U_BLOCK + "[0].y, 0.0, 1.0);\n"
           "    return vec4(dot(" + Context::U_PROJECTION + "[0], p), dot(" + Context::U_PROJECTION + "[1], p),\n"
           "                dot(" + Context::U_PROJECTION + "[2], p), dot(" + Context::U_PROJECTION + "[3], p));\n"
           "}\n";
}

std::string fragmentHead() {
    // GLSL ES gives fragment floats no default precision, so one must be declared before the first
    // float, and highp is optional there.
    return "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
           "precision highp float;\n"
           "#else\n"
           "precision mediump float;\n"
           "#endif\n"
           "uniform sampler2D " + Context::U_TEXTURE + ";\n"
           "uniform vec4 " + Context::U_FRAGMENT + "[" + std::to_string(Context::FRAGMENT_REGISTERS) + "];\n"
           "varying vec2 v_uv;\n";
}

std::string spriteVertex() {
    return vertexHead() + "varying float v_alpha;\n"
                          "void main() {\n"
                          "    gl_Position = placed(drawnCorner());\n"
                          "    v_uv = drawnUv();\n"
                          "    v_alpha = " + Context::U_BLOCK + "[1].z;\n"
                          "}\n";
}

std::string spriteFragment() {
    // Opacity scales all four channels, since the texel is taken as premultiplied.
    return fragmentHead() + "varying float v_alpha;\n"
                            "void main() {\n"
                            "    gl_FragColor = texture2D(" + Context::U_TEXTURE + ", v_uv) * v_alpha;\n"
                            "}\n";
}

// The tint is added to the straight colour; a fully transparent texel stays transparent.
std::string tintFragment() {
    // Dividing by alpha recovers the straight colour, and the 0.0001 floor avoids a division by
    // zero. A texel of 0.25 at alpha 0.5 is 0.5 straight; a tint of 0.2 makes it 0.7, stored again
    // as 0.35.
    return fragmentHead() + "varying float v_alpha;\n"
                            "void main() {\n"
                            "    vec4 t = texture2D(" + Context::U_TEXTURE + ", v_uv);\n"
                            "    vec3 straight = t.rgb / max(t.a, 0.0001);\n"
                            "    vec3 c = clamp((straight + " + Context::U_FRAGMENT + "[0].rgb) * t.a, 0.0, 1.0);\n"
                            "    gl_FragColor = vec4(c, t.a) * v_alpha;\n"
                            "}\n";
}

std::string textVertex() {
    // Corners and texture coordinates are used as the buffer holds them. Block entry [2] and the
    // opacity in [1] are not read, so text can fade only through the alpha of its fragment
    // colours.
    return vertexHead() + "void main() {\n"
                          "    gl_Position = placed(" + Context::A_POSITION + ");\n"
                          "    v_uv = " + Context::A_UV + ";\n"
                          "}\n";
}

// Fill coverage in red, outline coverage in green, each in its own colour.
std::string textFragment() {
    // Both colours arrive straight; multiplying rgb by the colour's own alpha makes them
    // premultiplied before they are summed.
    return fragmentHead() + "void main() {\n"
                            "    vec4 t = texture2D(" + Context::U_TEXTURE + ", v_uv);\n"
                            "    vec4 fill = " + Context::U_FRAGMENT + "[0] * t.r;\n"
                            "    vec4 border = " + Context::U_FRAGMENT + "[1] * t.g;\n"
                            "    fill.rgb *= " + Context::U_FRAGMENT + "[0].a;\n"
                            "    border.rgb *= " + Context::U_FRAGMENT + "[1].a;\n"
                            "    gl_FragColor = fill + border;\n"
                            "}\n";
}

std::string fillVertex() {
    // The drawn part is cut first, then repeated and shifted: a repeat of 3 with a shift of 0.5
    // makes u run from 0.5 to 3.5.
    return vertexHead() + "varying float v_alpha;\n"
                          "void main() {\n"
                          "    gl_Position = placed(drawnCorner());\n"
                          "    vec4 b3 = " + Context::U_BLOCK + "[3];\n"
                          "    v_uv = drawnUv() * b3.zw + b3.xy;\n"
                          "    v_alpha = " + Context::U_BLOCK + "[1].z;\n"
                          "}\n";
}

// position x, y; texture u, v
constexpr float UNIT_QUAD[16] = {-1, -1, 0, 0, -1, 1, 0, 1, 1, -1, 1, 0, 1, 1, 1, 1};

// Identity, then a translation by minus half the design size, then a scale by (2/width, -2/height, 0.01).
std::array<float, 16> designProjection() {
    // Stored row by row, as placed reads it. Design point (0, 0) lands at (-1, 1) and (w, h) at
    // (1, -1), so y grows downward on the screen.
    constexpr float w = platform::DESIGN_WIDTH, h = platform::DESIGN_HEIGHT;
    const float sx = 2.0f / w;
    const float sy = -2.0f / h;
    return {sx, 0, 0, -w / 2 * sx, 0, sy, 0, -h / 2 * sy, 0, 0, 0.01f, 0, 0, 0, 0, 1};
}

// Uniforms belong to their program, so the projection and the sampler unit are written once, here.
platform::ProgramId makeProgramm(const std::string& vertex, const std::string& fragment) {
    platform::ProgramId program = Context::createProgramm(vertex, fragment);
    Context::context->setUniform4fv(program, Context::U_PROJECTION, Context::projection.data(), 4);
    Context::context->setUniform1i(program, Context::U_TEXTURE, 0);
    return program;
}

// Zeroes the caller's id as well, so a second release does nothing.
void release(platform::GpuDevice& gpu, platform::BufferId& buffer) {
    if (buffer) gpu.deleteBuffer(buffer);
    buffer = 0;
}

}  // namespace

// ---- set-up -----------------------------------------------------------------

void Context::init(platform::GpuDevice& gpu) {
    // On the same device the old buffers and programs are garbage now (a resize sets up again); after a
    // loss their ids are stale and deleting them does nothing.
    if (context == &gpu) {
        // Must come before the creations below, which overwrite these same fields and would lose
        // the old ids.
        for (platform::BufferId* buffer :
             {&unitQuad_, &spriteIndexBuffer, &slice9IndexBuffer, &textIndexBuffer, &tileIndexBuffer})
            release(gpu, *buffer);
        for (platform::ProgramId* program : {&spriteProgramm, &spriteTintProgramm, &textProgramm, &fillProgramm})
            if (*program) gpu.deleteProgram(std::exchange(*program, 0));
    }
    context = &gpu;
    // Forgets what was bound on the old context; the last two calls of init set both again.
    currentPROGRAMM = -1;
    currentVB = -1;
    // Has to be ready before the first makeProgramm, which copies it into each program.
    projection = designProjection();

    spriteProgramm = makeProgramm(spriteVertex(), spriteFragment());
    spriteTintProgramm = makeProgramm(spriteVertex(), tintFragment());
    spriteIndexBuffer = createIndexBuffer(quadIndices(1));
    slice9IndexBuffer = createIndexBuffer(slice9Indices());
    // This hook and the two below run while the unit quad is not yet made and no program is
    // chosen, so they can create buffers but not rely on drawing state.
    MSlice9::onContextCreated();
    textProgramm = makeProgramm(textVertex(), textFragment());
    textIndexBuffer = createIndexBuffer(quadIndices(TEXT_QUADS));
    MTextField::onContextCreated();
    // Shares the sprite's fragment shader; only the texture coordinates are worked out
    // differently.
    fillProgramm = makeProgramm(fillVertex(), spriteFragment());
    tileIndexBuffer = createIndexBuffer(quadIndices(TILE_QUADS));
    MTileGrid::onContextCreated();

    unitQuad_ = createVertexBuffer(UNIT_QUAD, 4, FLOATS_PER_VERTEX);
    // Needs unitQuad_, so it follows its creation.
    set2dBuffers();
    setProgramm(D_SPRITE_PROGRAMM);
}

platform::ProgramId Context::createProgramm(const std::string& vertex, const std::string& fragment) {
    return context->createProgram(vertex, fragment);
}

platform::BufferId Context::createVertexBuffer(const float* vertices, int vertexCount, int floatsPerVertex,
                                               bool dynamic) {
    // Sizes are counted in floats: the unit quad's 4 vertices of 4 floats take 16. With null
    // vertices the buffer is only reserved, and its content has to be uploaded later.
    const int floats = vertexCount * floatsPerVertex;
    platform::BufferId buffer = context->createVertexBuffer(floats, dynamic);
    if (vertices) context->uploadVertices(buffer, vertices, floats, 0);
    return buffer;
}

platform::BufferId Context::createIndexBuffer(const std::vector<uint16_t>& indices) {
    const int count = static_cast<int>(indices.size());
    platform::BufferId buffer = context->createIndexBuffer(count);
    context->uploadIndices(buffer, indices.data(), count);
    return buffer;
}

std::vector<uint16_t> Context::quadIndices(int quads) {
    // Corners are numbered top left, bottom left, top right, bottom right, as in UNIT_QUAD; the
    // two triangles share the edge 1-2. The second quad gives 6, 5, 4, 5, 6, 7. Indices are 16
    // bits wide, so more than 16384 quads would wrap round.
    static constexpr uint16_t PATTERN[6] = {2, 1, 0, 1, 2, 3};
    std::vector<uint16_t> indices;
    indices.reserve(static_cast<size_t>(quads) * 6);
    for (int quad = 0; quad < quads; ++quad)
        for (uint16_t corner : PATTERN) indices.push_back(static_cast<uint16_t>(quad * 4 + corner));
    return indices;
}

std::vector<uint16_t> Context::slice9Indices() {
    std::vector<uint16_t> indices;
    indices.reserve(54);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // The vertices form a 4 by 4 grid numbered row by row, so the one below is 4 further
            // on. Row 1, column 2 has corners 6, 7, 10 and 11. Nine cells of 6 indices make the 54
            // reserved.
            const auto tl = static_cast<uint16_t>(4 * row + column);
            const auto tr = static_cast<uint16_t>(tl + 1);
            const auto bl = static_cast<uint16_t>(tl + 4);
            const auto br = static_cast<uint16_t>(tl + 5);
            indices.insert(indices.end(), {bl, tr, tl, tr, bl, br});
        }
    }
    return indices;
}

// ---- per draw -----------------------------------------------------------------

void Context::set2dBuffers() {
    currentVB = D_SPRITE_BUFFER;
    // Source factor One because the shaders have already multiplied colour by alpha; SrcAlpha
    // would darken soft edges.
    context->setBlend(BlendFactor::One, BlendFactor::OneMinusSrcAlpha);
    context->bindVertexBuffer(unitQuad_, FLOATS_PER_VERTEX, vertexLayout());
}

// Looks the id up at each call, so a program number stays valid after init has replaced the
// programs.
platform::ProgramId Context::programmOf(int number) {
    switch (number) {
    case D_SPRITE_PROGRAMM: return spriteProgramm;
    case D_SPRITE_TINT_PROGRAMM: return spriteTintProgramm;
    case D_TEXT_PROGRAMM: return textProgramm;
    case D_FILL_PROGRAMM: return fillProgramm;
    default: return 0;
    }
}

// Call this before sending constants: they go to the program recorded here, and each program keeps
// its own uniform values.
void Context::setProgramm(int number) {
    context->useProgram(programmOf(number));
    currentPROGRAMM = number;
}

void Context::bindVertexBuffer(platform::BufferId buffer) {
    context->bindVertexBuffer(buffer, FLOATS_PER_VERTEX, vertexLayout());
    // Records that the unit quad is no longer bound; sprite drawing needs set2dBuffers again after
    // this.
    currentVB = -1;
}

void Context::setVertexConstants(const float* values, int registers) {
    context->setUniform4fv(programmOf(currentPROGRAMM), U_BLOCK, values, registers);
}

void Context::setPictureConstants(const MDisplayObject& n, const float* ink) {
    static float block[12];  // shared by every draw, so drawing allocates nothing
    // Turns the offset from the object's origin to its middle and adds it to the origin. The sine
    // and cosine carry the scale: x_Global = 100, midX = 10, no rotation and scale 2 give 120.
    block[0] = static_cast<float>(n.x_Global + n.cos_Global * n.midX - n.sin_Global * n.midY);
    block[1] = static_cast<float>(n.y_Global + n.sin_Global * n.midX + n.cos_Global * n.midY);
    block[2] = static_cast<float>(n.w_Global);
    block[3] = static_cast<float>(n.h_Global);
    block[4] = static_cast<float>(n.sin_Global);
    block[5] = static_cast<float>(n.cos_Global);
    block[6] = static_cast<float>(n.alpha_Global);
    setDrawnPart(block + 8, ink);
    // Only registers 0 to 2 are sent; the fill program's shift and repeat in register 3 must be
    // set separately.
    setVertexConstants(block, 3);
}

// Turns ink, given as left, top, right and bottom fractions, into left, top, width and height;
// null means the whole quad. An ink of (-0.1, 0.25, 0.5, 1.2) gives (0, 0.25, 0.5, 0.75).
void Context::setDrawnPart(float* part, const float* ink) {
    // Clamped sampling shows the edge texel past the edge: the quad stays inside the texture.
    const float left = ink ? std::max(ink[0], 0.0f) : 0, top = ink ? std::max(ink[1], 0.0f) : 0;
    part[0] = left;
    part[1] = top;
    // The floor of 0 makes an ink lying wholly outside the quad draw nothing instead of a mirrored
    // piece.
    part[2] = std::max((ink ? std::min(ink[2], 1.0f) : 1) - left, 0.0f);
    part[3] = std::max((ink ? std::min(ink[3], 1.0f) : 1) - top, 0.0f);
}

void Context::setFragmentConstants(const float* values, int registers) {
    context->setUniform4fv(programmOf(currentPROGRAMM), U_FRAGMENT, values, registers);
}

const std::vector<platform::VertexAttribute>& Context::vertexLayout() {
    // Two position floats, then two texture floats starting at offset 2; UNIT_QUAD and every
    // buffer bound here must follow this order.
    static const std::vector<platform::VertexAttribute> layout = {{A_POSITION, 2, 0}, {A_UV, 2, 2}};
    return layout;
}

}  // namespace engine
