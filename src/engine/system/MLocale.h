#pragma once
// The text table: one block of texts per language, one block chosen at start for the whole run.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {
class Host;
}

namespace engine::system {

class MLocale {
public:
    // The key a block gets when one of its values is "!!": such a block can never be chosen.
    static inline const std::string DISABLED_KEY = "D#I#S#A#B#L#E#D";

    struct Block {
        std::string key;
        bool disabled = false;
        std::unordered_map<std::string, std::string> texts;
    };

    // Every block of the text, in file order. Never throws; bytes that fit no rule are ignored.
    static std::vector<Block> parse(std::string_view source);

    // Parses the table and chooses the block for the rest of the run. Throws std::runtime_error
    // on a second call and when the chosen block would be a missing or disabled "default".
    static void init(platform::Host& host, const std::string& source);

    // The chosen block's text, or the id itself when the block has no text for it or the text is empty.
    static std::string g(const std::string& id);
    // The same without a copy, good while the table and the id live.
    static const std::string& text(const std::string& id);
    // Whether the chosen block has the key, also with an empty text.
    static bool haveId(const std::string& id);

    // Cuts white space, double quotes and "|" off both ends.
    static std::string trim(std::string_view text);

    // Stores the player's choice; it takes effect the next time the application starts.
    static void setLanguage(const std::string& key);

    // The text with its first "%" replaced by the value.
    static std::string fill(const std::string& text, const std::string& value);

    static const std::vector<std::string>& languages() { return languages_; }
    static const std::string& chosenLanguage() { return chosenLanguage_; }

private:
    static std::string wantedLanguage(const platform::Host& host);

public:
    // ---- class-wide state: one value, put back to its defaults by resetState(); the static names refer into it
    struct State {
        bool inited_ = false;
        std::vector<Block> blocks_;
        std::vector<std::string> languages_;
        std::string chosenLanguage_;
        const Block* chosen_ = nullptr;
    };
    static State classState;
    static void resetState() { classState = State{}; }

private:
    static inline bool& inited_ = classState.inited_;
    static inline std::vector<Block>& blocks_ = classState.blocks_;
    static inline std::vector<std::string>& languages_ = classState.languages_;
    static inline std::string& chosenLanguage_ = classState.chosenLanguage_;
    static inline const Block*& chosen_ = classState.chosen_;
};

inline MLocale::State MLocale::classState;

}  // namespace engine::system
