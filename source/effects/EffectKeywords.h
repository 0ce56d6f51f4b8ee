// The effect keywords of the data language: which class each keyword makes and whether its value is a block.
#pragma once

#include "triggers/TriggerKeywords.h"

#include <cstddef>

class CEffect;

struct SEffectKeyword
{
	int keyword;
	// The value is a braced block of further statements; otherwise a single value.
	bool block;
	CEffect* (*create)();
};

// Makes an effect of the class: the maker each table entry names.
template <class T>
CEffect* CreateEffect()
{
	return new T();
}

// The entry of the keyword in a table; null when the table has none.
template <std::size_t N>
const SEffectKeyword* FindInEffectTable(const SEffectKeyword (&table)[N], int keyword)
{
	for (const SEffectKeyword& entry : table)
	{
		if (entry.keyword == keyword)
			return &entry;
	}
	return nullptr;
}

// The entry of a keyword by its token number; null for a token that is no effect keyword.
const SEffectKeyword* FindEffectKeyword(int keyword);

// The entry of a country state, province, rebel or unit keyword; null for any other token.
const SEffectKeyword* FindStateEffectKeyword(int keyword);

// The entry of a keyword of the effects between countries; null for any other token.
const SEffectKeyword* FindDiplomaticEffectKeyword(int keyword);
