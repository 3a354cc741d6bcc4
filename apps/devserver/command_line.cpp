/*
 * Turns the server's arguments into a CommandLine and holds its help text. Parse walks the
 * arguments once, splits off an inline value, and passes numeric values to a helper that checks
 * the whole text and its range. Bad input of any kind leaves as InvalidArgumentError with a
 * message that names the option or argument, so a caller gets either a complete result or an
 * exception.
 */
#include "apps/devserver/command_line.h"

#include <charconv>
#include <cmath>

#include "platform/errors.h"

namespace kx::devserver {
namespace {

// from_chars takes no leading blanks and no plus sign, and it stops at the first character that
// does not fit. Comparing end with the end of the text therefore rejects "80x", where parsing
// stops at the x. "70000" is read in full but fails the range check, and a number too large for
// int sets error. Port 0 passes, since it asks for a free port.
int ParsePort(const std::string& text) {
    int port = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535)
        throw InvalidArgumentError("--port: expected a port number from 0 to 65535, got \"" + text + "\"");
    return port;
}

// stod accepts more than plain decimals: "1e3" gives 1000 and is allowed, while "inf" and "nan"
// are read without an exception and need the isfinite test. In "5s" only one of two characters is
// used, so the length comparison rejects it. Zero is refused as well, unlike in ParseWindow.
double ParseSeconds(const std::string& text) {
    size_t used = 0;
    double seconds = -1;
    try {
        seconds = std::stod(text, &used);
    } catch (const std::exception&) {
        // stod throws on empty or non-numeric text and on values out of range, such as "1e999".
        // Setting used to 0 sends these cases to the check below, so the user sees the message
        // with the option's name and not the library's.
        used = 0;
    }
    if (used == 0 || used != text.size() || !std::isfinite(seconds) || seconds <= 0)
        throw InvalidArgumentError("--run-seconds: expected a positive number of seconds, got \"" + text + "\"");
    return seconds;
}

// Whole seconds only: "1.5" stops at the point and is refused. 0 has to stay valid because it
// switches the time check off, and there is no upper limit other than that of int.
int ParseWindow(const std::string& text) {
    int seconds = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size() || seconds < 0)
        throw InvalidArgumentError("--ts-window: expected a whole number of seconds, 0 or more, got \"" + text + "\"");
    return seconds;
}

}  // namespace

// Options may come in any order, and a repeated one overwrites the earlier value. Options not
// given keep the values a new CommandLine starts with. There are no positional arguments: a bare
// word that is not the value of an option ends in the unknown-argument error.
CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Splits at the first '=' only, so "--content=a=b" gives the name "--content" and the
        // value "a=b". The value is copied before name is cut, as the cut would lose it. Only
        // names starting with "--" are split. "--port=" yields a present but empty value, which
        // ParsePort rejects, while "--scenario=" is accepted as empty text.
        if (size_t equals = name.find('='); name.starts_with("--") && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        // Parsing goes on after help, so a wrong argument later in the list still throws.
        if (name == "--help" || name == "-h") {
            line.help = true;
            continue;
        }
        // Gives the inline value if there is one, otherwise takes the following argument and moves
        // i past it, so that the loop does not read it as an option. Each branch must call it
        // exactly once: a second call would swallow another argument. The following argument is
        // taken whatever it looks like: "--record --port 80" records to a file named "--port", and
        // then "80" is reported as unknown.
        auto next = [&]() -> std::string {
            if (value) return *value;
            if (i + 1 >= args.size()) throw InvalidArgumentError(name + ": missing value");
            return args[++i];
        };
        if (name == "--port") {
            line.port = ParsePort(next());
        } else if (name == "--scenario") {
            line.scenario = next();
        } else if (name == "--content") {
            line.content = next();
        } else if (name == "--settings") {
            line.settings = next();
        } else if (name == "--record") {
            line.record = next();
        } else if (name == "--run-seconds") {
            line.runSeconds = ParseSeconds(next());
        } else if (name == "--ts-window") {
            line.tsWindowSeconds = ParseWindow(next());
        } else {
            // Quotes args[i] and not name, which may have lost its "=value" part. next() has not
            // run on this path, so i still points at the offending argument.
            throw InvalidArgumentError("unknown argument \"" + args[i] + "\"");
        }
    }
    return line;
}

