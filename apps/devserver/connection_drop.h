// Ends the connection of a request being handled without any reply, the way a server that
// goes away or refuses looks to the client. The server closes the socket afterwards as usual.
#pragma once

namespace httplib {
struct Request;
}

namespace kx::devserver {

// Returns false when the request's socket could not be found.
bool DropConnection(const httplib::Request& request);

}  // namespace kx::devserver
