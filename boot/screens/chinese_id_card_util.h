// Checks resident identity numbers (15 or 18 characters, MOD 11-2 check character) and derives
// the holder's age and adulthood from the birth date they carry.
#pragma once

#include <chrono>
#include <string_view>

namespace Skarnel::UI {

class ChineseIDCardUtil {
public:
    // True for a valid 15- or 18-character number; every other length is invalid.
    static bool CheckIDCard(std::string_view idNumber);

    // Whole years from the birth date in id up to serverDate: one less before this year's
    // birthday (a 29 February birthday comes on 1 March in other years). Throws
    // kx::InvalidArgumentError when id carries no readable birth date.
    static int GetAge(std::string_view id, std::chrono::year_month_day serverDate);

    // A valid number whose holder is 18 or older; an invalid number is never adult.
    static bool IsAdult(std::string_view id, std::chrono::year_month_day serverDate);

private:
    static bool CheckIDCard18(std::string_view idNumber);
    static bool CheckIDCard15(std::string_view idNumber);
};

}  // namespace Skarnel::UI
