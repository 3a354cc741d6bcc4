#include "boot/screens/chinese_id_card_util.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/errors.h"

namespace Skarnel::UI {
namespace {

constexpr std::array<std::string_view, 35> kRegions = {
    "11", "12", "13", "14", "15", "21", "22", "23", "31", "32", "33", "34", "35", "36", "37", "41", "42", "43",
    "44", "45", "46", "50", "51", "52", "53", "54", "61", "62", "63", "64", "65", "71", "81", "82", "91"};

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// n digits (n >= 1) whose first is not 0.
bool DigitsWithoutLeadingZero(std::string_view text) { return !text.empty() && text[0] != '0' && AllDigits(text); }

bool ValidRegion(std::string_view id) { return std::find(kRegions.begin(), kRegions.end(), id.substr(0, 2)) != kRegions.end(); }

int Number(std::string_view digits) {
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

std::optional<std::chrono::year_month_day> MakeDate(std::string_view y, std::string_view m, std::string_view d,
                                                    int yearBase) {
    if (!AllDigits(y) || !AllDigits(m) || !AllDigits(d)) return std::nullopt;
    std::chrono::year_month_day date{std::chrono::year(yearBase + Number(y)),
                                     std::chrono::month(static_cast<unsigned>(Number(m))),
                                     std::chrono::day(static_cast<unsigned>(Number(d)))};
    if (!date.ok() || date.year() < std::chrono::year(1)) return std::nullopt;
    return date;
}

// The birth date of a 15- or 18-character number (19yy for the 15-character form).
std::optional<std::chrono::year_month_day> BirthDate(std::string_view id) {
    if (id.size() == 18) return MakeDate(id.substr(6, 4), id.substr(10, 2), id.substr(12, 2), 0);
    if (id.size() == 15) return MakeDate(id.substr(6, 2), id.substr(8, 2), id.substr(10, 2), 1900);
    return std::nullopt;
}

char CheckCharacter(std::string_view first17) {
    constexpr int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (size_t i = 0; i < 17; ++i) sum += (first17[i] - '0') * kWeights[i];
    return "10x98765432"[sum % 11];
}

}  // namespace

bool ChineseIDCardUtil::CheckIDCard(std::string_view idNumber) {
    if (idNumber.size() == 18) return CheckIDCard18(idNumber);
    if (idNumber.size() == 15) return CheckIDCard15(idNumber);
    return false;
}

bool ChineseIDCardUtil::CheckIDCard18(std::string_view idNumber) {
    std::string_view first17 = idNumber.substr(0, 17);
    if (!DigitsWithoutLeadingZero(first17)) return false;
    char last = idNumber[17];
    if (!AllDigits(std::string_view(&last, 1)) && last != 'x' && last != 'X') return false;
    if (!ValidRegion(idNumber) || !BirthDate(idNumber)) return false;
    char lowered = last == 'X' ? 'x' : last;
    return lowered == CheckCharacter(first17);
}

bool ChineseIDCardUtil::CheckIDCard15(std::string_view idNumber) {
    return DigitsWithoutLeadingZero(idNumber) && ValidRegion(idNumber) && BirthDate(idNumber).has_value();
}

int ChineseIDCardUtil::GetAge(std::string_view id, std::chrono::year_month_day serverDate) {
    auto birth = BirthDate(id);
    if (!birth) throw kx::InvalidArgumentError("identity number carries no readable birth date");
    int age = static_cast<int>(serverDate.year()) - static_cast<int>(birth->year());
    auto monthDay = [](const std::chrono::year_month_day& d) {
        return static_cast<unsigned>(d.month()) * 100 + static_cast<unsigned>(d.day());
    };
    if (monthDay(serverDate) < monthDay(*birth)) --age;
    return age;
}

bool ChineseIDCardUtil::IsAdult(std::string_view id, std::chrono::year_month_day serverDate) {
    return CheckIDCard(id) && GetAge(id, serverDate) >= 18;
}

}  // namespace Skarnel::UI
