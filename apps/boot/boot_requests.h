// The boot's backend requests for kx-boot: a JSON POST per send over WebRequest, the answer's
// envelope read on a later frame. Codes: -102 connection, -103 HTTP status, -104 data
// processing, -100 an unreadable answer, the server's code (or -1) for a failure envelope.
#pragma once

#include <memory>
#include <vector>

#include "boot/screens/preload_screen_services.h"
#include "platform/web_request.h"

namespace kx::bootapp {

class BootRequests : public Skarnel::UI::IPreloadRequests {
public:
    static constexpr int kTimeoutSeconds = 15;

    int Send(const std::string& url, const std::string& body, std::function<void(int, const std::string&)> onSuccess,
             std::function<void(int, const Skarnel::UI::ScreenRequestError&)> onError, double timeoutSeconds) override;

private:
    int m_next = 0;
};

// The envelope's outcome: the result as JSON text, or the error.
struct EnvelopeOutcome {
    bool ok = false;
    std::string result;
    Skarnel::UI::ScreenRequestError error;
};
EnvelopeOutcome ReadEnvelope(const std::string& text);

}  // namespace kx::bootapp
