#include "boot/screens/chinese_id_card_util.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/errors.h"

namespace Skarnel::UI {
namespace {

using namespace std::chrono;

TEST(ChineseIDCardUtil, CheckIDCard) {
    struct Case { const char* id; bool valid; const char* why; } cases[] = {
        {"11010519491231002X", true, "upper-case X check"},
        {"11010519491231002x", true, "lower-case x check"},
        {"440304200701010018", true, "digit check"},
        {"110105200002290013", true, "29 February of a leap year"},
        {"110105200802290011", true, "29 February 2008"},
        {"440304200701010019", false, "wrong check digit"},
        {"11010519491231002Y", false, "check character not a digit or x"},
        {"11010519491231002", false, "17 characters"},
        {"11010519491231002X1", false, "19 characters"},
        {"", false, "empty"},
        {"1", false, "one character"},
        {"1101051949123", false, "13 characters"},
        {"11010519491231", false, "14 characters"},
        {"1101054912310", false, "13 characters"},
        {"1101054912310020", false, "16 characters"},
        {"01010519491231002X", false, "leading zero"},
        {"10010519491231002X", false, "region 10"},
        {"99010519491231002X", false, "region 99"},
        {"110105200702300012", false, "30 February"},
        {"110105200713010016", false, "month 13"},
        {"110105200700010012", false, "month 00"},
        {"110105200701000012", false, "day 00"},
        {"110105199902290018", false, "29 February 1999"},
        {"11010519491x31002X", false, "x inside the number"},
        {"110105 9491231002X", false, "space inside the number"},
        {"110105491231002", true, "15 characters"},
        {"110105000229002", false, "15 characters, 29 February 1900"},
        {"110105491301002", false, "15 characters, month 13"},
        {"010105491231002", false, "15 characters, leading zero"},
        {"100105491231002", false, "15 characters, region 10"},
        {"11010549123100X", false, "15 characters with x"},
        {"\xe4\xb8\x80\xe4\xba\x8c\xe4\xb8\x89\xe5\x9b\x9b\xe4\xba\x94\xe5\x85\xad", false, "six ideographs, 18 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + ": " + c.why);
        EXPECT_EQ(ChineseIDCardUtil::CheckIDCard(c.id), c.valid);
    }
    // Every other length, cut from or padded after a valid number.
    const std::string valid = "11010519491231002X";
    for (size_t n = 0; n <= 24; ++n) {
        if (n == 15 || n == 18) continue;
        const std::string id = n <= valid.size() ? valid.substr(0, n) : valid + std::string(n - valid.size(), '0');
        EXPECT_FALSE(ChineseIDCardUtil::CheckIDCard(id)) << id;
    }
}

TEST(ChineseIDCardUtil, AgeCountsWholeYearsUpToTheBirthday) {
    struct Case { const char* id; year_month_day today; int age; bool adult; } cases[] = {
        {"110101200712151231", 2025y / January / 10, 17, false},
        {"110101200712151231", 2025y / December / 14, 17, false},
        {"110101200712151231", 2025y / December / 15, 18, true},
        {"110101200712151231", 2026y / January / 1, 18, true},
        {"440304200701010018", 2025y / January / 1, 18, true},
        {"440304200701010018", 2024y / December / 31, 17, false},
        {"110105200002290013", 2018y / February / 28, 17, false},
        {"110105200002290013", 2018y / March / 1, 18, true},
        {"110105200002290013", 2020y / February / 29, 20, true},
        {"110105491231002", 1967y / December / 31, 18, true},
        {"110105491231002", 1967y / December / 30, 17, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " on " + std::to_string(static_cast<int>(c.today.year())) + "-" +
                     std::to_string(static_cast<unsigned>(c.today.month())) + "-" +
                     std::to_string(static_cast<unsigned>(c.today.day())));
        EXPECT_EQ(ChineseIDCardUtil::GetAge(c.id, c.today), c.age);
        EXPECT_EQ(ChineseIDCardUtil::IsAdult(c.id, c.today), c.adult);
    }
}

TEST(ChineseIDCardUtil, InvalidNumbersAreNeverAdult) {
    const char* invalid[] = {"", "123", "440304200701010019", "99010519491231002X", "110105200702300012",
                             "110105200713010016", "11010519491231002"};
    for (const char* id : invalid) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(ChineseIDCardUtil::IsAdult(id, 2060y / January / 1));
    }
}

TEST(ChineseIDCardUtil, GetAgeWithoutABirthDateIsAnArgumentError) {
    for (const char* id : {"", "11010519491231002", "110105200713010016", "1101051999ab01001X"}) {
        SCOPED_TRACE(id);
        EXPECT_THROW(ChineseIDCardUtil::GetAge(id, 2025y / January / 1), kx::InvalidArgumentError);
    }
}

}  // namespace
}  // namespace Skarnel::UI
