/*
 * Runs kx-pack commands in process through RunPack, on real files in a temporary folder, and
 * checks exit codes, messages and the files left behind. Outputs are compared with direct calls to
 * the XXTEA and signature code, so the tests cover the file format as well as the round trip.
 */
#include "apps/pack/pack_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "apps/pack/pack_io.h"
#include "boot/xxtea.h"
#include "platform/code_signature.h"

namespace fs = std::filesystem;
using kx::pack::RunPack;

namespace {

// Each test gets its own folder, named after the process id and the test, so parallel runs do not
// collide. It is removed before use as well, in case an earlier run left one with the same name.
class PackTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("kx_pack_test_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string P(const std::string& name) const { return (dir / name).string(); }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(P(name), std::ios::binary) << text;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(P(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Both streams are emptied first, so out and err hold only the text of the latest run.
    int Run(kx::pack::Args args) {
        out.str({});
        err.str({});
        return RunPack(args, out, err);
    }

    fs::path dir;
    std::ostringstream out, err;
};

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace

TEST_F(PackTest, HelpAndUsage) {
    EXPECT_EQ(Run({"--help"}), 0);
    for (const char* cmd : {"kx-pack xxtea encrypt|decrypt", "kx-pack code --key", "kx-pack keygen"}) {
        EXPECT_NE(out.str().find(cmd), std::string::npos) << cmd;
    }
    // Each case must end in exit code 2 with a message and without creating "b". The first case is
    // an empty command line.
    struct Case { kx::pack::Args args; } cases[] = {
        {{}},
        {{"bogus"}},
        {{"xxtea", "encrypt", P("a"), P("b")}},                        // no key
        {{"xxtea", "scramble", "--key", "k", P("a"), P("b")}},
        {{"xxtea", "encrypt", "--key"}},
        {{"xxtea", "encrypt", "--key", "k", "--fast", P("a"), P("b")}},
        {{"code", "--key", "k", P("a"), P("b")}},                      // no signing key
        {{"keygen", P("only")}},
    };
    // The input file exists, so the code 2 comes from the arguments; a missing file would give 1.
    Write("a", "data");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(Run(c.args), 2);
        EXPECT_FALSE(err.str().empty());
        EXPECT_FALSE(fs::exists(P("b")));
    }
}

TEST_F(PackTest, XxteaRoundTripsFiles) {
    // The length 12 is passed because the text contains a zero byte, at which a plain C string
    // would end. With the 300 further characters the input is 312 bytes long.
    const std::string plain = std::string("binary\0data\xff", 12) + std::string(300, 'x');
    Write("plain", plain);
    for (bool base64 : {false, true}) {
        SCOPED_TRACE(base64 ? "base64" : "bytes");
        kx::pack::Args enc = {"xxtea", "encrypt", "--key", "secret key", P("plain"), P("cipher")};
        kx::pack::Args dec = {"xxtea", "decrypt", "--key", "secret key", P("cipher"), P("back")};
        // The switch goes before --key when encrypting and at the very end when decrypting, which
        // shows that its position does not matter.
        if (base64) {
            enc.insert(enc.begin() + 2, "--base64");
            dec.push_back("--base64");
        }
        ASSERT_EQ(Run(enc), 0) << err.str();
        const std::string cipher = Read("cipher");
        if (base64) {
            EXPECT_EQ(cipher, Security::XXTEA::EncryptToBase64String(plain, "secret key"));
        } else {
            EXPECT_EQ(Bytes(cipher), Security::XXTEA::Encrypt(plain, "secret key"));
        }
        ASSERT_EQ(Run(dec), 0) << err.str();
        EXPECT_EQ(Read("back"), plain);
    }
}

TEST_F(PackTest, FailedDecryptKeepsExistingOutput) {
    Write("plain", "hello");
    ASSERT_EQ(Run({"xxtea", "encrypt", "--key", "right", P("plain"), P("cipher")}), 0);
    // The output file already has content, so a failed run that touched it would be noticed.
    Write("back", "precious");
    EXPECT_EQ(Run({"xxtea", "decrypt", "--key", "wrong", P("cipher"), P("back")}), 1);
    EXPECT_NE(err.str().find("does not decrypt"), std::string::npos) << err.str();
    EXPECT_EQ(Read("back"), "precious");
    EXPECT_EQ(Run({"xxtea", "decrypt", "--key", "right", P("missing"), P("back")}), 1);
    EXPECT_NE(err.str().find("missing"), std::string::npos) << err.str();
    EXPECT_EQ(Read("back"), "precious");
    // The three entries are plain, cipher and back.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);  // no temp files left
}

TEST_F(PackTest, CodeIsEncryptedThenSigned) {
    ASSERT_EQ(Run({"keygen", P("sign.key"), P("sign.pub")}), 0) << err.str();
    // The private key file must be readable and writable by its owner and closed to everyone else.
    EXPECT_EQ(fs::status(P("sign.key")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // The private key already exists, so the command fails, and it must do so without leaving a
    // new public key that has no partner.
    EXPECT_EQ(Run({"keygen", P("sign.key"), P("other.pub")}), 1);  // never overwrites a key
    EXPECT_FALSE(fs::exists(P("other.pub")));

    // The literal is split because the E would otherwise be read as another hex digit of the \x7f
    // escape.
    const std::string image = "\x7f" "ELF pretend shared object";
    Write("lib.so", image);
    ASSERT_EQ(Run({"code", "--key", "code key", "--sign-key", P("sign.key"), P("lib.so"), P("lib.bytes")}), 0)
        << err.str();

    const std::string pub = Read("sign.pub");
    // The steps are undone in reverse: Open checks the signature and returns the ciphertext, which
    // is then decrypted to the original image.
    const auto payload = kx::CodeSignature::Open(Bytes(Read("lib.bytes")), pub);
    EXPECT_EQ(Security::XXTEA::Decrypt(payload, "code key"), Bytes(image));

    // A signing key that cannot be used is a failure with code 1, not wrong usage, and no output
    // file may appear.
    Write("bad.key", "not a key");
    EXPECT_EQ(Run({"code", "--key", "k", "--sign-key", P("bad.key"), P("lib.so"), P("x.bytes")}), 1);
    EXPECT_FALSE(fs::exists(P("x.bytes")));
}

TEST_F(PackTest, OutputThroughLinkKeepsTheLink) {
    Write("plain", "hello");
    Write("real.bin", "old");
    fs::create_symlink(P("real.bin"), P("link.bin"));
    ASSERT_EQ(Run({"xxtea", "encrypt", "--key", "k", P("plain"), P("link.bin")}), 0) << err.str();
    EXPECT_TRUE(fs::is_symlink(P("link.bin")));
    // Reading the real file shows that the new bytes went through the link and replaced "old".
    EXPECT_EQ(Bytes(Read("real.bin")), Security::XXTEA::Encrypt(std::string("hello"), "k"));
}
