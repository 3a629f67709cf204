#pragma once
// What the game's page and the C++ side say to each other beyond SDL: the page's size, hiding the
// "click to play" card, muting the page's audio while the tab is hidden, and the test hook that reads the
// game's state.

#include <functional>
#include <string>

namespace platform::WebPage {

// The page's inner size in CSS pixels.
void innerSize(int& width, int& height);
// The page's language ("en" when it tells none that reads).
std::string languageCode();
// Suspends or resumes the page's audio output.
void setAudioRunning(bool running);
// Tells the page a frame of the game is on the canvas and how long the frame's work took; the page's hook
// counts the frames and keeps the recent times.
void framePresented(double workMs);
bool openUrl(const std::string& url);
// The game has ended (the player left it): the page offers to start it again.
void gameEnded();

// Calls `changed(hidden)` at once when the tab is hidden or shown again, and `gone()` when the page goes away
// (a closed tab, a reload, another address): the calls run before the page ends, where an event queued for
// the next frame would never be seen. A page that comes back from the browser's page cache loads anew.
void onPageEvents(std::function<void(bool hidden)> changed, std::function<void()> gone);

// The state dump the page's hook `Module.pinataState()` returns (the app sets it; none gives "{}").
void setStateSource(std::function<std::string()> source);

}  // namespace platform::WebPage
