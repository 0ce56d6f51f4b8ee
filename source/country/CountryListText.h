// Running texts of lists for tooltips, dialogs and messages: names joined by ", ", the last one after the localised
// "AND" between single blanks.
#pragma once

#include "core/List.h"
#include "country/CountryTag.h"

#include <algorithm>
#include <string>
#include <vector>

// "A", "A and B", "A, B and C"; nothing for no names.
std::string JoinListText(const std::vector<std::string>& names);
// The localised "AND" with one blank before it and one after it, whatever blanks its own text carries: " and ".
std::string AndBetweenBlanks();

// The countries by their localised names.
std::string FormatCountryList(const std::vector<CCountryTag>& tags);
// The countries by their localised names; a country whose index is among the marked ones gets "*" right after
// its name.
std::string FormatTagList(const CList<CCountryTag>& tags);
std::string FormatTagList(const CList<CCountryTag>& tags, const CList<CCountryTag>& marked);
// Each country but the one of the left-out index as its name, " (@", its tag and ")": the vector from its last
// element to its first, the linked list in order.
std::string FormatFlaggedCountryList(const std::vector<CCountryTag>& tags, int leftOutIndex);
std::string FormatFlaggedTagList(const CList<CCountryTag>& tags, int leftOutIndex);
// One line per country: its name, its tag and when the local player's truce with it ends; no line break after
// the last.
std::string FormatTruceList(const std::vector<CCountryTag>& tags);

// Objects and records by their names, each once.
template <class T>
std::string FormatNamedList(const CList<T*>& objects)
{
	std::vector<const T*> seen;
	std::vector<std::string> names;
	for (const T* object : objects)
	{
		if (object == nullptr || std::find(seen.begin(), seen.end(), object) != seen.end())
			continue;
		seen.push_back(object);
		names.push_back(object->GetName());
	}
	return JoinListText(names);
}

template <class T>
std::string FormatNamedRecordList(const std::vector<T>& records)
{
	std::vector<std::string> names;
	for (const T& record : records)
	{
		if (std::find(names.begin(), names.end(), record.GetName()) == names.end())
			names.push_back(record.GetName());
	}
	return JoinListText(names);
}
