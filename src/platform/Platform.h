#pragma once
// The interfaces the engine calls. Nothing here knows the engine, SDL or GL.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// ---- input ---------------------------------------------------------------

// Key codes follow the system's codes; SDL keys are mapped to them once, in sdl/.
namespace keycode {
constexpr int Backspace = 8;
constexpr int Enter = 13;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Delete = 46;
constexpr int Digit0 = 48;
constexpr int LetterA = 65;
constexpr int Keypad0 = 96;
constexpr int DeviceBack = 16777238;
}  // namespace keycode

struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, TouchBegin, TouchMove, TouchEnd, KeyDown, KeyUp, Wheel };
    Type type = Type::PointerMove;
    double x = 0;  // device pixels, relative to the application's root
    double y = 0;
    // Wheel: notches turned, positive to the right and away from the player.
    double wheelX = 0;
    double wheelY = 0;
    int32_t touchId = 0;
    int32_t key = 0;
    // A key handler sets this to keep the platform from acting on the key (the back key closing the app).
    mutable bool suppressDefault = false;
};

// ---- GPU device ----------------------------------------------------------

using BufferId = uint32_t;
using TextureId = uint32_t;
using ProgramId = uint32_t;

enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha, DstColor, OneMinusSrcColor };

struct VertexAttribute {
    std::string name;   // attribute name in the vertex shader
    int components = 2; // floats per vertex
    int offsetFloats = 0;
};

// Drawing through GL ES 2.0. Textures are power-of-two RGBA with premultiplied alpha.
class GpuDevice {
public:
    virtual ~GpuDevice() = default;

    // "Disposed" once the context is lost, else a description of the driver.
    virtual std::string driverInfo() const = 0;
    // Asked twice a display frame: devices answer it without building the description.
    virtual bool isLost() const = 0;

    virtual void configureBackBuffer(int width, int height) = 0;
    virtual void clear(float r, float g, float b, float a) = 0;
    virtual void present() = 0;

    // Throws std::runtime_error carrying the compiler's or linker's text.
    virtual ProgramId createProgram(const std::string& vertexSource, const std::string& fragmentSource) = 0;
    virtual void deleteProgram(ProgramId program) = 0;
    virtual void useProgram(ProgramId program) = 0;
    // Sets `count` vec4 constants starting at the named uniform array.
    virtual void setUniform4fv(ProgramId program, const std::string& name, const float* values, int count) = 0;
    virtual void setUniform1i(ProgramId program, const std::string& name, int value) = 0;

    virtual BufferId createVertexBuffer(int floatCount, bool dynamic) = 0;
    virtual void uploadVertices(BufferId buffer, const float* data, int floatCount, int firstFloat = 0) = 0;
    virtual BufferId createIndexBuffer(int indexCount) = 0;
    virtual void uploadIndices(BufferId buffer, const uint16_t* data, int indexCount) = 0;
    virtual void deleteBuffer(BufferId buffer) = 0;
    virtual void bindVertexBuffer(BufferId buffer, int strideFloats, const std::vector<VertexAttribute>& layout) = 0;

    virtual TextureId createTexture(int width, int height) = 0;
    virtual void uploadTexture(TextureId texture, const uint8_t* rgbaPremultiplied) = 0;
    virtual void deleteTexture(TextureId texture) = 0;
    virtual void bindTexture(int unit, TextureId texture, bool repeat, bool linear) = 0;

    virtual void setBlend(BlendFactor source, BlendFactor destination) = 0;
    virtual void drawTriangles(BufferId indexBuffer, int firstIndex, int triangleCount) = 0;

    // The back buffer as the player sees it, top row first, RGBA.
    virtual bool readPixels(int& width, int& height, std::vector<uint8_t>& rgba) = 0;
};

// ---- storage -------------------------------------------------------------

// A stored value keeps its kind.
using StoredValue = std::variant<int32_t, double, bool, std::string>;

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual std::optional<StoredValue> get(const std::string& key) const = 0;
    virtual void set(const std::string& key, const StoredValue& value) = 0;
    virtual void remove(const std::string& key) = 0;
    virtual void clear() = 0;
    virtual const std::map<std::string, StoredValue>& entries() const = 0;
    // Writes the store to disk crash-safely; returns false when the write failed.
    virtual bool flush() = 0;
    // Keeps the stored copy as it was read under another name, once per store, and writes the entries as
    // they are now in its place; false when nothing was kept. A store without such a copy keeps nothing.
    virtual bool keepOriginal(const std::string& /*problem*/) { return false; }
};

class Storage {
public:
    virtual ~Storage() = default;
    // The store of that name, created empty when it does not exist; the object lives as long as the storage.
    virtual KeyValueStore& open(const std::string& name) = 0;
};

// ---- pictures ------------------------------------------------------------

