#pragma once
// What the game's objects ask of the scene the game is played in. The gameplay scene implements all of it, its
// class-wide functions included; the objects include this instead of the scene, which includes them.

namespace engine {
class MDisplayObject;
class MDisplayObjectContainer;
}  // namespace engine

namespace gameObjects {

class PlayField {
public:
    enum class Layer { back, pinata, hand };

    virtual ~PlayField() = default;

    // ---- finding it

    // The running game's scene while it is the current scene (not under the shop or the menu), else null.
    static PlayField* shown();
    // The running game's scene, shown or not; null while no game runs.
    static PlayField* running();
    // The scene the object stands in when it is a play field, else null.
    static PlayField* around(const engine::MDisplayObject& object);

    // ---- the scene's own parts

    // Behind the pinata, the pinata's own, and the hand's over both; null when the scene's data has none.
    virtual engine::MDisplayObjectContainer* layer(Layer which) const = 0;
    // Over every layer.
    virtual void addOnTop(engine::MDisplayObject* object) = 0;
    virtual void removePinata() = 0;
    virtual void applySpasm() = 0;
    virtual void applyPoison() = 0;

    // ---- on the running game's scene, shown or not

    // At (x, y) in the hand layer; disposed when there is none.
    static void spawn(double x, double y, engine::MDisplayObject* object);
    // Shakes the screen at least this hard.
    static void tryas(double power);
    // The container's edges for the candy, or none while it is not in the hand layer.
    static void refreshBagsBounds();
    // One hit's pain; a full meter brings the spasm.
    static void applyPain();
};

}  // namespace gameObjects
