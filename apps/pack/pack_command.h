// The commands of kx-pack. Each takes the words after its name, writes its report to out and its
// errors to err, and returns the exit code: 0 done, 1 failed, 2 wrong usage.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kx::pack {

using Args = std::vector<std::string>;

int RunPack(const Args& args, std::ostream& out, std::ostream& err);  // args after the program name

int RunXxtea(const Args& args, std::ostream& out, std::ostream& err);
int RunCode(const Args& args, std::ostream& out, std::ostream& err);
int RunKeygen(const Args& args, std::ostream& out, std::ostream& err);
int RunContent(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace kx::pack
