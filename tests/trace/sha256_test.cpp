// SHA-256 against the examples of FIPS 180-2 (and its additional vectors),
// whole and fed in pieces.
#include "sha256.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plumora::trace {
namespace {

// Hashes the message in a single Update, the reference way that the test in pieces is held against
// through the same digests.
std::string HashOf(const std::string& bytes) {
    TSha256 sha;
    sha.Update(bytes.data(), bytes.size());
    return HexOf(sha.Finish());
}

struct TVector {
    const char* Name;
    std::string Message;
    // Compared as text, so HexOf has to write lowercase digits.
    const char* Digest;
};

// The lengths sit around the padding's edges. Padding adds at least 9 bytes, a marker and an
// 8-byte length, to blocks of 64: 55 + 9 fills one block exactly, 56 + 9 spills into a second, and
// a message of 64 bytes leaves its padding a block of its own.
std::vector<TVector> Vectors() {
    return {
        {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc (one block)", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"448 bits (padding needs a second block)", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"896 bits",
         "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {"one million a", std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {"55 bytes (the length just fits)", std::string(55, 'a'),
         "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {"56 bytes (the length does not)", std::string(56, 'a'),
         "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {"64 bytes (one whole block)", std::string(64, 'a'),
         "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
    };
}

TEST(Sha256Test, HashesTheStandardsExamples) {
    for (const TVector& v : Vectors()) {
        SCOPED_TRACE(v.Name);
        EXPECT_EQ(HashOf(v.Message), v.Digest);
    }
}

TEST(Sha256Test, PiecesOfAnySizeGiveTheSameDigest) {
    for (const TVector& v : Vectors()) {
        SCOPED_TRACE(v.Name);
        // 63 and 65 make the pieces drift against the 64-byte blocks, so a partly filled block is
        // carried from one Update to the next; 1000 spans many blocks at once.
        for (const size_t piece : {size_t(1), size_t(3), size_t(63), size_t(64), size_t(65), size_t(1000)}) {
            SCOPED_TRACE(piece);
            TSha256 sha;
            // The last piece may be short: 112 bytes in pieces of 65 go in as 65 and 47. The empty
            // message gets no Update at all, only Finish.
            for (size_t at = 0; at < v.Message.size(); at += piece)
                sha.Update(v.Message.data() + at, std::min(piece, v.Message.size() - at));
            EXPECT_EQ(HexOf(sha.Finish()), v.Digest);
        }
    }
}

TEST(Sha256Test, StartsAfreshAfterADigest) {
    TSha256 sha;
    sha.Update("xyz", 3);
    // The digest is dropped; the call matters because it must clear the state, or the next digest
    // would cover "xyz" as well.
    sha.Finish();
    sha.Update("abc", 3);
    EXPECT_EQ(HexOf(sha.Finish()), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace plumora::trace
