// The terminal output of kx-boot: log lines on stderr and the download progress bar on
// stdout. On a terminal the bar is redrawn in place and its line ends before the next log
// line; elsewhere it is printed as whole lines, one per tenth of the download.
#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

#include "platform/log.h"

namespace kx::bootapp {

class BootConsole : public LogSink {
public:
    BootConsole(std::FILE* out, std::FILE* err, bool redraw) : m_out(out), m_err(err), m_redraw(redraw) {}

    void Progress(uint64_t downloaded, uint64_t total);
    void Write(const LogEntry& entry) override;
    // Ends a bar line that is still open.
    void EndLine();

private:
    void EndLineLocked();
    std::mutex m_mutex;
    std::FILE* m_out;
    std::FILE* m_err;
    bool m_redraw;
    bool m_lineOpen = false;
    std::string m_lastBar;
    uint64_t m_total = 0;
    uint64_t m_downloaded = 0;
    int m_tenths = -1;  // the last tenth printed as a whole line
};

}  // namespace kx::bootapp
