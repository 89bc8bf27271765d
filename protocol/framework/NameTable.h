#pragma once
// Enumerations kept as one list each, from which both the enumerators and the table
// of their names are made:
//
//   #define ORVIX_COLOURS(X) X(Unknown, 0) X(Red, 1) X(Green, 2)
//   namespace Colours { enum : int { ORVIX_COLOURS(ORVIX_ENUMERATOR) Last }; }
//   constexpr auto kColourNames = MakeNameTable<Colours::Last>({ORVIX_COLOURS(ORVIX_NAME_ENTRY)});
//
// An entry whose name is not its identifier is T(identifier, number, u"name").
#include <cstddef>
#include <initializer_list>

#define ORVIX_ENUMERATOR(name, number) name = number,
#define ORVIX_ENUMERATOR_NAMED(name, number, text) name = number,
#define ORVIX_UTF16(text) u##text
#define ORVIX_NAME_ENTRY(name, number) NameEntry{number, ORVIX_UTF16(#name)},
#define ORVIX_NAME_ENTRY_NAMED(name, number, text) NameEntry{number, text},

struct NameEntry {
    int number;
    const char16_t* name;
};

// The names of the numbers 0 to N - 1 by number.
template <int N> struct NameTable {
    const char16_t* names[N] = {};

    // The name of value; "Unknown" outside 0 to N - 1.
    constexpr const char16_t* operator()(int value) const
    {
        return static_cast<unsigned>(value) < static_cast<unsigned>(N) ? names[value] : u"Unknown";
    }
};

// The table of the entries; a number without an entry gets hole, or (hole null) fails to
// compile, as does a number outside 0 to N - 1 or given twice.
template <int N>
constexpr NameTable<N> MakeNameTable(std::initializer_list<NameEntry> entries, const char16_t* hole = nullptr)
{
    NameTable<N> t;
    for (const NameEntry& e : entries) {
        if (e.number < 0 || e.number >= N || t.names[e.number]) throw "a number outside the table or given twice";
        t.names[e.number] = e.name;
    }
    for (const char16_t*& name : t.names) {
        if (!name && !hole) throw "a number without a name";
        if (!name) name = hole;
    }
    return t;
}
