#pragma once
// Names for the cases of parameterised tests, so that a failing case says what it checks.
#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <string>
#include <string_view>

// A text as a case name: its words run together, each starting with a capital ("a buy closes a
// short": "ABuyClosesAShort"); an apostrophe joins, anything else but letters and digits parts.
inline std::string CaseName(std::string_view text)
{
    std::string name;
    bool start = true;
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '\'') continue;
        if (u >= 0x80 || !std::isalnum(u)) {
            start = true;
            continue;
        }
        name += start ? char(std::toupper(u)) : c;
        start = false;
    }
    return name.empty() ? std::string("Empty") : name;
}

// The case of a parameter that names itself in a text member `name`: NamedCase().
struct NamedCase {
    template <class Info> std::string operator()(const Info& info) const { return CaseName(info.param.name); }
};

// The two languages of a test run in both (its parameter: Chinese).
inline std::string LanguageCase(const testing::TestParamInfo<bool>& info)
{
    return info.param ? "Chinese" : "English";
}

// A window test run in both languages: the fixture's `chinese` from the parameter.
template <class Fixture> class InBothLanguages : public Fixture, public testing::WithParamInterface<bool> {
protected:
    InBothLanguages() { this->chinese = this->GetParam(); }
};

// A signal that ends the program.
inline std::string SignalCase(const testing::TestParamInfo<int>& info)
{
    return info.param == SIGTERM ? "Term" : info.param == SIGINT ? "Interrupt" : "Signal" + std::to_string(info.param);
}
