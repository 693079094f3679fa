#include "core/id_index.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

using namespace squadlens;

namespace {

TEST(PlainDecimal, OnlyTextsAsToStringWritesThem)
{
    const std::pair<const char *, std::optional<std::int32_t>> cases[] = {
        {"0", 0},          {"17", 17},         {"-5", -5},          {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN}, {"-0", std::nullopt}, {"007", std::nullopt}, {"+5", std::nullopt},
        {"", std::nullopt}, {"-", std::nullopt}, {"2147483648", std::nullopt}, {"12345678901", std::nullopt},
        {"1 ", std::nullopt}, {"1a", std::nullopt},
    };
    for (const auto &[text, value] : cases) {
        EXPECT_EQ(plainDecimal(text), value) << text;
        if (value) {
            EXPECT_EQ(std::to_string(*value), text);
        }
    }
}

} // namespace
