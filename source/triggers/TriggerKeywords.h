// The trigger keywords of the data language: which class each keyword makes and whether its value is a block.
#pragma once

class CTrigger;

// How a keyword of a trigger or effect table takes its value: a braced block of further statements, or one value.
inline constexpr bool TAKES_BLOCK = true;
inline constexpr bool TAKES_VALUE = false;

struct STriggerKeyword
{
	int keyword;
	// The value is a braced block of further statements; otherwise a single value.
	bool block;
	CTrigger* (*create)();
};

// The entry of a keyword by its token number; null for a token that is no trigger keyword.
const STriggerKeyword* FindTriggerKeyword(int keyword);
