#pragma once
// The renderer: the GPU objects every drawable shares and the little GPU state tracked between draws.
// Each drawable issues its own draw; consecutive sprites skip the program switch and the quad binding
// when the tracked state already fits.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/MEngine.h"
#include "platform/Platform.h"

namespace engine {

class MDisplayObject;

class Context {
public:
    // ---- program and buffer numbers
    static constexpr int D_SPRITE_PROGRAMM = 12;
    static constexpr int D_SPRITE_BUFFER = 13;
    static constexpr int D_TEXT_PROGRAMM = 14;
    static constexpr int D_SPRITE_TINT_PROGRAMM = 15;
    static constexpr int D_FILL_PROGRAMM = 16;

    // ---- names the shaders and the drawables share
    //
    // Every vertex is four floats: position x, y and texture u, v. The vertex constant block holds the
    // picture centre, the half extents, sin, cos and opacity, the part of the quad drawn, and the fill's
    // shift and repeat, four values per vec4; the fragment block holds the tint or the text colours.
    static inline const std::string A_POSITION = "a_position";
    static inline const std::string A_UV = "a_uv";
    static inline const std::string U_PROJECTION = "u_projection";
    static inline const std::string U_BLOCK = "u_block";
    static inline const std::string U_FRAGMENT = "u_fragment";
    static inline const std::string U_TEXTURE = "u_texture";
    static constexpr int FLOATS_PER_VERTEX = 4;
    static constexpr int BLOCK_REGISTERS = 4;
    static constexpr int FRAGMENT_REGISTERS = 2;
    // Samplers filter linearly without mipmaps, as the engine's filtering mode says.
    static constexpr bool LINEAR_FILTERING = std::string_view(MEngine::filtring) == "linear";

    // ---- state
    // ---- class-wide state: one value, put back to its defaults by resetState(); the static names refer into it
    struct State {
        platform::GpuDevice* context = nullptr;
        std::array<float, 16> projection{};
        int currentPROGRAMM = -1;
        int currentVB = -1;
        platform::ProgramId spriteProgramm = 0;
        platform::ProgramId spriteTintProgramm = 0;
        platform::ProgramId textProgramm = 0;
        platform::ProgramId fillProgramm = 0;
        platform::BufferId spriteIndexBuffer = 0;
        platform::BufferId slice9IndexBuffer = 0;
        platform::BufferId textIndexBuffer = 0;
        platform::BufferId tileIndexBuffer = 0;
        platform::BufferId unitQuad_ = 0;
    };
    static State classState;
    static void resetState() { classState = State{}; }

    static inline platform::GpuDevice*& context = classState.context;
    // Design space (y down) to clip space, row by row.
    static inline std::array<float, 16>& projection = classState.projection;
    static inline int& currentPROGRAMM = classState.currentPROGRAMM;
    // D_SPRITE_BUFFER while the unit quad and the shared state are bound; -1 after a drawable bound its own buffer.
    static inline int& currentVB = classState.currentVB;

    static inline platform::ProgramId& spriteProgramm = classState.spriteProgramm;
    static inline platform::ProgramId& spriteTintProgramm = classState.spriteTintProgramm;
    static inline platform::ProgramId& textProgramm = classState.textProgramm;
    static inline platform::ProgramId& fillProgramm = classState.fillProgramm;
    // Index buffers of the sprite (also the fill sprite's), the nine-slice panel, the text field and the tile chunk.
    static inline platform::BufferId& spriteIndexBuffer = classState.spriteIndexBuffer;
    static inline platform::BufferId& slice9IndexBuffer = classState.slice9IndexBuffer;
    static inline platform::BufferId& textIndexBuffer = classState.textIndexBuffer;
    static inline platform::BufferId& tileIndexBuffer = classState.tileIndexBuffer;

    // ---- set-up

    // At every creation of the GPU context, after the back buffer was configured. Throws the compiler's
    // text when a shader does not compile.
    static void init(platform::GpuDevice& gpu);
    static platform::ProgramId createProgramm(const std::string& vertex, const std::string& fragment);
    // Uploads the vertices when given.
    static platform::BufferId createVertexBuffer(const float* vertices, int vertexCount, int floatsPerVertex,
                                                 bool dynamic = false);
    static platform::BufferId createIndexBuffer(const std::vector<uint16_t>& indices);
    // The quad pattern (2, 1, 0, 1, 2, 3), its base growing by 4 per quad.
    static std::vector<uint16_t> quadIndices(int quads);
    // The nine cells of a 4 x 4 vertex grid, row by row, each as (BL, TR, TL) and (TR, BL, BR).
    static std::vector<uint16_t> slice9Indices();

    // ---- per draw

    // Binds the unit quad with the shared blending.
    static void set2dBuffers();
    // Makes the program of that number current.
    static void setProgramm(int number);
    static platform::ProgramId programmOf(int number);
    // A drawable's own vertex buffer; the unit quad no longer counts as bound.
    static void bindVertexBuffer(platform::BufferId buffer);
    // The vertex and fragment constants of the current program, four floats per register.
    static void setVertexConstants(const float* values, int registers);
    // The block of a picture drawn at the node's picture centre: centre, half extents, sin, cos, opacity,
    // and the part of the quad drawn: the texture's ink (left, top, right, bottom fractions), or all of it
    // for none.
    static void setPictureConstants(const MDisplayObject& node, const float* ink = nullptr);
    // Writes the drawn part (left, top, width, height) of the quad for that ink, kept inside the texture;
    // all of it for none.
    static void setDrawnPart(float* part, const float* ink);
    static void setFragmentConstants(const float* values, int registers);

    static const std::vector<platform::VertexAttribute>& vertexLayout();

private:
    static inline platform::BufferId& unitQuad_ = classState.unitQuad_;
};

inline Context::State Context::classState;

}  // namespace engine
