// The trace's number formatting against the standard stream's own float insertion.
#include "formato.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>

// The trace's numbers must be byte for byte what the stream's default float insertion writes.
TEST(FormataNumero, MatchesTheStreamsDefaultFloatFormat) {
    auto igual_ao_stream = [](float v) {
        std::ostringstream s;
        s << v;
        char buf[64];
        const std::string nosso(buf, formato::formata_numero(buf, buf + sizeof buf, v));
        return nosso == s.str() ? ::testing::AssertionSuccess()
                                : ::testing::AssertionFailure() << nosso << " vs " << s.str();
    };
    // Every heading the trace can hold (k tenths, and minus zero) and every density (hundredths).
    for (int k = -900; k <= 900; k++)
        ASSERT_TRUE(igual_ao_stream(static_cast<float>(k) / 10.0f));
    ASSERT_TRUE(igual_ao_stream(-0.0f));
    for (std::uint32_t d = 0; d <= 150; d++)
        ASSERT_TRUE(igual_ao_stream(static_cast<float>(d) / 100.0f));
    // Hundredths up to and past the largest the shortcut takes, both signs.
    std::mt19937 rng(7);
    for (int i = 0; i < 200000; i++) {
        const int n = std::uniform_int_distribution<int>(-1200000, 1200000)(rng);
        ASSERT_TRUE(igual_ao_stream(static_cast<float>(n) / 100.0f)) << n;
    }
    for (int n : {999999, -999999, 1000000, -1000000, 1, -1, 10, 100, 99999, 100000})
        ASSERT_TRUE(igual_ao_stream(static_cast<float>(n) / 100.0f)) << n;
    // And any float at all: huge, tiny, subnormal, infinite.
    for (int i = 0; i < 200000; i++) {
        std::uint32_t bits = rng();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isnan(v)) continue; // the sign of a NaN's text is not something to pin down
        ASSERT_TRUE(igual_ao_stream(v)) << bits;
    }
    for (float v : {1e-45f, 3.4e38f, 1e6f, 999999.5f, 123456.7f, 1e-5f, 0.0001f,
                    std::numeric_limits<float>::infinity()})
        ASSERT_TRUE(igual_ao_stream(v)) << v;
}
