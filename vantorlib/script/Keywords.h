// Token numbers of the built-in keywords, for member readers that switch on the key of a statement.
#pragma once

enum EKeyword : int
{
#define VANTOR_KEYWORD(name, number, text) name = number,
#include "script/KeywordList.inc"
#undef VANTOR_KEYWORD
};