// This text restates rules that live in code: the option names and ranges of Parse, the signed
// text of ExpectedSignature, the body forms of DecryptBody and the encoding of EncodeAnswer.
// Nothing links them, so a change to one of those needs a matching edit here.
std::string CommandLine::Usage() {
    // A raw string: quotes, backslashes and line breaks are printed exactly as they stand, so the
    // "\n" in the signature and notice examples appears as two characters. The text starts right
    // after the opening parenthesis to avoid a blank first line. A closing parenthesis directly
    // followed by a double quote would end the literal early, so new text must not contain that
    // pair.
    return R"(kx-devserver: local backend and content server for the demo and the tests.

Usage: kx-devserver [--port N] [--scenario FILE] [--content DIR] [--settings FILE]
                    [--record FILE] [--run-seconds N] [--ts-window N]

It listens on 127.0.0.1 only and prints "listening on 127.0.0.1:PORT" and then
"stop token: TOKEN" on standard output; the log of exchanges goes to standard error.
It stops on SIGINT or SIGTERM, on POST /__stop carrying the header
"X-Stop-Token: TOKEN" (else 403), or when its run time is up. Requests whose Host is
not 127.0.0.1:PORT or localhost:PORT are refused (403); header blocks above 32 KB
(431) and bodies above 16 MB, sized or chunked (413), too. A connection idle for
5 seconds is closed.

  --port N          port to listen on; 0 or absent: a free port
  --scenario FILE   the scenario (below); absent: every backend request gets 404
  --content DIR     folder served by GET under the scenario's content prefix
  --settings FILE   keys shared with the client, in the app settings' JSON form:
                    "requestSignKey" (HMAC key of the "sig" header; absent: signatures
                    are not checked), "requestAesKey" (16 characters; bodies sent as
                    Base64(IV || AES-128-CBC)), "defaultAesKey" and "defaultAesIV"
                    (16 characters each; fallback bodies Base64(AES-128-CBC) under a
                    fixed key and IV). Key values are never printed.
  --record FILE     write every exchange as one JSON line (method, path, headers,
                    body decrypted, encrypted, opType, signature, status, answer,
                    encoded, note); "sig" and the fields verifyName, verifyID and
                    emailAddr, at any depth of body and answer, are written as "***"
  --run-seconds N   stop by itself after N seconds
  --ts-window N     refuse signed requests whose "ts" header is more than N seconds
                    away from the server's clock (401, logged); default 300, 0: off
  --help            this text

Backend: POST /plexoFB/option.do must carry the content type "application/json" (else
415). With a sign key the headers sid, sig, os, ot, ts, pn, ver and dcid must be present
and sig must be the lowercase hex HMAC-SHA256 of
  sid \n os \n ot \n ts \n pn \n ver \n dcid \n hex SHA-256 of the body bytes
(else 401, logged). With the header encry = "true" the body is decrypted first (else
400). The answer is picked by the body's "opType".

Plain endpoints: POST to a path of the scenario's "plain" section (the WeChat login
URL, the prepay paths /plexoAppZarnoth/winXinPay.do and /plexoFB/winXinPay.do, the
confirmation paths /gameManagerSkarn/pay.do and /pay.do, or any other) is answered
by path, with no signature check and no encryption; the body must be JSON
("application/json", else 415). Each exchange is recorded with signature "plain".

Scenario file (JSON, every key optional; unknown keys are an error):
{
  "backend": {
    "APP_INFO": {"kind": "success", "result": {"c_latest_ver": "1.0.0"}},
    "USER_FEEDBACK": [{"kind": "text", "status": 503, "body": "busy"},
                      {"kind": "success", "result": "ok"}],
    "ANTI_INDULGENCE": {"kind": "fail", "code": 1001, "error": "verify failed"},
    "*": {"kind": "drop"}
  },
  "plain": {
    "/wx/login": {"kind": "success", "result": {"openid": "oDemo0001", "errcode": 0}},
    "/plexoFB/winXinPay.do": {"kind": "success", "result": {"STATE": "SUCCESS",
                              "out_trade_no": "T-1", "prepay_id": "wx-prepay-1"}},
    "/pay.do": [{"kind": "text", "status": 500, "body": "busy"},
                {"kind": "success", "result": {"status": 0}}]
  },
  "content": {
    "prefix": "/content",
    "faults": {
      "/content/catalog_1.hash": {"status": 404},
      "/content/bundles/*": {"throttle": 65536},
      "/content/bundles/big.bundle": {"truncate": 1000, "times": 1}
    }
  },
  "notice": {"path": "/SkarnFile/stop/MaintenanceNotice.csv",
             "text": "end,notice,url\n4102444800,Back soon,\n"}
}

backend: answers by opType; "*" answers every other opType. A value is one answer or a
list: the n-th request of that opType gets the n-th answer, the last one repeats.
An answer:
  "kind"      "success" (default): {"result": result, "response", "desc"}
              "fail": {"result": {"STATE", "code", "Error", "param", "sign"}}
              "text": the "body" text exactly as written (non-JSON, null, ...)
              "drop": the connection closes without any reply
  "result"    success: any JSON value
  "state"     fail: STATE text, default "fail"; "" leaves STATE out
  "code", "error", "param", "sign"   fail: the failure's fields (0, "", 0, "")
  "response", "desc"   success and fail: envelope texts, left out when absent
  "body"      text: the answer text
  "status"    HTTP status, default 200 (500 or 503 with any kind)
  "delay"     seconds to wait before answering (up to 3600)
  "encoded"   true: Base64 of gzip of the answer ("H4sIA..."); false: plain.
              Default: encoded when the request was encrypted (text: plain)
  "prefix"    text put before the answer on the wire, after encoding

plain: answers by request path, in the same form and with the same sequences as
backend (success is the envelope {"result", "response", "desc"}; fail, text with any
"status", "delay" and "drop" too); a plain answer is never encoded unless "encoded"
says so. A path without answers gets 404.

content: files of --content under "prefix" (default "/content"): GET prefix/a/b.bin
serves DIR/a/b.bin. "faults" by request path (a key ending in "*" matches every
path that starts with the rest; an exact key wins, then the longest):
  "status"    answer with this HTTP status and no file (404, 500, ...)
  "drop"      true: close the connection without a reply (refused or dropped)
  "delay"     seconds to wait before answering
  "throttle"  bytes per second, sent in pieces 20 times a second
  "truncate"  send only this many bytes of the announced length, then close
  "corrupt"   true: one byte in the middle of what is sent is flipped
  "times"     the fault applies to the first N requests of each path, then the
              file is served normally (a retry succeeds)
Faults apply to the notice path too.

notice: served by GET at "path" (default /SkarnFile/stop/MaintenanceNotice.csv) from
"text" or from "file" (relative to the scenario file's folder); absent: 404.
)";
}

}  // namespace kx::devserver
