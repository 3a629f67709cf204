#pragma once
// A short notice that rises, fades in and fades out by itself.

#include <string>

#include "engine/MTextField.h"
#include "platform/DesignSize.h"

namespace engine {

class FlyText : public MTextField {
public:
    // Shows the library object named `type` with the text at (X, Y), kept inside the screen; it lives
    // six ticks per character plus lengthAdd, then fades out and removes itself. Null when the object is
    // not a FlyText (it is disposed again). Throws what Lib::loadObject throws for an unknown name.
    static FlyText* flyText(const std::string& text, double X = platform::DESIGN_WIDTH / 2.0,
                            double Y = platform::DESIGN_HEIGHT / 2.0, const std::string& type = "flyText",
                            double lengthAdd = 0);

    void newPreConstruction() override;
    void update() override;

private:
    static constexpr double FADE_IN = 0.2;
    static constexpr double FADE_OUT = 0.05;
    static constexpr double TICKS_PER_CHARACTER = 6;
    static constexpr double EDGE = 5;

    double ticksLeft_ = 0;
};

}  // namespace engine