// A picture's own bounds in its design units, origin at the registration point.
struct PictureBounds {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// A mark's place in its picture, in design units.
struct MarkPosition {
    double x = 0;
    double y = 0;
};

// One frame of a picture drawn at one scale.
struct PictureBitmap {
    int width = 0;  // pixels
    int height = 0;
    // Design units from the picture's origin to the top-left corner of the first pixel.
    double offsetX = 0;
    double offsetY = 0;
    std::vector<uint8_t> rgba;  // premultiplied, top row first
};

// The game's pictures by class name. Frames count from 0.
class PictureSource {
public:
    virtual ~PictureSource() = default;
    // None when the game has no picture of that name.
    virtual std::optional<PictureBounds> bounds(const std::string& name) const = 0;
    // 0 when the game has no picture of that name.
    virtual int frameCount(const std::string& name) const = 0;
    // The frame that holds the loop marker; none when the picture has none.
    virtual std::optional<int> loopFrame(const std::string& name) const = 0;
    // The marks of one frame by id ("point_nose"); marks are never drawn. Throws std::out_of_range for an
    // unknown picture or frame.
    virtual const std::map<std::string, MarkPosition>& marks(const std::string& name, int frame) const = 0;
    // One frame at scale 1 or 2. Throws std::out_of_range for an unknown picture or frame, std::invalid_argument
    // for another scale.
    virtual PictureBitmap bitmap(const std::string& name, int frame, int scale) const = 0;
    // A hint: the frames of these pictures are about to be asked for at this scale, in this order; a source may
    // get them ready meanwhile. dropAhead() ends the hint and frees what was not asked for.
    virtual void decodeAhead(const std::vector<std::string>& names, int scale) { (void)names, (void)scale; }
    virtual void dropAhead() {}
};

// ---- audio ---------------------------------------------------------------

using SoundId = uint32_t;
// A playing sound; 0 means no channel.
using SoundChannel = uint32_t;

// Sounds are decoded at their first play (a loop while the sound before it plays); one mixer plays all channels.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // True when no output could be opened: sounds still load, but play() gives no channel.
    virtual bool silent() const = 0;
    // Whether `sounds/<name>.ogg` exists in the asset folder; nothing is decoded.
    virtual bool hasSound(const std::string& name) const = 0;
    // Loads `sounds/<name>.ogg` of the asset folder once; none when it is missing or no Vorbis stream.
    virtual std::optional<SoundId> loadSound(const std::string& name) = 0;
    // 0 for an unknown sound.
    virtual double soundLengthMs(SoundId sound) const = 0;

    // Plays the sound once from `startMs` at `volume` (0 to 1); 0 when no channel is available.
    virtual SoundChannel play(SoundId sound, double startMs, double volume) = 0;
    // Plays `sound` once from `startMs`, then `loop` from its start without end, each join exact to the sample.
    // The channel reports the end of each sound it plays through and goes on; `sound` may be `loop` itself.
    virtual SoundChannel playThenLoop(SoundId sound, double startMs, double volume, SoundId loop) = 0;
    virtual void setVolume(SoundChannel channel, double volume) = 0;
    // Stops the channel at once; it reports no end, also none that it reached before.
    virtual void stop(SoundChannel channel) = 0;
    // Position in the sound in milliseconds, as far as the ends delivered so far tell: a channel whose end is not
    // delivered yet stands at the end of that sound. 0 for a channel that is over.
    virtual double positionMs(SoundChannel channel) const = 0;
    // How far the positions run ahead of what is heard right after the mixer moved them, in ms; 0 when the
    // output does not tell.
    virtual double outputLatencyMs() const = 0;
    // How long ago the mixer moved the positions to where positionMs last found them, in ms: the part of the
    // latency already heard. 0 when the output does not tell.
    virtual double positionAgeMs() const = 0;
    // The channel's loudest sample (after its volume) in the last mixed stretch, 0 to 1.
    virtual double leftPeak(SoundChannel channel) const = 0;
    virtual double rightPeak(SoundChannel channel) const = 0;
    // Called on the main thread between display frames when a channel has played to the end of a sound.
    virtual void setEndListener(std::function<void(SoundChannel)> listener) = 0;
};

// ---- platform services ---------------------------------------------------
//
// Their answers and events arrive between display frames, on the thread of the frame loop.

// GET requests to the web.
class WebClient {
public:
    virtual ~WebClient() = default;
    // The records service (scheme and host); empty when none is configured.
    virtual std::string recordsEndpoint() const = 0;
    // False when the request cannot be sent at all. Otherwise `answered` gets the body of a successful answer;
    // a request that fails on the way (no connection, timeout, error status, an answer past the size bound)
    // never answers.
    virtual bool get(const std::string& url, std::function<void(const std::string& body)> answered) = 0;
};

