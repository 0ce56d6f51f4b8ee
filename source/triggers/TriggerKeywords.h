// The trigger keywords of the data language: which class each keyword makes and whether its value is a block.
#pragma once

class CTrigger;

struct STriggerKeyword
{
	int keyword;
	// The value is a braced block of further statements; otherwise a single value.
	bool block;
	CTrigger* (*create)();
};

// The entry of a keyword by its token number; null for a token that is no trigger keyword.
const STriggerKeyword* FindTriggerKeyword(int keyword);
