// What the game code shows once it has taken over, as lines of the boot log: one line per
// screen, window, dialog and toast it opens and closes, and the visible item range of each list
// on the current screen when that range changes. Polled once per frame.
#pragma once

#include <string>
#include <vector>

namespace kx::bootapp {

class GameUiJournal {
public:
    // Compares what the main UI manager shows now with the last poll and logs the changes.
    void Poll();

private:
    struct Shown {
        std::string kind;  // "screen", "window", "dialog", "toast"
        std::string name;  // the view's name
        bool operator==(const Shown&) const = default;
    };
    struct ListRange {
        const void* list;
        int first, last, count;
        bool operator==(const ListRange&) const = default;
    };

    std::vector<Shown> m_shown;
    std::vector<ListRange> m_ranges;
    std::vector<Shown> m_scratch;
    std::vector<ListRange> m_scratchRanges;
};

}  // namespace kx::bootapp
