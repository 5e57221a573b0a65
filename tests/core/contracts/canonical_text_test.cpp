/*
 * Compares the fast text routines with slow or independent ones: the NFC quick check with the full
 * normaliser, block-wise escaping with a byte loop, and UTF-8 comparison with decoded UTF-16.
 * Later tests follow the same text upwards, into values that normalise when made, sets the writer
 * sorts, and the hasher that streams the written bytes. The slow helpers define what is right, so
 * they should stay simple and must not call the routines they check.
 */
#include "tests/core/contracts/sample_documents.h"

#include "core/contracts/canonical_hasher.h"
#include "core/contracts/canonical_text.h"
#include "platform/base/text.h"
#include "platform/base/utf8_strict.h"
#include "platform/crypto/sha256.h"
#include "platform/crypto/unicode_normalization.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ContractsTest;
using Pelloran::Platform::Crypto::Unicode::NfcQuickCheck;
using Pelloran::Platform::Crypto::Unicode::QuickCheckNfc;
using Fault = CanonicalText::TextFault;

namespace {

std::string Utf8(char32_t cp) {
    std::string text;
    Pelloran::Platform::Text::AppendUtf8Generalized(text, cp);
    return text;
}

// NFC through the quick check as the contracts use it.
std::string Normalized(std::string_view text) {
    // These helpers return a value, so they use EXPECT: the ASSERT macros return without a value
    // and do not compile in such a function.
    std::string out;
    EXPECT_EQ(CanonicalText::TryNormalize(text, out), Fault::None) << text;
    return out;
}

// NFC through the full normaliser alone.
std::string FullyNormalized(std::string_view text) {
    std::string out;
    EXPECT_TRUE(Pelloran::Platform::Crypto::Unicode::TryNormalizeNfcFully(text, out)) << text;
    return out;
}

using EscapeWriter = uint8_t* (*)(uint8_t*, std::string_view);

std::string Escaped(std::string_view text, EscapeWriter write = CanonicalText::WriteEscaped) {
    // The writer gets a bare pointer and no capacity, so the worst-case room has to exist
    // beforehand. The returned end pointer tells how much of it was used.
    std::vector<uint8_t> room(CanonicalText::EscapedRoom(text.size()));
    const uint8_t* end = write(room.data(), text);
    return std::string(reinterpret_cast<const char*>(room.data()), static_cast<size_t>(end - room.data()));
}

// The escape rule one byte at a time.
std::string EscapedSlowly(std::string_view text) {
    static const char* hex = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        // char may be signed. Without the cast a UTF-8 byte such as 0xC3 would be negative and be
        // taken for a control character.
        const auto b = static_cast<uint8_t>(c);
        switch (b) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\f': out += "\\f"; break;
        case '\r': out += "\\r"; break;
        default:
            if (b < 0x20) {
                out += "\\u00";
                out += hex[b >> 4];
                out += hex[b & 15];
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// Comparing two u16string values compares code units, which makes this the reference for the
// ordering tests. The decoder is strict, so it takes well-formed text only.
std::u16string Utf16(std::string_view text) {
    std::u16string units;
    Pelloran::Platform::Utf8Strict::DecodeError error;
    EXPECT_TRUE(Pelloran::Platform::Utf8Strict::DecodeUtf16(text, units, error)) << text;
    return units;
}

// Every other member holds a plain valid value, so a failure can be traced to the items passed in.
CanonicalValuePtr FixtureWithItems(CanonicalValuePtr items) {
    return O({{"SchemaVersion", I(1)},
              {"Id", S("fx")},
              {"Text", S("t")},
              {"OptionalText", N()},
              {"Items", std::move(items)},
              {"OrderedItems", Strings({})},
              {"Nested", O({{"Name", S("n")}, {"Value", I(1)}})}});
}

} // namespace

TEST(CanonicalText, QuickCheckPassesNormalisedTextOnly) {
    // Yes promises that the text is already in NFC, and Maybe means the full normaliser has to
    // decide. There is no definite no: U+212B is never NFC, yet it gives Maybe. Marks are in order
    // when their combining classes do not fall, as with U+0591 (220) before U+0592 (230).
    const std::pair<std::string, NfcQuickCheck> cases[] = {
        {"", NfcQuickCheck::Yes},
        {"plain ascii, long enough for whole words", NfcQuickCheck::Yes},
        {"\xE6\x98\x9F\xE6\xBD\xAE\xE5\xAE\x88\xE8\xAD\xB7", NfcQuickCheck::Yes}, // CJK
        {"\xC3\xA9\xC3\x85", NfcQuickCheck::Yes},                                 // precomposed Latin
        {"\xEA\xB0\x80\xED\x9E\xA3", NfcQuickCheck::Yes},                         // Hangul syllables
        {"\xF0\x9F\x98\x80", NfcQuickCheck::Yes},                                 // supplementary
        {"x\xD6\x91\xD6\x92", NfcQuickCheck::Yes},                                // marks in canonical order
        {"x\xD6\x92\xD6\x91", NfcQuickCheck::Maybe},                              // the same out of order
        {"e\xCC\x81", NfcQuickCheck::Maybe},                                      // U+0301 may compose
        {"q\xCC\x87\xCC\xA3", NfcQuickCheck::Maybe},                              // marks out of order
        {"\xE2\x84\xAB", NfcQuickCheck::Maybe},                                   // singleton
        {"\xEA\xB0\x80\xE1\x86\xA8", NfcQuickCheck::Maybe},                       // LV + T jamo
        {"\xE0\xA7\x87\xE0\xA6\xBE", NfcQuickCheck::Maybe},                       // Bengali vowel parts
        {"\xC3", NfcQuickCheck::IllFormed},
        {"\xED\xA0\x80", NfcQuickCheck::IllFormed}, // encoded surrogate
        // Ill-formed bytes after the point where the quick check gives up are still found.
        {"e\xCC\x81 and then \xC3", NfcQuickCheck::IllFormed},
        {"\xE0\x80\xAF", NfcQuickCheck::IllFormed}, // overlong
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(QuickCheckNfc(text), expected) << text;
}

TEST(CanonicalText, NormalFormsOfTheHardCasesAreUnchanged) {
    // The split literal keeps the letter e out of the hex escape before it, as \xAE followed
    // directly by e would be read as one longer escape. The entry with U+0000 states its length,
    // because the text would otherwise end at the NUL.
    const std::pair<std::string, std::string> cases[] = {
        {"e\xCC\x81", "\xC3\xA9"},
        {"\xEA\xB0\x80\xE1\x86\xA7", "\xEA\xB0\x80"}, // the full normaliser's own answer for LV + U+11A7
        {"\xE6\x98\x9F\xE6\xBD\xAE"
         "e\xCC\x81",
         "\xE6\x98\x9F\xE6\xBD\xAE\xC3\xA9"},
        {"\xE2\x84\xAB", "\xC3\x85"},                             // ANGSTROM SIGN
        {"\xEF\xA4\x80", "\xE8\xB1\x88"},                         // CJK compatibility ideograph
        {"\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8", "\xEA\xB0\x81"}, // L + V + T
        {"\xEA\xB0\x80\xE1\x86\xA8", "\xEA\xB0\x81"},             // LV + T
        {"q\xCC\x87\xCC\xA3", "q\xCC\xA3\xCC\x87"},               // canonical reordering
        {"\xCD\x84", "\xCC\x88\xCC\x81"},                         // excluded non-starter decomposition
        {"\xE0\xA5\x98", "\xE0\xA4\x95\xE0\xA4\xBC"},             // excluded Devanagari QA
        {"\xE0\xA7\x87\xE0\xA6\xBE", "\xE0\xA7\x8B"},             // Bengali O from its parts
        {std::string("a\0\xCC\x81", 4), std::string("a\0\xCC\x81", 4)},
        // A surrogate pair held as two encoded units composes like the character itself.
        {"\xED\xA0\xBD\xED\xB8\x80", "\xF0\x9F\x98\x80"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Normalized(text), expected) << text;
        // The pair held as two encoded units is not valid UTF-8, so the quick check calls it
        // ill-formed although TryNormalize accepts it. The direct comparison with the full
        // normaliser is left out for such text.
        if (QuickCheckNfc(text) != NfcQuickCheck::IllFormed) {
            EXPECT_EQ(FullyNormalized(text), expected) << text;
        }
    }
    std::string out;
    // A lone surrogate is reported by its kind, and other broken UTF-8 has a fault of its own.
    const std::pair<std::string, Fault> refused[] = {
        {"e\xCC\x81\xED\xB0\x80", Fault::UnpairedLowSurrogate},
        {"\xE6\x98\x9F\xED\xA0\xBD", Fault::UnpairedHighSurrogate},
        {"e\xCC\x81\xC3", Fault::IllFormedUtf8},
    };
    for (const auto& [text, fault] : refused) EXPECT_EQ(CanonicalText::TryNormalize(text, out), fault) << text;
}

// Wherever the quick check lets text through, the full normaliser leaves it as it is: each scalar
// value alone and after characters that start compositions (Latin, Hangul L and LV, Bengali).
TEST(CanonicalText, QuickCheckNeverPassesTextThatNormalisingChanges) {
    // The empty lead must stay first: from 0x20000 on the inner loop breaks at the first lead that
    // is not empty, so the character alone has been tested by then. The last lead, U+0323, is a
    // combining mark and tries the ordering of marks.
    const std::string leads[] = {"", "A", "\xE1\x84\x80", "\xEA\xB0\x80", "\xE0\xA7\x87", "\xCC\xA3"};
    size_t passed = 0;
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        // Surrogates are not scalar values and have no valid UTF-8 form.
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        const std::string alone = Utf8(cp);
        for (const auto& lead : leads) {
            // Beyond the planes with compositions only the character alone is worth a look.
            if (cp >= 0x20000 && !lead.empty()) break;
            const std::string text = lead + alone;
            // Maybe claims nothing about the text, so only Yes can be wrong here.
            if (QuickCheckNfc(text) != NfcQuickCheck::Yes) continue;
            ++passed;
            // ASSERT ends the test at the first mismatch instead of printing one for each of a
            // great many texts.
            ASSERT_EQ(FullyNormalized(text), text)
                << "U+" << std::hex << static_cast<uint32_t>(cp) << " after " << lead;
        }
    }
    // Guards against a quick check that hardly ever says Yes, which would leave the loop with
    // nothing to test. The upper planes give at most 983040 texts, so passing a million also takes
    // texts from the lower planes.
    EXPECT_GT(passed, 1000000u);
}

TEST(CanonicalText, EscapesAtEveryPositionOfABlock) {
    const std::string specials[] = {"\"", "\\", "\x01", "\n", "\x1f", std::string("\0", 1), "\t\x02\"", "\xC3\xA9"};
    // Lengths from 0 to 40 cover texts shorter than one eight-byte word as well as several blocks
    // with a remainder. The position runs up to length itself, so the special text also lands at
    // the very end.
    for (size_t length = 0; length <= 40; ++length) {
        for (size_t at = 0; at <= length; ++at) {
            for (const auto& special : specials) {
                std::string text(length, 'a');
                text.insert(at, special);
                const std::string expected = EscapedSlowly(text);
                ASSERT_EQ(Escaped(text), expected) << length << " " << at;
                // The eight-byte form is what builds without SSE2.
                ASSERT_EQ(Escaped(text, CanonicalText::WriteEscapedPortable), expected) << length << " " << at;
                // A text is plain when escaping adds nothing but the quotes. Of the specials only
                // \xC3\xA9 is plain, which shows that non-ASCII bytes alone do not call for
                // escaping.
                const bool plain = expected == "\"" + text + "\"";
                ASSERT_EQ(CanonicalText::NeedsEscaping(text), !plain) << length << " " << at;
                ASSERT_EQ(S(text)->NormalizedTextIsPlain(), plain) << length << " " << at;
            }
        }
    }
    // Escapes near the end of a long text, where the last block overlaps the one before it.
    std::string tail(33, 'z');
    // With 16-byte blocks the last one covers bytes 17 to 32, so the quote at 20 also lies in the
    // block from 16 to 31. It still has to come out escaped exactly once.
    tail[20] = '"';
    EXPECT_EQ(Escaped(tail), EscapedSlowly(tail));
    EXPECT_EQ(Escaped(tail, CanonicalText::WriteEscapedPortable), EscapedSlowly(tail));
}

TEST(CanonicalText, OrdersByUtf16CodeUnits) {
    // U+1F600 starts with the unit D83D, so it sorts before U+FF21 and U+E000 but after U+D7FF.
    // UTF-8 byte order would put it after all three, since F0 is the highest lead byte here.
    const std::vector<std::string> texts = {
        "",
        "a",
        "ab",
        std::string("a\0", 2),
        "\xEF\xBC\xA1",
        "\xF0\x9F\x98\x80",
        "\xEE\x80\x80",
        "\xED\x9F\xBF",
        "shared prefix longer than a word \xEF\xBC\xA1",
        "shared prefix longer than a word \xF0\x9F\x98\x80",
        "shared prefix longer than a word",
        "\xC3\xA9",
        "z",
    };
    // Each text meets every other in both directions and also itself, 169 pairs in all, so
    // equality and the reversed sign are checked too.
    for (const auto& a : texts) {
        for (const auto& b : texts) {
            const int expected = Utf16(a) < Utf16(b) ? -1 : (Utf16(b) < Utf16(a) ? 1 : 0);
            EXPECT_EQ(CanonicalText::CompareUtf16(a, b), expected) << a << " / " << b;
        }
    }
}

TEST(CanonicalUtf8Writer, SortsLargeStringSetsByUtf16CodeUnits) {
    // Texts that share long prefixes, differ only past the first eight bytes after them, or only
    // by a trailing U+0000, beside texts that UTF-8 byte order would put elsewhere.
    std::vector<std::string> texts;
    // Starting at 100 keeps all numbers three digits long. Forty rounds of four make 160 distinct
    // texts.
    for (int i = 0; i < 40; ++i) {
        const std::string n = std::to_string(100 + i);
        texts.push_back("id/" + n);
        texts.push_back("id/" + n + std::string("\0", 1));
        texts.push_back("id/" + n + "/same-eight/\xEF\xBC\xA1");
        texts.push_back("id/" + n + "/same-eight/\xF0\x9F\x98\x80");
    }
    std::vector<CanonicalValuePtr> items;
    // The items go in backwards, so the writer cannot pass by leaving the order as it was.
    for (auto it = texts.rbegin(); it != texts.rend(); ++it) items.push_back(S(*it));
    const auto written = WriteText("canonical_fixture_v1", FixtureWithItems(A(items)));
    // The expected order comes from sorting the decoded UTF-16 forms, without the comparison the
    // writer relies on.
    std::sort(texts.begin(), texts.end(),
              [](const std::string& a, const std::string& b) { return Utf16(a) < Utf16(b); });
    std::string expected = "\"Items\":[";
    for (size_t i = 0; i < texts.size(); ++i) expected += (i > 0 ? "," : "") + EscapedSlowly(texts[i]);
    EXPECT_NE(written.find(expected + "]"), std::string::npos) << written.substr(0, 400);

    // The reported index belongs to the sorted set, not to the input, where the duplicate comes
    // last at 160. Sorted, id/100 is at 0, its form with U+0000 at 1, the one ending in U+1F600 at
    // 2, and the two equal texts at 3 and 4.
    items.push_back(S("id/100/same-eight/\xEF\xBC\xA1"));
    EXPECT_EQ(WriteFailure("canonical_fixture_v1", FixtureWithItems(A(items))),
              "SortKeyCollision at $.Items[4]: Set-like array contains duplicate canonical sort keys.");
}

TEST(CanonicalValue, NormalisesItsTextWhenMade) {
    // The value keeps the text it was given and holds the NFC form beside it.
    const auto decomposed = S("e\xCC\x81");
    EXPECT_EQ(decomposed->StringValue(), std::optional<std::string>("e\xCC\x81"));
    EXPECT_EQ(decomposed->NormalizedText(), "\xC3\xA9");
    EXPECT_EQ(decomposed->NormalizationFault(), Fault::None);
    EXPECT_EQ(S("\xE6\x98\x9F")->NormalizedText(), "\xE6\x98\x9F");
    // Making a value from bad text does not throw; the fault is stored. NormalizedText is then
    // empty, as it is for an integer, so callers must look at NormalizationFault to recognise a
    // refusal.
    const auto refused = S("a\xED\xB0\x80");
    EXPECT_EQ(refused->NormalizationFault(), Fault::UnpairedLowSurrogate);
    EXPECT_EQ(refused->NormalizedText(), "");
    EXPECT_EQ(I(1)->NormalizedText(), "");
}

TEST(CanonicalHasher, StreamsTheSameBytesItWouldHash) {
    const auto registry = CanonicalContractRegistry::CreateDefault();
    const auto writer = std::make_shared<CanonicalUtf8Writer>(registry);
    const CanonicalHasher hasher(writer, registry);
    // Larger than one piece of the stream, and unchanged from before the stream existed.
    const auto document = LargeLoadout();
    const auto bytes = writer->Write(document);
    EXPECT_EQ(bytes.size(), 59275u);
    // This digest covers the written bytes alone. The hasher's digest below differs because its
    // prefix is hashed first.
    EXPECT_EQ(CanonicalHasher::ToLowerHex(Pelloran::Platform::Crypto::Sha256::Hash(bytes)),
              "4d80239dc7a2401259d6966562024f416734ce8893f1d494bb856593e8a9081b");
    EXPECT_EQ(hasher.Hash(document), "7ae84e4a7fe1d3801ec007f5af7bbadffa6457b4db0b1887ce3a3d9442af4a2f");
    // Hashing the finished bytes has to match hashing the document, so where the stream is cut
    // into pieces must not influence the digest.
    EXPECT_EQ(hasher.HashCanonicalBytes("battle_loadout_snapshot", 1, bytes), hasher.Hash(document));

    // A writer that only knows Write still hashes through the default stream.
    struct WholeWriter final : ICanonicalWriter {
        std::shared_ptr<const CanonicalUtf8Writer> inner;
        std::vector<uint8_t> Write(const CanonicalDocument& d) const override { return inner->Write(d); }
        CanonicalWriteResult TryWrite(const CanonicalDocument& d) const override { return inner->TryWrite(d); }
    };
    auto whole = std::make_shared<WholeWriter>();
    // inner has to be set before the hasher uses the writer, since both overrides dereference it.
    whole->inner = writer;
    EXPECT_EQ(CanonicalHasher(whole, registry).Hash(document), hasher.Hash(document));
    // The same kind of loadout with sound text is accepted, so the failure that follows comes from
    // the bad node id.
    EXPECT_EQ(FailureOf([&] { hasher.Hash(CanonicalDocument("battle_loadout_snapshot", 1, FiveUnitLoadout())); }),
              "no failure");
    // The bad byte sits in the fifth unit, index 4, after four sound ones, so it must still be
    // reported when earlier parts have been written. The path stops at the array and does not name
    // the element.
    EXPECT_EQ(FailureOf([&] {
                  hasher.Hash(CanonicalDocument("battle_loadout_snapshot", 1,
                                                Loadout({LoadoutUnit(1), LoadoutUnit(2), LoadoutUnit(3), LoadoutUnit(4),
                                                         LoadoutUnit(5, Strings({"n", "\xC3"}))})));
              }),
              "InvalidUnicodeScalar at $.Units[4].UnlockedConstellationNodeIds: String is not well-formed UTF-8.");
}
