// The effect keywords of the data language: which class each keyword makes and whether its value is a block.
#pragma once

class CEffect;

struct SEffectKeyword
{
	int keyword;
	// The value is a braced block of further statements; otherwise a single value.
	bool block;
	CEffect* (*create)();
};

// The entry of a keyword by its token number; null for a token that is no effect keyword.
const SEffectKeyword* FindEffectKeyword(int keyword);

// The entry of a country state, province, rebel or unit keyword; null for any other token.
const SEffectKeyword* FindStateEffectKeyword(int keyword);

// The entry of a keyword of the effects between countries; null for any other token.
const SEffectKeyword* FindDiplomaticEffectKeyword(int keyword);