// The platform's game services: sign-in, leaderboards, achievements.
class GameServices {
public:
    struct Events {
        std::function<void()> signedIn;
        std::function<void()> scoreSubmitted;
    };
    virtual ~GameServices() = default;
    virtual bool isSupported() const = 0;
    // Once, before any other call.
    virtual void setUp(Events events) = 0;
    // Throws std::runtime_error when the sign-in cannot start.
    virtual void signIn() = 0;
    virtual bool isSignedIn() const = 0;
    // The signed-in player's display name.
    virtual std::string playerName() const = 0;
    virtual void submitScore(const std::string& leaderboardId, int32_t score) = 0;
    // False when the platform has no leaderboard screen of its own.
    virtual bool showLeaderboard(const std::string& leaderboardId) = 0;
    virtual void unlockAchievement(const std::string& achievementId) = 0;
};

// Rewarded videos of the advertising service.
class RewardedVideo {
public:
    struct Outcome {
        std::function<void()> granted;
        std::function<void()> declined;
        std::function<void()> unavailable;
    };
    virtual ~RewardedVideo() = default;
    virtual bool isReady(const std::string& placement) const = 0;
    // Exactly one of the outcome's callbacks runs later.
    virtual void play(const std::string& placement, Outcome outcome) = 0;
    // The player leaves the video being played before its end: it is declined.
    virtual void cancel() = 0;
    // What is left of the video being played; none when the service does not tell.
    virtual std::optional<double> remainingMs() const = 0;
};

// The prompt that asks the player to rate the app; it decides by itself when to appear.
class RatePrompt {
public:
    struct Setup {
        std::string storeId;
        std::string title, message, rateLabel, laterLabel, neverLabel;
        int minLaunches = 0, minEvents = 0, minDays = 0, coolDownDays = 0;
    };
    virtual ~RatePrompt() = default;
    virtual bool isSupported() const = 0;
    virtual void create(const Setup& setup) = 0;
    virtual void incrementEvent() = 0;
};

// ---- host ----------------------------------------------------------------

// What the platform delivers to the engine, one call after the other on one thread.
class HostListener {
public:
    virtual ~HostListener() = default;
    virtual void onStart() = 0;          // the host display is there
    virtual void onDisplayFrame() = 0;   // once per display frame
    virtual void onActivate() = 0;
    virtual void onDeactivate() = 0;
    virtual void onInput(const InputEvent& event) = 0;
    virtual void onContextCreated() = 0;
    virtual void onContextError(const std::string& text) = 0;
    virtual void onResize(int width, int height) = 0;  // new drawable size in device pixels
    virtual void onCloseRequest() = 0;   // the window was closed
    virtual void onExpose() = 0;         // the window lost its picture: draw it again, without a tick
};

enum class IdleMode { Normal, KeepAwake };

class Host {
public:
    virtual ~Host() = default;

    // Runs until quit() or the end of a headless run.
    virtual int run(HostListener& listener) = 0;
    virtual void quit() = 0;

    virtual double nowMs() const = 0;
    // The time from one presented display frame to the next, in ms; 0 when the host does not tell.
    virtual double frameIntervalMs() const = 0;
    virtual void screenSize(int& width, int& height) const = 0;
    virtual void setIdleMode(IdleMode mode) = 0;
    virtual std::string languageCode() const = 0;
    // Empty when the platform has no application descriptor.
    virtual std::string appVersion() const = 0;
    virtual void setHandCursor(bool hand) = 0;
    // Whether the hovering pointer is over a button that would take a click; a desktop shows a hand there.
    virtual void setPointerOverButton(bool over) = 0;

    // The splash title card on the host background colour (0xRRGGBB), with a loading bar.
    virtual void setBackgroundColor(uint32_t rgb) = 0;
    virtual void showSplash(bool shown) = 0;
    virtual void setLoadingProgress(double fraction) = 0;

    // Asks for a GPU context; onContextCreated or onContextError follows between frames.
    virtual void requestContext() = 0;
    virtual GpuDevice& gpu() = 0;

    // Timers fire between display frames on the same thread; ids are never 0.
    virtual int startTimer(double intervalMs, bool repeat, std::function<void()> callback) = 0;
    virtual void stopTimer(int id) = 0;

    virtual Storage& storage() = 0;
    virtual PictureSource& pictures() = 0;
    virtual AudioDevice& audio() = 0;
    // Where the application was loaded from (the executable's path).
    virtual std::string applicationPath() const = 0;
    // The text of an embedded data file, by file name.
    virtual std::string readDataFile(const std::string& name) const = 0;
    virtual bool openUrl(const std::string& url) = 0;

    virtual WebClient& web() = 0;
    virtual GameServices& gameServices() = 0;
    virtual RewardedVideo& rewardedVideo() = 0;
    virtual RatePrompt& ratePrompt() = 0;

    virtual bool debugEnabled() const = 0;
    virtual void debugOut(const std::string& line) = 0;
    // A start-up error that leaves the game on its title card: said on standard error in every build and
    // shown on the card; a headless run then ends with a non-zero code.
    virtual void fatalError(const std::string& line) = 0;
};

}  // namespace platform
