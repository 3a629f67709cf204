#pragma once
// One rhythm of the dance: a wave form over a cycle of some beats, scaled by its own and the global strength.

class DanceRythm {
public:
    using Shape = double (*)(double phase);

    // ---- shared by every rhythm

    // ---- class-wide state: one value, so that a reset starts it afresh
    struct State {
        // Overall strength of all dance movement.
        double globalPow = 0;
        // Speed factor of all rhythms.
        double globalTempo = 1;
    };
    static State classState;

    // ---- the rhythm

    // Beats per cycle.
    double divider = 1;
    double pow = 1;
    Shape shape = none;
    // Position in the cycle and the output, both as last evaluated.
    double phase = 0;
    double move = 0;

    DanceRythm(double divider, double pow, Shape shape) : divider(divider), pow(pow), shape(shape) {}

    // Evaluates the rhythm at beat position b; a negative b gives a phase in (-1, 0].
    void update(double b);

    // ---- wave forms over one cycle

    static double cos(double p);
    static double sineJump(double p);
    static double absSin(double p);
    static double absSin4(double p);
    static double absSin2(double p);
    static double absSin2s(double p);
    static double none(double p);
    static double discret(double p);
};

inline DanceRythm::State DanceRythm::classState;
